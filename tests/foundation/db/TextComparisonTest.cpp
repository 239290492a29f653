/*
 * Checks that texts compare without regard to case in Jet queries, indexes, tables made by
 * queries, recordset finds, filters and sorts, and joins. The fixture fills the table Firms with
 * names in mixed case, and column() turns a query's result into one string to compare. Other tests
 * hold the SQLite collation JETNOCASE against the program's own compareText, compareTexts and
 * hashText, which must agree with it because rows held in memory are searched outside SQLite. The
 * rest make sure that indexes still serve the look-ups and that an unknown name is an error and
 * not a text.
 */
#include "foundation/db/Database.h"
#include "foundation/db/JetConvert.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace zavUtilitiesDB;

namespace {

// Rows written in mixed case, in a table made through the database layer.
class TextComparison : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral(
            "CREATE TABLE Firms (Counter INTEGER PRIMARY KEY, NAME VARCHAR(50) NOT NULL, CITY TEXT(30), ND VARCHAR(10), "
            "Qty SMALLINT)")));
        // With this index a name that differs from another only in case is a duplicate.
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE UNIQUE INDEX Firms_NAME ON Firms (NAME)")));
        // Qty numbers the rows from 1 to 6 in this order, so a list of Qty tells which rows a
        // query found: 4 is Ёжиков, 5 is Ершов. In mixed case, three rows lie in Москва, two in
        // Тверь and one in Орёл. ND holds digits as text.
        const char *const rows[][3] = {
            {"ПЕТРОВ", "МОСКВА", "10"}, {"иванов", "москва", "9"}, {"Сидоров", "Москва", "100"},
            {"Ёжиков", "Тверь", "2"},   {"Ершов", "ТВЕРЬ", "20"},  {"жуков", "Орёл", "3"},
        };
        int qty = 0;
        for (const auto &row : rows)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Firms (NAME, CITY, ND, Qty) VALUES (?1, ?2, ?3, ?4)"),
                                   {QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2]), ++qty}));
    }

    // The first column of every row of a Jet query, joined by ",".
    QString column(const QString &jetSql)
    {
        // A query that does not open gives "failed" with the error number, so the test output
        // shows the reason. No rows give an empty string.
        auto rs = Recordset::open(db, jetSql, Recordset::Snapshot);
        if (!rs)
            return QStringLiteral("failed %1").arg(PendingError::number());
        QStringList out;
        for (; !rs->isEOF(); rs->moveNext())
            out << rs->value(0).toString();
        return out.join(QLatin1Char(','));
    }

    TempHome home;
    Database db;
};

