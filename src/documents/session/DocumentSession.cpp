/*
 * Holds one document's header row, goods rows and sub-table rows in recordsets, collects changed
 * values in memory and writes them in a single transaction. load() opens the rows under the number
 * in m_nd; the setters only queue values, and save() adds the waiting ones, writes goods,
 * sub-tables and then the header, and empties the queues whether or not it succeeded. Queued row
 * changes are keyed by bookmark, so reading rows again drops the changes queued for them. Change
 * marks of the archive spare a new query while nothing was written since the last one. Signals
 * tell the views what to show again.
 */
#include "documents/session/DocumentSession.h"

#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace {

const QString kStampColumn = QStringLiteral("MODIFIED_D");
const QString kSavePlace = QStringLiteral("при сохранении данных (вероятно, изменения не сохранены)");
// The one error number on which writeRow() refuses a single row instead of failing the save; it
// also stands in when a save failed with no error pending.
constexpr int kValueDoesNotFit = 3016;
// Indexed by SubTable, so the names must stand in the order of the enum; the assertion below
// checks only their count. GTDDKD stands here twice because two sub-tables read the same table.
const QString kSubTableNames[] = {QStringLiteral("QenDopPresDocs"), QStringLiteral("QenCarrierDrivers"),
                                   // the lists of the boxes' editor
                                   QStringLiteral("GTD40"), QStringLiteral("GTD44"), QStringLiteral("GTDAVTO"),
                                   QStringLiteral("GTDDKD"), QStringLiteral("GTDBACK"), QStringLiteral("GTDDKD"),
                                   QStringLiteral("QENDOPPACK"),
                                   // the IE015 declaration's tables
                                   QStringLiteral("I15_CUSTOMS"), QStringLiteral("I15_SEAL"), QStringLiteral("I15_GARANT"),
                                   QStringLiteral("I15_CNTRY_LIM"), QStringLiteral("I15_CONT"), QStringLiteral("I15_PACK"),
                                   QStringLiteral("I15_DOC"), QStringLiteral("I15_ADMIN_REF"), QStringLiteral("I15_SPEC_COND"),
                                   QStringLiteral("I15_CARGO_SENS"),
                                   // a TIR carnet's consignments and presented documents
                                   QStringLiteral("jTIR_XX_CSGNT"), QStringLiteral("jTIR_XX_DOCS")};
static_assert(std::size(kSubTableNames) == DocumentSession::SubTableCount);

// The modification stamp: today at midnight, made once a day (a local time is dear to make).
QDateTime stamp()
{
    static QDate day;
    static QDateTime midnight;
    // The null day of the first call differs from a valid today, so both values are filled then; a
    // program running past midnight gets a new stamp in the same way.
    if (const QDate today = Clock::today(); today != day) {
        day = today;
        midnight = QDateTime(today, QTime(0, 0));
    }
    return midnight;
}

} // namespace

DocumentSession::DocumentSession(Database &db, std::unique_ptr<DocumentLocks> locks, QObject *parent)
    : QObject(parent), m_db(db), m_locks(std::move(locks))
{
}

DocumentSession::~DocumentSession()
{
    if (m_loaded)
        close();
}

// Reading the same document again skips close(), so its lock stays and closed() is not sent. The
// result is false when the header or the goods could not be opened, yet the session counts as
// loaded even then, so a later close() still frees the lock.
bool DocumentSession::load(const DocumentKindRecord &kind, const QString &nd)
{
    if (m_loaded && (kind.kind != m_kind || nd != m_nd))
        close();
    // After lockBeforeLoad() with the same kind and number this is false, so the lock it took
    // still counts and is not taken a second time below.
    if (kind.kind != m_kind || nd != m_nd)
        m_locked = false;
    m_record = kind;
    m_kind = kind.kind;
    m_nd = nd;
    discardChanges();
    const bool ok = openHeader() && openGoods();
    m_loaded = true;
    if (!m_locked)
        lockQuietly(); // a document read again keeps the lock it holds
    // Comes after openGoods(), since the presented documents are read for the goods item that is
    // current now.
    readSubTables();
    Q_EMIT goodsChanged();
    return ok;
}

