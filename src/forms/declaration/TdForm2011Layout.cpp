#include "forms/declaration/TdForm2011Layout.h"

#include <cstring>

namespace TdForm2011Layout {

namespace {

using namespace TdFormLayout;

bool same(const char *a, const char *b) { return a && b && std::strcmp(a, b) == 0; }

bool oneOf(const char *text, std::initializer_list<const char *> list)
{
    for (const char *item : list)
        if (same(text, item))
            return true;
    return false;
}

bool missing(const Cell &cell)
{
    if (oneOf(cell.field, {"G35_NTF", "G38_NTF", "STRANSSIB", "OnlyOneGds", "ISWEAR", "DeliverTo", "D50_NLIC",
                           "D50_DATE", "FIO_DRIVER", "PASS_DRIVER", "DriversInfo", "G314", "G315", "G317"}))
        return true;
    if (same(cell.array, "grdCarrierDrivers") || same(cell.holder, "picCarrierDrivers_1"))
        return true;
    if (oneOf(cell.caption, {"Общий вес брутто, кг", "Общий вес нетто, кг",
                             "Ж/д ведомость в качестве тр. декларации (Транссиб)", "Обязательство",
                             "Обязуюсь доставить товар до срока в", "Склад №"}))
        return true;
    // The date caption of the licence in box 50 goes with the licence.
    return same(cell.holder, "picFormPart_1") && cell.row == 18 && cell.kind == Kind::Label;
}

struct Rebox
{
    const char *field;
    const char *array;
    int index;
};

// Boxes that keep their column but are other elements of their arrays here.
const Rebox kReboxed[] {
    {"G14_PersCardDate", "tDate", 17},    {"G14_PersCardSeries", "tExporter", 4},
    {"G14_PersCardName", "tExporter", 6}, {"G14_PersCardCode", "tExporter", 8},
    {"G14_PersCardNum", "tExporter", 45}, {"G14_PersCardOrg", "tExporter", 46},
    {"PiExpDecl", "tGoods", 3},           {"PiPreDecl", "tGoods", 4},
    {"SMELLEDNAM", "tGoods", 23},
    // tExporter(4) holds the card series here; the blank number takes a free element.
    {"N_BLANK", "tExporter", 47},
};

// Boxes narrower here: the place of presentation moves beside the representative's "для XML" boxes.
const struct { const char *field; int width; } kWidths[] {{"G541", 2550}};

const struct { const char *general; const char *here; } kCaptions[] {
    {"Место и дата, декларант/представитель см. в графе 50",
     "Место и дата, декларант/представитель/водитель см. в графе 50"},
    {"Пломбы:", "Пломбы"},
    {"Срок доставки (дата):", "Срок доставки (дата)"},
};

// Lines of a part moved to free room of another line, so the part keeps to its
// lower designed height: the cells of a line keep their order, the first starts at x.
struct LineMove
{
    const char *holder;
    int row;
    int toRow;
    int x;
};

const LineMove kLineMoves[] {
    {"picFormPart_4", 8, 6, 4000}, // invoice boxes beside the places
    {"picFormPart_4", 9, 8, 0},    // the added description line
    {"picFormPart_1", 20, 18, 5200}, // delivery time where the licence was
    {"picFormPart_1", 21, 13, 3745}, // place and date beside the representative
    {"picFormPart_1", 22, 8, 5100},  // office of departure beside the permit
};

void moveLines(std::vector<Cell> &cells)
{
    for (const LineMove &move : kLineMoves) {
        bool first = true;
        for (Cell &cell : cells) {
            if (!same(cell.holder, move.holder) || cell.row != move.row)
                continue;
            cell.row = move.toRow;
            if (first)
                cell.x = move.x;
            first = false;
        }
    }
}

const char *const kGeneralCardGroup = "picXmlPrincipalPersonIdCard_0";
const char *const kCardGroup = "picXmlCarrierPersonIdCard_0";

Cell adapt(Cell cell)
{
    if (same(cell.holder, kGeneralCardGroup))
        cell.holder = kCardGroup;
    for (const Rebox &r : kReboxed)
        if (same(cell.field, r.field)) {
            cell.array = r.array;
            cell.index = r.index;
        }
    for (const auto &w : kWidths)
        if (same(cell.field, w.field))
            cell.width = w.width;
    for (const auto &c : kCaptions)
        if (same(cell.caption, c.general))
            cell.caption = c.here;
    return cell;
}

const std::vector<Part> &partList()
{
    // Designed order from the top: 5, 6, 4, 3, 1, 0; 29684 twips in all.
    static const std::vector<Part> list {
        {0, 24419, 5265}, {1, 17909, 6510}, {3, 15075, 2834}, {4, 12045, 3030}, {5, 0, 8640}, {6, 8640, 3405},
    };
    return list;
}

const std::vector<Group> &groupList()
{
    static const std::vector<Group> list = [] {
        std::vector<Group> g;
        for (Group group : groups()) {
            if (same(group.array, "picCarrierDrivers"))
                continue;
            if (same(group.array, "picXmlPrincipalPersonIdCard") && group.index == 0)
                group.array = "picXmlCarrierPersonIdCard";
            g.push_back(group);
        }
        return g;
    }();
    return list;
}

const std::vector<Cell> &cellList()
{
    static const std::vector<Cell> list = [] {
        std::vector<Cell> c;
        for (const Cell &cell : cells())
            if (!missing(cell))
                c.push_back(adapt(cell));
        moveLines(c);
        return c;
    }();
    return list;
}

} // namespace

Table table() { return {partList(), groupList(), cellList()}; }

} // namespace TdForm2011Layout
