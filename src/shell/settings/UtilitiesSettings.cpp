/*
 * Moves the program's settings between the per-user registry keys and global variables. Tables
 * describe each setting by its name, variable and default, and shared helpers walk these tables to
 * apply defaults, read and write, so a plain new option needs just a variable and a table entry.
 * ReadSettings sets default folders first, then reads folders, disk, workplace and options;
 * SaveSettings writes folders, workplace and options back in one batch. A newly set login password
 * waits in protected form until the options are saved.
 */
#include "shell/settings/UtilitiesSettings.h"

#include "shell/settings/LetterSettings.h"
#include "shell/settings/QENAndVRKUtils.h"
#include "shell/settings/clsCustProgVer.h"

#include "foundation/registry/RegistryStore.h"

#include "foundation/ui/frmAskParams.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/system/ProgramTitle.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/text/zavUtilitiesStrings.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/ConfigClass.h"
#include "foundation/ui/FormOptions.h"
#include "shell/settings/LoginPassword.h"
#include "shell/settings/VrkExchangeFileNames.h"

#include <QApplication>

#include <cmath>
#include <variant>
#include <vector>

QString gCustomCode;
QString gBorderPointId;
bool gPasswordRequired;
QString gLoginPassword;

QString gDiskPath;
bool gRoundWeight;
bool gStrongFill;
bool gCheckFilled;
bool gNoWriteWithoutBlankNo;
bool gFileNameWithConsignment;
bool gFullFileSet;
bool gCommonDisk;
bool gCopyAsDop;
bool gMakeCopy;
QString gMakeCopyFolder;
bool gAlwaysFillGB18;
bool gNtx;
qint32 gDeliveryPlace;
bool gUpperCase;
bool gReverseUnits;
bool gDelivInMdpTo;
bool gGtdOutCustoms;
bool gOnlyTemplates;
bool gProcessFirmsOnUnload;
bool gPrintSndrStation;
bool gPrintRcvrStation;
bool gTrimZeroCode52;
bool gFormatG07;
qint32 gSymbolsInG07;
bool gActiveStoresOnly;
bool gStoreNumberLetter;
bool gFullYear;

QString gFormatGtd;
bool gPrintG442RegNu;
bool gPrintDriverWords;
bool gPrint44DriverCardDate;
bool gOrder1166;
bool gCrossEmptyGoods;
bool gPrintBothParties;
bool gPrintAddrCountryCode;
bool gPrintAddrCountryName;
bool gDriversOnExtraSheets;
bool gPrint31ContainersDop;
bool gPrintCUG22G42;
bool gPrintGrntGeneral;
QString gPrefixMestIn31;
QString gUnpackedCodes;
QString gDocCodeSuffix;
QString gDocDatePrefix;
bool gPrintMissingLinesNumbers;
bool gPrintTypeCode40;
bool gPrintTypeCodes44;
bool gPrint44RowByDocCode;
bool gPrint1TranspCount18;

bool gAutoReservArc;
qint32 gReservArcInterval;

bool gExtArcDeleteOld;
bool gExtraFunctions;

bool gNetBase;
qint32 gUnlockInterval;
bool gMultiUserPrint;

