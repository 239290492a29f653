/*
 * Checks the layout table of the TIR carnet window without the window itself or a document
 * session. BuiltPage turns the table into real widgets and gives the header, the goods and the
 * consignments a data control each, so a test can tell by the pointer which row a box was bound
 * to. The bindings are compared with the columns of a database made from the QEN schema script.
 * Other tests look at the nesting of frames and the paired pictures, and the last one works on the
 * table alone, measuring cells without building widgets.
 */
#include "forms/declaration/TdFormPageBuilder.h"
#include "forms/pages/Tir_XxFormLayout.h"

#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "shell/commands/SchemaTemplates.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using TdFormLayout::Cell;
using TdFormLayout::Kind;

// The page as the window builds it, the consignment boxes on their own rows.
struct BuiltPage
{
    // The frame is the parent under which the page is built, so it must live as long as the page
    // is used.
    QWidget frame1;
    DataControl header, goods, consignment;
    TdFormPageBuilder::Page page;
    BuiltPage()
    {
        TdFormPageBuilder::Sources sources {&header, &goods, {}};
        // The group is registered by name before the build; its boxes then take the consignment
        // rows and not the header's or the goods'.
        sources.groups.insert(QString::fromLatin1(Tir_XxFormLayout::ConsignmentGroup), &consignment);
        page = TdFormPageBuilder::Build(&frame1, sources, Tir_XxFormLayout::table());
    }
    // Finds the data control by the full control name with its index, as in tQen_6. A name that is
    // not bound gives null, which fails the comparison with an expected control.
    DataControl *rowsOf(const QString &name) const
    {
        for (const auto &b : page.bindings)
            if (b.control->objectName() == name)
                return b.data;
        return nullptr;
    }
};

} // namespace