TEST_F(TextComparison, ComparisonsOrderingsAndGroupsIgnoreCase)
{
    struct Case { const char *jet; const char *expected; };
    // ё is a letter of its own between е and ж: if it counted as е, Ёжиков would come before
    // Ершов, since ж precedes р. NAME < 'ж' finds 4 and 5 but not жуков, which begins with the
    // whole of 'ж' and is longer. CITY groups come out as Москва 3, Орёл 1, Тверь 2. A number in
    // ORDER BY means a column's position. ND > '3' finds "9" alone, because "10", "100", "2" and
    // "20" start with lower digits.
    const Case cases[] = {
        {"SELECT Qty FROM Firms WHERE CITY = 'МОСКВА' ORDER BY Qty", "1,2,3"},
        {"SELECT Qty FROM Firms WHERE NAME = 'петров'", "1"},
        {"SELECT Qty FROM Firms WHERE CITY <> 'москва' ORDER BY Qty", "4,5,6"},
        {"SELECT Qty FROM Firms WHERE NAME < 'ж' ORDER BY Qty", "4,5"},
        {"SELECT Qty FROM Firms WHERE NAME > 'сидоров'", ""},
        {"SELECT Qty FROM Firms WHERE NAME IN ('ИВАНОВ', 'ЖУКОВ') ORDER BY Qty", "2,6"},
        {"SELECT Qty FROM Firms WHERE NAME BETWEEN 'Е' AND 'Ж' ORDER BY Qty", "4,5"},
        {"SELECT NAME FROM Firms ORDER BY NAME", "Ершов,Ёжиков,жуков,иванов,ПЕТРОВ,Сидоров"},
        {"SELECT NAME FROM Firms ORDER BY NAME DESC", "Сидоров,ПЕТРОВ,иванов,жуков,Ёжиков,Ершов"},
        {"SELECT Count(*) FROM Firms GROUP BY CITY ORDER BY CITY", "3,1,2"},
        {"SELECT Count(*) FROM (SELECT DISTINCT CITY FROM Firms)", "3"},
        {"SELECT Min(NAME) & '/' & Max(NAME) FROM Firms", "Ершов/Сидоров"},
        {"SELECT Qty FROM Firms WHERE CITY Like 'орёл'", "6"},
        // expressions compare and sort their texts as columns do
        {"SELECT Qty FROM Firms WHERE Trim(NAME) = 'петров'", "1"},
        {"SELECT Qty FROM Firms WHERE UCase(CITY) IN ('москва') ORDER BY Qty", "1,2,3"},
        {"SELECT Qty FROM Firms WHERE CITY & '' BETWEEN 'т' AND 'тверь' ORDER BY Qty", "4,5"},
        {"SELECT Count(*) FROM Firms WHERE 'abc' = 'ABC'", "6"},
        {"SELECT Mid(NAME, 1, 3) AS K FROM Firms ORDER BY K", "Ерш,Ёжи,жук,ива,ПЕТ,Сид"},
        {"SELECT Count(*) FROM Firms GROUP BY Trim(CITY) ORDER BY Trim(CITY)", "3,1,2"},
        {"SELECT Qty FROM Firms ORDER BY 1 DESC", "6,5,4,3,2,1"},
        {"SELECT Count(*) FROM (SELECT DISTINCT Trim(CITY) AS C FROM Firms)", "3"},
        {"SELECT Min(Trim(NAME)) & '/' & Max(Trim(NAME)) FROM Firms", "Ершов/Сидоров"},
        // numbers kept as texts compare as texts, as before
        {"SELECT ND FROM Firms WHERE ND > '3' ORDER BY ND", "9"},
        {"SELECT ND FROM Firms ORDER BY ND", "10,100,2,20,3,9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(QString::fromUtf8(c.jet)), QString::fromUtf8(c.expected)) << c.jet;
}

TEST_F(TextComparison, TheCollationOrdersAsTheProgramComparesTexts)
{
    const char *const pairs[][2] = {
        {"abc", "ABC"}, {"abd", "ABC"}, {"Ёж", "ёж"}, {"ёж", "еж"}, {"ёж", "жук"}, {"Ель", "ёлка"},
        {"ООО Ромашка 12", "ооо ромашка 2"}, {"ООО Ромашка", "ООО Ромашка 1"}, {"Я", "я"}, {"Ѓ", "ѓ"},
        {"ÄRGER", "ärger"}, {"z", "а"}, {"", "a"}, {"10", "9"}, {"A1", "a1 "},
    };
    // Turns the collation's answer into the 0, -1 or 1 that the C++ functions give. The parameters
    // have no collation of their own, so the one written after ?2 governs the whole comparison.
    SqliteStatement st(db.handle(), QStringLiteral("SELECT CASE WHEN ?1 = ?2 COLLATE JETNOCASE THEN 0 "
                                                    "WHEN ?1 < ?2 COLLATE JETNOCASE THEN -1 ELSE 1 END"));
    for (const auto &pair : pairs) {
        const QString a = QString::fromUtf8(pair[0]), b = QString::fromUtf8(pair[1]);
        // Both orders are tried: swapping the texts must swap the sign, and equal texts must stay
        // equal.
        for (const auto &[left, right] : {std::pair {a, b}, std::pair {b, a}}) {
            st.reset();
            st.bind(1, left);
            st.bind(2, right);
            ASSERT_TRUE(st.step());
            EXPECT_EQ(st.value(0).toInt(), JetConvert::compareText(left, right, true))
                << left.toStdString() << " / " << right.toStdString();
        }
    }
    // the held texts compare as the collation compares, characters beyond the first plane included
    const char *const beyond[][2] = {{"a\U0001F600", "a\uFF21"}, {"\U0001F600", "\U0001F601"}, {"ж\U0001F600", "Ж"}};
    // long shared starts, told apart at every place of a group of four characters
    const char *const longer[][2] = {
        {"10005020/211226/0001234", "10005020/211226/0001235"}, {"10005020/211226/0001234", "10005020/211226/000123"},
        {"abcdefgh", "abcdefgH"}, {"abcdefgh", "abcdeFgi"}, {"abcdeёgh", "abcdeеgh"}, {"abcd\U0001F600", "abcd\U0001F601"},
        {"abc\U0001F600x", "abc\U0001F601x"}, {"abc\U0001F600x", "abc\uFF21x"}, {"ABCDEFGHIJ", "abcdefghij"},
        {"ОООРомашка", "оооромашкА"}, {"ОООРомашка", "оооромашкБ"},
    };
    // U+1F600 is held in a QString as two units, the first D83D. By units it comes before U+FF21,
    // by code points after it, so both sides must have chosen the same order. Among the long
    // texts, "abcdefgh" and "abcdeFgi" differ by case at the sixth letter and in earnest at the
    // eighth: the comparison may not stop at the first unlike pair.
    for (const auto &pair : {pairs[0], pairs[2], pairs[3], pairs[5], pairs[6], pairs[7], pairs[10], pairs[12], pairs[14],
                             beyond[0], beyond[1], beyond[2], longer[0], longer[1], longer[2], longer[3], longer[4],
                             longer[5], longer[6], longer[7], longer[8], longer[9], longer[10]}) {
        const QString a = QString::fromUtf8(pair[0]), b = QString::fromUtf8(pair[1]);
        for (const auto &[left, right] : {std::pair {a, b}, std::pair {b, a}}) {
            st.reset();
            st.bind(1, left);
            st.bind(2, right);
            ASSERT_TRUE(st.step());
            EXPECT_EQ(st.value(0).toInt(), JetFunctions::compareTexts(left, right))
                << left.toStdString() << " / " << right.toStdString();
        }
    }
    // texts the collation holds equal hash alike (finds over held rows look by the hash first)
    for (const auto &pair : {pairs[0], pairs[2], pairs[3], pairs[8], pairs[9], pairs[10], pairs[14], beyond[0], beyond[1]}) {
        const QString a = QString::fromUtf8(pair[0]), b = QString::fromUtf8(pair[1]);
        // Texts that compare equal must hash equal, or a find that goes by the hash would miss
        // rows. The other branch holds for the pairs chosen here, such as ёж and еж; in general
        // two unequal texts may share a hash.
        if (JetFunctions::compareTexts(a, b) == 0)
            EXPECT_EQ(JetFunctions::hashText(a), JetFunctions::hashText(b)) << a.toStdString() << " / " << b.toStdString();
        else
            EXPECT_NE(JetFunctions::hashText(a), JetFunctions::hashText(b)) << a.toStdString() << " / " << b.toStdString();
    }
    // The case differs before and after the emoji, so folding has to carry on correctly past a
    // character of two units.
    EXPECT_EQ(JetFunctions::hashText(QString::fromUtf8("Ж\U0001F600ёЛКА")), JetFunctions::hashText(QString::fromUtf8("ж\U0001F600Ёлка")));
    // broken UTF-8 compares without reading past either text
    SqliteStatement broken(db.handle(), QStringLiteral("SELECT CAST(X'D0' AS TEXT) < CAST(X'D096' AS TEXT) COLLATE JETNOCASE, "
                                                        "CAST(X'80D0' AS TEXT) = CAST(X'80D0' AS TEXT) COLLATE JETNOCASE"));
    // X'D0' is the first byte of a two-byte letter with the second cut off, and X'D096' is a whole
    // Ж. A decoder that believed the first byte would read beyond the end. The cut text must sort
    // first, and equal broken bytes must compare equal.
    ASSERT_TRUE(broken.step());
    EXPECT_EQ(broken.value(0).toInt(), 1);
    EXPECT_EQ(broken.value(1).toInt(), 1);
}

TEST_F(TextComparison, AUniqueIndexRefusesANameWrittenInAnotherCase)
{
    PendingError::clear();
    // Meets "ПЕТРОВ" in the unique index.
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO Firms (NAME) VALUES ('Петров')")));
    EXPECT_EQ(PendingError::number(), 3022);
    PendingError::clear();
    // One letter more makes it another name. The columns left out may be null; NAME is the one
    // declared NOT NULL.
    EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO Firms (NAME) VALUES ('Петрова')")));
}

TEST_F(TextComparison, TablesMadeByQueriesAndCopiesCompareTheSameWay)
{
    // Place is made by an expression, and in SQLite an expression carries no collation, so this is
    // where the rule could get lost on the way to the new table. The query below finds row 2 by
    // NAME and row 6 by Place.
    ASSERT_TRUE(db.execute(QStringLiteral("SELECT NAME, CITY & '' AS Place, Qty INTO Copy FROM Firms")));
    EXPECT_EQ(column(QStringLiteral("SELECT Qty FROM Copy WHERE NAME = 'ИВАНОВ' OR Place = 'орёл' ORDER BY Qty")),
              QStringLiteral("2,6"));
    // A column added later has to compare like those the table was made with.
    ASSERT_TRUE(db.execute(QStringLiteral("ALTER TABLE Copy ADD COLUMN Note VARCHAR(20)")));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Copy SET Note = 'Да' WHERE Qty = 1")));
    EXPECT_EQ(column(QStringLiteral("SELECT Qty FROM Copy WHERE Note = 'ДА'")), QStringLiteral("1"));
}

TEST_F(TextComparison, RecordsetsFindFilterAndSortIgnoringCase)
{
    for (int type : {int(Recordset::Dynaset), int(Recordset::Snapshot)}) {
        auto rs = Recordset::open(db, QStringLiteral("SELECT NAME, CITY, Qty FROM Firms ORDER BY Qty"), type);
        ASSERT_TRUE(rs);
        // The return value says that the search ran; noMatch() says whether it found a row. The
        // rows are in order of Qty, so the first Тверь is 4 and the next is 5.
        ASSERT_TRUE(rs->findFirst(QStringLiteral("CITY = 'тверь'")));
        EXPECT_FALSE(rs->noMatch());
        EXPECT_EQ(rs->value(QStringLiteral("Qty")).toInt(), 4) << type;
        ASSERT_TRUE(rs->findNext(QStringLiteral("CITY = 'тверь'")));
        EXPECT_EQ(rs->value(QStringLiteral("Qty")).toInt(), 5) << type;
        ASSERT_TRUE(rs->findFirst(QStringLiteral("NAME = 'СИДОРОВ'")));
        EXPECT_EQ(rs->value(QStringLiteral("Qty")).toInt(), 3) << type;

        rs->setFilter(QStringLiteral("CITY = 'МОСКВА'"));
        rs->setSort(QStringLiteral("NAME"));
        // The filter and the sort are applied in the recordset returned here, which is the one
        // read below.
        auto filtered = rs->openFiltered();
        ASSERT_TRUE(filtered);
        QStringList names;
        for (; !filtered->isEOF(); filtered->moveNext())
            names << filtered->value(QStringLiteral("NAME")).toString();
        // In order of character codes the capitals would come first and give ПЕТРОВ, Сидоров,
        // иванов.
        EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("иванов,ПЕТРОВ,Сидоров")) << type;
    }
}

TEST_F(TextComparison, RecordsetsHeldInMemoryFindAndFilterIgnoringCase)
{
    auto source = Recordset::open(db, QStringLiteral("SELECT NAME, Qty FROM Firms ORDER BY Qty"), Recordset::Snapshot);
    ASSERT_TRUE(source);
    // No table stands behind this recordset: its columns are built from declared types and its
    // rows are appended one by one. Case must be ignored here as it is in a query on Firms.
    auto rs = Recordset::inMemory(db, QStringLiteral("Names"),
                                  {DbTypes::fromDeclaredType(QStringLiteral("NAME"), QStringLiteral("VARCHAR(50)")),
                                   DbTypes::fromDeclaredType(QStringLiteral("Qty"), QStringLiteral("SMALLINT"))});
    for (; !source->isEOF(); source->moveNext())
        rs->appendRow({source->value(0), source->value(1)});
    ASSERT_TRUE(rs->findFirst(QStringLiteral("NAME = 'ЖУКОВ'")));
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("Qty")).toInt(), 6);
    rs->setFilter(QStringLiteral("NAME < 'Ж'"));
    auto filtered = rs->openFiltered();
    ASSERT_TRUE(filtered);
    // Ершов and Ёжиков; жуков is longer than 'Ж' and comes after it.
    EXPECT_EQ(filtered->recordCount(), 2);
}

