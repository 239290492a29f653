/*
 * Holds what JetSql::translate returns for Jet statements against exact expected values: the SQL
 * text, the ok flag, the error, the parameter names and the external file names. No database is
 * opened, so a case fixes the wording of the result and does not show that it runs. Several tests
 * walk a table of input and output pairs and print the input on failure. With no second argument
 * the expected text is in the SQLite form; Dialect::PostgreSQL is passed where the other form is
 * wanted. The inside of a date literal is also tested directly, through storedDateText.
 */
#include "foundation/db/JetSqlTranslator.h"

#include <gtest/gtest.h>

using JetSql::translate;

TEST(JetSqlTranslator, StatementsAndLiterals)
{
    // Some results depend on the operands. + becomes || beside a text literal, as in 'a' + G33,
    // but stays + in a + b. / casts its left side to REAL, because SQLite divides two integers as
    // integers and 3 / 2 would give 1.
    struct Case { const char *jet; const char *sqlite; };
    // Brackets are part of the expected text: a comparison under AND or OR gets them, a lone one
    // such as WorkPlace = '00' does not. TOP moves to the end of its own SELECT as LIMIT, also
    // inside a subquery. A chain of & becomes one JET_CONCAT call, and + binds tighter, so a + b &
    // c gives JET_CONCAT(a + b, c).
    const Case cases[] = {
        {"SELECT * FROM QENPRIM WHERE ND='1/2' AND G07 = #12/31/2015#",
         "SELECT * FROM QENPRIM WHERE (ND = '1/2') AND (G07 = '2015-12-31 00:00:00')"},
        {"DELETE * FROM [NET_LOCKS] WHERE WorkPlace='00'",
         "DELETE FROM \"NET_LOCKS\" WHERE WorkPlace = '00'"},
        {"DELETE GTD44.* FROM GTD44 WHERE ND = 'x'", "DELETE FROM GTD44 WHERE ND = 'x'"},
        {"SELECT TOP 5 ND FROM QENPRIM ORDER BY ND DESC",
         "SELECT ND FROM QENPRIM ORDER BY ND DESC LIMIT 5"},
        {"SELECT DISTINCTROW G33 FROM QENDOP", "SELECT G33 FROM QENDOP"},
        {"UPDATE QENPRIM SET Flag = TRUE, Other=False WHERE [ND] = \"a'b\"",
         "UPDATE QENPRIM SET Flag = -1, Other = 0 WHERE \"ND\" = 'a''b'"},
        {"SELECT G31 & ' ' & G33 AS T FROM QENDOP",
         "SELECT JET_CONCAT(G31, ' ', G33) AS T FROM QENDOP"},
        {"SELECT a + b & c FROM t", "SELECT JET_CONCAT(a + b, c) FROM t"},
        {"SELECT x \\ 2, y Mod 3, 2 ^ 3 FROM t",
         "SELECT JET_IDIV(x, 2), JET_MOD(y, 3), JET_POW(2, 3) FROM t"},
        {"SELECT * FROM t WHERE WorkingID BAnd 2 <> 0 AND Name = 'a'",
         "SELECT * FROM t WHERE (((WorkingID & 2) COLLATE JETNOCASE) <> 0) AND (Name = 'a')"},
        {"SELECT Mid(ND,13,2), Format(G442), Left$(G33, 4), IIf(IsNull(a), 0, a) FROM t",
         "SELECT JET_MID(ND, 13, 2), JET_FORMAT(G442), JET_LEFT(G33, 4), iif(JET_ISNULL(a), 0, a) FROM t"},
        {"SELECT First(G542) FROM t GROUP BY ND", "SELECT JET_FIRST(G542) FROM t GROUP BY ND"},
        {"SELECT * FROM t WHERE NOT G33 LIKE '*20*' OR G35 IS NOT NULL",
         "SELECT * FROM t WHERE (NOT (G33 LIKE '*20*')) OR (G35 IS NOT NULL)"},
        {"SELECT * FROM t WHERE a NOT IN (1, 2) AND b BETWEEN 1 AND 3",
         "SELECT * FROM t WHERE (a NOT IN (1, 2)) AND (b BETWEEN 1 AND 3)"},
        {"SELECT * FROM t WHERE ND IN (SELECT TOP 1 ND FROM u ORDER BY ND)",
         "SELECT * FROM t WHERE ND IN (SELECT ND FROM u ORDER BY ND LIMIT 1)"},
        {"SELECT t.*, u![G33] FROM t INNER JOIN u ON t.ND = u.ND",
         "SELECT t.*, u.\"G33\" FROM t INNER JOIN u ON t.ND = u.ND"},
        {"SELECT 'a' + G33 FROM t", "SELECT 'a' || G33 FROM t"},
        {"SELECT Asc(G33) FROM t ORDER BY G33 ASC", "SELECT JET_ASC(G33) FROM t ORDER BY G33 ASC"},
        {"SELECT G38 / 2 * 3 FROM t", "SELECT (CAST(G38 AS REAL) / 2) * 3 FROM t"},
        {"SELECT a - -1 FROM t", "SELECT a - -1 FROM t"},
        {"SELECT Count(*) FROM t WHERE a < 1 = b", "SELECT Count(*) FROM t WHERE (a < 1) = b"},
        {"SELECT * FROM t WHERE a != 1 or b <= 2 - c And c <> 3 OR e >= 4 * d Or true",
         "SELECT * FROM t WHERE (a <> 1) OR ((b <= (2 - c)) AND (c <> 3)) OR (e >= (4 * d)) OR -1"},
        {"SELECT * INTO Copy FROM QENPRIM WHERE ND = 'x'",
         "CREATE TABLE Copy AS SELECT * FROM QENPRIM WHERE ND = 'x'"},
        {"DELETE FROM a; DELETE FROM b;", "DELETE FROM a; DELETE FROM b"},
        {"SELECT * FROM t WHERE d >= #1/2/2024 13:05# AND d < #2024-01-03#",
         "SELECT * FROM t WHERE (d >= '2024-01-02 13:05:00') AND (d < '2024-01-03 00:00:00')"},
        {"SELECT Название FROM Таблица WHERE Код='Ё'", "SELECT Название FROM Таблица WHERE Код = 'Ё'"},
    };
    for (const Case &c : cases) {
        // The table holds Cyrillic names, which fromLatin1 would break into two characters per
        // letter.
        const auto t = translate(QString::fromUtf8(c.jet));
        EXPECT_TRUE(t.ok) << c.jet << " : " << t.error.toStdString();
        EXPECT_EQ(t.sql.toStdString(), c.sqlite) << c.jet;
    }
}

