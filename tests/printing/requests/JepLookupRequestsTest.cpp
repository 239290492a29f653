/*
 * Sends the lookup requests of a report through ask and compares the answers with rows, registry
 * values and files prepared by the tests. The requests carry names of tables, columns, keys and
 * files that come from the report, so a large part of the checks is about which names are
 * accepted. A refused or unmatched lookup mostly gives an empty or default value and no message
 * box, which is why the tests also look at boxes. The databases are shared globals filled after
 * the base fixture has been set up.
 */
#include "JepRequestsHome.h"

#include "foundation/registry/clsRegistry.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "shell/databases/ProgramDatabases.h"

#include <QDir>
#include <QFile>

using Put = FakeCall::Put;

// Adds reference tables to the base fixture. 'Лютик' stands in two FIRMS rows that differ in INN,
// KIND and ACTIVE, so an extra condition has something to choose between; UNITS and [UNITS New]
// spell the same unit differently, so the answer shows which of them was read.
class JepLookupRequestsTest : public JepRequestsHome
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the statements below are run on gReferenceDb.
        JepRequestsHome::SetUp();
        run(*gReferenceDb,
            QStringLiteral("CREATE TABLE FIRMS (NAME VARCHAR(80), INN VARCHAR(12), KIND VARCHAR(1), ACTIVE INTEGER);"
                           "INSERT INTO FIRMS VALUES ('ООО \"Ромашка\"', '7701', 'A', 1);"
                           "INSERT INTO FIRMS VALUES ('Лютик', '7702', 'A', 0);"
                           "INSERT INTO FIRMS VALUES ('Лютик', '7703', 'B', 1);"
                           "CREATE TABLE UNITS (KOD INTEGER, NAME VARCHAR(20));"
                           "INSERT INTO UNITS VALUES (166, 'кг');"
                           "CREATE TABLE [UNITS New] (KOD INTEGER, NAME VARCHAR(20));"
                           "INSERT INTO [UNITS New] VALUES (166, 'КГ');"));
    }
};

