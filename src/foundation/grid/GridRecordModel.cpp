/*
 * Presents a recordset as table rows and carries typed cell texts back into it. The counts of
 * shown records and rows are kept apart from what the recordset has read, so a fetch or reload has
 * to bring them in line and tell the view. A cell's text comes from the row buffer first, then
 * from the unbound-cell callback or the stored field. Typing fills the buffer through setData();
 * writeRow() converts the texts, hands them to the owner's callback or the recordset, and empties
 * the buffer only on success. reload() and clearing the columns drop the buffer without writing
 * it.
 */
#include "foundation/grid/GridRecordModel.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesStrings.h"

#include <QBrush>
#include <QPalette>

#include <cmath>

GridRecordModel::GridRecordModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridRecordModel::setDataControl(DataControl *control)
{
    m_control = control;
    reload();
}

// A closed recordset counts as none, so callers test a single null pointer for a missing control,
// a missing recordset and a closed one.
Recordset *GridRecordModel::recordset() const
{
    return m_control && m_control->recordset && m_control->recordset->isOpen() ? m_control->recordset.get()
                                                                               : nullptr;
}

int GridRecordModel::addColumn(const QString &dataField, const QString &caption)
{
    const int column = int(m_columns.size());
    beginInsertColumns(QModelIndex(), column, column);
    m_columns.append(Column {dataField, caption, false, false, QString()});
    endInsertColumns();
    return column;
}

void GridRecordModel::clearColumns()
{
    // With no columns the removal range would be 0 to -1, which Qt does not accept.
    if (m_columns.isEmpty())
        return;
    beginRemoveColumns(QModelIndex(), 0, int(m_columns.size()) - 1);
    m_columns.clear();
    // Typed texts and cached cells are keyed by column index, so they would turn up under the
    // wrong columns if kept.
    m_buffer.clear();
    m_bufferRow = -1;
    m_unboundCells.clear();
    endRemoveColumns();
}

QString GridRecordModel::dataField(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).dataField : QString();
}

QString GridRecordModel::caption(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).caption : QString();
}

void GridRecordModel::setCaption(int column, const QString &caption)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void GridRecordModel::setLocked(int column, bool locked)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].locked = locked;
}

bool GridRecordModel::isLocked(int column) const
{
    return column >= 0 && column < m_columns.size() && m_columns.at(column).locked;
}

const QColor GridRecordModel::MergedHeadingColor(0xFF, 0xFF, 0xE1);

void GridRecordModel::setMerged(int column, bool merged)
{
    if (column < 0 || column >= m_columns.size() || m_columns.at(column).merged == merged)
        return;
    m_columns[column].merged = merged;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    // Merging blanks or restores repeated values down the whole column, so all its rows are
    // announced, not just the heading.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column),
                           {Qt::DisplayRole, Qt::TextAlignmentRole});
}

bool GridRecordModel::isMerged(int column) const
{
    return column >= 0 && column < m_columns.size() && m_columns.at(column).merged;
}

void GridRecordModel::setNumberFormat(int column, const QString &format)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].numberFormat = format;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

QString GridRecordModel::numberFormat(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).numberFormat : QString();
}

namespace {

// "2015" under "00000" shows as "02015"; texts that are no whole number stay as they are.
QString padded(const QString &text, const QString &format)
{
    if (format.isEmpty() || text.size() >= format.size() || format.count(QLatin1Char('0')) != format.size())
        return text;
    bool whole = false;
    const qlonglong number = text.toLongLong(&whole);
    // A negative number is left alone, since the zeros would land before its sign: under "000",
    // "-5" would become "0-5".
    if (!whole || number < 0)
        return text;
    return text.rightJustified(format.size(), QLatin1Char('0'));
}

} // namespace

int GridRecordModel::fieldIndex(int column) const
{
    Recordset *rs = recordset();
    const QString field = dataField(column);
    return rs && !field.isEmpty() ? rs->fieldIndex(field) : -1;
}

// The add-new row changes the row count, so the rows are rebuilt; a typed row not yet written is
// dropped by that.
void GridRecordModel::setAllowAddNew(bool allow)
{
    if (allow == m_allowAddNew)
        return;
    m_allowAddNew = allow;
    reload();
}

// Reads only what is missing and never takes rows away. With 256 rows shown, 300 records in all
// and adding allowed, asking for 512 reads to the end, gives 301 rows and inserts rows 256 to 300.
void GridRecordModel::showRecords(int records)
{
    Recordset *rs = recordset();
    if (!rs)
        return;
    if (rs->readCount() < records)
        rs->readMore(records - rs->readCount());
    const int shown = rs->readCount();
    const int rows = shown + (m_allowAddNew && rs->isFullyRead() ? 1 : 0);
    if (rows <= m_rows)
        return;
    beginInsertRows(QModelIndex(), m_rows, rows - 1);
    m_records = shown;
    m_rows = rows;
    endInsertRows();
}

