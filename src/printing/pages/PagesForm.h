#pragma once

#include <QDialog>
#include <QString>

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

    // Shows the dialog modally (through the dialog seam) and gives PagesString.
    QString ask(short pagesCount, const QString &caption);
};