// True with a null m_header means the kind has no header table or the document no header row;
// false means the query failed.
bool DocumentSession::openHeader()
{
    m_header.reset();
    const QString &table = m_record.headerTable;
    if (table.isEmpty())
        return true;
    // Kinds sharing one header table are told apart by its type column. Values go in bound.
    const bool typed = !m_record.typeColumn.isEmpty() && zavUtilitiesDB::FieldExists(m_record.typeColumn, m_db, table);
    const QString sql = QStringLiteral("select * from ") + table + QStringLiteral(" where ")
        + (typed ? m_record.typeColumn + QStringLiteral("=? and ") : QString()) + m_record.keyColumn
        + QStringLiteral(" =?");
    const QVariantList values = typed ? QVariantList {m_record.typeValue, m_nd} : QVariantList {m_nd};
    // Taken before the query, so a change made while the rows are being opened makes them look
    // outdated, not current.
    m_headerRead = m_db.changeMark();
    if (!zavUtilitiesDB::OpenRecordsetSafe(m_db, m_header, sql, QString(), false, Recordset::Dynaset, false, values)) {
        m_header.reset();
        return false;
    }
    if (!m_header->hasCurrent())
        m_header.reset(); // no header row: the header boxes stay unbound
    return true;
}

// Queued header values are lost even when the row is not read again. A session with no header row
// asks the archive each time, since the row may have appeared meanwhile.
void DocumentSession::reloadHeader()
{
    m_headerChanges.clear();
    m_waitingHeader.clear();
    if (!m_header || !unchangedSince(m_headerRead))
        openHeader();
}

bool DocumentSession::unchangedSince(const Database::ChangeMark &mark)
{
    // A statement of ours still stepping keeps the view of the archive it began with:
    // they end first, so the mark tells what reading the rows again would see.
    if (m_header)
        m_header->readMore(std::numeric_limits<int>::max());
    // The goods are left out here because openGoods() has already read them to the end.
    for (const auto &rows : m_subTables)
        if (rows)
            rows->readMore(std::numeric_limits<int>::max());
    // A mark with a negative version never counts as current, so the callers then read again.
    return mark.version >= 0 && m_db.changeMark() == mark;
}

// Leaves m_goods null for a kind without goods as well as after a failed query; only the result
// tells the two apart.
bool DocumentSession::openGoods()
{
    m_goods.reset();
    const QString &table = m_record.goodsTable;
    if (table.isEmpty())
        return true;
    const QString place = QStringLiteral("SetMDIData");
    if (!zavUtilitiesDB::OpenRecordsetSafe(m_db, m_goods,
                                           QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ")
                                               + m_record.goodsKeyColumn + QStringLiteral("=? order by ")
                                               + m_record.goodsNumberColumn,
                                           place, false, Recordset::Dynaset, false, {m_nd})) {
        m_goods.reset();
        return false;
    }
    // The session holds every goods row: all are read now, and the statement ends.
    m_goods->readMore(std::numeric_limits<int>::max());
    ErrorHandle::ShowPendingError(place);
    if (m_goods->recordCount() > 0)
        m_goods->moveFirst();
    return true;
}

// unlock() needs the old m_kind and m_nd, so load() and lockBeforeLoad() call this before they set
// new ones. closed() goes out last, when the recordsets are gone and the session no longer counts
// as loaded.
void DocumentSession::close()
{
    discardChanges();
    unlock();
    m_header.reset();
    m_goods.reset();
    for (auto &rows : m_subTables)
        rows.reset();
    m_presDocsG32 = -1;
    m_boxLists.clear();
    m_consignmentsMade = false;
    m_loaded = false;
    Q_EMIT closed();
}

// --- the sub-tables ---

Recordset *DocumentSession::subTable(SubTable table) const
{
    return m_subTables[table].get();
}

// Reads just the tables whose order the kind has filled in. The IE015 tables and the box lists
// stay null until readDocumentRows() or readBoxList() asks for them.
void DocumentSession::readSubTables()
{
    for (auto &rows : m_subTables)
        rows.reset();
    for (auto &selection : m_rowsSelection)
        selection = {};
    m_presDocsG32 = -1;
    if (!m_record.presentedDocumentsOrder.isEmpty())
        readPresentedDocuments(currentGoods());
    if (!m_record.carrierDriversOrder.isEmpty())
        readCarrierDrivers();
    if (!m_record.consignmentsOrder.isEmpty())
        readCarnetConsignments();
    if (!m_record.carnetDocumentsOrder.isEmpty())
        readCarnetDocuments();
}

