/*
 * Serves the converter's table calls, reading rows forward and writing rows under keys that are
 * found or made. The open tables form a stack: OpenTable pushes, CloseTable pops, and the top one
 * is active. Reading is lazy, as SetFilter only gathers conditions and RowValues runs the query
 * when no rows are held. Writing goes through lUpdateRow, which completes the key from the row,
 * then from the tables below, then by generating it, before it finds or adds the record. The saved
 * record stays with its table, so that tables opened above can take their keys from it.
 */
#include "exchange/converter/ConvTableSchema.h"
#include "exchange/converter/ConvUnitTable.h"
#include "exchange/converter/mdlZavConvValuesAsText.h"

#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "archive/numbering/mdlGoodsNewDocument.h"
#include "documents/kinds/KindTable.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/Field.h"
#include "foundation/db/StatementCache.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/PendingError.h"
#include "exchange/xml/mdlXMLUtilsCommon.h"

#include <QLocale>

namespace {

bool isEmptyValue(const QVariant &value)
{
    // Only a text is tested for being empty; a number, a date or a false is a value by its type,
    // zero included.
    return !value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QString bracketed(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// "[a] = ? AND [b] = ?" over the columns.
QString equalities(const QStringList &columns)
{
    // The marks follow the order of the columns, so the values bound to the statement must be
    // listed in that same order.
    QStringList parts;
    for (const QString &column : columns)
        parts << bracketed(column) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

// The kind whose header table the table is, else the fallback.
int kindOfHeaderTable(const QString &table, int fallback)
{
    // Kinds are tried upward from 0, so where several share a header table the lowest one is
    // returned; lUpdateRow passes it to DocIdOfRecord together with the saved record for the final
    // answer.
    for (int kind = 0; kind <= 100; ++kind)
        if (const KindInfo *info = KindTable::find(kind))
            if (table.compare(QLatin1String(info->headerTable), Qt::CaseInsensitive) == 0)
                return kind;
    return fallback;
}

// A text as the converter's files write values (dates yyyy-mm-dd[Thh:mm:ss],
// yes/no true/false, numbers with a point) turned into the field's type; a
// value of another kind, or a text that is not of that form, as it came.
QVariant storedForm(const QVariant &value, int type)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    switch (type) {
    case DbTypes::Date: {
        // The parser's result is used only when it really is a date; otherwise the text goes on as
        // it came.
        const QVariant date = mdlXMLUtilsCommon::ParseXmlDate(text);
        return date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime ? date : value;
    }
    case DbTypes::Boolean:
        // The comparison is exact: "true" and "1" are recognised, while "True" stays a text.
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return false;
        return value;
    case DbTypes::Byte:
    case DbTypes::Integer:
    case DbTypes::Long:
    case DbTypes::Currency:
    case DbTypes::Single:
    case DbTypes::Double:
    case DbTypes::Numeric:
    case DbTypes::Decimal:
    case DbTypes::Float: {
        bool ok = false;
        // The C locale makes "12.5" read alike on a machine whose own decimal sign is a comma.
        // Whole-number fields get a double from here as well.
        const double number = QLocale::c().toDouble(text, &ok);
        return ok ? QVariant(number) : value;
    }
    default:
        return value;
    }
}

// The table's name as the database spells it; "" when it has no such table. Every unit (one a
// document) asks it of every table it opens: it is kept for the connection while its schema stands, as
// the connection keeps the tables' columns (each change of the schema renews its statements' generation).
QString storedTableName(Database &db, const QString &name)
{
    // Shared by every unit of the program. Since the serial and the generation are part of the
    // key, a new connection or a changed schema asks under a new key and does not meet an outdated
    // name.
    static QHash<QString, QString> kept;
    const QString key = QString::number(db.serial()) + QLatin1Char('/') + QString::number(db.statements().generation())
        + QLatin1Char('/') + name.toUpper();
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return *found;
    const QString stored = ConvTableSchema::StoredTableName(db, name);
    // A table that was not found is not kept, so that it is looked for again the next time.
    if (!stored.isEmpty())
        kept.insert(key, stored);
    return stored;
}

bool writeField(Recordset &record, int index, const QVariant &value)
{
    return zavUtilitiesDB::SetFieldValue(storedForm(value, record.fieldInfo(index).type), Field(&record, index), false,
                                         false, false);
}

} // namespace

int clsXMLConverterService::Table::columnIndex(const QString &column) const
{
    // The index counts in column order, which is also the order of the converter's rows, so it
    // serves for both.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool clsXMLConverterService::Keys::complete() const
{
    // A key field that is no column of the table (position -1) makes the key incomplete. A key
    // without fields would pass as complete, which is why lUpdateRow turns such a table away
    // first.
    for (int i = 0; i < fields.size(); ++i)
        if (positions.at(i) < 0 || isEmptyValue(values.at(i)))
            return false;
    return true;
}

// --- the open tables ---

bool clsXMLConverterService::reopen(Table &table)
{
    // The filter becomes two parallel lists, names for the text of the query and values to bind to
    // it. Without a filter the whole table is read.
    QStringList columns;
    QVariantList values;
    for (const auto &[column, value] : table.filter) {
        columns << column;
        values << value;
    }
    QString sql = QStringLiteral("SELECT * FROM ") + bracketed(table.name);
    if (!columns.isEmpty())
        sql += QStringLiteral(" WHERE ") + equalities(columns);
    // The rows are only read: a snapshot, which needs no rowids.
    auto rows = Recordset::open(database(), sql, Recordset::Snapshot, values);
    if (!rows || !rows->isOpen())
        return false;
    if (!rows->isEmpty())
        rows->moveFirst();
    // The earlier rows are replaced only after the new query has opened.
    table.rows = std::move(rows);
    return true;
}

clsXMLConverterService::Table &clsXMLConverterService::activeTable(const QString &)
{
    const QString operation = QStringLiteral("CheckActiveTable");
    if (m_tables.empty())
        fail(operation, QStringLiteral("не задана активная таблица"));
    // The stack holds pointers, so this reference stays good while further tables are pushed and
    // ends when the table is closed.
    Table &table = *m_tables.back();
    if (table.columns.isEmpty())
        fail(operation, QStringLiteral("активная таблица недоступна"));
    return table;
}

bool clsXMLConverterService::atRow(Table &table)
{
    // Rows are missing on the first read and again after SetFilter has dropped them; the query
    // runs here in both cases.
    if ((!table.rows || !table.rows->isOpen()) && !reopen(table))
        fail(QStringLiteral("CheckActiveTable"), QStringLiteral("активная таблица недоступна"));
    // Tested before any move, as an empty recordset has no first row to go to.
    if (table.rows->isEmpty() || table.rows->isEOF())
        return false;
    if (table.rows->isBOF())
        table.rows->moveFirst();
    return true;
}

ConvStatus clsXMLConverterService::OpenTable(const QString &TableName, const QVariant &Params, QVariant &)
{
    return guarded([&] {
        const QString operation = QStringLiteral("OpenTable");
        QString name = TableName;
        // "[Docs]" becomes "Docs", since the lookup compares bare names.
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')) && name.size() >= 2)
            name = name.mid(1, name.size() - 2);
        Database &db = database();
        // Shapes are kept in the unit by connection and upper-case name. A child table opened
        // again for each parent row therefore reads its columns only once, whatever the spelling
        // of the name.
        const QString key = QString::number(db.serial()) + QLatin1Char('/') + name.toUpper();
        std::shared_ptr<Shape> shape = m_shapes.value(key);
        if (!shape) {
            const QString stored = storedTableName(db, name);
            if (stored.isEmpty())
                fail(operation, QStringLiteral("таблица с именем ") + TableName + QStringLiteral(" отсутствует в БД"));
            shape = std::make_shared<Shape>();
            shape->name = stored;
            shape->columns = db.columns(stored);
            if (shape->columns.isEmpty())
                fail(operation);
            // Kept only when the columns are known, so a failed opening is tried afresh the next
            // time.
            m_shapes.insert(key, shape);
        }
        auto table = std::make_unique<Table>();
        table->shape = shape;
        table->name = shape->name;
        table->columns = shape->columns;
        // These are the columns whose saved values returnRowValues puts into the converter's row.
        // A name that is no column is dropped without a message.
        for (const QVariant &r : GetParamByName(Params, QStringLiteral("NeedKeyFields")).toList()) {
            const QString field = r.toList().value(0).toString();
            if (!field.isEmpty() && table->columnIndex(field) >= 0)
                table->needKeyFields << field;
        }
        m_tables.push_back(std::move(table));
    });
}

ConvStatus clsXMLConverterService::SetFilter(const QVariant &Filter, const QVariant &, QVariant &)
{
    return guarded([&] {
        Table &table = activeTable(QStringLiteral("SetFilter"));
        QList<QPair<QString, QVariant>> added;
        for (const QVariant &r : Filter.toList()) {
            const QVariantList pair = r.toList();
            const QString field = pair.value(0).toString();
            const QVariant value = pair.value(1);
            // An empty value sets no condition; it does not ask for rows where the field is empty.
            // The last test extends this to values of other types that have no text.
            if (field.isEmpty() || isEmptyValue(value) || value.toString().isEmpty())
                continue;
            const int index = table.columnIndex(field);
            if (index < 0) {
                // A name that is no column of the table is left out of the condition.
                record(QStringLiteral("AddToCriteria"),
                       QStringLiteral("поле ") + field + QStringLiteral(" отсутствует в таблице ") + table.name);
                continue;
            }
            // The table's own spelling of the column is kept, not the converter's, so the query
            // text is built only from names of existing columns.
            added << qMakePair(table.columns.at(index).name, value);
        }
        // When no condition was added the rows stay, and with them the reader's position.
        if (added.isEmpty())
            return;
        table.filter += added;
        // The rows are read under every filter set so far when the reader asks for them.
        table.rows.reset();
    });
}

ConvStatus clsXMLConverterService::GetFields(QVariant &Fields, const QVariant &, QVariant &)
{
    return guarded([&] {
        Table &table = activeTable(QStringLiteral("GetFields"));
        QVariantList names;
        for (const auto &column : table.columns)
            names << column.name;
        Fields = names;
    });
}

ConvStatus clsXMLConverterService::RowValues(QVariant &Values, const QVariant &, QVariant &)
{
    // The end of the rows is no failure to report: the reader has read them all. It is told without
    // throwing, as every table of a document ends so.
    bool end = false;
    const ConvStatus status = guarded([&] {
        Table &table = activeTable(QStringLiteral("RowValues"));
        // When atRow throws, this assignment does not happen and end stays false, so the failure's
        // own status is returned below and not the plain end of rows.
        end = !atRow(table);
        if (end)
            return;
        QVariantList values;
        const int count = table.rows->fieldCount();
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values << table.rows->value(i);
        Values = values;
        // Moving on after the values are taken is what makes the next call return the next row.
        table.rows->moveNext();
    });
    return end ? ConvStatus::failure(ConvStatus::kUnitFailure, QString::fromLatin1(kSource), QString()) : status;
}

ConvStatus clsXMLConverterService::CloseTable(const QVariant &, QVariant &)
{
    return guarded([&] {
        // Closing when nothing is open is not a failure. With the table go its filter, its rows
        // and its saved record, and the table below becomes active again.
        if (!m_tables.empty())
            m_tables.pop_back();
    });
}

ConvStatus clsXMLConverterService::UpdateRow(QVariant &Values, const QVariant &, QVariant &)
{
    return guarded([&] {
        const QString operation = QStringLiteral("UpdateRow");
        // A table of one column takes a row of one value: only an empty list is refused.
        if (Values.typeId() != QMetaType::QVariantList || Values.toList().isEmpty())
            fail(operation, QStringLiteral("список полей не заполнен"));
        Table &table = activeTable(operation);
        QVariantList values = Values.toList();
        // Values are matched to columns by position, not by name, so a row of another length could
        // not be assigned.
        if (table.columns.size() != values.size())
            fail(operation, QStringLiteral("несовпадение количества полей в активной таблице и входном списке"));
        // Started only after the row has passed the checks, so a refused first row opens no
        // transaction.
        beginLoad();
        lUpdateRow(values);
        // The converter's row changes only when the write succeeded; a throw above leaves it as it
        // was passed in.
        Values = values;
    });
}

// --- writing one row ---

clsXMLConverterService::Keys clsXMLConverterService::indexFieldNames(Table &table)
{
    Shape &shape = *table.shape;
    // Key and relations are read at the first write to the table, so that a unit that only reads
    // never asks for them. The flag is set after success alone, and a failed reading is repeated
    // on the next row.
    if (!shape.structureRead) {
        PendingError::clear();
        const ConvTableSchema::Structure structure = ConvTableSchema::TableStructure(database(), table.name);
        shape.keyFields = structure.keyFields;
        shape.keyUnique = structure.keyUnique;
        shape.relations = structure.relations;
        if (PendingError::isSet())
            fail(QStringLiteral("GetIndexFieldNames"), QStringLiteral("ошибка при получении информации об индексных полях"));
        shape.structureRead = true;
    }
    Keys keys;
    keys.fields = shape.keyFields;
    keys.unique = shape.keyUnique;
    // fields, positions and values run in parallel: the same index means the same key field in all
    // three.
    for (const QString &field : keys.fields)
        keys.positions << table.columnIndex(field);
    keys.values.resize(keys.fields.size());
    return keys;
}

void clsXMLConverterService::indexFieldValues(const Table &, const QVariantList &values, Keys &keys) const
{
    for (int i = 0; i < keys.fields.size(); ++i) {
        const int at = keys.positions.at(i);
        keys.values[i] = at >= 0 && at < values.size() ? values.at(at) : QVariant();
    }
}

bool clsXMLConverterService::indexFieldValuesFromMasterTable(const Table &table, Keys &keys)
{
    const auto masterBelow = [this](const QString &name) -> const Table * {
        // Starting at size - 2 skips the active table itself, and going down finds the nearest
        // open parent of that name. With three tables open the search begins at index 1 and ends
        // at 0.
        for (int i = int(m_tables.size()) - 2; i >= 0; --i)
            if (m_tables[size_t(i)]->name.compare(name, Qt::CaseInsensitive) == 0)
                return m_tables[size_t(i)].get();
        return nullptr;
    };
    const auto currentValue = [](const Table &master, const QString &field) {
        // A parent written in this transfer answers from its saved record, which also holds a
        // number the database assigned. A parent that was only read answers from its current row.
        if (master.written)
            return master.written->value(field);
        return master.rows && master.rows->hasCurrent() ? master.rows->value(field) : QVariant();
    };
    for (const auto &relation : table.shape->relations) {
        const Table *master = masterBelow(relation.primaryTable);
        if (!master)
            continue;
        for (int i = 0; i < keys.fields.size(); ++i) {
            // Normally only gaps are filled. With ModeAddNewOnly the parent's value replaces one
            // the row brought, because the row's key may point to the document it was copied from
            // and not to the new one.
            if (!ModeAddNewOnly && !isEmptyValue(keys.values.at(i)))
                continue;
            for (const auto &[foreign, primary] : relation.fields)
                if (foreign.compare(keys.fields.at(i), Qt::CaseInsensitive) == 0)
                    keys.values[i] = currentValue(*master, primary);
        }
        // Relations are tried in turn until no key field is empty. If that never happens, what was
        // filled stays in keys, and generateIndexFieldValues supplies the rest.
        if (std::none_of(keys.values.cbegin(), keys.values.cend(), isEmptyValue))
            return true;
    }
    return false;
}

bool clsXMLConverterService::generateIndexFieldValues(const Table &table, Keys &keys)
{
    const QString operation = QStringLiteral("GenerateIndexFieldValues");
    // Only the header of a new document has its keys made afresh. In a child table just the empty
    // ones are generated, so that keys taken from the parent survive.
    const bool everyKey = m_tables.size() == 1 && ModeAddNewOnly;
    // A row whose counter the database gives is a new row: its other key
    // fields need no value to find it by.
    bool byCounter = false;
    // This needs a pass of its own, as the counter may stand after an empty field. With the key
    // (code, counter) and both empty, the second loop meets code first and must already know not
    // to refuse it.
    for (int i = 0; i < keys.fields.size(); ++i) {
        const int at = keys.positions.at(i);
        if (at >= 0 && table.columns.at(at).autoIncrement && (everyKey || isEmptyValue(keys.values.at(i))))
            byCounter = true;
    }
    for (int i = 0; i < keys.fields.size(); ++i) {
        const QString &field = keys.fields.at(i);
        const bool empty = isEmptyValue(keys.values.at(i));
        if (!everyKey && !empty)
            continue;
        if (field.compare(QLatin1String("ND"), Qt::CaseInsensitive) == 0) {
            // Without a journal there is no numbering to draw from. The reason is recorded here,
            // and lUpdateRow then fails the row.
            if (m_schemeJournal == -1) {
                record(operation, QStringLiteral("ошибка при определении принадлежности данных к журналу."));
                return false;
            }
            // A copy is passed, so the unit's own journal stays as it is whatever the call does
            // with its argument.
            int kind = m_schemeJournal;
            const QString nd = mdlArchiveDocNumCounter::GetNewDocND(database(), kind);
            if (nd.isEmpty()) {
                record(operation, QStringLiteral("ошибка при генерации архивного номера документа."));
                return false;
            }
            keys.values[i] = nd;
        } else if (field.compare(QLatin1String("TypeQEN"), Qt::CaseInsensitive) == 0) {
            // The declaration kind of the scheme's journal.
            const QString code = mdlGoods::TransitTypeCode(m_schemeJournal);
            if (code.isEmpty())
                return false;
            keys.values[i] = code;
        } else if (keys.positions.at(i) >= 0 && table.columns.at(keys.positions.at(i)).autoIncrement) {
            // The database numbers the new record.
            keys.values[i] = QVariant();
        } else if (empty && !byCounter) {
            // No rule yields this field and no counter excuses it, so the record could be neither
            // found nor added. A field under another name that does have a value is kept, even in
            // a new header.
            return false;
        }
    }
    return true;
}

std::unique_ptr<Recordset> clsXMLConverterService::positionRecord(const Table &table, const Keys &keys, bool &added)
{
    // Null in an equality matches nothing: a key without a value is a new record.
    const bool anyEmpty = std::any_of(keys.values.cbegin(), keys.values.cend(), isEmptyValue);
    // Rows of a new document are new rows, also where their key does not name one row: no record is
    // looked for then.
    const bool alwaysNew = anyEmpty || (ModeAddNewOnly && !keys.unique);
    const QString from = QStringLiteral("SELECT * FROM ") + bracketed(table.name) + QStringLiteral(" WHERE ");
    // The condition 1 = 0 opens a recordset with the table's fields and no rows, which is all that
    // addNew needs.
    auto record = alwaysNew ? Recordset::open(database(), from + QStringLiteral("1 = 0"), Recordset::Dynaset)
                            : Recordset::open(database(), from + equalities(keys.fields), Recordset::Dynaset, keys.values);
    if (!record || !record->isOpen())
        fail(QStringLiteral("GetIndexSearchCriteria"), QStringLiteral("ошибка при формировании критерия поиска"));
    // A full key that matches nothing also leads to a new record. When several rows match, the
    // first one is edited.
    added = alwaysNew || record->isEmpty();
    if (added ? record->addNew() : (record->moveFirst() && record->edit()))
        return record;
    fail(QStringLiteral("lUpdateRow"));
}

void clsXMLConverterService::setRowValues(Table &, Recordset &record, bool added, const QVariantList &values,
                                          const Keys &keys)
{
    // The bottom table of the stack is the document's header; whatever is opened above it holds
    // dependent rows.
    const bool header = m_tables.size() == 1;
    // The defaults go in before the row, so that the values the converter supplies override them.
    if (header && added)
        mdlGoods::InitNewDocumentRecord(record, m_schemeJournal, false);
    // Anything the defaults left pending is dropped here, or the failure message below could quote
    // it.
    PendingError::clear();
    for (int i = 0; i < values.size() && i < record.fieldCount(); ++i) {
        if (record.fieldInfo(i).autoIncrement)
            continue;
        // In a new record an unset value leaves the default standing. In an existing record it is
        // passed on to the field, so a row can also take a value away.
        if (added && (!values.at(i).isValid() || values.at(i).isNull()))
            continue;
        if (!writeField(record, i, values.at(i))) {
            // The edit has to be cancelled first, because fail throws and nothing after it would
            // run.
            record.cancelUpdate();
            fail(QStringLiteral("SetRowValues"), QStringLiteral("поле ") + record.fieldInfo(i).name + QStringLiteral(" = ")
                                                     + values.at(i).toString());
        }
    }
    // The keys are written after the row because they may differ from it. With ModeAddNewOnly the
    // row can still carry the old ND, which the loop above has just written and this one replaces
    // with the new number.
    for (int i = 0; i < keys.fields.size(); ++i) {
        const int at = keys.positions.at(i);
        if (at < 0 || record.fieldInfo(at).autoIncrement || !keys.values.at(i).isValid())
            continue;
        writeField(record, at, keys.values.at(i));
    }
}

void clsXMLConverterService::returnRowValues(Table &, Recordset &record, QVariantList &values)
{
    // Only the columns asked for in NeedKeyFields are returned. A header that was given a new ND
    // thus reports it to the converter, while the other values stay as they were sent.
    for (const QString &field : m_tables.back()->needKeyFields) {
        const int at = record.fieldIndex(field);
        if (at >= 0 && at < values.size())
            values[at] = record.value(at);
    }
}

void clsXMLConverterService::lUpdateRow(QVariantList &values)
{
    Table &table = *m_tables.back();
    Keys keys = indexFieldNames(table);
    // Without a key no record can be identified, and the row fails without a message to the user.
    if (keys.fields.isEmpty())
        failSilently();
    indexFieldValues(table, values, keys);
    bool filled = keys.complete();
    // With ModeAddNewOnly the parents are asked even when the row's key is full. For a child keyed
    // by ND and a line number, ND comes from the parent and the line number from the row, and the
    // key is complete.
    if (!filled || ModeAddNewOnly)
        filled = indexFieldValuesFromMasterTable(table, keys) && keys.complete();
    const bool newHeader = m_tables.size() == 1 && ModeAddNewOnly;
    // A header has no table below it, so in ModeAddNewOnly it always gets here and receives a new
    // ND even if the row had one. A child with a full key skips this step.
    if (!filled || newHeader) {
        if (!generateIndexFieldValues(table, keys)) {
            fail(QStringLiteral("lUpdateRow"),
                 QStringLiteral("недостаточно информации об индексах для добавления/изменения записи (")
                     + mdlZavConvValuesAsText::JoinVariant(QVariant(QVariant(keys.fields).toList()), QStringLiteral(", "))
                     + QLatin1Char(')'));
        }
    }
    bool added = false;
    auto record = positionRecord(table, keys, added);
    setRowValues(table, *record, added, values, keys);
    PendingError::clear();
    // Failing here does not undo earlier rows; they stay in the open transaction until EndLoad
    // keeps or drops them.
    if (!record->update()) {
        record->cancelUpdate();
        fail(QStringLiteral("lUpdateRow"));
    }
    // Puts the recordset back on the row just saved, so that the kind and the returned values are
    // read from it, including a number the database gave. A negative value is no position to
    // return to.
    if (record->lastModified() >= 0)
        record->setBookmark(record->lastModified());
    // The kind of the header as saved: a declaration's by its type code.
    if (m_tables.size() == 1)
        m_lastLoadedJournalId = qint16(mdlGoods::DocIdOfRecord(*record, kindOfHeaderTable(table.name, m_schemeJournal)));
    // Has to come before the record is moved into the table below, after which the local pointer
    // is empty.
    returnRowValues(table, *record, values);
    // The tables opened above take their keys from this record.
    table.written = std::move(record);
}
