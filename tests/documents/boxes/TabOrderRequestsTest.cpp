/*
 * Drives the tab-order routines of mdlFormUtilities on a form with four boxes and checks the focus
 * chain that results. The routines reach the box list dialog through a factory which SetUp
 * installs; with the factory removed they report failure. Where the dialog would wait for a user,
 * an answerer function acts on it instead. The factory and the answerer are both set outside the
 * fixture object, so TearDown clears them before the base fixture cleans up.
 */
#include "BoxTestHome.h"

#include "documents/boxes/BoxControl.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/TabIndexServiceRequests.h"
#include "documents/boxes/frmTabIndexService.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/ui/TabOrderService.h"
#include "foundation/ui/mdlFormUtilities.h"

#include <QApplication>
#include <QTableWidget>

namespace {

// The form routines reach the box list dialog through the tab-order service.
class TabOrderRequestsTest : public BoxTestHome
{
protected:
    void SetUp() override
    {
        BoxTestHome::SetUp();
        TabIndexServiceRequests::install();
        for (const char *field : {"G01", "G02", "G03", "G04"})
            boxes.append(box(QString("txt") + field, field));
    }

    void TearDown() override
    {
        frmTabIndexService::setAnswerer({});
        TabOrderServices::SetFactory({});
        BoxTestHome::TearDown();
    }

    // Reads the keys from the form's own tab chain, so the tests see what was really applied and
    // not what the dialog lists.
    QStringList chainKeys() const
    {
        QStringList list;
        for (QWidget *w : BoxControl::tabChain(form.get()))
            list.append(frmTabIndexService::BoxKey(w));
        return list;
    }

    QList<QLineEdit *> boxes;
};

} // namespace

TEST_F(TabOrderRequestsTest, NextBoxesAndLimitsComeFromTheService)
{
    form->show();
    boxes[2]->hide();
    // G03 is hidden, so the step from G02 goes to G04.
    EXPECT_EQ(mdlFormUtilities::FindNextControlOf(boxes[1]), boxes[3]);
    EXPECT_EQ(mdlFormUtilities::FindNextBox(boxes[0]), boxes[1]);
    EXPECT_EQ(mdlFormUtilities::FindNextBox(boxes[3]), nullptr); // the last box has no next one
    EXPECT_TRUE(mdlFormUtilities::MoveToNextBox(boxes[1]));
    EXPECT_EQ(form->focusWidget(), boxes[3]);
    EXPECT_FALSE(mdlFormUtilities::MoveToNextBox(boxes[3]));

    // The limits are widened from the values passed in, so the maximum starts low and the minimum
    // starts above any index on the form.
    int maxIndex = 0;
    int minIndex = 100;
    EXPECT_TRUE(mdlFormUtilities::GetTabIndexLimits(form.get(), maxIndex, minIndex));
    // G01 has index 0 and is not counted, which makes G02 the minimum with 1; G04 gives the
    // maximum 3.
    EXPECT_EQ(minIndex, 1);
    EXPECT_EQ(maxIndex, 3);

    // The active form stands in for a form not given.
    boxes[0]->activateWindow();
    boxes[0]->setFocus();
    // Activation of the window takes effect through events, so they are processed before the
    // active form is asked for.
    QApplication::processEvents();
    EXPECT_TRUE(mdlFormUtilities::GetTabIndexLimits(nullptr, maxIndex, minIndex));

    TabOrderServices::SetFactory({});
    EXPECT_EQ(mdlFormUtilities::FindNextBox(boxes[0]), nullptr);
    EXPECT_FALSE(mdlFormUtilities::GetTabIndexLimits(form.get(), maxIndex, minIndex));
}

TEST_F(TabOrderRequestsTest, TheDialogIsShownToLookAtOrToChangeTheOrder)
{
    // The second property names the context under which the user's order is kept. A form built
    // later needs the same values to find that order again.
    form->setProperty("TabIndexChangeEnabled", true);
    form->setProperty("TabIndexesContextID", "QEN");
    struct Seen
    {
        bool upShown = false;
        int rows = 0;
    } seen;
    // The same function serves both calls: in view mode it just looks and returns, in change mode
    // it moves a row and confirms.
    frmTabIndexService::setAnswerer([&](frmTabIndexService &dialog) {
        seen.upShown = dialog.findChild<QWidget *>("cmdUp")->isVisibleTo(&dialog);
        seen.rows = dialog.grid()->rowCount();
        if (!dialog.changeMode())
            return; // closed without OK
        // Rows count from 0, so row 3 is G04, and moving it by -1 puts it in front of G03.
        dialog.grid()->setCurrentCell(3, 1);
        dialog.MoveSelectedRows(-1); // G04 before G03
        dialog.cmdOK_Click();
    });

    // Looking at the order returns false, since the dialog closes without OK, and the chain stays
    // as it was.
    EXPECT_FALSE(mdlFormUtilities::ShowTabOrderDialog(form.get()));
    EXPECT_FALSE(seen.upShown);
    EXPECT_EQ(seen.rows, 4);
    EXPECT_EQ(chainKeys(), (QStringList {"G01", "G02", "G03", "G04"}));

    EXPECT_TRUE(mdlFormUtilities::EditTabOrderDialog(form.get()));
    EXPECT_TRUE(seen.upShown);
    EXPECT_EQ(chainKeys(), (QStringList {"G01", "G02", "G04", "G03"}));

    // The form built again takes the user's order when it is applied.
    restart();
    // The old form is deleted here together with its boxes, so the pointers in the boxes list must
    // not be used from this point on.
    form = std::make_unique<QWidget>();
    form->setObjectName("TestForm");
    form->setProperty("TabIndexChangeEnabled", true);
    form->setProperty("TabIndexesContextID", "QEN");
    for (const char *field : {"G01", "G02", "G03", "G04"})
        box(QString("txt") + field, field);
    // The new form starts in its designed order, which proves that the change below comes from
    // ApplyTabIndexes.
    EXPECT_EQ(chainKeys(), (QStringList {"G01", "G02", "G03", "G04"}));
    EXPECT_TRUE(mdlFormUtilities::ApplyTabIndexes(form.get()));
    EXPECT_EQ(chainKeys(), (QStringList {"G01", "G02", "G04", "G03"}));
}

TEST_F(TabOrderRequestsTest, SumOfBoxesAddsAndSubtractsTheNamedBoxes)
{
    boxes[0]->setText("12,5");
    boxes[1]->setText("2.5");
    boxes[2]->setText("");
    boxes[3]->setText("1");
    GrafaClass grafa(form.get());
    // A leading minus subtracts the box, with or without a blank after it: 12.5 - 2.5 - 1 = 9.
    // Both the comma and the dot are read as the decimal separator.
    const struct
    {
        QStringList names;
        double sum;
    } cases[] = {
        {{"G01", "G02"}, 15.0},
        {{"G01", "-G02", "- G04"}, 9.0},
        {{"G03", "G99"}, 0.0}, // an empty box and a missing one count 0
        {{}, 0.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(mdlFormUtilities::SumOfBoxes(grafa, c.names), c.sum) << c.names.join(',').toStdString();
}