bool DocumentSession::readSubTable(SubTable table, const QString &where, const QVariantList &values)
{
    return readRows(table, QStringLiteral("*"), where, values, orderOf(table));
}

QString DocumentSession::tableName(SubTable table) { return kSubTableNames[table]; }

// The parentheses keep an OR inside where from escaping the document's number: "A=1 OR B=2"
// becomes ND=? AND (A=1 OR B=2). m_nd is put before values because its placeholder comes first.
// The arguments are remembered in m_boxLists until close().
bool DocumentSession::readBoxList(SubTable table, const QString &columns, const QString &where,
                                  const QVariantList &values, const QString &order)
{
    m_boxLists.insert(table, {columns, where, order, values});
    return readRows(table, columns, QStringLiteral("ND=? AND (") + where + QLatin1Char(')'),
                    QVariantList {m_nd} + values, order);
}

// Table, columns, where and order become part of the SQL text, while values are bound. An empty
// order or a table the archive lacks is a success without rows, so callers must expect subTable()
// to be null after a true result. After a failed query it is null too.
bool DocumentSession::readRows(SubTable table, const QString &columns, const QString &where,
                               const QVariantList &values, const QString &order)
{
    m_subTableChanges.remove(table); // bookmarks of the old rows hold no more
    discardSubTableRowChanges(table);
    m_subTables[table].reset();
    m_subTableRead[table] = m_db.changeMark();
    // A kind without the table, or an archive without it: no rows.
    if (table == CarnetConsignments)
        m_consignmentsMade = false;
    if (order.isEmpty() || !zavUtilitiesDB::TableExists(kSubTableNames[table], m_db)) {
        PendingError::clear();
        return true;
    }
    const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + kSubTableNames[table]
        + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") + order;
    std::unique_ptr<Recordset> rows;
    const bool ok = zavUtilitiesDB::OpenRecordsetSafe(m_db, rows, sql, QString(), false, Recordset::Dynaset, false,
                                                      values);
    if (ok)
        m_subTables[table] = std::move(rows);
    Q_EMIT subTableChanged(table);
    return ok;
}

// True takes the place of a read: the queued values are dropped and subTableChanged goes out, just
// as readRows() would do, but the recordset and its bookmarks stay.
bool DocumentSession::subTableIsCurrent(SubTable table)
{
    // Consignments made from the header stand as long as the header and goods they were made from.
    if (!m_subTables[table] || !unchangedSince(m_subTableRead[table]))
        return false;
    m_subTableChanges.remove(table);
    Q_EMIT subTableChanged(table);
    return true;
}

// The rows belong to one goods item, whose number m_presDocsG32 remembers. With 2 remembered,
// asking for 3 always queries; asking for 2 again queries only when the archive has changed or no
// rows are held.
bool DocumentSession::readPresentedDocuments(int g32)
{
    if (g32 == m_presDocsG32 && subTableIsCurrent(PresentedDocuments))
        return true;
    m_presDocsG32 = g32;
    return readSubTable(PresentedDocuments, QStringLiteral("ND=? AND G32=?"), {m_nd, g32});
}

// Every sub-table without a case of its own takes the IE015 order. A kind that leaves that order
// empty gets no rows for them, as readRows() stops at an empty order.
QString DocumentSession::orderOf(SubTable table) const
{
    switch (table) {
    case PresentedDocuments:
        return m_record.presentedDocumentsOrder;
    case CarrierDrivers:
        return m_record.carrierDriversOrder;
    case CarnetConsignments:
        return m_record.consignmentsOrder;
    case CarnetDocuments:
        return m_record.carnetDocumentsOrder;
    default:
        return m_record.ie015RowsOrder;
    }
}

// A column narrows the rows further: with the key column ND and column G32 the condition is ND=?
// AND G32=?, bound to m_nd and value in that order. An empty column leaves ND=? alone and ignores
// value.
bool DocumentSession::readDocumentRows(SubTable table, const QString &column, const QVariant &value)
{
    const std::pair<QString, QVariant> selection {column, value};
    if (m_rowsSelection[table] == selection && subTableIsCurrent(table))
        return true;
    // A read that fails leaves the rows null, so remembering the selection first cannot make a
    // later call take them as current.
    m_rowsSelection[table] = selection;
    const QString where = m_record.keyColumn + QStringLiteral("=?")
        + (column.isEmpty() ? QString() : QStringLiteral(" AND ") + column + QStringLiteral("=?"));
    return readSubTable(table, where, column.isEmpty() ? QVariantList {m_nd} : QVariantList {m_nd, value});
}

