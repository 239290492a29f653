#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Страницы": the pages of a report to print, all or typed as a list.
// The answer is ",1,3,5," (a comma before every page and after the last), or
// "" when the user cancels or gives no page.
class PagesForm : public QDialog
{
    Q_OBJECT
public:
    explicit PagesForm(QWidget *parent = nullptr);
    ~PagesForm() override;

    short PagesCount = 0;
    QString PagesString;

    std::array<QRadioButton *, 2> optPages {}; // 0 "все", 1 "номера"
    QLineEdit *txtPages = nullptr;
    QLabel *lblPagesTotal = nullptr;
    QLabel *lblHint = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Shows the dialog modally (through the dialog seam) and gives PagesString.
    QString ask(short pagesCount, const QString &caption);

    void cmdOK_Click();
    void cmdCancel_Click();

    // The answerer of every page-range dialog (tests); an empty one removes it.
    using Answerer = std::function<void(PagesForm &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildLayout();
    void showPagesTotal();
};