namespace {

// How a value is kept beyond its plain type (Boolean as "1"/"0", text, number
// as decimal text).
enum class Kind {
    Plain,
    Dword,          // a number kept as DWORD
    DeliveryPlace,  // "1" and "2" are choices, anything else the customs address
    ExtraFunctions, // missing: the declaration product's own setting
};

// One stored value. The types of variable and byDefault must pair up: bool * with bool, QString *
// with const char *, qint32 * with qint32. A wrong pair compiles, but std::get throws when the
// default is applied at start-up.
struct Setting
{
    const char *name;
    std::variant<bool *, QString *, qint32 *> variable;
    std::variant<bool, const char *, qint32> byDefault;
    Kind kind = Kind::Plain;
};

struct Group
{
    const char *key;
    std::vector<Setting> settings;
};

// The declaration form in use: 0 the general full form, 1 the simplified 2011 form.
qint32 gKeptTdForm = 0;

// A new password, already protected, waiting for the next save.
QString gPendingPassword;

// When set, askText calls this function instead of showing a dialog.
Utilities::TextQuestion gTextQuestion;

// These paths lie below the program's own key. Together with the value names in the tables they
// identify stored data: after one is renamed, the value already stored is no longer found and the
// default is read instead.
const char *const kDir = "MAIN\\DIR";
const char *const kUser = "MAIN\\USER";
const char *const kOptions = "MAIN\\QENOptions";
const char *const kPrint = "MAIN\\ПЕЧАТЬ";
const char *const kExternalArchive = "MAIN\\ВНЕШНИЙ АРХИВ";
const char *const kFormatList = "Форматирование числовых граф ВТТ";
const char *const kOldFormatList = "Старое форматирование числовых граф ВТТ";

QString u(const char *text) { return QString::fromUtf8(text); }
// Gives the full path of a group under this program's key. extraFunctionsOf calls
// GetProgramKeyPath directly, because it needs the key of another product.
QString own(const char *key) { return mdlRegistry::GetProgramKeyPath(u(key)); }

// A folder setting has no default of its own: readFolders falls back on what the variable holds at
// that moment.
struct Folder
{
    const char *name;
    QString *variable;
    bool keptAsStored; // not made a folder with a trailing "/"
    bool written;
};

// In the order they are written.
const std::vector<Folder> &folders()
{
    // DosOlim is the one entry that is read but not written back, and Finance the one whose text
    // is kept exactly as stored.
    static const std::vector<Folder> list = {
        {"QENBase", &gArchiveDir, false, true},         {"QENSystem", &gSystemDir, false, true},
        {"Base", &gVrkDir, false, true},                {"TranspBase", &gTranspDir, false, true},
        {"TNVED", &gRJPath, false, true},               {"Finance", &gFinanceDir, true, true},
        {"INFO_QEN", &gReferenceDir, false, true},      {"DosOlim", &gDosOlimDir, false, false},
        {"JEP_QEN", &gJepDirectory, false, true},       {"CommonQEN", &gCommonDiskDir, false, true},
        {"ExternalQEN", &gExternalArchiveDir, false, true},
    };
    return list;
}

// Read at start-up and written by SaveSettings.
const std::vector<Setting> &workplaceSettings()
{
    // readWorkplace, readCustomCode and ReadWorkPlace take these entries by position, 0 to 2, so a
    // new one belongs at the end. Each must point to a QString, because SaveSettings fetches the
    // variable as that type.
    static const std::vector<Setting> list = {
        {"WorkPlace", &gWorkPlace, "00"},
        {"CustomCode", &gCustomCode, ""},
        {"BorderPointID", &gBorderPointId, ""},
    };
    return list;
}

// Read from the options key by ReadSettings. It stands in neither the workplace list nor the
// option groups, so the loops that write those do not touch it.
const Setting &diskSetting()
{
    static const Setting disk = {"Disk", &gDiskPath, ""};
    return disk;
}

// The option groups, each in the order it is written.
const std::vector<Group> &optionGroups()
{
    // Built once, at the first call, which applyAllDefaults makes during start-up. The default of
    // RoundWeight is therefore what ConfigClass::CU2011() returned at that moment and does not
    // follow later changes.
    static const std::vector<Group> groups = {
        {kOptions,
         {
             {"ActiveTdFormForm", &gKeptTdForm, 0, Kind::Dword},
             {"Выделять текст", &gSelectTextOnFocus, false},
             {"RoundWeight", &gRoundWeight, ConfigClass::CU2011()},
             {"StrongFill", &gStrongFill, false},
             {"Checking", &gChecking, false},
             {"Препятствовать записи без номер бланка", &gNoWriteWithoutBlankNo, false},
             {"FileNameWithConsignment", &gFileNameWithConsignment, false},
             {"FullFileSet", &gFullFileSet, false},
             {"CommonDisk", &gCommonDisk, false},
             {"CopyAsDop", &gCopyAsDop, false},
             {"MakeCopy", &gMakeCopy, false},
             {"MakeCopyFolder", &gMakeCopyFolder, ""},
             {"Always Fill GB18 (GB21)", &gAlwaysFillGB18, false},
             {"NTX", &gNtx, false},
             {"Mxr", &gDeliveryPlace, qint32(DeliveryToCustoms), Kind::DeliveryPlace},
             {"UpperCase", &gUpperCase, true},
             {"ReverseUnits", &gReverseUnits, true},
             {"DELIV in MDP_TO", &gDelivInMdpTo, true},
             {"КПС Вывоз ГТД-Т", &gGtdOutCustoms, false},
             {"Format G07", &gFormatG07, true},
             {"Symbols in G07", &gSymbolsInG07, 7},
             {"OnlyTemplates", &gOnlyTemplates, false},
             {"ProcessFirmsOnUnload", &gProcessFirmsOnUnload, true},
             {"PrintSndrStation", &gPrintSndrStation, true},
             {"PrintRcvrStation", &gPrintRcvrStation, true},
             {"TrimZeroCode52", &gTrimZeroCode52, true},
             {"Показывать только действующие склады", &gActiveStoresOnly, true},
             {"Литера в лицензии", &gStoreNumberLetter, false},
             {"Год полностью", &gFullYear, false},
             {"Проверка на заполненность", &gCheckFilled, false},
         }},
        {kPrint,
         {
             {"Приказ 1166", &gOrder1166, true},
             {"Перечёркивать пустые товары Транз декл", &gCrossEmptyGoods, false},
             {"Печатать и получ и отпр", &gPrintBothParties, false},
             {"PrintAddrCountryCode", &gPrintAddrCountryCode, false},
             {"PrintAddrCountryName", &gPrintAddrCountryName, true},
             {"PrintG442REGNU", &gPrintG442RegNu, true},
             {"PrintDriverWords", &gPrintDriverWords, true},
             {"Print44DriverCardDate", &gPrint44DriverCardDate, true},
             {"Печатать на доп листах 44 водителей", &gDriversOnExtraSheets, false},
             {"Print31ContainersDop", &gPrint31ContainersDop, false},
             {"PrintPrefixMestIn31", &gPrefixMestIn31, ""},
             {"PrintUnpackedCodes", &gUnpackedCodes, ""},
             {"PrintCUG22G42", &gPrintCUG22G42, true},
             {"PrintGrntGeneral", &gPrintGrntGeneral, false},
             {"DocCodeSuffix", &gDocCodeSuffix, "-"},
             {"DocDatePrefix", &gDocDatePrefix, "ОТ"},
             {"PrintMissingLinesNumbers", &gPrintMissingLinesNumbers, false},
             {"PrintTypeCode40", &gPrintTypeCode40, false},
             {"PrintTypeCodes44", &gPrintTypeCodes44, true},
             {"Print44RowByDocCode", &gPrint44RowByDocCode, false},
             {"Print1TranspCount18", &gPrint1TranspCount18, true},
             {kFormatList, &gFormatGtd, "22,35,38"},
         }},
        {"MAIN\\Резервные копии",
         {
             {"Автоматическое резервирование QEN.MDB", &gAutoReservArc, true},
             {"Интервал QEN.MDB", &gReservArcInterval, 30},
         }},
        {kUser, {{"Item5", &gPasswordRequired, false}}},
        {kExternalArchive,
         {
             {"При записи во внешний архив удалять старые данные", &gExtArcDeleteOld, true},
             {"Дополнительные функции ВТТ", &gExtraFunctions, false, Kind::ExtraFunctions},
         }},
        {"MAIN\\СЕТЬ",
         {
             {"База ВТТ в сети", &gNetBase, false},
             {"Интервал между попытками снять блокировку", &gUnlockInterval, 1000},
             {"Многопользовательский режим печати ВТТ", &gMultiUserPrint, false},
         }},
    };
    return groups;
}

// ---- defaults ----

void applyDefault(const Setting &setting)
{
    // The visitor is compiled once for each pointer type. Only QString needs its own branch,
    // because its default is kept as a UTF-8 literal and has to be converted.
    std::visit(
        [&](auto *variable) {
            using T = std::remove_pointer_t<decltype(variable)>;
            if constexpr (std::is_same_v<T, QString>)
                *variable = u(std::get<const char *>(setting.byDefault));
            else
                *variable = std::get<T>(setting.byDefault);
        },
        setting.variable);
}

// The result carries no information; it exists so that the call can initialise gDefaultsApplied
// and so run during start-up.
bool applyAllDefaults()
{
    for (const Setting &setting : workplaceSettings())
        applyDefault(setting);
    applyDefault(diskSetting());
    for (const Group &group : optionGroups()) {
        for (const Setting &setting : group.settings)
            applyDefault(setting);
    }
    return true;
}

// The variables hold their defaults from the start.
const bool gDefaultsApplied = applyAllDefaults();

// ---- reading ----

qint32 deliveryPlaceOf(const QString &text)
{
    // Blanks around the stored text do not matter: " 2 " counts as "2". An empty text ends, like
    // any unknown one, as the customs address.
    const QString stored = text.trimmed();
    if (stored == QLatin1String("1"))
        return DeliveryToStore;
    if (stored == QLatin1String("2"))
        return DeliveryToStoreOwner;
    return DeliveryToCustoms;
}

bool extraFunctionsOf(const QString &key, const Setting &setting)
{
    // The default "*" marks a missing value; reading a Boolean directly could not tell a missing
    // value from a stored "no".
    QString stored = Registry().GetValueAsString(HKEY_CURRENT_USER, key, u(setting.name), QStringLiteral("*"));
    if (stored != QLatin1String("*"))
        return zavUtilities::TextToBoolean(stored);
    // Reached only while this program has no value of its own. Once SaveOptions has written one,
    // the setting under the VRK key no longer has any effect.
    return Registry().GetValueAsBoolean(HKEY_CURRENT_USER,
                                        mdlRegistry::GetProgramKeyPath(u(kExternalArchive), QStringLiteral("VRK")),
                                        QStringLiteral("Дополнительные функции"), false);
}

// std::get_if yields a pointer to the pointer held in the variant, hence the double star on
// assignment. The variable is overwritten in every branch, so a missing value brings back the
// default from the table, not what the variable held before.
void readSetting(const QString &key, const Setting &setting)
{
    clsRegistry &registry = Registry();
    const QString name = u(setting.name);
    if (bool *const *flag = std::get_if<bool *>(&setting.variable)) {
        **flag = setting.kind == Kind::ExtraFunctions
            ? extraFunctionsOf(key, setting)
            : registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, name, std::get<bool>(setting.byDefault));
    } else if (QString *const *text = std::get_if<QString *>(&setting.variable)) {
        **text = registry.GetValueAsString(HKEY_CURRENT_USER, key, name, u(std::get<const char *>(setting.byDefault)));
    } else if (qint32 *const *number = std::get_if<qint32 *>(&setting.variable)) {
        // A delivery place is stored as text, so its default is turned into text as well and goes
        // through the same decoding as a stored value.
        const qint32 byDefault = std::get<qint32>(setting.byDefault);
        **number = setting.kind == Kind::DeliveryPlace
            ? deliveryPlaceOf(registry.GetValueAsString(HKEY_CURRENT_USER, key, name, QString::number(byDefault)))
            : registry.GetValueAsNumber(HKEY_CURRENT_USER, key, name, byDefault);
    }
}

