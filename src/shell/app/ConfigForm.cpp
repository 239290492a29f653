/*
 * Runs the settings dialog: option variables and ConfigClass values are copied into the controls
 * when the pages load, and OK copies them back page by page. In single-tab mode the same test
 * guards loading and saving, so a page that was not filled is not written through OK. The save
 * steps leave their outcome in two flags: m_stayOpen keeps the dialog open for a correction, and
 * m_restart ends the program so that the new values apply at the next start. The folder page must
 * be saved first, because it resets m_restart. Some controls act at once instead of waiting for
 * OK.
 */
#include "shell/app/ConfigForm.h"

#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/FileChoice.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FileDialogSeam.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/mdlMain.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/LetterSettings.h"
#include "shell/settings/ARMUserClass.h"
#include "shell/settings/ConfigClass.h"
#include "shell/app/ConfigFormLinks.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

ConfigForm::ColorPicker &installedColorPicker()
{
    // Empty until a picker is installed; pctColor_Click then falls back to Qt's own colour dialog.
    static ConfigForm::ColorPicker picker;
    return picker;
}

ConfigFormLinks *&links()
{
    // Returned by reference so that setLinks can assign it. The form does not own the object, and
    // null means that no links are set, which users of the pointer test for.
    static ConfigFormLinks *set = nullptr;
    return set;
}

// The variable behind each folder box; box 8 (the letter exchange) has none here.
QString *folderVariable(int box)
{
    // The position is the index in txtPaths, and box must lie between 0 and 10. The same numbers
    // are tested in restartsWhenChanged, mustBeWritable and the folder checks, so moving an entry
    // here means changing those too.
    static QString *const variables[11] = {&gArchiveDir,   &gVrkDir,        &gReferenceDir,       &gSystemDir,
                                           &gRJPath,       &gJepDirectory,  &gCommonDiskDir,      &gExternalArchiveDir,
                                           &gLetterOutDir, &gFinanceDir,    &gTranspDir};
    return variables[box];
}

bool restartsWhenChanged(int box) { return box <= 4 || box == 10; }

// Database folders opened for writing, the folder written for the others and the external archive.
bool mustBeWritable(int box) { return box <= 2 || box == 6 || box == 7; }

bool isFolder(const QString &text) { return !text.isEmpty() && QFileInfo(text).isDir(); }

bool holds(const QString &folder, const QString &name)
{
    // The folder is tested first, so an empty or mistyped path never reaches the file search.
    return isFolder(folder) && !zavUtilities::FindFileNoCase(folder, name).isEmpty();
}

bool holdsAll(const QString &folder, const QStringList &names)
{
    for (const QString &name : names)
        if (!holds(folder, name))
            return false;
    // For an empty list of names this is the whole test: any existing folder passes.
    return isFolder(folder);
}

// The version keys of the customs formats compare as texts.
bool isVersionAtLeast450(const QString &version) { return QString::compare(version, QStringLiteral("450")) >= 0; }

QColor colorOf(qint32 value, const QPalette &palette)
{
    // With the top bit set the value is a system colour number, resolved through the palette: low
    // byte 5 is the field background, 15 the button face, and the rest fall back to the text
    // colour. Otherwise red sits in the lowest byte, so 255 is pure red and 16711680 pure blue.
    if (value & qint32(0x80000000)) {
        switch (value & 0xFF) {
        case 5: return palette.color(QPalette::Base);
        case 15: return palette.color(QPalette::Button);
        default: return palette.color(QPalette::Text);
        }
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The reverse of the plain branch of colorOf: red 255, green 255, blue 225 give 255 + 65280 +
// 14745600 = 14811135. Transparency is not kept.
qint32 colorValue(const QColor &color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

void setBase(QLineEdit *box, const QColor &color)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, color);
    box->setPalette(palette);
}

void check(QCheckBox *box, bool on) { box->setChecked(on); }

} // namespace

ConfigForm::ConfigForm(QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
    // The layout comes first, because connectControls uses the controls it creates.
    buildLayout();
    connectControls();
}

ConfigForm::~ConfigForm()
{
    // ARMUser was given this form's address while the user page loaded; it must not keep it once
    // the form is gone.
    ARMUser().SetForm(nullptr);
}

void ConfigForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<ConfigForm>::install(std::move(answerer));
}

void ConfigForm::setColorPicker(ColorPicker picker)
{
    installedColorPicker() = std::move(picker);
}

void ConfigForm::setLinks(ConfigFormLinks *set)
{
    links() = set;
}

void ConfigForm::setActiveTab(qint16 index)
{
    if (index >= 0 && index < ConfigTab->count())
        ConfigTab->setCurrentIndex(index);
}

void ConfigForm::ShowModal()
{
    // Filled before the dialog runs, so an installed answerer finds the values in place. The later
    // call from showEvent then returns at once.
    loadPages();
    DialogSeam::Answerers<ConfigForm>::run(*this);
    unload();
}

bool ConfigForm::tabShown(int tab) const
{
    return !OnlyTabMode || tab == OnlyTabIndex;
}