TEST(JetSqlTranslator, ExternalDatabasesAndParameters)
{
    // The IN clause leaves the SQL and its table gets the prefix ext1. The SQL then no longer
    // names the file, so a caller has to take the path from externalFiles. The doubled backslashes
    // are C++ escapes for single ones.
    const auto from = translate(QStringLiteral("SELECT * FROM Lists IN 'C:\\DATA\\TRANSP.MDB' WHERE a = 1"));
    EXPECT_EQ(from.sql, QStringLiteral("SELECT * FROM ext1.Lists WHERE a = 1"));
    EXPECT_EQ(from.externalFiles, QStringList {QStringLiteral("C:\\DATA\\TRANSP.MDB")});

    // Here IN follows the new table, so the prefix goes to Copy, while the source t stays without
    // one.
    const auto into = translate(QStringLiteral("SELECT * INTO Copy IN '/tmp/x.db' FROM t"));
    EXPECT_EQ(into.sql, QStringLiteral("CREATE TABLE ext1.Copy AS SELECT * FROM t"));
    EXPECT_EQ(into.externalFiles.size(), 1);

    // The PARAMETERS clause is dropped, and the names come back without brackets in the order of
    // their placeholders: pND is first and becomes ?1, pNum is second and becomes ?2. Values bound
    // by position depend on this match.
    const auto params = translate(QStringLiteral(
        "PARAMETERS [pND] Text ( 255 ), pNum Long; DELETE * FROM GTD44 WHERE ND = [pND] AND N = [pNum]"));
    EXPECT_TRUE(params.ok) << params.error.toStdString();
    EXPECT_EQ(params.parameters, QStringList({QStringLiteral("pND"), QStringLiteral("pNum")}));
    EXPECT_EQ(params.sql, QStringLiteral("DELETE FROM GTD44 WHERE (ND = ?1) AND (N = ?2)"));
    // Parameter names match without regard to case, so PCODE becomes ?1. The qualified T.pCode is
    // a column even though its last part equals a parameter name, and it stays.
    const auto plain = translate(QStringLiteral("PARAMETERS pCode Text; UPDATE T SET Code = PCODE WHERE T.pCode = 1"));
    EXPECT_EQ(plain.sql, QStringLiteral("UPDATE T SET Code = ?1 WHERE T.pCode = 1"));
}

