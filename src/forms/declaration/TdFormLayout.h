#pragma once

#include <QString>

#include <vector>

// The page of the transit declaration form as data: its six parts (bands of
// the printed blank), the groups inside them and every box and label with
// its place. Places are in twips on the blank's grid: a part is Width wide,
// its lines are RowTwips apart, a cell with x -1 follows the cell before it
// on its line. The builder (TdFormPageBuilder) makes the widgets from here.
namespace TdFormLayout {

inline constexpr int Width = 9870;
inline constexpr int RowTwips = 315;
inline constexpr int BoxHeightTwips = 300;

// A part: picFormPart(index), its designed top edge and height.
struct Part
{
    int index;
    int designedTop;
    int height;
};

// A group box inside a part or inside another group: "picXmlAddr", 2 ...
struct Group
{
    const char *array;
    int index;
    const char *parent; // objectName of the holder ("picFormPart_5")
    int x;
    int row;
    int width;
    int rows;
};

enum class Kind {
    Label,     // text: caption; name optional
    Box,       // one-line text box (QLineEdit)
    LongText,  // text of several lines (QPlainTextEdit); the line manager decides nothing here
    Check,     // check box: field and caption
    BoundLabel, // label showing its column (Label3)
    XmlCheck,  // "для XML" check box of a fragment (chkXmlView)
    Grid,      // a grid (grdPresDocs, grdCarrierDrivers)
    Button     // a command button: caption
};

struct Cell
{
    const char *holder; // objectName of the part or group
    int row;
    int x;              // -1: after the cell before on the same line
    int width;
    Kind kind;
    const char *array;  // control array ("tExporter"), single control name, or nullptr for an unnamed label
    int index;          // -1 for a single control
    const char *field;  // bound column; nullptr for none
    bool goods;         // bound to the goods row (Data1) instead of the header (DataMain)
    const char *caption;
    int lines;          // height in lines
};

const std::vector<Part> &parts();
const std::vector<Group> &groups();
const std::vector<Cell> &cells();

// One edition of the page: its parts, groups and cells.
struct Table
{
    const std::vector<Part> &parts;
    const std::vector<Group> &groups;
    const std::vector<Cell> &cells;
};

// The page of the general full edition.
Table general();

// "tExporter_12" for an array element, the name itself for a single control.
QString controlName(const char *array, int index);

} // namespace TdFormLayout
