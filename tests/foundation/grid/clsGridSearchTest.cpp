/*
 * Checks type-ahead search in a data-bound grid, from the criteria strings it builds to the record
 * a key press lands on. The fixture opens a small table in a temporary database, binds a TDBGrid
 * to it and sends real key clicks. The search moves the shared recordset, so the tests read the
 * result there, from the search object's text and from the grid. The record count label is tested
 * on the same recordset, including one that is not read to its end.
 */
#include "foundation/db/Database.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/clsGridSearch.h"
#include "foundation/grid/clsRecCountInfo.h"
#include "foundation/grid/mdlGridSearch.h"
#include "support/TempHome.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A classifier list: a numeric code column and a name column, both read-only.
class GridSearchFixture : public ::testing::Test
{
protected:
    // The rows are inserted in rising Code order and the recordset sorts by Code, so a row's
    // position is also its place in the two lists below.
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("CLF.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Clf (Id INTEGER PRIMARY KEY, Name VARCHAR(30), "
                                              "Code INTEGER)")));
        // The names bring an apostrophe, a real asterisk, and AXB, which the pattern A*B would
        // also match if its asterisk were left a wildcard.
        const QStringList names = {QStringLiteral("Рыба"), QStringLiteral("O'Brien"), QStringLiteral("A*B"),
                                   QStringLiteral("AXB"), QStringLiteral("Мясо")};
        const int codes[] = {123, 145, 450, 500, 600};
        for (int i = 0; i < names.size(); ++i)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Clf (Name, Code) VALUES (?1, ?2)"),
                                   {names[i], codes[i]}));
        form.resize(500, 300);
        grid = new TDBGrid(&form);
        grid->resize(480, 280);
        grid->addColumn(QStringLiteral("Name"), QStringLiteral("Наименование"));
        grid->addColumn(QStringLiteral("Code"), QStringLiteral("Код товара"));
        grid->setAllowUpdate(false);
        data.database = &db;
        data.recordSource = QStringLiteral("SELECT * FROM Clf ORDER BY Code");
        data.recordset = Recordset::open(db, data.recordSource);
        ASSERT_TRUE(data.recordset);
        grid->setDataSource(&data);
        form.show();
    }

    // Clicks one key for each character. The conversion goes through Latin-1, so Cyrillic text
    // cannot be typed with it.
    void type(const QString &keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(grid, c.toLatin1());
    }

    // Reads the grid's own recordset, so it shows where a search has moved the current record.
    QVariant current(const char *field) const { return data.recordset->value(QString::fromLatin1(field)); }

    // Members are destroyed in reverse order: the search goes first, then the form with its child
    // grid, and only then the data control, database and directory they use. A new member that
    // refers to another belongs below it.
    TempHome home;
    Database db;
    DataControl data;
    QWidget form;
    TDBGrid *grid = nullptr;
    clsGridSearch search;
};

} // namespace

