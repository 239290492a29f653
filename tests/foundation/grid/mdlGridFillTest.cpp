/*
 * Checks operations that change or read a goods grid as a whole: filling a column through a
 * dialog, writing records from field=value text, listing marked rows, merging equal cells and
 * moving to the next editable column. Dialogs and message boxes are answered by scripts, and the
 * questions they asked are compared too. Stored values are mostly read back from the database,
 * apart from the grid, so that a change which only reached the screen would be noticed.
 */
#include "GoodsGridFixture.h"

#include "foundation/grid/mdlGridFill.h"
#include "foundation/grid/mdlGridFocus.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/ui/frmAskParams.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The goods grid with values written into it from outside its cells.
class mdlGridFillTest : public GoodsGridFixture
{
protected:
    void TearDown() override
    {
        // The answerer captures this fixture and is set on the dialog class itself, so it has to
        // be removed before the fixture goes away.
        frmAskParams::setAnswerer({});
        GoodsGridFixture::TearDown();
    }

    // Marks rows by zero-based position, in the order given, without moving the current record.
    void mark(std::initializer_list<int> positions)
    {
        for (int position : positions)
            grid->SelBookmarksAdd(data.recordset->bookmarkAt(position));
    }

    // The parameter dialog answered with each typed text in turn, then cancelled.
    void typeIntoValueDialog(const QStringList &typed)
    {
        pendingTexts = typed;
        // Called for each dialog that opens, so a repeated question takes the next text. The texts
        // live in a member because they must outlast this method. Each dialog's label is noted, so
        // an empty list of labels later proves that no dialog was opened.
        frmAskParams::setAnswerer([this](frmAskParams &f) {
            labels << f.Label1.value(1)->text();
            if (pendingTexts.isEmpty()) {
                f.CancelButton->click();
                return;
            }
            f.Text1.at(1)->setText(pendingTexts.takeFirst());
            f.OKButton->click();
        });
    }

    // Reads the field through a new snapshot in G32 order, so it shows what is stored and not what
    // the grid holds. Nulls become a dash to keep their place in the text.
    QString column(const QString &field)
    {
        auto rs = Recordset::open(db, QStringLiteral("SELECT ") + field + QStringLiteral(" FROM Goods ORDER BY G32"),
                                  Recordset::Snapshot);
        QStringList out;
        for (; rs && !rs->isEOF(); rs->moveNext())
            out << (DbTypes::isNull(rs->value(0)) ? QStringLiteral("-") : rs->value(0).toString());
        return out.join(QLatin1Char(' '));
    }

    QStringList pendingTexts;
    QStringList labels;
};

} // namespace

TEST_F(mdlGridFillTest, AValueOfTheColumnsTypeGoesIntoEveryMarkedRowAfterTheQuestion)
{
    const QString mismatch = QStringLiteral("Введенное значение не соответствует типу графы (Число). Повторить ввод?");
    const QString put = QStringLiteral("Поместить значение '2,5' во все отмеченные записи?");
    const struct
    {
        QStringList typed;
        QList<int> buttons;
        QStringList questions;
        const char *qty;
    } cases[] = {
        // a number refused once, typed again, and confirmed
        {{"abc", "2,5"}, {MessageSeam::Yes, MessageSeam::Yes}, {mismatch, put}, "1.5 2.5 4.5 2.5 7.5 9 10.5"},
        // the question declined
        {{"2,5"}, {MessageSeam::No}, {put}, "1.5 3 4.5 6 7.5 9 10.5"},
        // no second try
        {{"abc"}, {MessageSeam::No}, {mismatch}, "1.5 3 4.5 6 7.5 9 10.5"},
        // the dialog cancelled
        {{}, {}, {}, "1.5 3 4.5 6 7.5 9 10.5"},
    };
    for (const auto &c : cases) {
        // Restores Qty to 1.5, 3, 4.5 and so on, so that no case depends on the one before it.
        ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET Qty = G32 * 1.5")));
        grid->clearSelBookmarks();
        // Positions 1 and 3 are the rows with G32 2 and 4, whose 3 and 6 become 2.5. The current
        // row 0 is not marked and must keep its 1.5.
        mark({1, 3});
        goTo(0, ColQty);
        typeIntoValueDialog(c.typed);
        ScriptedAnswerer local(c.buttons);
        mdlGrid::AutoFillSeveralRecordsInGrid(*grid, data);
        EXPECT_EQ(local.texts(), c.questions) << c.qty;
        if (!local.shown().isEmpty()) {
            EXPECT_EQ(local.shown().first().style, 36);
        }
        EXPECT_EQ(column(QStringLiteral("Qty")), QString::fromUtf8(c.qty));
        EXPECT_EQ(grid->SelBookmarksCount(), 2); // the marks stay
    }
    EXPECT_EQ(labels.value(0), QStringLiteral("Новое значение"));
}

