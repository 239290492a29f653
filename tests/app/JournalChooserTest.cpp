/*
 * Opens the archive's journal chooser in a running program and checks which columns its grid
 * shows, in what order, how wide and under which captions. The grid and the record card are read
 * inside the callback given to answerChooser and copied into plain lists. The assertions run on
 * those lists after the call has returned, so they need no live chooser. Grid and card are then
 * held to one table of field descriptions.
 */
#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "foundation/grid/TDBColumn.h"
#include "reference/classifiers/ClfCardControl.h"

#include <QHeaderView>

#include <algorithm>

namespace {

struct ShownColumn
{
    QString field;
    QString caption;
    int width;
    int needed; // what the heading's text needs
};

// The shown columns of the journal in the order the user sees them.
QList<ShownColumn> shownColumns(TDBGrid &grid)
{
    QList<int> columns;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.Columns(c).Visible())
            columns << c;
    // Sorts column indexes by display position: columns 0, 1, 2 with Order 2, 0, 1 come out as 1,
    // 2, 0.
    std::sort(columns.begin(), columns.end(), [&grid](int a, int b) { return grid.Columns(a).Order() < grid.Columns(b).Order(); });
    // The same index addresses the grid column and its header section, so both must number the
    // columns alike.
    QList<ShownColumn> shown;
    for (int c : columns)
        shown << ShownColumn {grid.Columns(c).DataField(), grid.Columns(c).Caption(), grid.Columns(c).Width(),
                              grid.horizontalHeader()->sectionSizeHint(c)};
    return shown;
}

} // namespace

// "Открыть документ" starts with the archive number and the columns a broker reads, under
// the descriptions of their fields, every heading as wide as its text; the status columns
// of the preliminary information come last, and the record card names the fields as the grid does.
TEST_F(ProgramHome, TheJournalStartsWithTheNumberAndNamesItsColumnsByTheirMeaning)
{
    ASSERT_FALSE(newDocument(0).isEmpty());
    closeDocumentWindows();
    QList<ShownColumn> columns;
    QList<ClfCardControl::Shown> card;
    const bool shown = answerChooser("mnuFileOpen_3", [&](ChoiceDocForm &chooser) {
        columns = shownColumns(*chooser.grid());
        card = chooser.card()->shownFields();
    }, false);
    ASSERT_TRUE(shown) << "the journal chooser was not shown";
    // Stops the test here, as first() must not be called on an empty list.
    ASSERT_FALSE(columns.isEmpty());
    EXPECT_EQ(columns.first().field, QStringLiteral("ND"));

    const QStringList status {QStringLiteral("RegId"), QStringLiteral("Actn"), QStringLiteral("Step"),
                              QStringLiteral("DateStart"), QStringLiteral("DateLastActn"), QStringLiteral("DateLastStep")};
    // Stays true from the first status column on: ND, G07, RegId, Step passes, while ND, RegId,
    // G07 fails at G07.
    bool statusSeen = false;
    for (const ShownColumn &column : columns) {
        const bool isStatus = status.contains(column.field, Qt::CaseInsensitive);
        EXPECT_FALSE(statusSeen && !isStatus) << column.field.toStdString() << " after the status columns";
        statusSeen = statusSeen || isStatus;
        EXPECT_GE(column.width, column.needed) << column.caption.toStdString();
    }
    // Without this check a grid with no status columns at all would pass the loop.
    EXPECT_TRUE(statusSeen);

    const QList<QPair<QString, QString>> described {{QStringLiteral("G07"), u("Справочный номер (графа 7)")},
                                                    {QStringLiteral("N_BLANK"), u("Номер бланка")},
                                                    {QStringLiteral("G022"), u("Наименование отправителя (графа 2)")},
                                                    {QStringLiteral("G542"), u("Дата составления (графа 54)")}};
    for (const auto &[field, description] : described) {
        const auto inGrid = std::find_if(columns.cbegin(), columns.cend(),
                                         [&](const ShownColumn &c) { return c.field == field; });
        // Ends the test when the field is missing, because the next line dereferences the
        // iterator.
        ASSERT_NE(inGrid, columns.cend()) << field.toStdString();
        EXPECT_EQ(inGrid->caption, description);
        const auto onCard = std::find_if(card.cbegin(), card.cend(),
                                         [&](const ClfCardControl::Shown &f) { return f.dataField == field; });
        ASSERT_NE(onCard, card.cend()) << field.toStdString();
        EXPECT_EQ(onCard->caption, description);
    }
    for (const ClfCardControl::Shown &field : card)
        EXPECT_NE(field.caption, field.dataField) << "a raw field name on the card";
}
