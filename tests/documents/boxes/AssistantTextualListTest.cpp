/*
 * Exercises a form that turns a list of numbers typed as text into rows of TranspVolumes and
 * composes the text again from those rows. A document is picked by ND and DocType, and Counter
 * gives the order. setTextualList reads its text into the table only if the document has no rows
 * yet; otherwise the rows win. Edits go through the grid and reach the table on Update, while
 * counters are made dense on loading and on leaving. The tests compare the stored rows with the
 * composed text, the labels and the recorded messages.
 */
#include "documents/boxes/frmAssistantTextualList.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/mdlDecimalInString.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString Nd = QStringLiteral("10005020/261226/00/00001");
const int Kind = 2;
const QString VolumesRead = QStringLiteral("Числа объёмов, перечисленные в тексте, автоматически прочитаны и "
                                           "занесены в таблицу. Проверьте, что прочитаны правильно.");

class AssistantTextualListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The separator is shared by the whole process. With a comma, "12,5" is read as 12.5 and
        // written back as "12,5" whatever the locale of the machine.
        mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE TranspVolumes (ND VARCHAR(50), DocType SMALLINT, "
                                              "Counter INTEGER, Volume DOUBLE)")));
    }

    void TearDown() override { mdlDecimalInString::SetLocaleDecimalSeparator(QString()); }

    void insert(const QString &nd, int kind, int counter, const QVariant &volume)
    {
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO TranspVolumes (ND, DocType, Counter, Volume) "
                                              "VALUES (?1, ?2, ?3, ?4)"),
                               {nd, kind, counter, volume}));
    }

    // Constructing the form already loads the rows and renumbers them, so rows a test needs must
    // be inserted before this call.
    std::unique_ptr<frmAssistantTextualList> open()
    {
        return std::make_unique<frmAssistantTextualList>(nullptr, frmAssistantTextualList::Document{&db, Nd, Kind});
    }

    // "counter:volume" of the document's rows in the order of the counters.
    QString stored(const QString &nd = Nd)
    {
        // Volumes come out through QVariant with a decimal point, unlike the comma in TextualList.
        // A failed query gives the same empty string as a document without rows.
        auto rs = Recordset::open(db, QStringLiteral("SELECT Counter, Volume FROM TranspVolumes WHERE ND = ?1 "
                                                     "AND DocType = ?2 ORDER BY Counter"),
                                  Recordset::Snapshot, {nd, Kind});
        QStringList out;
        for (; rs && !rs->isEOF(); rs->moveNext())
            out << rs->value(0).toString() + QLatin1Char(':') + rs->value(1).toString();
        return out.join(QLatin1Char(' '));
    }

    static QString labelText(const frmAssistantTextualList &form, const char *name)
    {
        return form.findChild<QLabel *>(QString::fromLatin1(name))->text();
    }

    // Lets queued work finish before a test looks at the result; it takes several rounds because
    // handling one event may post another.
    static void flush()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    TempHome home;
    ScriptedAnswerer answers;
    // Declared after home and therefore destroyed before it, so the file is closed when its
    // directory goes.
    Database db;
};

} // namespace

