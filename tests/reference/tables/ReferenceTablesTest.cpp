/*
 * Checks the classifier tables and views of the reference database as the program's own script
 * creates them, and as an upgrade adds them to an older database. Each test works on a fresh file
 * and reads it through two small helpers, count and row, which go through CurrencyDb. The home
 * fixes the program's date, on which the views of rows in force depend, so the tests can move rows
 * or the clock across that date and watch the views change.
 */
#include "reference/currency/CurrencyDb.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/commands/StructureUpgrade.h"

#include "foundation/db/Database.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// A reference database made from the program's script, with the program's today set by the home.
class ReferenceTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString file = home.filePath(QStringLiteral("NSI.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), file));
        ASSERT_TRUE(db.open(file));
    }

    // The table name is pasted in unquoted, so a name with a space has to come in its own
    // brackets, as in "[oksmt now]". Values are bound to the question marks of the condition in
    // their order.
    int count(const QString &from, const QString &where = QString(), const QVariantList &values = {})
    {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + from
            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        return CurrencyDb::scalar(&db, sql, values).toInt();
    }

    // Gives the first row, or an empty list when nothing matches; the caller's size check then
    // fails with the query's text instead of reading past the end.
    QVariantList row(const QString &sql, const QVariantList &values)
    {
        const auto all = CurrencyDb::rows(&db, sql, values);
        return all.isEmpty() ? QVariantList() : all.first();
    }

    // The time of day matters: an end date is stored as midnight, so at 10:30 an office closing
    // today would already be past if moments and not days were compared.
    TempHome home {QDateTime(QDate(2026, 12, 21), QTime(10, 30))};
    Database db;
};

TEST_F(ReferenceTablesTest, EveryClassifierHasItsRowsAndItsViewsAnswer)
{
    // The numbers are lower bounds, so rows may be added to the script without touching the test,
    // while a table left empty or cut short is noticed.
    const struct { const char *from; int atLeast; } tables[] = {
        {"OKSMT", 250}, {"[oksmt now]", 249}, {"KTAM1", 110}, {"KTAM1actual", 110}, {"EDIZM", 35},
        {"[EDIZM New]", 35}, {"VALNAME_ON_CUR_DATE", 140}, {"stations5", 20}, {"stations5_actual", 20},
        {"StationsRoad", 16}, {"StationsLandCountry", 16}, {"gd_stan", 10}, {"gd_stan_distr", 10},
        {"[gd_stations customs]", 10}, {"OKATO", 85}, {"SOATO", 85}, {"CATEGORY", 3}, {"TRANSPORT", 10},
        {"[TRANSPORT New]", 12}, {"[IE15_PACKAGE New]", 20}, {"FieldCaptions", 40},
    };
    for (const auto &t : tables)
        EXPECT_GE(count(QString::fromLatin1(t.from)), t.atLeast) << t.from;
    // Codes are keys: no country, office or unit appears twice.
    EXPECT_EQ(CurrencyDb::scalar(&db, QStringLiteral("SELECT COUNT(DISTINCT KOD) FROM OKSMT")).toInt(), count("OKSMT"));
    // COUNT(DISTINCT) passes over NULL while COUNT(*) does not, so a row without a code breaks the
    // equality just as a repeated code does.
    EXPECT_EQ(CurrencyDb::scalar(&db, QStringLiteral("SELECT COUNT(DISTINCT ABC2) FROM OKSMT")).toInt(), count("OKSMT"));
    EXPECT_EQ(CurrencyDb::scalar(&db, QStringLiteral("SELECT COUNT(DISTINCT CODE) FROM KTAM1")).toInt(), count("KTAM1"));
    // Codes of another length would break look-ups that work by position, such as the five-digit
    // KODT of 10702000, which is 10702.
    EXPECT_EQ(count("KTAM1", QStringLiteral("length(CODE) <> 8")), 0);
}