// Once per installation the list as it stood is kept under the old name and
// the boxes 35 and 38 join the list of formatted boxes.
void upgradeFormatList()
{
    clsRegistry &registry = Registry();
    const QString key = own(kPrint);
    // The value under the old name is also the mark that this step is done. If the user later
    // takes 35 or 38 out of the list, they stay out.
    if (registry.KeyValueExists(HKEY_CURRENT_USER, key, u(kOldFormatList)))
        return;
    // Must come before the two additions, so that the list is kept as it was read. gFormatGtd has
    // to be loaded by then, which is why ReadOptions calls this function after its loop.
    registry.PutString(HKEY_CURRENT_USER, key, u(kOldFormatList), gFormatGtd);
    zavUtilities::AppendToList(gFormatGtd, QStringLiteral("35"), QStringLiteral(","), true, 0);
    zavUtilities::AppendToList(gFormatGtd, QStringLiteral("38"), QStringLiteral(","), true, 0);
    registry.PutString(HKEY_CURRENT_USER, key, u(kFormatList), gFormatGtd);
}

void readFolders()
{
    for (const Folder &folder : folders()) {
        // The variable's present content is the default, so SetDefaultDirectories and
        // setOtherDefaultFolders must have run before.
        const QString stored =
            Registry().GetValueAsString(HKEY_CURRENT_USER, own(kDir), u(folder.name), *folder.variable);
        *folder.variable = folder.keptAsStored ? stored : zavUtilities::EnsureTrailingBackslash(stored);
    }
}

