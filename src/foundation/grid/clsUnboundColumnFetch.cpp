/*
 * Adds unbound columns to a grid and computes their cells from lookup recordsets. Definitions in
 * m_columns are matched by index with m_lookups, while m_columnMap leads from a grid column to its
 * definition. For a cell, the clone of the grid's recordset is moved to the requested row, JoinOn
 * is expanded from that row, and the result selects the lookup values. UnboundFindCriteria goes
 * the other way: it finds a value in the lookup and expands JoinBack into a criterion. Working on
 * a clone keeps the grid's own current record in place.
 */
#include "foundation/grid/clsUnboundColumnFetch.h"

#include "foundation/db/Database.h"
#include "foundation/db/Field.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesPaths.h"

clsUnboundColumnFetchInfo &clsUnboundColumnFetch::ColumnsAdd()
{
    m_columns.append(clsUnboundColumnFetchInfo());
    // The reference is good for filling in the new definition, but must not be kept across another
    // ColumnsAdd, which may move the list's elements.
    return m_columns.last();
}

void clsUnboundColumnFetch::ColumnsAddSameSource(const QStringList &FieldNames, const QStringList &FieldCaptions)
{
    // The last definition added serves as the pattern, so one must exist before this call.
    if (m_columns.isEmpty() || FieldNames.isEmpty()) {
        PendingError::set(5, QStringLiteral("Invalid procedure call or argument"));
        ErrorHandle::ShowError(QStringLiteral("ColumnsAddSameSource at 1"));
        PendingError::clear();
        return;
    }
    clsUnboundColumnFetchInfo &first = m_columns.last();
    // With the fields a and b, "SELECT {FieldsFromArray} FROM t" becomes "SELECT a, b FROM t", so
    // one recordset supplies all the columns.
    first.RecordSource.replace(QStringLiteral("{FieldsFromArray}"), FieldNames.join(QStringLiteral(", ")));
    first.FieldName = FieldNames.first();
    first.Caption = FieldCaptions.value(0);
    // A copy is needed because ColumnsAdd in the loop may reallocate the list and leave first
    // dangling.
    const clsUnboundColumnFetchInfo pattern = first;
    for (int i = 1; i < FieldNames.size(); ++i) {
        clsUnboundColumnFetchInfo &next = ColumnsAdd();
        // The further columns refer to the first by field name instead of repeating the query, and
        // openLookups then gives them the same recordset.
        next.RecordSource = clsUnboundColumnFetchInfo::RecordSourceReferMake(pattern.FieldName);
        next.DataBaseName = pattern.DataBaseName;
        next.JoinOn = pattern.JoinOn;
        next.JoinBack = pattern.JoinBack;
        next.FieldName = FieldNames.at(i);
        next.Caption = FieldCaptions.value(i);
    }
}

void clsUnboundColumnFetch::ColumnsAdded()
{
    openLookups();
    LayoutUnboundColumns();
}

void clsUnboundColumnFetch::ColumnsBindAfterLayout()
{
    if (!m_grid)
        return;
    m_grid->Refresh();
    m_grid->viewport()->update();
}

void clsUnboundColumnFetch::ColumnsSet(const QList<clsUnboundColumnFetchInfo> &v)
{
    m_columns = v;
    openLookups();
}

void clsUnboundColumnFetch::setGridControl(QObject *grid)
{
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
    m_grid = qobject_cast<TDBGrid *>(grid);
    // The clone belongs to the former grid's rows; dropping it makes the next cell request ask for
    // a new one.
    m_clone.reset();
    if (m_grid)
        connect(m_grid, &TDBGrid::UnboundColumnFetch, this, &clsUnboundColumnFetch::UnboundColumnFetch);
}

Recordset *clsUnboundColumnFetch::LookupRecordset(int Index) const
{
    return Index >= 0 && Index < int(m_lookups.size()) ? m_lookups[size_t(Index)].get() : nullptr;
}

