// Adding records to a table: each value written in its stored form at once,
// the INSERT of the fields written, what the table filled in itself, and the
// new row kept as the bytes written.
#include "foundation/db/RecordsetStore.h"

#include "foundation/db/DbFailure.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <QTimeZone>

using DbTypes::FieldInfo;
using namespace RecordsetParts;

namespace {

// Two dates that are stored as the same text: the same day, or the same
// moment shown the same way (in the same time zone or at the same offset).
bool sameWallClock(const QDateTime &x, const QDateTime &y)
{
    if (x.timeSpec() != y.timeSpec() || x != y)
        return false;
    if (x.timeSpec() == Qt::OffsetFromUTC)
        return x.offsetFromUtc() == y.offsetFromUtc();
    return x.timeSpec() != Qt::TimeZone || x.timeZone() == y.timeZone();
}

// The INSERT of the fields written (each true field of `written`), kept for the next record.
const QString &insertSql(Recordset::Store &s, const std::vector<char> &written)
{
    if (!s.insertSql.isEmpty() && s.insertWritten == written)
        return s.insertSql;
    QStringList names, params;
    for (size_t i = 0; i < written.size(); ++i) {
        if (!written[i])
            continue;
        names << SqliteStatement::quotedName(s.origins.at(i));
        params << QStringLiteral("?") + QString::number(names.size());
    }
    s.insertSql = names.isEmpty()
        ? QStringLiteral("INSERT INTO ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" DEFAULT VALUES")
        : QStringLiteral("INSERT INTO ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" (") + names.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    s.insertWritten = written;
    return s.insertSql;
}

// Whether a column's declared default is the same value for every record:
// a number, a quoted text, Null, True or False (not a time or a function).
bool isConstantDefault(const QVariant &declared)
{
    static const QRegularExpression constant(QStringLiteral(
        R"(^\s*\(*\s*([-+]?\s*[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?|'([^']|'')*'|NULL|TRUE|FALSE)\s*\)*\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return constant.match(declared.toString()).hasMatch();
}

// What the table fills in itself in a new record of these fields written,
// worked out once for them: the defaults of the fields not written, those of
// a known constant value (knownDefaults), and the SELECT that reads back by
// its rowid the others (readBackSql, empty when there is nothing to read). A
// written field keeps the value given, already of the field's type; the
// counter is the rowid.
void planFillIn(Recordset::Store &s, const std::vector<char> &written)
{
    if (s.readBackDone && s.readBackWritten == written)
        return;
    QStringList columns;
    s.readBackFields.clear();
    s.knownDefaults.clear();
    s.constantDefaults.resize(s.fields.size());
    for (int i = 0; i < s.origins.size(); ++i) {
        const FieldInfo &f = s.fields.at(i);
        if (s.origins.at(i).isEmpty() || f.autoIncrement || written[size_t(i)] || !f.defaultValue.isValid())
            continue;
        if (s.constantDefaults.at(i).isValid()) {
            s.knownDefaults << i;
        } else {
            columns << SqliteStatement::quotedName(s.origins.at(i));
            s.readBackFields << i;
        }
    }
    s.readBackSql = columns.isEmpty() ? QString()
        : QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
            + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" WHERE rowid = ?1");
    s.readBackWritten = written;
    s.readBackDone = true;
}

// What the table filled in itself in the record just added, given to put(field,
// value): a constant default is known from the first record that took it;
// other defaults are read back (the counter is the rowid, which the caller keeps).
template<class Put>
void fillInAdded(Recordset::Store &s, const std::vector<char> &written, qint64 rowid, Put &&put)
{
    planFillIn(s, written);
    for (const int i : std::as_const(s.knownDefaults))
        put(i, s.constantDefaults.at(i));
    const QString &sql = s.readBackSql;
    if (sql.isEmpty())
        return;
    StatementCache::Lease back(s.db->statements(), s.db->handle(), sql);
    back->bind(1, rowid);
    if (!back->step()) {
        // the record then shows the defaults as declared
        for (const int field : std::as_const(s.readBackFields))
            put(field, DbTypes::fromStored(s.fields.at(field).defaultValue, s.fields.at(field).type));
        return;
    }
    bool learned = false;
    for (int c = 0; c < s.readBackFields.size(); ++c) {
        const int field = s.readBackFields.at(c);
        const QVariant value = s.valueOf(field, back->value(c));
        put(field, value);
        if (isConstantDefault(s.fields.at(field).defaultValue)) {
            s.constantDefaults[field] = value;
            learned = true;
        }
    }
    if (learned)
        s.readBackDone = false; // the next records read back less
}

} // namespace


void Recordset::Added::setUpKinds(Store &s)
{
    s.addKinds.resize(s.fields.size());
    for (int i = 0; i < s.fields.size(); ++i) {
        const int column = i + s.firstColumn;
        Kind kind = Given;
        if (!s.origins.at(i).isEmpty() && column < s.typed.size() && s.typed.at(column)) {
            switch (s.fields.at(i).type) {
            case DbTypes::Text: case DbTypes::Memo: case DbTypes::Char: kind = Text; break;
            case DbTypes::Byte: case DbTypes::Integer: case DbTypes::Long: kind = Integer; break;
            case DbTypes::Currency: case DbTypes::Single: case DbTypes::Double: kind = Real; break;
            case DbTypes::Boolean: kind = Boolean; break;
            case DbTypes::Date: kind = Date; break;
            default: break;
            }
        }
        s.addKinds[i] = kind;
    }
    s.addCounter = -1;
    for (int i = 0; i < s.fields.size() && s.addCounter < 0; ++i)
        if (!s.origins.at(i).isEmpty() && s.fields.at(i).autoIncrement)
            s.addCounter = i;
}

// The value (not Null, fitting its field) in its stored form, by the field's kind.
bool Recordset::setAdded(int index, const QVariant &value)
{
    Store &s = *m_store;
    Added &a = *m_added;
    Added::Slot &slot = a.slots[size_t(index)];
    slot.hasShown = false;
    const int id = value.typeId(); // of an unset value, none
    if (id == QMetaType::UnknownType || value.isNull()) {
        slot.type = SQLITE_NULL;
    } else {
        const int kind = s.addKinds.at(index);
        // fits() without its general checks for the values a record is mostly written with
        auto fitsAsWritten = [&] {
            if (kind == Added::Text && id == QMetaType::QString) {
                const FieldInfo &f = s.fields.at(index);
                return f.type == DbTypes::Memo || f.size <= 0
                    || static_cast<const QString *>(value.constData())->size() <= f.size;
            }
            if ((kind == Added::Real && id == QMetaType::Double) || (kind == Added::Date && id == QMetaType::QDateTime))
                return true;
            if (kind == Added::Integer && id == QMetaType::Int) {
                const int n = *static_cast<const int *>(value.constData());
                switch (s.fields.at(index).type) {
                case DbTypes::Long: return true;
                case DbTypes::Integer: return n >= -32768 && n <= 32767;
                case DbTypes::Byte: return n >= 0 && n <= 255;
                default: break;
                }
            }
            return fits(index, value);
        };
        if (!fitsAsWritten()) {
            DbFailure::raise(3016, QStringLiteral("Значение не помещается в поле '%1'.").arg(fieldInfo(index).name));
            return false;
        }
        switch (kind) {
        case Added::Text:
            if (id == QMetaType::QString) // the text itself, not a copy
                slot.setText(*static_cast<const QString *>(value.constData()));
            else
                slot.setText(value.toString());
            break;
        case Added::Integer:
            slot.integer = id == QMetaType::Int ? *static_cast<const int *>(value.constData()) : int(qRound64(value.toDouble()));
            slot.type = SQLITE_INTEGER;
            break;
        case Added::Real:
            slot.real = id == QMetaType::Double ? *static_cast<const double *>(value.constData()) : value.toDouble();
            slot.type = SQLITE_FLOAT;
            break;
        case Added::Boolean:
            slot.integer = (id == QMetaType::QString ? value.toString().toDouble() != 0 : value.toBool()) ? -1 : 0;
            slot.type = SQLITE_INTEGER;
            break;
        case Added::Date:
            if (id == QMetaType::QDateTime)
                slot.shown = value;
            else
                slot.shown = convertedTo(DbTypes::Date, value);
            slot.hasShown = true;
            if (slot.shown.typeId() != QMetaType::QDateTime) {
                slot.type = Added::given;
                a.anyGiven = true;
                break;
            }
            if (const QDateTime &moment = *static_cast<const QDateTime *>(slot.shown.constData());
                slot.hasDateWritten && sameWallClock(slot.dateWritten, moment)) {
                slot.type = SQLITE_TEXT; // dates repeat from record to record: the text stands
            } else {
                slot.setDate(moment);
                slot.dateWritten = moment;
                slot.hasDateWritten = true;
            }
            break;
        default:
            slot.shown = convertedTo(s.fields.at(index).type, value);
            slot.hasShown = true;
            slot.type = Added::given;
            a.anyGiven = true;
        }
    }
    if (!a.written[size_t(index)]) {
        a.written[size_t(index)] = 1;
        a.inserted[size_t(index)] = !s.origins.at(index).isEmpty();
    }
    return true;
}

QVariant Recordset::addedValue(int index) const
{
    const Added &a = *m_added;
    if (!a.written[size_t(index)]) {
        const FieldInfo &f = m_store->fields.at(index);
        return f.defaultValue.isValid() ? DbTypes::fromStored(f.defaultValue, f.type) : DbTypes::null();
    }
    const Added::Slot &slot = a.slots[size_t(index)];
    if (slot.hasShown)
        return slot.shown;
    return m_store->readValue(index, slot.cell());
}

bool Recordset::addNew()
{
    if (!m_store)
        return requireCurrent();
    if (m_store->readOnly || m_store->databaseReadOnly || m_type == Snapshot) {
        DbFailure::raise(3027, QStringLiteral("Не удается обновить. База данных или объект доступны только для чтения."));
        return false;
    }
    Store &s = *m_store;
    settle();
    if (s.memoryOnly) {
        // the memory of the last record is used again
        static const QVariant null = DbTypes::null();
        m_buffer.fill(null, s.fields.size());
        for (int i = 0; i < s.fields.size(); ++i)
            if (s.fields.at(i).defaultValue.isValid())
                m_buffer[i] = DbTypes::fromStored(s.fields.at(i).defaultValue, s.fields.at(i).type);
        m_dirty.fill(false, m_buffer.size());
    } else {
        if (!m_added)
            m_added = std::make_unique<Added>();
        if (s.addKinds.size() != s.fields.size())
            Added::setUpKinds(s);
        m_added->begin(int(s.fields.size()));
    }
    m_written.clear();
    m_nextField = m_firstNamed;
    m_namingFirst = true;
    m_editMode = EditAdd;
    return true;
}

bool Recordset::writeAdd()
{
    Store &s = *m_store;
    if (s.memoryOnly) {
        s.noteRowid(s.nextRowid++);
        s.rows.append(std::move(m_buffer)); // the record ends here
    } else {
        const qint64 rowid = insertAdded();
        if (rowid < 0)
            return false;
        s.noteRowid(rowid);
        keepAdded(rowid);
    }
    s.deleted << false;
    s.positionsChanged();
    m_lastModified = int(s.rows.size()) - 1;
    if (m_pos < 0 || m_pos >= s.rows.size() - 1)
        m_pos = m_pos < 0 ? m_pos : int(s.rows.size());
    return true;
}

qint64 Recordset::insertAdded()
{
    Store &s = *m_store;
    Added &a = *m_added;
    a.clearFilled();
    StatementCache &cache = s.db->statements();
    sqlite3 *const db = s.db->handle();
    // The INSERT of the last record serves again while the same fields are
    // written and the cache has kept it (it lets go of every statement when
    // the schema changes).
    std::shared_ptr<SqliteStatement> st;
    if (!s.insertSql.isEmpty() && s.insertWritten == a.inserted && s.insertGeneration == cache.generation())
        st = s.insertStatement.lock();
    if (st && st->connection() != db)
        st.reset();
    std::optional<StatementCache::Lease> lease;
    if (!st) {
        lease.emplace(cache, db, insertSql(s, a.inserted));
        st = lease->statement();
        s.insertStatement = st;
        s.insertGeneration = cache.generation();
    }
    if (!st->isValid())
        return -1;
    struct ResetAfter
    {
        SqliteStatement &st;
        // a kept statement holds no lock; every value is bound anew for the next record
        ~ResetAfter() { st.rewind(); }
    } resetAfter {*st};
    sqlite3_stmt *const h = st->handle();
    for (int i = 0, parameter = 0; i < int(a.slots.size()); ++i) {
        if (!a.inserted[size_t(i)])
            continue;
        ++parameter;
        const Added::Slot &slot = a.slots[size_t(i)];
        int rc = SQLITE_OK;
        switch (slot.type) {
        case SQLITE_INTEGER: rc = sqlite3_bind_int64(h, parameter, slot.integer); break;
        case SQLITE_FLOAT: rc = sqlite3_bind_double(h, parameter, slot.real); break;
        case SQLITE_TEXT:
            rc = sqlite3_bind_text(h, parameter, slot.textSize ? slot.text.constData() : "", slot.textSize, SQLITE_STATIC);
            break;
        case SQLITE_NULL: rc = sqlite3_bind_null(h, parameter); break;
        default:
            // A date of another form is written as the table keeps it, to the second, as local time.
            if (s.fields.at(i).type == DbTypes::Date && !DbTypes::isNull(slot.shown)) {
                const QVariant stored = DbTypes::toStored(slot.shown);
                if (!st->bind(parameter, stored))
                    return -1;
                a.filled.append({i, s.valueOf(i, stored)});
                continue;
            }
            if (!st->bind(parameter, slot.shown))
                return -1;
            continue;
        }
        if (rc != SQLITE_OK) {
            DbFailure::raise(db, rc);
            return -1;
        }
    }
    st->step();
    if (st->failed())
        return -1;
    const qint64 rowid = sqlite3_last_insert_rowid(db);
    for (int i = 0; a.anyGiven && i < int(a.slots.size()); ++i) {
        const Added::Slot &slot = a.slots[size_t(i)];
        if (a.written[size_t(i)] && slot.type == Added::given && !(a.inserted[size_t(i)] && s.fields.at(i).type == DbTypes::Date
                                                                && !DbTypes::isNull(slot.shown)))
            a.filled.append({i, slot.shown});
    }
    fillInAdded(s, a.inserted, rowid, [&a](int field, const QVariant &value) { a.filled.append({field, value}); });
    return rowid;
}

// The new row as the table holds it: the values written, the counter, and
// what the table filled in.
void Recordset::keepAdded(qint64 rowid)
{
    Store &s = *m_store;
    const Added &a = *m_added;
    const char *const written = a.written.data();
    const int counter = s.addCounter;
    s.rows.appendCells([&](int i) {
        if (i == counter)
            return RowValues::Cell {SQLITE_INTEGER, reinterpret_cast<const char *>(&rowid), int(sizeof rowid)};
        const Added::Slot &slot = a.slots[size_t(i)];
        return written[i] && slot.type != Added::given ? slot.cell() : RowValues::Cell();
    });
    const int row = int(s.rows.size()) - 1;
    for (const auto &[field, value] : a.filled)
        s.rows.set(row, field, value);
}
