/*
 * Checks that the settings survive the way between the global variables and the settings store.
 * options() and folderCases() list settings with their store name, variable and test value, so the
 * same tables serve two purposes: defaults are expected on an empty store, and changed values are
 * saved and read back from the file. The other tests put odd or old values into the store, call
 * ReadSettings and check what becomes of them. Tests that are not about the customs post store one
 * first, because ReadSettings otherwise asks for it.
 */
#include "SettingsTestHome.h"

#include "foundation/text/zavUtilitiesStrings.h"
#include "shell/settings/LoginPassword.h"

#include <variant>

using namespace Utilities;

namespace {

class SettingsTest : public SettingsTestHome
{
protected:
    // A customs post is stored, so no question is asked.
    void storeCustomsPost() { put(QStringLiteral("MAIN\\USER"), QStringLiteral("CustomCode"), QStringLiteral("10210000")); }
};

using Variable = std::variant<bool *, QString *, qint32 *>;

// One setting of the option groups: where it is stored, its default, and a
// value other than the default with the text it is stored as.
struct Option
{
    const char *key;
    const char *name;
    Variable variable;
    // What the variable has to hold after ReadSettings on an empty store, written as textOf gives
    // it.
    const char *byDefault;
    // Has to differ from the default, or reading it back would prove nothing. It also has to be a
    // value that ReadSettings leaves as it is: "07" for WorkPlace already has its two characters,
    // and the customs code has eight digits.
    const char *other;
    bool dword = false;
};

// Gives the value as the store writes it, flags as "1" or "0", so one text comparison serves every
// type. get_if returns a pointer to the pointer held in the variant, hence the double dereference;
// what is neither a flag nor a number is a text.
QString textOf(const Variable &variable)
{
    if (const auto *b = std::get_if<bool *>(&variable))
        return **b ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto *n = std::get_if<qint32 *>(&variable))
        return QString::number(**n);
    return *std::get<QString *>(variable);
}

// The reverse of textOf. Any text but "1" makes a flag false, and toInt gives 0 for a text that is
// no number, so the tables must hold plain digits for numeric settings.
void assign(const Variable &variable, const QString &text)
{
    if (const auto *b = std::get_if<bool *>(&variable))
        **b = text == QLatin1String("1");
    else if (const auto *n = std::get_if<qint32 *>(&variable))
        **n = text.toInt();
    else
        *std::get<QString *>(variable) = text;
}

const char *const kOptions = "MAIN\\QENOptions";
const char *const kPrint = "MAIN\\ПЕЧАТЬ";

