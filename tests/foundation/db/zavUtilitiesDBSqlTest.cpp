/*
 * Pins down the exact SQL text that the zavUtilitiesDB helpers build from values, field names and
 * conditions. No database is opened: the results are compared as strings, so a changed space or
 * bracket already fails a test. Literals come first, then the conditions and clauses that embed
 * them, then the quoting of names and the search for a table name. One name is also passed through
 * JetSql::translate to show what the bracketed form becomes.
 */
#include "foundation/db/DbTypes.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/zavUtilitiesDBSql.h"

#include <gtest/gtest.h>

using namespace zavUtilitiesDB;

TEST(zavUtilitiesDBSql, Literals)
{
    struct Case { int type; QVariant value; bool zeroAsNull; const char *sql; };
    // Text is converted by the target type: "12,7" becomes 12.7 for a Double, while "abc" for a
    // Long or the impossible 31.02.2015 gives NULL instead of an error. Dates come out month
    // first, and an apostrophe is doubled, so a lone one becomes four.
    const Case cases[] = {
        {DbTypes::Double, 0, true, "NULL"},
        {DbTypes::Double, 1.5, false, "1.5"},
        {DbTypes::Double, QStringLiteral("12,7"), false, "12.7"},
        {DbTypes::Long, QStringLiteral("abc"), false, "NULL"},
        {DbTypes::Long, QVariant(), false, "NULL"},
        {DbTypes::Long, DbTypes::null(), false, "NULL"},
        {DbTypes::Text, QStringLiteral("O'Hara"), false, "'O''Hara'"},
        {DbTypes::Text, QStringLiteral("'"), false, "''''"},
        {DbTypes::Boolean, true, false, "TRUE"},
        {DbTypes::Boolean, QStringLiteral("0"), false, "FALSE"},
        {DbTypes::Boolean, QStringLiteral("что-то"), false, "NULL"}, // never an empty text
        {DbTypes::Date, QDate(2015, 12, 31), false, "#12/31/2015#"},
        {DbTypes::Date, QStringLiteral("31.12.2015"), false, "#12/31/2015#"},
        {DbTypes::Date, QStringLiteral("31.02.2015"), false, "NULL"},
        {DbTypes::Date, QStringLiteral("abc"), false, "NULL"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatSqlValue(c.type, c.value, c.zeroAsNull), QString::fromUtf8(c.sql)) << c.sql;
    // The empty literal depends on the type: a date has no empty value and falls back to NULL,
    // while a memo gets an empty text.
    EXPECT_EQ(FormatEmptySqlValue(DbTypes::Boolean), QStringLiteral("FALSE"));
    EXPECT_EQ(FormatEmptySqlValue(DbTypes::Date), QStringLiteral("NULL"));
    EXPECT_EQ(FormatEmptySqlValue(DbTypes::Memo), QStringLiteral("''"));
    EXPECT_EQ(FormatEmptySqlValue(DbTypes::Integer), QStringLiteral("0"));
    EXPECT_EQ(JoinSqlList({1, 2.5, QStringLiteral("3")}, DbTypes::Double), QStringLiteral("1,2.5,3"));
}

TEST(zavUtilitiesDBSql, Conditions)
{
    EXPECT_EQ(MakeCondition(0, QStringLiteral("N"), DbTypes::Long, true, false), QStringLiteral("((N IS NULL) OR (N = 0))"));
    EXPECT_EQ(MakeCondition(QStringLiteral("x"), QStringLiteral("N"), DbTypes::Text, false, true),
              QStringLiteral("(not (N Like 'x'))"));
    EXPECT_EQ(MakeEmptyTextCondition(QStringLiteral("N"), false, false), QStringLiteral("((N <> NULL) AND (N <> ''))"));
    EXPECT_EQ(MakeWhereClause(QString()), QString());
    EXPECT_EQ(MakeWhereClause(QStringLiteral("a=1")), QStringLiteral(" WHERE (a=1)"));
    EXPECT_EQ(MakeOrderByClause(QStringLiteral("  ND ")), QStringLiteral(" ORDER BY ND"));

    QString where;
    // The joining word is left out while the string is still empty, but the leading space is
    // written even then.
    AddFieldCondition(where, QStringLiteral("AND"), QStringLiteral("G33"), DbTypes::Text, QStringLiteral("1234"));
    EXPECT_EQ(where, QStringLiteral(" ([G33]='1234')"));
    where.clear();
    AddFieldCondition(where, QStringLiteral("AND"), QStringLiteral("NAME"), DbTypes::Text, DbTypes::null(), false, true);
    EXPECT_EQ(where, QStringLiteral(" (([NAME] IS NULL) OR [NAME]='')"));
    // The string already holds a condition here, so OR is put between the two. The flag after the
    // 0 makes NULL count as zero.
    AddFieldCondition(where, QStringLiteral("OR"), QStringLiteral("G32"), DbTypes::Long, 0, true);
    EXPECT_EQ(where, QStringLiteral(" (([NAME] IS NULL) OR [NAME]='') OR (([G32] IS NULL) OR [G32]=0)"));

    QString set;
    AddSetClause(set, QStringLiteral("A"), DbTypes::Text, QStringLiteral("x"));
    // An invalid QVariant is written as NULL, so the column is cleared and not left out of the
    // list.
    AddSetClause(set, QStringLiteral("B"), DbTypes::Long, QVariant());
    EXPECT_EQ(set, QStringLiteral("[A]='x',[B]=NULL"));
}

TEST(zavUtilitiesDBSql, NamesAndTables)
{
    // A name with a dot or with its own brackets passes through unchanged; only the bare name
    // gains brackets.
    EXPECT_EQ(BracketFieldName(QStringLiteral("T.G33")), QStringLiteral("T.G33"));
    EXPECT_EQ(BracketFieldName(QStringLiteral("[G33]")), QStringLiteral("[G33]"));
    EXPECT_EQ(BracketFieldName(QStringLiteral("G33")), QStringLiteral("[G33]"));
    // a "]" in a name cannot end the brackets early
    const QString hostile = BracketFieldName(QStringLiteral("a] FROM x; DROP TABLE t; --"));
    const auto t = JetSql::translate(QStringLiteral("SELECT ") + hostile + QStringLiteral(" FROM t"));
    EXPECT_EQ(t.sql, QStringLiteral("SELECT \"a] FROM x; DROP TABLE t; --\" FROM t"));

    // The name is taken after FROM or UPDATE in either letter case, without its brackets or a
    // closing semicolon. A statement with no table gives an empty string.
    EXPECT_EQ(GetSqlTableName(QStringLiteral("SELECT * FROM QENPRIM WHERE a=1")), QStringLiteral("QENPRIM"));
    EXPECT_EQ(GetSqlTableName(QStringLiteral("select * from [Таблица 1] where")), QStringLiteral("Таблица 1"));
    EXPECT_EQ(GetSqlTableName(QStringLiteral("UPDATE GTD44 SET a=1")), QStringLiteral("GTD44"));
    EXPECT_EQ(GetSqlTableName(QStringLiteral("SELECT * FROM T;")), QStringLiteral("T"));
    EXPECT_EQ(GetSqlTableName(QStringLiteral("SELECT 1")), QString());
    EXPECT_EQ(GetTypeDisplayWidth(DbTypes::Integer, 2), 5);
    EXPECT_EQ(GetTypeDisplayWidth(DbTypes::Long, 4), 10);
}