TEST(mdlGridSearchTest, CriteriaQuoteAndEscapeTheTypedText)
{
    struct Case { QString field; bool numeric; QString text; bool partial; QString expected; };
    // A numeric field is matched on its formatted text, so 45 can find 450. A partial search puts
    // an asterisk in front of the text too. Typed wildcards are put in brackets, an apostrophe is
    // doubled in the text, and a closing bracket is doubled in the field name.
    const Case cases[] = {
        {QStringLiteral("Code"), true, QStringLiteral("45"), false, QStringLiteral("FORMAT([Code]) Like '45*'")},
        {QStringLiteral("Name"), false, QStringLiteral("O'B"), true, QStringLiteral("UCASE([Name]) Like '*O''B*'")},
        {QStringLiteral("Name"), false, QStringLiteral("A*?#[B"), false,
         QStringLiteral("UCASE([Name]) Like 'A[*][?][#][[]B*'")},
        {QStringLiteral("Na]me"), false, QStringLiteral("X"), false, QStringLiteral("UCASE([Na]]me]) Like 'X*'")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlGrid::MakeSearchCriteria(c.field, c.numeric, c.text, c.partial), c.expected);
}

TEST_F(GridSearchFixture, KeyLikeColumnsAreFoundByCaption)
{
    EXPECT_FALSE(mdlGrid::IsKeyLikeColumn(*grid, 0));
    EXPECT_TRUE(mdlGrid::IsKeyLikeColumn(*grid, 1));
    grid->setCol(1);
    EXPECT_TRUE(mdlGrid::IsKeyLikeColumn(*grid, 99)); // outside: the current column
    grid->setCol(0);
    mdlGrid::MoveToKeyLikeColumn(*grid);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(GridSearchFixture, TypedDigitsGoToTheCodeAndAMissDropsTheLastKey)
{
    search.Init(&form, grid, &data, false, false);
    grid->setCol(1);
    type(QStringLiteral("45"));
    EXPECT_EQ(current("Code").toInt(), 450);
    EXPECT_EQ(search.SearchText(), QStringLiteral("45"));
    EXPECT_EQ(search.FoundStart(), 0);
    EXPECT_EQ(search.FoundLength(), 2);
    // No code starts with 459, so the 9 is dropped, and both the text and the current record stay
    // as they were.
    type(QStringLiteral("9"));
    EXPECT_EQ(search.SearchText(), QStringLiteral("45"));
    EXPECT_EQ(current("Code").toInt(), 450);
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(search.SearchText(), QStringLiteral("4"));
    // Moving through the rows with an arrow key ends the search, so the next key typed starts a
    // new text.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_TRUE(search.SearchText().isEmpty());
}

TEST_F(GridSearchFixture, FirstDigitInTheNameColumnMovesToTheCodeColumn)
{
    // The last argument is true only in this test; it goes with the jump from the name column to
    // the code column on a typed digit.
    search.Init(&form, grid, &data, false, true);
    grid->setCol(0);
    type(QStringLiteral("6"));
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(current("Code").toInt(), 600);
}

TEST_F(GridSearchFixture, ApostrophesAndWildcardsInTheTextMatchThemselves)
{
    // With partial search on, the text may stand anywhere in the name: 'B is found in O'Brien at
    // the zero-based position 1.
    search.Init(&form, grid, &data, true, false);
    grid->setCol(0);
    type(QStringLiteral("'B"));
    EXPECT_EQ(current("Name").toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(search.FoundStart(), 1);
    // The Down key clears the typed text; without it the next keys would be appended to 'B.
    QTest::keyClick(grid, Qt::Key_Down);
    // If the asterisk stayed a wildcard, O'Brien and AXB would match this text as well.
    type(QStringLiteral("*B"));
    EXPECT_EQ(current("Name").toString(), QStringLiteral("A*B"));
    QTest::keyClick(grid, Qt::Key_Down);
    type(QStringLiteral("X"));
    EXPECT_EQ(current("Name").toString(), QStringLiteral("AXB"));
}

TEST_F(GridSearchFixture, NoSearchWithMarkedRowsOrWhenTheHostSaysNo)
{
    search.Init(&form, grid, &data, false, false);
    grid->setCol(1);
    // One marked row is enough to keep typed keys out of the search.
    grid->SelBookmarksAdd(data.recordset->bookmark());
    type(QStringLiteral("5"));
    EXPECT_TRUE(search.SearchText().isEmpty());
    grid->clearSelBookmarks();
    // The host form switches the search off and on through a dynamic property. It takes effect on
    // the next key without another Init, as the typing below shows.
    form.setProperty("GridSearch_SearchEnabled", false);
    type(QStringLiteral("5"));
    EXPECT_TRUE(search.SearchText().isEmpty());
    form.setProperty("GridSearch_SearchEnabled", true);
    type(QStringLiteral("5"));
    EXPECT_EQ(search.SearchText(), QStringLiteral("5"));
    EXPECT_EQ(current("Code").toInt(), 500);
}

TEST_F(GridSearchFixture, RecordCountLabel)
{
    QLabel label(&form);
    clsRecCountInfo info;
    info.InitObjects(&label, &data);
    // Positions count from zero and the label counts from one, so position 3 is shown as record 4.
    data.recordset->setAbsolutePosition(3);
    info.InitInfo();
    EXPECT_EQ(label.text(), QStringLiteral("Запись 4 : Всего 5"));
    data.recordset->moveFirst();
    info.RefreshInfo();
    EXPECT_EQ(label.text(), QStringLiteral("Запись 1 : Всего 5"));
    // The label object was given the data control and not the recordset, so it follows the
    // replacement, here one with no rows.
    data.recordset = Recordset::open(db, QStringLiteral("SELECT * FROM Clf WHERE Code = 0"));
    info.InitInfo();
    EXPECT_EQ(label.text(), QStringLiteral("Таблица не содержит записей"));
}

TEST_F(GridSearchFixture, TypingFindsARowBeyondTheRowsReadSoFarAndTheCountNeedsNoneOfThem)
{
    // Adds the codes 1000 to 4000, which is 3001 rows, to the five from SetUp: 3006 in all.
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
        "INSERT INTO Clf (Name, Code) SELECT 'код ' || i, i FROM n")));
    data.recordset = Recordset::open(db, data.recordSource);
    grid->setDataSource(&data);
    QLabel label(&form);
    clsRecCountInfo info;
    info.InitObjects(&label, &data);
    info.InitInfo();
    EXPECT_EQ(label.text(), QStringLiteral("Запись 1 : Всего 3006"));
    // The total is already known here although fewer rows than that have been read, so counting
    // must not force the whole recordset to load.
    const int read = data.recordset->readCount();
    EXPECT_LT(read, 3006);

    search.Init(&form, grid, &data, false, false);
    grid->setCol(1);
    type(QStringLiteral("3500"));
    EXPECT_EQ(current("Code").toInt(), 3500);
    // Five rows come before code 1000, and 3500 lies 2500 rows after it, which gives the
    // zero-based row 2505 and record 2506 in the label.
    EXPECT_EQ(grid->Row(), 2505); // 123, 145, 450, 500, 600, then 1000 ...
    EXPECT_EQ(grid->Columns(1).Text(), QStringLiteral("3500"));
    // The search reads on only as far as it needs; the rows behind the match are not all loaded.
    EXPECT_LT(data.recordset->readCount(), 3006);
    info.RefreshInfo();
    EXPECT_EQ(label.text(), QStringLiteral("Запись 2506 : Всего 3006"));
}