// A setting added here is covered by both the test of the defaults and the test of saving and
// reading back. Names and keys are UTF-8 literals and have to be converted with fromUtf8, since
// many are in Cyrillic.
std::vector<Option> options()
{
    return {
        {kOptions, "Выделять текст", &gSelectTextOnFocus, "0", "1"},
        {kOptions, "RoundWeight", &gRoundWeight, "1", "0"},
        {kOptions, "StrongFill", &gStrongFill, "0", "1"},
        {kOptions, "Checking", &gChecking, "0", "1"},
        {kOptions, "Проверка на заполненность", &gCheckFilled, "0", "1"},
        {kOptions, "Препятствовать записи без номер бланка", &gNoWriteWithoutBlankNo, "0", "1"},
        {kOptions, "FileNameWithConsignment", &gFileNameWithConsignment, "0", "1"},
        {kOptions, "FullFileSet", &gFullFileSet, "0", "1"},
        {kOptions, "CommonDisk", &gCommonDisk, "0", "1"},
        {kOptions, "CopyAsDop", &gCopyAsDop, "0", "1"},
        {kOptions, "MakeCopy", &gMakeCopy, "0", "1"},
        {kOptions, "MakeCopyFolder", &gMakeCopyFolder, "", "/srv/copies/"},
        {kOptions, "Always Fill GB18 (GB21)", &gAlwaysFillGB18, "0", "1"},
        {kOptions, "NTX", &gNtx, "0", "1"},
        {kOptions, "Mxr", &gDeliveryPlace, "0", "2"},
        {kOptions, "UpperCase", &gUpperCase, "1", "0"},
        {kOptions, "ReverseUnits", &gReverseUnits, "1", "0"},
        {kOptions, "DELIV in MDP_TO", &gDelivInMdpTo, "1", "0"},
        {kOptions, "КПС Вывоз ГТД-Т", &gGtdOutCustoms, "0", "1"},
        {kOptions, "OnlyTemplates", &gOnlyTemplates, "0", "1"},
        {kOptions, "ProcessFirmsOnUnload", &gProcessFirmsOnUnload, "1", "0"},
        {kOptions, "PrintSndrStation", &gPrintSndrStation, "1", "0"},
        {kOptions, "PrintRcvrStation", &gPrintRcvrStation, "1", "0"},
        {kOptions, "TrimZeroCode52", &gTrimZeroCode52, "1", "0"},
        {kOptions, "Format G07", &gFormatG07, "1", "0"},
        {kOptions, "Symbols in G07", &gSymbolsInG07, "7", "6"},
        {kOptions, "Показывать только действующие склады", &gActiveStoresOnly, "1", "0"},
        {kOptions, "Литера в лицензии", &gStoreNumberLetter, "0", "1"},
        {kOptions, "Год полностью", &gFullYear, "0", "1"},
        {kPrint, "Форматирование числовых граф ВТТ", &gFormatGtd, "22,35,38", "22,35,38,47"},
        {kPrint, "PrintG442REGNU", &gPrintG442RegNu, "1", "0"},
        {kPrint, "PrintDriverWords", &gPrintDriverWords, "1", "0"},
        {kPrint, "Print44DriverCardDate", &gPrint44DriverCardDate, "1", "0"},
        {kPrint, "Приказ 1166", &gOrder1166, "1", "0"},
        {kPrint, "Перечёркивать пустые товары Транз декл", &gCrossEmptyGoods, "0", "1"},
        {kPrint, "Печатать и получ и отпр", &gPrintBothParties, "0", "1"},
        {kPrint, "PrintAddrCountryCode", &gPrintAddrCountryCode, "0", "1"},
        {kPrint, "PrintAddrCountryName", &gPrintAddrCountryName, "1", "0"},
        {kPrint, "Печатать на доп листах 44 водителей", &gDriversOnExtraSheets, "0", "1"},
        {kPrint, "Print31ContainersDop", &gPrint31ContainersDop, "0", "1"},
        {kPrint, "PrintCUG22G42", &gPrintCUG22G42, "1", "0"},
        {kPrint, "PrintGrntGeneral", &gPrintGrntGeneral, "0", "1"},
        {kPrint, "PrintPrefixMestIn31", &gPrefixMestIn31, "", "МЕСТ"},
        {kPrint, "PrintUnpackedCodes", &gUnpackedCodes, "", "NE,PK"},
        {kPrint, "DocCodeSuffix", &gDocCodeSuffix, "-", "/"},
        {kPrint, "DocDatePrefix", &gDocDatePrefix, "ОТ", "от"},
        {kPrint, "PrintMissingLinesNumbers", &gPrintMissingLinesNumbers, "0", "1"},
        {kPrint, "PrintTypeCode40", &gPrintTypeCode40, "0", "1"},
        {kPrint, "PrintTypeCodes44", &gPrintTypeCodes44, "1", "0"},
        {kPrint, "Print44RowByDocCode", &gPrint44RowByDocCode, "0", "1"},
        {kPrint, "Print1TranspCount18", &gPrint1TranspCount18, "1", "0"},
        {"MAIN\\Резервные копии", "Автоматическое резервирование QEN.MDB", &gAutoReservArc, "1", "0"},
        {"MAIN\\Резервные копии", "Интервал QEN.MDB", &gReservArcInterval, "30", "14"},
        {"MAIN\\USER", "Item5", &gPasswordRequired, "0", "1"},
        {"MAIN\\USER", "WorkPlace", &gWorkPlace, "00", "07"},
        {"MAIN\\USER", "CustomCode", &gCustomCode, "", "10210010"},
        {"MAIN\\USER", "BorderPointID", &gBorderPointId, "", "BP-17"},
        {"MAIN\\ВНЕШНИЙ АРХИВ", "При записи во внешний архив удалять старые данные", &gExtArcDeleteOld, "1", "0"},
        {"MAIN\\ВНЕШНИЙ АРХИВ", "Дополнительные функции ВТТ", &gExtraFunctions, "0", "1"},
        {"MAIN\\СЕТЬ", "База ВТТ в сети", &gNetBase, "0", "1"},
        {"MAIN\\СЕТЬ", "Интервал между попытками снять блокировку", &gUnlockInterval, "1000", "2500"},
        {"MAIN\\СЕТЬ", "Многопользовательский режим печати ВТТ", &gMultiUserPrint, "0", "1"},
    };
}