TEST_F(TextComparison, TheLookUpsByNumberAndByNameStayOnTheirIndexes)
{
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TABLE QENPRIM (Counter INTEGER PRIMARY KEY, ND VARCHAR(50) NOT NULL, G07 VARCHAR(255))")));
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE UNIQUE INDEX QENPRIM_ND ON QENPRIM (ND)")));
    // Each query is paired with the index its plan has to name. If the comparison and the index
    // used different collations, SQLite could not use the index and would read the whole table.
    const struct { const char *jet; const char *index; } cases[] = {
        {"SELECT * FROM QENPRIM WHERE ND = ?1", "QENPRIM_ND"},
        {"SELECT * FROM QENPRIM WHERE ND = 'a' ORDER BY ND", "QENPRIM_ND"},
        {"SELECT Counter FROM Firms WHERE NAME = ?1", "Firms_NAME"},
        {"SELECT NAME FROM Firms WHERE NAME >= 'И' ORDER BY NAME", "Firms_NAME"},
    };
    for (const auto &c : cases) {
        // SQLite is asked about the translated text, since that is what would run. ?1 can stay
        // unbound because only the plan is read.
        SqliteStatement plan(db.handle(), QStringLiteral("EXPLAIN QUERY PLAN ") + JetSql::translate(QString::fromUtf8(c.jet)).sql);
        ASSERT_TRUE(plan.isValid()) << c.jet;
        QStringList steps;
        while (plan.step())
            steps << plan.value(3).toString();
        const QString text = steps.join(QStringLiteral("; "));
        // A covering index answers without reading the table. That happens where NAME or Counter
        // is all that is wanted, as the index holds the row's key too.
        EXPECT_TRUE(text.contains(QStringLiteral("USING INDEX ") + QLatin1String(c.index))
                    || text.contains(QStringLiteral("USING COVERING INDEX ") + QLatin1String(c.index)))
            << c.jet << ": " << text.toStdString();
        // A temporary b-tree would mean that the rows are sorted after the look-up; the index has
        // to supply the order as well.
        EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE"))) << c.jet << ": " << text.toStdString();
    }
}

