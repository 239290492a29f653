#pragma once

#include "foundation/db/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

class Recordset;

// The look-ups a report file asks for by naming tables, columns and
// conditions. A report file is data from the print folder: every name it gives
// is checked against the database before a statement is made of it, and every
// value it gives is bound, so no text of a report can change a statement.
namespace JepCheckedQueries {

// One "column = value" of an extra condition.
struct Equality
{
    QString column;
    QVariant value;
};

// "G = 'x' AND [K] = 12" as its pairs; none for an empty text; nullopt for
// anything that is not such pairs joined by AND (a value is a quoted text or
// a number, a column a name or a bracketed name).
std::optional<QList<Equality>> ParseEqualities(const QString &condition);

// Criteria of a find over one recordset: only the recordset's own fields,
// literals, comparison and the logical words; no function, sub-query,
// parameter, qualified name or second statement.
bool IsSafeFindCriteria(const QString &criteria, const Recordset &recordset);

// The tables and columns of one database as they stand, kept until its file changes.
class SchemaNames
{
public:
    // The table's own spelling (brackets around the name allowed); nullopt when there is none.
    std::optional<QString> table(Database &db, const QString &name);
    // The column's own spelling and type in the table; nullopt when there is none.
    std::optional<QString> column(Database &db, const QString &table, const QString &name, int *type = nullptr);

private:
    struct Table
    {
        QString name;
        QHash<QString, QPair<QString, int>> columns; // lower-cased name -> spelling, type
    };
    const Table *find(Database &db, const QString &name);

    quint64 m_serial = 0;
    Database::ChangeMark m_mark;
    QHash<QString, std::optional<Table>> m_tables; // lower-cased name
};

// The first row's result field of table where keyField equals key and every
// pair of `also` holds; nullopt when a name is not the database's or the
// statement fails; an unset value when no row matches. The key is bound as
// given (text or number).
std::optional<QVariant> LookUp(Database &db, SchemaNames &names, const QString &table, const QString &keyField,
                               const QVariant &key, const QString &resultField, const QList<Equality> &also = {},
                               int *resultType = nullptr);

// The program's settings key that a report's (root, subkey) names, as the
// settings store's outside reader takes it: the current user's or the
// machine's root with a subkey below the program's own branch, given relative
// to it ("MAIN\ПЕЧАТЬ") or in full ("Software\ZAV\QEN\MAIN\ПЕЧАТЬ"). nullopt
// for any other root or a subkey that leaves the branch.
std::optional<QString> ProgramSettingsKey(const QString &root, const QString &subKey);

// A file name without any folder part ("/", "\", "..") and not empty.
bool IsBareFileName(const QString &name);

} // namespace JepCheckedQueries
