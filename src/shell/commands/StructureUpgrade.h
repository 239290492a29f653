#pragma once

#include <QString>

// Brings a database up to the structure of its template: tables, columns,
// indexes, views and stored queries that the template has and the database
// lacks are added; a table whose columns compare texts otherwise than the
// template's, or whose primary key is another, is made anew with every row copied; nothing else is dropped, and
// the only rows removed are those an archive kept under the numbers of deleted
// documents. A copy of the
// file is made first; the changes are made in one transaction, so a failure
// leaves the database as it was.
namespace StructureUpgrade {

struct Result
{
    bool ok = false;
    int tablesAdded = 0;
    int columnsAdded = 0;
    int indexesAdded = 0;
    QString backupFile;
};

Result run(const QString &templatePath, const QString &targetPath);

} // namespace StructureUpgrade