bool GridRecordModel::canFetchMore(const QModelIndex &parent) const
{
    Recordset *rs = recordset();
    return !parent.isValid() && rs && (m_records < rs->readCount() || !rs->isFullyRead());
}

void GridRecordModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        showRecords(m_records + kPageRows);
}

// The row just after the records is the add-new row; a further one shown while it is typed into is
// not. With 10 records and 12 rows, row 10 qualifies and row 11 does not.
bool GridRecordModel::isAddNewRow(int row) const
{
    return m_allowAddNew && row == m_records && m_rows > m_records;
}

QString GridRecordModel::valueText(const QVariant &value, int type)
{
    if (DbTypes::isNullOrUnset(value))
        return QString();
    switch (type) {
    case DbTypes::Date: {
        const QDateTime at = value.toDateTime();
        if (!at.isValid())
            return value.toString();
        const QString day = at.date().toString(QStringLiteral("dd.MM.yyyy"));
        // Midnight is taken as a date without a time: 5 March 2024 at 00:00 shows as 05.03.2024,
        // at 14:30 as 05.03.2024 14:30:00.
        return at.time() == QTime(0, 0) ? day : day + at.time().toString(QStringLiteral(" HH:mm:ss"));
    }
    case DbTypes::Boolean:
        return value.toBool() ? QStringLiteral("Да") : QStringLiteral("Нет");
    case DbTypes::Single: case DbTypes::Double: case DbTypes::Currency: case DbTypes::Decimal:
    case DbTypes::Numeric: case DbTypes::Float:
        return mdlDecimalInString::NumberToLocaleText(value.toDouble());
    case DbTypes::Byte: case DbTypes::Integer: case DbTypes::Long:
        // Goes through a double and rounds halves away from zero, so 2.5 shows as 3.
        return QString::number(qint64(std::llround(value.toDouble())));
    default:
        return value.toString();
    }
}

bool GridRecordModel::textToValue(const QString &text, int type, QVariant &value)
{
    const QString trimmed = text.trimmed();
    // Null is set first, so an early return of true leaves a null: an empty text clears a date,
    // number or Boolean, while the text types keep it as an empty string.
    value = DbTypes::null();
    if (trimmed.isEmpty() && type != DbTypes::Text && type != DbTypes::Memo && type != DbTypes::Char)
        return true;
    switch (type) {
    case DbTypes::Date: {
        // The empty date mask "  .  .    " and the time-only placeholder are no date.
        QString bare = trimmed;
        bare.remove(QLatin1Char('.'));
        if (bare.trimmed().isEmpty() || trimmed == QLatin1String("00:00:00"))
            return true;
        const QDate day = DateUtilities::DateFromText(trimmed);
        if (!day.isValid())
            return false;
        value = QDateTime(day, QTime(0, 0));
        return true;
    }
    case DbTypes::Boolean: {
        QString flag = trimmed;
        value = zavUtilities::TextToBoolean(flag);
        return true;
    }
    case DbTypes::Text: case DbTypes::Memo: case DbTypes::Char:
        value = text;
        return true;
    default: {
        double number = 0;
        const auto read = mdlDecimalInString::ReadNumericText(mdlDecimalInString::NormaliseDecimal(trimmed), &number);
        if (read != mdlDecimalInString::NumericText::Number)
            return false;
        value = number;
        return true;
    }
    }
}

void GridRecordModel::setUnboundFetch(UnboundFetch fetch)
{
    m_unboundFetch = std::move(fetch);
    forgetUnboundCells();
}