// The number a text begins with: ASCII blanks, a sign, digits with one decimal point or comma.
QString leadingNumber(const QString &text, bool &minus)
{
    // The tests are spelled out for ASCII because QChar::isDigit would also accept the digits of
    // other scripts.
    const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0;
    while (i < text.size() && blank(text.at(i)))
        ++i;
    // The sign is reported separately and left out of the result: " -3,7kg" sets minus and returns
    // "3,7".
    minus = i < text.size() && text.at(i) == u'-';
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    const qsizetype start = i;
    while (i < text.size() && digit(text.at(i)))
        ++i;
    if (i < text.size() && (text.at(i) == u'.' || text.at(i) == u',')) {
        ++i;
        while (i < text.size() && digit(text.at(i)))
            ++i;
    }
    // The result can be empty or a lone point; workplaceOf relies on the failing conversion to
    // catch both.
    return text.mid(start, i - start);
}

// The leading number of a text (0 when there is none), as two digits at least,
// cut to two characters: "7" is "07", "123" is "12", "AB" is "00".
QString workplaceOf(const QString &text)
{
    bool minus = false;
    QString digits = leadingNumber(text, minus);
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // Halves round away from zero. "2,5" gives 3 and in the end "03"; "7,4" gives 7 and "07".
    const double value = std::round(digits.toDouble(&ok));
    if (!ok || !std::isfinite(value))
        return QStringLiteral("00");
    // The value has no sign at this stage. The minus comes back only if something is left after
    // rounding, so "-0,3" ends as "00" and not as "-0".
    const bool negative = minus && value > 0;
    const QString whole = QString::number(value, 'f', 0).rightJustified(2, QLatin1Char('0'));
    return ((negative ? QStringLiteral("-") : QString()) + whole).left(2);
}

