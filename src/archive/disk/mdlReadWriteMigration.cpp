/*
 * Opens a database for the 2005 migration, reads its migration mark, and carries box-visibility
 * settings in the registry over to new column names. The database functions leave the handle with
 * the caller, who passes it on to the flag check. The settings move does not touch the database:
 * it takes its name pairs from the converter maps and keeps a mark of its own under each
 * visibility context, so it is independent of the mark in Config.
 */
#include "archive/disk/mdlReadWriteMigration.h"

#include "documents/boxes/mdlVisibility.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

#include <QList>
#include <QPair>

namespace mdlReadWrite {

bool OpenDatabaseForMigration(const QString &path, const QString &caption, std::unique_ptr<Database> &db)
{
    const QString place = QStringLiteral("при попытке открыть для миграции базу данных ") + caption
                        + QLatin1Char(' ') + path;
    // Both the result and the pointer are tested, so a caller that gets true may dereference db.
    if (zavUtilitiesDB::OpenDatabaseSafe(db, path, true, false, place) && db)
        return true;
    MsgBox(QStringLiteral("Ошибка при миграции. Не удалось открыть базу данных ") + caption,
                        MessageSeam::Critical);
    return false;
}

bool GetMigrationFlag(Database &db, bool &fieldMissing)
{
    fieldMissing = false;
    std::unique_ptr<Recordset> rs;
    if (!zavUtilitiesDB::OpenRecordsetSafe(db, rs, QStringLiteral("select * from Config"),
                                           QStringLiteral("при проверке признака миграции"), false,
                                           Recordset::Snapshot)
        || !rs) {
        // A failed read is reported like a missing column, and its error is dropped so that it
        // does not surface in a later check.
        fieldMissing = true;
        PendingError::clear();
        return false;
    }
    if (!rs->hasField(QStringLiteral("Migration2005"))) {
        fieldMissing = true;
        return false;
    }
    // An empty Config, or a null in the column, counts as not migrated while fieldMissing stays
    // false.
    const bool done = rs->hasCurrent() && rs->value(QStringLiteral("Migration2005")).toInt() == 1;
    PendingError::clear();
    return done;
}

void MigrateVisibilitySettings(const ConverterMaps &maps)
{
    MigrateVisibilitySettings(maps, CurrentDocument::DocId());
}

void MigrateVisibilitySettings(const ConverterMaps &maps, int kind)
{
    QString context;
    QString defaults;
    mdlVisibility::VisibilityContext(kind, context, defaults);
    // A kind without a visibility context has no settings to move.
    if (context.isEmpty())
        return;
    clsRegistry &registry = Registry();
    const QString key = mdlRegistry::GetProgramKeyPath(QStringLiteral("VIS\\") + context);
    // Leaves before the mark is written, so a user without stored settings gets no key created
    // here.
    if (!registry.SubKeyExists(HKEY_CURRENT_USER, key))
        return;
    const QString mark = QStringLiteral("Migrated2005");
    if (registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, mark, false))
        return;
    struct Moved
    {
        QString oldName;
        QString newName;
        QString value;
    };
    QList<Moved> moved;
    for (const ConverterMap &map : maps)
        for (const ConverterPair &pair : map) {
            if (pair.FieldIn.isEmpty() || pair.FieldOut.isEmpty()
                || pair.FieldIn.compare(pair.FieldOut, Qt::CaseInsensitive) == 0)
                continue;
            const QString oldName = pair.FieldIn.toUpper();
            // The default doubles as the sign of an absent value: a setting equal to it is not
            // moved.
            const QString value = registry.GetValueAsString(HKEY_CURRENT_USER, key, oldName, defaults);
            if (value != defaults)
                moved.append({oldName, pair.FieldOut.toUpper(), value});
        }
    for (const Moved &m : moved) {
        registry.DeleteValue(HKEY_CURRENT_USER, key, m.oldName);
        registry.PutString(HKEY_CURRENT_USER, key, m.newName, m.value);
    }
    // Set even when nothing was moved; later calls for this context then stop at the check above.
    registry.PutBoolean(HKEY_CURRENT_USER, key, mark, true);
}

} // namespace mdlReadWrite
