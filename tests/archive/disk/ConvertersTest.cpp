// Names of the converters and their loading.
#include "DiskExchangeHome.h"

#include "archive/disk/mdlReadWriteConverters.h"
#include "foundation/db/Recordset.h"
#include "shell/app/UtilitiesShell.h"

using namespace mdlReadWrite;

namespace {

// Names declaration files for the exchange and stores a query, "test map", as the converter to
// load. Each test fills TestMap with the column pairs it needs; Ord fixes their order in the
// loaded map.
class ConvertersTest : public DiskExchangeHome
{
protected:
    void SetUp() override
    {
        DiskExchangeHome::SetUp();
        nameDeclarationFiles();
        ASSERT_TRUE(InitDiskFilesInfo());
        // The query is only text here, so it can be stored before its table exists; it runs when a
        // converter is loaded.
        ASSERT_TRUE(system.executeScript(QStringLiteral(
            "INSERT INTO StoredQueries VALUES ('test map', 'SELECT FieldIn, FieldOut FROM TestMap ORDER BY Ord')")));
        ASSERT_TRUE(system.executeScript(
            QStringLiteral("CREATE TABLE TestMap (Ord SMALLINT, FieldIn VARCHAR(20), FieldOut VARCHAR(20))")));
    }

    void TearDown() override
    {
        // The flag is global and one test turns it on. Left set, it would make later tests drop
        // columns.
        gCheckFileFields = false;
        DiskExchangeHome::TearDown();
    }

