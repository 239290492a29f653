#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// The goods rows of one document and the sub-table rows of its items, changed
// in the archive together: an item's box 40 and 44 documents, supplement
// texts, packages, presented documents and vehicles are removed with the item
// and renumbered with it, whatever the keys of the tables do. Every function
// runs inside the caller's transaction; a false result means the caller must
// roll back (the failure was offered to the user).
namespace GoodsTables {

// Sheet of the item at position (1-based) of a transit declaration: item 1 on
// the main sheet, three on each further sheet; and the sheets of count items.
inline int SheetOfItem(int position) { return position <= 1 ? 1 : (position + 4) / 3; }
inline int SheetCount(int count) { return SheetOfItem(count); }

// The tables of the kind whose rows belong to one goods item (ND and G32), as the database has them.
QStringList ItemSubTables(Database &db, int kind);

// The numbers of the document's items in order.
QList<int> ItemNumbers(Database &db, int kind, const QString &nd, bool *ok = nullptr);

// The number of the document's goods rows and the highest item number (0 for none).
bool CountItems(Database &db, int kind, const QString &nd, int *count, int *highest);

// Deletes the items and their sub-table rows.
bool RemoveItems(Database &db, int kind, const QString &nd, const QList<int> &numbers, const QString &place);

// One goods row in the order wanted: its counter (Counter column) and its present number (may be Null).
struct ItemRow
{
    QVariant counter;
    QVariant g32;
    QVariant g031; // the sheet it is on now (transit declarations)
};
// The rows in G32 order, read from the archive.
QList<ItemRow> ItemRows(Database &db, int kind, const QString &nd, bool *ok = nullptr);

// Gives the rows the numbers 1..n in the order given (sheets too for transit
// declarations); sub-table rows follow their item.
bool Renumber(Database &db, int kind, const QString &nd, const QList<ItemRow> &order, const QString &place);

// G032 of the header and of every goods row of a transit declaration.
bool SetSheetCount(Database &db, int kind, const QString &nd, int count, const QString &place);

// Copies the sub-table rows of item fromG32 of document fromNd to item toG32 of
// document toNd (tables: ItemSubTables unless given).
// extraCondition (an SQL text) narrows the rows taken.
bool CopyItemSubRows(Database &db, int kind, const QString &fromNd, int fromG32, const QString &toNd, int toG32,
                     const QString &place, const QStringList &tables = {}, const QString &extraCondition = {});

// Joins the items with one commodity code (G33) into the first of them: its
// description becomes those of all (cut to 1,000 characters), its quantities
// the sums; the others go with their sub-table rows, and the items are
// renumbered. Items without a code stay as they are.
struct JoinResult
{
    bool ok = false;
    bool descriptionCut = false;
    int removed = 0;
};
JoinResult JoinByCode(Database &db, int kind, const QString &nd, const QString &place);

} // namespace GoodsTables
