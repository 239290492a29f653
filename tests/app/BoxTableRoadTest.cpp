/*
 * Drives the boxes of the declaration form that are backed by a table window, and the clipboard
 * commands of the Edit menu, through key presses and menu triggers. Each test opens a declaration,
 * types into its boxes, triggers the save, closes the windows and compares the stored rows with
 * what the screen should have left. The table window is played by an answerer that types rows and
 * closes it, while message boxes take replies from a queue. Both have to be in place before the
 * key press, because the window and its question come up while that press is being handled.
 */
#include "ProgramHome.h"

#include "forms/boxes/frmBackNew.h"
#include "foundation/errors/MessageSeam.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Adds to the shared fixture the short forms these tests repeat, and takes the table window's
// answerer away after every test.
class BoxTableRoad : public ProgramHome
{
protected:
    void TearDown() override
    {
        // The answerer is static and would outlive the test. One of them holds a reference to a
        // local list of its test, so a later call would write into a dead object.
        frmBackNew::setAnswerer({});
        ProgramHome::TearDown();
    }

    QLineEdit *line(const char *name) const { return box<QLineEdit>(name); }
    // Settles twice: first so that whatever entering the box sets off has run before the key
    // arrives, then so that the effects of the key are visible to the next check.
    void press(QWidget *b, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to whichever widget holds the focus afterwards, which need not be the box
        // itself.
        b->setFocus();
        settle();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
    // The column name is pasted into the statement, since SQL binds values and not names; the
    // document number is bound.
    QString storedHeader(const QString &nd, const char *column) const
    {
        return stored(QStringLiteral("SELECT %1 FROM QENPRIM WHERE ND = ?").arg(QLatin1String(column)), {nd}).toString();
    }
};

} // namespace

// F5 in box 18 opens the list of the vehicles; the vehicle typed there goes into the transport
// box, and the list holding more than the box shows, the box is offered the supplement phrase.
TEST_F(BoxTableRoad, F5InBox18OpensItsListFillsTheTransportBoxAndOffersTheSupplementPhrase)
{
    const QString nd = newDocument(0);
    QLineEdit *g181 = line("Gr18_0");
    ASSERT_TRUE(g181);
    type(line("Gr18_2"), QStringLiteral("1"));
    type(g181, u("А123ВС"));
    QStringList opened;
    frmBackNew::setAnswerer([&opened](frmBackNew &window) {
        // Records which table was opened and for which field, so the test also proves that the
        // window came up exactly once.
        opened << QStringLiteral("%1 %2").arg(window.ID).arg(window.ActiveDataField());
        typeGridRow(window.GridBack, {{QStringLiteral("NTRANS"), u("В456ОР")}});
        window.cmdClose->click();
    });
    answers.push(MessageSeam::Yes);
    press(g181, Qt::Key_F5);

    EXPECT_EQ(opened, QStringList {QStringLiteral("4 G181")});
    EXPECT_EQ(answers.texts(), QStringList {u("Добавить в графу фразу \"СМ. ДОП. № _ НА _ Л.\"?")});
    // The phrase is appended after a comma and the typed vehicle stays. The transport box takes
    // only the vehicle from the list, not the one typed in box 18.
    EXPECT_EQ(g181->text(), u("А123ВС, СМ. ДОП. № _ НА _ Л."));
    EXPECT_EQ(line("GrB1")->text(), u("В456ОР"));
    press(g181, Qt::Key_Tab);
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G181 || '|' || GB1 FROM QENPRIM WHERE ND = ?"), {nd}).toString(),
              u("А123ВС, СМ. ДОП. № _ НА _ Л.|В456ОР"));
}