void ConfigForm::loadPages()
{
    // unload does not reset m_loaded, so one form object is filled a single time. It is set before
    // the pages load, which also stops a nested call.
    if (m_loaded)
        return;
    m_loaded = true;
    for (int tab = 0; tab < TabCount; ++tab)
        ConfigTab->setTabVisible(tab, tabShown(tab));
    if (tabShown(TabPaths))
        LoadPathsPage();
    if (tabShown(TabUser))
        LoadUserPage();
    // The view page has no test of its own: it is loaded here with the settings, and
    // SaveSettingsPage saves it in the same way.
    if (tabShown(TabSettings)) {
        LoadSettingsPage();
        LoadViewPage();
    }
    if (tabShown(TabClassifiers))
        LoadClassifiersPage();
    if (tabShown(TabPrint))
        LoadPrintPage();
    if (tabShown(TabEd))
        LoadEdPage();
    // The value is kept for the dialog's life, so that checkOtherFolders skips box 8 exactly when
    // it was hidden here.
    m_letters = gTtsExchange;
    txtPaths[8]->setVisible(m_letters);
    lblPaths[8]->setVisible(m_letters);
}

// ---------------------------------------------------------------- filling

void ConfigForm::ShowPaths()
{
    for (int box = 0; box < 11; ++box) {
        if (QString *variable = folderVariable(box))
            txtPaths[size_t(box)]->setText(*variable);
    }
}

void ConfigForm::LoadPathsPage()
{
    ShowPaths();
    txtWorkPlace->setText(gWorkPlace);
    txtCustomCode->setText(gCustomCode);
    txtBorderPointID->setText(gBorderPointId);
}

void ConfigForm::LoadUserPage()
{
    // The form must be set first, since LoadTextBoxes takes no argument saying whose boxes to
    // fill.
    ARMUser().SetForm(this);
    ARMUser().LoadTextBoxes();
}

void ConfigForm::LoadSettingsPage()
{
    check(Check1[5], ConfigClass::CU2011());
    // Any active form other than 1 ticks the first option.
    optTdFormForm[Utilities::GetActiveTdForm() == 1 ? 1 : 0]->setChecked(true);
    // Numbers are positions in Check1. Entry 4 is inverted: the box is ticked when the extra text
    // box is not disabled, and SaveSettingsPage inverts it back.
    const std::pair<int, bool> fill[] = {{1, gChecking},        {2, gCheckFilled}, {0, gStrongFill},
                                         {3, gSelectTextOnFocus}, {4, !ConfigClass::DeclG312DisableExtTextBox()},
                                         {6, gRoundWeight},     {7, ConfigClass::AlwaysUpCase()}};
    for (const auto &[index, on] : fill)
        check(Check1[size_t(index)], on);
    // Numbers are positions in Check2, shared with the print page. This list must agree with the
    // one in SaveSettingsPage, or an option would be shown from one variable and stored in
    // another.
    const std::pair<int, bool> disk[] = {{33, gFileNameWithConsignment}, {4, gCopyAsDop}, {22, gNoWriteWithoutBlankNo},
                                         {19, gMakeCopy}, {7, gNtx}, {14, gDelivInMdpTo}, {13, gFormatG07},
                                         {5, gCommonDisk}, {8, gUpperCase}, {9, gReverseUnits}, {10, gOnlyTemplates}};
    for (const auto &[index, on] : disk)
        check(Check2[size_t(index)], on);
    check(chkProcessFirmsArc, gProcessFirmsOnUnload);
    // Set after the ticks above, because ticking Check2[19] can put a default name into this box;
    // the stored folder then replaces it.
    txtMakeCopyFolder->setText(gMakeCopyFolder);
    tRefSymbols->setText(QString::number(gSymbolsInG07));
    check(Check2[16], ConfigClass::isReadValuta());
    // The delivery options are shown only when the system folder holds STORE.db.
    fraDelivery->setVisible(!zavUtilities::FindFileNoCase(gSystemDir, QStringLiteral("STORE.db")).isEmpty());
    check(chkAutoReservArc, gAutoReservArc);
    txtReservArcInterval->setText(QString::number(gReservArcInterval));
    txtReservArcInterval->setEnabled(gAutoReservArc);
    txtDir_3->setText(ConfigClass::ReservHomeDirectory());
    check(chkPassword, gPasswordRequired);
    // The stored password is not shown. Boxes left empty mean on saving that it stays as it is.
    for (QLineEdit *box : txtPassword) {
        box->clear();
        box->setEnabled(gPasswordRequired);
    }
    const std::pair<clsCustProgVer *, QComboBox *> versions[] = {{gCustVerDost.get(), DostCombo},
                                                                {gCustVerGtdOut.get(), VyvozCombo},
                                                                {gCustVerKaliningrad.get(), KaliningradCombo},
                                                                {gCustVerXml.get(), cmbVersionXML}};
    // A version object may be absent; its list then stays unfilled and saveVersions passes it
    // over.
    for (const auto &[object, combo] : versions)
        if (object)
            object->FillCombo(combo);
    updateVersionControls(gCustVerDost ? QString::number(gCustVerDost->VersionValue()) : QString());
    optGTD_OUT_ARM[gGtdOutCustoms ? 1 : 0]->setChecked(true);
    // The delivery choice starts disabled and is enabled by DostCombo_Click, once the user picks a
    // version for which it applies.
    fraDelivery->setEnabled(false);
    optCBX[0]->setEnabled(false);
    optCBX[1]->setEnabled(false);
    // A stored place outside the known range shows the first option instead of indexing past the
    // buttons.
    const bool named = gDeliveryPlace >= DeliveryToCustoms && gDeliveryPlace <= DeliveryToStoreOwner;
    optCBX[size_t(named ? gDeliveryPlace : 0)]->setChecked(true);
    check(chkStoresClassif[0], gActiveStoresOnly);
    check(chkStoresClassif[1], gStoreNumberLetter);
}

