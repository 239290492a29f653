#pragma once

#include <QString>
#include <QStringList>

// Turns SQL texts written in the Jet dialect (the dialect that every builder
// of the program writes: #mm/dd/yyyy# dates, TRUE/FALSE, Like with * and ?,
// &, BAnd, \, Mod, DELETE * FROM, SELECT TOP n, DISTINCTROW, [names], IN 'file',
// SELECT ... INTO, PARAMETERS, the Jet functions) into the dialect of the
// target engine. The texts are parsed into tokens and expressions, never
// patched with patterns. Results are cached, so a repeated statement is not
// parsed again.
namespace JetSql {

enum class Dialect { SQLite, PostgreSQL };

struct Translation
{
    QString sql;
    // Databases named by IN 'file' clauses, in order; the statement refers to
    // them as ext1, ext2 ... and the runner attaches them under these names.
    QStringList externalFiles;
    // Names of a PARAMETERS declaration, in order; their uses became ?1, ?2 ...
    QStringList parameters;
    bool ok = true;  // false: the text could not be parsed; sql is then the text as given
    QString error;
};

Translation translate(const QString &jetSql, Dialect dialect = Dialect::SQLite);

// The schema name under which external file number n (1-based) is attached.
QString externalAlias(int n);

// The literal of a date-time in the stored form: 'yyyy-mm-dd hh:mm:ss'.
QString storedDateText(const QString &jetDateLiteral, bool *ok = nullptr);

} // namespace JetSql
