#include "exchange/converter/ConvTableSchema.h"

#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"

#include <QHash>

namespace ConvTableSchema {

namespace {

bool listed(const QStringList &fields, const QString &name)
{
    return fields.contains(name, Qt::CaseInsensitive);
}

QStringList indexFields(Database &db, const QString &index)
{
    QStringList fields;
    // seqno is the column's place in the index, so an index over several columns keeps their
    // order.
    SqliteStatement st(db.handle(), QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
    st.bind(1, index);
    while (st.step())
        fields << st.value(0).toString();
    return fields;
}

// The rowid alias of the table (its INTEGER PRIMARY KEY), when it has one.
QString rowidKey(Database &db, const QString &table)
{
    QString key;
    for (const auto &f : db.columns(table))
        if (f.autoIncrement)
            key = f.name;
    return key;
}

bool isAutoIncrement(Database &db, const QString &table, const QString &field)
{
    for (const auto &f : db.columns(table))
        if (f.autoIncrement && f.name.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString StoredTableName(Database &db, const QString &table)
{
    SqliteStatement st(db.handle(),
                       QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    st.bind(1, table);
    return st.step() ? st.value(0).toString() : QString();
}

QList<Index> Indexes(Database &db, const QString &table)
{
    QList<Index> out;
    const QString alias = rowidKey(db, table);
    // SQLite lists no index for an INTEGER PRIMARY KEY, so it is put in by hand. Its empty name
    // makes the last loop leave its fields alone.
    if (!alias.isEmpty())
        out << Index {QString(), true, {alias}};
    // The order the indexes were made in: their rows of the schema table.
    SqliteStatement st(db.handle(),
                       QStringLiteral("SELECT m.name, l.\"unique\", l.origin FROM sqlite_master m "
                                      "JOIN pragma_index_list(?1) l ON l.name = m.name "
                                      "WHERE m.type = 'index' ORDER BY l.origin <> 'pk', m.rowid"));
    // The comparison in ORDER BY gives 0 for the primary key's index and 1 for the others, so that
    // index comes first whatever its rowid.
    st.bind(1, table);
    while (st.step()) {
        Index index;
        index.name = st.value(0).toString();
        index.unique = st.value(1).toInt() != 0;
        out << index;
    }
    for (Index &index : out)
        if (!index.name.isEmpty())
            index.fields = indexFields(db, index.name);
    return out;
}

QList<Relation> MasterRelations(Database &db, const QString &table)
{
    QList<Relation> out;
    SqliteStatement st(db.handle(),
                       QStringLiteral("SELECT id, \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(?1) ORDER BY id, seq"));
    st.bind(1, table);
    int id = -1;
    while (st.step()) {
        // SQLite gives one row for each column pair, and the pairs of one foreign key share an id.
        // Ids 0, 0, 1 give two relations, the first with two pairs.
        if (st.value(0).toInt() != id || out.isEmpty()) {
            id = st.value(0).toInt();
            out << Relation {StoredTableName(db, st.value(1).toString()), {}};
        }
        out.last().fields << qMakePair(st.value(2).toString(), st.value(3).toString());
    }
    return out;
}

// A unique index that is not just the auto-increment field replaces whatever was gathered before
// it. With Id as INTEGER PRIMARY KEY and a unique index on Code and Year, the walk first holds Id
// and ends with Code and Year. With only a non-unique index on Name beside Id, it ends with Id and
// Name, still unique through Id. A table without indexes gives an empty list and unique false.
QStringList KeyFields(Database &db, const QString &table, bool *unique)
{
    QStringList keys;
    bool names = false;
    for (const Index &index : Indexes(db, table)) {
        const bool autoField = index.fields.size() == 1 && isAutoIncrement(db, table, index.fields.first());
        // first() is reached here only when autoField is true, which means exactly one field. A
        // second unique index on an auto-increment field already listed also ends the walk, with
        // that field alone as the key.
        if (index.unique && (!autoField || listed(keys, index.fields.first()))) {
            keys = index.fields;
            names = true;
            break;
        }
        if (index.unique) {
            keys << index.fields.first();
            names = true;
            continue;
        }
        for (const QString &field : index.fields)
            if (!listed(keys, field))
                keys << field;
    }
    if (unique)
        *unique = names;
    return keys;
}

Structure TableStructure(Database &db, const QString &table)
{
    struct Kept
    {
        qint64 schemaVersion = -1;
        Structure structure;
    };
    // Shared by all calls and not locked, so calls from different threads must not overlap. The
    // key upper-cases the table name, so Decl and DECL share one entry.
    static QHash<QString, Kept> kept;
    SqliteStatement version(db.handle(), QStringLiteral("PRAGMA schema_version"));
    const qint64 schema = version.step() ? version.value(0).toLongLong() : -1;
    const QString key = db.fileName() + QLatin1Char('|') + table.toUpper();
    const auto it = kept.constFind(key);
    // A version that could not be read is -1 and matches nothing, so the structure is read afresh.
    // A changed version overwrites the entry under the same key.
    if (it != kept.constEnd() && it->schemaVersion == schema && schema >= 0)
        return it->structure;
    Kept fresh;
    fresh.schemaVersion = schema;
    fresh.structure.keyFields = KeyFields(db, table, &fresh.structure.keyUnique);
    fresh.structure.relations = MasterRelations(db, table);
    kept.insert(key, fresh);
    return fresh.structure;
}

} // namespace ConvTableSchema
