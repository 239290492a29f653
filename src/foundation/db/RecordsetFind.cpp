// Finding records by Jet criteria: through the base table's indexes (the
// matching rowids, asked for once per criterion shape), over rows held in a
// text field's order by halving or by a text's hash, else row by row; and a
// recordset in memory filtered so.
#include "foundation/db/RecordsetStore.h"

#include "foundation/db/DbFailure.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/errors/PendingError.h"

#include <QRegularExpression>

using DbTypes::FieldInfo;
using namespace RecordsetParts;

namespace {

// A criterion with the texts and numbers compared to something taken out:
// "ND = '10130010/211226/0000001'" and "ND = '...0000002'" are one shape,
// "ND = ?", its values bound. Only a literal right after a comparison
// operator is taken out; every other one stays part of the shape. Jet texts
// quote with ' or " and names with [ ]; SQLite texts quote names with " too
// (sqliteQuotes true), where a double-quoted part is a name.
struct Shape
{
    QString text;
    QVariantList values;
    bool hasParameters = false; // the text has markers of its own
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

Shape shapeOf(const QString &text, bool sqliteQuotes)
{
    Shape out;
    out.text.reserve(text.size());
    bool afterComparison = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            out.text += c;
            ++i;
            continue;
        }
        const bool compared = afterComparison;
        afterComparison = false;
        if (c == QLatin1Char('\'') || (c == QLatin1Char('"') && !sqliteQuotes)) {
            QString value;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (text.at(j) == c) {
                    if (j + 1 < n && text.at(j + 1) == c) {
                        value += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                value += text.at(j);
            }
            if (j >= n) { // not closed: the whole rest is the shape
                out.text += text.mid(i);
                break;
            }
            if (compared) {
                out.text += QStringLiteral("?'");
                out.values << value;
            } else {
                out.text += text.mid(i, j + 1 - i);
            }
            i = j + 1;
            continue;
        }
        if (c.isDigit() && (i == 0 || !isNameChar(text.at(i - 1)))) {
            qsizetype j = i;
            bool real = false;
            while (j < n && (text.at(j).isDigit() || text.at(j) == QLatin1Char('.'))) {
                real = real || text.at(j) == QLatin1Char('.');
                ++j;
            }
            const bool plain = j >= n || !isNameChar(text.at(j)); // not 1e5, 0x1F
            const QString number = text.mid(i, j - i);
            bool ok = false;
            const QVariant value = real ? QVariant(number.toDouble(&ok)) : QVariant(number.toLongLong(&ok));
            if (compared && plain && ok) {
                out.text += real ? QStringLiteral("?.") : QStringLiteral("?#");
                out.values << value;
            } else {
                out.text += number;
            }
            i = j;
            continue;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = text.indexOf(close, i + 1);
            j = j < 0 ? n : j + 1;
            out.text += text.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@'))
            out.hasParameters = true;
        afterComparison = c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>');
        out.text += c;
        ++i;
    }
    return out;
}

// The SQLite text of a shape, its values as ?1, ?2 ... in their order.
QString numbered(const QString &shapeText)
{
    QString out;
    out.reserve(shapeText.size() + 8);
    int parameter = 0;
    for (qsizetype i = 0; i < shapeText.size(); ++i) {
        const QChar c = shapeText.at(i);
        if (c == QLatin1Char('?') && i + 1 < shapeText.size()) {
            out += QLatin1Char('?') + QString::number(++parameter);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Tells which rows meet a criterion: on the base table through its indexes
// (the rowids that match, asked for with one kept statement per criterion
// shape), else by evaluating it on each row's values.
class RowMatcher
{
public:
    RowMatcher(Recordset::Store &s, const QString &criteria);
    bool isValid() const { return m_valid; }
    bool byRowid() const { return m_byRowid; }
    // Whether rowids() holds every match; a criterion that many rows meet
    // gives only the first ones, and nextRowid() finds the others.
    bool hasAllRowids() const { return m_allRowids; }
    const QVector<qint64> &rowids() const { return m_rowids; } // in ascending order
    // The first rowid from `from` on that meets the criterion, in the
    // table's order; 0 when none does, -1 when it cannot be asked.
    qint64 nextRowid(qint64 from);
    bool readAllRowids(); // false on a failure (pending)
    // 1 when the row meets the criterion, 0 when not, -1 on a failure (pending).
    int test(int row);

private:
    bool prepareRowids(const QString &criteria);
    bool prepareEvaluation(const QString &criteria);
    bool readRowids(const QString &sql, const QString &limited, const QVariantList &values);

    Recordset::Store &m_store;
    bool m_valid = false;
    bool m_byRowid = false;
    bool m_allRowids = true;
    QString m_sql;
    QVariantList m_values;
    QVector<qint64> m_rowids;
    std::optional<StatementCache::Lease> m_evaluation; // kept: a report asks the same criterion again and again
};

RowMatcher::RowMatcher(Recordset::Store &s, const QString &criteria) : m_store(s)
{
    m_valid = (!s.readOnly && !s.memoryOnly && prepareRowids(criteria)) || (!m_byRowid && prepareEvaluation(criteria));
}

// More matches than this are not all asked for: they are found one by one
// in the table's order, and the first is near.
constexpr int kRowidsAskedFor = 256;

// The rowid query of a criterion shape over a base table, with and without
// the limit of the rowids asked for; both empty when the shape's values cannot
// be bound (the text is then translated each time). A function of the texts,
// kept for every recordset of the thread (a form opens a recordset and finds
// in it once).
struct ShapeQuery
{
    QString sql, limited;
};

ShapeQuery shapeQuery(const QString &sql)
{
    if (sql.isEmpty())
        return {};
    return {sql, sql + QStringLiteral(" LIMIT ") + QString::number(kRowidsAskedFor + 1)};
}

QHash<QString, ShapeQuery> &shapeQueries()
{
    thread_local QHash<QString, ShapeQuery> kept;
    constexpr int kShapesKept = 1024;
    if (kept.size() > kShapesKept)
        kept.clear();
    return kept;
}

bool RowMatcher::prepareRowids(const QString &criteria)
{
    Recordset::Store &s = m_store;
    const Shape shape = shapeOf(criteria, false);
    const bool byShape = !shape.hasParameters && !shape.values.isEmpty();
    QHash<QString, ShapeQuery> &shapes = shapeQueries();
    const QString key = byShape ? s.baseTable + QChar(0) + s.baseAlias + QChar(0) + shape.text : QString();
    if (byShape)
        if (const auto it = shapes.constFind(key); it != shapes.constEnd() && !it->sql.isEmpty())
            return readRowids(it->sql, it->limited, shape.values);
    const QString jet = QStringLiteral("SELECT [") + s.baseAlias + QStringLiteral("].rowid FROM [") + s.baseTable
        + QStringLiteral("] AS [") + s.baseAlias + QStringLiteral("] WHERE (") + criteria + QLatin1Char(')');
    const JetSql::Translation t = JetSql::translate(jet);
    if (!t.ok || !t.externalFiles.isEmpty())
        return false;
    if (byShape && !shapes.contains(key)) {
        // The shape's values bind when the translation kept each of them as it was.
        const Shape translated = shapeOf(t.sql, true);
        const bool same = !translated.hasParameters && translated.values == shape.values;
        const ShapeQuery &kept = *shapes.insert(key, shapeQuery(same ? numbered(translated.text) : QString()));
        if (same)
            return readRowids(kept.sql, kept.limited, shape.values);
    }
    const ShapeQuery plain = shapeQuery(t.sql);
    return readRowids(plain.sql, plain.limited, {});
}

bool RowMatcher::readRowids(const QString &sql, const QString &limited, const QVariantList &values)
{
    Recordset::Store &s = m_store;
    StatementCache::Lease st(s.db->statements(), s.db->handle(), limited);
    if (!st->isValid() || (!values.isEmpty() && !st->bindAll(values))) {
        PendingError::clear();
        return false;
    }
    m_byRowid = true;
    m_sql = sql;
    m_values = values;
    while (st->step())
        m_rowids << sqlite3_column_int64(st->handle(), 0);
    if (st->failed())
        return false;
    std::sort(m_rowids.begin(), m_rowids.end());
    if (m_rowids.size() <= kRowidsAskedFor)
        return true;
    m_allRowids = false;
    m_rowids.clear();
    return true;
}

bool RowMatcher::readAllRowids()
{
    Recordset::Store &s = m_store;
    StatementCache::Lease all(s.db->statements(), s.db->handle(), m_sql);
    if (!all->isValid() || (!m_values.isEmpty() && !all->bindAll(m_values)))
        return false;
    while (all->step())
        m_rowids << sqlite3_column_int64(all->handle(), 0);
    std::sort(m_rowids.begin(), m_rowids.end());
    m_allRowids = true;
    return !all->failed();
}

qint64 RowMatcher::nextRowid(qint64 from)
{
    Recordset::Store &s = m_store;
    // The table is walked in its order (no index), from the rowid on.
    const qsizetype where = m_sql.indexOf(QStringLiteral(" WHERE ("));
    if (where < 0 || m_sql.indexOf(QStringLiteral(" WHERE ("), where + 1) >= 0)
        return -1;
    const QString rowid = SqliteStatement::quotedName(s.baseAlias) + QStringLiteral(".rowid");
    const QString sql = m_sql.left(where) + QStringLiteral(" NOT INDEXED") + m_sql.mid(where) + QStringLiteral(" AND ")
        + rowid + QStringLiteral(" >= ?") + QString::number(m_values.size() + 1) + QStringLiteral(" ORDER BY ") + rowid
        + QStringLiteral(" LIMIT 1");
    StatementCache::Lease st(s.db->statements(), s.db->handle(), sql);
    if (!st->isValid() || (!m_values.isEmpty() && !st->bindAll(m_values)) || !st->bind(int(m_values.size()) + 1, from)) {
        PendingError::clear();
        return -1;
    }
    if (st->step())
        return sqlite3_column_int64(st->handle(), 0);
    return st->failed() ? -1 : 0;
}

bool RowMatcher::prepareEvaluation(const QString &criteria)
{
    const Recordset::Store &s = m_store;
    const auto where = translatedTail(QStringLiteral("WHERE ") + criteria);
    if (!where) {
        DbFailure::raise(3077, QStringLiteral("Синтаксическая ошибка в выражении '%1'.").arg(criteria));
        return false;
    }
    QStringList names, params;
    for (int i = 0; i < s.fields.size(); ++i) {
        names << SqliteStatement::quotedName(s.fields.at(i).name);
        // the texts of the row compare as those of a table do
        params << QStringLiteral("?%1 COLLATE ").arg(i + 1) + QLatin1String(DbTypes::textCollation);
    }
    const QString sql = QStringLiteral("WITH q(") + names.join(QLatin1Char(',')) + QStringLiteral(") AS (SELECT ")
        + params.join(QLatin1Char(',')) + QStringLiteral(") SELECT 1 FROM q ") + *where;
    m_evaluation.emplace(s.db->statements(), s.db->handle(), sql);
    return (*m_evaluation)->isValid();
}

int RowMatcher::test(int row)
{
    if (m_byRowid)
        return std::binary_search(m_rowids.cbegin(), m_rowids.cend(), m_store.rowids.at(row)) ? 1 : 0;
    SqliteStatement &st = **m_evaluation;
    st.reset();
    for (int i = 0; i < m_store.fields.size(); ++i)
        st.bind(i + 1, m_store.at(row, i));
    if (st.step())
        return 1;
    return st.failed() ? -1 : 0;
}

// The first live row held at or after start (direction 1), or at or before
// it (-1), among those of the rowids; -1 when none is held there.
int heldMatch(Recordset::Store &s, const QVector<qint64> &rowids, int start, int direction)
{
    int found = -1;
    for (const qint64 rowid : rowids) {
        const int row = s.rowOf(rowid);
        if (row < 0 || s.deleted.at(row))
            continue;
        if (direction > 0 ? row >= start && (found < 0 || row < found) : row <= start && row > found)
            found = row;
    }
    return found;
}

// Forward, over rows held in the table's order: the first row from start on
// whose rowid meets the criterion, asked for in the table's order and read on
// to; -1 when there is none, -2 when it cannot be told so (all the matches
// are then asked for).
int nextInTableOrder(Recordset::Store &s, RowMatcher &matcher, int start)
{
    if (!s.readTo(start))
        return -1;
    qint64 from = s.rowids.at(start);
    for (;;) {
        const qint64 rowid = matcher.nextRowid(from);
        if (rowid < 0)
            return -2;
        if (rowid == 0) { // none in the table: so none among the rows yet to read, if they keep its order
            s.readToEnd();
            return s.rowidsAscending ? -1 : -2;
        }
        // Far past the rows read, the keys of the rest (one column) tell where it is, and its row is reached
        // without reading every field of the rows before it.
        constexpr qint64 kReadOnWithin = 4096;
        if (s.cursor && rowid - s.rowids.constLast() > kReadOnWithin && s.readKeys())
            s.keyedRowOf({rowid});
        while (!s.fullyRead() && s.rowids.constLast() < rowid && s.readRow()) {
        }
        if (!s.rowidsAscending)
            return -2;
        if (const int row = s.rowOf(rowid); row >= start && !s.deleted.at(row))
            return row;
        from = rowid + 1; // a row of the table the recordset does not hold
    }
}

// Texts a criterion on one field asks for: a prefix range as the grid's
// type-ahead asks for it ([F] >= 'low' AND [F] < 'high'), or one text
// (F = 'text', [F] = 'text'), low and high then both that text.
struct TextRange
{
    QString field, low, high;
    bool equal = false;
};

std::optional<TextRange> textRangeOf(const QString &criteria)
{
    static const QRegularExpression range(
        QStringLiteral(R"(^\s*\[((?:[^\]]|\]\])+)\]\s*>=\s*'((?:[^']|'')*)'\s+AND\s+)"
                       R"(\[((?:[^\]]|\]\])+)\]\s*<\s*'((?:[^']|'')*)'\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression equal(
        QStringLiteral(R"(^\s*(?:\[((?:[^\]]|\]\])+)\]|([A-Za-z_][A-Za-z0-9_]*))\s*=\s*'((?:[^']|'')*)'\s*$)"));
    const QString quote = QStringLiteral("'");
    auto name = [](QString bracketed) { return bracketed.replace(QStringLiteral("]]"), QStringLiteral("]")); };
    if (const QRegularExpressionMatch m = equal.match(criteria); m.hasMatch()) {
        const QString text = m.captured(3).replace(QStringLiteral("''"), quote);
        return TextRange {m.hasCaptured(1) && !m.captured(1).isEmpty() ? name(m.captured(1)) : m.captured(2), text,
                          text, true};
    }
    const QRegularExpressionMatch m = range.match(criteria);
    if (!m.hasMatch() || m.captured(1).compare(m.captured(3), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return TextRange {name(m.captured(1)), m.captured(2).replace(QStringLiteral("''"), quote),
                      m.captured(4).replace(QStringLiteral("''"), quote), false};
}

// Held texts under the text collation, Null below every text.
int compareHeld(QStringView a, QStringView b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    return JetFunctions::compareTexts(a, b);
}

bool hasTextCollation(Recordset::Store &s, int field)
{
    const char *collation = nullptr;
    const QByteArray table = s.baseTable.toUtf8(), column = s.origins.at(field).toUtf8();
    return sqlite3_table_column_metadata(s.db->handle(), nullptr, table.constData(), column.constData(), nullptr,
                                         &collation, nullptr, nullptr, nullptr) == SQLITE_OK
        && collation && qstricmp(collation, DbTypes::textCollation) == 0;
}

// The order of the held values of a field of the base table (Nulls first
// ascending, last descending, as an index keeps them): 1 ascending, -1
// descending, 0 neither. Learned once for the rows held, and on for rows read later.
int heldOrderOf(Recordset::Store &s, int field)
{
    Recordset::Store::HeldOrder &o = s.heldOrder;
    const int held = s.rowsInOrder(); // rows known by their key alone are not looked over
    if (o.field != field || o.changes != s.heldChanges || o.rows > held) {
        o = {};
        o.field = field;
        o.changes = s.heldChanges;
        o.up = o.down = hasTextCollation(s, field);
    }
    for (; o.rows < held && (o.up || o.down); ++o.rows) {
        const QVariant &v = s.at(o.rows, field);
        if (!v.isValid() || (!v.isNull() && v.typeId() != QMetaType::QString)) {
            o.up = o.down = false;
            break;
        }
        if (!o.append(v)) {
            o.up = o.down = false;
            break;
        }
        if (o.rows % o.sampleStride == 0)
            o.appendSample(o.text(o.rows));
        if (o.rows == 0)
            continue;
        const int c = compareHeld(o.text(o.rows - 1), o.text(o.rows));
        o.up = o.up && c <= 0;
        o.down = o.down && c >= 0;
    }
    if (!o.up && !o.down) {
        o.pool = QString();
        o.starts = {};
        o.samplePool = QString();
        o.sampleStarts = {};
        o.firstRows = {};
        o.indexedRows = o.indexedTexts = 0;
    }
    return o.up ? 1 : (o.down ? -1 : 0);
}

// Forward from the first row, for a prefix range or one text on a text field of the
// base table whose held values are in the field's order: the matches held lie
// side by side, and the first is found by halving, or for one text by its hash
// (rows not read yet come after them all). The first live row that matches; -1 when none does, -2
// when it cannot be told so from the rows held.
int firstInHeldOrder(Recordset::Store &s, const QString &criteria)
{
    if (s.readOnly || s.memoryOnly || s.baseTable.isEmpty())
        return -2;
    const std::optional<TextRange> range = textRangeOf(criteria);
    if (!range)
        return -2;
    int field = s.byExactName.value(range->field, -1);
    if (field < 0)
        field = s.byName.value(range->field.toUpper(), -1);
    if (field < 0 || s.origins.at(field).compare(range->field, Qt::CaseInsensitive) != 0)
        return -2;
    const int order = heldOrderOf(s, field);
    if (order == 0)
        return -2;
    Recordset::Store::HeldOrder &texts = s.heldOrder;
    const QStringView low = range->low, high = range->high;
    const bool equal = range->equal;
    auto below = [&](QStringView v) { return v.isNull() || compareHeld(v, low) < 0; };
    auto above = [&](QStringView v) {
        return !v.isNull() && (equal ? compareHeld(v, high) > 0 : compareHeld(v, high) >= 0);
    };
    // Ascending, the rows below the range come first; descending, those above it.
    auto before = [&](int r) { return order > 0 ? below(texts.text(r)) : above(texts.text(r)); };
    const int held = s.rowsInOrder();
    int first = 0, end = held;
    if (equal) {
        // the first row of the text, looked up by its hash
        texts.indexTo(held);
        first = end = texts.firstRowOf(low);
        if (first < 0)
            return s.fullyRead() && held == s.rows.size() ? -1 : -2;
    } else {
        // The first sample not before the range, then the stretch of rows after the sample before it.
        int k = 0, samples = int(texts.sampleStarts.size());
        while (k < samples) {
            const int middle = k + (samples - k) / 2;
            const QStringView v = texts.sample(middle);
            if (order > 0 ? below(v) : above(v))
                k = middle + 1;
            else
                samples = middle;
        }
        const int stride = Recordset::Store::HeldOrder::sampleStride;
        first = k == 0 ? 0 : (k - 1) * stride + 1;
        end = std::min(held, k * stride);
    }
    while (first < end) {
        const int middle = first + (end - first) / 2;
        if (before(middle))
            first = middle + 1;
        else
            end = middle;
    }
    for (int r = first; r < held; ++r) {
        if (below(texts.text(r)) || above(texts.text(r)))
            break;
        if (!s.deleted.at(r))
            return r;
    }
    return s.fullyRead() && held == s.rows.size() ? -1 : -2;
}

} // namespace

bool Recordset::find(const QString &criteria, int start, int direction)
{
    if (!m_store)
        return requireCurrent();
    if (!liveDatabase())
        return false;
    Store &s = *m_store;
    if (direction > 0 && start <= 0) {
        if (const int row = firstInHeldOrder(s, criteria); row != -2) {
            cancelUpdate();
            m_noMatch = row < 0;
            if (!m_noMatch) {
                m_pos = row;
                m_farRowid.reset();
            }
            return true;
        }
    }
    RowMatcher matcher(s, criteria);
    if (!matcher.isValid())
        return false;
    cancelUpdate();
    if (direction < 0 && start >= s.rows.size()) {
        s.readToEnd();
        start = int(s.rows.size()) - 1;
    }
    int found = -1;
    if (matcher.byRowid()) {
        // The rows held answer at once; forward, the rows are read on only
        // as far as the first match.
        const bool inTableOrder = !matcher.hasAllRowids() && direction > 0 && s.rowidsAscending;
        if (inTableOrder)
            found = nextInTableOrder(s, matcher, start);
        if (!matcher.hasAllRowids() && (!inTableOrder || found == -2)) {
            found = -1;
            if (!matcher.readAllRowids())
                return false;
        }
        if (matcher.hasAllRowids() && !matcher.rowids().isEmpty()) {
            found = heldMatch(s, matcher.rowids(), start, direction);
            // One record of the table meets it, not among the rows read: while the statement steps, it is
            // read by its key alone, and its position is found only when it is asked for.
            if (found < 0 && direction > 0 && s.cursor && matcher.rowids().size() == 1
                && s.rowOf(matcher.rowids().first()) < 0) {
                const qint64 rowid = matcher.rowids().first();
                if (const int far = s.readFarRow(rowid); far >= 0) {
                    m_noMatch = far == 0;
                    if (far > 0)
                        m_farRowid = rowid;
                    return true;
                }
            }
            // Not among the rows held: the keys of the others tell where it is, and it is read on to.
            if (found < 0 && direction > 0 && !s.fullyRead() && (s.nextKey < s.keys.size() || s.readKeys()))
                found = s.keyedRowOf(matcher.rowids());
            for (int r = std::max(start, int(s.rows.size())); found < 0 && direction > 0 && s.readTo(r); ++r)
                if (!s.deleted.at(r) && matcher.test(r) > 0)
                    found = r;
        }
    } else {
        for (int r = start; direction > 0 ? s.readTo(r) : r >= 0; r += direction) {
            if (s.deleted.at(r))
                continue;
            const int match = matcher.test(r);
            if (match < 0)
                return false;
            if (match > 0) {
                found = r;
                break;
            }
        }
    }
    m_noMatch = found < 0;
    if (!m_noMatch) {
        m_pos = found;
        m_farRowid.reset();
    }
    return true;
}

bool Recordset::findFirst(const QString &criteria)
{
    return find(criteria, 0, 1);
}

bool Recordset::findNext(const QString &criteria)
{
    settle();
    return find(criteria, m_pos + 1, 1);
}

bool Recordset::findPrevious(const QString &criteria)
{
    settle();
    return find(criteria, m_pos - 1, -1);
}

bool Recordset::findLast(const QString &criteria)
{
    return find(criteria, std::numeric_limits<int>::max(), -1);
}


std::unique_ptr<Recordset> Recordset::filteredInMemory() const
{
    Store &s = *m_store;
    if (!m_sort.trimmed().isEmpty()) {
        DbFailure::raise(3251, QStringLiteral("Операция не поддерживается для этого типа объекта."));
        return nullptr;
    }
    auto rs = emptyInMemory(m_type);
    std::optional<RowMatcher> matcher;
    if (!m_filter.trimmed().isEmpty()) {
        matcher.emplace(s, m_filter);
        if (!matcher->isValid())
            return nullptr;
    }
    for (int r = 0; r < s.rows.size(); ++r) {
        if (s.deleted.at(r))
            continue;
        const int match = matcher ? matcher->test(r) : 1;
        if (match < 0)
            return nullptr;
        if (match > 0)
            rs->appendRow(s.row(r));
    }
    rs->m_pos = rs->m_store->rows.isEmpty() ? -1 : 0;
    return rs;
}