TEST_F(JepLookupRequestsTest, ReferenceValuesAreLookedUpWithTheKeyAsALiteral)
{
    const auto refVal = [&](const QString &table, const QString &key, const QString &value, const QString &result) {
        return ask(QStringLiteral("GetRefVal"), {table, key, value, result});
    };
    // The value contains double quotes and must still match as a whole.
    EXPECT_EQ(refVal(QStringLiteral("FIRMS"), QStringLiteral("NAME"), QStringLiteral("ООО \"Ромашка\""),
                     QStringLiteral("INN")).value,
              QStringLiteral("7701"));
    // Table and column names are accepted in lower case too.
    EXPECT_EQ(refVal(QStringLiteral("firms"), QStringLiteral("inn"), QStringLiteral("7703"), QStringLiteral("kind")).value,
              QStringLiteral("B"));
    EXPECT_EQ(refVal(QStringLiteral("UNITS"), QStringLiteral("NAME"), QStringLiteral("кг"), QStringLiteral("KOD")).value,
              166);
    // Were this value pasted into the statement unescaped, its OR part would hold for every row
    // and some INN would come back. The empty answer shows that it was compared as plain text.
    EXPECT_EQ(refVal(QStringLiteral("FIRMS"), QStringLiteral("NAME"), QStringLiteral("x' OR '1'='1"),
                     QStringLiteral("INN")).value,
              QString());
    // Names that are not the database's: an empty answer and no statement made of them.
    struct Case { const char *table, *key, *result; };
    // Each row spoils one of the three names: an unknown table, an expression as key, a subquery
    // as result, a table name that closes its bracket, and a system table that does exist in
    // SQLite.
    const Case refused[] = {
        {"NOSUCH", "NAME", "INN"},
        {"FIRMS", "NAME = NAME OR 1", "INN"},
        {"FIRMS", "NAME", "(SELECT 1)"},
        {"FIRMS] UNION SELECT 1 --", "NAME", "INN"},
        {"sqlite_master", "name", "sql"},
    };
    for (const Case &c : refused) {
        const FakeCall call = refVal(QLatin1String(c.table), QLatin1String(c.key), QStringLiteral("Лютик"),
                                     QLatin1String(c.result));
        // A refusal is still answered, with an empty string rather than with nothing.
        EXPECT_EQ(call.kind, Put::Str) << c.table << " " << c.key << " " << c.result;
        EXPECT_EQ(call.value, QString()) << c.table << " " << c.key << " " << c.result;
    }
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(JepLookupRequestsTest, NsiInformationTakesOnlyColumnEqualsValuePairs)
{
    // Both 'Лютик' rows match the key, so the extra condition alone decides: ACTIVE = 1 leaves
    // 7703, KIND 'A' with ACTIVE 0 leaves 7702.
    const auto info = [&](const QString &extra) {
        return ask(QStringLiteral("GetNSIInfo"),
                   {QStringLiteral("FIRMS"), QStringLiteral("NAME"), QStringLiteral("Лютик"), QStringLiteral("INN"), extra})
            .value.toString();
    };
    EXPECT_EQ(info(QString()), QStringLiteral("7702"));
    EXPECT_EQ(info(QStringLiteral("ACTIVE = 1")), QStringLiteral("7703"));
    EXPECT_EQ(info(QStringLiteral("[KIND] = 'A' AND ACTIVE=0")), QStringLiteral("7702"));
    // A value in double quotes counts as a text, like one in single quotes.
    EXPECT_EQ(info(QStringLiteral("KIND = \"B\"")), QStringLiteral("7703"));
    // A condition is taken whole or not at all: "ACTIVE = 1 AND" gives nothing, although its first
    // half is valid and would find 7703.
    const char *const refused[] = {
        "ACTIVE = 1 OR 1 = 1",
        "ACTIVE = 1; DROP TABLE FIRMS",
        "ACTIVE = (SELECT 1)",
        "NOSUCH = 1",
        "ACTIVE > 0",
        "ACTIVE = 1 AND",
        "ACTIVE",
    };
    for (const char *extra : refused)
        EXPECT_EQ(info(QLatin1String(extra)), QString()) << extra;
    EXPECT_TRUE(gReferenceDb->tableExists(QStringLiteral("FIRMS")));
    // The union's tables are read in their new edition; a numeric key is compared as a number.
    EXPECT_EQ(ask(QStringLiteral("GetNSIInfo"), {QStringLiteral("UNITS"), QStringLiteral("KOD"), QStringLiteral("166"),
                                                 QStringLiteral("NAME"), QString()})
                  .value,
              QStringLiteral("КГ"));
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(JepLookupRequestsTest, RefCurrencyReadsTheWorkplacesRow)
{
    // The only row belongs to workplace '02', so currency 840 is not found for the workplace of
    // the test; the rows added next under '01' are.
    run(*gVrkDb, QStringLiteral("CREATE TABLE VAL_LOCAL (WorkPlace VARCHAR(2), KOD VARCHAR(3), KURS DOUBLE);"
                                "INSERT INTO VAL_LOCAL VALUES ('02', '840', 70.5);"));
    EXPECT_EQ(ask(QStringLiteral("RefCurrency"), {QStringLiteral("840"), QStringLiteral("KURS")}).value, QString());
    run(*gVrkDb, QStringLiteral("INSERT INTO VAL_LOCAL VALUES ('01', '978', 80.5);"
                                "INSERT INTO VAL_LOCAL VALUES ('01', '643', 1.25);"));
    const FakeCall kurs = ask(QStringLiteral("RefCurrency"), {QStringLiteral("643"), QStringLiteral("KURS")});
    EXPECT_EQ(kurs.kind, Put::Float);
    EXPECT_EQ(kurs.value, 1.25);
    EXPECT_EQ(ask(QStringLiteral("RefCurrency"), {QStringLiteral("978"), QStringLiteral("KURS")}).value, 80.5);
    // The missing currency above raised no box either. An unknown column, asked next, is treated
    // differently: it is reported and gets no answer.
    EXPECT_TRUE(boxes->texts().isEmpty());
    EXPECT_EQ(ask(QStringLiteral("RefCurrency"), {QStringLiteral("643"), QStringLiteral("NOPE")}).kind, Put::None);
    ASSERT_EQ(boxes->texts().size(), 1);
    EXPECT_TRUE(boxes->texts().at(0).contains(QStringLiteral("in DoRefCurrency(643, NOPE)")));
}

TEST_F(JepLookupRequestsTest, RegistryStringsComeOnlyFromTheProgramsBranch)
{
    // Three values are stored: one that may be read, one in the same key whose name is refused,
    // and one outside the program's branch.
    Registry().PutString(HKEY_CURRENT_USER, QStringLiteral("Software\\ZAV\\QEN\\MAIN\\ПЕЧАТЬ"),
                         QStringLiteral("PrintBlank"), QStringLiteral("1"));
    Registry().PutString(HKEY_CURRENT_USER, QStringLiteral("Software\\ZAV\\QEN\\MAIN\\ПЕЧАТЬ"),
                         QStringLiteral("Password"), QStringLiteral("secret"));
    Registry().PutString(HKEY_CURRENT_USER, QStringLiteral("Software\\Other"), QStringLiteral("PrintBlank"),
                         QStringLiteral("other"));
    struct Case { const char *root, *key, *name, *expected; };
    // The default "def" equals none of the stored values, so a refusal cannot be mistaken for a
    // value read. A short key and the full path lead to the same entry, and the value name ignores
    // case. The values are stored under HKEY_CURRENT_USER only, yet asking through hklm finds
    // PrintBlank as well.
    const Case cases[] = {
        {"HKCU", "MAIN\\ПЕЧАТЬ", "PrintBlank", "1"},
        {"HKEY_CURRENT_USER", "Software\\ZAV\\QEN\\MAIN\\ПЕЧАТЬ", "printblank", "1"},
        {"hklm", "MAIN\\ПЕЧАТЬ", "PrintBlank", "1"},
        {"HKCU", "MAIN\\ПЕЧАТЬ", "NotThere", "def"},
        {"HKCU", "MAIN\\ПЕЧАТЬ", "Password", "def"},
        {"HKCU", "Software\\Other", "PrintBlank", "def"},
        {"HKCU", "MAIN\\..\\..\\..\\Other", "PrintBlank", "def"},
        {"HKCR", "MAIN\\ПЕЧАТЬ", "PrintBlank", "def"},
        {"HKU", "MAIN\\ПЕЧАТЬ", "PrintBlank", "def"},
        {"NOROOT", "MAIN\\ПЕЧАТЬ", "PrintBlank", "def"},
    };
    for (const Case &c : cases) {
        const FakeCall call = ask(QStringLiteral("GetRegString"), {QLatin1String(c.root), QString::fromUtf8(c.key),
                                                                   QLatin1String(c.name), QStringLiteral("def")});
        EXPECT_EQ(call.value, QString::fromUtf8(c.expected)) << c.root << " " << c.key << " " << c.name;
    }
}

TEST_F(JepLookupRequestsTest, FilesAreNamedInsideTheirFolders)
{
    const QString windows = zavUtilities::WindowsDirectory();
    EXPECT_EQ(ask(QStringLiteral("GetINI"), {QStringLiteral("JEP.INI")}).value, windows + QStringLiteral("JEP.INI"));
    // A bare file name is accepted; a separator of either kind, a parent step or an empty name
    // gives an empty answer instead of a path.
    for (const char *name : {"../JEP.INI", "/etc/passwd", "sub/JEP.INI", "..", "sub\\JEP.INI", ""})
        EXPECT_EQ(ask(QStringLiteral("GetINI"), {QLatin1String(name)}).value, QString()) << name;

    ask(QStringLiteral("CalcGTD"), {0});
    const QString rpt = reports->GetJEPPath(QStringLiteral("RPT"));
    // Nothing was summed, so the file holds one line with a single blank rather than being empty.
    EXPECT_EQ(answerFileLines(rpt + QStringLiteral("SUMMA01.INI")), QStringList({QStringLiteral(" ")}));
    // QDir::absolutePath gives no closing slash for such a folder, so one is added before the file
    // names.
    const QString folder = QDir(rpt).absolutePath() + QLatin1Char('/');
    // FileExists takes wildcards and answers -1 for found and 0 for not found, not 1 and 0.
    EXPECT_EQ(ask(QStringLiteral("FileExists"), {folder + QStringLiteral("VID*.INI")}).value, -1);
    EXPECT_EQ(ask(QStringLiteral("FileExists"), {folder + QStringLiteral("SP01.INI")}).value, -1);
    EXPECT_EQ(ask(QStringLiteral("FileExists"), {folder + QStringLiteral("NONE*.INI")}).value, 0);
    EXPECT_TRUE(boxes->texts().isEmpty());
}