TEST_F(ReferenceTablesTest, KnownRowsAreWhereTheLookUpsReadThem)
{
    // Each case is a query, the values for its question marks and the row expected. The Côte
    // d'Ivoire row proves that the apostrophe came through the script, and the Brest row that a
    // station, its road and its country join by their ids.
    const struct { const char *sql; QVariantList key; QVariantList expected; } cases[] = {
        {"SELECT KOD, ABC2, KRNAIM FROM [oksmt now] WHERE ABC2 = ?", {"DE"}, {"276", "DE", "Германия"}},
        {"SELECT KOD, ABC2, KRNAIM FROM [oksmt now] WHERE KOD = ?", {"643"}, {"643", "RU", "Россия"}},
        {"SELECT ABC3 FROM OKSMT WHERE KOD = ?", {"112"}, {"BLR"}},
        {"SELECT KRNAIM FROM OKSMT WHERE ABC2 = ?", {"CI"}, {"Кот д'Ивуар"}},
        {"SELECT NamT, STRANA2 FROM KTAM1actual WHERE CODE = ?", {"10216000"}, {"Балтийская таможня", "RU"}},
        {"SELECT KODT FROM KTAM1 WHERE CODE = ?", {"10702000"}, {"10702"}},
        {"SELECT STRANA2 FROM KTAM1actual WHERE CODE = ?", {"11200000"}, {"BY"}},
        {"SELECT KRNAIM FROM EDIZM WHERE KOD = ?", {"166"}, {"КГ"}},
        {"SELECT KRNAIM FROM EDIZM WHERE KOD = ?", {"796"}, {"ШТ"}},
        {"SELECT Buk FROM VALNAME_ON_CUR_DATE WHERE kod = ?", {"978"}, {"EUR"}},
        {"SELECT NewName FROM stations5_actual WHERE KOD5 = ?", {"94150"}, {"Забайкальск"}},
        {"SELECT s.NewName, r.RoadAbbr, c.CountryCode FROM stations5_actual s LEFT JOIN StationsRoad r ON r.KOD = s.RoadId "
         "LEFT JOIN StationsLandCountry c ON c.LandId = s.LandId WHERE s.KOD5 = ?",
         {"13000"}, {"Брест-Центральный", "БЧ", "BY"}},
        {"SELECT NAIM FROM [TRANSPORT New] WHERE KOD = ?", {"31"},
         {"Состав транспортных средств (тягач с полуприцепом или прицепом)"}},
        {"SELECT NAMERUS FROM [IE15_PACKAGE New] WHERE CODE = ?", {"PX"}, {"Паллета (поддон)"}},
        {"SELECT NAIM FROM OKATO WHERE KOD = ?", {"45000000000"}, {"Москва"}},
        {"SELECT Caption, ColumnWidth FROM FieldCaptions WHERE TableName = ? AND FieldName = 'KRNAIM'", {"OKSMT"},
         {"Наименование", 4000}},
    };
    for (const auto &c : cases) {
        const QVariantList got = row(QString::fromUtf8(c.sql), c.key);
        // Must stop the test here: the loop below indexes expected by the size of got.
        ASSERT_EQ(got.size(), c.expected.size()) << c.sql;
        // Values are compared as text, because a query may return a number, like the width 4000,
        // or a code kept as a string.
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].toString(), c.expected[i].toString()) << c.sql;
    }
}

