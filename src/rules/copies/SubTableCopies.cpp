/*
 * Replaces sub-table rows of a goods item with copies of another item's rows. Each public function
 * describes its job in an ItemCopy, started by itemCopy and completed with the details of its
 * table, and replaceItemRows sets the single target. replaceRows then does the work for all of
 * them in one transaction, deleting the target rows first and inserting the copies after. Only
 * Copy_QenDopPresDocs can have several targets, and it then calls replaceRows directly.
 */
#include "rules/copies/SubTableCopies.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DbSteps.h"
#include "documents/kinds/TableCopy.h"
#include "documents/kinds/mdlCU2011.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"

namespace mdlEditAuto {

namespace {

// One replacement: which rows of which table, from where to which items.
struct ItemCopy
{
    QString table;
    QString place;
    QString ndFrom;
    int g32From = 0;
    QString ndTo;
    QList<int> targets;          // the items that receive the rows
    QString deleteItems;         // "G32=?" or "G32<>?"
    int deleteNumber = 0;        // its value
    QString narrowColumn;        // DOC_NUM, GRAPH_NO
    // No value means all rows of the item. An empty string still narrows, to the rows whose column
    // equals it.
    std::optional<QString> narrowValue;
    QString orderBy;
};

// The delete runs before the source rows are read, so the caller must see to it that deleteItems
// does not cover them. With an empty targets list the rows are deleted and nothing is inserted.
bool replaceRows(const ItemCopy &c)
{
    Database *db = gArchiveDb && gArchiveDb->isOpen() ? gArchiveDb.get() : nullptr;
    if (!db) {
        PendingError::set(3420, QStringLiteral("Объект недействителен или не задан."));
        ErrorHandle::ShowPendingError(c.place);
        return false;
    }
    // The same condition goes into the delete and the copy, so with DOC_NUM 7 the target's other
    // documents stay. Its value is bound last in both, after ND and the item number.
    QString narrow;
    QVariantList narrowValues;
    if (c.narrowValue) {
        narrow = QStringLiteral(" AND ") + c.narrowColumn + QStringLiteral("=?");
        narrowValues << *c.narrowValue;
    }
    DbSteps::Transaction transaction(*db);
    if (!transaction.isOpen()) {
        ErrorHandle::ShowPendingError(c.place);
        return false;
    }
    if (!DbSteps::Run(*db,
                      QStringLiteral("DELETE FROM ") + c.table + QStringLiteral(" WHERE ND=? AND ") + c.deleteItems
                          + narrow,
                      QVariantList {c.ndTo, c.deleteNumber} + narrowValues, c.place))
        return false;
    for (const int target : c.targets) {
        TableCopy::Spec spec;
        spec.table = c.table;
        spec.where = QStringLiteral("ND=? AND G32=?") + narrow;
        spec.whereValues = QVariantList {c.ndFrom, c.g32From} + narrowValues;
        spec.assign(QStringLiteral("ND"), c.ndTo);
        spec.assign(QStringLiteral("G32"), target);
        spec.orderBy = c.orderBy;
        if (!TableCopy::CopyRows(*db, spec, c.place))
            return false;
    }
    if (transaction.commit())
        return true;
    ErrorHandle::ShowPendingError(c.place);
    return false;
}

// One item to another: nothing to do when it is the same item.
bool replaceItemRows(ItemCopy c, int g32To)
{
    // Without this test the delete would remove the source rows before they could be copied.
    if (c.ndFrom == c.ndTo && c.g32From == g32To)
        return true;
    c.targets = {g32To};
    c.deleteItems = QStringLiteral("G32=?");
    c.deleteNumber = g32To;
    return replaceRows(c);
}

ItemCopy itemCopy(const char *table, const QString &ndFrom, int g32From, const QString &ndTo)
{
    ItemCopy c;
    c.table = QString::fromLatin1(table);
    c.place = c.table;
    c.ndFrom = ndFrom;
    c.g32From = g32From;
    c.ndTo = ndTo;
    return c;
}

} // namespace

bool CopyGTD40(const QString &ndFrom, int g32From, const QString &ndTo, int g32To)
{
    ItemCopy c = itemCopy("GTD40", ndFrom, g32From, ndTo);
    c.place = QStringLiteral("CopyGTD40");
    return replaceItemRows(c, g32To);
}

bool CopyGTD44(const QString &ndFrom, int g32From, const QString &ndTo, int g32To, const std::optional<QString> &docNum)
{
    ItemCopy c = itemCopy("GTD44", ndFrom, g32From, ndTo);
    c.place = QStringLiteral("CopyGTD44");
    c.narrowColumn = QStringLiteral("DOC_NUM");
    c.narrowValue = docNum;
    return replaceItemRows(c, g32To);
}

bool CopyGTDBACK(const QString &ndFrom, int g32From, const QString &ndTo, int g32To,
                 const std::optional<QString> &graphNo)
{
    ItemCopy c = itemCopy("GTDBACK", ndFrom, g32From, ndTo);
    c.place = QStringLiteral("CopyGTDBACK");
    c.narrowColumn = QStringLiteral("GRAPH_NO");
    c.narrowValue = graphNo;
    return replaceItemRows(c, g32To);
}

bool CopyQenDopPack(int g32From, int g32To)
{
    const QString nd = CurrentDocument::ND();
    ItemCopy c = itemCopy("QenDopPack", nd, g32From, nd);
    c.place = QStringLiteral("CopyQenDopPack");
    return replaceItemRows(c, g32To);
}

bool Copy_QenDopPresDocs(const QString &ndFrom, int g32From, const QString &ndTo, int g32To)
{
    ItemCopy c = itemCopy("QenDopPresDocs", ndFrom, g32From, ndTo);
    c.place = QStringLiteral("Copy_QenDopPresDocs");
    c.orderBy = mdlCU2011::PresDocsOrderBy();
    if (g32To > 0)
        return replaceItemRows(c, g32To);
    // No targets or delete condition are set yet: the call is made only for the database check at
    // the top of replaceRows, which reports the error and returns false.
    if (!gArchiveDb || !gArchiveDb->isOpen())
        return replaceRows(c);
    // The presented documents belong to the goods rows of the declarations.
    const auto items = DbSteps::Read(*gArchiveDb, QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=? AND G32<>? ORDER BY G32"),
                                     {ndTo, g32From});
    // Only a failed read ends here; a read that finds no items goes on with an empty targets list.
    if (!items) {
        ErrorHandle::ShowPendingError(c.place);
        return false;
    }
    for (int i = 0; i < items->recordCount(); ++i)
        c.targets << items->valueAt(i, 0).toInt();
    // With items 1, 2 and 3 and source item 2 the targets are 1 and 3. The delete takes all rows
    // of ndTo except those of item 2, so it also clears rows whose item number is not in QENDOP.
    c.deleteItems = QStringLiteral("G32<>?");
    c.deleteNumber = g32From;
    return replaceRows(c);
}

} // namespace mdlEditAuto
