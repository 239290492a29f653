/*
 * Runs the print dialog, from the choice of forms and printer to the finished jobs. Show loads the
 * form, runs it and unloads it; Load switches the default printer, and Unload gives the old one
 * back unless the user keeps the new one. The print button goes through the ticked forms in the
 * order of FormNumbers: PrepareJob picks the catalogue entry and binds its rows, and PrintJEPDoc
 * hands the job to gReports. Errors travel through PendingError, which is cleared wherever an old
 * error must not be blamed on the next step.
 */
#include "printing/dialogs/PrintForm.h"

#include "printing/catalogue/DescriptionFit.h"
#include "printing/catalogue/PrintQEN.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "printing/dialogs/PrintDialogLinks.h"
#include "printing/dialogs/mdlPrintCommon.h"
#include "printing/host/JEPReportClass.h"

#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/kinds/mdlStatus.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/DialogSeam.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Answerers = DialogSeam::Answerers<PrintForm>;

// These numbers also go into the stored value names, such as "Check4", and the object names, such
// as "chkDoc_4", so changing one cuts a form off from the user's saved tick.
constexpr int kMainSheet = 0;
constexpr int kAdditionalSheets = 1;
constexpr int kGoodsList = 4;
constexpr int kInspectionAct = 5;
constexpr int kTirSheet = 7;
constexpr int kDocumentsList = 8;
constexpr int kSupplement = 9;

// The captions are plain UTF-8 bytes, so callers must convert them with fromUtf8. Any number
// without a case of its own gets the supplement's caption.
const char *formCaption(int form)
{
    switch (form) {
    case kMainSheet: return "Основной лист";
    case kAdditionalSheets: return "Добавочные листы";
    case kGoodsList: return "Список товаров";
    case kInspectionAct: return "Акт досмотра";
    case kTirSheet: return "Лист книжки МДП";
    case kDocumentsList: return "Список документов";
    default: return "Дополнение";
    }
}

QString folderWrongText()
{
    return QStringLiteral("Неверен путь к каталогу JEP или нарушена структура его подкаталогов")
        + QStringLiteral("\r\n") + QStringLiteral("Механизм печати отключен.");
}

// No report object at all counts as an unusable folder, so callers that pass this test may use
// gReports.
bool printFolderUsable() { return gReports && gReports->JEP_OK(); }

// "Описание товара № 2 не помещается" or "Описания товаров № 2, 5 не помещаются".
QString cutItemsText(const QList<int> &items)
{
    QStringList numbers;
    for (int g32 : items)
        numbers << QString::number(g32);
    return (items.size() == 1 ? QStringLiteral("Описание товара № ") : QStringLiteral("Описания товаров № "))
        + numbers.join(QStringLiteral(", "))
        + (items.size() == 1 ? QStringLiteral(" не помещается") : QStringLiteral(" не помещаются"));
}

// The settings are kept apart for each document kind: kind 1 has its own key "Forms\Print\1" below
// the program's key.
QString settingsKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("Forms\\Print\\")
                                          + QString::number(mdlButtons::CurrentKind()));
}

// A range test, so it relies on the declaration kinds being numbered without a gap from gcDeclEx
// to gcDeclPr.
bool isDeclaration(int kind) { return kind >= gcDeclEx && kind <= gcDeclPr; }

int countRows(const QString &table, const QString &nd, const QString &extra = QString())
{
    // The extra condition is appended to the filter as it stands, so it must begin with a space
    // and its own AND. Without an archive the count is 0, which makes the form unavailable.
    if (!gArchiveDb)
        return 0;
    const int n = zavUtilitiesDB::CountTableRecords(
        *gArchiveDb, table, QStringLiteral("ND = ") + zavUtilitiesDB::QuoteSqlText(nd) + extra);
    // The count only decides whether a box is enabled; an error in it must not surface later as a
    // printing error.
    PendingError::clear();
    return n;
}

