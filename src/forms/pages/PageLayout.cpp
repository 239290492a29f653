#include "forms/pages/PageLayout.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <memory>

namespace PageLayout {

namespace {

using TdFormLayout::Cell;
using TdFormLayout::Kind;

constexpr int PageWidth = 12600;
constexpr int Inset = 120;
constexpr int CaptionWidth = 3100;
constexpr int BoxWidth = 2900;
constexpr int PairWidth = CaptionWidth + BoxWidth + 60;

// The objectName of a group: "Frame2_4", or the single frame's name.
QByteArray nameOf(const Group &group)
{
    return group.index < 0 ? QByteArray(group.array) : QByteArray(group.array) + '_' + QByteArray::number(group.index);
}

struct Builder
{
    const std::vector<Group> &groups;
    Page page;
    // The names live as long as the program: the table keeps pointers to them.
    static QList<QByteArray> &names()
    {
        static QList<QByteArray> kept;
        return kept;
    }

    const char *keep(const QByteArray &name)
    {
        for (const QByteArray &n : names())
            if (n == name)
                return n.constData();
        names().append(name);
        return names().last().constData();
    }

    QList<const Group *> childrenOf(const QByteArray &holder) const
    {
        QList<const Group *> children;
        for (const Group &g : groups)
            if (QByteArray(g.parent) == holder && nameOf(g) != holder)
                children.append(&g);
        return children;
    }

    // Places the group at the row of its holder and answers how many rows it takes.
    int place(const Group &group, int x, int row, int width)
    {
        const QByteArray name = nameOf(group);
        const char *holder = keep(name);
        // Boxes of "Frame1" itself stand on the page at the group's place, without a frame.
        const bool onPage = name == "Frame1";
        const int top = onPage ? row : 0;
        const std::size_t at = page.groups.size();
        if (!onPage) {
            page.groups.push_back({group.array, group.index, group.parent, x, row, width, 1});
            page.cells.push_back(
                Cell {holder, 0, 60, width - 120, Kind::Label, nullptr, -1, nullptr, false, group.title, 1});
        }
        const int perLine = std::max(1, (width - 2 * Inset) / PairWidth);
        int line = top + 1;
        int column = 0;
        for (const Box &box : group.boxes) {
            const int left = Inset + column * PairWidth;
            if (box.kind == Kind::Label) {
                // A caption of its own (a heading of the boxes after it).
                page.cells.push_back(Cell {holder, line, left, PairWidth - 60, Kind::Label, nullptr, -1, nullptr, false,
                                           box.caption, 1});
            } else if (box.kind == Kind::Check) {
                page.cells.push_back(Cell {holder, line, left, PairWidth - 60, box.kind, box.array, box.index, box.field,
                                           box.goods, box.caption, 1});
            } else {
                page.cells.push_back(Cell {holder, line, left, CaptionWidth, Kind::Label, nullptr, -1, nullptr, false,
                                           box.caption, 1});
                page.cells.push_back(Cell {holder, line, -1, BoxWidth, box.kind, box.array, box.index, box.field,
                                           box.goods, nullptr, 1});
            }
            if (++column == perLine) {
                column = 0;
                ++line;
            }
        }
        if (column != 0)
            ++line;
        if (onPage)
            return line - top;
        for (const Group *child : childrenOf(name))
            line += place(*child, Inset, line, width - 2 * Inset);
        const int rows = line + 1;
        page.groups[at].rows = rows;
        return rows;
    }
};

} // namespace

Page make(const std::vector<Group> &groups)
{
    Builder builder {groups, {}};
    int row = 0;
    for (const Group &top : groups)
        if (nameOf(top) == "Frame1")
            row += builder.place(top, 60, row, PageWidth);
    for (const Group *top : builder.childrenOf("Frame1"))
        row += builder.place(*top, 60, row, PageWidth);
    // A nested group must follow its holder in the table: the builder makes the holders first.
    return std::move(builder.page);
}

} // namespace PageLayout