TEST(JetSqlTranslator, BrokenTextsComeBackAsGiven)
{
    // In turn: an unterminated text, a bracket never closed, a bracket never opened, a date with
    // month 31, and a bracketed name without its end.
    const char *const broken[] = {
        "SELECT * FROM t WHERE a = 'open", "SELECT (a FROM t", "SELECT a) FROM t",
        "SELECT * FROM t WHERE d = #31/31/2020#", "SELECT * FROM [t",
    };
    for (const char *text : broken) {
        const auto t = translate(QString::fromUtf8(text));
        EXPECT_FALSE(t.ok) << text;
        // A failed translation hands back the input unchanged, so a caller must look at ok; a
        // filled sql is no sign of success.
        EXPECT_EQ(t.sql, QString::fromUtf8(text));
        EXPECT_FALSE(t.error.isEmpty());
    }
}

TEST(JetSqlTranslator, PostgreSqlDialect)
{
    // Differs from the SQLite form in three places: TRUE stays a boolean instead of -1, the date
    // gets the TIMESTAMP keyword, and LIKE becomes a JET_LIKE call with the pattern as its first
    // argument.
    const auto t = translate(QStringLiteral("SELECT * FROM t WHERE f = TRUE AND d = #12/31/2015# AND n LIKE 'a*'"),
                             JetSql::Dialect::PostgreSQL);
    EXPECT_EQ(t.sql, QStringLiteral("SELECT * FROM t WHERE (f = TRUE) AND (d = TIMESTAMP '2015-12-31 00:00:00') AND JET_LIKE('a*', n)"));
}

TEST(JetSqlTranslator, LongStatementIsLinear)
{
    // The loop starts at 1 because a = 0 is already here, which makes 3000 conditions ending with
    // a = 2999.
    QString sql = QStringLiteral("SELECT * FROM t WHERE a = 0");
    for (int i = 1; i < 3000; ++i)
        sql += QStringLiteral(" OR a = ") + QString::number(i);
    const auto t = translate(sql);
    // Stops the test here on failure, since the checks below mean nothing for a text that was not
    // translated.
    ASSERT_TRUE(t.ok);
    // Together with the check of the ending, this shows a flat chain: nested grouping would put
    // more brackets before (a = 0) or after (a = 2999).
    EXPECT_TRUE(t.sql.startsWith(QStringLiteral("SELECT * FROM t WHERE (a = 0) OR (a = 1) OR")));
    EXPECT_TRUE(t.sql.endsWith(QStringLiteral("(a = 2999)")));
}