TEST_F(mdlGridFillTest, WithoutMarksTheCurrentRowTakesTheValueAndDatesAreCheckedAsDates)
{
    goTo(2, ColDay);
    // The text has the form of a date, but February has no 31st day, so the value is checked and
    // not just its pattern.
    typeIntoValueDialog({QStringLiteral("31.02.2020")});
    {
        ScriptedAnswerer local({MessageSeam::No});
        mdlGrid::AutoFillSeveralRecordsInGrid(*grid, data);
        EXPECT_EQ(local.texts(), QStringList {QStringLiteral(
                                     "Введенное значение не соответствует типу графы (Дата). Повторить ввод?")});
    }
    typeIntoValueDialog({QStringLiteral("05.03.2024")});
    ScriptedAnswerer local({MessageSeam::Yes});
    mdlGrid::AutoFillSeveralRecordsInGrid(*grid, data);
    // With no marks only the current row, the third, is written. It is stored as an ISO date and
    // time, while the grid shows the same value as day, month and year.
    EXPECT_EQ(column(QStringLiteral("Day")), QStringLiteral("- - 2024-03-05T00:00:00.000 - - - -"));
    EXPECT_EQ(grid->recordModel()->cellText(2, ColDay), QStringLiteral("05.03.2024"));

    // A locked column or an unbound one is not filled.
    labels.clear();
    // The lock on ColDay stops the first call before any dialog; the second is stopped by the
    // unbound column.
    grid->Columns(ColDay).setLocked(true);
    mdlGrid::AutoFillSeveralRecordsInGrid(*grid, data);
    goTo(2, ColUnbound);
    mdlGrid::AutoFillSeveralRecordsInGrid(*grid, data);
    EXPECT_TRUE(labels.isEmpty());
}

