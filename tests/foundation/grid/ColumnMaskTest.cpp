/*
 * Runs the mask editing functions on grid columns and on the grid itself, which stands for its
 * current column. The column object writes through to the grid's cell, so each step works on the
 * text the step before left there.
 */
#include "foundation/grid/ColumnMask.h"
#include "foundation/grid/GoodsGridFixture.h"
#include "foundation/text/mdlMaskEdit.h"

#include <gtest/gtest.h>

using namespace mdlMaskEdit;

namespace {

const QString Mask = QStringLiteral("##.##.####");
const QString Empty = QStringLiteral("  .  .    ");

class MaskEditGridTest : public GoodsGridFixture {};
} // namespace

TEST_F(MaskEditGridTest, GridsAndTheirColumnObjects)
{
    goTo(0, ColNote);
    const TDBColumn note = grid->Columns(ColNote);
    EXPECT_FALSE(IsMaskReadOnly(grid));
    MaskKeyDownDelete(note, Mask);
    EXPECT_EQ(note.Text(), Empty);
    note.setText(QStringLiteral("25.12."));
    MaskKeyDownNoDelete(note, Mask);
    EXPECT_EQ(note.Text(), QStringLiteral("25.12."));
    MaskKeyDownDelete(note, Mask);
    // The six characters typed so far are kept, and the rest of the empty mask, four blanks, is
    // added.
    EXPECT_EQ(note.Text(), QStringLiteral("25.12.    "));

    note.setLocked(true);
    EXPECT_TRUE(IsMaskReadOnly(note));
    EXPECT_TRUE(IsMaskReadOnly(grid)); // its current column is locked
    MaskKeyDownNoDelete(note, Mask);
    EXPECT_EQ(note.Text(), QStringLiteral("25.12.    "));
    note.setLocked(false);
    note.setVisible(false);
    EXPECT_TRUE(IsMaskReadOnly(note));
    // Made visible again so that the last check depends on AllowUpdate alone.
    note.setVisible(true);
    grid->setAllowUpdate(false);
    EXPECT_TRUE(IsMaskReadOnly(grid));
}