// Punctuation is part of the typed text: "(" is no Down key and "!" no PageUp that would start the search anew.
TEST_F(GridSearchFixture, PunctuationTypedIntoTheSearchIsSearchedFor)
{
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Clf (Name, Code) VALUES ('SOAP (LIQUID)', 700), "
                                          "('SOAP (SOLID)!', 800), ('SOAP (SOLID)!&\"', 900)")));
    data.recordset = Recordset::open(db, data.recordSource);
    ASSERT_TRUE(data.recordset);
    grid->setDataSource(&data);
    search.Init(&form, grid, &data, false, false);
    grid->setCol(0);
    // The S after the bracket rules out the LIQUID row, so the first match is the one with code
    // 800.
    type(QStringLiteral("SOAP (S"));
    EXPECT_EQ(current("Name").toString(), QStringLiteral("SOAP (SOLID)!"));
    // These keys continue the same text. The ampersand is what moves the search from the row with
    // code 800 to the one with code 900. Had a bracket or exclamation mark restarted the search,
    // the text would no longer match from the start of the name.
    type(QStringLiteral("OLID)!&"));
    EXPECT_EQ(current("Name").toString(), QStringLiteral("SOAP (SOLID)!&\""));
}

// The prefix range of a text field finds what the Like criterion finds, for
// every typed text: case ignored, ё apart from е, quotes, wildcards and the
// highest letters; a text beyond Latin and Cyrillic keeps the Like criterion.
TEST_F(GridSearchFixture, ThePrefixRangeFindsWhatLikeFinds)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Names (Id INTEGER PRIMARY KEY, Name VARCHAR(30), Code INTEGER)")));
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE INDEX Names_Name ON Names (Name)")));
    // Several names differ only in case, in ё against е, or in length, and one is empty. These are
    // the places where an index range and a pattern match could part ways.
    const char *const names[] = {"ежи", "Ёлка", "ёж", "Елка", "яя", "Я", "zz~", "Z", "O'Brien", "o'b", "A*B",
                                 "A", "ab", "10130010/211226/0000002", "10130010/211226/00000", "", "Дом", "ДОМА"};
    for (const char *n : names)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Names (Name) VALUES (?1)"), {QString::fromUtf8(n)}));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Names (Name) VALUES (NULL)")));
    // Descending Id makes the order of the recordset differ from the order of the names, so both
    // criteria have to agree on the first match in the recordset and not just on the first name in
    // the range.
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM Names ORDER BY Id DESC"));
    ASSERT_TRUE(rs && rs->isUpdatable());
    const Field name(*rs, QStringLiteral("Name"));
    const char *const typed[] = {"Е", "ё", "ЁЛ", "ЕЛ", "Я", "ЯЯ", "ЯЯЯ", "Z", "ZZ~", "O'", "O'B", "A*", "A",
                                 "AB", "10130010/211226/0000", "10130010/211226/00000", "ДОМ", "ДОМА", "Б", "~"};
    for (const char *t : typed) {
        const QString text = QString::fromUtf8(t);
        const QString range = mdlGrid::TypeAheadCriteria(name, text, false);
        EXPECT_FALSE(range.contains(QStringLiteral("Like"))) << t;
        ASSERT_TRUE(rs->findFirst(range)) << t;
        // The outcome and the Id are kept before the second findFirst, which overwrites both
        // noMatch and the current record.
        const bool rangeFound = !rs->noMatch();
        const QVariant rangeRow = rangeFound ? rs->value(QStringLiteral("Id")) : QVariant();
        ASSERT_TRUE(rs->findFirst(mdlGrid::MakeSearchCriteria(QStringLiteral("Name"), false, text, false))) << t;
        // Some typed texts, such as Б and ЯЯЯ, match no name; then both criteria have to report no
        // match.
        EXPECT_EQ(rangeFound, !rs->noMatch()) << t;
        if (rangeFound && !rs->noMatch()) {
            EXPECT_EQ(rangeRow, rs->value(QStringLiteral("Id"))) << t;
        }
    }
    // The remaining checks cover the cases that keep the Like form: a letter outside the two
    // alphabets, a partial search, and a field that is not text.
    EXPECT_TRUE(mdlGrid::TypeAheadCriteria(name, QStringLiteral("Ä"), false).contains(QStringLiteral("Like")));
    EXPECT_TRUE(mdlGrid::TypeAheadCriteria(name, QStringLiteral("A"), true).contains(QStringLiteral("Like")));
    EXPECT_TRUE(mdlGrid::TypeAheadCriteria(Field(*rs, QStringLiteral("Code")), QStringLiteral("1"), false)
                    .contains(QStringLiteral("Like")));
}