bool DocumentSession::readCarrierDrivers()
{
    if (subTableIsCurrent(CarrierDrivers))
        return true;
    return readSubTable(CarrierDrivers, QStringLiteral("ND=?"), {m_nd});
}

void DocumentSession::setSubTableValue(SubTable table, Recordset::Bookmark row, const QString &column,
                                       const QVariant &value)
{
    setChange(m_subTableChanges[table][row], column, value);
}

// Writes at once, and not this row alone: save() takes everything queued in the session along with
// it.
bool DocumentSession::saveSubTableRow(SubTable table, Recordset::Bookmark row, const QHash<QString, QVariant> &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setSubTableValue(table, row, it.key(), it.value());
    return savedAtOnce(table, row);
}

// save() counts a refused row as a success; for a caller waiting on this one row it is turned into
// a failure here, with the refusal's text as the pending error.
bool DocumentSession::savedAtOnce(SubTable table, Recordset::Bookmark row)
{
    SaveOutcome outcome;
    if (!save(&outcome)) {
        // A save that showed its failure itself has cleared the error, so one is set again and the
        // caller finds an error pending in both cases.
        if (!PendingError::isSet())
            PendingError::set(kValueDoesNotFit, kSavePlace);
        return false;
    }
    if (outcome.subTableRefused.value(table).contains(row)) {
        PendingError::set(kValueDoesNotFit, outcome.refusal);
        return false;
    }
    return true;
}

// --- the lock ---

bool DocumentSession::lock(bool ask)
{
    // Without m_locks the answer is false as well, and nothing is asked.
    m_locked = m_locks && m_locks->take(m_kind, m_nd, ask);
    return m_locked;
}

// The result is dropped: when another workplace holds the document it still opens, with m_locked
// false. keepsLocks() is asked first so that an archive without a lock table is never asked for a
// lock.
void DocumentSession::lockQuietly()
{
    if (!m_nd.isEmpty() && m_locks && m_locks->keepsLocks())
        lock(false);
}

// Stores the kind and number so that a following load() of the same document finds them unchanged
// and keeps this lock. A document still loaded is closed first, which frees its lock under its own
// number.
bool DocumentSession::lockBeforeLoad(int kind, const QString &nd, bool ask)
{
    if (m_loaded)
        close();
    m_kind = kind;
    m_nd = nd;
    return lock(ask);
}

// Called through even when m_locked is false; free() is bound to release only a lock of this
// workplace that still names the document.
void DocumentSession::unlock()
{
    if (!m_nd.isEmpty() && m_locks)
        m_locks->free(m_kind, m_nd);
    m_locked = false;
}

// --- the changes ---

void DocumentSession::setHeaderValue(const QString &column, const QVariant &value)
{
    setChange(m_headerChanges, column, value);
}

void DocumentSession::setGoodsValue(Recordset::Bookmark row, const QString &column, const QVariant &value)
{
    setChange(m_goodsChanges[row], column, value);
}

// The value waits for the next save that writes: it yields to a value set directly for the same
// column, and goes back to waiting when the save fails.
void DocumentSession::setWaitingHeaderValue(const QString &column, const QVariant &value)
{
    setChange(m_waitingHeader, column, value);
}

void DocumentSession::setWaitingGoodsValue(Recordset::Bookmark row, const QString &column, const QVariant &value)
{
    setChange(m_waitingGoods[row], column, value);
}

// The waiting values join the changes of a save, under the changes made to the same columns.
void DocumentSession::takeWaitingValues()
{
    // A direct change wins over a waiting one: with G31 changed to "a" and waiting as "b", "a" is
    // written, while a waiting G35 with no direct change is appended.
    const auto join = [](RowChanges &changes, const RowChanges &waiting) {
        for (const auto &[column, value] : waiting)
            if (std::none_of(changes.cbegin(), changes.cend(), [&](const auto &c) { return c.first == column; }))
                changes.append({column, value});
    };
    join(m_headerChanges, m_waitingHeader);
    for (const auto &[row, values] : m_waitingGoods)
        join(m_goodsChanges[row], values);
    m_waitingHeader.clear();
    m_waitingGoods.clear();
}