// The workplace's local-currency settings for the additional sheets, in the last recordset slot.
void openLocalCurrency(PrintJob &job)
{
    // Must run after the catalogue queries are bound, and only for a job with the extra slot. With
    // 2 queries such a job has 3 slots: the queries fill 1 and 2, this fills 3. In a job without
    // the extra slot it would replace the rows of the last query.
    if (!gVrkDb)
        return;
    auto rs = Recordset::open(*gVrkDb, QStringLiteral("SELECT * From VAL_LOCAL WHERE WorkPlace=?"),
                              Recordset::Snapshot, {gWorkPlace});
    job.setRows(job.count(), std::move(rs));
}

QString catalogueTitle(int index)
{
    // The index may be -1 for a form without a catalogue entry; the title is then empty.
    return index >= 0 && index < kReportCatalogueSize ? gReportCatalogue[size_t(index)].Title : QString();
}

} // namespace

void PrintForm::setAnswerer(Answerer answerer) { Answerers::install(std::move(answerer)); }

const QList<int> &PrintForm::FormNumbers()
{
    // This order is both the order of the rows in the dialog and the order in which ticked forms
    // are printed.
    static const QList<int> forms {kMainSheet, kAdditionalSheets, kGoodsList, kInspectionAct,
                                   kTirSheet,  kDocumentsList,    kSupplement};
    return forms;
}

// Only these forms get an entry in WithBlank; for the others WithBlank.value answers nullptr,
// which the callers have to test.
bool PrintForm::HasBlankBox(int form) { return form == kMainSheet || form == kAdditionalSheets || form == kTirSheet; }

bool PrintForm::IsFormAvailable(int form, int kind, const QString &nd)
{
    switch (form) {
    case kMainSheet:
    case kDocumentsList:
        return isDeclaration(kind);
    case kAdditionalSheets:
        // Item 1 is printed on the main sheet, so a document with a single item has nothing for
        // additional sheets.
        return isDeclaration(kind) && countRows(QStringLiteral("QENDOP"), nd, QStringLiteral(" AND G32>1")) > 0;
    case kGoodsList:
        return true;
    case kInspectionAct:
        return kind != gcNoDoc && kind != gcPril8 && kind != gcDeclTrKD;
    case kTirSheet:
        return IsTirCarnetKind(kind);
    case kSupplement:
        if (!isDeclaration(kind))
            return false;
        {
            // This test has a side effect: it rewrites the reverse-side pages before counting
            // them, because only the result shows whether there is anything to print. The pages
            // are made for the current document, so nd must be that document's number. If the
            // writing fails, the rows are not counted and the form is unavailable.
            const bool written = PrintQEN::MakeBackSideText(true);
            PendingError::clear();
            return written && countRows(QStringLiteral("BACKSIDE"), nd) > 0;
        }
    default:
        return false;
    }
}

PrintForm::PrintForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Печать"));
    buildControls();
}

PrintForm::~PrintForm() = default;