TEST(JetSqlTranslator, TextColumnsOfNewTablesIgnoreCase)
{
    struct Case { const char *jet; const char *sqlite; };
    // SQLite compares text by exact bytes unless a column says otherwise, so columns of text types
    // get COLLATE JETNOCASE. It goes after the type and its size and before NOT NULL or DEFAULT.
    // Number and date columns stay as they are, a collation already written, such as BINARY, is
    // kept, and PRIMARY KEY (Code) is not taken for a column.
    const Case cases[] = {
        {"CREATE TABLE T (Counter INTEGER PRIMARY KEY, ND VARCHAR(50) NOT NULL, Note TEXT, C CHAR(1), S TEXT(10), "
         "D DATETIME, N DOUBLE DEFAULT 0)",
         "CREATE TABLE T (Counter INTEGER PRIMARY KEY, ND VARCHAR(50) COLLATE JETNOCASE NOT NULL, "
         "Note TEXT COLLATE JETNOCASE, C CHAR(1) COLLATE JETNOCASE, S TEXT(10) COLLATE JETNOCASE, D DATETIME, "
         "N DOUBLE DEFAULT 0)"},
        {"CREATE TABLE IF NOT EXISTS [Copy 1] ([My Name] VARCHAR(5), Code VARCHAR(3) COLLATE BINARY, PRIMARY KEY (Code))",
         "CREATE TABLE IF NOT EXISTS \"Copy 1\" (\"My Name\" VARCHAR(5) COLLATE JETNOCASE, Code VARCHAR(3) COLLATE BINARY, "
         "PRIMARY KEY (Code))"},
        {"ALTER TABLE T ADD COLUMN Place VARCHAR(20) DEFAULT 'x'",
         "ALTER TABLE T ADD COLUMN Place VARCHAR(20) COLLATE JETNOCASE DEFAULT 'x'"},
        {"ALTER TABLE T ADD Qty SMALLINT", "ALTER TABLE T ADD Qty SMALLINT"},
        {"CREATE TABLE T AS SELECT * FROM U", "CREATE TABLE T AS SELECT * FROM U"},
    };
    for (const Case &c : cases) {
        const auto t = translate(QString::fromUtf8(c.jet));
        EXPECT_TRUE(t.ok) << c.jet << " : " << t.error.toStdString();
        EXPECT_EQ(t.sql.toStdString(), c.sqlite) << c.jet;
    }
}

TEST(JetSqlTranslator, UpdateOverAJoinAndWhatCannotBeTranslated)
{
    // SQLite accepts no join as the target of UPDATE. The join therefore moves into a subquery
    // that yields the rowid of each row to change along with its new values, and the outer UPDATE
    // picks its rows by that rowid. WHERE moves inside as well, because it may name the joined
    // table. The values are numbered in SET order: b.Y is zilmor_v1 and 1 is zilmor_v2.
    const auto inner = translate(QStringLiteral(
        "UPDATE a INNER JOIN b ON a.K = b.K SET a.X = b.Y, a.Z = 1 WHERE b.F = TRUE"));
    EXPECT_TRUE(inner.ok) << inner.error.toStdString();
    EXPECT_EQ(inner.sql, QStringLiteral(
        "UPDATE a SET X = zilmor_join.zilmor_v1, Z = zilmor_join.zilmor_v2 FROM (SELECT \"a\".rowid AS zilmor_rowid, "
        "b.Y AS zilmor_v1, 1 AS zilmor_v2 FROM a INNER JOIN b ON a.K = b.K WHERE b.F = -1) AS zilmor_join "
        "WHERE a.rowid = zilmor_join.zilmor_rowid"));
    // The alias p exists only inside the subquery, so the outer statement must use the table name
    // QENPRIM. The LEFT JOIN is kept, so a row without a matching firm is still updated, with G08
    // set to NULL.
    const auto aliased = translate(QStringLiteral("UPDATE [QENPRIM] AS p LEFT JOIN Firms f ON p.G07 = f.NAME SET p.G08 = f.CODE"));
    EXPECT_TRUE(aliased.ok) << aliased.error.toStdString();
    EXPECT_EQ(aliased.sql, QStringLiteral(
        "UPDATE \"QENPRIM\" SET G08 = zilmor_join.zilmor_v1 FROM (SELECT \"p\".rowid AS zilmor_rowid, f.CODE AS zilmor_v1 "
        "FROM \"QENPRIM\" AS p LEFT JOIN Firms f ON p.G07 = f.NAME) AS zilmor_join "
        "WHERE \"QENPRIM\".rowid = zilmor_join.zilmor_rowid"));

    // g.* names the table to delete from, and its alias is resolved to GTD44. With rowid IN, a row
    // that matches several QENPRIM rows still counts once.
    const auto removal = translate(QStringLiteral("DELETE g.* FROM GTD44 AS g INNER JOIN QENPRIM ON g.ND = QENPRIM.ND WHERE QENPRIM.G07 = 'x'"));
    EXPECT_TRUE(removal.ok) << removal.error.toStdString();
    EXPECT_EQ(removal.sql, QStringLiteral(
        "DELETE FROM GTD44 WHERE rowid IN (SELECT \"g\".rowid FROM GTD44 AS g INNER JOIN QENPRIM ON g.ND = QENPRIM.ND "
        "WHERE QENPRIM.G07 = 'x')"));

    // Refused are a delete from two tables, a SET that writes to both sides, a RIGHT JOIN, whose
    // unmatched rows have no row in a to update, a SET on a table outside the join, and a
    // TRANSFORM with PIVOT.
    const char *const refused[] = {
        "DELETE a.*, b.* FROM a INNER JOIN b ON a.K = b.K",
        "UPDATE a INNER JOIN b ON a.K = b.K SET a.X = 1, b.Y = 2",
        "UPDATE a RIGHT JOIN b ON a.K = b.K SET a.X = b.Y",
        "UPDATE a INNER JOIN b ON a.K = b.K SET c.X = 1",
        "TRANSFORM Sum(G35) SELECT ND FROM QENDOP GROUP BY ND PIVOT G33",
    };
    for (const char *text : refused) {
        const auto t = translate(QString::fromUtf8(text));
        EXPECT_FALSE(t.ok) << text;
        EXPECT_FALSE(t.error.isEmpty()) << text;
    }
}