TEST(AssistantTextualList, TheDelimiterOfAListText)
{
    struct Case { const char *text; const char *delimiter; };
    // The delimiter is the whole run of characters up to the next digit, so "10; 20" gives "; "
    // with the blank. A comma or point that may be decimal gives way to a later delimiter, as in
    // "12,5;14;16" or "10.5,20", but is taken when nothing else follows, as in "10.5". A leading
    // blank is skipped, and a lone number has no delimiter.
    const Case cases[] = {
        {"12,5;14;16", ";"}, {"10,20,30", ","}, {"10.5,20", ","}, {"10 20 30", " "}, {"10.5", "."},
        {"10,5.20", ","},     {"1.5.7", "."},     {"10; 20", "; "},  {"10;20;", ";"},   {"12", ""},
        {"", ""},             {" 10;20", ";"},    {"10.5;", ";"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frmAssistantTextualList::FirstNonNumericTillNumeric(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.delimiter))
            << c.text;
}

TEST_F(AssistantTextualListTest, ABoxTextIsReadIntoTheTable)
{
    insert(QStringLiteral("other"), Kind, 1, 99.0); // another document
    auto form = open();
    form->setTextMaxLength(50);
    // The semicolon is recognised as delimiter, so the commas are decimal and three volumes get
    // the counters 1 to 3.
    form->setTextualList(QStringLiteral("12,5;14;16"));
    EXPECT_EQ(answers.texts(), QStringList{VolumesRead});
    EXPECT_EQ(stored(), QStringLiteral("1:12.5 2:14 3:16"));
    // This row has the same DocType, so only the comparison of ND protects it.
    EXPECT_EQ(stored(QStringLiteral("other")), QStringLiteral("1:99"));
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("txtDelimiter"))->text(), QStringLiteral(";"));
    EXPECT_EQ(form->TextualList(), QStringLiteral("12,5;14;16"));
    EXPECT_EQ(labelText(*form, "lblRowCount"), QStringLiteral("3"));

    // the delimiter box changes the composed text
    form->findChild<QLineEdit *>(QStringLiteral("txtDelimiter"))->setText(QStringLiteral(" / "));
    // Only the composed text follows the delimiter box; the volumes are the same three.
    EXPECT_EQ(form->TextualList(), QStringLiteral("12,5 / 14 / 16"));
    // This count is handed in by the caller and is independent of the three rows in the table.
    form->setTranspCount(2);
    EXPECT_EQ(labelText(*form, "lblTranspCount"), QStringLiteral("2"));
}

TEST_F(AssistantTextualListTest, RowsOfTheDocumentAreKept)
{
    insert(Nd, Kind, 2, 7.0);
    insert(Nd, Kind, 5, 3.5);
    auto form = open();
    EXPECT_EQ(stored(), QStringLiteral("1:7 2:3.5")); // renumbered densely on loading
    // The document has rows, so the numbers 1, 2 and 3 are not read in and no message appears.
    form->setTextualList(QStringLiteral("1;2;3"));
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(stored(), QStringLiteral("1:7 2:3.5"));
    EXPECT_EQ(form->TextualList(), QStringLiteral("7;3,5"));

    // DocType 3 has no rows under the same ND, and an empty text neither creates any nor causes a
    // message.
    auto empty = std::make_unique<frmAssistantTextualList>(nullptr, frmAssistantTextualList::Document{&db, Nd, 3});
    empty->setTextualList(QString());
    EXPECT_EQ(empty->TextualList(), QString());
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(AssistantTextualListTest, ARowWithoutAVolumeIsRemovedWhenSaved)
{
    insert(Nd, Kind, 1, 10.0);
    insert(Nd, Kind, 2, 20.0);
    insert(Nd, Kind, 3, 30.0);
    auto form = open();
    TDBGrid *grid = form->grid();
    // Indexes count from zero: row 1 is the volume 20, and column 1 is the volume.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    grid->recordModel()->setCellText(1, 1, QString());
    ASSERT_TRUE(grid->Update());
    flush();
    // Emptying the volume deletes the record instead of storing a null. The gap between counters 1
    // and 3 stays while the form is open.
    EXPECT_EQ(stored(), QStringLiteral("1:10 3:30"));
    EXPECT_EQ(form->TextualList(), QStringLiteral("10;30"));
    EXPECT_EQ(labelText(*form, "lblRowCount"), QStringLiteral("2"));

    form->reject(); // leaving renumbers
    EXPECT_EQ(stored(), QStringLiteral("1:10 2:30"));
}

TEST_F(AssistantTextualListTest, ANewRowGetsTheNextNumberAndTheDocument)
{
    insert(Nd, Kind, 1, 10.0);
    auto form = open();
    TDBGrid *grid = form->grid();
    // The index just past the last record is the grid's row for a new one, here 1.
    const int addRow = grid->recordModel()->recordRows();
    grid->setCurrentIndex(grid->model()->index(addRow, 1));
    grid->recordModel()->setCellText(addRow, 1, QStringLiteral("4,5"));
    ASSERT_TRUE(grid->Update());
    flush();
    // Only the volume was typed. The form supplied counter 2, and since stored() filters by ND and
    // DocType, finding the row proves that both were filled in.
    EXPECT_EQ(stored(), QStringLiteral("1:10 2:4.5"));
    EXPECT_EQ(form->TextualList(), QStringLiteral("10;4,5"));
}

TEST_F(AssistantTextualListTest, DoneIsRefusedWhileTheTextIsTooLong)
{
    insert(Nd, Kind, 1, 12.5);
    insert(Nd, Kind, 2, 14.0);
    insert(Nd, Kind, 3, 16.0);
    auto form = open();
    // The composed text has 10 characters, four more than allowed.
    form->setTextMaxLength(6);
    form->setTextualList(QStringLiteral("12,5;14;16"));
    auto *warning = form->findChild<QLabel *>(QStringLiteral("lblOverflow"));
    auto *ok = form->findChild<QPushButton *>(QStringLiteral("cmdOK"));
    // isVisible() is false for any child of a hidden window, so the warning can be checked only
    // once the form is shown.
    form->show();
    EXPECT_TRUE(warning->isVisible());

    ok->click();
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("10 знаков при допустимых 6")));
    EXPECT_FALSE(form->UserActOk());
    EXPECT_TRUE(form->isVisible());

    // The limit is inclusive: 10 characters fit into 10, and the warning goes at once without any
    // edit of the rows.
    form->setTextMaxLength(10);
    EXPECT_FALSE(warning->isVisible());
    ok->click();
    EXPECT_TRUE(form->UserActOk());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->TextualList(), QStringLiteral("12,5;14;16"));

    form->show(); // shown again: not confirmed yet
    EXPECT_FALSE(form->UserActOk());
}