TEST_F(mdlGridFillTest, RecordsFromFieldValuePairsAndTheRefusals)
{
    const struct
    {
        bool insert;
        bool allowed;
        const char *pairs;
        const char *numberField;
        const char *refusal;
    } refusals[] = {
        {true, false, "Name=x", "G32", "вставка записей в таблицу запрещена"},
        {false, false, "Name=x", "", "обновление записей в таблице запрещено"},
        {true, true, "Name=x; Nope=1", "G32", "поле Nope отсутствует в таблице"},
        {false, true, "Nope=1", "", "поле Nope отсутствует в таблице"},
        {true, true, "Name=x", "Missing", "поле Missing отсутствует в таблице"},
        {true, true, "Name=x", "Name", "поле Name не является числовым"},
    };
    for (const auto &c : refusals) {
        // Withholds only the right that the tested operation needs and grants the other, so a
        // refusal cannot come from the wrong check.
        grid->setAllowAddNew(!c.insert || c.allowed);
        grid->setAllowUpdate(c.insert || c.allowed);
        ScriptedAnswerer local;
        const QString pairs = QString::fromUtf8(c.pairs);
        const bool written = c.insert ? mdlGrid::InsertGridRecord(*grid, data, pairs, QString::fromUtf8(c.numberField))
                                      : mdlGrid::UpdateGridRecord(*grid, data, pairs);
        EXPECT_FALSE(written) << c.refusal;
        ASSERT_EQ(local.shown().size(), 1) << c.refusal;
        EXPECT_TRUE(local.texts().first().contains(QString::fromUtf8(c.refusal))) << local.texts().first().toStdString();
        EXPECT_TRUE(local.texts().first().contains(QStringLiteral("InsertGridRecord")));
    }
    // After all the refusals no row has been added, renamed or renumbered.
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:2 n3:3 n4:4 n5:5 n6:6 n7:7"));

    grid->setAllowAddNew(true);
    grid->setAllowUpdate(true);
    // Spaces around names and values are trimmed, and the decimal comma is understood. The number
    // field G32 gets 8, one more than the highest so far.
    EXPECT_TRUE(mdlGrid::InsertGridRecord(*grid, data, QStringLiteral("Name = new ; Qty=3,5"), QStringLiteral("G32")));
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:2 n3:3 n4:4 n5:5 n6:6 n7:7 new:8"));
    EXPECT_EQ(stored(QStringLiteral("Qty"), QStringLiteral("new")).toDouble(), 3.5);
    // The grid has moved to the inserted record.
    EXPECT_EQ(grid->recordModel()->cellText(grid->Row(), ColName), QStringLiteral("new"));

    goTo(1, ColName);
    // An empty value after the equals sign stores null, not an empty text.
    EXPECT_TRUE(mdlGrid::UpdateGridRecord(*grid, data, QStringLiteral("Name=upd;Places=")));
    EXPECT_TRUE(DbTypes::isNull(stored(QStringLiteral("Places"), QStringLiteral("upd"))));
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 upd:2 n3:3 n4:4 n5:5 n6:6 n7:7 new:8"));

    // A value the field cannot take is refused by the database and reported.
    ScriptedAnswerer local;
    EXPECT_FALSE(mdlGrid::UpdateGridRecord(*grid, data, QStringLiteral("Places=много")));
    EXPECT_EQ(local.shown().size(), 1);
    // The current row is still upd, and its Places stays null after the failed update. The dash at
    // the end is the inserted row, which was given no Places.
    EXPECT_EQ(column(QStringLiteral("Places")), QStringLiteral("10 - 30 40 50 60 70 -"));
}

TEST_F(mdlGridFillTest, MarkedRowsAsATableAndTheVisibleWidth)
{
    // The rows are marked out of order on purpose: the table follows the order of marking, so n4
    // comes before n2.
    mark({3, 1});
    const QList<QVariantList> table = mdlGrid::MarkedRowsTable(*grid, *data.recordset);
    const int name = data.recordset->fieldIndex(QStringLiteral("Name"));
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table.at(0).value(name).toString(), QStringLiteral("n4"));
    EXPECT_EQ(table.at(1).value(name).toString(), QStringLiteral("n2"));
    EXPECT_EQ(table.at(0).size(), data.recordset->fieldCount());
    grid->clearSelBookmarks();
    EXPECT_TRUE(mdlGrid::MarkedRowsTable(*grid, *data.recordset).isEmpty());

    // Each column gets a width of its own, so the sum also tells which one was left out.
    for (int c = 0; c < grid->ColumnCount(); ++c)
        grid->Columns(c).setWidth(50 + c);
    grid->Columns(ColNote).setVisible(false);
    int count = 0;
    // Column 6 is hidden, so its 50 + 6 is missing from the sum: 7 * 50 + 22 = 372.
    EXPECT_EQ(mdlGrid::VisibleColumnsWidth(*grid, &count), 8 * 50 + (0 + 1 + 2 + 3 + 4 + 5 + 7) - 50);
    EXPECT_EQ(count, 7);
}

