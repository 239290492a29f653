/*
 * Checks where the grid cursor lands when columns are hidden or locked and when focus enters by
 * keyboard, and also the commit on leaving and the height that fills the form. The shared goods
 * fixture supplies seven records, the form and its controller.
 */
#include "GoodsGridFixture.h"

#include "foundation/grid/mdlGridFocus.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/grid/mdlGridRows.h"

namespace {

class mdlGridFocusTest : public GoodsGridFixture
{
};

TEST_F(mdlGridFocusTest, CursorSkipsHiddenAndLockedColumns)
{
    grid->Columns(ColG32).setLocked(true);
    grid->Columns(ColName).setVisible(false);
    grid->Columns(ColPlaces).setLocked(true);
    grid->Columns(ColQty).setOrder(0);
    EXPECT_EQ(mdlGrid::FirstEditableColumn(*grid, false), int(ColQty));
    grid->Columns(ColQty).setLocked(true);
    EXPECT_EQ(mdlGrid::FirstEditableColumn(*grid, false), int(ColDay));
    // True lets locked columns count. Qty and G32 are both locked here, and Qty wins because its
    // display order is 0.
    EXPECT_EQ(mdlGrid::FirstEditableColumn(*grid, true), int(ColQty));

    goTo(1, ColName); // a hidden column
    mdlGrid::EnsureEditableColumn(*grid, true);
    EXPECT_EQ(grid->Col(), int(ColDay));

    const struct
    {
        int from;
        bool onlyUnlocked;
        // G32 skips hidden Name and locked Qty and Places to reach Day. The last column has
        // nowhere to go, so the cursor stays.
        int to;
    } moves[] = {{ColG32, true, ColDay}, {ColG32, false, ColQty}, {ColUnbound, true, ColUnbound}};
    for (const auto &m : moves) {
        goTo(1, m.from);
        mdlGrid::MoveToNextEditableColumn(*grid, m.onlyUnlocked);
        EXPECT_EQ(grid->Col(), m.to) << m.from;
    }
}

TEST_F(mdlGridFocusTest, TabEntryGoesToTheTopLeftAndBacktabToTheLastCell)
{
    // With the last column hidden, Backtab must end on Note.
    grid->Columns(ColUnbound).setVisible(false);
    goTo(3, ColQty);
    mdlGrid::PlaceCursorOnTabEntry(*grid, Qt::TabFocusReason);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), int(ColG32));
    mdlGrid::PlaceCursorOnTabEntry(*grid, Qt::BacktabFocusReason);
    EXPECT_EQ(grid->Col(), int(ColNote));
    // Row 7 is the add-new row after seven records, unless fewer rows are visible.
    EXPECT_EQ(grid->Row(), std::min(7, grid->VisibleRows() - 1));
    goTo(2, ColQty);
    mdlGrid::PlaceCursorOnTabEntry(*grid, Qt::MouseFocusReason);
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(mdlGridFocusTest, LeavingTheGridCommitsItsPendingRow)
{
    goTo(4, ColNote);
    grid->Columns(ColNote).setText(QStringLiteral("left"));
    mdlGrid::CommitGridEdit(*grid, data, true);
    EXPECT_EQ(stored(QStringLiteral("Note"), QStringLiteral("n5")).toString(), QStringLiteral("left"));
    EXPECT_FALSE(grid->DataChanged());
}

TEST_F(mdlGridFocusTest, GridHeightFillsTheFormBesideItsNeighbours)
{
    QWidget toolbar(&form);
    toolbar.resize(100, 40);
    QWidget status(&form);
    status.resize(100, 25);
    controller.OnFormResizeZoom({&toolbar, &status});
    // 40 + 25 = 65 is taken by the neighbours. Below, a toolbar taller than the form gives 0, not
    // a negative height.
    EXPECT_EQ(grid->height(), form.height() - 65);
    toolbar.resize(100, form.height() + 10);
    controller.OnFormResizeZoom({&toolbar});
    EXPECT_EQ(grid->height(), 0);
}

TEST_F(mdlGridFocusTest, OnlyGridsAreGrids)
{
    EXPECT_TRUE(mdlGrid::IsTDBGrid(grid));
    EXPECT_FALSE(mdlGrid::IsTDBGrid(&form));
    EXPECT_FALSE(mdlGrid::IsTDBGrid(nullptr));
}

} // namespace