// Keeps m_rows sorted by bookmark. With rows 2, 5 and 9 held, 12 is appended without a search, 5
// is found, and 7 is inserted before 9. The reference must not be kept across another call, which
// may move the rows.
DocumentSession::RowChanges &DocumentSession::ChangedRows::operator[](Recordset::Bookmark row)
{
    if (m_rows.empty() || row > m_rows.back().first)
        return m_rows.emplace_back(row, RowChanges()).second;
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), row,
                                     [](const auto &changed, Recordset::Bookmark b) { return changed.first < b; });
    if (at != m_rows.end() && at->first == row)
        return at->second;
    return m_rows.insert(at, {row, RowChanges()})->second;
}

// Holds one entry for a column: a second value replaces the first in its place. Names are compared
// with their case, so the same column must be spelled alike in every call.
void DocumentSession::setChange(RowChanges &row, const QString &column, const QVariant &value)
{
    for (auto &change : row) {
        if (change.first == column) {
            change.second = value;
            return;
        }
    }
    row.append({column, value});
}

void DocumentSession::discardChanges()
{
    m_headerChanges.clear();
    m_goodsChanges.clear();
    m_waitingHeader.clear();
    m_waitingGoods.clear();
    m_subTableChanges.clear();
    discardSubTableRowChanges();
}

// Has three outcomes. True with *refused false: the row was written, or there was nothing to
// write. True with *refused set: a value did not fit and the whole row was left as it was. False:
// an error that must end the save.
bool DocumentSession::writeRow(Recordset &rs, const RowChanges &values, bool *refused,
                               QString *refusal)
{
    *refused = false;
    if (values.isEmpty())
        return true;
    if (!rs.edit())
        return false;
    for (const auto &[column, value] : values) {
        // A column the recordset does not have is passed over, so it neither refuses the row nor
        // fails the save.
        const int index = rs.fieldIndex(column);
        if (index >= 0 && !rs.setValue(index, value)) {
            rs.cancelUpdate();
            if (PendingError::number() != kValueDoesNotFit)
                return false;
            // Just the first refusal of a save keeps its text; later ones are known by their rows
            // alone.
            if (refusal && refusal->isEmpty())
                *refusal = PendingError::description();
            // The refusal is now carried by *refused; left pending, the error would be taken for a
            // failure of the save.
            PendingError::clear();
            *refused = true; // the row keeps nothing of this save
            return true;
        }
    }
    if (rs.update())
        return true;
    // An error from update() fails the save whatever its number, unlike one from setValue().
    rs.cancelUpdate();
    return false;
}

// Each changed row once; the rows' recordset stays on the record it stood on.
bool DocumentSession::writeRows(Recordset &rs, const ChangedRows &changes,
                                QSet<Recordset::Bookmark> &refused, QString &refusal)
{
    const bool hadCurrent = rs.hasCurrent();
    const Recordset::Bookmark current = hadCurrent ? rs.bookmark() : -1;
    for (const auto &[row, values] : changes) {
        bool rowRefused = false;
        // A bookmark that cannot be reached ends the save, just like a failed write.
        if (!rs.setBookmark(row) || !writeRow(rs, values, &rowRefused, &refusal))
            return false;
        if (rowRefused)
            refused.insert(row);
    }
    if (hadCurrent)
        rs.setBookmark(current);
    return true;
}

// The header goes last, so goods and sub-table rows are written while they still carry the old
// number, before a changed key is carried over to them. Refused rows are gathered in outcome and
// stop nothing; the first real failure returns false and leaves the rollback to save().
bool DocumentSession::writeChanges(SaveOutcome &outcome)
{
    if (m_goods && !m_goodsChanges.isEmpty() && !writeRows(*m_goods, m_goodsChanges, outcome.goodsRefused, outcome.refusal))
        return false;
    for (auto it = m_subTableChanges.cbegin(); it != m_subTableChanges.cend(); ++it) {
        Recordset *rows = m_subTables[it.key()].get();
        if (rows && !writeRows(*rows, it.value(), outcome.subTableRefused[it.key()], outcome.refusal))
            return false;
    }
    if (!writeSubTableRows(outcome))
        return false;
    if (!m_header)
        return true;
    bool refused = false;
    if (!writeRow(*m_header, m_headerChanges, &refused, &outcome.refusal))
        return false;
    // Copied before the stamp is written, because that call sets refused anew.
    outcome.headerRefused = refused;
    // The stamp goes with the header's own write, or alone when only goods rows were written.
    if ((refused || m_headerChanges.isEmpty()) && m_header->hasField(kStampColumn))
        return writeRow(*m_header, {{kStampColumn, stamp()}}, &refused);
    return true;
}

