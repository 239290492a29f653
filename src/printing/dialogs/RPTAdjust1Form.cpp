/*
 * Builds the print settings dialog and turns its radio buttons into the catalogue indexes that the
 * adjust and restore commands hand to mdlJEP. Show drives one dialog from start to end: the
 * constructor creates the controls, Load preselects a form and remembers the default printer, the
 * seam runs the dialog, and Unload settles which printer stays the default. Choosing a printer
 * switches the default at once, so undoing that is left to Unload. While a form is being adjusted,
 * m_busy keeps reject from closing the dialog.
 */
#include "printing/dialogs/RPTAdjust1Form.h"

#include "printing/dialogs/PrintDialogLinks.h"
#include "printing/dialogs/mdlPrintCommon.h"
#include "printing/host/JEPReportClass.h"
#include "printing/host/mdlJEP.h"

#include "shell/settings/UtilitiesSettings.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/DialogSeam.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Answerers = DialogSeam::Answerers<RPTAdjust1Form>;

// Dynamic property that carries the catalogue index on the radio button itself, so
// SelectedReportIndex needs no lookup in kOptions.
const char *const kIndexProperty = "catalogueIndex";
// Option numbers key optDoc, while catalogue indexes go to mdlJEP. The two scales differ: option 4
// carries index 14.
constexpr int kActOption = 4;
constexpr int kActIndex = 14;
// Takes the place of kActIndex when gOrder1166 is set; no row of kOptions holds it.
constexpr int kAct1166Index = 23;

// The options in the order of the frame: number, caption, catalogue index, indented under the form above.
struct Option
{
    int number;
    const char *caption;
    int index;
    bool withBlank;
};
// The row order is the order on screen; the numbers need not follow it. Load dereferences options
// 0, 4 and 10 without a null check, so these rows must stay.
const Option kOptions[] = {
    {0, "Основной лист", 2, false},     {6, "с бланком", 16, true},
    {1, "Добавочный лист", 3, false},   {7, "с бланком", 17, true},
    {2, "Дополнение", 37, false},       {3, "Список товаров", 6, false},
    {kActOption, "Акт досмотра", kActIndex, false}, {10, "Список документов", 24, false},
    {11, "Лист книжки МДП", 33, false}, {9, "с бланком (черновик)", 19, true},
};

// A null tip leaves the button without a tooltip. Captions and tips are UTF-8, object names plain
// Latin-1.
QPushButton *button(QWidget *parent, const char *name, const char *caption, const char *tip)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    if (tip)
        b->setToolTip(QString::fromUtf8(tip));
    return b;
}

} // namespace

void RPTAdjust1Form::setAnswerer(Answerer answerer) { Answerers::install(std::move(answerer)); }

RPTAdjust1Form::RPTAdjust1Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RPTAdjust1Form"));
    setWindowTitle(QStringLiteral("Настройка печати"));
    buildControls();
}

RPTAdjust1Form::~RPTAdjust1Form() = default;

void RPTAdjust1Form::buildControls()
{
    auto *forms = new QGroupBox(QStringLiteral("Печатные формы"), this);
    auto *formsLayout = new QVBoxLayout(forms);
    for (const Option &o : kOptions) {
        // The group box is the parent of every option, also of those in an indented row, so Qt's
        // automatic exclusivity spans the whole set and one choice clears the previous one.
        auto *option = new QRadioButton(QString::fromUtf8(o.caption), forms);
        option->setObjectName(QStringLiteral("optDoc_%1").arg(o.number));
        option->setProperty(kIndexProperty, o.index);
        if (o.withBlank) {
            auto *row = new QHBoxLayout;
            row->addSpacing(20);
            row->addWidget(option);
            formsLayout->addLayout(row);
        } else {
            formsLayout->addWidget(option);
        }
        optDoc.insert(o.number, option);
    }

    auto *printer = new QGroupBox(QStringLiteral("Принтер"), this);
    auto *printerLayout = new QHBoxLayout(printer);
    PrinterName = new QLabel(printer);
    PrinterName->setObjectName(QStringLiteral("PrinterName"));
    cmdSelectPrinter = new QToolButton(printer);
    cmdSelectPrinter->setObjectName(QStringLiteral("cmdSelectPrinter"));
    cmdSelectPrinter->setText(QStringLiteral("..."));
    cmdSelectPrinter->setToolTip(QStringLiteral("Выбор принтера"));
    printerLayout->addWidget(PrinterName, 1);
    printerLayout->addWidget(cmdSelectPrinter);

    chkSavePrnAsDefault = new QCheckBox(QStringLiteral("установить по умолчанию"), this);
    chkSavePrnAsDefault->setObjectName(QStringLiteral("chkSavePrnAsDefault"));
    // Hidden also means "printer not changed": cmdSelectPrinter_Click shows the box after a
    // change, and Unload leaves the printer alone while it is hidden.
    chkSavePrnAsDefault->setVisible(false);

    cmdAdjustJEP = button(this, "cmdAdjustJEP", "Настроить", "Настройка печатной формы документа");
    cmdRestore = button(this, "cmdRestore", "Восстановить", "Вернуть исходный вид печатной формы");
    cmdRenewJEP = button(this, "cmdRenewJEP", "Обновить все", "Выполнить автоматическое обновление печатных форм");
    cmdExit = button(this, "cmdExit", "Закрыть", nullptr);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdAdjustJEP, cmdRestore, cmdRenewJEP})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdExit);

    auto *left = new QVBoxLayout;
    left->addWidget(forms);
    left->addWidget(printer);
    left->addWidget(chkSavePrnAsDefault);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(cmdAdjustJEP, &QPushButton::clicked, this, [this] { cmdAdjustJEP_Click(); });
    connect(cmdRestore, &QPushButton::clicked, this, [this] { cmdRestore_Click(); });
    connect(cmdRenewJEP, &QPushButton::clicked, this, [this] { cmdRenewJEP_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdSelectPrinter, &QToolButton::clicked, this, [this] { cmdSelectPrinter_Click(); });
}

