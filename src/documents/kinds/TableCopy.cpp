/*
 * Builds INSERT statements from column lists and hands them to DbSteps::Run with their values
 * bound in order. InsertRow writes one row from given values, while CopyRows duplicates rows
 * inside the database, reading the column list afresh on each call.
 */
#include "documents/kinds/TableCopy.h"

#include "documents/kinds/DbSteps.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBSql.h"

namespace TableCopy {

void Row::set(const QString &column, const QVariant &value)
{
    // Names are compared without regard to case, and both lists grow together, so position i in
    // one always belongs to position i in the other, as InsertRow needs.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) {
            values[i] = value;
            return;
        }
    columns << column;
    values << value;
}

bool InsertRow(Database &db, const QString &table, const Row &row, const QString &place)
{
    QStringList names;
    QStringList marks;
    for (const QString &c : row.columns) {
        names << zavUtilitiesDB::BracketFieldName(c);
        marks << QStringLiteral("?");
    }
    return DbSteps::Run(db,
                        QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                            + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                        row.values, place);
}

bool CopyRows(Database &db, const Spec &spec, const QString &place)
{
    const QList<DbTypes::FieldInfo> columns = db.columns(spec.table);
    if (columns.isEmpty())
        return true;
    QStringList targets;
    QStringList sources;
    QVariantList values;
    for (const DbTypes::FieldInfo &info : columns) {
        // A dropped column is skipped before the replacement values are looked at, so drop wins
        // over set for the same name.
        if (info.autoIncrement || spec.drop.contains(info.name, Qt::CaseInsensitive))
            continue;
        const QString name = zavUtilitiesDB::BracketFieldName(info.name);
        targets << name;
        // Keys in set must be upper-cased, as assign does; a key in another case is not found and
        // the old value is copied.
        const auto it = spec.set.constFind(info.name.toUpper());
        if (it == spec.set.constEnd()) {
            sources << name;
            continue;
        }
        sources << QStringLiteral("?");
        values << *it;
    }
    const QString sql = QStringLiteral("INSERT INTO ") + spec.table + QStringLiteral(" (")
        + targets.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") + sources.join(QStringLiteral(", "))
        + QStringLiteral(" FROM ") + spec.table
        + (spec.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + spec.where)
        + (spec.orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + spec.orderBy);
    // Marks are bound by position, and those in the SELECT list precede those in WHERE. Replacing
    // ND in a table of ND and G32 gives SELECT ?, G32 ... WHERE ND=?, bound to the new number,
    // then the old one.
    return DbSteps::Run(db, sql, values + spec.whereValues, place);
}

} // namespace TableCopy
