// A recordset: opening and closing, moving, positions and bookmarks, reading
// and writing values, edits and deletions, clones, requeries and filters, and
// recordsets held in memory. Reading rows is in RecordsetStore.cpp, the SQL
// shape in RecordsetShape.cpp, finds in RecordsetFind.cpp and adding records
// in RecordsetAdd.cpp.
#include "foundation/db/RecordsetStore.h"

#include "foundation/db/DbFailure.h"
#include "foundation/errors/PendingError.h"

#include <QVarLengthArray>

using DbTypes::FieldInfo;
using namespace RecordsetParts;

// Defined here and not in the header, where Added is only declared: destroying the unique_ptr to
// it needs the complete type.
Recordset::~Recordset() = default;


// Drops only this recordset's share of the store: clones hold the same store through their own
// pointer and keep their rows and positions. An edit in progress is lost without being written.
void Recordset::close()
{
    m_store.reset();
    m_pos = -1;
    m_farRowid.reset();
    m_editMode = EditNone;
}

Database *Recordset::database() const
{
    return m_store ? Database::ifStillOpen(m_store->db, m_store->dbSerial) : nullptr;
}

// The store holds the database as a plain pointer, which may outlive the database itself. Code
// here that is about to run SQL passes through this check before it uses m_store->db.
Database *Recordset::liveDatabase() const
{
    Database *db = database();
    if (!db)
        DbFailure::raise(3420, QStringLiteral("Объект недействителен или не задан."));
    return db;
}

QString Recordset::source() const
{
    return m_store ? m_store->source : QString();
}

bool Recordset::isUpdatable() const
{
    return m_store && !m_store->readOnly && !m_store->databaseReadOnly;
}

int Recordset::fieldCount() const
{
    return m_store ? int(m_store->fields.size()) : 0;
}

// The caller must have an open recordset and an index from 0 to fieldCount() - 1; neither is
// checked here. The reference points into the store, so it lasts no longer than the store does.
const FieldInfo &Recordset::fieldInfo(int index) const
{
    return m_store->fields.at(index);
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!m_store)
        return -1;
    // The name as spelled is tried first, which spares making an upper-case copy. Only another
    // spelling of the case goes on to byName, whose keys are in upper case.
    if (const auto it = m_store->byExactName.constFind(name); it != m_store->byExactName.constEnd())
        return *it;
    return m_store->byName.value(name.toUpper(), -1);
}

QList<FieldInfo> Recordset::fields() const
{
    return m_store ? m_store->fields : QList<FieldInfo>();
}

QStringList Recordset::fieldNames() const
{
    QStringList names;
    if (m_store)
        for (const auto &f : m_store->fields)
            names << f.name;
    return names;
}

bool Recordset::standsFar() const
{
    if (!m_farRowid)
        return false;
    // While the cursor is open the record may stay known by its rowid alone. Once it has ended,
    // the rowid is turned into a row here, so a false answer always leaves m_pos usable.
    if (m_store && m_store->cursor)
        return true;
    settle();
    return false;
}

void Recordset::settle() const
{
    if (!m_farRowid)
        return;
    const qint64 rowid = *m_farRowid;
    m_farRowid.reset();
    const int row = m_store ? m_store->settleFarRow(rowid) : -1;
    // A rowid that gives no row puts the position just past the rows held, which reads as the end
    // and not as some other record.
    m_pos = row >= 0 ? row : (m_store ? int(m_store->rows.size()) : -1);
}

