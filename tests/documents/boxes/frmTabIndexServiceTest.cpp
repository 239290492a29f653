/*
 * Tests the dialog that lists a form's boxes in tab order, jumps to a chosen one and lets the user
 * rearrange them. Form_Load fills the list from the form's focus chain, edits change the list
 * alone, and cmdOK_Click carries them over to the form and the registry. SetTabIndexes later
 * applies the stored order to a newly built form, and cmdRestore_Click drops it again. The stored
 * order belongs to a form name and a context ID, so a rebuilt form must repeat both to get its
 * order back.
 */
#include "BoxTestHome.h"

#include "documents/boxes/BoxControl.h"
#include "documents/boxes/frmTabIndexService.h"
#include "foundation/registry/clsRegistry.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class frmTabIndexServiceTest : public BoxTestHome
{
protected:
    void SetUp() override
    {
        BoxTestHome::SetUp();
        for (const char *field : {"G01", "G02", "G03", "G04", "G05", "G06"})
            boxes.append(box(QString("txt") + field, field));
        service.ClientForm = form.get();
    }

    // The order shown in the dialog. It may differ from chainKeys(), the order in effect on the
    // form, until OK is pressed.
    QStringList keys() const
    {
        QStringList list;
        for (const auto &row : service.rows())
            list.append(row.key);
        return list;
    }

    QStringList chainKeys() const
    {
        QStringList list;
        for (QWidget *w : BoxControl::tabChain(form.get()))
            list.append(frmTabIndexService::BoxKey(w));
        return list;
    }

    // Both the form and the dialog have to permit changes. The tests call this before Form_Load,
    // which then shows the move buttons and puts the context ID in the title.
    void allowUserOrder()
    {
        form->setProperty("TabIndexChangeEnabled", true);
        form->setProperty("TabIndexesContextID", "QEN");
        service.bTabIndexChangeEnabled = true;
    }

    QList<QLineEdit *> boxes;
    frmTabIndexService service;
};

TEST_F(frmTabIndexServiceTest, TheNextControlIsTheNearestVisibleTabStopAfterTheCurrentOne)
{
    boxes[2]->hide();
    boxes[3]->setEnabled(false);
    boxes[4]->setFocusPolicy(Qt::ClickFocus);
    QWidget *next = nullptr;

    // From 1 the hidden box 2 is passed over, but the disabled box 3 still counts. From 3 the
    // search skips box 4, which takes the focus by click and not by Tab, and reaches 5.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 3}, {3, 5}};
    for (const auto &[from, to] : cases) {
        EXPECT_TRUE(service.FindNextControl(boxes[from], next)) << from;
        EXPECT_EQ(next, boxes[to]) << from;
    }
    // The control with TabIndex 0 counts neither as a next control nor in the limits.
    BoxControl::setTabIndex(boxes[5], 0);
    EXPECT_TRUE(service.FindNextControl(boxes[5], next));
    EXPECT_EQ(next, boxes[0]);
    int maxIndex = 0;
    int minIndex = 100;
    EXPECT_TRUE(service.FindLimitTabIndexes(maxIndex, minIndex));
    EXPECT_EQ(minIndex, 1);
    EXPECT_EQ(maxIndex, 4); // boxes[3]; boxes[4] at 5 takes no Tab
    // The call can raise the maximum and lower the minimum but does neither here, because 9 and 0
    // already lie outside the range 1 to 4. The caller's starting values thus matter.
    int keptMax = 9;
    int keptMin = 0;
    service.FindLimitTabIndexes(keptMax, keptMin);
    EXPECT_EQ(keptMax, 9);
    EXPECT_EQ(keptMin, 0);
}

TEST_F(frmTabIndexServiceTest, FromTheLastControlThereIsNoNextAndTheFocusStays)
{
    form->show();
    boxes[5]->setFocus();
    QWidget *next = nullptr;
    EXPECT_FALSE(service.FindNextControl(boxes[5], next));
    // When there is no next control, the result is set to the starting control itself, so the
    // return value has to be checked and not the pointer.
    EXPECT_EQ(next, boxes[5]);
    EXPECT_FALSE(service.MoveNextControl(boxes[5]));
    EXPECT_EQ(form->focusWidget(), boxes[5]);
    EXPECT_FALSE(service.FindNextControl(nullptr, next));

    EXPECT_TRUE(service.MoveNextGrafa(boxes[1]));
    EXPECT_EQ(form->focusWidget(), boxes[2]);
}