// Every bound box names a column its table has, in the table of its rows.
TEST(Tir_XxFormLayout, EveryBoxIsBoundToAColumnOfItsRowsTable)
{
    // The archive is created from the program's schema script, so a column renamed there but not
    // in the layout shows up here.
    TempHome home;
    const QString path = home.filePath(QStringLiteral("QEN.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), path));
    Database db;
    ASSERT_TRUE(db.open(path));
    BuiltPage built;
    // The data controls hold no rows; their addresses serve as keys that lead from a binding to
    // the table it should fit.
    QHash<DataControl *, QString> tables {{&built.header, QStringLiteral("jTIR_XX")},
                                          {&built.goods, QStringLiteral("jGDS_XX")},
                                          {&built.consignment, QStringLiteral("jTIR_XX_CSGNT")}};
    // Names are put in upper case on both sides because SQLite does not tell column names apart by
    // case.
    QHash<DataControl *, QSet<QString>> columns;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        for (const auto &field : db.columns(it.value()))
            columns[it.key()].insert(field.name.toUpper());
    int bound = 0;
    for (const auto &b : built.page.bindings) {
        ++bound;
        // A binding to some other control finds an empty set here and fails as well.
        EXPECT_TRUE(columns.value(b.data).contains(b.column.toUpper()))
            << b.column.toStdString() << " in " << tables.value(b.data).toStdString();
    }
    // The loop would also pass on a page with hardly any bindings; this limit rules that out.
    EXPECT_GT(bound, 150);
}

TEST(Tir_XxFormLayout, NestedGroupsBindTheirBoxesToTheRowsOfTheOuterGroup)
{
    BuiltPage built;
    struct Case
    {
        const char *box;
        DataControl *rows;
    };
    // The array name does not settle the rows: boxes 0, 13 and 19 of txtConsignmentField are bound
    // to the consignment, but 23 of the same array to the header. Boxes 13 and 19 lie two levels
    // below Frame3 and must still inherit its rows.
    for (const Case &c : {Case {"txtConsignmentField_0", &built.consignment},      // Frame2_1 in Frame3
                          Case {"txtConsignmentField_13", &built.consignment},     // picCsgnrAddr_0 in Frame2_1
                          Case {"txtConsignmentField_19", &built.consignment},     // picCsgnee1Addr_1 in Frame2_2
                          Case {"txtConsignmentField_23", &built.header},          // the carrier's KPP
                          Case {"tCarrier_5", &built.goods}, Case {"tQen_6", &built.goods},
                          Case {"tTransporter_11", &built.header}, Case {"lblXmlView", &built.header}})
        EXPECT_EQ(built.rowsOf(QString::fromLatin1(c.box)), c.rows) << c.box;
    // A box inside a picture lies inside it, the picture inside its group.
    QWidget *box = built.page.controls.value(QStringLiteral("txtConsignmentField_13"));
    // The parent chain below is followed through this pointer, so a missing box has to stop the
    // test here.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parentWidget()->objectName(), QStringLiteral("picCsgnrAddr_0"));
    EXPECT_EQ(box->parentWidget()->parentWidget()->objectName(), QStringLiteral("Frame2_1"));
    EXPECT_EQ(box->parentWidget()->parentWidget()->parentWidget()->objectName(), QStringLiteral("Frame3"));
    EXPECT_TRUE(qobject_cast<QPushButton *>(built.page.controls.value(QStringLiteral("cmdPrincipalAutofill_0"))));
}

TEST(Tir_XxFormLayout, APicturePairShowsOneSetAtATime)
{
    BuiltPage built;
    // The indexes 2 and 3 are left out of the list; picturePair() gives null for 2, as checked at
    // the end.
    for (int index : {0, 1, 4, 5, 6, 7, 8}) {
        const QString pair = QString::fromLatin1(Tir_XxFormLayout::picturePair(index));
        QWidget *xml = built.page.controls.value(pair + QStringLiteral("_0"));
        QWidget *plain = built.page.controls.value(pair + QStringLiteral("_1"));
        ASSERT_TRUE(xml && plain) << index;
        // The two pictures of a pair cover the same place, so showing both would hide one under
        // the other.
        EXPECT_EQ(xml->geometry(), plain->geometry()) << index;
        ASSERT_TRUE(TdFormPageBuilder::ShowPictureSet(built.page, pair, 1));
        // The frame is never shown, so isVisible() would be false for both pictures. isHidden()
        // tells the state set on the picture itself.
        EXPECT_TRUE(xml->isHidden() && !plain->isHidden()) << index;
        ASSERT_TRUE(TdFormPageBuilder::ShowPictureSet(built.page, pair, 0));
        EXPECT_TRUE(!xml->isHidden() && plain->isHidden()) << index;
        EXPECT_TRUE(built.page.controls.contains(QStringLiteral("chkXmlView_") + QString::number(index)));
    }
    EXPECT_EQ(Tir_XxFormLayout::picturePair(2), nullptr);
    // An unknown pair is reported by the result, with nothing to switch.
    EXPECT_FALSE(TdFormPageBuilder::ShowPictureSet(built.page, QStringLiteral("picNone"), 0));
}

// Every control has its own name and lies within its holder, clear of the cells beside it.
TEST(Tir_XxFormLayout, ControlsHaveTheirOwnNamesAndPlaces)
{
    const auto table = Tir_XxFormLayout::table();
    // Frame1 holds the groups but is not one of them, so its width is entered by hand.
    QHash<QString, int> widths {{QStringLiteral("Frame1"), TdFormLayout::Width}};
    QHash<QString, int> rows;
    // All groups are measured before the first cell is looked at, so the order of groups and cells
    // in the table does not matter.
    for (const auto &g : table.groups) {
        const QString name = TdFormLayout::controlName(g.array, g.index);
        widths.insert(name, g.width);
        rows.insert(name, g.rows);
    }
    QSet<QString> names;
    QHash<QString, QList<const Cell *>> lines;
    for (const Cell &c : table.cells) {
        const QString holder = QString::fromLatin1(c.holder);
        ASSERT_TRUE(widths.contains(holder)) << c.holder;
        EXPECT_LE(c.x + c.width, widths.value(holder)) << c.holder << " " << (c.field ? c.field : c.caption);
        // The last row a cell covers is row + lines - 1: row 3 with 2 lines ends in row 4, so the
        // holder needs at least 5 rows. A holder without a row count, such as Frame1, is given
        // 1000.
        EXPECT_LT(c.row + c.lines - 1, rows.value(holder, 1000)) << c.holder << " " << (c.field ? c.field : c.caption);
        // A cell without an array has no control name that could clash.
        if (c.array) {
            const QString name = TdFormLayout::controlName(c.array, c.index);
            EXPECT_FALSE(names.contains(name)) << name.toStdString();
            names.insert(name);
        }
        // A tall cell is entered in every row it covers. Row 3 with 2 lines is listed under 3 and
        // 4, so a neighbour in either row is compared with it.
        for (int line = c.row; line < c.row + c.lines; ++line)
            lines[holder + QLatin1Char('/') + QString::number(line)].append(&c);
    }
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        for (const Cell *a : it.value())
            for (const Cell *b : it.value())
                if (a < b) {
                    // The pointer comparison takes each pair once and keeps a cell from meeting
                    // itself. Touching edges are allowed: a cell at 0 with width 100 is clear of
                    // one that starts at 100.
                    EXPECT_TRUE(a->x + a->width <= b->x || b->x + b->width <= a->x)
                        << it.key().toStdString() << ": " << (a->field ? a->field : a->caption) << " / "
                        << (b->field ? b->field : b->caption);
                }
}