int customsCodeLength()
{
    // Customs codes have eight digits from 2002 on and five before. The length follows the current
    // date, and readCustomCode chooses both the suggested code and the reminder by it.
    return Clock::today().year() <= 2001 ? 5 : 8;
}

QString askText(const QString &prompt, const QString &initial)
{
    if (gTextQuestion)
        return gTextQuestion(prompt, initial);
    // A dialog needs a QApplication. Without one the answer is empty, which the caller cannot tell
    // from a dialog that was not confirmed.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QString();
    // InputBox takes the suggested text and hands back the edited one through the same argument,
    // hence the local copy.
    QString answer = initial;
    return InputBox(answer, ProgramTitle(), prompt, QStringLiteral("Код таможенного поста"), 8)
        ? answer
        : QString();
}

void readCustomCode()
{
    const Setting &setting = workplaceSettings().at(1);
    readSetting(own(kUser), setting);
    gCustomCode = gCustomCode.trimmed();
    if (gCustomCode.isEmpty()) {
        const QString prompt = QStringLiteral("Внимание! \nУточните код таможенного поста, с которым Вы работаете.");
        gCustomCode = askText(prompt, customsCodeLength() == 5 ? QStringLiteral("03900") : QStringLiteral("10210000"));
        // Stored at once, without waiting for SaveSettings. An empty answer is stored too, so the
        // question comes again at the next reading.
        Registry().PutString(HKEY_CURRENT_USER, own(kUser), u(setting.name), gCustomCode);
    } else if (gCustomCode.size() == 5 && customsCodeLength() == 8) {
        // Only a reminder: the five-character code stays in use until the user chooses another.
        MsgBox(QStringLiteral("Внимание!\nС 2002 года в документах следует указывать новые, 8-ми значные коды "
                              "таможенных постов. После загрузки программы войдите в окно "
                              "'Конфигурация'/'Рабочее место' и выберите из классификатора новый код таможни."),
               MessageSeam::Information);
    }
}