TEST_F(frmTabIndexServiceTest, TheListHoldsTheKeyedControlsInTabOrder)
{
    // The label shares the key G01 but must not appear in the list, whereas the button is listed
    // under its Tag.
    box<QLabel>("lblG01", "G01");
    auto *button = new QPushButton(form.get());
    button->setObjectName("cmdDocs");
    button->setProperty("Tag", "DOCS");
    BoxControl::setTabIndex(boxes[5], 0);

    service.Form_Load();
    EXPECT_EQ(keys(), (QStringList {"G06", "G01", "G02", "G03", "G04", "G05", "DOCS"}));
    EXPECT_EQ(service.windowTitle(), "Перечень граф документа");
    EXPECT_FALSE(service.findChild<QWidget *>("cmdUp")->isVisibleTo(&service));
}

TEST_F(frmTabIndexServiceTest, OkJumpsToTheChosenBox)
{
    form->show();
    boxes[0]->setFocus();
    boxes[1]->hide();
    service.Form_Load();
    // After loading, the jump box holds the key of the box that had the focus on the form.
    EXPECT_EQ(service.jumpBox()->text(), "G01");

    // Choosing a row copies its key into the jump box, and OK then goes by that text.
    service.grid()->setCurrentCell(3, 1);
    EXPECT_EQ(service.jumpBox()->text(), "G04");
    service.cmdOK_Click();
    EXPECT_TRUE(service.OK);
    EXPECT_EQ(form->focusWidget(), boxes[3]);
}

TEST_F(frmTabIndexServiceTest, OkWithAHiddenBoxLeavesItHiddenAndAnEmptyJumpTakesTheFirstVisibleBox)
{
    form->show();
    boxes[3]->setFocus();
    boxes[0]->hide();

    service.Form_Load();
    // G01 is hidden. OK neither opens it nor asks about it, and the focus stays on G04.
    service.jumpBox()->setText("G01");
    service.cmdOK_Click();
    EXPECT_TRUE(boxes[0]->isHidden());
    EXPECT_EQ(form->focusWidget(), boxes[3]);

    frmTabIndexService again;
    again.ClientForm = form.get();
    again.Form_Load();
    again.jumpBox()->clear();
    again.cmdOK_Click();
    // With an empty jump box the first visible box is taken; G01 is still hidden, so that is G02.
    EXPECT_EQ(form->focusWidget(), boxes[1]);
    EXPECT_EQ(answers.shown().size(), 0);
}

TEST_F(frmTabIndexServiceTest, MovingRowsUpMovesOnlyTheFirstRunOfTheSelection)
{
    allowUserOrder();
    service.Form_Load();
    EXPECT_TRUE(service.findChild<QWidget *>("cmdUp")->isVisibleTo(&service));
    EXPECT_EQ(service.windowTitle(), "Перечень граф документа (QEN)");
    QItemSelectionModel *selection = service.grid()->selectionModel();
    // Loading may leave a row selected, which would change what the first run is.
    service.grid()->clearSelection();
    // Rows 2 and 3 form the first run, G03 and G04, and row 5 stands apart. Moving up carries the
    // run over G02 and leaves G06 in its place.
    for (int row : {2, 3, 5})
        selection->select(service.grid()->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    service.MoveSelectedRows(-1);
    EXPECT_EQ(keys(), (QStringList {"G01", "G03", "G04", "G02", "G05", "G06"}));
    QList<int> tabIndexes;
    for (const auto &row : service.rows())
        tabIndexes.append(row.tabIndex);
    // The rows are numbered anew from 0 after the move, so an index always equals the row's place
    // in the list.
    EXPECT_EQ(tabIndexes, (QList<int> {0, 1, 2, 3, 4, 5}));
    // The moved run stays selected and row 5 is dropped, which lets the next call move the same
    // two rows again.
    EXPECT_EQ(service.grid()->selectionModel()->selectedRows().size(), 2);

    // At the top the run cannot move further.
    service.MoveSelectedRows(-1);
    service.MoveSelectedRows(-1);
    // The first of the two calls brings the run to the top, and the second changes nothing.
    EXPECT_EQ(keys(), (QStringList {"G03", "G04", "G01", "G02", "G05", "G06"}));
}

TEST_F(frmTabIndexServiceTest, AUserOrderIsKeptAndAppliedAgainWithNewcomersBeforeTheirFollower)
{
    allowUserOrder();
    service.Form_Load();
    service.grid()->setCurrentCell(5, 1);
    service.MoveSelectedRows(-1); // G06 before G05
    // Column 3 holds the check box for the tab stop, and row 0 is G01.
    service.grid()->item(0, 3)->setCheckState(Qt::Unchecked);
    service.cmdOK_Click();

    const QString key = "Software\\ZAV\\QEN\\MAIN\\TABINDEXES\\TestForm\\QEN";
    // The default of -1 cannot be a real index, so a missing value would show up as a failure.
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, "G06", -1), 4);
    EXPECT_FALSE(Registry().GetValueAsBoolean(HKEY_CURRENT_USER, key, "G01_TABSTOP", true));
    EXPECT_EQ(chainKeys(), (QStringList {"G01", "G02", "G03", "G04", "G06", "G05"}));
    EXPECT_FALSE(BoxControl::tabStop(boxes[0]));

    // The form is built again as designed, with a box it did not have before.
    restart();
    form = std::make_unique<QWidget>();
    // The name is part of the registry path above, so without it the stored order would not be
    // found.
    form->setObjectName("TestForm");
    allowUserOrder();
    for (const char *field : {"G01", "G02", "G03", "G035", "G04", "G05", "G06"})
        box(QString("txt") + field, field);
    frmTabIndexService later;
    later.ClientForm = form.get();
    EXPECT_TRUE(later.SetTabIndexes());
    // G035 has no stored index. It goes in front of G04, the box that follows it in the design,
    // and not to the end.
    EXPECT_EQ(chainKeys(), (QStringList {"G01", "G02", "G03", "G035", "G04", "G06", "G05"}));
    // Applying the order also stores it again with the newcomer: G035 takes 3, and G04, G06 and
    // G05 move on to 4, 5 and 6.
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, "G035", -1), 3);
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, "G05", -1), 6);

    // A form that does not offer a user order keeps its own.
    form->setProperty("TabIndexChangeEnabled", false);
    EXPECT_FALSE(later.SetTabIndexes());
}

