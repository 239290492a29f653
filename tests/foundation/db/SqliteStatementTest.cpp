/*
 * Binds values to the numbered parameters of a prepared SQLite statement and reads them back, so
 * that a test sees both the storage class SQLite gave a value and what the reader makes of it.
 * Each test opens a new database in a temporary home, declared before the connection so that it
 * outlives it. The binding tests then keep to one order of calls: reset, bind, step, value. The
 * last test looks at construction instead: which part of a text is compiled and which is handed
 * back as the tail.
 */
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

TEST(SqliteStatementTest, ValuesAreBoundInTheirStoredForm)
{
    TempHome home;
    Database db;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
    struct Case { QVariant value; const char *type; QVariant stored; };
    // Booleans are stored as integers, true as -1. A date without a time gets midnight, a null
    // QString is still a text, and an invalid QVariant becomes NULL. "007" must stay a text, or
    // its zeros would be lost.
    const Case cases[] = {
        {true, "integer", qlonglong(-1)},
        {false, "integer", qlonglong(0)},
        {QDate(2026, 1, 5), "text", QStringLiteral("2026-01-05 00:00:00")},
        {QDateTime(QDate(2026, 1, 5), QTime(9, 7, 3)), "text", QStringLiteral("2026-01-05 09:07:03")},
        {QStringLiteral("Ёлка «№1»"), "text", QStringLiteral("Ёлка «№1»")},
        {QStringLiteral("007"), "text", QStringLiteral("007")},
        {QString(), "text", QString("")},
        {42, "integer", qlonglong(42)},
        {qlonglong(1) << 40, "integer", qlonglong(1) << 40},
        {2.5, "real", 2.5},
        {QByteArray("\x00\x01", 2), "blob", QByteArray("\x00\x01", 2)},
        {QVariant::fromValue(QChar(u'Я')), "text", QStringLiteral("Я")},
        {DbTypes::null(), "null", DbTypes::null()},
        {QVariant(), "null", DbTypes::null()},
    };
    // Both uses of ?1 are one parameter, so a single bind feeds typeof and the value read back.
    SqliteStatement st(db.handle(), QStringLiteral("SELECT typeof(?1), ?1"));
    for (const Case &c : cases) {
        ASSERT_TRUE(st.reset());
        ASSERT_TRUE(st.bind(1, c.value));
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.value(0).toString(), QLatin1String(c.type)) << c.value.typeName();
        EXPECT_EQ(st.value(1), c.stored) << c.value.typeName();
    }
}

// A statement run again and again with texts of every length: each value
// reads back whole, each parameter its own, whatever was bound before;
// a parameter the statement lacks is refused.
TEST(SqliteStatementTest, TextsBoundAgainReadBackAsTheyAre)
{
    TempHome home;
    Database db;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
    const QString texts[] = {QStringLiteral("ООО «Декларант», 123456, г. Москва, ул. Ленина, д. 1"), QStringLiteral("a"),
                             QString(), QStringLiteral("Ёж\U0001F600"), QString(300, QChar(u'ж')), QStringLiteral("ab")};
    SqliteStatement st(db.handle(), QStringLiteral("SELECT ?1, ?2, ?3"));
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(texts); ++i) {
            // The next text in the ring, so the lengths bound in one run differ: at i = 5, "ab"
            // goes with texts[0], since 6 % 6 = 0.
            const QString &first = texts[i], &second = texts[(i + 1) % std::size(texts)];
            // SQLite refuses to bind to a statement that has been stepped and not reset.
            ASSERT_TRUE(st.reset());
            ASSERT_TRUE(st.bind(1, first) && st.bind(2, second) && st.bind(3, first));
            ASSERT_TRUE(st.bind(1, second)); // bound again before the run
            ASSERT_TRUE(st.step());
            EXPECT_EQ(st.value(0).toString(), second);
            EXPECT_EQ(st.value(1).toString(), second);
            EXPECT_EQ(st.value(2).toString(), first);
        }
    }
    // Parameters count from 1 and this statement ends at ?3, so 4 and 0 both lie outside.
    ASSERT_TRUE(st.reset());
    EXPECT_FALSE(st.bind(4, QStringLiteral("x")));
    EXPECT_FALSE(st.bind(0, QStringLiteral("x")));
}

// A text after a longer one, and the rest of a text of several statements.
TEST(SqliteStatementTest, TheRestOfATextIsWhatFollowsItsFirstStatement)
{
    TempHome home;
    Database db;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
    struct Case { QString sql; const char *tail; };
    // The tail loses the blanks around it but keeps its semicolon: "SELECT 3 ;  SELECT 4 ; "
    // leaves "SELECT 4 ;". Short texts follow long ones, so anything left over from a longer text
    // would show in the tail. The letter ж takes two bytes in UTF-8, so a tail found by bytes must
    // not be cut by characters.
    const Case cases[] = {
        {QStringLiteral("SELECT '%1'; SELECT 'и далее'").arg(QString(500, QChar(u'ж'))), "SELECT 'и далее'"},
        {QStringLiteral("SELECT 1"), ""},
        {QStringLiteral("SELECT 2;"), ""},
        {QStringLiteral("SELECT 3 ;  SELECT 4 ; "), "SELECT 4 ;"},
        {QStringLiteral("SELECT '%1'").arg(QString(70000, QLatin1Char('x'))), ""},
        {QStringLiteral("SELECT 5"), ""},
    };
    for (const Case &c : cases) {
        SqliteStatement st(db.handle(), c.sql);
        ASSERT_TRUE(st.isValid()) << c.sql.left(40).toStdString();
        EXPECT_EQ(st.tail().toStdString(), c.tail) << c.sql.left(40).toStdString();
        ASSERT_TRUE(st.step());
    }
}