    // Takes variants so that a pair can have a null source column.
    void addPair(int ord, const QVariant &in, const QVariant &out)
    {
        ASSERT_TRUE(system.executeScript(QStringLiteral("INSERT INTO TestMap VALUES (?1, ?2, ?3)"), {ord, in, out}));
    }
};

TEST_F(ConvertersTest, NamesFollowTheKindTheFileAndTheDirection)
{
    struct Case
    {
        int kind;
        bool writing;
        const char *file;
        // Left blank for files that hold goods only; the loop then skips the check of the main
        // name.
        const char *main;
        const char *goods;
    };
    // The direction picks "в" or "из" in the name. Kinds such as 6 and 14 have one goods converter
    // per direction with no file in its name, while the declaration kinds name the goods file as
    // well.
    const Case cases[] = {
        {0, true, "DECL01", "ВТТ Таможня Отправления Экспорт в DECL01", "товары ВТТ Таможня Отправления Экспорт в DOBL"},
        {3, false, "DECL04", "ВТТ Таможня Отправления Транзит1 из DECL04",
         "товары ВТТ Таможня Отправления Транзит1 из DOBL"},
        {6, false, "TIR_IM", "jTIR_XX из TIR_IM", "jPGDS и jGDS из файла"},
        {14, true, "PMTT6", "jPRIL6 в PMTT6", "jPGDS и jGDS в файл"},
        {11, false, "PRIL8", "jPRIL8 из PRIL8", "jPGDS8 из файла"},
        {2, false, "DBRHEAD", "ВТТ Таможня Отправления Транзит из DECLVRK",
         "товары ВТТ Таможня Отправления Транзит из DECLDBL"},
        // A declaration program's goods are always read.
        {1, true, "DBRTOVAR", "", "товары ВТТ Таможня Отправления Импорт из DECLDBL"},
        {0, false, "DECLDOP", "", "товары ВТТ Таможня Отправления Экспорт из DECLDOP"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The names depend on this shared value as well as on the arguments, so it has to be set
        // before the calls.
        kind = c.kind;
        if (*c.main) {
            EXPECT_EQ(GetMainConverterName(c.writing, QLatin1String(c.file)), QString::fromUtf8(c.main));
        }
        EXPECT_EQ(GetGoodsConverterName(c.writing, QLatin1String(c.file)), QString::fromUtf8(c.goods));
    }
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join('\n').toStdString();
}

TEST_F(ConvertersTest, JournalsTwelveAndThirteenWriteTheirFilesWithTheExportConverters)
{
    kind = 11;
    QStringList names;
    ASSERT_TRUE(GetConverterNames(true, 3, 13, names));
    // Names are numbered like the tables, from 1: main, then goods. The third file has no
    // converter and gets a blank name, which does not fail the set.
    EXPECT_EQ(names, (QStringList {"", "jPRIL8 в PRIL8", "jPGDS8 в файл", ""}));
    kind = 15;
    ASSERT_TRUE(GetConverterNames(false, 2, 15, names));
    EXPECT_EQ(names, (QStringList {"", "Загрузка из I15HEAD", "Загрузка из I15CARGO"}));
}

// Each name that cannot be made comes back blank. The seven calls leave six messages in all, so a
// blank result is not a sure sign that the user has been told.
TEST_F(ConvertersTest, AMissingOrUnnamedConverterIsReportedAndStopsTheSet)
{
    kind = 0;
    EXPECT_EQ(GetMainConverterName(true, QStringLiteral("OTHER")), "");
    kind = 4;
    EXPECT_EQ(GetMainConverterName(true, QStringLiteral("DECL01")), "");
    kind = 0;
    EXPECT_EQ(GetMainConverterName(true, QString()), "");
    EXPECT_EQ(GetGoodsConverterName(true, QString()), "");
    EXPECT_EQ(GetOborotConverterName(5), "");
    EXPECT_EQ(GetOborotConverterName(6), "");
    kind = 4;
    QStringList names;
    // Without a name for the main table there is no set to load, so the whole call fails.
    EXPECT_FALSE(GetConverterNames(true, 2, 4, names));
    EXPECT_EQ(answers.texts(), (QStringList {"В данной версии отсутствует конвертер\nВТТ Таможня Отправления Экспорт в OTHER",
                                             "Ошибка в имени конвертера основного листа",
                                             "Ошибка в имени конвертера основного листа",
                                             "В данной версии отсутствует конвертер\nОборот - упаковка",
                                             "Ошибка в имени конвертера основного листа",
                                             "Ошибка при определении имени конвертера главной таблицы"}));
}

TEST_F(ConvertersTest, LoadingUpperCasesAndDropsColumnsTheFileOrArchiveLacks)
{
    addPair(1, "nd", "nd");
    addPair(2, "g07", "G07");
    // G011 is only in the archive table and G011X in neither, which sets the two flags apart once
    // the check is on.
    addPair(3, "G011", "G011X");
    // A pair without a source column: it can never be read from, but its target may still be
    // filled.
    addPair(4, QVariant(), "G022");
    addPair(5, "ONLYARCH", "G023");
    Database scratch;
    openScratch(scratch, QStringLiteral("s.db"));
    ASSERT_TRUE(scratch.executeScript(QStringLiteral("CREATE TABLE F (ND VARCHAR(50), G07 VARCHAR(25), G022 VARCHAR(9))")));
    ASSERT_TRUE(scratch.executeScript(QStringLiteral("CREATE TABLE A (ND VARCHAR(50), G07 VARCHAR(25), G011 VARCHAR(9), G023 VARCHAR(9))")));
    auto file = Recordset::open(scratch, QStringLiteral("SELECT * FROM F"));
    auto archive = Recordset::open(scratch, QStringLiteral("SELECT * FROM A"));

    // Shows each pair as "in>out" and two digits, usable as source and usable as target.
    const auto usable = [](const ConverterMap &map) {
        QStringList flags;
        for (const ConverterPair &p : map)
            flags << p.FieldIn + QLatin1Char('>') + p.FieldOut + QLatin1Char(' ') + QString::number(p.InUsable)
                         + QString::number(p.OutUsable);
        return flags;
    };
    ConverterMap map;
    ASSERT_TRUE(LoadConverterFieldMap(true, QStringLiteral("test map"), map, file.get()));
    // Without the check every named column stays usable.
    EXPECT_EQ(usable(map), (QStringList {"ND>ND 11", "G07>G07 11", "G011>G011X 11", ">G022 01", "ONLYARCH>G023 11"}));

    gCheckFileFields = true;
    // When writing, sources are looked up in the archive and targets in the file. G011 is in the
    // archive but G011X is not in the file, giving 10; ONLYARCH and G023 are missing from their
    // sides, giving 00.
    ASSERT_TRUE(LoadConverterFieldMap(true, QStringLiteral("test map"), map, file.get(), archive.get()));
    EXPECT_EQ(usable(map), (QStringList {"ND>ND 11", "G07>G07 11", "G011>G011X 10", ">G022 01", "ONLYARCH>G023 00"}));
    // When reading, the sides swap: sources are looked up in the file, so G011 now fails. No
    // archive is passed, so the targets are not checked and stay usable, even G011X.
    ASSERT_TRUE(LoadConverterFieldMap(false, QStringLiteral("test map"), map, file.get()));
    EXPECT_EQ(usable(map), (QStringList {"ND>ND 11", "G07>G07 11", "G011>G011X 01", ">G022 01", "ONLYARCH>G023 01"}));

    // A blank name fails and leaves the map alone.
    EXPECT_FALSE(LoadConverterFieldMap(false, QStringLiteral("  "), map, file.get()));
    // Callers can go on using the map loaded before: all five pairs are still there.
    EXPECT_EQ(map.size(), 5);

    ConverterMaps maps;
    // Entry 0 is a filler, as maps are numbered from 1 like the files.
    maps << ConverterMap() << map;
    EXPECT_EQ(GetFileFieldMap(maps, 1).size(), 4); // the row without a source column is left out
    // A number past the end gives an empty map instead of reading outside the list.
    EXPECT_TRUE(GetFileFieldMap(maps, 7).isEmpty());
}

TEST_F(ConvertersTest, AFailingMainConverterStopsTheSetAndASubTableOneIsSkipped)
{
    addPair(1, "ND", "ND");
    ConverterMaps maps;
    // The blank name at 2 is skipped without a message. The unknown query at 3 is reported, but as
    // a sub-table it only leaves an empty map and the load succeeds.
    EXPECT_TRUE(LoadConverterMaps(true, 3, {"", "test map", "", "no such query"}, maps, {}));
    ASSERT_EQ(maps.size(), 4);
    EXPECT_EQ(maps.at(1).size(), 1);
    EXPECT_TRUE(maps.at(3).isEmpty());
    // The same unknown query at 2, the goods, stops the load. The two cases differ only in
    // position, and each shows one message.
    EXPECT_FALSE(LoadConverterMaps(true, 2, {"", "test map", "no such query"}, maps, {}));
    EXPECT_EQ(answers.texts(), (QStringList {"Ошибка при создании конвертера no such query",
                                             "Ошибка при создании конвертера no such query"}));
}

} // namespace