void GridRecordModel::forgetUnboundCells()
{
    m_unboundCells.clear();
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

QString GridRecordModel::unboundText(int row, int column) const
{
    Recordset *rs = recordset();
    if (!m_unboundFetch || !rs || row < 0 || row >= m_records)
        return QString();
    const int bookmark = rs->bookmarkAt(row);
    if (bookmark < 0)
        return QString();
    // The bookmark takes the upper 32 bits and the column the lower: bookmark 5, column 2 gives 5
    // * 4294967296 + 2. Negative bookmarks were turned away above, so the cast keeps the value.
    const quint64 key = (quint64(quint32(bookmark)) << 32) | quint32(column);
    if (const auto it = m_unboundCells.constFind(key); it != m_unboundCells.constEnd())
        return *it;
    const QVariant value = m_unboundFetch(bookmark, column);
    if (!value.isValid())
        return QString(); // nobody answered: asked again next time
    // The type is taken from the variant, as an unbound column has no field to tell it; whole
    // numbers fall to the text case and show through toString().
    int type = DbTypes::Text;
    switch (value.typeId()) {
    case QMetaType::QDateTime: case QMetaType::QDate: type = DbTypes::Date; break;
    case QMetaType::Double: type = DbTypes::Double; break;
    case QMetaType::Bool: type = DbTypes::Boolean; break;
    default: break;
    }
    return *m_unboundCells.insert(key, valueText(value, type));
}

QString GridRecordModel::cellText(int row, int column) const
{
    // The buffer comes first so that a typed text shows before it is written, in an unbound column
    // too.
    if (row == m_bufferRow && m_buffer.contains(column))
        return m_buffer.value(column);
    if (column >= 0 && column < m_columns.size() && m_columns.at(column).dataField.isEmpty())
        return unboundText(row, column);
    Recordset *rs = recordset();
    const int field = fieldIndex(column);
    if (!rs || field < 0 || row >= m_records)
        return QString();
    return padded(valueText(rs->valueAt(row, field), rs->fieldInfo(field).type), m_columns.at(column).numberFormat);
}

void GridRecordModel::setCellText(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns.size())
        return;
    // Compared with what the cell shows now, typed text included: with 5 stored and 7 typed,
    // typing 5 again is a change, and the row stays pending until it is written or discarded.
    if (text == cellText(row, column))
        return; // an unchanged text makes no pending row
    // There is only one buffer: a text for another row drops the texts pending so far, so
    // writeRow() has to come first if they are to be kept.
    if (m_bufferRow != row) {
        if (m_bufferRow >= 0 && m_bufferRow != row)
            showNextNewRow(false);
        m_buffer.clear();
        m_bufferRow = row;
    }
    m_buffer.insert(column, text);
    Q_EMIT dataChanged(index(row, column), index(row, column));
    // A new row being typed into has the next new row below it, so that Tab, Down or a click can leave it.
    if (isAddNewRow(row))
        showNextNewRow(true);
}

