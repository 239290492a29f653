/*
 * Drives the grid's controller through the events of the goods form: checks of cells and keys, row
 * numbering, failed writes, marked rows, posted work and moves of the cursor. Some tests call a
 * handler directly to see its result, others press keys or click to cover the whole path from the
 * grid. Methods whose names begin with Post do their work from the event loop, so flush has to
 * come before the checks. Messages go to the fixture's answerer, or to a local one where a test
 * needs its own script or an empty list.
 */
#include "GoodsGridFixture.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/GridRecordModel.h"

#include <QSignalSpy>

namespace {

class MainGridClassTest : public GoodsGridFixture
{
};

// One text put into a cell: whether the check lets it pass, the message it gives and the text left
// in the cell afterwards.
struct CellCase
{
    int column;
    const char *text;
    bool passes;
    const char *message;
    const char *textAfter;
};

TEST_F(MainGridClassTest, CurrentCellIsCheckedAgainstItsField)
{
    // A passing text may be rewritten to the usual form: 1.5 gets its decimal comma and 05.03.24
    // its full year. A refused text stays as typed so that it can be corrected. The limits come
    // from the table: 40000 is above 32767, eleven characters are one too many for Name, and an
    // empty cell is refused for Name but not for Qty, which may be null.
    const CellCase cases[] = {
        {ColQty, "1.5", true, "", "1,5"},
        {ColQty, "1,2,3", false, "Должно быть число в поле 'Количество'!", "1,2,3"},
        {ColQty, "", true, "", ""},
        {ColPlaces, "40000", false, "Недопустимо большое число в поле 'Мест'!", "40000"},
        {ColName, "", false, "Необходимо заполнить 'Наименование'!", ""},
        {ColName, "12345678901", false, "Слишком длинный текст 'Наименование'!", "12345678901"},
        {ColName, "1234567890", true, "", "1234567890"},
        {ColDay, "31.02.2024", false, "Неверная дата в поле 'Дата' !", "31.02.2024"},
        {ColDay, "05.03.24", true, "", "05.03.2024"},
        {ColFlag, "да", true, "", "Да"},
        {ColNote, "", true, "", ""},
        {ColUnbound, "x", false, "Нельзя изменить это значение.", "x"},
    };
    for (const CellCase &c : cases) {
        goTo(2, c.column);
        grid->Columns(c.column).setText(QString::fromUtf8(c.text));
        // Starts with a text no case expects, so the cases that pass prove that the message is
        // emptied.
        QString message = QStringLiteral("unset");
        EXPECT_EQ(controller.ValidateActiveValue(&message), c.passes) << c.text;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.text;
        EXPECT_EQ(grid->Columns(c.column).Text(), QString::fromUtf8(c.textAfter)) << c.text;
        // Throws the pending text away. The next case uses the same row and would otherwise start
        // with this one's leftovers.
        grid->recordModel()->discardRow();
    }
}

TEST_F(MainGridClassTest, NonNumberTypedIntoNumberColumnIsRefusedWithMessage)
{
    goTo(2, ColQty);
    type(QStringLiteral("1,2,3"));
    pressEnter();
    ASSERT_EQ(answers.texts(), QStringList {QStringLiteral("Должно быть число в поле 'Количество'!")});
    EXPECT_EQ(answers.shown().at(0).style, int(MessageSeam::Exclamation));
    // Unlike the direct check above, a refusal on the way out of the editor takes the typed text
    // back: the row counts as unchanged and shows 4,5 again.
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(grid->Columns(ColQty).Text(), QStringLiteral("4,5"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Qty"), QStringLiteral("n3")).toDouble(), 4.5);
}

// One key pressed with the given text in the editor. taken means that the handler left the key as
// it was instead of setting it to 0.
struct KeyCase
{
    int column;
    const char *text;
    bool selectAll;
    char key;
    bool taken;
};

TEST_F(MainGridClassTest, KeyFilterFollowsFieldTypeSizeAndRange)
{
    // The filter judges the text as it would be after the key. For Places, 3276 and 8 would make
    // 32768, one above the range, while 3276 and 7 make 32767, which just fits; -3276 and 9 would
    // go below -32768. A full Name takes a key when the selection is replaced by it. Backspace
    // passes, as it adds nothing.
    const KeyCase cases[] = {
        {ColName, "1234567890", false, 'x', false},
        {ColName, "1234567890", true, 'x', true},
        {ColName, "123456789", false, 'x', true},
        {ColPlaces, "3276", false, '8', false},
        {ColPlaces, "3276", false, '7', true},
        {ColPlaces, "", false, '-', true},
        {ColPlaces, "-3276", false, '9', false},
        {ColQty, "12", false, 'a', false},
        {ColQty, "12", false, ',', true},
        {ColPlaces, "3276", false, '\b', true},
    };
    for (const KeyCase &c : cases) {
        goTo(1, c.column);
        QLineEdit *editor = openEditor(QString::fromLatin1(c.text));
        ASSERT_TRUE(editor);
        if (c.selectAll)
            editor->selectAll();
        int key = c.key;
        // The handler is called directly so that the changed key can be read back; the editor's
        // text is not altered by it.
        controller.OnKeyPressValidate(key);
        EXPECT_EQ(key != 0, c.taken) << c.text << " + " << c.key;
        grid->Close();
    }
}

TEST_F(MainGridClassTest, EleventhCharacterTypedIntoTextColumnIsDropped)
{
    goTo(0, ColName);
    // The same limit with real key presses: the first opens the editor, and k as the eleventh is
    // dropped on its way there.
    type(QStringLiteral("abcdefghijk"));
    QLineEdit *editor = grid->editorIn(ColName);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("abcdefghij"));
}

TEST_F(MainGridClassTest, ClearedNumberCellIsStoredAsNull)
{
    goTo(3, ColQty);
    grid->Columns(ColQty).setText(QString());
    ASSERT_TRUE(controller.UpdateRecord());
    // An emptied number is stored as null and not as 0.
    EXPECT_TRUE(stored(QStringLiteral("Qty"), QStringLiteral("n4")).isNull());
    EXPECT_EQ(grid->Columns(ColQty).Text(), QString());
}

TEST_F(MainGridClassTest, FailedWriteGivesTheClearedCellItsEmptyTextBack)
{
    goTo(3, ColQty);
    grid->Columns(ColQty).setText(QString());
    grid->Columns(ColPlaces).setText(QStringLiteral("99999")); // beyond the field's range: refused
    // Both cells are written together or not at all. The refused Places value therefore keeps the
    // cleared Qty out of the table, which still has 4 * 1.5 = 6, while the cell goes on showing
    // the empty text the user left.
    EXPECT_FALSE(controller.UpdateRecord());
    EXPECT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(grid->Columns(ColQty).Text(), QString());
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Qty"), QStringLiteral("n4")).toDouble(), 6.0);
}

TEST_F(MainGridClassTest, TypedNumberMovesTheRowAndKeepsNumbersDense)
{
    goTo(4, ColG32);
    type(QStringLiteral("1"));
    pressEnter();
    QTest::keyClick(grid, Qt::Key_Down);
    flush();
    // Moving n5 from number 5 to 1 pushes the old numbers 1 to 4 up by one. The rows after its old
    // place, n6 and n7, keep theirs, so there is no gap and no duplicate.
    EXPECT_EQ(numbers(), QStringLiteral("n5:1 n1:2 n2:3 n3:4 n4:5 n6:6 n7:7"));
    // The cursor follows the moved record to its new row instead of ending where the Down key
    // would have taken it.
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Columns(ColName).Text(), QStringLiteral("n5"));
    EXPECT_EQ(grid->Col(), int(ColG32));
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(MainGridClassTest, NewRowWithoutNumberGetsTheNextFreeNumber)
{
    goTo(7, ColName); // the add-new row
    type(QStringLiteral("new"));
    pressEnter();
    // The mode is 2 once text has been typed into the new row and it waits to be written.
    EXPECT_EQ(grid->AddNewMode(), 2);
    QTest::keyClick(grid, Qt::Key_Up);
    flush();
    // Leaving the row writes it. The form offers the highest number plus one, 7 + 1 = 8, and the
    // row has none of its own.
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:2 n3:3 n4:4 n5:5 n6:6 n7:7 new:8"));
}

// The error text the grid reports and the message the user gets for it; a null message means that
// no box is shown.
struct ErrorCase
{
    const char *errorText;
    const char *message;
};

TEST_F(MainGridClassTest, GridWriteFailuresBecomeTheProgramsMessages)
{
    // Upper and lower case do not matter when the text is compared. A text without a message of
    // its own is shown under a general heading, in lower case, as the last case shows.
    const ErrorCase cases[] = {
        {"Data Too Long for field", "Слишком большое значение в одном из полей редактируемой записи"},
        {"Field is too small", "Слишком большое значение в одном из полей редактируемой записи"},
        {"Cannot delete multiple rows", nullptr},
        {"Disk FULL", "Ошибка при сохранении данных:\n\ndisk full"},
    };
    for (const ErrorCase &c : cases) {
        // A new answerer for each case, so that its list holds this case's boxes alone.
        ScriptedAnswerer local;
        grid->setErrorText(QString::fromUtf8(c.errorText));
        // Starts at 1 so that the 0 below must come from the handler, also where no box is shown.
        int response = 1;
        controller.OnErrorHandle(0, response);
        EXPECT_EQ(response, 0);
        const QStringList expected = c.message ? QStringList {QString::fromUtf8(c.message)} : QStringList();
        EXPECT_EQ(local.texts(), expected) << c.errorText;
    }
}

TEST_F(MainGridClassTest, ConversionFailureCommitsAgainAndBlamesTheRow)
{
    goTo(1, ColName);
    // Name may not be null, so the handler's second attempt to write the row fails as well and the
    // row gets the blame. The check looks for that message among those shown, because the attempt
    // may bring others.
    grid->Columns(ColName).setText(QString());
    grid->setErrorText(QStringLiteral("Ошибка преобразования типа данных"));
    int response = 1;
    ScriptedAnswerer local({1});
    controller.OnErrorHandle(0, response);
    EXPECT_TRUE(local.texts().contains(QStringLiteral("Неправильно заполнена или не должна быть пустой одна из клеток строки")));
}

// The point is in the viewport's coordinates, so the click has to be sent to the viewport and not
// to the grid.
QPoint cellCentre(TDBGrid *grid, int row)
{
    return grid->visualRect(grid->model()->index(row, 1)).center();
}

TEST_F(MainGridClassTest, ShiftClickMarksRangeAndCtrlClickTogglesOneRow)
{
    goTo(4, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(grid, 2));
    flush();
    Recordset *rs = data.recordset.get();
    // Turns the marks into row positions and sorts them, so the checks do not depend on the order
    // in which rows were marked.
    auto positions = [&] {
        QList<int> out;
        for (int bookmark : grid->SelBookmarks())
            out << rs->positionOf(bookmark);
        std::sort(out.begin(), out.end());
        return out;
    };
    // The range runs from the current row 4 back to the clicked row 2, both ends included. A click
    // with Ctrl then takes row 3 out and adds row 6 without losing the other marks.
    EXPECT_EQ(positions(), (QList<int> {2, 3, 4}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(grid, 3));
    flush();
    EXPECT_EQ(positions(), (QList<int> {2, 4}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(grid, 6));
    flush();
    EXPECT_EQ(positions(), (QList<int> {2, 4, 6}));
}

TEST_F(MainGridClassTest, SecondPostBeforeItRunsReplacesTheFirst)
{
    QSignalSpy results(&controller, &MainGridClass::PostMsgBoxResult);
    ScriptedAnswerer local({MessageSeam::No});
    controller.PostShowMsgBox(1, QStringLiteral("first"), MessageSeam::YesNo);
    controller.PostShowMsgBox(2, QStringLiteral("second"), MessageSeam::YesNo);
    // Nothing is shown at the time of posting. The box waits for the event loop, and there is room
    // for one: the second request takes the place of the first.
    EXPECT_TRUE(local.texts().isEmpty());
    flush();
    EXPECT_EQ(local.texts(), QStringList {QStringLiteral("second")});
    ASSERT_EQ(results.size(), 1);
    // The signal carries the answer first and then the number given with the request, by which a
    // form can tell its questions apart.
    EXPECT_EQ(results.at(0).at(0).toInt(), int(MessageSeam::No));
    EXPECT_EQ(results.at(0).at(1).toInt(), 2);
}

TEST_F(MainGridClassTest, BaseTableIsFoundBehindSelectsQueriesAndNames)
{
    // The name comes back as the source spells it, without brackets, but in upper case when it was
    // found through a saved query. A table that does not exist gives an empty name.
    const std::pair<const char *, const char *> cases[] = {
        {"SELECT * FROM Goods WHERE ND = 'D1'", "Goods"},
        {"select * from [Goods] where 1", "Goods"},
        {"Goods", "Goods"},
        {"qGoods", "GOODS"},
        {"SELECT * FROM Missing", ""},
    };
    // The saved text is split over lines and has an ORDER BY after the table, so the search has to
    // cope with line breaks around the name.
    ASSERT_TRUE(db.setQuerySql(QStringLiteral("qGoods"), QStringLiteral("SELECT *\r\nFROM Goods\r\nORDER BY G32")));
    for (const auto &[source, table] : cases) {
        MainGridClass local;
        DataControl other {&db, QString(), Recordset::open(db, QStringLiteral("SELECT * FROM Goods"))};
        local.Create(grid, &form, &other, &db, QString::fromLatin1(source));
        EXPECT_EQ(local.baseTable(), QString::fromLatin1(table)) << source;
    }
}

} // namespace

namespace {

TEST_F(MainGridClassTest, MoveGridCursorMovesRecordAndColumn)
{
    // Starting from row 3, modes 1 to 4 go to the first, previous, next and last record, 5 to the
    // add-new row, and 7 stays. Modes 8 and 9 go to the row given. The last case shows that the
    // next row after the last record is the add-new row.
    const struct
    {
        int from, mode, argument, row;
    } cases[] = {
        {3, 1, -1, 0}, {3, 2, -1, 2}, {3, 3, -1, 4}, {3, 4, -1, 6}, {3, 5, -1, 7},
        {3, 8, 5, 5},  {3, 9, 1, 1},  {3, 7, -1, 3}, {6, 3, -1, 7},
    };
    for (const auto &c : cases) {
        goTo(c.from, ColName);
        // The argument is passed as both of the last parameters, so it reaches the mode whichever
        // of the two it reads.
        controller.MoveGridCursor(ColQty, c.mode, c.argument, c.argument);
        EXPECT_EQ(grid->Row(), c.row) << c.mode << " from " << c.from;
        EXPECT_EQ(grid->Col(), int(ColQty)) << c.mode;
    }
}

TEST_F(MainGridClassTest, RequeryByKeyNamesStaysOnTheSameRecord)
{
    goTo(3, ColQty);
    // Number 0 sorts before the others, so n4 moves from row 3 to row 4. Keeping the row number
    // would land on n3.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Goods (ND, G32, Name) VALUES ('D1', 0, 'first')")));
    // A key name that the recordset does not have is passed over and does not spoil the search by
    // the others.
    controller.PostRequery(QStringList {QStringLiteral("Counter"), QStringLiteral("NoSuchField"), QStringLiteral("Name")});
    flush();
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Columns(ColName).Text(), QStringLiteral("n4"));
    EXPECT_EQ(grid->Col(), int(ColQty));
    EXPECT_EQ(grid->recordModel()->cellText(0, ColName), QStringLiteral("first"));
}

TEST_F(MainGridClassTest, RefreshReopensTheGridOnANewQuery)
{
    goTo(1, ColNote);
    grid->Columns(ColNote).setText(QStringLiteral("kept"));
    ASSERT_TRUE(controller.Refresh(db, QStringLiteral("SELECT * FROM Goods WHERE G32 > 4 ORDER BY G32")));
    // The waiting edit is written before the new query replaces the recordset. It would be lost
    // otherwise, as n2 with number 2 is not among the rows above 4.
    EXPECT_EQ(stored(QStringLiteral("Note"), QStringLiteral("n2")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(grid->recordModel()->recordRows(), 3);
    EXPECT_EQ(grid->recordModel()->cellText(0, ColName), QStringLiteral("n5"));
    EXPECT_EQ(controller.baseTable(), QStringLiteral("GOODS")); // from the data control's source, upper-cased
}

} // namespace

namespace {

// The current record and the one written last differ here on purpose: n4 is current, n2 was
// written last. A commit that took the wrong one would copy n4's values over n2.
TEST_F(MainGridClassTest, CommitWithNothingToWriteLeavesOtherRecordsAlone)
{
    goTo(3, ColDay);
    // Gives n4 a date that n2 does not have, so a copy into the wrong row would show up below.
    grid->Columns(ColDay).setText(QStringLiteral("01.01.2020"));
    ASSERT_TRUE(controller.UpdateRecord());
    goTo(1, ColNote);
    grid->Columns(ColNote).setText(QStringLiteral("x"));
    ASSERT_TRUE(controller.UpdateRecord()); // the last record written is now n2
    goTo(3, ColName); // n4: every number and date filled, its note and flag empty
    controller.PostGridUpdate();
    flush();
    // n2 still has its note and its null Day, and n4 its date, so the commit has changed neither.
    EXPECT_EQ(stored(QStringLiteral("Note"), QStringLiteral("n2")).toString(), QStringLiteral("x"));
    EXPECT_TRUE(stored(QStringLiteral("Day"), QStringLiteral("n2")).isNull());
    EXPECT_EQ(stored(QStringLiteral("Day"), QStringLiteral("n4")).toString().left(10), QStringLiteral("2020-01-01"));
    EXPECT_TRUE(answers.texts().isEmpty());
}

} // namespace

namespace {

TEST_F(MainGridClassTest, DateCellIsTypedIntoItsMask)
{
    goTo(2, ColDay);
    // Eight digits are enough: the mask puts in the points, and 14032015 becomes 14.03.2015.
    type(QStringLiteral("14032015"));
    QLineEdit *editor = grid->editorIn(ColDay);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("14.03.2015"));
    pressEnter();
    QTest::keyClick(grid, Qt::Key_Down);
    // Stored year first. The first ten characters are compared, so a time after the date does not
    // matter.
    EXPECT_EQ(stored(QStringLiteral("Day"), QStringLiteral("n3")).toString().left(10), QStringLiteral("2015-03-14"));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