void ConfigForm::LoadViewPage()
{
    check(chkUsersColors, ConfigClass::isUsersColors);
    // The item data is the dialog's working copy of the colours: pctColor_Click changes it, and
    // SaveViewPage carries it back to ConfigClass.
    for (int i = 0; i < ConfigClass::kColorCount; ++i)
        cmbElements->setItemData(i, ConfigClass::UsersColors[size_t(i)]);
    cmbElements->setCurrentIndex(0);
    showElementColor();
    FillScaleList();
}

void ConfigForm::FillScaleList()
{
    cmbScales->clear();
    // The text is for the user, the item data holds the step: step 2 appears as 120%. Saving reads
    // the data, so the wording may change freely.
    for (int s = ConfigClass::USER_SCALE_MIN; s <= ConfigClass::USER_SCALE_MAX; ++s)
        cmbScales->addItem(QString::number(100 + 10 * s) + QLatin1Char('%'), s);
    const int found = cmbScales->findData(ConfigClass::UserScale);
    // A stored scale outside the list selects the first entry.
    cmbScales->setCurrentIndex(found >= 0 ? found : 0);
}

void ConfigForm::LoadClassifiersPage()
{
    txtGdstanOuterPath->setText(ConfigClass::GdstanOuterPath());
    check(chkModeGdstanOuter, ConfigClass::GdstanOuterRenewOnStart());
}

void ConfigForm::LoadPrintPage()
{
    // Positions in Check2 again, to be kept in agreement with SavePrintPage. Entry 21 is saved
    // separately there, because it goes through a ConfigClass function and has no variable to
    // point at.
    const std::pair<int, bool> print[] = {
        {24, gPrintCUG22G42},        {2, gCrossEmptyGoods},         {1, gOrder1166},
        {11, gFullYear},             {25, gPrintMissingLinesNumbers}, {26, gPrintTypeCode40},
        {31, gPrint1TranspCount18},  {20, gPrintBothParties},       {6, gPrint31ContainersDop},
        {0, gPrintDriverWords},      {29, gPrint44DriverCardDate},  {18, gDriversOnExtraSheets},
        {21, ConfigClass::PrintVinIn44()}, {17, gPrintG442RegNu},   {30, gPrintTypeCodes44},
        {32, gPrint44RowByDocCode},  {12, gPrintGrntGeneral},       {15, gTrimZeroCode52},
        {3, gPrintSndrStation},      {23, gPrintRcvrStation},       {28, gPrintAddrCountryCode},
        {27, gPrintAddrCountryName},
    };
    for (const auto &[index, on] : print)
        check(Check2[size_t(index)], on);
    txtFormatGTD->setText(gFormatGtd);
    txtPrintPrefixMestIn31->setText(gPrefixMestIn31);
    txtUnpackedCodes->setText(gUnpackedCodes);
    txtPrintableDocDatePrefix->setText(gDocDatePrefix);
    txtPrintableDocCodeSuffix->setText(gDocCodeSuffix);
}

void ConfigForm::LoadEdPage()
{
    check(Check1[8], ConfigClass::EdStartOnStartup());
}

// ---------------------------------------------------------------- OK and Cancel

void ConfigForm::cmdOK_Click()
{
    // Checked before any page is saved, so a mistyped password leaves every setting as it was.
    if (tabShown(TabSettings) && chkPassword->isChecked() && txtPassword[0]->text() != txtPassword[1]->text()) {
        MsgBox(QStringLiteral("Новый и подтвержденный пароли не совпадают. Попробуйте набрать и подтвердить свой "
                              "новый пароль заново."),
               MessageSeam::Critical);
        return;
    }
    // Forgets a refusal from an earlier press of OK; otherwise the corrected dialog could not
    // close.
    m_stayOpen = false;
    if (tabShown(TabPaths))
        SavePathsPage();
    // A refused folder page does not hold back the pages after it; m_stayOpen is looked at once
    // they have been saved.
    if (tabShown(TabUser))
        SaveUserPage();
    if (tabShown(TabSettings))
        SaveSettingsPage();
    if (tabShown(TabClassifiers))
        SaveClassifiersPage();
    if (tabShown(TabPrint))
        SavePrintPage();
    if (tabShown(TabEd))
        SaveEdPage();
    // A needed restart is tested before m_stayOpen and so takes precedence over keeping the dialog
    // open.
    if (m_restart) {
        MsgBox(QStringLiteral("Запустите программу снова, чтобы работать с учётом внесенных изменений."),
               MessageSeam::Information);
        done(QDialog::Rejected);
        unload();
        mdlMain::CloseProgram();
        return;
    }
    if (m_stayOpen)
        return;
    UnloadStatusIsOK = true;
    done(QDialog::Accepted);
}

void ConfigForm::cmdCancel_Click()
{
    // Without the working archive the user is offered a chance to correct the path: Yes returns to
    // the dialog, any other answer lets it close.
    if (!QFileInfo::exists(Utilities::WorkingArchivePath())
        && MsgBox(QStringLiteral("Неверный путь к базе данных 'Зилмор'. Изменить?"),
                  MessageSeam::YesNo | MessageSeam::Information, QStringLiteral("Ошибка"))
            == MessageSeam::Yes)
        return;
    UnloadStatusIsOK = false;
    done(QDialog::Rejected);
}