void RPTAdjust1Form::Show()
{
    RPTAdjust1Form form;
    form.Load();
    Answerers::run(form);
    form.Unload();
}

void RPTAdjust1Form::Load()
{
    zavUtilities::BusyCursorGuard busy;
    m_busy = false;
    // Without an active child nothing is preselected, and the adjust and restore commands do
    // nothing until the user picks a form.
    if (PrintDialogContext::HasActiveChild())
        optDoc.value(PrintDialogContext::ActiveChildIsTdForm() ? 0 : kActOption)->setChecked(true);
    optDoc.value(10)->setVisible(PrintDialogContext::AllowMail());
    PrinterName->setText(mdlPrintCommon::CurrentPrinterName());
    // Has to run before the user can reach the printer button, since Unload returns to the printer
    // remembered here.
    mdlPrintCommon::KeepDefaultPrinter();
}

void RPTAdjust1Form::Unload()
{
    // The printer is settled once per dialog; a repeated call ends here before it can store or
    // restore anything again.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // the choice stays the default when the user asked so, or when nothing was chosen
    if (chkSavePrnAsDefault->isHidden())
        return;
    // When ticked, the default is already the chosen printer, so only its name is stored.
    // Otherwise the default goes back to the one Load remembered.
    if (chkSavePrnAsDefault->isChecked())
        mdlPrintCommon::SavePrintPrinterName(mdlPrintCommon::CurrentPrinterName()); // taken at the next start
    else
        mdlPrintCommon::RestoreDefaultPrinter();
}

int RPTAdjust1Form::SelectedReportIndex() const
{
    for (const QRadioButton *option : optDoc) {
        if (!option->isChecked())
            continue;
        const int index = option->property(kIndexProperty).toInt();
        // With option 4 chosen the property gives 14; the result is 23 when gOrder1166 is set and
        // 14 otherwise. Other options return their index unchanged, for example 37 for option 2.
        return index == kActIndex && gOrder1166 ? kAct1166Index : index;
    }
    return -1;
}

void RPTAdjust1Form::reject()
{
    // Escape and the window's close also arrive here through QDialog. Returning without the base
    // call keeps the dialog open until the adjustment has returned.
    if (m_busy)
        return;
    QDialog::reject();
}

void RPTAdjust1Form::cmdAdjustJEP_Click()
{
    zavUtilities::BusyCursorGuard pointer;
    // Raised before the call and lowered after it, so a close request handled during the
    // adjustment finds the flag set.
    m_busy = true;
    const int index = SelectedReportIndex();
    if (index >= 0) {
        mdlJEP::AdjustReportForm(index);
        // The failure comes back as a pending error, not as a result. It is cleared once shown, so
        // a later check does not take it for a new one.
        if (PendingError::isSet()) {
            ErrorHandle::ShowError();
            PendingError::clear();
        }
    }
    m_busy = false;
}

void RPTAdjust1Form::cmdRestore_Click()
{
    const int index = SelectedReportIndex();
    if (index < 0)
        return;
    mdlJEP::RestoreReportForm(index);
}

void RPTAdjust1Form::cmdRenewJEP_Click()
{
    // Renewal concerns all forms, so the chosen option plays no part; without a ready report
    // object the click has no effect.
    if (!gReports || !gReports->JEP_OK())
        return;
    gReports->RenewReports();
}

void RPTAdjust1Form::cmdSelectPrinter_Click()
{
    // ChoosePrinter returns the default in force afterwards, so an unchanged name means that
    // nothing was switched. Once shown, the box stays visible even if the user goes back to the
    // first printer.
    const QString before = PrinterName->text();
    PrinterName->setText(mdlPrintCommon::ChoosePrinter(true, this));
    if (PrinterName->text() != before)
        chkSavePrnAsDefault->setVisible(true);
}