Database *clsUnboundColumnFetch::findDatabase(const QString &name) const
{
    // A name with a path separator must equal the whole file name; otherwise only the FileBaseName
    // of both is compared. Case is ignored either way.
    const bool fullPath = name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'));
    for (Database *db : Database::openDatabases()) {
        if (fullPath ? db->fileName().compare(name, Qt::CaseInsensitive) == 0
                     : zavUtilities::FileBaseName(db->fileName())
                               .compare(zavUtilities::FileBaseName(name), Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

void clsUnboundColumnFetch::openLookups()
{
    m_lookups.clear();
    // One slot per definition, empty at first, keeps the indexes aligned with m_columns even when
    // a lookup fails to open.
    m_lookups.resize(size_t(m_columns.size()));
    for (int i = 0; i < m_columns.size(); ++i) {
        const clsUnboundColumnFetchInfo &info = m_columns.at(i);
        if (info.RecordSourceReferExists())
            continue;
        Database *db = findDatabase(info.DataBaseName);
        if (!db) {
            MsgBox(QStringLiteral("Не открыта БД \"") + info.DataBaseName + QStringLiteral("\"."), MessageSeam::Critical);
            continue;
        }
        std::unique_ptr<Recordset> rs;
        if (zavUtilitiesDB::OpenRecordsetSafe(*db, rs, info.RecordSource, QString(), false, Recordset::Snapshot))
            m_lookups[size_t(i)] = std::move(rs);
    }
    // References are resolved in a second pass, so a column may refer to one defined after it. The
    // first definition with the wanted FieldName wins, and both then share one recordset and its
    // current record.
    for (int i = 0; i < m_columns.size(); ++i) {
        const clsUnboundColumnFetchInfo &info = m_columns.at(i);
        if (!info.RecordSourceReferExists())
            continue;
        for (int j = 0; j < m_columns.size(); ++j) {
            if (m_columns.at(j).FieldName == info.RecordSourceRefer()) {
                m_lookups[size_t(i)] = m_lookups[size_t(j)];
                break;
            }
        }
    }
}

void clsUnboundColumnFetch::LayoutUnboundColumns()
{
    const int gridColumns = m_grid ? m_grid->ColumnCount() : 0;
    // Entries of -1 mark columns without a definition, among them the grid's own bound columns.
    m_columnMap = QList<int>(gridColumns + m_columns.size(), -1);
    if (!m_grid)
        return;
    for (int i = 0; i < m_columns.size(); ++i) {
        const clsUnboundColumnFetchInfo &info = m_columns.at(i);
        QString caption = info.Caption.isEmpty() ? info.FieldName : info.Caption;
        for (int c = 0; c < m_grid->ColumnCount(); ++c) {
            const TDBColumn column = m_grid->Columns(c);
            // Captions of unbound columns are kept apart: if "Name" is taken, the column for the
            // field city becomes "Name (city)". The columns after it are compared with the longer
            // caption.
            if (column.DataField().isEmpty() && column.Caption() == caption)
                caption += QStringLiteral(" (") + info.FieldName + QLatin1Char(')');
        }
        const int index = m_grid->addColumn(QString(), caption);
        m_grid->Columns(index).setVisible(true);
        m_grid->Columns(index).setLocked(true);
        if (index >= m_columnMap.size())
            m_columnMap.resize(index + 1, -1);
        m_columnMap[index] = i;
    }
}

bool clsUnboundColumnFetch::cloneUsable()
{
    // A clone made before the grid's recordset was requeried holds the old rows.
    Recordset *rows = m_grid ? m_grid->recordset() : nullptr;
    // When the grid has no recordset to compare with, an open clone that has fields is accepted as
    // it is.
    if (m_clone && m_clone->isOpen() && m_clone->fieldCount() > 0 && (!rows || m_clone->sharesRowsWith(*rows)))
        return true;
    m_clone.reset();
    // The receiver fills m_clone through the reference, so it has to be connected directly; if
    // none does, the result is false and the cell's value is left alone.
    Q_EMIT FetchGridRecordsetClone(m_clone);
    return m_clone && m_clone->isOpen() && m_clone->fieldCount() > 0;
}

void clsUnboundColumnFetch::UnboundColumnFetch(const QVariant &Bookmark, int Col, QVariant &Value)
{
    // An error left over from earlier work would otherwise be shown by fillCell as the error of
    // this cell.
    PendingError::clear();
    if (!cloneUsable())
        return;
    if (!m_clone->setBookmark(Bookmark.toInt())) {
        // Failures appear as text in the cell, since a message box here could come up for each
        // cell drawn.
        Value = QStringLiteral("##error %1: %2").arg(PendingError::number()).arg(PendingError::description());
        PendingError::clear();
        return;
    }
    // This is the value a column without a definition keeps; fillCell overwrites it for the mapped
    // ones.
    Value = m_clone->value(0);
    fillCell(Col, Value);
}

void clsUnboundColumnFetch::fillCell(int Col, QVariant &Value)
{
    const int definition = m_columnMap.value(Col, -1);
    if (definition < 0 || definition >= m_columns.size())
        return;
    const clsUnboundColumnFetchInfo &info = m_columns.at(definition);
    Recordset *lookup = LookupRecordset(definition);
    const QString criteria = ExpandTemplate(info.JoinOn, *m_clone);
    // A missing lookup or an empty criterion leaves the cell blank; without a criterion there is
    // nothing to tie the lookup to this row.
    if (!lookup || criteria.isEmpty()) {
        Value = QString();
        return;
    }
    Value = zavUtilitiesDB::JoinRecordValues(*lookup, criteria, {info.FieldName}, QStringLiteral(", "),
                                             QStringLiteral(", "));
    if (PendingError::isSet()) {
        Value = QStringLiteral("##error %1: %2").arg(PendingError::number()).arg(PendingError::description());
        PendingError::clear();
    }
}

QString clsUnboundColumnFetch::ExpandTemplate(const QString &Template, Recordset &record)
{
    // Each piece after the first begins with a field name: "city = {id} AND x = 1" splits into
    // "city = " and "id} AND x = 1", and with id 7 the second piece turns into "7 AND x = 1".
    const QStringList pieces = Template.split(QLatin1Char('{'));
    QString result = pieces.first();
    for (int i = 1; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        const int close = int(piece.indexOf(QLatin1Char('}')));
        // This catches both a missing closing brace (-1) and the empty name in "{}" (0). The whole
        // result is dropped, as a half-filled criterion could select wrong rows.
        if (close <= 0)
            return QString();
        const QString name = piece.left(close);
        if (!record.hasField(name))
            return QString();
        result += zavUtilitiesDB::FormatFieldSql(Field(record, name)) + piece.mid(close + 1);
    }
    return result;
}

bool clsUnboundColumnFetch::UnboundFindCriteria(int Col, const QVariant &Value, QString &ResultCriteria)
{
    const int definition = m_columnMap.value(Col, -1);
    // An unmapped column gives -1, for which LookupRecordset returns nullptr, so m_columns is not
    // read with a bad index.
    Recordset *lookup = LookupRecordset(definition);
    if (!lookup)
        return false;
    const clsUnboundColumnFetchInfo &info = m_columns.at(definition);
    const int field = lookup->fieldIndex(info.FieldName);
    QString condition;
    if (field >= 0)
        zavUtilitiesDB::AddFieldCondition(condition, QStringLiteral(" AND "), info.FieldName,
                                          lookup->fieldInfo(field).type, Value);
    PendingError::clear();
    // The search goes on from the lookup's current record, so repeating the call with the same
    // value can reach the next match; after the last one it wraps round to the first. An error
    // stops it before the second attempt.
    bool found = field >= 0 && lookup->findNext(condition) && !lookup->noMatch();
    if (!found && !PendingError::isSet())
        found = lookup->findFirst(condition) && !lookup->noMatch();
    // A field absent from the lookup raises no error by itself, so one is set here for ShowError
    // to report. A value that is merely not found returns false without a message.
    if (PendingError::isSet() || field < 0) {
        if (!PendingError::isSet())
            PendingError::set(3265, QStringLiteral("Элемент не найден в этой коллекции."));
        ErrorHandle::ShowError(QStringLiteral("UnboundFindCriteria(%1, \"%2\": \"%3\")")
                                   .arg(Col).arg(Value.toString(), condition));
        PendingError::clear();
        return false;
    }
    if (!found)
        return false;
    // The lookup now stands on the found record, whose fields fill the template; a broken or empty
    // JoinBack counts as failure.
    ResultCriteria = ExpandTemplate(info.JoinBack, *lookup);
    return !ResultCriteria.isEmpty();
}