// F9 brings box 18's vehicle count and the transport-means text GB1 back in line with the vehicles listed.
TEST_F(BoxTableRoad, F9InBox18AndGB1CountsAndListsTheVehicles)
{
    const QString nd = newDocument(0);
    QLineEdit *g181 = line("Gr18_0");
    ASSERT_TRUE(g181);
    type(g181, u("А123ВС"));
    frmBackNew::setAnswerer([](frmBackNew &window) {
        typeGridRow(window.GridBack, {{QStringLiteral("NTRANS"), u("В456ОР")}});
        window.cmdClose->click();
    });
    answers.push(MessageSeam::No);
    press(g181, Qt::Key_F5);
    // Both boxes get wrong values on purpose, so that F9 has something to correct: one row was
    // listed, so 9 must become 1, and the text must become that row's vehicle.
    type(line("Gr18_2"), QStringLiteral("9"));
    type(line("GrB1"), QStringLiteral("typed"));
    press(line("Gr18_2"), Qt::Key_F9);
    press(line("GrB1"), Qt::Key_F9);
    EXPECT_EQ(line("Gr18_2")->text(), QStringLiteral("1"));
    EXPECT_EQ(line("GrB1")->text(), u("В456ОР"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(storedHeader(nd, "GB1"), u("В456ОР"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// The packages typed for both goods items from item 1's box 31.8, "Обновить графу по таблице во всех
// товарах?" answered Yes: every item's boxes 31.8 and 31.3 take its own package lines, and what was
// typed into item 1 before stays.
TEST_F(BoxTableRoad, F5InBox31UpdatesThePackageLinesOfEveryGoodsItem)
{
    const QString nd = typeDeclaration(2);
    trigger("cmdTovar_2");
    type(box<QPlainTextEdit>("tGoods_0"), u("Станки"));
    frmBackNew::setAnswerer([](frmBackNew &window) {
        // Clicked before the rows are typed, since the second row belongs to item 2 while the
        // window was opened from item 1.
        window.chkShowAllGoods->click();
        typeGridRow(window.GridBack, {{QStringLiteral("G32"), QStringLiteral("1")}, {QStringLiteral("G318"), QStringLiteral("CT")},
                                      {QStringLiteral("G314"), QStringLiteral("10")}, {QStringLiteral("G313"), u("М1")}});
        typeGridRow(window.GridBack, {{QStringLiteral("G32"), QStringLiteral("2")}, {QStringLiteral("G318"), QStringLiteral("BX")},
                                      {QStringLiteral("G314"), QStringLiteral("3")}});
        window.cmdClose->click();
    });
    answers.push(MessageSeam::Yes);
    press(line("tGoods_1"), Qt::Key_F5);

    EXPECT_EQ(answers.texts(), QStringList {u("Обновить графу по таблице во всех товарах?")});
    // Kind and count are joined with a hyphen, CT and 10 giving CT-10, while the marks go to the
    // next box.
    EXPECT_EQ(line("tGoods_1")->text(), QStringLiteral("CT-10"));
    EXPECT_EQ(line("tGoods_2")->text(), u("М1"));
    // COALESCE matters for item 2, which has no marks: joining a NULL makes the whole string NULL,
    // and group_concat would drop the item. The inner query puts the items in order.
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(G32 || ':' || G318 || ':' || COALESCE(G313, '') || ':' || G312, '|') "
                                    "FROM (SELECT * FROM QENDOP WHERE ND = ? ORDER BY G32)"),
                     {nd})
                  .toString(),
              u("1:CT-10:М1:Станки|2:BX-3::Товар 2"));
    // The same box now shows item 2, so the update is checked on the screen as well as in the
    // table.
    trigger("cmdTovar_5");
    EXPECT_EQ(line("tGoods_1")->text(), QStringLiteral("BX-3"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// Cut, copy, paste and delete of the Edit menu act on the box that has the focus.
TEST_F(BoxTableRoad, TheEditMenuCutsCopiesPastesAndDeletesInTheFocusedBox)
{
    const QString nd = newDocument(0);
    QLineEdit *g181 = line("Gr18_0");
    ASSERT_TRUE(g181);
    type(g181, QStringLiteral("ABCDEF"));
    g181->setSelection(0, 2);
    trigger("mnuEditClipBoard_1");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("AB"));
    EXPECT_EQ(g181->text(), QStringLiteral("ABCDEF"));

    g181->setSelection(2, 2);
    trigger("mnuEditClipBoard_0");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CD"));
    EXPECT_EQ(g181->text(), QStringLiteral("ABEF"));

    // Deleting must leave the clipboard alone: it still holds CD from the cut, which the paste
    // below relies on.
    g181->setSelection(0, 1);
    trigger("mnuEditClipBoard_3");
    EXPECT_EQ(g181->text(), QStringLiteral("BEF"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CD"));

    // Drops the selection and moves the cursor to the end, so the paste appends: BEF and CD give
    // BEFCD.
    g181->end(false);
    trigger("mnuEditClipBoard_2");
    EXPECT_EQ(g181->text(), QStringLiteral("BEFCD"));
    press(g181, Qt::Key_Tab);
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(storedHeader(nd, "G181"), QStringLiteral("BEFCD"));
}

// In a cell being typed into, the Edit menu cuts, copies, pastes and deletes in the cell's text;
// the row written holds what the commands left.
TEST_F(BoxTableRoad, TheEditMenuActsInTheGridCellBeingTyped)
{
    const QString nd = newDocument(0);
    type(box<QPlainTextEdit>("tGoods_0"), u("Товар"));
    auto *grid = box<TDBGrid>("grdPresDocs");
    ASSERT_TRUE(grid);
    // The column is looked up by its field, so the test does not depend on the order of the
    // columns; -1 means it was not found.
    int column = -1;
    for (int c = 0; c < grid->ColumnCount(); ++c)
        if (grid->Columns(c).DataField() == QLatin1String("DocNum"))
            column = c;
    ASSERT_GE(column, 0);
    const QModelIndex cell = grid->model()->index(grid->model()->rowCount() - 1, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
    settle();
    for (const QChar ch : QStringLiteral("ABCDEF")) {
        // The focus is asked for anew with every event, because a cell editor may take it over
        // once typing starts.
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), keyOf(ch), QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), keyOf(ch), QString(ch), Qt::NoModifier);
    }
    settle();
    // Fetched only after the typing, when the cell is being edited.
    QLineEdit *editor = grid->editorIn(column);
    ASSERT_TRUE(editor);

    editor->setSelection(0, 2);
    trigger("mnuEditClipBoard_1");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("AB"));
    editor->setSelection(2, 2);
    trigger("mnuEditClipBoard_0");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CD"));
    EXPECT_EQ(editor->text(), QStringLiteral("ABEF"));
    editor->setSelection(0, 1);
    trigger("mnuEditClipBoard_3");
    EXPECT_EQ(editor->text(), QStringLiteral("BEF"));
    editor->end(false);
    trigger("mnuEditClipBoard_2");
    EXPECT_EQ(editor->text(), QStringLiteral("BEFCD"));
    // Leaves the cell before the save, so that the edited text is handed over to the row.
    QTest::keyClick(editor, Qt::Key_Tab);
    settle();
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT DocNum FROM QenDopPresDocs WHERE ND = ?"), {nd}).toString(), QStringLiteral("BEFCD"));
}