TEST(JetSqlTranslator, ExpressionsCompareTextsAsColumnsDo)
{
    struct Case { const char *jet; const char *sqlite; };
    // In SQLite a function result carries no column collation, so computed values get COLLATE
    // JETNOCASE where they are compared, grouped, sorted, made distinct or passed to Min. ORDER BY
    // follows aliases: k stands for Mid(a, 1, 2) and gets the collation, while c stands for the
    // plain column b and does not. The position 2 is left alone.
    const Case cases[] = {
        // a column keeps its own collation, so that its index serves
        {"SELECT * FROM t WHERE ND = 'a' ORDER BY ND, G32 DESC", "SELECT * FROM t WHERE ND = 'a' ORDER BY ND, G32 DESC"},
        {"SELECT * FROM t WHERE Trim(ND) = 'a'", "SELECT * FROM t WHERE (JET_TRIM(ND) COLLATE JETNOCASE) = 'a'"},
        {"SELECT * FROM t WHERE UCase(a) IN ('x') AND b & '' BETWEEN 'a' AND 'b'",
         "SELECT * FROM t WHERE ((JET_UCASE(a) COLLATE JETNOCASE) IN ('x')) AND "
         "((JET_CONCAT(b, '') COLLATE JETNOCASE) BETWEEN 'a' AND 'b')"},
        {"SELECT Mid(a, 1, 2) AS k, b AS c FROM t GROUP BY Mid(a, 1, 2), b ORDER BY k, c, 2",
         "SELECT JET_MID(a, 1, 2) AS k, b AS c FROM t GROUP BY JET_MID(a, 1, 2) COLLATE JETNOCASE, b "
         "ORDER BY k COLLATE JETNOCASE, c, 2"},
        {"SELECT DISTINCT t.*, a, Trim(b) AS c FROM t", "SELECT DISTINCT t.*, a, (JET_TRIM(b)) COLLATE JETNOCASE AS c FROM t"},
        {"SELECT Max(a), Min(Trim(b)), Count(*) FROM t", "SELECT Max(a), Min((JET_TRIM(b)) COLLATE JETNOCASE), Count(*) FROM t"},
    };
    for (const Case &c : cases) {
        const auto t = translate(QString::fromUtf8(c.jet));
        EXPECT_TRUE(t.ok) << c.jet << " : " << t.error.toStdString();
        EXPECT_EQ(t.sql.toStdString(), c.sqlite) << c.jet;
    }
    // The PostgreSQL form adds no collation to the same kind of expression.
    EXPECT_EQ(translate(QStringLiteral("SELECT * FROM t WHERE Trim(a) = 'x'"), JetSql::Dialect::PostgreSQL).sql,
              QStringLiteral("SELECT * FROM t WHERE JET_TRIM(a) = 'x'"));
}