TEST_F(TextComparison, ANameThatIsNotThereIsAnError)
{
    // SQLite can take an unknown name in double quotes for a text. [NOSUCH] = 'NOSUCH' would then
    // hold for every row, and the UPDATE would set each Qty to 0.
    const char *const statements[] = {
        "SELECT * FROM Firms WHERE [NOSUCH] = 'NOSUCH'",
        "UPDATE Firms SET Qty = 0 WHERE [Firms].[NOSUCH] = 'NOSUCH'",
        "DELETE FROM Firms WHERE NAM = 'ПЕТРОВ'",
    };
    for (const char *sql : statements) {
        PendingError::clear();
        EXPECT_FALSE(db.execute(QString::fromUtf8(sql))) << sql;
        EXPECT_EQ(PendingError::number(), 3061) << sql;
        EXPECT_TRUE(PendingError::description().contains(QStringLiteral("NOSUCH"))
                    || PendingError::description().contains(QStringLiteral("NAM"))) << sql;
    }
    PendingError::clear();
    // Six rows above zero: neither the UPDATE nor the DELETE touched the table.
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM Firms WHERE Qty > 0")), QStringLiteral("6"));

    auto rs = Recordset::open(db, QStringLiteral("SELECT NAME, Qty FROM Firms"), Recordset::Snapshot);
    ASSERT_TRUE(rs);
    // Firms has the column, but the query above selected NAME and Qty, and a filter sees the
    // recordset's own fields.
    rs->setFilter(QStringLiteral("CITY = 'МОСКВА'")); // the recordset has no CITY
    // The mistake comes out when the filter is applied: no recordset is returned and the error is
    // left pending.
    EXPECT_EQ(rs->openFiltered(), nullptr);
    EXPECT_EQ(PendingError::number(), 3061);
    PendingError::clear();
    // False stands for a search that could not run, unlike a search that finds nothing, which
    // noMatch() reports.
    EXPECT_FALSE(rs->findFirst(QStringLiteral("[CITY] = 'МОСКВА'")));
    EXPECT_EQ(PendingError::number(), 3061);
    PendingError::clear();
}