bool Recordset::requireCurrent() const
{
    if (!m_store) {
        DbFailure::raise(3420, QStringLiteral("Объект недействителен или не задан."));
        return false;
    }
    settle();
    // An addition counts as a current record though it has no row yet, so true does not mean that
    // m_pos is a valid row. A caller about to index the rows by m_pos must deal with EditAdd
    // itself, as deleteRecord does.
    if (m_editMode == EditAdd)
        return true;
    if (m_pos < 0 || m_pos >= m_store->rows.size()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    if (m_store->deleted.at(m_pos)) {
        DbFailure::raise(3167, QStringLiteral("Запись удалена."));
        return false;
    }
    return true;
}

inline bool Recordset::addsStored() const
{
    return m_editMode == EditAdd && !m_store->memoryOnly;
}

QVariant Recordset::value(int index) const
{
    // A record found ahead of the rows read is answered from farRows without settling, which would
    // read the keys or rows up to it. If it has no far row or the index is bad, the position is
    // settled and the usual path below answers or raises.
    if (m_farRowid && m_editMode == EditNone) {
        if (Store *s = m_store.get(); s && standsFar() && index >= 0 && index < s->fields.size())
            if (const int far = s->farRowOf.value(*m_farRowid, -1); far >= 0)
                return s->farRows.at(far, index, [s](int f, const RowValues::Cell &c) { return s->readValue(f, c); });
        settle();
    }
    // A record being read, not edited: what requireCurrent checks, checked in place.
    if (const Store *s = m_store.get(); s && m_editMode == EditNone && m_pos >= 0 && m_pos < s->rows.size()
        && index >= 0 && index < s->fields.size() && !s->deleted.at(m_pos))
        return m_store->at(m_pos, index);
    if (!requireCurrent())
        return QVariant();
    if (index < 0 || index >= fieldCount()) {
        DbFailure::raise(3265, QStringLiteral("Элемент не найден в этой коллекции."));
        return QVariant();
    }
    if (addsStored())
        return addedValue(index);
    // An edit mixes two sources: after edit() and setValue(2, x), value(2) comes from the buffer
    // and value(3) still from the row. An addition in memory has no row behind it, so all its
    // values come from the buffer.
    if (m_editMode == EditAdd || (m_editMode == EditInProgress && m_dirty.at(index)))
        return m_buffer.at(index);
    return m_store->at(m_pos, index);
}

QVariant Recordset::value(const QString &name) const
{
    const int index = fieldIndex(name);
    // Without a store the index is -1 too, but then value(index) is left to raise 3420, so that a
    // closed recordset is not reported as a missing field.
    if (index < 0 && m_store) {
        DbFailure::raise(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(name));
        return QVariant();
    }
    return value(index);
}

namespace {

// A number given as a number is read without a conversion.
double numberOf(const QVariant &value, bool *ok)
{
    // The casts of constData hold only because typeId names the very type stored; a case added
    // here must cast to exactly its own type.
    switch (value.typeId()) {
    case QMetaType::Int: *ok = true; return *static_cast<const int *>(value.constData());
    case QMetaType::LongLong: *ok = true; return double(*static_cast<const qlonglong *>(value.constData()));
    case QMetaType::Double: *ok = true; return *static_cast<const double *>(value.constData());
    default: return value.toDouble(ok);
    }
}

} // namespace

// Whether a value that is not Null fits its field.
bool Recordset::fits(int index, const QVariant &value) const
{
    const FieldInfo &f = m_store->fields.at(index);
    bool ok = true;
    switch (f.type) {
    case DbTypes::Text: case DbTypes::Char:
        // A size of 0 or less means that the field has no limit. Otherwise the length is counted
        // in UTF-16 units, as QString counts it, not in bytes.
        if (f.size <= 0)
            return true;
        if (value.typeId() == QMetaType::QString) // the text itself, not a copy
            return static_cast<const QString *>(value.constData())->size() <= f.size;
        return value.toString().size() <= f.size;
    case DbTypes::Byte: {
        const double d = numberOf(value, &ok);
        // The upper limits here and below lie half a unit above the largest whole number, because
        // convertedTo rounds afterwards. For a Byte 255.4 fits and becomes 255, while 255.5 would
        // round to 256 and is refused.
        return ok && d >= 0 && d < 255.5;
    }
    case DbTypes::Integer: {
        const double d = numberOf(value, &ok);
        return ok && d >= -32768.5 && d < 32767.5;
    }
    case DbTypes::Long: {
        const double d = numberOf(value, &ok);
        return ok && d >= -2147483648.5 && d < 2147483647.5;
    }
    case DbTypes::Currency: case DbTypes::Single: case DbTypes::Double:
    case DbTypes::Numeric: case DbTypes::Decimal: case DbTypes::Float:
        // Only text is tried as a number; a value of another type is accepted for these fields as
        // it is.
        if (value.typeId() == QMetaType::QString)
            value.toString().toDouble(&ok);
        return ok;
    case DbTypes::Date:
        return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate
            || DbTypes::dateFromStored(value.toString()).isValid();
    default:
        return true;
    }
}

namespace RecordsetParts {

// Brings a value to the C++ type its field is held in. It checks nothing and reports no failure,
// so setValue calls fits first: text that is no number would quietly become 0 here.
QVariant convertedTo(int type, const QVariant &value)
{
    if (type == DbTypes::Date && value.typeId() == QMetaType::QString)
        return DbTypes::dateFromStored(value.toString());
    if (type == DbTypes::Date && value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    // Text is judged by its number and not by QVariant's own rule for text: "-1" gives true and
    // "0.0" gives false, where toBool would call "0.0" true.
    if (type == DbTypes::Boolean)
        return value.typeId() == QMetaType::QString ? QVariant(value.toString().toDouble() != 0) : QVariant(value.toBool());
    // Rounds to the nearest whole number and does not cut off: 2.5 becomes 3 and the text "7.6"
    // becomes 8. Narrowing to int relies on fits having checked the range.
    if ((type == DbTypes::Byte || type == DbTypes::Integer || type == DbTypes::Long) && value.typeId() != QMetaType::Int)
        return int(qRound64(value.toDouble()));
    // Compares the type numbers as a range, so it depends on the order of the DbTypes values. A
    // type numbered outside Currency to Double is not converted by this line.
    if (type >= DbTypes::Currency && type <= DbTypes::Double && value.typeId() != QMetaType::Double)
        return value.toDouble();
    if ((type == DbTypes::Text || type == DbTypes::Memo || type == DbTypes::Char) && value.typeId() != QMetaType::QString)
        return value.toString();
    return value;
}

} // namespace RecordsetParts

bool Recordset::setValue(int index, const QVariant &value)
{
    // With no store, requireCurrent raises 3420 and gives false; the moves and requery use it in
    // the same way.
    if (!m_store)
        return requireCurrent();
    if (m_editMode == EditNone) {
        DbFailure::raise(3020, QStringLiteral("Update или CancelUpdate без AddNew или Edit."));
        return false;
    }
    if (index < 0 || index >= fieldCount()) {
        DbFailure::raise(3265, QStringLiteral("Элемент не найден в этой коллекции."));
        return false;
    }
    if (addsStored())
        return setAdded(index, value);
    // Null skips the check of fit and is stored in a field of any type; whether the table accepts
    // it is seen only when the record is written.
    const bool none = DbTypes::isNullOrUnset(value);
    if (!none && !fits(index, value)) {
        DbFailure::raise(3016, QStringLiteral("Значение не помещается в поле '%1'.").arg(fieldInfo(index).name));
        return false;
    }
    m_buffer[index] = none ? DbTypes::null() : convertedTo(fieldInfo(index).type, value);
    // A field enters m_written once, however often it is set. The UPDATE therefore names each
    // column once, and binds the last value given.
    if (!m_dirty.at(index)) {
        m_dirty[index] = true;
        m_written << index;
    }
    return true;
}

// Whether the name is of the field after the one last written, told by its
// name (only when no two fields share a name, so that it is the field the
// name would find).
bool Recordset::isNextField(const QString &name) const
{
    const Store *s = m_store.get();
    // Names are counted without regard to case: fields "Id" and "ID" share one key in byName, so 1
    // is not 2 and the guess is off for the whole recordset. The size check comes first because
    // after the last field m_nextField is one past the end.
    return s && m_nextField < s->fields.size() && s->byName.size() == s->fields.size() && isNextFieldByName(name);
}

bool Recordset::isNextFieldByName(const QString &name) const
{
    return m_store->fields.at(m_nextField).name == name;
}

bool Recordset::setValue(const QString &name, const QVariant &value)
{
    // A record is mostly written field after field, in the same order for
    // each: the field after the last one written is tried before the names
    // are looked up (when no two fields share a name, it is the same field).
    const bool guessed = isNextField(name);
    const int index = guessed ? m_nextField : fieldIndex(name);
    if (index < 0) {
        DbFailure::raise(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(name));
        return false;
    }
    // With fields Id, Name, Price written in that order, m_nextField is 3 after Price, so the next
    // record's Id is looked up, while Name and Price are then matched by the guess.
    m_nextField = index + 1;
    if (m_namingFirst) {
        m_firstNamed = index;
        m_namingFirst = false;
    }
    if (guessed && addsStored())
        return setAdded(index, value); // what setValue(index) would check stands
    return setValue(index, value);
}

// Gives the nearest row in the direction that is not deleted, or rows.size() past the end and -1
// before the start. With rows 1 and 2 of four deleted, a step forward from 0 gives 3. It changes
// no position; the caller stores the result.
int Recordset::step(int from, int direction) const
{
    Store &s = *m_store;
    int i = from + direction;
    if (direction > 0) {
        // readTo comes first because the row may not have been read yet, and deleted may be
        // indexed only for a row that is held. Going back needs no reading, as the rows before are
        // already here.
        while (s.readTo(i) && s.deleted.at(i))
            ++i;
        return std::min(i, int(s.rows.size()));
    }
    const int n = int(s.rows.size());
    while (i >= 0 && i < n && s.deleted.at(i))
        --i;
    return std::clamp(i, -1, n);
}

bool Recordset::isEOF() const
{
    // Asked before m_pos is looked at, because standsFar may settle and so change m_pos. A
    // recordset with no live record is at both its beginning and its end.
    if (standsFar())
        return false;
    return !m_store || !m_store->hasLiveRecord() || m_pos >= m_store->rows.size();
}

bool Recordset::isBOF() const
{
    if (standsFar())
        return false;
    return !m_store || !m_store->hasLiveRecord() || m_pos < 0;
}

bool Recordset::hasCurrent() const
{
    if (standsFar())
        return true;
    return m_store && m_pos >= 0 && m_pos < m_store->rows.size() && !m_store->deleted.at(m_pos);
}

bool Recordset::isEmpty() const
{
    return !m_store || !m_store->hasLiveRecord();
}

bool Recordset::moveFirst()
{
    if (!m_store)
        return requireCurrent();
    // Moving drops an edit or addition in progress: values set but not passed to update() are
    // lost. This holds for the other moves, the bookmarks and the positions too.
    cancelUpdate();
    m_farRowid.reset();
    m_pos = step(-1, 1);
    if (m_pos >= m_store->rows.size()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    return true;
}

bool Recordset::moveLast()
{
    if (!m_store)
        return requireCurrent();
    cancelUpdate();
    m_farRowid.reset();
    // The end is known only when all rows are read; before that, rows.size() is just the number
    // read so far, and the step back would stop at the wrong record.
    m_store->readToEnd();
    m_pos = step(int(m_store->rows.size()), -1);
    if (m_pos < 0) {
        m_pos = int(m_store->rows.size());
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    return true;
}

bool Recordset::moveNext()
{
    if (!m_store)
        return requireCurrent();
    // The step below counts from m_pos, so a record known only by its rowid must get its row
    // first.
    settle();
    if (isEOF()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    cancelUpdate();
    // Stepping off the last record succeeds and leaves the position at the end; it is the next
    // moveNext that raises 3021.
    m_pos = step(m_pos, 1);
    return true;
}

bool Recordset::movePrevious()
{
    if (!m_store)
        return requireCurrent();
    settle();
    if (isBOF()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    cancelUpdate();
    m_pos = step(m_pos, -1);
    return true;
}

bool Recordset::move(int rows, std::optional<Bookmark> from)
{
    if (from && !setBookmark(*from))
        return false;
    settle();
    if (rows != 0 && !hasCurrent()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    cancelUpdate();
    const int direction = rows > 0 ? 1 : -1;
    // Each step passes over deleted rows, and the loop ends early at either end. With three
    // records, move(5) from the first stops at position 3, the end, and still gives true.
    for (int i = 0; i < std::abs(rows) && m_pos >= 0 && m_pos < m_store->rows.size(); ++i)
        m_pos = step(m_pos, direction);
    return true;
}

int Recordset::recordCount() const
{
    if (!m_store)
        return 0;
    Store &s = *m_store;
    // Until the rows are all read nothing was written through the connection,
    // so the rows still to come are those the query counts in the same snapshot.
    if (!s.fullyRead() && s.countedRows < 0)
        s.countedRows = s.countRows();
    if (!s.fullyRead() && s.countedRows >= 0)
        return s.countedRows;
    s.readToEnd();
    return readCount();
}

int Recordset::readCount() const
{
    settle(); // the rows up to the record stood on count as read
    return m_store ? int(m_store->rows.size()) - m_store->deletedCount : 0;
}

bool Recordset::isFullyRead() const
{
    return !m_store || m_store->fullyRead();
}

int Recordset::readMore(int rows)
{
    int read = 0;
    while (m_store && read < rows && m_store->readRow())
        ++read;
    return read;
}

int Recordset::absolutePosition() const
{
    settle();
    if (!hasCurrent())
        return -1;
    if (m_store->deletedCount == 0)
        return m_pos;
    // Deleted rows keep their place in the store, so the position is the number of live rows
    // before this one: with row 1 deleted, row 2 is at position 1. Once anything is deleted, the
    // cost grows with the position.
    return int(std::count(m_store->deleted.cbegin(), m_store->deleted.cbegin() + m_pos, false));
}

bool Recordset::setAbsolutePosition(int position)
{
    const int row = m_store ? m_store->rowAt(position) : -1;
    if (row < 0) {
        DbFailure::raise(3001, QStringLiteral("Недопустимый аргумент."));
        return false;
    }
    // Done only after the position has proved good, so a bad one leaves the record and an edit in
    // progress as they were.
    cancelUpdate();
    m_farRowid.reset();
    m_pos = row;
    return true;
}

// A bookmark is the row's index in the store. It survives deletions, since rows are marked and not
// removed, and means the same record in a clone, which shares the store. It does not carry over a
// requery or releaseRows.
Recordset::Bookmark Recordset::bookmark() const
{
    if (!requireCurrent())
        return -1;
    return m_pos;
}

bool Recordset::setBookmark(Bookmark bookmark)
{
    if (!m_store || bookmark < 0 || bookmark >= m_store->rows.size()) {
        DbFailure::raise(3159, QStringLiteral("Недопустимая закладка."));
        return false;
    }
    cancelUpdate();
    m_farRowid.reset();
    // The position moves before the check for a deleted row: on 3167 the recordset stands on the
    // deleted record and not on the one it came from.
    m_pos = bookmark;
    if (m_store->deleted.at(bookmark)) {
        DbFailure::raise(3167, QStringLiteral("Запись удалена."));
        return false;
    }
    return true;
}

QVariant Recordset::valueAt(int position, int index) const
{
    if (!m_store || position < 0 || index < 0 || index >= m_store->fields.size())
        return QVariant();
    const int row = m_store->rowAt(position);
    return row < 0 ? QVariant() : m_store->peek(row, index);
}

bool Recordset::isNullAt(int position, int index) const
{
    if (!m_store || position < 0 || index < 0 || index >= m_store->fields.size())
        return true;
    const int row = m_store->rowAt(position);
    if (row < 0)
        return true;
    m_store->ensureRow(row);
    return m_store->rows.isNull(row, index);
}

bool Recordset::isNullAt(int position, const QList<int> &indexes) const
{
    if (!m_store || position < 0)
        return true;
    const int row = m_store->rowAt(position);
    if (row < 0)
        return true;
    Store &s = *m_store;
    s.ensureRow(row);
    // Asked for every row with the same fields: their mask is made once.
    if (!s.nullMaskBuilt || s.nullFields != indexes) {
        s.nullFields = indexes;
        s.nullMask = s.rows.fieldMask(indexes);
        s.nullMaskBuilt = true;
    }
    return s.rows.allNull(row, s.nullMask);
}

Recordset::Bookmark Recordset::bookmarkAt(int position) const
{
    return m_store && position >= 0 ? m_store->rowAt(position) : -1;
}

int Recordset::positionOf(Bookmark bookmark) const
{
    if (!m_store || bookmark < 0 || bookmark >= m_store->rows.size() || m_store->deleted.at(bookmark))
        return -1;
    if (m_store->deletedCount == 0)
        return bookmark;
    return int(std::count(m_store->deleted.cbegin(), m_store->deleted.cbegin() + bookmark, false));
}

bool Recordset::edit()
{
    if (!requireCurrent())
        return false;
    if (m_store->readOnly || m_store->databaseReadOnly || m_type == Snapshot) {
        DbFailure::raise(3027, QStringLiteral("Не удается обновить. База данных или объект доступны только для чтения."));
        return false;
    }
    // Only the fields written are kept in the buffer; the others are read from the row.
    m_buffer.resize(m_store->fields.size());
    // These flags decide whether value() reads the buffer or the row. They must all be false at
    // the start, or a value left from before would show as this record's.
    m_dirty.fill(false, m_buffer.size());
    m_written.clear();
    m_editMode = EditInProgress;
    return true;
}


// Also ends an edit that update() has written. Only the fields listed in m_written are cleared, so
// the cost follows the fields written and not the width of the record.
bool Recordset::cancelUpdate()
{
    if (m_editMode == EditNone)
        return true; // nothing is being edited: the buffer is empty or clean for the next edit
    // An edit's buffer is kept for the next one, emptied of the values written.
    if (m_editMode == EditInProgress && m_buffer.size() == fieldCount()) {
        for (const int i : std::as_const(m_written)) {
            m_buffer[i] = QVariant();
            m_dirty[i] = false;
        }
    } else {
        m_buffer.clear();
        m_dirty.clear();
    }
    m_written.clear();
    m_editMode = EditNone;
    return true;
}

bool Recordset::update()
{
    if (!m_store || m_editMode == EditNone) {
        DbFailure::raise(3020, QStringLiteral("Update или CancelUpdate без AddNew или Edit."));
        return false;
    }
    if (!liveDatabase())
        return false;
    const bool ok = m_editMode == EditAdd ? writeAdd() : writeEdit();
    // On a failure the edit stays open with its values, so the caller can correct them and call
    // update() again, or cancel.
    if (ok)
        cancelUpdate();
    return ok;
}

namespace {

// The UPDATE by rowid of the fields written (in the order of the fields) that are columns of the base table.
QString updateSql(const Recordset::Store &s, const QVector<int> &written)
{
    QString sql = QStringLiteral("UPDATE ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" SET ");
    int parameter = 0;
    for (const int i : written) {
        if (s.origins.at(i).isEmpty())
            continue;
        if (parameter > 0)
            sql += QStringLiteral(", ");
        sql += SqliteStatement::quotedName(s.origins.at(i)) + QStringLiteral(" = ?") + QString::number(++parameter);
    }
    return sql + QStringLiteral(" WHERE rowid = ?") + QString::number(parameter + 1);
}

} // namespace

// The table is written first and the held row after it, so a failed UPDATE leaves the row, and
// every clone that shares it, with the old values.
bool Recordset::writeEdit()
{
    Store &s = *m_store;
    // The fields written, in the order of the fields: the same fields give the same statement.
    std::sort(m_written.begin(), m_written.end());
    QVarLengthArray<int, 16> columns;
    for (const int i : std::as_const(m_written))
        if (!s.origins.at(i).isEmpty())
            columns.append(i);
    if (!columns.isEmpty() && !s.memoryOnly) {
        // The UPDATE of the last record serves again while the same fields are written and the cache has
        // kept it (it lets go of every statement when the schema changes): a goods pass edits every row.
        StatementCache &cache = s.db->statements();
        std::shared_ptr<SqliteStatement> st;
        if (s.updateGeneration == cache.generation()
            && std::equal(columns.cbegin(), columns.cend(), s.updateColumns.cbegin(), s.updateColumns.cend()))
            st = s.updateStatement.lock();
        // A statement belongs to the connection that prepared it, so one kept from another
        // connection is dropped and a new one is taken from the cache.
        if (st && st->connection() != s.db->handle())
            st.reset();
        // Declared outside the branch so that the lease lasts until the function ends. As
        // resetAfter is declared later it is destroyed earlier, and the statement is rewound
        // before the lease goes back.
        std::optional<StatementCache::Lease> lease;
        if (!st) {
            lease.emplace(cache, s.db->handle(), updateSql(s, m_written));
            st = lease->statement();
            s.updateStatement = st;
            s.updateGeneration = cache.generation();
            s.updateColumns.assign(columns.cbegin(), columns.cend());
        }
        if (!st->isValid())
            return false;
        struct ResetAfter
        {
            SqliteStatement &st;
            ~ResetAfter() { st.rewind(); } // a kept statement holds no lock
        } resetAfter {*st};
        int parameter = 0;
        for (const int i : std::as_const(columns))
            if (!st->bind(++parameter, m_buffer.at(i)))
                return false;
        if (!st->bind(++parameter, s.rowids.at(m_pos)))
            return false;
        st->step();
        if (st->failed())
            return false;
    }
    s.ensureRow(m_pos);
    // Goes through m_written and not columns: a field with no column in the table changes only in
    // the rows held here, as do all the fields of a recordset in memory.
    for (const int i : std::as_const(m_written))
        s.rows.set(m_pos, i, m_buffer.at(i));
    ++s.heldChanges;
    m_lastModified = m_pos;
    return true;
}


bool Recordset::deleteRecord()
{
    if (!requireCurrent())
        return false;
    if (m_editMode == EditAdd) {
        DbFailure::raise(3020, QStringLiteral("Update или CancelUpdate без AddNew или Edit."));
        return false;
    }
    Store &s = *m_store;
    if (s.readOnly || s.databaseReadOnly || m_type == Snapshot) {
        DbFailure::raise(3027, QStringLiteral("Не удается обновить. База данных или объект доступны только для чтения."));
        return false;
    }
    if (!liveDatabase())
        return false;
    if (!s.memoryOnly) {
        StatementCache::Lease st(s.db->statements(), s.db->handle(), QStringLiteral("DELETE FROM ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" WHERE rowid = ?1"));
        st->bind(1, s.rowids.at(m_pos));
        st->step();
        if (st->failed())
            return false;
    }
    cancelUpdate();
    // The row is marked and stays in its place, so the row numbers and bookmarks of this recordset
    // and its clones still hold. The position stays on it too: reading a value raises 3167 until
    // the recordset is moved.
    s.deleted[m_pos] = true;
    ++s.deletedCount;
    s.positionsChanged();
    return true;
}

bool Recordset::releaseRows()
{
    // While the cursor still has rows to give, or a record is being edited, the rows are needed,
    // and the call does nothing but give false.
    if (!m_store || !m_store->fullyRead() || m_editMode != EditNone)
        return false;
    Store &s = *m_store;
    // The rows, rowids and deletion marks run in parallel by row number, so they are emptied
    // together with all that was derived from them. nextRowid is left alone, so rows appended
    // later do not reuse a number.
    s.rows.clear();
    s.rowids.clear();
    s.rowOfRowid.clear();
    s.rowOfRowidBuilt = false;
    s.rowidsAscending = true;
    s.deleted.clear();
    s.deletedCount = 0;
    s.keyedFrom = -1;
    s.positionsChanged();
    m_pos = -1;
    m_farRowid.reset();
    m_lastModified = -1;
    return true;
}

std::unique_ptr<Recordset> Recordset::clone() const
{
    if (!m_store)
        return nullptr;
    std::unique_ptr<Recordset> rs(new Recordset);
    // Sharing the store is what makes edits and deletions show in both. Position, edit buffer,
    // filter and sort belong to each recordset; the clone starts at the first live record with no
    // filter or sort.
    rs->m_store = m_store;
    rs->m_type = m_type;
    rs->m_pos = step(-1, 1);
    if (rs->m_pos >= m_store->rows.size())
        rs->m_pos = -1;
    return rs;
}

bool Recordset::requery()
{
    if (!m_store)
        return requireCurrent();
    cancelUpdate();
    if (m_store->memoryOnly) {
        m_noMatch = false;
        return liveDatabase() != nullptr;
    }
    // A new store is filled and the old one is not emptied, because clones may still be reading
    // it; they keep the old rows.
    auto fresh = std::make_shared<Store>();
    fresh->db = m_store->db;
    fresh->dbSerial = m_store->dbSerial;
    fresh->source = m_store->source;
    fresh->sql = m_store->sql;
    fresh->externalFiles = m_store->externalFiles;
    fresh->values = m_store->values;
    fresh->baseTable = m_store->baseTable;
    fresh->baseAlias = m_store->baseAlias;
    fresh->readOnly = m_store->readOnly;
    fresh->databaseReadOnly = m_store->databaseReadOnly;
    if (!liveDatabase())
        return false;
    const auto old = m_store;
    m_store = fresh;
    if (!load(*fresh->db, fresh->sql, fresh->values)) {
        // If the query fails, the old store comes back with its rows, so the recordset stays open.
        // The edit dropped above does not come back.
        m_store = old;
        return false;
    }
    m_noMatch = false;
    return true;
}

std::unique_ptr<Recordset> Recordset::openFiltered() const
{
    if (!m_store) {
        requireCurrent();
        return nullptr;
    }
    QString tail;
    if (!m_filter.trimmed().isEmpty())
        tail += QStringLiteral("WHERE ") + m_filter;
    if (!m_sort.trimmed().isEmpty())
        tail += QStringLiteral(" ORDER BY ") + m_sort;
    // Filter "Price > 10" and sort "Name" make the tail "WHERE Price > 10 ORDER BY Name". It is
    // translated from the Jet dialect before anything is opened, so a bad expression is raised as
    // 3077 with the text as the user wrote it.
    const auto translated = translatedTail(tail);
    if (!translated) {
        DbFailure::raise(3077, QStringLiteral("Синтаксическая ошибка в выражении '%1'.").arg(tail));
        return nullptr;
    }
    if (!liveDatabase())
        return nullptr;
    if (m_store->memoryOnly)
        return filteredInMemory();
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_type = m_type;
    auto store = std::make_shared<Store>();
    store->db = m_store->db;
    store->dbSerial = m_store->dbSerial;
    store->source = m_store->source;
    store->values = m_store->values;
    store->externalFiles = m_store->externalFiles;
    store->baseTable = m_store->baseTable;
    store->baseAlias = m_store->baseAlias;
    store->readOnly = m_store->readOnly;
    store->databaseReadOnly = m_store->databaseReadOnly;
    // The original query becomes a subquery and keeps its bound values. The filter and sort are
    // part of the new recordset's own SQL, so its requery applies them again.
    store->sql = QStringLiteral("SELECT * FROM (") + m_store->sql + QStringLiteral(") ") + *translated;
    rs->m_store = store;
    if (!rs->load(*store->db, store->sql, store->values))
        return nullptr;
    return rs;
}

std::unique_ptr<Recordset> Recordset::memoryRecordset(Database *db, quint64 serial, const QString &name, int type)
{
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_type = type;
    auto store = std::make_shared<Store>();
    store->db = db;
    store->dbSerial = serial;
    store->source = name;
    store->baseTable = name;
    store->baseAlias = name;
    store->readOnly = type == Snapshot;
    // baseTable is here only a name with no table behind it. This flag is what keeps writeEdit and
    // deleteRecord from running SQL against it.
    store->memoryOnly = true;
    rs->m_store = store;
    return rs;
}

std::unique_ptr<Recordset> Recordset::emptyInMemory(int type) const
{
    if (!m_store)
        return nullptr;
    const Store &s = *m_store;
    auto rs = memoryRecordset(s.db, s.dbSerial, s.source, type);
    Store &store = *rs->m_store;
    store.fields = s.fields;
    store.origins = s.origins;
    store.byName = s.byName;
    store.byExactName = s.byExactName;
    store.typed = s.typed;
    // The row storage must know its width before the first row is appended. No rows are copied,
    // only the description of the fields.
    store.rows.setWidth(int(s.fields.size()));
    return rs;
}

namespace {

// Declared ahead because inMemory comes before the definition; both unnamed namespaces in this
// source are the same one.
void setUpNames(Recordset::Store &s);

} // namespace

std::unique_ptr<Recordset> Recordset::inMemory(Database &db, const QString &name, const QList<FieldInfo> &fields, int type)
{
    auto rs = memoryRecordset(&db, db.serial(), name, type);
    rs->m_store->fields = fields;
    setUpNames(*rs->m_store);
    return rs;
}

bool Recordset::isInMemory() const
{
    return m_store && m_store->memoryOnly;
}

void Recordset::appendRow(const QVector<QVariant> &values)
{
    // The explicit copy is a temporary and so picks the overload that moves. Passing values itself
    // would call this same function without end.
    appendRow(QVector<QVariant>(values));
}

void Recordset::appendRow(QVector<QVariant> &&values)
{
    // A row with the wrong number of values, or one for a recordset not held in memory, is ignored
    // without raising anything.
    if (!isInMemory() || values.size() != m_store->fields.size())
        return;
    Store &s = *m_store;
    s.rows.append(std::move(values));
    // The row gets a made-up rowid, as no table gives it one. The row, its rowid and its deletion
    // mark must be added together, because they are matched by index.
    s.noteRowid(s.nextRowid++);
    s.deleted << false;
    s.positionsChanged();
    // The first row appended becomes the current record; later ones leave the position where it
    // is.
    if (m_pos < 0)
        m_pos = 0;
}


namespace {

void setUpNames(Recordset::Store &s)
{
    s.origins.clear();
    s.byName.clear();
    s.byExactName.clear();
    for (int i = 0; i < s.fields.size(); ++i) {
        s.origins << s.fields.at(i).name;
        s.byName.insert(s.fields.at(i).name.toUpper(), i);
    }
    for (const FieldInfo &f : s.fields)
        s.byExactName.insert(f.name, s.byName.value(f.name.toUpper()));
    s.typed = QVector<bool>(s.fields.size(), true);
    s.rows.setWidth(int(s.fields.size()));
}

} // namespace
