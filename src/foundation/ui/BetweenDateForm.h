#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Выборка по дате": a period from one date, up to a second one when "по" is
// ticked. sDateFrom and sDateTo are dd.mm.yyyy (sDateTo empty without "по").
class BetweenDateForm : public QDialog
{
public:
    explicit BetweenDateForm(QWidget *parent = nullptr);
    ~BetweenDateForm() override;

    QString sDateFrom;
    QString sDateTo;
    bool OK = false;

    std::array<QLineEdit *, 2> tDate{};
    QCheckBox *chkDateTill = nullptr;
    std::array<QPushButton *, 2> Command1{}; // calendar buttons of the two boxes
    QPushButton *cmdOk = nullptr;

    void ShowModal();
    void cmdOk_Click();

    using Answerer = std::function<void(BetweenDateForm &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void chkDateTill_Click();
};