void ConfigForm::closeEvent(QCloseEvent *event)
{
    // Closing the window counts as Cancel for the caller, but without the question about the
    // archive.
    UnloadStatusIsOK = false;
    QDialog::closeEvent(event);
}

void ConfigForm::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape directly; going through cmdCancel_Click keeps the archive
    // question.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ConfigForm::unload()
{
    ARMUser().SetForm(nullptr);
    // The next show picks its tab and focus afresh.
    m_activated = false;
}

// ---------------------------------------------------------------- taking over

void ConfigForm::SavePathsPage()
{
    m_stayOpen = false;
    // Done before the checks, so that they and the comparison with the stored folders see the text
    // that will be stored. Text that names no folder is left as typed.
    for (QLineEdit *box : txtPaths) {
        const QString text = box->text().trimmed();
        if (isFolder(text))
            box->setText(zavUtilities::EnsureTrailingBackslash(text));
    }
    // Three separate calls rather than one joined condition, so a failure in the first does not
    // hide the messages of the others.
    const bool filesOk = checkFolders();
    const bool transpOk = checkTransportFolder();
    const bool othersOk = checkOtherFolders();
    // Cleared before the folders are taken over, which may set it again. Pages saved later can
    // also set it, so this page has to stay first in cmdOK_Click.
    m_restart = false;
    if (!filesOk || !transpOk || !othersOk)
        return;
    takeOverFolders();
    if (!SaveWorkPlace())
        return;
    gCustomCode = txtCustomCode->text();
    gBorderPointId = txtBorderPointID->text();
    Utilities::SaveSettings();
}

// The checks of the database and program folders; each failure is shown and the next runs.
bool ConfigForm::checkFolders()
{
    auto text = [this](int box) { return txtPaths[size_t(box)]->text(); };
    // The conditions are evaluated while the table is built and the messages follow in its order.
    // The QEN and VRK folders may hold the SMP_ file instead. Only box 9 may be empty; without
    // links it just has to be an existing folder.
    const struct
    {
        bool ok;
        const char *message;
    } checks[] = {
        {holds(text(0), QStringLiteral("QEN.db")) || holds(text(0), QStringLiteral("SMP_QEN.db")),
         "Путь к базе данных QEN.db указан неверно."},
        {holds(text(1), QStringLiteral("VRK.db")) || holds(text(1), QStringLiteral("SMP_VRK.db")),
         "Путь к базе данных VRK.db указан неверно."},
        {holds(text(2), QStringLiteral("NSI.db")), "Путь к базе данных NSI.db указан неверно."},
        {isFolder(text(4)), "Путь к Тельмир указан неверно."},
        {holds(text(3), QStringLiteral("SYSQEN.db")), "Путь к каталогу системных файлов указан неверно."},
        {text(9).isEmpty() || holdsAll(text(9), links() ? links()->financeFiles() : QStringList()),
         "Путь к Zav-Финансы указан неверно."},
    };
    bool ok = true;
    for (const auto &c : checks) {
        if (c.ok)
            continue;
        MsgBox(QString::fromUtf8(c.message), MessageSeam::Information);
        m_stayOpen = true;
        ok = false;
    }
    return ok;
}

