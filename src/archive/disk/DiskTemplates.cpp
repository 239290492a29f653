/*
 * Builds empty dBASE files from the rows of DiskFieldMaps and supplies the template path for a
 * journal's file. EnsureTemplate returns a file that already exists, and otherwise has
 * MakeTemplate read the layout through LayoutColumns and save an empty table. One bad row rejects
 * the whole layout before anything is saved. Failed queries and saves are shown and their pending
 * error cleared, so callers only have to test the result.
 */
#include "archive/disk/DiskTemplates.h"

#include "archive/dbf/DbfTables.h"
#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "platform/dbf/DbfCodePage.h"
#include "platform/dbf/DbfFile.h"

#include <QFileInfo>

#include <algorithm>

namespace DiskTemplates {

namespace {

constexpr int kMaxNameLength = 10;
constexpr int kMaxTextWidth = 65535;
constexpr int kMaxNumberWidth = 20;

// Decimals must stay below the width, so an N column of width 5 takes 0 to 4 of them. Dates are 8
// wide, logicals 1, and an unknown type letter fails.
bool validColumn(const DbfColumn &c)
{
    if (c.name.size() > kMaxNameLength || !DbfTables::IsSafeName(c.name))
        return false;
    switch (c.type) {
    case 'C': return c.width >= 1 && c.width <= kMaxTextWidth && c.decimals == 0;
    case 'N':
    case 'F': return c.width >= 1 && c.width <= kMaxNumberWidth && c.decimals >= 0 && c.decimals < c.width;
    case 'D': return c.width == 8 && c.decimals == 0;
    case 'L': return c.width == 1 && c.decimals == 0;
    default: return false;
    }
}

void showBadColumn(const QString &mapName, const QString &name)
{
    MsgBox(QStringLiteral("Ошибка в описании файла ") + mapName + QStringLiteral(": поле ") + name,
                        MessageSeam::Critical);
}

} // namespace

bool LayoutColumns(Database &db, const QString &mapName, QList<DbfColumn> &columns)
{
    // After a false result the list may still hold the rows accepted before the bad one, so
    // callers must go by the result and not by the list.
    columns.clear();
    auto rs = Recordset::open(db,
                              QStringLiteral("SELECT DbfField, DbfType, DbfWidth, DbfDecimals FROM DiskFieldMaps "
                                             "WHERE MapName = ? ORDER BY Ord"),
                              Recordset::Snapshot, {mapName});
    if (!rs || !rs->isOpen()) {
        ErrorHandle::ShowError(QStringLiteral("при чтении описания файла ") + mapName);
        PendingError::clear();
        return false;
    }
    for (bool more = rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext()) {
        DbfColumn c;
        c.name = rs->value(0).toString().trimmed().toUpper();
        const QString type = rs->value(1).toString().trimmed().toUpper();
        // A type text that is not exactly one character long, such as an empty one or NUM, becomes
        // '?', which validColumn refuses.
        c.type = type.size() == 1 ? type.at(0).toLatin1() : '?';
        c.width = rs->value(2).toInt();
        c.decimals = rs->value(3).isNull() ? 0 : rs->value(3).toInt();
        // Names are compared after trimming and upper-casing, so "g01 " and "G01" count as the
        // same column.
        const bool repeated = std::any_of(columns.cbegin(), columns.cend(),
                                          [&](const DbfColumn &o) { return o.name == c.name; });
        if (!validColumn(c) || repeated) {
            showBadColumn(mapName, c.name);
            return false;
        }
        columns << c;
    }
    // A layout name without rows ends here as false, without a message.
    return !columns.isEmpty();
}

bool MakeTemplate(Database &db, const QString &mapName, const QString &path)
{
    QList<DbfColumn> columns;
    if (!LayoutColumns(db, mapName, columns))
        return false;
    const DbfFile file = DbfFile::create(columns, DbfCodePage::defaultPage());
    if (file.save(path))
        return true;
    ErrorHandle::ShowError(QStringLiteral("при создании файла-шаблона ") + path);
    PendingError::clear();
    return false;
}

QString EnsureTemplate(int journal, int file, Database *db)
{
    const DiskFileInfo &info = mdlReadWrite::DiskFile(journal, file);
    if (info.DefName.isEmpty() || info.Template.isEmpty())
        return QString();
    const QString path = mdlReadWrite::TemplatePath(journal, file);
    // Existence alone decides: the file is not compared with its layout, so a changed layout has
    // no effect on a template that is already there.
    if (QFileInfo::exists(path))
        return path;
    if (!db)
        db = AppDatabases::system();
    return db && MakeTemplate(*db, info.Template, path) ? path : QString();
}

} // namespace DiskTemplates