void readWorkplace()
{
    const QString key = own(kUser);
    readSetting(key, workplaceSettings().at(0));
    gWorkPlace = workplaceOf(gWorkPlace.toUpper());
    readCustomCode();
    readSetting(key, workplaceSettings().at(2));
    gBorderPointId = gBorderPointId.trimmed();
}

// Folders that the database files do not set take the program folder too.
void setOtherDefaultFolders()
{
    // gArchiveDir must already hold its default, and readFolders must not have run yet, or stored
    // folders would be overwritten.
    gDosOlimDir = gArchiveDir;
    gCommonDiskDir = gArchiveDir;
}

// ---- writing ----

void writeCurrent(const Setting &setting)
{
    // Writes into the key that is current in the shared registry object, so the caller must have
    // opened the right one with CreateCurrentKey.
    clsRegistry &registry = Registry();
    const QString name = u(setting.name);
    if (const bool *const *flag = std::get_if<bool *>(&setting.variable))
        registry.PutCurrentBoolean(name, **flag);
    else if (QString *const *text = std::get_if<QString *>(&setting.variable))
        registry.PutCurrentString(name, **text);
    else if (qint32 *const *number = std::get_if<qint32 *>(&setting.variable)) {
        // Other numbers, the delivery place included, are written as decimal text, the form in
        // which deliveryPlaceOf expects its value.
        if (setting.kind == Kind::Dword)
            registry.PutCurrentNumber(name, **number);
        else
            registry.PutCurrentString(name, QString::number(**number));
    }
}

// "Item6": cleared when no password is asked, the new protected form when one
// was typed, otherwise left as it is.
void writeLoginPassword()
{
    // Taken and cleared before anything is decided, so a password meant for this save does not
    // turn up in a later one, even if the write fails or no password is required.
    const QString pending = gPendingPassword;
    gPendingPassword.clear();
    if (!gPasswordRequired) {
        // gLoginPassword changes only after a successful write, here and below, so that the
        // variable keeps matching what is stored.
        if (Registry().PutCurrentString(QStringLiteral("Item6"), QString()))
            gLoginPassword.clear();
    } else if (!pending.isEmpty() && Registry().PutCurrentString(QStringLiteral("Item6"), pending)) {
        gLoginPassword = pending;
    }
}

void writeGroup(const Group &group)
{
    clsRegistry &registry = Registry();
    // If the key cannot be opened, the whole group is skipped. For the user group this means that
    // a pending password goes on waiting for the next save.
    if (!registry.CreateCurrentKey(HKEY_CURRENT_USER, own(group.key)))
        return;
    for (const Setting &setting : group.settings)
        writeCurrent(setting);
    // "Item6" lies in the same key as the group's "Item5", and that key is still current here.
    if (qstrcmp(group.key, kUser) == 0)
        writeLoginPassword();
}

void writeFolders()
{
    clsRegistry &registry = Registry();
    if (registry.CreateCurrentKey(HKEY_CURRENT_USER, own(kDir))) {
        for (const Folder &folder : folders()) {
            if (folder.written)
                registry.PutCurrentString(u(folder.name), *folder.variable);
        }
    }
    registry.CloseCurrentKey();
}

} // namespace