void PrintForm::buildControls()
{
    auto *forms = new QGroupBox(QStringLiteral("Печатные формы"), this);
    auto *formsLayout = new QGridLayout(forms);
    int row = 0;
    for (int form : FormNumbers()) {
        auto *box = new QCheckBox(QString::fromUtf8(formCaption(form)), forms);
        box->setObjectName(QStringLiteral("chkDoc_%1").arg(form));
        formsLayout->addWidget(box, row, 0);
        chkDoc.insert(form, box);
        // Connected to clicked, which setChecked does not emit. Ticks set by code, as when
        // settings are read or boxes are synchronised, therefore do not call SyncFormOptions
        // again.
        connect(box, &QCheckBox::clicked, this, [this, form] { SyncFormOptions(form, false); });
        if (HasBlankBox(form)) {
            auto *blank = new QCheckBox(form == kTirSheet ? QStringLiteral("Вместе с бланком (черновик)")
                                                          : QStringLiteral("Вместе с бланком"),
                                        forms);
            blank->setObjectName(QStringLiteral("WithBlank_%1").arg(form));
            formsLayout->addWidget(blank, row, 1);
            WithBlank.insert(form, blank);
            connect(blank, &QCheckBox::clicked, this, [this, form] { SyncFormOptions(form, true); });
        }
        ++row;
    }

    auto *printer = new QGroupBox(QStringLiteral("Принтер"), this);
    auto *printerLayout = new QGridLayout(printer);
    // The order matters: button 0 is the preview and button 1 the printer, and the rest of the
    // class asks optToWin.at(0) for the preview.
    for (const char *caption : {"Просмотр", "Печать"}) {
        auto *option = new QRadioButton(QString::fromUtf8(caption), printer);
        option->setObjectName(QStringLiteral("optToWin_%1").arg(optToWin.size()));
        printerLayout->addWidget(option, 0, int(optToWin.size()));
        optToWin << option;
    }
    PrinterName = new QLabel(printer);
    PrinterName->setObjectName(QStringLiteral("PrinterName"));
    cmdSelectPrinter = new QToolButton(printer);
    cmdSelectPrinter->setObjectName(QStringLiteral("cmdSelectPrinter"));
    cmdSelectPrinter->setText(QStringLiteral("..."));
    cmdSelectPrinter->setToolTip(QStringLiteral("Выбор принтера"));
    chkSavePrnAsDefault = new QCheckBox(QStringLiteral("оставить по умолчанию"), printer);
    chkSavePrnAsDefault->setObjectName(QStringLiteral("chkSavePrnAsDefault"));
    // Stays hidden until PrinterName_Change finds that the shown printer differs from the kept
    // one.
    chkSavePrnAsDefault->setVisible(false);
    printerLayout->addWidget(PrinterName, 1, 0, 1, 2);
    printerLayout->addWidget(cmdSelectPrinter, 1, 2);
    printerLayout->addWidget(chkSavePrnAsDefault, 2, 0, 1, 3);

    cmdPrint = new QPushButton(QStringLiteral("Выполнить"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(forms);
    layout->addWidget(printer);
    layout->addLayout(buttons);

    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdSelectPrinter, &QToolButton::clicked, this, [this] { cmdSelectPrinter_Click(); });
}

void PrintForm::Show(int showMode)
{
    // The form lives only for this call. Load and Unload must enclose the run, because Load
    // changes the default printer and Unload puts it back.
    PrintForm form;
    form.ShowMode = showMode;
    form.Load();
    Answerers::run(form);
    form.Unload();
}

void PrintForm::Load()
{
    zavUtilities::BusyCursorGuard pointer;
    // The printer in use serves as the fallback, so it has to be read before the default is
    // switched. KeepDefaultPrinter must also come before the switch, or closing the dialog would
    // restore the wrong printer.
    const QString wanted = mdlPrintCommon::GetPrintPrinterName(mdlPrintCommon::CurrentPrinterName());
    mdlPrintCommon::KeepDefaultPrinter();
    if (!mdlPrintCommon::SetDefaultPrinterByName(wanted)) {
        MsgBox(QStringLiteral("Не удалось установить \"") + wanted + QStringLiteral("\" принтером по умолчанию."),
               MessageSeam::Exclamation);
        setPrinterName(wanted);
    } else {
        // a remembered printer that is gone gives way to the default one
        setPrinterName(mdlPrintCommon::CurrentPrinterName());
    }
    optToWin.at(0)->setChecked(true);

    const int kind = mdlButtons::CurrentKind();
    const QString nd = mdlButtons::CurrentNd();
    // Only enables or disables the boxes. A tick read later from the settings may still land on a
    // disabled box, and isPrintable then ignores it.
    for (int form : FormNumbers()) {
        const bool available = IsFormAvailable(form, kind, nd);
        chkDoc.value(form)->setEnabled(available);
        if (QCheckBox *blank = WithBlank.value(form))
            blank->setEnabled(available);
    }
    chkDoc.value(kDocumentsList)->setVisible(PrintDialogContext::AllowMail());
    // The starting tick has to be set before the settings are read: a value absent from the
    // registry keeps the box as it is here, while a stored value replaces it.
    chkDoc.value(PrintDialogContext::ActiveChildIsTdForm() ? kMainSheet : kGoodsList)->setChecked(true);
    StoreSettings(false);
    for (int form : FormNumbers()) {
        SyncFormOptions(form, false);
        if (HasBlankBox(form))
            SyncFormOptions(form, true);
    }

    if (gReports) {
        // Errors left by the reset are dropped, so that they are not reported as a failure of the
        // first form.
        gReports->Reset(true);
        PendingError::clear();
    }
    // Only a warning: the dialog still opens, and cmdPrint_Click tests the folder again before it
    // prints.
    if (!printFolderUsable())
        MsgBox(folderWrongText(), MessageSeam::Information);
}

void PrintForm::Unload()
{
    // A second call does nothing, so the default printer is not put back twice.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The new printer stays the default only if the box was offered and ticked. isHidden is asked
    // rather than isVisible, because the dialog is already closed here and isVisible would be
    // false for its child boxes in any case.
    if (chkSavePrnAsDefault->isHidden() || !chkSavePrnAsDefault->isChecked())
        mdlPrintCommon::RestoreDefaultPrinter();
}

void PrintForm::SyncFormOptions(int form, bool fromBlankBox)
{
    QCheckBox *box = chkDoc.value(form);
    QCheckBox *blank = WithBlank.value(form);
    if (!box || !blank)
        return;
    // Only ticking is passed on, never unticking. Ticking the main sheet also ticks its blank; the
    // user may then untick the blank and keep the sheet, but ticking the blank again brings the
    // sheet back.
    if (fromBlankBox && blank->isChecked())
        box->setChecked(true);
    else if (!fromBlankBox && box->isChecked())
        blank->setChecked(true);
}

bool PrintForm::isPrintable(const QCheckBox *box) const
{
    // A box may carry a tick from the settings and yet be unavailable for this document or hidden;
    // such a tick does not count.
    return box && box->isChecked() && box->isEnabled() && !box->isHidden();
}

void PrintForm::StoreSettings(bool save)
{
    const QString key = settingsKey();
    clsRegistry &registry = Registry();
    if (save) {
        for (int form : FormNumbers()) {
            const QString n = QString::number(form);
            // Stores what could really be printed, not the bare tick: a ticked but disabled box is
            // written as false.
            registry.PutBoolean(HKEY_CURRENT_USER, key, QStringLiteral("Check") + n, isPrintable(chkDoc.value(form)));
            if (QCheckBox *blank = WithBlank.value(form))
                registry.PutBoolean(HKEY_CURRENT_USER, key, QStringLiteral("Blank") + n, isPrintable(blank));
        }
        registry.PutBoolean(HKEY_CURRENT_USER, key, QStringLiteral("Preview"), optToWin.at(0)->isChecked());
        registry.PutNumber(HKEY_CURRENT_USER, key, QStringLiteral("Booklet"), m_booklet);
        return;
    }
    // Nothing was stored for this document kind yet, so the starting ticks set by Load stay in
    // force.
    if (!registry.SubKeyExists(HKEY_CURRENT_USER, key))
        return;
    // Forms without a blank box pass nullptr here. The current state serves as the default, so a
    // value that is absent changes nothing.
    const auto read = [&](QCheckBox *box, const QString &name) {
        if (box)
            box->setChecked(registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, name, box->isChecked()));
    };
    for (int form : FormNumbers()) {
        const QString n = QString::number(form);
        read(chkDoc.value(form), QStringLiteral("Check") + n);
        read(WithBlank.value(form), QStringLiteral("Blank") + n);
    }
    const bool preview = registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, QStringLiteral("Preview"),
                                                    optToWin.at(0)->isChecked());
    // Ticking one radio button clears the other, since they share a parent, so setting the chosen
    // one is enough.
    optToWin.at(preview ? 0 : 1)->setChecked(true);
    m_booklet = registry.GetValueAsNumber(HKEY_CURRENT_USER, key, QStringLiteral("Booklet"), -1);
}

