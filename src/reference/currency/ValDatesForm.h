#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// "Архив валют": the dates of the rate archive to read the rates of; a
// Saturday also stands for the Sunday and the Monday that have no rates of their own.
class ValDatesForm : public QDialog
{
    Q_OBJECT
public:
    explicit ValDatesForm(QWidget *parent = nullptr);

    // The date chosen as "dd.mm.yyyy"; empty when cancelled.
    static QString ChooseDate();
    using Answerer = std::function<void(ValDatesForm &)>;
    static void setAnswerer(Answerer answerer);

    // The entries for the archive's dates (latest first): a Saturday brings its Monday and Sunday before it.
    static QStringList DatesList(const QList<QDate> &dates, const std::function<bool(const QDate &)> &archived);

    QString ValDate;
    QComboBox *comboValList = nullptr;
    QLabel *lblInfo = nullptr;
    QPushButton *cmdRead = nullptr;
    QPushButton *cmdCancel = nullptr;
};