struct FolderCase
{
    const char *name;
    QString *variable;
    const char *other;
};

// The folders end with a slash because ReadSettings adds a missing one, and the value read back
// would then differ from the one saved. Finance is the exception: it is read exactly as stored, so
// its value goes without a slash.
std::vector<FolderCase> folderCases()
{
    return {
        {"QENBase", &gArchiveDir, "/srv/qen/"},       {"QENSystem", &gSystemDir, "/srv/sys/"},
        {"Base", &gVrkDir, "/srv/vrk/"},              {"TranspBase", &gTranspDir, "/srv/transp/"},
        {"TNVED", &gRJPath, "/srv/tnved/"},           {"Finance", &gFinanceDir, "/srv/fin"},
        {"INFO_QEN", &gReferenceDir, "/srv/nsi/"},    {"JEP_QEN", &gJepDirectory, "/srv/jep/"},
        {"CommonQEN", &gCommonDiskDir, "/srv/common/"}, {"ExternalQEN", &gExternalArchiveDir, "/srv/ext/"},
    };
}

std::string trace(const char *key, const char *name)
{
    return std::string(key) + " / " + name;
}

} // namespace

TEST_F(SettingsTest, FirstStartOnAnEmptyStoreGivesEveryDefaultAndAsksForTheCustomsPost)
{
    ReadSettings();
    // Folders without a stored value fall back on the data folder with a slash at its end, and JEP
    // gets a subfolder of it. The transport and finance folders have no such default and stay
    // empty.
    const QString data = AppFolders::dataDir() + QLatin1Char('/');
    for (const QString *folder : {&gArchiveDir, &gSystemDir, &gVrkDir, &gRJPath, &gReferenceDir, &gDosOlimDir,
                                  &gCommonDiskDir, &gExternalArchiveDir})
        EXPECT_EQ(*folder, data);
    EXPECT_EQ(gJepDirectory, data + QStringLiteral("JEP/"));
    EXPECT_EQ(gTranspDir, QString());
    EXPECT_EQ(gFinanceDir, QString());
    EXPECT_EQ(gDiskPath, QString());
    for (const Option &o : options()) {
        SCOPED_TRACE(trace(o.key, o.name));
        EXPECT_EQ(textOf(o.variable), QString::fromUtf8(o.byDefault));
    }
    EXPECT_EQ(gLoginPassword, QString());
    ASSERT_EQ(questions.size(), 1);
    // The text after the bar is the code offered to the user, here the one with eight digits.
    EXPECT_EQ(questions.at(0), QStringLiteral("Внимание! \nУточните код таможенного поста, с которым Вы работаете."
                                              " | 10210000"));
    // The answer (empty after Cancel) is stored, so the question comes again next time.
    EXPECT_EQ(stored(QStringLiteral("MAIN\\USER"), QStringLiteral("CustomCode")), QString());
    // The first reading already keeps a copy of the format list under the old name, even though
    // there was nothing to extend.
    EXPECT_EQ(stored(QString::fromUtf8(kPrint), QStringLiteral("Старое форматирование числовых граф ВТТ")),
              QStringLiteral("22,35,38"));
    EXPECT_EQ(stored(QString::fromUtf8(kPrint), QStringLiteral("Форматирование числовых граф ВТТ")),
              QStringLiteral("22,35,38"));
    ReadSettings();
    // The empty answer was stored, but an empty code counts as none, so a second reading asks once
    // more.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(answers.shown().isEmpty());
}