std::optional<PrintJob> PrintForm::PrepareJob(int DocId, bool PrintWithBlank, bool ToWin)
{
    // The same form has different catalogue entries with and without the blank, so the choice has
    // to be made before anything is bound.
    const int index = PrintQEN::ReportIndexOfForm(DocId, PrintWithBlank);
    // A form without an enabled entry is refused without a message here; PrintTickedForms tells
    // the user. This also guarantees that gReports is not null when a job is returned.
    if (!gReports || index < 0 || index >= kReportCatalogueSize || !gReportCatalogue[size_t(index)].IsEnabled)
        return std::nullopt;
    // From here on a pending error can only come from preparing this job, which is what
    // preparedWell tests.
    PendingError::clear();
    std::optional<PrintJob> job = ReportJob(index, DocId);
    if (!job)
        return std::nullopt;
    job->ToWindow = ToWin;
    job->RemoveViews = ShowMode == 0;
    // The catalogue queries go into slots 1 up to the entry's query count; only then does the
    // local currency go into the last slot.
    BindReportQueries(*job, index);
    if (DocId == kAdditionalSheets)
        openLocalCurrency(*job);
    // One pending error is enough to drop the whole job, so that no form is printed from
    // half-bound rows.
    if (!preparedWell(job->Title))
        return std::nullopt;
    return job;
}