TEST_F(ReferenceTablesTest, ViewsKeepOnlyTheRowsInForceOnTheProgramsToday)
{
    // The table keeps countries that no longer exist, so old codes can still be looked up there;
    // leaving them out is the view's work.
    EXPECT_EQ(count("OKSMT", QStringLiteral("ABC2 = 'SU'")), 1);
    EXPECT_EQ(count("[oksmt now]", QStringLiteral("ABC2 IN ('SU', 'YU', 'AN')")), 0);
    EXPECT_EQ(count("VALNAME_ON_CUR_DATE", QStringLiteral("kod = '233'")), 0); // the kroon ended in 2011

    // An office closed yesterday leaves the actual list and the stations' offices; one closing today stays.
    ASSERT_TRUE(CurrencyDb::run(&db, QStringLiteral("UPDATE KTAM1 SET DATAS = ? WHERE CODE = ?"),
                                {QStringLiteral("2026-12-20 00:00:00"), QStringLiteral("10612050")}));
    // Midnight of the program's today: the office's last day, still counted as in force.
    ASSERT_TRUE(CurrencyDb::run(&db, QStringLiteral("UPDATE KTAM1 SET DATAS = ? WHERE CODE = ?"),
                                {QStringLiteral("2026-12-21 00:00:00"), QStringLiteral("10612000")}));
    EXPECT_EQ(count("KTAM1actual", QStringLiteral("CODE = '10612050'")), 0);
    EXPECT_EQ(count("KTAM1actual", QStringLiteral("CODE = '10612000'")), 1);
    // COUNT of a column passes over NULL. Station 94150 has two offices, 10612050 and 10612000;
    // the first is now closed, so its country is NULL and one is counted.
    EXPECT_EQ(CurrencyDb::scalar(&db, QStringLiteral("SELECT COUNT([Код страны таможни]) FROM [gd_stations customs] "
                                                     "WHERE KOD = '94150'")).toInt(), 1);
    // Both station rows remain all the same: a closed office empties its columns in the view but
    // does not remove the station's row.
    EXPECT_EQ(count("[gd_stations customs]", QStringLiteral("KOD = '94150'")), 2);

    // A day later the view follows the program's clock without any change to the rows.
    home.setNow(QDateTime(QDate(2026, 12, 22), QTime(9, 0)));
    EXPECT_EQ(count("KTAM1actual", QStringLiteral("CODE = '10612000'")), 0);
}

// A reference database of the currency tables only, as the program made it before, gets the classifiers
// with their rows and the views from the upgrade.
TEST_F(ReferenceTablesTest, AnOlderReferenceDatabaseGetsTheClassifiersByTheUpgrade)
{
    // Names with spaces carry their brackets here, since they are added to DROP VIEW unchanged;
    // the table names below come bare and get brackets in the loop.
    const QStringList views {QStringLiteral("[oksmt now]"), QStringLiteral("KTAM1actual"), QStringLiteral("VALNAME_ON_CUR_DATE"),
                             QStringLiteral("stations5_actual"), QStringLiteral("[gd_stations customs]")};
    for (const QString &view : views)
        ASSERT_TRUE(db.executeScript(QStringLiteral("DROP VIEW ") + view));
    const QStringList kept {QStringLiteral("Config"), QStringLiteral("VALNAME"), QStringLiteral("KLIR_VAL"), QStringLiteral("VAL_KURS")};
    for (const QString &table : db.tableNames()) {
        // Compared without regard to case, as SQLite compares table names.
        if (!kept.contains(table, Qt::CaseInsensitive)) {
            ASSERT_TRUE(db.executeScript(QStringLiteral("DROP TABLE [") + table + QLatin1Char(']'))) << qPrintable(table);
        }
    }
    // The structure version has to go back together with the tables, for it is what marks the file
    // as old; the upgrade is expected to bring Minor from 1 to 2.
    ASSERT_TRUE(db.executeScript(QStringLiteral("UPDATE Config SET Major = 1, Minor = 1, Revision = 0")));
    // Taken while the database is open, as the path is needed for the upgrade and for opening the
    // file again.
    const QString file = db.fileName();
    // The upgrade works on the file by its path, so this connection is closed first and sees the
    // new structure after reopening.
    db.close();

    ASSERT_TRUE(StructureUpgrade::run(QStringLiteral("SMP_NSI.MDB"), file).ok);
    ASSERT_TRUE(db.open(file));
    EXPECT_GE(count("[oksmt now]"), 249);
    EXPECT_GE(count("KTAM1actual"), 110);
    // The view gives two rows again, which takes both the view and the rows of the tables under
    // it.
    EXPECT_EQ(count("[gd_stations customs]", QStringLiteral("KOD = '94150'")), 2);
    EXPECT_GE(count("FieldCaptions"), 40);
    EXPECT_EQ(CurrencyDb::scalar(&db, QStringLiteral("SELECT Minor FROM Config")).toInt(), 2);
}

} // namespace