// A refused row is no failure: the result stays true and outcome names the rows, so a caller that
// cares must look there. The queued changes are gone afterwards in either case; after a failure
// only the waiting values are put back.
bool DocumentSession::save(SaveOutcome *outcome)
{
    SaveOutcome result;
    if (!hasChanges()) {
        if (outcome)
            *outcome = result;
        return true;
    }
    // Copied before takeWaitingValues() empties them, so that a failed save can restore them.
    const RowChanges waitingHeader = m_waitingHeader;
    const ChangedRows waitingGoods = m_waitingGoods;
    takeWaitingValues();
    // The stamp is one of the header's changes: one write of the header row.
    if (m_header && m_header->hasField(kStampColumn) && !m_headerChanges.isEmpty())
        setChange(m_headerChanges, kStampColumn, stamp());
    // A new number of the header: the archive's keys carry the goods and every sub-table row to it.
    QString newNumber;
    // With m_nd "15", a key column changed to "16" gives the new number "16"; "15" written again
    // is no new number. The column's case does not matter here.
    for (const auto &[column, value] : std::as_const(m_headerChanges))
        if (m_header && column.compare(m_record.keyColumn, Qt::CaseInsensitive) == 0 && value.toString() != m_nd)
            newNumber = value.toString();
    const bool consignmentsMade = m_consignmentsMade;
    // Each step runs only when the one before it succeeded, so a failure skips straight to the
    // rollback.
    bool ok = m_db.beginTrans();
    ok = ok && writeChanges(result);
    ok = ok && writeCarnet();
    ok = ok && m_db.commitTrans();
    qint32 failure = 0;
    QString failureText;
    if (!ok) {
        // beginTrans() itself may have failed, so there may be no transaction to roll back.
        if (m_db.inTransaction())
            m_db.rollback();
        // Number and text are copied now because the error is cleared further down, before it is
        // handed to the caller.
        failure = PendingError::isSet() ? PendingError::number() : kValueDoesNotFit;
        failureText = PendingError::isSet() ? PendingError::description() : kSavePlace;
        if (m_reportsFailures) {
            ErrorHandle::ShowError(kSavePlace);
            PendingError::clear();
        }
    }
    m_lastSaveFailed = !ok;
    // Gathered before discardChanges() empties the queues that tell which tables were touched.
    QList<int> subTables = m_subTableChanges.keys();
    if (consignmentsMade && !subTables.contains(CarnetConsignments))
        subTables << CarnetConsignments; // read again as written, or made again after a refusal
    // A table with rows only added or deleted has no queued values, so it is not yet in the list.
    for (int t = 0; t < SubTableCount; ++t)
        if ((!m_subTableRows[t].added.isEmpty() || !m_subTableRows[t].deleted.isEmpty()) && !subTables.contains(t))
            subTables << t;
    discardChanges();
    if (outcome)
        *outcome = result;
    if (!ok) {
        m_waitingHeader = waitingHeader; // still waiting for a save that writes
        m_waitingGoods = waitingGoods;
        if (consignmentsMade)
            m_subTables[CarnetConsignments].reset(); // made again as the archive still has the carnet
        // The rows held may still show values that were rolled back.
        rereadSubTables(subTables);
        // An error left by the rereading must not take the place of the one that made the save
        // fail.
        PendingError::clear();
        if (!m_reportsFailures)
            PendingError::set(failure, failureText);
        return false;
    }
    if (consignmentsMade) {
        m_consignmentsMade = false;
        m_subTables[CarnetConsignments].reset();
        readCarnetConsignments(); // the rows as written, with their counters
        subTables.removeAll(CarnetConsignments);
    }
    for (int table : subTables)
        Q_EMIT subTableChanged(table);
    // A refused header row kept its old number in the archive, so the session stays with it as
    // well.
    if (!newNumber.isEmpty() && !result.headerRefused)
        followNewNumber(newNumber);
    Q_EMIT saved();
    return true;
}

