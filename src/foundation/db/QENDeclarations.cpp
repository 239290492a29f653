/*
 * Keeps one owned transport-documents connection and the insert/overwrite state in function-local
 * statics that live as long as the program. Callers ask GetTranspDatabase() for the connection,
 * and the choice between it and the firms database is made anew on each call. Both opening
 * functions close the current connection first, so a failed attempt leaves the firms database in
 * use. Mode changes pass through SetInsOwrCaption(), which remembers the text and tells the
 * registered hook.
 */
#include "foundation/db/QENDeclarations.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QFileInfo>

#include <memory>

namespace QENDeclarations {

namespace {

std::unique_ptr<Database> &gTranspDb()
{
    static std::unique_ptr<Database> db;
    return db;
}

bool &gOverwriteMode()
{
    static bool overwrite = false;
    return overwrite;
}

std::function<void(const QString &)> &captionSetter()
{
    static std::function<void(const QString &)> setter;
    return setter;
}

QString &shownCaption()
{
    static QString caption;
    return caption;
}

bool transpIsOpen()
{
    return gTranspDb() && gTranspDb()->isOpen();
}

} // namespace

// Do not keep the pointer across a close or reopen: the transport database object is destroyed
// there.
Database *GetTranspDatabase()
{
    return transpIsOpen() ? gTranspDb().get() : AppDatabases::firms();
}

bool UsesVrkDatabase()
{
    return GetTranspDatabase() == AppDatabases::firms();
}

// False covers both "already open" and "could not be opened", so it does not tell whether a
// transport database is available; UsesVrkDatabase() does.
bool EnsureTranspDatabase()
{
    return transpIsOpen() ? false : ReopenTranspDatabase(false);
}

bool ReopenTranspDatabase(bool readOnly)
{
    CloseTranspDatabase();
    const QString folder = AppDatabases::transpFolder();
    // An unset folder is passed over without a message; a folder lacking the file makes
    // FindTranspDatabaseFile() warn.
    if (folder.trimmed().isEmpty())
        return false;
    const QString path = FindTranspDatabaseFile(folder);
    if (path.isEmpty())
        return false;
    if (zavUtilitiesDB::OpenDatabaseSafe(gTranspDb(), path, false, readOnly,
                                         QStringLiteral("при открытии базы трансп. документов")))
        return true;
    PendingError::clear(); // shown already; the firms database stands in
    return false;
}

bool OpenTranspDatabaseFile(const QString &path, bool readOnly)
{
    CloseTranspDatabase();
    if (path.trimmed().isEmpty())
        return false;
    if (zavUtilitiesDB::OpenDatabaseSafe(gTranspDb(), path, false, readOnly,
                                         QStringLiteral("при открытии базы трансп. документов")))
        return true;
    PendingError::clear();
    return false;
}

void CloseTranspDatabase()
{
    // The test allows repeated calls, including the one made before the first opening.
    if (gTranspDb())
        gTranspDb()->close();
    gTranspDb().reset();
}

QString FindTranspDatabaseFile(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return QString();
    const QString dir = zavUtilities::EnsureTrailingBackslash(folder);
    // The order matters: TRANSP.MDB wins when both files are present, and the warning appears only
    // after both names have failed.
    for (const char *name : {"TRANSP.MDB", "VRK.MDB"}) {
        const QFileInfo found(Database::resolveFile(dir + QLatin1String(name)));
        if (found.isFile())
            return found.absoluteFilePath();
    }
    MsgBox(QStringLiteral("Неверно указан каталог базы транспортных документов (не найден файл TRANSP.MDB, или VRK.MDB)."),
           MessageSeam::Exclamation);
    return QString();
}

bool IsOverwriteMode()
{
    return gOverwriteMode();
}

void SetOverwriteMode(bool overwrite)
{
    // The flag is stored before the caption goes out, so a hook that asks IsOverwriteMode() gets
    // the new mode.
    gOverwriteMode() = overwrite;
    SetInsOwrCaption(overwrite ? QStringLiteral("ЗАМ") : QStringLiteral("ВСТ"));
}

// Changes only the caption; the mode flag stays as it is.
void SetInsOwrCaption(const QString &text)
{
    shownCaption() = text;
    if (captionSetter())
        captionSetter()(text);
}

QString GetInsOwrCaption()
{
    return shownCaption();
}

// Replaces the earlier hook without calling the new one, so a late registrant can fetch the
// current text with GetInsOwrCaption(). An empty function switches notification off, which is
// needed before anything the hook captured by reference is destroyed.
void setInsOwrCaptionHook(std::function<void(const QString &)> setCaption)
{
    captionSetter() = std::move(setCaption);
}

} // namespace QENDeclarations