TEST_F(mdlGridFillTest, AMergedColumnShowsARunOfEqualValuesOnceUnderAColouredHeading)
{
    // Gives the first three rows the same value, so the column starts with a run of 5 followed by
    // 40 and 50.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET Places = 5 WHERE G32 <= 3")));
    ASSERT_TRUE(data.recordset->requery());
    grid->ReOpen();
    GridRecordModel *model = grid->recordModel();
    // Joins the display texts of the first five rows with bars, so that blank cells can still be
    // counted: 5|||40|50 has two.
    auto shown = [&] {
        QStringList out;
        for (int r = 0; r < 5; ++r)
            out << model->data(model->index(r, ColPlaces)).toString();
        return out.join(QLatin1Char('|'));
    };
    // Kept to check that switching the merge off brings back the same heading background as
    // before.
    const QVariant gridHeading = model->headerData(ColPlaces, Qt::Horizontal, Qt::BackgroundRole);
    mdlGrid::SetColumnMerge(*grid, ColPlaces, true);
    EXPECT_TRUE(grid->Columns(ColPlaces).Merge());
    EXPECT_EQ(shown(), QStringLiteral("5|||40|50"));
    // Only the displayed text is blanked; the edit role still returns the cell's own value.
    EXPECT_EQ(model->data(model->index(1, ColPlaces), Qt::EditRole).toString(), QStringLiteral("5"));
    EXPECT_EQ(model->headerData(ColPlaces, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xE1));
    EXPECT_TRUE(model->data(model->index(1, ColPlaces), Qt::TextAlignmentRole).value<Qt::Alignment>()
                & Qt::AlignVCenter);
    EXPECT_EQ(model->data(model->index(1, ColName)).toString(), QStringLiteral("n2")); // other columns as they were

    mdlGrid::SetColumnMerge(*grid, ColPlaces, false);
    EXPECT_EQ(shown(), QStringLiteral("5|5|5|40|50"));
    EXPECT_EQ(model->headerData(ColPlaces, Qt::Horizontal, Qt::BackgroundRole), gridHeading);
    EXPECT_FALSE(model->data(model->index(1, ColPlaces), Qt::TextAlignmentRole).isValid());
}

namespace {

// A form that locks some cells of its grid and saves the grid when asked.
class LockingHost : public QWidget
{
    Q_OBJECT
public:
    QList<int> lockedColumns;
    int saves = 0;

    // Q_INVOKABLE makes both methods callable by name through the meta-object, by code that sees
    // the host only as a QWidget. Their names and parameter types must therefore stay as they are.
    Q_INVOKABLE bool CheckGridCellContextLocked(QWidget *, int col) { return lockedColumns.contains(col); }
    Q_INVOKABLE void SaveGrid(QWidget *) { ++saves; }
};

} // namespace

TEST_F(mdlGridFillTest, TheNextColumnIsOneTheHostDoesNotLockAndAfterTheLastTheGridIsSavedAndTheRowChanges)
{
    LockingHost host;
    // Changing the parent hides a widget in Qt, so the grid has to be shown again after this and
    // after the move back.
    grid->setParent(&host);
    host.show();
    grid->show();
    host.lockedColumns = {ColQty, ColPlaces, ColG32};
    grid->Columns(ColDay).setVisible(false);

    goTo(0, ColName);
    const struct
    {
        int row;
        int col;
        // From Name the move skips the locked and the hidden columns to Flag, Note and Unbound.
        // The step after the last column saves once and goes to Name in the next row; moving on
        // within that row does not save again.
        int saves;
    } steps[] = {{0, ColFlag, 0}, {0, ColNote, 0}, {0, ColUnbound, 0}, {1, ColName, 1}, {1, ColFlag, 1}};
    for (const auto &s : steps) {
        mdlGrid::MoveToNextColumn(*grid);
        EXPECT_EQ(grid->Row(), s.row);
        EXPECT_EQ(grid->Col(), s.col);
        EXPECT_EQ(host.saves, s.saves);
    }

    // Without a host only hidden columns are passed over.
    grid->setParent(&form);
    grid->show();
    // Nobody locks columns now, so the move from Places passes over the hidden ColDay only.
    goTo(0, ColPlaces);
    mdlGrid::MoveToNextColumn(*grid);
    EXPECT_EQ(grid->Col(), ColFlag);
}

#include "mdlGridFillTest.moc"