TEST_F(frmTabIndexServiceTest, RestoringTheDesignedOrderAsksAndForgetsTheUserOrder)
{
    allowUserOrder();
    service.Form_Load();
    service.grid()->setCurrentCell(5, 1);
    // A step of -5 takes G06 from row 5 straight to row 0.
    service.MoveSelectedRows(-5);
    service.cmdOK_Click();
    ASSERT_EQ(chainKeys().first(), "G06");

    // A new dialog is loaded after the user's order took effect, so its list starts with G06 and
    // the designed order has to come from elsewhere.
    frmTabIndexService dialog;
    dialog.ClientForm = form.get();
    dialog.bTabIndexChangeEnabled = true;
    dialog.Form_Load();
    answers.push(MessageSeam::Yes);
    dialog.cmdRestore_Click();
    EXPECT_EQ(answers.texts(), QStringList {"Восстановить порядок прохождения граф?"});
    EXPECT_EQ(chainKeys(), (QStringList {"G01", "G02", "G03", "G04", "G05", "G06"}));
    // The whole key is removed, not just its values, so the next start finds no user order.
    EXPECT_FALSE(Registry().SubKeyExists(HKEY_CURRENT_USER, "Software\\ZAV\\QEN\\MAIN\\TABINDEXES\\TestForm\\QEN"));
}

} // namespace

namespace {

TEST_F(frmTabIndexServiceTest, ArrowKeysInTheJumpBoxGoToTheListAndADoubleClickActsAsOk)
{
    form->show();
    boxes[0]->setFocus();
    service.Form_Load();
    // The dialog itself has to be shown here, since the test sends it a real key press and follows
    // its focus.
    service.show();
    service.jumpBox()->setFocus();
    QTest::keyClick(service.jumpBox(), Qt::Key_Down);
    EXPECT_EQ(service.focusWidget(), service.grid());
    // The key moves the focus without choosing another row; a new current row would have changed
    // this text.
    EXPECT_EQ(service.jumpBox()->text(), "G01"); // the key went to no one

    service.grid()->cellDoubleClicked(2, 3); // on "Курсор заходит": nothing
    EXPECT_FALSE(service.OK);
    // Raising the signal by hand does not move the current cell as a real double click would.
    // Without this line the jump box would still hold G01.
    service.grid()->setCurrentCell(2, 1);
    service.grid()->cellDoubleClicked(2, 1);
    EXPECT_TRUE(service.OK);
    EXPECT_EQ(form->focusWidget(), boxes[2]);
}

} // namespace