bool PrintForm::preparedWell(const QString &title)
{
    if (!PendingError::isSet())
        return true;
    // Shows the error and clears it, so the same error is not reported twice when this check runs
    // again after printing.
    ErrorHandle::ShowErrorMessage(QStringLiteral(" при подготовке к печати документа '") + title + QLatin1Char('\''));
    PendingError::clear();
    return false;
}

bool PrintForm::PrintJEPDoc(int DocId, bool PrintWithBlank, bool ToWin, int /*Booklet*/)
{
    zavUtilities::BusyCursorGuard pointer;
    std::optional<PrintJob> job = PrepareJob(DocId, PrintWithBlank, ToWin);
    if (!job)
        return false;
    // gReports needs no test here, because PrepareJob gives no job without it.
    const PrintOutcome outcome = gReports->PrintReport(*job);
    // a failed run is no printed form: the caller says so and goes on; a refused one was said already
    return preparedWell(job->Title) && outcome != PrintOutcome::Failed;
}

QString PrintForm::formTitle(int form) const
{
    const QCheckBox *blank = WithBlank.value(form);
    // Uses the blank box as printing does, so that the title in an error message belongs to the
    // entry that was tried.
    return catalogueTitle(PrintQEN::ReportIndexOfForm(form, blank && blank->isChecked()));
}

void PrintForm::cmdPrint_Click()
{
    if (!printFolderUsable()) {
        MsgBox(folderWrongText(), MessageSeam::Information);
        return;
    }
    // Set before any form is prepared, because the workplace selects the rows in the catalogue
    // queries and in the local-currency settings.
    if (gWorkPlace.trimmed().isEmpty())
        gWorkPlace = QStringLiteral("88");
    // The buttons stay off for the whole run, so that no second run, closing by button or change
    // of printer can start in the middle of it.
    for (QPushButton *b : {cmdPrint, cmdCancel})
        b->setEnabled(false);
    cmdSelectPrinter->setEnabled(false);
    PrintTickedForms();
    for (QPushButton *b : {cmdPrint, cmdCancel})
        b->setEnabled(true);
    cmdSelectPrinter->setEnabled(true);
    // The choices are stored after a run and not on closing, so a dialog closed without printing
    // leaves the saved settings as they were.
    StoreSettings(true);
}

