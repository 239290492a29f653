#pragma once

#include "platform/dbf/DbfColumn.h"

#include <QList>
#include <QString>

class Database;

// The empty template files of the disk exchange, made from the column layouts
// of the system data (table DiskFieldMaps): a file of a set that is missing on
// disk starts as a copy of its template.
namespace DiskTemplates {

// The columns of a layout in file order. A row whose name, type or width no
// dBASE file can hold is shown with its layout and makes the result false.
bool LayoutColumns(Database &db, const QString &mapName, QList<DbfColumn> &columns);
// Writes an empty table of the layout at path (in the default code page).
bool MakeTemplate(Database &db, const QString &mapName, const QString &path);
// The template of file i of a journal, made from its layout when it does not
// exist yet; its path, or empty when the file has no layout or it cannot be made.
QString EnsureTemplate(int journal, int file, Database *db = nullptr);

} // namespace DiskTemplates
