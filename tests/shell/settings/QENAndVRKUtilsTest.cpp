/*
 * Tests the lookup of customs program versions in tables of the system database, and the check for
 * a run from the development folder. The tests fill a version table with known rows and ask for
 * the highest, a compatible or the default version, for titles, and for a filled combo box; a
 * missing table, an empty one or no database at all has to give the caller's default or an empty
 * result. Two tests use the system database as it stands in the test home, where
 * InitCustProgVersions creates the four global version objects and saves their active versions.
 */
#include "shell/settings/QENAndVRKUtils.h"

#include "VersionTableHome.h"

#include "shell/settings/UtilitiesSettings.h"
#include "foundation/system/AppFolders.h"
#include "support/TempHome.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace QENAndVRKUtils;

namespace {

class VersionTables : public VersionTableHome
{
};

const QString kDost = QStringLiteral("DOST_VERSIONS");
const QString kXml = QStringLiteral("XML_VERSIONS");

} // namespace

TEST_F(VersionTables, AFreshSystemDatabaseGivesTheFourObjectsTheirVersions)
{
    // Opened for reading only, so setting up the version objects must manage without writing to
    // the system database; what they save goes to the settings.
    gSystemDb = std::make_unique<Database>();
    ASSERT_TRUE(gSystemDb->open(home.filePath(QStringLiteral("SYSQEN.db")), {.readOnly = true}));
    InitCustProgVersions(false);
    struct Case
    {
        clsCustProgVer *object;
        const char *title, *version, *valueName, *versionTitle;
    };
    // The album is named by its format version; the DBF formats by their names.
    const Case cases[] = {
        {gCustVerXml.get(), "XML таможни", "540", "Версия альбома XML", "5.4.0"},
        {gCustVerDost.get(), "КПС \"Транзит\" (DBF)", "510", "Версия АРМ Доставка", "510"},
        {gCustVerKaliningrad.get(), "КПС \"Калининградский Транзит\"", "100", "Версия КПС 'Калининградский Транзит'", "100"},
        {gCustVerGtdOut.get(), "КПС \"Вывоз ГТД\"", "505", "Версия КПС Вывоз ГТД", "505"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.object) << c.version;
        const QString version = QString::fromUtf8(c.version);
        EXPECT_EQ(c.object->CustProgTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(c.object->ActiveVersion(), version);
        EXPECT_TRUE(c.object->IsValidVersion(version)) << c.version;
        // A known version with one more digit, such as 5409, must not pass as a match by its
        // beginning.
        EXPECT_FALSE(c.object->IsValidVersion(version + QLatin1Char('9')));
        // An empty version stands for the active one here.
        EXPECT_EQ(c.object->GetVersionTitle(QString(), true), QString::fromUtf8(c.versionTitle));
        EXPECT_EQ(saved(QString::fromUtf8(c.valueName)), version);
    }
    // Another program reporting album 5.6.0 reaches the album served.
    EXPECT_EQ(GetCompatibleVerTmpl(kXml, QStringLiteral("5.6.0"), QStringLiteral("def"), false), QStringLiteral("540"));
    EXPECT_EQ(GetMaxVerTmpl(kXml, QStringLiteral("def")), QStringLiteral("540"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

// Versions are compared as text, character by character: "98" beats "540" because 9 is greater
// than 5, and "1000" comes last. The number columns have no say, although 6.0.0 would be the
// newest. An empty or missing table gives the default.
TEST_F(VersionTables, TheHighestVersionIsTheLastInTextOrder)
{
    fill(kXml, {{1, "540", 5, 4, 0}, {2, "98", 2, 10, 0}, {3, "1000", 6, 0, 0}});
    EXPECT_EQ(GetMaxVerTmpl(kXml, QStringLiteral("def")), QStringLiteral("98"));
    fill(kXml, {});
    EXPECT_EQ(GetMaxVerTmpl(kXml, QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(GetMaxVerTmpl(QStringLiteral("NO_SUCH_TABLE"), QStringLiteral("def")), QStringLiteral("def"));
}

TEST_F(VersionTables, ACompatibleVersionIsTheNewestNotNewerThanTheName)
{
    // IDs out of version order; 2.10.0 is newer than 2.9.5.
    fill(kXml, {{1, "v499", 4, 9, 9}, {2, "v540", 5, 4, 0}, {3, "v2100", 2, 10, 0}, {4, "v520", 5, 2, 0},
                {5, "v521", 5, 2, 1}, {6, "v295", 2, 9, 5}, {7, "named", {}, {}, {}}, {8, "v300b", 3, {}, 0}});
    struct Case
    {
        const char *name, *expected;
    };
    // The three parts are compared as numbers, one after the other. For 5.3.0 the rows up to it
    // end with 5.2.1, so v521 wins over v520; 2.9.4 lies below the oldest row, 2.9.5, and gets the
    // default. A name needs exactly three numeric parts, though blanks around them do no harm.
    // Rows with an empty part are passed over: 3.0.0 gives v2100 and not v300b, whose middle part
    // is not read as 0.
    const Case cases[] = {
        {"5.3.0", "v521"},  {"5.6.0", "v540"},  {"5.4.0", "v540"},   {"5.0.0", "v499"}, {"4.9.9", "v499"},
        {"3.0.0", "v2100"}, {"2.10.5", "v2100"}, {"2.9.9", "v295"},  {"2.9.4", "def"},  {"5.6", "def"},
        {"5.6.0.1", "def"}, {"", "def"},        {"a.b.c", "def"},    {"5.x.0", "def"},  {" 5 . 3 . 0 ", "v521"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetCompatibleVerTmpl(kXml, QString::fromUtf8(c.name), QStringLiteral("def"), false),
                  QString::fromUtf8(c.expected))
            << c.name;
    EXPECT_EQ(GetCompatibleVerTmpl(QStringLiteral("NO_SUCH_TABLE"), QStringLiteral("5.3.0"), QStringLiteral("def"), false),
              QStringLiteral("def"));
}

TEST_F(VersionTables, TheDefaultIsTheFirstRowWhoseDayHasCome)
{
    // The clock stands at 21.12.2026.
    struct Case
    {
        std::initializer_list<Row> rows;
        const char *expected;
    };
    // In the first table 500 starts only in 2027, and 510 starts on the very day of the clock,
    // which counts as come; 520 has been valid for years but stands later. In the second no row
    // qualifies, as an empty day does not count as come, so the first row is taken. Only a table
    // without rows gives the caller's default.
    const Case cases[] = {
        {{{1, "500", {}, {}, {}, nullptr, "5.00", nullptr, nullptr, "2027-01-01"},
          {2, "510", {}, {}, {}, nullptr, "5.10", nullptr, nullptr, "2026-12-21"},
          {3, "520", {}, {}, {}, nullptr, "5.20", nullptr, nullptr, "2020-01-01"}},
         "510"},
        {{{1, "500", {}, {}, {}, nullptr, "5.00", nullptr, nullptr, "2027-01-01"},
          {2, "510", {}, {}, {}, nullptr, "5.10", nullptr, nullptr, nullptr}},
         "500"},
        {{}, "def"},
    };
    for (const Case &c : cases) {
        fill(kDost, c.rows);
        EXPECT_EQ(GetDefaultVerTmpl(kDost, QStringLiteral("def")), QString::fromUtf8(c.expected));
    }
    // Without a database the function has to return the default and must not use the empty
    // pointer.
    gSystemDb.reset();
    EXPECT_EQ(GetDefaultVerTmpl(kDost, QStringLiteral("def")), QStringLiteral("def"));
}

TEST_F(VersionTables, TitlesNamesAndKeysOfTheRows)
{
    // There are two kinds of rows. Those with three version numbers build their name from them, 5,
    // 1 and 0 giving "5.1.0", and take the date beside the numbers; the others carry a name and a
    // date of their own, and may add a comment to the title.
    fill(kDost, {{1, "450", {}, {}, {}, nullptr, "4.50", "2003-05-07", "старый", nullptr},
                 {2, "v33", {}, {}, {}, nullptr, "3.3", "2001-02-03", nullptr, nullptr},
                 {3, "Ф510", 5, 1, 0, "2004-01-02"},
                 {4, "Ф510new", 5, 1, 0, "2004-01-02"},
                 {5, "bare", {}, {}, {}, nullptr, "x", nullptr, "коммент", nullptr}});
    struct Case
    {
        const char *key, *withDate, *withoutDate, *name, *date;
    };
    // Keys are found in any letter case, Cyrillic ones included ("ф510" finds "Ф510"). A row
    // without a date has no "от" part in its title, and an unknown key gives empty texts.
    const Case cases[] = {
        {"450", "4.50 от 07.05.03 старый", "4.50 старый", "4.50", "07.05.2003"},
        {"V33", "3.3 от 03.02.01", "3.3", "3.3", "03.02.2001"},
        {"ф510", "5.1.0 от 02.01.04", "5.1.0", "5.1.0", "02.01.2004"},
        {"bare", "x коммент", "x коммент", "x", ""},
        {"none", "", "", "", ""},
    };
    for (const Case &c : cases) {
        const QString key = QString::fromUtf8(c.key);
        EXPECT_EQ(GetVerTmplTitle(kDost, key, true), QString::fromUtf8(c.withDate)) << c.key;
        EXPECT_EQ(GetVerTmplTitle(kDost, key, false), QString::fromUtf8(c.withoutDate)) << c.key;
        // The question marks show that both results are overwritten, even when no row is found.
        QString name = QStringLiteral("?"), date = QStringLiteral("?");
        ReadVersionRecord(kDost, name, date, key);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.key;
        EXPECT_EQ(date, QString::fromUtf8(c.date)) << c.key;
    }
    // By title: the newest row first, any letter case; the default when none.
    EXPECT_EQ(FindVerTmplByName(kDost, QStringLiteral("5.1.0 ОТ 02.01.04"), QStringLiteral("d"), true),
              QStringLiteral("Ф510new"));
    EXPECT_EQ(FindVerTmplByName(kDost, QStringLiteral("4.50 СТАРЫЙ"), QStringLiteral("d"), false), QStringLiteral("450"));
    // The last argument says whether titles are compared with their dates, so a title without its
    // date is not found here.
    EXPECT_EQ(FindVerTmplByName(kDost, QStringLiteral("4.50 старый"), QStringLiteral("d"), true), QStringLiteral("d"));
    EXPECT_TRUE(HasVerTmpl(kDost, QStringLiteral("BARE")));
    EXPECT_FALSE(HasVerTmpl(kDost, QString()));
}

TEST_F(VersionTables, TheComboShowsTheRowsByDateOrWarnsAndIsDisabled)
{
    fill(kDost, {{1, "510", {}, {}, {}, nullptr, "5.10", "2004-01-01", nullptr, nullptr},
                 {2, "450", {}, {}, {}, nullptr, "4.50", "2003-01-01", nullptr, nullptr}});
    QComboBox combo;
    // An item left from an earlier use has to be gone after filling, which the count of 2 shows.
    combo.addItem(QStringLiteral("stale"));
    ASSERT_TRUE(FillVersionCombo(&combo, kDost));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_TRUE(combo.findText(QStringLiteral("4.50 от 01.01.03")) >= 0);
    // The row with the higher ID has the earlier date, so the order of the items can only come
    // from the dates.
    fill(kXml, {{1, "b", 3, 1, 0, "2020-05-01"}, {2, "a", 3, 0, 0, "2019-05-01"}});
    ASSERT_TRUE(FillVersionCombo(&combo, kXml));
    EXPECT_EQ(combo.itemText(0), QStringLiteral("3.0.0 от 01.05.19"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("3.1.0 от 01.05.20"));
    EXPECT_TRUE(answers.shown().isEmpty());

    // A table that cannot be read is a failure: the combo is emptied and disabled, and the user
    // gets a message.
    EXPECT_FALSE(FillVersionCombo(&combo, QStringLiteral("MISSING_VERSIONS")));
    EXPECT_FALSE(combo.isEnabled());
    EXPECT_EQ(combo.count(), 0);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Ошибка при обращении к системной БД: невозможно прочитать "
                                                    "данные о версиях программы таможни."));
    EXPECT_EQ(answers.shown().at(0).style, 48);

    // An empty table also returns false, but it leaves the combo enabled, undoing the earlier
    // disabling, and shows no message.
    fill(kXml, {});
    EXPECT_FALSE(FillVersionCombo(&combo, kXml));
    EXPECT_TRUE(combo.isEnabled());
    gSystemDb.reset();
    EXPECT_FALSE(FillVersionCombo(&combo, kXml));
    EXPECT_FALSE(combo.isEnabled());
    // Still the one message from the missing table: having no database disables the combo
    // silently.
    EXPECT_EQ(answers.shown().size(), 1);
}

TEST_F(VersionTables, AChosenVersionIsSavedWithTheOptions)
{
    gSystemDb = std::make_unique<Database>();
    ASSERT_TRUE(gSystemDb->open(home.filePath(QStringLiteral("SYSQEN.db")), {.readOnly = true}));
    InitCustProgVersions(false);
    // Put in after the version objects have been set up, so the right value below can only come
    // from SaveOptions.
    putSaved(QStringLiteral("Версия АРМ Доставка"), QStringLiteral("старая"));
    Utilities::SaveOptions();
    EXPECT_EQ(saved(QStringLiteral("Версия АРМ Доставка")), gCustVerDost->ActiveVersion());
    EXPECT_EQ(gCustVerDost->ActiveVersion(), QStringLiteral("510"));
}

// A run from the development folder: a path with PRG_32, or the executable's project file beside it.
TEST(DevelopmentRun, IsToldByTheFolderNameOrTheProjectFile)
{
    TempHome home;
    // The project file is expected to bear the name of the running executable, so the test works
    // it out and does not fix a name.
    const QString project = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".pro");
    struct Case { const char *folder; const char *file; bool development; };
    // PRG_32 counts anywhere in the path and in any letter case. The project file is created in
    // capitals and must still be found; "other.pro" does not belong to this executable and proves
    // nothing.
    const Case cases[] = {
        {"release", "", false},
        {"src/prg_32/bin", "", true},
        {"PRG_32", "", true},
        {"work", "PROJECT", true},
        {"other", "other.pro", false},
    };
    // The program folder is shared by the whole process, so it is put back for the tests that
    // follow.
    const QString saved = AppFolders::programDir();
    for (const Case &c : cases) {
        const QString folder = home.filePath(QString::fromLatin1(c.folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QString::fromLatin1(c.file) == QLatin1String("PROJECT") ? project.toUpper() : QString::fromLatin1(c.file);
        if (!file.isEmpty()) {
            QFile f(folder + QLatin1Char('/') + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        AppFolders::setProgramDir(folder);
        EXPECT_EQ(IsDevelopmentRun(), c.development) << c.folder;
    }
    AppFolders::setProgramDir(saved);
}
