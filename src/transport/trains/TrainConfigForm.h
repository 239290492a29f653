#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QPushButton;

// "Настройка" of the railway declaration window: the four options of
// declaration creation, written only by "OK".
class TrainConfigForm : public QDialog
{
    Q_OBJECT
public:
    explicit TrainConfigForm(QWidget *parent = nullptr);

    static void ShowModal(QWidget *parent);
    using Answerer = std::function<void(TrainConfigForm &)>;
    static void setAnswerer(Answerer answerer);

    QCheckBox *chkCreateAddStationInfoAfterAddr = nullptr;
    QCheckBox *chkCreateAddCountryInfoBeforeName = nullptr;
    QCheckBox *chkCreateInvoiceNumToTdecl44 = nullptr;
    QCheckBox *chkSmgsPackageName = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void save();
};
