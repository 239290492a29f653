/*
 * Shows four settings of ConfigClass as check boxes and stores them when the user presses OK. Each
 * ConfigClass function is used in two forms: without an argument it gives the starting state in
 * the constructor, with a bool it stores the new one in save. Nothing is stored in between, so
 * Cancel only has to close the dialog.
 */
#include "transport/trains/TrainConfigForm.h"

#include "foundation/ui/DialogSeam.h"
#include "shell/settings/ConfigClass.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The caption is decoded as UTF-8 because it is Cyrillic; the object name is ASCII and goes
// through QLatin1String.
QCheckBox *option(QWidget *parent, const char *name, const char *caption, bool checked)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

} // namespace

void TrainConfigForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<TrainConfigForm>::install(std::move(answerer));
}

void TrainConfigForm::ShowModal(QWidget *parent)
{
    TrainConfigForm form(parent);
    DialogSeam::Answerers<TrainConfigForm>::run(form);
}

TrainConfigForm::TrainConfigForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TrainConfigForm"));
    setWindowTitle(QStringLiteral("Настройка"));
    chkCreateAddStationInfoAfterAddr =
        option(this, "chkCreateAddStationInfoAfterAddr", "Добавлять сведения о станции к адресу отправителя/получателя",
               ConfigClass::AddStationInfoAfterAddr());
    chkCreateAddCountryInfoBeforeName =
        option(this, "chkCreateAddCountryInfoBeforeName", "Добавлять название страны к названию отправителя/получателя",
               ConfigClass::AddCountryInfoBeforeName());
    chkCreateInvoiceNumToTdecl44 = option(this, "chkCreateInvoiceNumToTdecl44", "Заполнять номер инвойса в графу 44",
                                          ConfigClass::InvoiceNumToTdecl44());
    chkSmgsPackageName = option(this, "chkSmgsPackageName", "Переносить упаковку из СМГС", ConfigClass::SmgsPackageName());
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *layout = new QVBoxLayout(this);
    // A further option needs a place in this list to be laid out, besides its line in save.
    for (QCheckBox *box : {chkCreateAddStationInfoAfterAddr, chkCreateAddCountryInfoBeforeName, chkCreateInvoiceNumToTdecl44,
                           chkSmgsPackageName})
        layout->addWidget(box);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // Saves before closing, so the new values are already in ConfigClass when ShowModal returns.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        save();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Writes all four, changed or not. A box must be saved through the same function that filled it,
// or its state lands in another setting.
void TrainConfigForm::save()
{
    ConfigClass::AddStationInfoAfterAddr(chkCreateAddStationInfoAfterAddr->isChecked());
    ConfigClass::AddCountryInfoBeforeName(chkCreateAddCountryInfoBeforeName->isChecked());
    ConfigClass::InvoiceNumToTdecl44(chkCreateInvoiceNumToTdecl44->isChecked());
    ConfigClass::SmgsPackageName(chkSmgsPackageName->isChecked());
}