namespace Utilities {

void ReadSettings(bool AutomationStart)
{
    Q_UNUSED(AutomationStart);
    // The order matters: the default folders come first because readFolders uses them for values
    // that are not stored, and the second call copies the archive folder set by the first.
    SetDefaultDirectories();
    setOtherDefaultFolders();
    readFolders();
    readSetting(own(kOptions), diskSetting());
    // May ask the user for the customs code and store the answer before the remaining settings are
    // read.
    readWorkplace();
    ReadOptions();
    ConfigClass::ReadInterfaceConfig();
    ReadVrkExchangeFileNames();
    mdlLetters::LoadAllowMail();
    mdlLetters::LoadLetterOutDir();
}

QString ReadWorkPlace()
{
    // Refreshes the workplace alone, with the same steps as readWorkplace, and leaves the other
    // settings in memory as they are.
    readSetting(own(kUser), workplaceSettings().at(0));
    gWorkPlace = workplaceOf(gWorkPlace.toUpper());
    return gWorkPlace;
}

int CustomsCodeLength()
{
    return customsCodeLength();
}

void ReadOptions()
{
    for (const Group &group : optionGroups()) {
        const QString key = own(group.key);
        for (const Setting &setting : group.settings)
            readSetting(key, setting);
    }
    gAlwaysUpCase = ConfigClass::AlwaysUpCase();
    // Only 6 and 7 are accepted; any other stored number, such as 0 or 12, becomes 7, the default
    // in the table.
    if (gSymbolsInG07 != 6 && gSymbolsInG07 != 7)
        gSymbolsInG07 = 7;
    upgradeFormatList();
    // "Item6" is not in the option tables because writeLoginPassword writes it only under
    // conditions, while table entries are written on each save.
    gLoginPassword = Registry().GetValueAsString(HKEY_CURRENT_USER, own(kUser), QStringLiteral("Item6"), QString());
}

void SaveSettings()
{
    RegistryStore::Batch batch; // the settings file is written once, at the end
    writeFolders();
    const QString user = own(kUser);
    for (const Setting &setting : workplaceSettings())
        Registry().PutString(HKEY_CURRENT_USER, user, u(setting.name), *std::get<QString *>(setting.variable));
    SaveOptions();
    ConfigClass::SaveInterfaceConfig();
    mdlLetters::SaveAllowMail();
    mdlLetters::SaveLetterOutDir();
}

void SaveOptions()
{
    for (const Group &group : optionGroups())
        writeGroup(group);
    // writeGroup leaves its key current after writing, so the last one is closed here, after the
    // loop.
    Registry().CloseCurrentKey();
    if (gCustVerDost) // the customs format versions, once start-up has read them
        QENAndVRKUtils::SaveCustProgVersions();
}

void SetNewLoginPassword(const QString &password)
{
    // Nothing is stored yet. The next SaveOptions writes the text, provided gPasswordRequired is
    // set by then; until that moment CheckLoginPassword still tests the previous password. An
    // empty password also gives a non-empty protected text and so replaces the old one.
    gPendingPassword = LoginPassword::Protect(password);
}

bool CheckLoginPassword(const QString &typed)
{
    if (!LoginPassword::Matches(gLoginPassword, typed))
        return false;
    // A scrambled text that has just matched is replaced by a hash now, while the typed password
    // is at hand. If the write fails, the scrambled form stays in use and the next successful
    // check tries again; the check itself succeeds either way.
    if (!LoginPassword::IsProtected(gLoginPassword)) {
        const QString hashed = LoginPassword::Protect(typed);
        if (Registry().PutString(HKEY_CURRENT_USER, own(kUser), QStringLiteral("Item6"), hashed))
            gLoginPassword = hashed;
    }
    return true;
}

qint16 GetActiveTdForm()
{
    // The stored number is read unchecked, so anything but 1 is reported as 0 here.
    return gKeptTdForm == 1 ? 1 : 0;
}

void SetActiveTdForm(qint16 form)
{
    // Changes only the variable; the next SaveOptions stores it.
    gKeptTdForm = form == 1 ? 1 : 0;
}

void SetTextQuestion(TextQuestion question)
{
    // Must be set before ReadSettings to answer the question about the customs code. An empty
    // function brings the dialog back.
    gTextQuestion = std::move(question);
}

} // namespace Utilities