// Adds or removes the second new row below the add-new row. The target is the records plus one,
// and one more when shown: for 10 records, 11 or 12 rows. Nothing happens when that count is met
// already or when no add-new row is on view.
void GridRecordModel::showNextNewRow(bool show)
{
    const int rows = m_records + 1 + (show ? 1 : 0);
    if (!m_allowAddNew || m_rows == rows || m_rows < m_records + 1)
        return;
    if (show) {
        beginInsertRows(QModelIndex(), m_rows, m_rows);
        m_rows = rows;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

bool GridRecordModel::isBuffered(int row, int column) const
{
    return row == m_bufferRow && m_buffer.contains(column);
}

void GridRecordModel::discardRow()
{
    const int row = m_bufferRow;
    // Cleared before the signals below, so that a view reading the cells again gets the stored
    // values.
    m_bufferRow = -1;
    m_buffer.clear();
    showNextNewRow(false);
    if (row >= 0 && row < rowCount())
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// All texts are converted before the first field is set, so a text that does not convert leaves
// the record's fields untouched.
bool GridRecordModel::writeBufferedFields(Recordset &rs)
{
    QHash<QString, QVariant> values;
    if (!bufferedValues(rs, values))
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!rs.setValue(it.key(), it.value()))
            return false;
    return true;
}

bool GridRecordModel::bufferedValues(const Recordset &rs, QHash<QString, QVariant> &values) const
{
    for (auto it = m_buffer.cbegin(); it != m_buffer.cend(); ++it) {
        const int field = fieldIndex(it.key());
        if (field < 0)
            continue;
        QVariant value;
        if (!textToValue(it.value(), rs.fieldInfo(field).type, value)) {
            PendingError::set(3421, QStringLiteral("Ошибка преобразования типа данных в поле '%1'.")
                                        .arg(caption(it.key())));
            return false;
        }
        values.insert(rs.fieldInfo(field).name, value);
    }
    return true;
}

// With an owner's callback the recordset is neither moved nor put into edit mode here; an edit is
// passed on by bookmark and values, a new record by its values alone.
bool GridRecordModel::writeRecord(Recordset &rs, bool adding)
{
    if (!adding && m_recordWriter) {
        QHash<QString, QVariant> values;
        const int bookmark = rs.bookmarkAt(m_bufferRow);
        return bufferedValues(rs, values) && m_recordWriter(bookmark, values);
    }
    if (adding && m_recordAdder) {
        QHash<QString, QVariant> values;
        return bufferedValues(rs, values) && m_recordAdder(values);
    }
    const bool started = adding ? rs.addNew() : (rs.setAbsolutePosition(m_bufferRow) && rs.edit());
    if (!started || !writeBufferedFields(rs) || !rs.update()) {
        // Any refused step ends the edit here, so no half-filled record is left open; the texts
        // stay in the row buffer.
        rs.cancelUpdate();
        return false;
    }
    return true;
}

// Without a pending row there is nothing to write, so the result is true. On failure the buffer
// stays, and the typed texts can be corrected and written again.
bool GridRecordModel::writeRow()
{
    Recordset *rs = recordset();
    if (m_bufferRow < 0)
        return true;
    if (!rs) {
        PendingError::set(3420, QStringLiteral("Объект недействителен или не задан."));
        return false;
    }
    const bool adding = isAddNewRow(m_bufferRow);
    if (!writeRecord(*rs, adding))
        return false;
    const int row = m_bufferRow;
    m_bufferRow = -1;
    m_buffer.clear();
    m_unboundCells.clear(); // they may be made from the values just written
    // With 10 records, row 10 is written and becomes a record: m_records goes to 11 and m_rows to
    // 12. If the second new row was on view, 12 rows stand already and nothing is inserted;
    // otherwise row 11 is.
    if (adding) {
        // The next new row shown below becomes the add-new row.
        const bool shown = m_rows > row + 1;
        if (!shown)
            beginInsertRows(QModelIndex(), row + 1, row + 1);
        m_records = row + 1;
        m_rows = m_records + 1;
        if (!shown)
            endInsertRows();
    }
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

void GridRecordModel::marksChanged()
{
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

// Tops the recordset up to one page if less has been read, then takes over its counts. Typed texts
// not yet written are lost, so a caller who wants them calls writeRow() first.
void GridRecordModel::reload()
{
    int records = 0;
    int rows = 0;
    if (Recordset *rs = recordset()) {
        if (rs->readCount() < kPageRows)
            rs->readMore(kPageRows - rs->readCount());
        records = rs->readCount();
        rows = records + (m_allowAddNew && rs->isFullyRead() ? 1 : 0);
    }
    // As many rows as before: the cells are read again in place, and the view keeps its
    // sections (the widths and heights the user set) and is not laid out anew.
    const bool inPlace = rows > 0 && rows == m_rows && records == m_records && !m_columns.isEmpty();
    // A second new row below the add-new row makes m_rows differ from the fresh count, so that
    // case goes through the reset.
    if (!inPlace)
        beginResetModel();
    m_bufferRow = -1;
    m_buffer.clear();
    m_unboundCells.clear();
    m_records = records;
    m_rows = rows;
    if (!inPlace) {
        endResetModel();
        return;
    }
    // The row headings are the rows' numbers, which stay.
    Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
}

int GridRecordModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridRecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The cell is compared with the full text above it, not the blanked one, so in a run of three
// equal values only the first shows. The add-new row is left out.
bool GridRecordModel::repeatsRowAbove(int row, int column) const
{
    return isMerged(column) && row > 0 && row < m_records && cellText(row - 1, column) == cellText(row, column);
}

QVariant GridRecordModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // The editor gets the full text even where a merged column shows a blank.
    if (role == Qt::EditRole)
        return cellText(index.row(), index.column());
    if (role == Qt::DisplayRole)
        return repeatsRowAbove(index.row(), index.column()) ? QString() : cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && isMerged(index.column()))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role == Qt::BackgroundRole && m_marks && !m_marks->isEmpty()) {
        Recordset *rs = recordset();
        if (rs && m_marks->contains(rs->bookmarkAt(index.row())))
            return QBrush(QPalette().color(QPalette::Highlight).lighter(160));
    }
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_cellStyle && index.row() < m_records) {
        QColor back, fore;
        m_cellStyle(index.row(), index.column(), back, fore);
        const QColor &colour = role == Qt::BackgroundRole ? back : fore;
        if (colour.isValid())
            return QBrush(colour);
    }
    return QVariant();
}

void GridRecordModel::restyle()
{
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

bool GridRecordModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCellText(index.row(), index.column(), value.toString());
    return true;
}

QVariant GridRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return caption(section);
    if (orientation == Qt::Horizontal && role == Qt::BackgroundRole && isMerged(section))
        return MergedHeadingColor;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridRecordModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The lock acts on the view's editing through this flag; setCellText() does not look at it.
    if (!isLocked(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}