TEST_F(TextComparison, AMisspeltNameShowsTheErrorBoxWithTheStatement)
{
    // Cancel ends the attempt, so ExecuteSqlSafe returns false after one box.
    ScriptedAnswerer answers({MessageSeam::Cancel});
    EXPECT_FALSE(ExecuteSqlSafe(db, QStringLiteral("UPDATE Firms SET Qty = 0 WHERE [CITI] = 'Москва'"),
                                QStringLiteral("при проверке")));
    ASSERT_EQ(answers.shown().size(), 1);
    const QString details = answers.shown().at(0).text;
    EXPECT_TRUE(details.startsWith(QStringLiteral("Ошибка 3061 при проверке:"))) << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("CITI"))) << details.toStdString();
    // The error was shown to the user and is used up, so the next call does not find it.
    EXPECT_FALSE(PendingError::isSet());
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM Firms WHERE Qty = 0")), QStringLiteral("0"));
}

TEST_F(TextComparison, UpdateOverAJoinWritesTheJoinedValues)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Cities (Name VARCHAR(30), Code VARCHAR(3))")));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Cities VALUES ('москва', 'MOW'), ('ТВЕРЬ', 'TVR')")));
    // The join ignores case, so 'москва' reaches rows 1 to 3 and 'ТВЕРЬ' rows 4 and 5. The
    // condition takes out row 2, which leaves four. Row 6 has no partner in Cities and keeps its
    // "3", as row 2 keeps its "9".
    ASSERT_TRUE(db.execute(QStringLiteral(
        "UPDATE DISTINCTROW Firms INNER JOIN Cities ON Firms.CITY = Cities.Name SET Firms.ND = Cities.Code "
        "WHERE Firms.Qty <> 2")));
    EXPECT_EQ(db.recordsAffected(), 4);
    EXPECT_EQ(column(QStringLiteral("SELECT ND FROM Firms ORDER BY Qty")), QStringLiteral("MOW,9,MOW,TVR,TVR,3"));

    // A left join reaches each row of Firms. Орёл has no partner, so its ND becomes NULL, which &
    // reads as an empty text: ":60". Qty is multiplied once per row, even where the join finds
    // nothing.
    ASSERT_TRUE(db.execute(QStringLiteral(
        "UPDATE Firms AS f LEFT JOIN Cities AS c ON f.CITY = c.Name SET f.ND = c.Code, f.Qty = f.Qty * 10")));
    EXPECT_EQ(column(QStringLiteral("SELECT ND & ':' & Qty FROM Firms ORDER BY Qty")),
              QStringLiteral("MOW:10,MOW:20,MOW:30,TVR:40,TVR:50,:60"));

    // Only the table named before the star loses rows: the two of Тверь, with Qty 40 and 50.
    // Cities keeps both of its rows.
    ASSERT_TRUE(db.execute(QStringLiteral(
        "DELETE Firms.* FROM Firms INNER JOIN Cities ON Firms.CITY = Cities.Name WHERE Cities.Code = 'TVR'")));
    EXPECT_EQ(db.recordsAffected(), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT Qty FROM Firms ORDER BY Qty")), QStringLiteral("10,20,30,60"));
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM Cities")), QStringLiteral("2"));
}

} // namespace
