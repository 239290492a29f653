#pragma once

#include "forms/declaration/TdFormLayout.h"

#include <vector>

// The page of a page form as data: its group frames in the order of the
// table, each with its boxes (the column, the control array and index, goods
// or header row, the caption shown before it) and the groups nested in it.
// The places follow from the order: the groups are stacked, a nested group
// below the boxes of its holder, two boxes with their captions on a line.
namespace PageLayout {

struct Box
{
    const char *field;   // bound column
    const char *array;   // control array ("tQen") or single control ("chkGTDInCust")
    int index;           // -1 for a single control
    bool goods;          // bound to the goods row
    const char *caption; // the label before the box, the check box's own caption, or (kind Label) a caption alone
    TdFormLayout::Kind kind = TdFormLayout::Kind::Box;
};

struct Group
{
    const char *array;  // "Frame2"; "Frame1" for boxes on the page itself, above the groups
    int index;          // -1 for a single frame ("Frame3")
    const char *parent; // "Frame1" or the holding group ("Frame2_3")
    const char *title;
    std::vector<Box> boxes;
};

// The table the page builder takes; it keeps its rows.
struct Page
{
    std::vector<TdFormLayout::Part> parts;
    std::vector<TdFormLayout::Group> groups;
    std::vector<TdFormLayout::Cell> cells;
    TdFormLayout::Table table() const { return {parts, groups, cells}; }
};

Page make(const std::vector<Group> &groups);

} // namespace PageLayout