TEST(JetSqlTranslator, DateLiteralsInEveryWrittenForm)
{
    struct Case { const char *literal; const char *stored; }; // "" : not a date
    // Slashed dates are read month first, dashed ones year first. Two-digit years fall in either
    // century: 24 gives 2024 and 99 gives 1999. 12:00 am is hour 00, while 12:30:15pm stays at 12.
    // Missing seconds become 00, but an hour without minutes is refused, as is 2/29/2023, since
    // that is not a leap year.
    const Case cases[] = {
        {"1/2/24", "'2024-01-02 00:00:00'"},
        {"12/31/99", "'1999-12-31 00:00:00'"},
        {"1/2/2024 1:05 PM", "'2024-01-02 13:05:00'"},
        {"1/2/2024 12:00 am", "'2024-01-02 00:00:00'"},
        {"1/2/2024 12:30:15pm", "'2024-01-02 12:30:15'"},
        {"1/2/2024\t7:08:09", "'2024-01-02 07:08:09'"},
        {" 2024-1-3T10:20:30 ", "'2024-01-03 10:20:30'"},
        {"2024-01-03 ", "'2024-01-03 00:00:00'"},
        {"2024-01-03  10:20", ""},
        {"2024-01-03 T", ""},
        {"1/2/20245", ""},
        {"13/1/2024", ""},
        {"2/29/2023", ""},
        {"1/2/2024 10", ""},
        {"1/2/2024 10:30 XM", ""},
        {"1/2/2024 10:30 PM x", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        bool ok = false;
        // The result already includes its single quotes, so it can stand in SQL as it is; a
        // refused literal gives an empty string.
        const QString stored = JetSql::storedDateText(QString::fromLatin1(c.literal), &ok);
        EXPECT_EQ(stored.toStdString(), c.stored) << c.literal;
        // The empty expected text doubles as the mark for a refusal, so ok must be true exactly
        // when the first character is not the terminator.
        EXPECT_EQ(ok, *c.stored != '\0') << c.literal;
    }
}

// Texts built in a loop differ in their numbers only: each keeps its own.
TEST(JetSqlTranslator, TextsOfOneShapeKeepTheirOwnNumbers)
{
    struct Case { const char *jet; const char *sqlite; };
    // Neighbours share a shape and run one after the other, so a number carried over from the
    // first would show in the second. Numbers may also change places: 3, 1.5, .25, 2 comes out as
    // 1.5, .25, 2, 3 once TOP has become LIMIT. They keep their spelling, as in .25 and 1E-3, and
    // the quoted '5' is text, not a number.
    const Case cases[] = {
        {"SELECT TOP 3 a FROM t WHERE b = 1.5 AND c > .25 ORDER BY 2",
         "SELECT a FROM t WHERE (b = 1.5) AND (c > .25) ORDER BY 2 LIMIT 3"},
        {"SELECT TOP 40 a FROM t WHERE b = 7 AND c > 1E-3 ORDER BY 1",
         "SELECT a FROM t WHERE (b = 7) AND (c > 1E-3) ORDER BY 1 LIMIT 40"},
        {"UPDATE t SET n = n + 1 WHERE Counter = 17 AND s = '5'", "UPDATE t SET n = (n + 1) WHERE (Counter = 17) AND (s = '5')"},
        {"UPDATE t SET n = n + 22 WHERE Counter = 333 AND s = '5'", "UPDATE t SET n = (n + 22) WHERE (Counter = 333) AND (s = '5')"},
        {"CREATE TABLE x (a TEXT(10), b INTEGER DEFAULT 1)", "CREATE TABLE x (a TEXT(10) COLLATE JETNOCASE, b INTEGER DEFAULT 1)"},
        {"CREATE TABLE x (a TEXT(20), b INTEGER DEFAULT 2)", "CREATE TABLE x (a TEXT(20) COLLATE JETNOCASE, b INTEGER DEFAULT 2)"},
    };
    for (const Case &c : cases) {
        const auto t = translate(QString::fromUtf8(c.jet));
        EXPECT_TRUE(t.ok) << c.jet << " : " << t.error.toStdString();
        EXPECT_EQ(t.sql.toStdString(), c.sqlite) << c.jet;
    }
    // A text that does not translate names itself, whatever its numbers.
    for (const char *broken : {"SELECT (a FROM t WHERE b = 1", "SELECT (a FROM t WHERE b = 2"}) {
        const auto t = translate(QString::fromUtf8(broken));
        EXPECT_FALSE(t.ok);
        EXPECT_EQ(t.sql.toStdString(), broken);
    }
}
