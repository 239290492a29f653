/*
 * Builds the select of each archive table of a document kind and opens the whole group for an
 * exchange. ArcSetSql joins a table's name and order with an optional restriction, and openSets
 * runs it for tables 1 to ArcSetCount on behalf of both public openers. The kind comes from
 * CurrentDocument, so that must be set before either is called. Each recordset lands at its
 * table's index, and a table that cannot be opened leaves null there. Such a failure is shown, but
 * beyond table 1 it does not by itself make the result false.
 */
#include "archive/disk/mdlReadWriteArcSets.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "shell/app/UtilitiesShell.h"

namespace mdlReadWrite {

namespace {

// The name lacks the I15_ prefix that ArcTableName adds, and the order lacks the leading IE015ID
// that ArcSetSql adds.
struct Ie015Table
{
    const char *name;
    const char *order; // after IE015ID; empty for none
};

// The position is the table number less one. HEADER has to stay first, because checkOpened takes
// table 1 for the main table.
const Ie015Table kIe015Tables[] = {
    {"HEADER", ""},           {"CARGO", "ITEMNUMBER"},        {"CUSTOMS", "ID"},
    {"SEAL", "ID"},           {"GARANT", "ID"},               {"CNTRY_LIM", "GRNID,ID"},
    {"CONT", "ITEMNUMBER,ID"}, {"PACK", "ITEMNUMBER,ID"},     {"DOC", "ITEMNUMBER,ID"},
    {"ADMIN_REF", "ITEMNUMBER,ID"}, {"SPEC_COND", "ITEMNUMBER,ID"}, {"CARGO_SENS", "ITEMNUMBER,ID"},
};
constexpr int kIe015Count = int(sizeof(kIe015Tables) / sizeof(kIe015Tables[0]));

const int kTooManyDocuments = 3035;
const int kOutOfMemory = 2004;

void critical(const QString &text) { MsgBox(text, MessageSeam::Critical); }

// The text begins with a blank because ArcSetSql appends it directly to the table name. At least
// one number is expected, as the list between the brackets is built from nothing else.
QString restriction(int kind, const QStringList &numbers)
{
    QStringList quoted;
    quoted.reserve(numbers.size());
    for (const QString &n : numbers)
        quoted << zavUtilitiesDB::QuoteSqlText(n);
    return QStringLiteral(" where ") + Utilities::KeyFieldName(kind) + QStringLiteral(" in (")
         + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

// forWrite speaks of the disk file: writing it only reads the archive, so a snapshot is enough,
// while reading it adds archive rows and needs a dynaset.
std::unique_ptr<Recordset> openTable(Database &db, const QString &sql, bool forWrite)
{
    auto rs = Recordset::open(db, sql, forWrite ? Recordset::Snapshot : Recordset::Dynaset);
    if (rs && rs->isOpen())
        return rs;
    return nullptr;
}

bool checkOpened(const ArcSets &recordsets, int tables, bool forWrite)
{
    if (tables == 0) {
        critical(QStringLiteral("Ошибка: не определен список таблиц архива"));
        return false;
    }
    Recordset *main = recordsets.size() > 1 ? recordsets[1].get() : nullptr;
    if (!main) {
        critical(QStringLiteral("Ошибка при открытии главной таблицы документа"));
        return false;
    }
    // Only writing needs existing rows; an archive that is still empty may well be filled from a
    // file.
    if (forWrite && main->recordCount() == 0) {
        critical(QStringLiteral("Ошибка: в главной таблице документа отсутствуют записи"));
        return false;
    }
    return true;
}

// Opens the tables of the current kind; numbers, when given, restrict them.
bool openSets(const QStringList *numbers, bool forWrite, ArcSets &recordsets, int &count, Database *db)
{
    if (!db)
        db = Utilities::ArchiveDatabase();
    const int kind = CurrentDocument::DocId();
    const int tables = ArcSetCount(kind);
    // When reading, the array covers the larger of the caller's count and the number of tables. A
    // count of 5 with 2 tables gives 6 elements, of which 3 to 5 stay null.
    const int size = forWrite ? tables : std::max(count, tables);
    // Clearing before the resize closes what an earlier exchange left in the array; resize alone
    // would keep those elements.
    recordsets.clear();
    recordsets.resize(std::max(size, 0) + 1);
    int opened = 0;
    bool refused = false;
    for (int i = 1; i <= tables && db; ++i) {
        const QString where = numbers ? restriction(kind, *numbers) : QString();
        std::unique_ptr<Recordset> rs = openTable(*db, ArcSetSql(kind, i, where), forWrite);
        if (!rs && numbers) {
            // The number is read before any PendingError::clear, since it decides between
            // refusing, opening the whole table and showing the error.
            const int failure = PendingError::number();
            if (kind == gcDeclTrKD && failure == kTooManyDocuments) {
                MsgBox(QStringLiteral("Не удалось выполнить. Слишком много деклараций выбрано."),
                                    MessageSeam::Exclamation);
                PendingError::clear();
                refused = true;
                break;
            }
            // A restriction the engine cannot take opens the whole table;
            // the exchange then finds the chosen documents in it.
            if (kind != gcDeclTrKD && (failure == kTooManyDocuments || failure == kOutOfMemory)) {
                PendingError::clear();
                rs = openTable(*db, ArcSetSql(kind, i), forWrite);
            }
        }
        if (!rs) {
            ErrorHandle::ShowError(QStringLiteral("InitArcSets"));
            PendingError::clear();
        } else {
            ++opened;
        }
        recordsets[i] = std::move(rs);
    }
    // Leaves before checkOpened, which would add a message about the main table if table 1 was the
    // one refused. The caller's count is not changed.
    if (refused)
        return false;
    // This counts successes and is not the highest index: with 12 tables and one failure it is 11,
    // while the array has 13 elements.
    if (forWrite)
        count = opened;
    return checkOpened(recordsets, tables, forWrite);
}

} // namespace

int ArcSetCount(int kind)
{
    if (kind == gcDeclTrKD)
        return kIe015Count;
    // Kinds other than gcDeclTrKD have a header and a goods table as soon as the header table has
    // a name.
    return Utilities::DocumentTableName(kind, false).isEmpty() ? 0 : 2;
}

QString ArcTableName(int kind, int table)
{
    if (kind == gcDeclTrKD)
        return table >= 1 && table <= kIe015Count
                   ? QStringLiteral("I15_") + QString::fromLatin1(kIe015Tables[table - 1].name)
                   : QString();
    return table >= 1 && table <= 2 ? Utilities::DocumentTableName(kind, table == 2) : QString();
}

QString ArcTableOrder(int kind, int table)
{
    if (kind == gcDeclTrKD)
        return table >= 1 && table <= kIe015Count ? QString::fromLatin1(kIe015Tables[table - 1].order) : QString();
    return table == 2 ? QStringLiteral("G32") : QString();
}

QString ArcSetSql(int kind, int table, const QString &where)
{
    const QString name = ArcTableName(kind, table);
    if (name.isEmpty())
        return QString();
    // For gcDeclTrKD, table 6 gives SELECT * FROM I15_CNTRY_LIM ORDER BY IE015ID,GRNID,ID. Table 1
    // has no order of its own and so gets no ORDER BY at all.
    QString order = ArcTableOrder(kind, table);
    if (kind == gcDeclTrKD && !order.isEmpty())
        order.prepend(QStringLiteral("IE015ID,"));
    return QStringLiteral("SELECT * FROM ") + name + where
         + (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order);
}

bool InitArcSets(bool forWrite, ArcSets &recordsets, int &count, Database *db)
{
    return openSets(nullptr, forWrite, recordsets, count, db);
}

bool InitArcSetsSelected(const QStringList &numbers, bool forWrite, ArcSets &recordsets, int &count, Database *db)
{
    return openSets(&numbers, forWrite, recordsets, count, db);
}

} // namespace mdlReadWrite