TEST_F(AssistantTextualListTest, NoTableShowsAnEmptyGrid)
{
    // The table is dropped before the form opens, so that loading fails; the form must report this
    // and still be usable.
    ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE TranspVolumes")));
    auto form = open();
    EXPECT_EQ(form->TextualList(), QString());
    EXPECT_FALSE(answers.texts().isEmpty()); // the failure was reported
    form->setTextualList(QStringLiteral("1;2"));
    // Even without the table, the text that was set is returned.
    EXPECT_EQ(form->TextualList(), QStringLiteral("1;2"));
}

TEST_F(AssistantTextualListTest, DeleteRemovesTheMarkedRows)
{
    for (int i = 1; i <= 4; ++i)
        insert(Nd, Kind, i, i * 10.0);
    auto form = open();
    form->show();
    TDBGrid *grid = form->grid();
    grid->setFocus();
    // Rows 0 and 2 get marked, which are the volumes 10 and 30, so that 20 and 40 must remain.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    grid->SelBookmarksAdd(grid->Bookmark());
    grid->setCurrentIndex(grid->model()->index(2, 1));
    QTest::keyClick(grid, Qt::Key_Space); // with marks, Space marks the current row too
    EXPECT_EQ(grid->SelBookmarksCount(), 2);

    // The answer has to be waiting before the key is sent, because the question comes up while
    // Delete is handled.
    answers.push(MessageSeam::Yes);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("Удалить строки?")});
    EXPECT_EQ(form->TextualList(), QStringLiteral("20;40"));
    EXPECT_EQ(labelText(*form, "lblRowCount"), QStringLiteral("2"));
    form->reject();
    // Leaving turned the remaining counters 2 and 4 into 1 and 2.
    EXPECT_EQ(stored(), QStringLiteral("1:20 2:40"));
}