// A document that was not locked stays unlocked under its new number. For a locked one the order
// matters: unlock() frees by m_nd, so it runs before the number changes. The new lock may be
// denied, which leaves m_locked false.
void DocumentSession::followNewNumber(const QString &nd)
{
    const bool locked = m_locked;
    if (locked)
        unlock();
    m_nd = nd;
    if (locked)
        lockQuietly();
    // The rows held name the old number: they are read again under the new one.
    openGoods();
    // The rows are just dropped here: subTable() answers null until someone reads the table again.
    for (int t = 0; t < SubTableCount; ++t)
        if (m_subTables[t]) {
            m_subTables[t].reset();
            Q_EMIT subTableChanged(t);
        }
    Q_EMIT numberChanged(nd);
    Q_EMIT goodsChanged();
}

// --- the goods ---

int DocumentSession::goodsCount() const
{
    return m_goods && m_goods->isOpen() ? m_goods->recordCount() : 0;
}

// Answers 0 when there are no goods, no current row or no number column, so 0 must not be taken
// for an item's number.
int DocumentSession::currentGoods() const
{
    if (!m_goods || !m_goods->hasCurrent() || !m_goods->hasField(m_record.goodsNumberColumn))
        return 0;
    return m_goods->value(m_record.goodsNumberColumn).toInt();
}

void DocumentSession::moveGoods(int move)
{
    if (!m_goods || m_goods->recordCount() == 0)
        return;
    // Positions count from 0: with three rows last is 2, so NextGoods moves from 0 and 1 but not
    // from 2. With no current row the position is negative and only FirstGoods and LastGoods still
    // move.
    const int position = m_goods->absolutePosition();
    const int last = m_goods->recordCount() - 1;
    // A move past either end stays where it is, and no view is told.
    if (move == PreviousGoods && position > 0)
        m_goods->movePrevious();
    else if (move == NextGoods && position >= 0 && position < last)
        m_goods->moveNext();
    else if (move == FirstGoods)
        m_goods->moveFirst();
    else if (move == LastGoods)
        m_goods->moveLast();
    else
        return;
    PendingError::clear();
    Q_EMIT goodsMoved(currentGoods());
}

// Searches in a clone, so a number that is not found leaves the goods on their row and the views
// undisturbed. The clone's bookmarks are valid in m_goods, which is what carries the found place
// over.
bool DocumentSession::goToGoods(int g32)
{
    if (!m_goods)
        return false;
    auto copy = m_goods->clone();
    if (!copy || !copy->findFirst(m_record.goodsNumberColumn + QLatin1Char('=') + QString::number(g32)) || copy->noMatch()) {
        PendingError::clear();
        return false;
    }
    m_goods->setBookmark(copy->bookmark());
    Q_EMIT goodsMoved(currentGoods());
    return true;
}

// A negative number stands for the last row, 0 and 1 for the first. Any other is searched for,
// with the last row as the fallback: after item 5 of 5 is deleted, standOn(5) ends on item 4. No
// signal is sent; that is left to the caller.
void DocumentSession::standOn(int g32)
{
    if (!m_goods || m_goods->recordCount() == 0)
        return;
    if (g32 < 0) {
        m_goods->moveLast();
        return;
    }
    if (g32 <= 1) {
        m_goods->moveFirst();
        return;
    }
    m_goods->findFirst(m_record.goodsNumberColumn + QLatin1Char('=') + QString::number(g32));
    if (m_goods->noMatch())
        m_goods->moveLast();
    PendingError::clear();
}

void DocumentSession::reloadGoods(int g32)
{
    m_goodsChanges.clear(); // bookmarks of the old rows hold no more
    m_waitingGoods.clear();
    openGoods();
    // Done before the signal, so views that answer goodsChanged() already find the wanted row
    // current.
    standOn(g32);
    Q_EMIT goodsChanged();
}

// Only passes the news on; m_goods is not read again here.
void DocumentSession::goodsWereAdded(int g32)
{
    Q_EMIT goodsAdded(g32);
}

void DocumentSession::goodsWereRemoved(int g32)
{
    Q_EMIT goodsRemoved(g32);
}