bool ConfigForm::checkTransportFolder()
{
    const QString folder = txtPaths[10]->text();
    // The transport folder is optional, and an empty box passes.
    if (folder.isEmpty())
        return true;
    const QString file = QENDeclarations::FindTranspDatabaseFile(folder);
    if (file.isEmpty()) {
        m_stayOpen = true;
        return false;
    }
    if (Utilities::CheckTransportDocumentsDb(file))
        return true;
    // The file was found but did not pass the check. Yes means the user wants to correct the
    // folder; any other answer accepts it as it is.
    if (MsgBox(QStringLiteral("Может быть, был указан неверный каталог базы Транспортных документов?"),
               MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return true;
    m_stayOpen = true;
    return false;
}

// A folder typed anew must exist, and one that is written to must be writable.
bool ConfigForm::checkOtherFolders()
{
    bool ok = true;
    for (int box = 0; box < 11; ++box) {
        const QString folder = txtPaths[size_t(box)]->text();
        const QString *variable = folderVariable(box);
        const QString stored = variable ? *variable : QString();
        // Empty boxes, folders equal to the stored ones and the hidden letter box are not
        // examined, so an old folder that is now missing does not block OK here.
        if (folder.isEmpty() || folder == stored || (box == 8 && !m_letters))
            continue;
        QString message;
        if (!isFolder(folder)) {
            // Missing folders are reported here for boxes 5 to 9; boxes 0 to 4 and 10 are already
            // examined by checkFolders and checkTransportFolder.
            if (box >= 5 && box != 10)
                message = QStringLiteral("Каталог ") + folder + QStringLiteral(" не найден.");
        } else if (mustBeWritable(box) && !QFileInfo(folder).isWritable()) {
            message = QStringLiteral("Нет права записи в каталог ") + folder + QLatin1Char('.');
        }
        if (message.isEmpty())
            continue;
        MsgBox(message, MessageSeam::Information);
        m_stayOpen = true;
        ok = false;
    }
    return ok;
}

void ConfigForm::takeOverFolders()
{
    for (int box = 0; box < 11; ++box) {
        const QString text = txtPaths[size_t(box)]->text();
        QString *variable = folderVariable(box);
        if (!variable)
            continue;
        // An unchanged folder is skipped, so pressing OK without edits asks for no restart.
        if (*variable == text)
            continue;
        *variable = text;
        if (restartsWhenChanged(box))
            m_restart = true;
        // The report folder is passed on at once and needs no restart.
        if (box == 5 && links())
            links()->setReportFolder(text);
    }
}

// The workplace number: two digits, never "99".
bool ConfigForm::SaveWorkPlace()
{
    QString text = txtWorkPlace->text().trimmed();
    bool ok = false;
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // A number is rounded and padded: "7" gives "07" and "7,6" gives "08". 99.5 rounds to "100",
    // which fails the two-digit test below, as does any text that is no number.
    if (ok && std::isfinite(value) && value >= 0 && value < 100)
        text = QString::number(std::lround(value)).rightJustified(2, QLatin1Char('0'));
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    if (!twoDigits.match(text).hasMatch()) {
        if (MsgBox(QStringLiteral("Необходимо указать номер рабочего места. Указать автоматически номер \"00\"?"),
                   MessageSeam::OkCancel | MessageSeam::Question)
            != MessageSeam::OK) {
            // Refusing the offered "00" leads back to the box with its text selected, ready to be
            // typed over.
            ConfigTab->setCurrentIndex(TabPaths);
            txtWorkPlace->setFocus();
            txtWorkPlace->selectAll();
            m_stayOpen = true;
            return false;
        }
        text = QStringLiteral("00");
    }
    txtWorkPlace->setText(text);
    // Tested after rounding, so "98,7" is refused as well.
    if (text == QLatin1String("99")) {
        MsgBox(QStringLiteral("Номер рабочего места не должен быть равен '99'."), MessageSeam::Exclamation);
        m_stayOpen = true;
        return false;
    }
    gWorkPlace = text;
    return true;
}

void ConfigForm::SaveUserPage()
{
    ARMUser().SaveTextBoxes();
}

void ConfigForm::SaveSettingsPage()
{
    ConfigClass::CU2011(Check1[5]->isChecked());
    // If neither option is ticked, the active form stays unchanged.
    if (optTdFormForm[0]->isChecked())
        Utilities::SetActiveTdForm(0);
    else if (optTdFormForm[1]->isChecked())
        Utilities::SetActiveTdForm(1);
    gChecking = Check1[1]->isChecked();
    gCheckFilled = Check1[2]->isChecked();
    gStrongFill = Check1[0]->isChecked();
    gSelectTextOnFocus = Check1[3]->isChecked();
    ConfigClass::DeclG312DisableExtTextBox(!Check1[4]->isChecked());
    gRoundWeight = Check1[6]->isChecked();
    ConfigClass::AlwaysUpCase(Check1[7]->isChecked());
    // The counterpart of the list in LoadSettingsPage; number and variable must pair up in the
    // same way.
    const std::pair<int, bool *> disk[] = {{33, &gFileNameWithConsignment}, {4, &gCopyAsDop},
                                           {22, &gNoWriteWithoutBlankNo},   {19, &gMakeCopy},
                                           {7, &gNtx},                      {14, &gDelivInMdpTo},
                                           {13, &gFormatG07},               {5, &gCommonDisk},
                                           {8, &gUpperCase},                {9, &gReverseUnits},
                                           {10, &gOnlyTemplates}};
    for (const auto &[index, variable] : disk)
        *variable = Check2[size_t(index)]->isChecked();
    gProcessFirmsOnUnload = chkProcessFirmsArc->isChecked();
    gFullYear = Check2[11]->isChecked();
    gMakeCopyFolder = txtMakeCopyFolder->text().trimmed();
    const int symbols = tRefSymbols->text().trimmed().toInt();
    // Only 6 and 7 are accepted; 5, an empty box or a word becomes 7.
    gSymbolsInG07 = (symbols == 6 || symbols == 7) ? symbols : 7;
    // Written straight to the registry; loading reads the setting through
    // ConfigClass::isReadValuta.
    Registry().PutBoolean(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ВАЛЮТА")),
                          QStringLiteral("Читать валюту при включении"), Check2[16]->isChecked());
    for (int i = 0; i < 3; ++i)
        if (optCBX[size_t(i)]->isChecked())
            gDeliveryPlace = i;
    gAutoReservArc = chkAutoReservArc->isChecked();
    // The fraction is cut off, so "2.5" gives 2, and a text that is no number gives 0.
    gReservArcInterval = qint32(txtReservArcInterval->text().trimmed().toDouble());
    ConfigClass::ReservHomeDirectory(txtDir_3->text());
    gPasswordRequired = chkPassword->isChecked();
    // The two boxes were already found equal in cmdOK_Click if the password is required, so the
    // first is enough.
    if (!txtPassword[0]->text().isEmpty())
        Utilities::SetNewLoginPassword(txtPassword[0]->text());
    saveVersions();
    gActiveStoresOnly = chkStoresClassif[0]->isChecked();
    gStoreNumberLetter = chkStoresClassif[1]->isChecked();
    // Comes after the assignments above, so that the options are saved with their new values.
    Utilities::SaveOptions();
    SaveViewPage();
    // SaveViewPage must run before this, as it places the chosen colours and scale in ConfigClass.
    ConfigClass::SaveInterfaceConfig();
}

void ConfigForm::saveVersions()
{
    // The XML version is remembered before the loop, because only a change of this one asks for a
    // restart; the other three take effect without it.
    const QString xmlBefore = gCustVerXml ? gCustVerXml->ActiveVersion() : QString();
    QString xmlChosen = xmlBefore;
    const std::pair<clsCustProgVer *, QComboBox *> versions[] = {{gCustVerDost.get(), DostCombo},
                                                                {gCustVerGtdOut.get(), VyvozCombo},
                                                                {gCustVerKaliningrad.get(), KaliningradCombo},
                                                                {gCustVerXml.get(), cmbVersionXML}};
    for (const auto &[object, combo] : versions) {
        // An empty list offers no choice, so the active version is kept rather than replaced by
        // the key of an empty text.
        if (!object || combo->count() == 0)
            continue;
        const QString key = object->GetVersion(combo->currentText(), true);
        object->setActiveVersion(key);
        if (object == gCustVerXml.get())
            xmlChosen = key;
    }
    if (xmlChosen != xmlBefore)
        m_restart = true;
}

void ConfigForm::SaveViewPage()
{
    ConfigClass::isUsersColors = chkUsersColors->isChecked();
    for (int i = 0; i < ConfigClass::kColorCount; ++i)
        ConfigClass::SetUserColor(i, cmbElements->itemData(i).toInt());
    // With nothing selected the index is -1 and the scale stays as it is.
    if (cmbScales->currentIndex() >= 0)
        ConfigClass::UserScale = cmbScales->currentData().toInt();
}

void ConfigForm::SaveClassifiersPage()
{
    ConfigClass::GdstanOuterPath(txtGdstanOuterPath->text());
    ConfigClass::GdstanOuterRenewOnStart(chkModeGdstanOuter->isChecked());
}

void ConfigForm::SavePrintPage()
{
    const std::pair<int, bool *> print[] = {
        {24, &gPrintCUG22G42},       {2, &gCrossEmptyGoods},          {1, &gOrder1166},
        {11, &gFullYear},            {25, &gPrintMissingLinesNumbers}, {26, &gPrintTypeCode40},
        {31, &gPrint1TranspCount18}, {20, &gPrintBothParties},        {6, &gPrint31ContainersDop},
        {0, &gPrintDriverWords},     {29, &gPrint44DriverCardDate},   {18, &gDriversOnExtraSheets},
        {17, &gPrintG442RegNu},      {30, &gPrintTypeCodes44},        {32, &gPrint44RowByDocCode},
        {12, &gPrintGrntGeneral},    {15, &gTrimZeroCode52},          {3, &gPrintSndrStation},
        {23, &gPrintRcvrStation},    {28, &gPrintAddrCountryCode},    {27, &gPrintAddrCountryName},
    };
    // Entry 21 is missing from the list above and is stored through its function further down,
    // before SaveOptions.
    for (const auto &[index, variable] : print)
        *variable = Check2[size_t(index)]->isChecked();
    gFormatGtd = txtFormatGTD->text();
    gPrefixMestIn31 = txtPrintPrefixMestIn31->text();
    gUnpackedCodes = txtUnpackedCodes->text();
    gDocDatePrefix = txtPrintableDocDatePrefix->text();
    gDocCodeSuffix = txtPrintableDocCodeSuffix->text();
    ConfigClass::PrintVinIn44(Check2[21]->isChecked());
    Utilities::SaveOptions();
}

void ConfigForm::SaveEdPage()
{
    ConfigClass::EdStartOnStartup(Check1[8]->isChecked());
}

// ---------------------------------------------------------------- controls

void ConfigForm::connectControls()
{
    connect(cmdOK, &QPushButton::clicked, this, &ConfigForm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ConfigForm::cmdCancel_Click);
    connect(ConfigTab, &QTabWidget::currentChanged, this, [this](int tab) {
        // Focus moves only while the window is active, so a tab change made from code in an
        // inactive window leaves the focus alone.
        if (isActiveWindow())
            focusFirstControl(tab);
    });
    connect(cmdFindVrk, &QPushButton::clicked, this, [this] {
        FindDatabaseFolder(1, QStringLiteral("VRK"), QStringLiteral("VRK.db"), QStringLiteral("БД декларанта"));
    });
    connect(cmdFindTransp, &QPushButton::clicked, this, [this] {
        FindDatabaseFolder(10, QStringLiteral("TRANSP"), QStringLiteral("TRANSP.db"),
                           QStringLiteral("БД транспортных документов"));
    });
    // Decided once, at construction: links set later do not enable the button of an existing form.
    // The handler tests again, as the links may have been withdrawn meanwhile.
    cmdFindRJIstallPath->setEnabled(links());
    connect(cmdFindRJIstallPath, &QPushButton::clicked, this, [this] {
        if (links())
            txtPaths[4]->setText(links()->findCommodityPath(txtPaths[4]->text()));
    });
    cmdFindFinance->setEnabled(links());
    connect(cmdFindFinance, &QPushButton::clicked, this, [this] {
        if (links())
            txtPaths[9]->setText(links()->findFinancePath(txtPaths[9]->text()));
    });
    connect(cmdResetDirsToHome, &QPushButton::clicked, this, &ConfigForm::cmdResetDirsToHome_Click);
    // The selection model belongs to the model set on the tree. Setting another model later would
    // replace it, and this connection would no longer serve the tree.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, &ConfigForm::Dir1_Change);
    // activated comes from the user's choice and not from setCurrentIndex, so Drive1_Change can
    // set the list back without calling itself.
    connect(Drive1, &QComboBox::activated, this, &ConfigForm::Drive1_Change);
    connect(chkPassword, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit *box : txtPassword)
            box->setEnabled(on);
    });
    connect(chkAutoReservArc, &QCheckBox::toggled, txtReservArcInterval, &QLineEdit::setEnabled);
    connect(cmdFind_3, &QPushButton::clicked, this, [this] { zavUtilities::PickFolderIntoControl(txtDir_3, false); });
    connect(Check2[19], &QCheckBox::toggled, this, [this](bool on) {
        if (on && txtMakeCopyFolder->text().trimmed().isEmpty())
            txtMakeCopyFolder->setText(QStringLiteral("COPY"));
    });
    // The variable changes at the click and not at OK, so Cancel does not take it back. clicked is
    // not sent by setChecked, so loading the page does not write it.
    for (int i = 0; i < 2; ++i)
        connect(optGTD_OUT_ARM[size_t(i)], &QRadioButton::clicked, this, [i] { gGtdOutCustoms = i == 1; });
    connect(DostCombo, &QComboBox::activated, this, &ConfigForm::DostCombo_Click);
    connect(cmbElements, &QComboBox::activated, this, &ConfigForm::showElementColor);
    connect(pctColor, &QPushButton::clicked, this, &ConfigForm::pctColor_Click);
    connect(cmdRestoreColors, &QPushButton::clicked, this, &ConfigForm::cmdRestoreColors_Click);
    connect(cmdScaleOnWidth, &QPushButton::clicked, this, [this] {
        const int found = cmbScales->findData(ConfigClass::UserScaleDefault());
        // A default scale that the list lacks leaves the selection alone.
        if (found >= 0)
            cmbScales->setCurrentIndex(found);
    });
    connect(cmdBrowseGdstan, &QPushButton::clicked, this, &ConfigForm::cmdBrowseGdstan_Click);
    cmdGdstanImport->setEnabled(links());
    connect(cmdGdstanImport, &QPushButton::clicked, this, [this] {
        // The import call receives no path, so the path typed on the page is stored first.
        SaveClassifiersPage();
        if (links())
            links()->importStationsGdstan();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || now->window() != this)
            return;
        // The tree and the drive list fill the folder box chosen last, so its highlight stays
        // while they have the focus. Moving to any other control of this window paints the boxes
        // white.
        const bool folderControl = now == Dir1 || now == Drive1
            || std::find(txtPaths.begin(), txtPaths.end(), now) != txtPaths.end();
        if (!folderControl)
            paintFolderBoxes(-1, true);
    });
}

void ConfigForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Also covers a form that is shown without ShowModal.
    loadPages();
    if (!m_activated)
        firstActivation();
}

void ConfigForm::firstActivation()
{
    m_activated = true;
    // The folder page can be hidden only in single-tab mode, where OnlyTabIndex names the page to
    // open.
    ConfigTab->setCurrentIndex(tabShown(TabPaths) ? int(TabPaths) : int(OnlyTabIndex));
    focusFirstControl(ConfigTab->currentIndex());
    // Box 0 needs no case, because focusFirstControl has just given it the focus.
    if (StartFocusOnPath > 0 && StartFocusOnPath < 11 && tabShown(TabPaths))
        txtPaths[size_t(StartFocusOnPath)]->setFocus();
}

void ConfigForm::focusFirstControl(int tab)
{
    // One entry for each tab, in the order of the tab numbers; a new tab needs its control at the
    // same place.
    QWidget *const first[TabCount] = {txtPaths[0], UserInfo[0], DostCombo, chkUsersColors,
                                      txtGdstanOuterPath, Check2[21], Check1[0], Check1[8]};
    if (tab >= 0 && tab < TabCount && first[tab]->isEnabled())
        first[tab]->setFocus();
    // Waiting events are handled here, so other handlers of the form can run before this call
    // returns.
    QCoreApplication::processEvents();
}