// Goes round the whole circle: variables to store, store to file, file to store and back to the
// variables. The stored text is checked halfway, so that an error in writing cannot be hidden by a
// matching error in reading.
TEST_F(SettingsTest, EverySettingIsSavedUnderItsNameAndReadBackFromTheFile)
{
    storeCustomsPost();
    ReadSettings();
    for (const Option &o : options())
        assign(o.variable, QString::fromUtf8(o.other));
    for (const FolderCase &f : folderCases())
        *f.variable = QString::fromUtf8(f.other);
    gDosOlimDir = QStringLiteral("/srv/dosolim/");
    SaveSettings();

    reloadFromFile();
    for (const Option &o : options()) {
        SCOPED_TRACE(trace(o.key, o.name));
        EXPECT_EQ(stored(QString::fromUtf8(o.key), QString::fromUtf8(o.name)), QString::fromUtf8(o.other));
        // Puts the default back, so the changed value found at the end can only come from the
        // store.
        assign(o.variable, QString::fromUtf8(o.byDefault));
    }
    for (const FolderCase &f : folderCases()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(stored(QStringLiteral("MAIN\\DIR"), QString::fromUtf8(f.name)), QString::fromUtf8(f.other));
    }
    // DosOlim was given a value above, and still nothing is written for it: this folder is read
    // from older stores but not saved. Disk is handled the same way.
    EXPECT_FALSE(exists(QStringLiteral("MAIN\\DIR"), QStringLiteral("DosOlim")));
    EXPECT_FALSE(exists(QString::fromUtf8(kOptions), QStringLiteral("Disk")));
    EXPECT_FALSE(exists(QString::fromUtf8(kOptions), QStringLiteral("AlwaysUpCase")));
    // The form choice is kept as a number, and a change to text would go unnoticed by stored(),
    // which returns either as a string.
    EXPECT_EQ(Registry().GetValueType(HKEY_CURRENT_USER, key(QString::fromUtf8(kOptions)),
                                      QStringLiteral("ActiveTdFormForm")),
              qint32(REG_DWORD));

    ReadSettings();
    for (const Option &o : options()) {
        SCOPED_TRACE(trace(o.key, o.name));
        EXPECT_EQ(textOf(o.variable), QString::fromUtf8(o.other));
    }
    for (const FolderCase &f : folderCases()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(*f.variable, QString::fromUtf8(f.other));
    }
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(SettingsTest, FoldersFromEarlierInstallationsGetForwardSlashesAndKeepTheirCase)
{
    storeCustomsPost();
    // "c:\Data" becomes "c:/Data/": the slashes are turned, one is added at the end, and the
    // capital D stays.
    put(QStringLiteral("MAIN\\DIR"), QStringLiteral("QENBase"), QStringLiteral("c:\\Data"));
    // Blanks around a folder are removed before the slash is added, or it would end up behind
    // them.
    put(QStringLiteral("MAIN\\DIR"), QStringLiteral("JEP_QEN"), QStringLiteral("  /opt/Jep  "));
    put(QStringLiteral("MAIN\\DIR"), QStringLiteral("Finance"), QStringLiteral("c:\\fin"));
    put(QStringLiteral("MAIN\\DIR"), QStringLiteral("DosOlim"), QStringLiteral("/srv/olim"));
    // An empty folder stays empty. Adding a slash to it would make it the root folder.
    put(QStringLiteral("MAIN\\DIR"), QStringLiteral("TranspBase"), QString());
    put(QString::fromUtf8(kOptions), QStringLiteral("Disk"), QStringLiteral("a:\\"));
    ReadSettings();
    EXPECT_EQ(gArchiveDir, QStringLiteral("c:/Data/"));
    EXPECT_EQ(gJepDirectory, QStringLiteral("/opt/Jep/"));
    // Finance and Disk are taken over as they stand, with backslashes and without an added slash.
    EXPECT_EQ(gFinanceDir, QStringLiteral("c:\\fin"));
    EXPECT_EQ(gDosOlimDir, QStringLiteral("/srv/olim/"));
    EXPECT_EQ(gTranspDir, QString());
    EXPECT_EQ(gDiskPath, QStringLiteral("a:\\"));
}

TEST_F(SettingsTest, WorkplaceIsTwoCharactersOfItsNumber)
{
    storeCustomsPost();
    // The number at the start of the text is rounded, written with at least two digits and cut to
    // its first two characters. So "2,6" gives 3 and "03", "123" gives "12", and "-5" becomes
    // "-05" and then "-0". Both comma and point divide the fraction, a half goes up (".5" gives
    // "01"), and reading stops at what no longer fits, so "1.2.3" counts as 1.2. Twenty nines are
    // rounded to a 1 with twenty zeros, hence "10".
    const struct
    {
        const char *stored;
        const char *expected;
    } cases[] = {{"7", "07"}, {"123", "12"}, {"AB", "00"}, {"", "00"}, {" 05", "05"}, {"3x", "03"},
                 {"99999999999999999999", "10"}, {"-5", "-0"}, {"-0", "00"}, {"2,6", "03"}, {"\t+4.4x", "04"},
                 {".5", "01"}, {",", "00"}, {"1.2.3", "01"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        put(QStringLiteral("MAIN\\USER"), QStringLiteral("WorkPlace"), QString::fromUtf8(c.stored));
        ReadSettings();
        EXPECT_EQ(gWorkPlace, QString::fromUtf8(c.expected));
    }
    // 400 digits are beyond the range of a double, which ends near 1.8e308. Such a value has to
    // give the default and not the beginning of some text for infinity.
    put(QStringLiteral("MAIN\\USER"), QStringLiteral("WorkPlace"), QString(400, QLatin1Char('9')));
    ReadSettings();
    EXPECT_EQ(gWorkPlace, QStringLiteral("00"));
}

TEST_F(SettingsTest, CustomsPostIsAskedWithTheCodeOfItsYearAndAFiveDigitCodeIsWarnedAbout)
{
    // The clock decides which code is offered: in 2001 it is one of five digits, in 2026 one of
    // eight.
    home.setNow(QDateTime(QDate(2001, 6, 1), QTime(9, 0)));
    replies << QStringLiteral(" 03911 ");
    ReadSettings();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.at(0).endsWith(QStringLiteral(" | 03900")));
    // The answer is taken over just as it was typed, blanks included; they are removed only when
    // the stored code is read next time. In 2001 five digits are still in order, so there is no
    // message.
    EXPECT_EQ(gCustomCode, QStringLiteral(" 03911 "));
    EXPECT_TRUE(answers.shown().isEmpty());

    home.setNow(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    // The same stored code is now out of date. It is kept and only warned about, and as a code is
    // present, the question is not asked again.
    ReadSettings();
    EXPECT_EQ(gCustomCode, QStringLiteral("03911"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown().at(0).style, 64);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Внимание!\nС 2002 года в документах")));
    EXPECT_EQ(questions.size(), 1);
}

TEST_F(SettingsTest, FormatListTakesBoxes35And38OnceAndKeepsTheOldList)
{
    storeCustomsPost();
    // Boxes 35 and 38 are added at the end, each only if it is missing: "35,22" gets just 38 and
    // keeps its order. An empty list becomes "35,38" without a comma in front.
    const struct
    {
        const char *stored;
        const char *expected;
    } cases[] = {{"22", "22,35,38"}, {"35,22", "35,22,38"}, {"", "35,38"}, {"22,35,38", "22,35,38"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // The copy under the old name marks the list as already extended. It has to be deleted
        // before each case, or only the first one would be extended.
        Registry().DeleteValue(HKEY_CURRENT_USER, key(QString::fromUtf8(kPrint)),
                               QStringLiteral("Старое форматирование числовых граф ВТТ"));
        put(QString::fromUtf8(kPrint), QStringLiteral("Форматирование числовых граф ВТТ"), QString::fromUtf8(c.stored));
        ReadSettings();
        EXPECT_EQ(gFormatGtd, QString::fromUtf8(c.expected));
        EXPECT_EQ(stored(QString::fromUtf8(kPrint), QStringLiteral("Форматирование числовых граф ВТТ")),
                  QString::fromUtf8(c.expected));
        // The copy holds the list as it was before the extension, even when that was empty.
        EXPECT_EQ(stored(QString::fromUtf8(kPrint), QStringLiteral("Старое форматирование числовых граф ВТТ")),
                  QString::fromUtf8(c.stored));
    }
    // Once the old list is kept, a shorter list stays as the user set it.
    put(QString::fromUtf8(kPrint), QStringLiteral("Форматирование числовых граф ВТТ"), QStringLiteral("22"));
    ReadSettings();
    EXPECT_EQ(gFormatGtd, QStringLiteral("22"));
}

TEST_F(SettingsTest, ValuesOutsideTheirChoicesAreReadAsTheDefaultChoice)
{
    storeCustomsPost();
    // A number that is not among the choices and a text that is no number are treated alike: "9"
    // and "шесть" both give 7 symbols, and "3" and "True" both give delivery to customs.
    const struct
    {
        const char *name;
        const char *stored;
        qint32 *variable;
        qint32 expected;
    } cases[] = {
        {"Symbols in G07", "9", &gSymbolsInG07, 7}, {"Symbols in G07", "6", &gSymbolsInG07, 6},
        {"Symbols in G07", "шесть", &gSymbolsInG07, 7}, {"Mxr", "1", &gDeliveryPlace, DeliveryToStore},
        {"Mxr", "2", &gDeliveryPlace, DeliveryToStoreOwner}, {"Mxr", "3", &gDeliveryPlace, DeliveryToCustoms},
        {"Mxr", "True", &gDeliveryPlace, DeliveryToCustoms},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.stored);
        put(QString::fromUtf8(kOptions), QString::fromUtf8(c.name), QString::fromUtf8(c.stored));
        ReadSettings();
        EXPECT_EQ(*c.variable, c.expected);
    }
    put(QString::fromUtf8(kOptions), QStringLiteral("Symbols in G07"), QStringLiteral("9"));
    ReadSettings();
    SaveOptions();
    // Saving writes the corrected choice, so the 9 does not stay in the store.
    EXPECT_EQ(stored(QString::fromUtf8(kOptions), QStringLiteral("Symbols in G07")), QStringLiteral("7"));
}

TEST_F(SettingsTest, ExtraFunctionsFallBackOnTheDeclarationProductOnlyWhenMissing)
{
    storeCustomsPost();
    const QString vrk = vrkKey(QStringLiteral("MAIN\\ВНЕШНИЙ АРХИВ"));
    // Only the key of the other product has the value at this point, so the setting is taken from
    // there.
    Registry().PutString(HKEY_CURRENT_USER, vrk, QStringLiteral("Дополнительные функции"), QStringLiteral("1"));
    ReadSettings();
    EXPECT_TRUE(gExtraFunctions);
    // The program's own value is present now and wins with "0", although the other product still
    // says "1".
    put(QStringLiteral("MAIN\\ВНЕШНИЙ АРХИВ"), QStringLiteral("Дополнительные функции ВТТ"), QStringLiteral("0"));
    ReadSettings();
    EXPECT_FALSE(gExtraFunctions);
    // The word "ДА" counts as true as well. The other key is turned to "0", so the result cannot
    // come from there.
    put(QStringLiteral("MAIN\\ВНЕШНИЙ АРХИВ"), QStringLiteral("Дополнительные функции ВТТ"), QStringLiteral("ДА"));
    Registry().PutString(HKEY_CURRENT_USER, vrk, QStringLiteral("Дополнительные функции"), QStringLiteral("0"));
    ReadSettings();
    EXPECT_TRUE(gExtraFunctions);
}

TEST_F(SettingsTest, DeclarationFormChoiceIsReadAndWrittenAsItIsSet)
{
    storeCustomsPost();
    // Written as a number, the type in which SaveOptions stores this value too.
    Registry().PutNumber(HKEY_CURRENT_USER, key(QString::fromUtf8(kOptions)), QStringLiteral("ActiveTdFormForm"), 1);
    ReadSettings();
    EXPECT_EQ(GetActiveTdForm(), 1);
    SaveOptions();
    // Saving without a change in between has to keep the edition that was read.
    EXPECT_EQ(stored(QString::fromUtf8(kOptions), QStringLiteral("ActiveTdFormForm")), QStringLiteral("1"));

    SetActiveTdForm(0);
    SaveOptions();
    EXPECT_EQ(stored(QString::fromUtf8(kOptions), QStringLiteral("ActiveTdFormForm")), QStringLiteral("0"));
    SetActiveTdForm(7); // no such edition: the general form
    EXPECT_EQ(GetActiveTdForm(), 0);
}