void PrintForm::warnOfCutDescriptions() const
{
    const int kind = mdlButtons::CurrentKind();
    const bool main = isPrintable(chkDoc.value(kMainSheet));
    const bool additional = isPrintable(chkDoc.value(kAdditionalSheets));
    const bool list = isPrintable(chkDoc.value(kGoodsList));
    const bool act = isPrintable(chkDoc.value(kInspectionAct));
    // Other kinds, or a run without any of these forms, need no check, and the item descriptions
    // are then not read at all.
    if (kind < 0 || kind > 3 || !(main || additional || list || act))
        return;
    const QList<DescriptionFit::Item> items = DescriptionFit::DescriptionsOf(mdlButtons::CurrentNd());
    QStringList said;
    // The sheets carry on in the supplement: only a supplement left out loses the rest.
    if ((main || additional) && !isPrintable(chkDoc.value(kSupplement))) {
        QList<int> cut;
        // Item 1 belongs to the main sheet and all others to the additional sheets. If items 1, 2
        // and 5 are cut and only the main sheet is ticked, the warning names item 1 alone.
        for (int g32 : PrintQEN::CutSheetDescriptions(items).keys())
            if (g32 == 1 ? main : additional)
                cut << g32;
        if (!cut.isEmpty())
            said << cutItemsText(cut) + QStringLiteral(" в графу 31: продолжение печатается на листе \"Дополнение\", "
                                                       "который не отмечен для печати.");
    }
    // These two forms do not carry on in the supplement, so the warning is given even when the
    // supplement is ticked. They have no blank box, hence false for the blank.
    for (const auto &[form, ticked] : {std::pair {kGoodsList, list}, std::pair {kInspectionAct, act}}) {
        const QList<int> cut = ticked ? DescriptionFit::CutDescriptions(PrintQEN::ReportIndexOfForm(form, false), items).keys()
                                      : QList<int>();
        if (!cut.isEmpty())
            said << cutItemsText(cut) + QStringLiteral(" в форму \"") + QString::fromUtf8(formCaption(form))
                        + QStringLiteral("\" целиком: на ней напечатается только начало.");
    }
    // All findings go into one message. It does not stop the run: printing goes on once it is
    // closed.
    if (!said.isEmpty())
        MsgBox(said.join(QStringLiteral("\r\n")), MessageSeam::Exclamation);
}

void PrintForm::PrintTickedForms()
{
    zavUtilities::BusyCursorGuard pointer;
    warnOfCutDescriptions();
    bool anyTicked = false;
    for (int form : FormNumbers()) {
        if (!isPrintable(chkDoc.value(form)))
            continue;
        anyTicked = true;
        const QCheckBox *blank = WithBlank.value(form);
        const bool withBlank = blank && blank->isChecked();
        bool printed = true;
        // The act is printed from the workplace's buffer tables, so they are refilled for this
        // document just before it. If that fails, the act is not printed and the message below is
        // shown, since the buffers do not hold this document.
        if (form == kInspectionAct) {
            printed = PrintQEN::ExecuteAktDosmQueries();
            PendingError::clear();
        }
        if (printed)
            printed = PrintJEPDoc(form, withBlank, optToWin.at(0)->isChecked(), m_booklet);
        // A failed form does not end the loop; the remaining ticked forms are still tried.
        if (!printed)
            MsgBox(QStringLiteral("Ошибка при печати документа ") + formTitle(form), MessageSeam::Information);
    }
    if (!anyTicked)
        MsgBox(QStringLiteral("Необходимо отметить хотя бы одну печатную форму"), MessageSeam::Information);
    // Called once after the loop, so that files written by several forms are named in a single
    // message.
    tellWrittenFiles();
    mdlStatus::UpdateDocStatus(2);
    PendingError::clear();
}

void PrintForm::tellWrittenFiles()
{
    QStringList files = gReports ? gReports->takeWrittenFiles() : QStringList();
    if (files.isEmpty())
        return;
    // The loop variable is a reference, so the paths are changed in the list itself, which the
    // message then uses.
    for (QString &file : files)
        file = QDir::toNativeSeparators(file);
    MsgBox(files.size() == 1 ? QStringLiteral("Записан файл ") + files.first()
                             : QStringLiteral("Записаны файлы:\r\n") + files.join(QStringLiteral("\r\n")),
           MessageSeam::Information);
}

void PrintForm::cmdSelectPrinter_Click()
{
    // The answer goes both to the label and to the remembered name, which Load asks for when the
    // dialog is next opened.
    const QString name = mdlPrintCommon::ChoosePrinter(true, this);
    setPrinterName(name);
    mdlPrintCommon::SavePrintPrinterName(name);
}

void PrintForm::setPrinterName(const QString &name)
{
    // QLabel has no signal for a changed text, so the label must be set through this method, or
    // the box for keeping the printer would not follow.
    PrinterName->setText(name);
    PrinterName_Change();
}

void PrintForm::PrinterName_Change()
{
    // offered when closing would give the default back to another printer
    chkSavePrnAsDefault->setVisible(PrinterName->text() != mdlPrintCommon::KeptPrinterName());
}

void PrintForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The dialog cannot stay maximised: only that flag is taken away and the other state flags are
    // kept. The change sends a further event, but the flag is then clear, so the calls do not
    // repeat.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
}