bool ConfigForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const auto found = std::find(txtPaths.begin(), txtPaths.end(), watched);
        // The event still goes on to the base class, so the box takes the focus as usual.
        if (found != txtPaths.end())
            folderBoxFocused(int(found - txtPaths.begin()));
    } else if (event->type() == QEvent::KeyPress && watched == txtCustomCode
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4) {
        txtCustomCode_KeyDown();
        // True ends the handling of F4, so the text box does not receive the key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ConfigForm::folderBoxFocused(int index)
{
    // Remembered for Dir1_Change, which writes the folder picked in the tree into this box.
    m_targetBox = index;
    paintFolderBoxes(index, false);
}

void ConfigForm::paintFolderBoxes(int focused, bool allWhite)
{
    const QColor window = QApplication::palette().color(QPalette::Base);
    for (int i = 0; i < 11; ++i) {
        // A focused index of -1 matches no box, so the call on leaving highlights none.
        QColor color = allWhite ? QColor(Qt::white) : window;
        if (i == focused)
            color = QColor(255, 255, 225);
        setBase(txtPaths[size_t(i)], color);
    }
}

void ConfigForm::Dir1_Change()
{
    // Runs for every move in the tree, so walking through it with the keys keeps rewriting the
    // target box.
    const QString path = m_dirModel->filePath(Dir1->currentIndex());
    if (!path.isEmpty())
        txtPaths[size_t(m_targetBox)]->setText(path);
}

void ConfigForm::Drive1_Change()
{
    const QString drive = Drive1->currentText();
    const QFileInfo info(drive);
    if (info.isDir() && info.isReadable()) {
        const QModelIndex root = m_dirModel->index(drive);
        // This triggers Dir1_Change, so choosing a drive also puts its path into the target box.
        Dir1->setCurrentIndex(root);
        Dir1->expand(root);
        return;
    }
    MsgBox(QStringLiteral("Диск ") + drive + QStringLiteral(" недоступен."), MessageSeam::Information);
    // The drive list is turned back to the drive with which the tree's current folder begins;
    // without such a folder it stays on the failed choice.
    const QString current = m_dirModel->filePath(Dir1->currentIndex());
    for (int i = 0; i < Drive1->count(); ++i)
        if (!current.isEmpty() && current.startsWith(Drive1->itemText(i)))
            Drive1->setCurrentIndex(i);
}

void ConfigForm::FindDatabaseFolder(int BoxIndex, const QString &ProgramCode, const QString &FileName,
                                    const QString &Title)
{
    const QString folder = Registry().GetValueAsString(
        HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\DIR"), ProgramCode),
        QStringLiteral("Base"), QString());
    // Nothing registered for that program ends the search without a message.
    if (folder.isEmpty())
        return;
    // The registered folder is offered only if it still holds the database file; the box changes
    // after the user's OK.
    if (zavUtilities::FindFileNoCase(zavUtilities::EnsureTrailingBackslash(folder), FileName).isEmpty()) {
        MsgBox(QStringLiteral("Не удалось получить каталог ") + Title, MessageSeam::Information);
        return;
    }
    if (MsgBox(QStringLiteral("Каталог ") + Title + QLatin1Char(' ') + folder,
               MessageSeam::OkCancel | MessageSeam::Question)
        == MessageSeam::OK)
        txtPaths[size_t(BoxIndex)]->setText(folder);
}

void ConfigForm::cmdResetDirsToHome_Click()
{
    Utilities::SetDefaultDirectories();
    // Refills just the folder boxes; the workplace number and the codes keep what was typed.
    ShowPaths();
}

void ConfigForm::txtCustomCode_KeyDown()
{
    // the customs offices' classifier is not reached from the settings yet
    MsgBox(QStringLiteral("Классификатор таможен пока недоступен. Повторите операцию после того, как программа "
                          "полностью загрузится."),
           MessageSeam::Information);
}

void ConfigForm::updateVersionControls(const QString &dostVersion)
{
    // An empty version, as when there is no version object, sorts below "450" and hides these
    // controls.
    const bool newer = isVersionAtLeast450(dostVersion);
    lblVyvoz->setVisible(newer);
    VyvozCombo->setVisible(newer);
    for (QRadioButton *option : optGTD_OUT_ARM)
        option->setVisible(newer);
}

void ConfigForm::DostCombo_Click()
{
    const QString version = gCustVerDost ? gCustVerDost->GetVersion(DostCombo->currentText(), true) : QString();
    // Compared as texts: "511" and lower enable the delivery options, "512" disables them, and an
    // empty version enables them.
    const bool delivery = QString::compare(version, QStringLiteral("511")) <= 0;
    fraDelivery->setEnabled(delivery);
    for (QRadioButton *option : optCBX)
        option->setEnabled(delivery);
    updateVersionControls(version);
}

void ConfigForm::showElementColor()
{
    const int index = cmbElements->currentIndex();
    if (index < 0)
        return;
    QPalette palette = pctColor->palette();
    palette.setColor(QPalette::Button, colorOf(cmbElements->itemData(index).toInt(), QApplication::palette()));
    pctColor->setPalette(palette);
}

void ConfigForm::pctColor_Click()
{
    const int index = cmbElements->currentIndex();
    // Single colours can be changed only while the user's own colours are switched on.
    if (!chkUsersColors->isChecked() || index < 0)
        return;
    const qint32 current = cmbElements->itemData(index).toInt();
    // An optional is needed because 0 is a valid choice, black, and must differ from no choice.
    std::optional<qint32> chosen;
    if (installedColorPicker()) {
        chosen = installedColorPicker()(current);
    } else if (!DialogSeam::noPersonToAnswer()) {
        const QColor color = QColorDialog::getColor(colorOf(current, QApplication::palette()), this);
        // Cancelling the colour dialog returns an invalid colour, which leaves the choice empty.
        if (color.isValid())
            chosen = colorValue(color);
    }
    if (!chosen)
        return;
    // Changes the working copy only; ConfigClass receives it when the settings are saved.
    cmbElements->setItemData(index, *chosen);
    showElementColor();
}

void ConfigForm::cmdRestoreColors_Click()
{
    // The defaults are set in ConfigClass at once and then copied into the list, so Cancel does
    // not bring the former colours back.
    ConfigClass::setDefaultColors();
    for (int i = 0; i < ConfigClass::kColorCount; ++i)
        cmbElements->setItemData(i, ConfigClass::UsersColors[size_t(i)]);
    cmbElements->setCurrentIndex(0);
    // setCurrentIndex does not send activated, so the sample has to be repainted by hand.
    showElementColor();
}

void ConfigForm::cmdBrowseGdstan_Click()
{
    const QString start = zavUtilities::DirectoryOfPath(txtGdstanOuterPath->text());
    const QStringList files = FileDialogSeam::pickOpenFiles(QString(), start,
                                                            QStringLiteral("gd_stan.dbf (gd_stan.dbf)"), false);
    // The user picks the file, but the box takes its folder; a cancelled choice returns no files
    // and keeps the old path.
    if (!files.isEmpty())
        txtGdstanOuterPath->setText(zavUtilities::ParentDirectory(files.first()));
}
