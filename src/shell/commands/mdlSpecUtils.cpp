/*
 * Reads, writes and compares the three-part version a database keeps in its Config table, and
 * starts a structure upgrade. The Check functions all end in CompareDatabaseVersion and share its
 * codes: 0 for equal, 1 when no comparison was possible, otherwise a sum of 2, 4 and 8 whose sign
 * tells which side is newer. Two of them also warn the user and return -1 when a lock stood in the
 * way. Errors travel through the shared PendingError state, so it must be examined before it is
 * cleared.
 */
#include "shell/commands/mdlSpecUtils.h"

#include "foundation/db/Database.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/StatementCache.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/commands/StructureUpgrade.h"
#include "shell/databases/ProgramDatabases.h"

#include <QDir>
#include <QFileInfo>

#include <tuple>

namespace mdlSpecUtils {

namespace {

const QString configTable = QStringLiteral("Config");

// The Config row, added with the table's defaults when the table is empty.
std::unique_ptr<Recordset> openConfigRow(Database &db, const QString &place)
{
    // Repeats until the row is available or the user gives up. Retry opens the recordset anew,
    // Skip clears the error and returns the recordset if it still stands on a row, and any other
    // answer returns null with the error left pending.
    for (;;) {
        auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM Config"), Recordset::Dynaset);
        bool ok = rs != nullptr;
        if (ok && rs->recordCount() == 0) {
            // After the update the recordset is moved to the row just added, so that callers can
            // read or edit it like an existing one.
            ok = rs->addNew() && rs->update() && rs->setBookmark(rs->lastModified());
        }
        if (ok)
            return rs;
        const int answer = ErrorHandle::HandleDbError(place, true);
        if (answer == ErrorHandle::Retry)
            continue;
        if (answer != ErrorHandle::Skip)
            return nullptr;
        PendingError::clear();
        return rs && rs->hasCurrent() ? std::move(rs) : nullptr;
    }
}

bool hasConfig(Database &db)
{
    return db.isOpen() && db.tableExists(configTable);
}

// The version of a Config that holds a row, read with one statement. False, nothing read, when the
// table is empty (the recordset path adds its row) or the statement fails (that path tells why).
bool readVersionRow(Database &db, qint16 &major, qint16 &minor, qint16 &revision)
{
    // Remembers whether an error was pending before the call, so that a failure here clears its
    // own error but not one the caller has yet to handle.
    const bool hadPending = PendingError::isSet();
    StatementCache::Lease st(db.statements(), db.handle(), QStringLiteral("SELECT * FROM Config LIMIT 1"));
    if (!st->isValid() || !st->step()) {
        if (!hadPending)
            PendingError::clear(); // the recordset path reports its own failure
        return false;
    }
    const struct { const char *name; qint16 *out; } parts[] = {{"Major", &major}, {"Minor", &minor}, {"Revision", &revision}};
    // Columns are found by name, so their order in Config doesn't matter. A null part becomes 0; a
    // missing column leaves the output as the caller set it, which is why GetDatabaseVersion
    // zeroes all three first.
    for (const auto &p : parts) {
        for (int i = 0; i < st->columnCount(); ++i) {
            if (st->columnName(i) == QLatin1String(p.name)) { // names match exactly
                const QVariant value = st->value(i);
                *p.out = DbTypes::isNullOrUnset(value) ? 0 : qint16(value.toInt());
            }
        }
    }
    return true;
}

const QChar LF = QChar(10);

// Fixed to three decimals with a comma, so 4012.007 becomes 4012,007 and 4012 becomes 4012,000.
// Both the message and the stored key of a silenced warning depend on this form.
QString localeNumber(double value)
{
    return QString::number(value, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A warning the user asked not to see again for these versions of this file.
QString silencedKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\VERSIONS"));
}

// The stored value is the pair of versions, for example 4012,003;4012,007, under the file's name
// without its folder. When either version changes the texts differ and the warning appears again.
bool isSilenced(const Database &db, const QString &versions)
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, silencedKey(), QFileInfo(db.fileName()).fileName(), QString())
        == versions;
}

// Shows the warning and asks whether to show it again; "no" is kept in the settings.
void warn(const Database &db, const QString &text, const QString &versions)
{
    MsgBox(text, MessageSeam::Information);
    if (MsgBox(QStringLiteral("Выводить в дальнейшем это предупреждение?"), MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::No)
        return;
    if (!Registry().PutString(HKEY_CURRENT_USER, silencedKey(), QFileInfo(db.fileName()).fileName(), versions))
        MsgBox(QStringLiteral("Не удалось сохранить ваш ответ."), MessageSeam::Exclamation);
}

// Ends a failed check while its error is still pending. A lock gives -1 with no message from here;
// any other error is shown and gives the caller's value. The error is cleared in both cases, so it
// must not be needed afterwards.
int lockOr(int otherwise)
{
    QString lock;
    const bool isLock = ErrorHandle::GetLockErrorText(lock);
    if (!isLock)
        ErrorHandle::ShowError();
    PendingError::clear();
    return isLock ? -1 : otherwise;
}

} // namespace

// Puts the version into one number for comparing and display: 4, 12, 7 gives 4000 + 12 + 0.007 =
// 4012.007. The order is right while minor and revision stay below 1000.
double NumericVersion(int major, int minor, int revision)
{
    return major * 1000.0 + minor + revision / 1000.0;
}

// Tries the single statement first and falls back to the recordset, which can ask the user to
// retry. Reading can therefore write: an empty Config gets a row on the way. False means no
// version was read, and the outputs are then 0.
bool GetDatabaseVersion(Database &db, qint16 &major, qint16 &minor, qint16 &revision)
{
    major = minor = revision = 0;
    if (!hasConfig(db))
        return false;
    if (readVersionRow(db, major, minor, revision))
        return true;
    auto rs = openConfigRow(db, QStringLiteral("GetDatabaseVersion"));
    if (!rs)
        return false;
    const struct { const char *name; qint16 *out; } parts[] = {{"Major", &major}, {"Minor", &minor}, {"Revision", &revision}};
    for (const auto &p : parts) {
        for (int i = 0; i < rs->fieldCount(); ++i) {
            if (rs->fieldInfo(i).name == QLatin1String(p.name)) // names match exactly
                *p.out = qint16(zavUtilitiesDB::GetFieldValue(Field(rs.get(), i)).toInt());
        }
    }
    return true;
}

bool SetDatabaseVersion(Database &db, qint16 major, qint16 minor, qint16 revision)
{
    if (!hasConfig(db))
        return false;
    auto rs = openConfigRow(db, QStringLiteral("SetDatabaseVersion"));
    if (!rs)
        return false;
    PendingError::clear();
    // The ok chain stops at the first failure, so update runs only after every setValue succeeded.
    // Columns missing from Config are passed over without failing.
    bool ok = rs->edit();
    const std::tuple<const char *, qint16> parts[] = {{"Major", major}, {"Minor", minor}, {"Revision", revision}};
    for (const auto &[name, value] : parts)
        if (ok && rs->hasField(QLatin1String(name)))
            ok = rs->setValue(QLatin1String(name), int(value));
    // A failed write, a lock too, is a failure: the version must never be taken as written.
    ok = ok && rs->update();
    // The edit is abandoned and the error cleared, so the return value is the caller's one sign
    // that the version was not written.
    if (!ok) {
        rs->cancelUpdate();
        PendingError::clear();
    }
    return ok;
}

int CompareDatabaseVersion(int dbMajor, int dbMinor, int dbRevision, int refMajor, int refMinor, int refRevision)
{
    int bits = 0;
    if (dbMajor != refMajor)
        bits += 2;
    if (dbMinor != refMinor)
        bits += 4;
    if (dbRevision != refRevision)
        bits += 8;
    if (bits == 0)
        return 0;
    // Tuples compare part by part from the left, so a higher major wins whatever the minor and
    // revision are.
    const bool newer = std::tie(dbMajor, dbMinor, dbRevision) > std::tie(refMajor, refMinor, refRevision);
    return newer ? -bits : bits;
}

int CheckBaseVersionByNumber(Database &db, int major, int minor, int revision)
{
    qint16 a, b, c;
    if (!GetDatabaseVersion(db, a, b, c))
        return 1;
    return CompareDatabaseVersion(a, b, c, major, minor, revision);
}

int CheckBaseVersionByTemplate(Database &db, const QString &templatePath)
{
    // A compiled-in template's version is read from its script: no need to build the template to read it.
    int major = 0, minor = 0, revision = 0;
    if (SchemaTemplates::scriptVersion(templatePath, major, minor, revision))
        return CheckBaseVersionByNumber(db, qint16(major), qint16(minor), qint16(revision));
    if (!SchemaTemplates::exists(templatePath))
        return 1;
    Database model;
    if (!SchemaTemplates::open(templatePath, model)) {
        QString lock;
        // A lock is passed over silently, other errors are shown with the template's path; either
        // way the answer is 1, so callers can't tell a lock from another failure here.
        if (!ErrorHandle::GetLockErrorText(lock))
            ErrorHandle::ShowError(QStringLiteral("при проверке версии БД по образцу (") + templatePath + QLatin1Char(')'));
        PendingError::clear();
        return 1;
    }
    qint16 a, b, c, x, y, z;
    const bool dbRead = GetDatabaseVersion(db, a, b, c);
    const bool modelRead = GetDatabaseVersion(model, x, y, z);
    if (!dbRead || !modelRead)
        return 1;
    return CompareDatabaseVersion(a, b, c, x, y, z);
}

int CheckBaseVersionOpen(const QString &targetPath, const QString &templatePath, int major, int minor, int revision)
{
    Database target;
    if (!QFileInfo::exists(targetPath) || !target.open(targetPath)) {
        // A database that cannot be opened is never taken as current: no comparison possible.
        PendingError::clear();
        return 1;
    }
    // Any positive part means the caller gave a version, which then wins over the template. With
    // all three at zero the template decides.
    if (major > 0 || minor > 0 || revision > 0)
        return CheckBaseVersionByNumber(target, major, minor, revision);
    return CheckBaseVersionByTemplate(target, templatePath);
}

int CheckVrkBaseVersion(Database &db, const QString &dbTitle, bool showMessages)
{
    const QString templatePath = Utilities::TemplatePath(QStringLiteral("VRK"));
    if (!SchemaTemplates::exists(templatePath))
        return 1;
    Database model;
    if (!SchemaTemplates::open(templatePath, model))
        return lockOr(1);
    qint16 a, b, c, x, y, z;
    // The second read is skipped when the first fails, leaving x, y and z unset; the code below
    // uses them only when read is true.
    const bool read = GetDatabaseVersion(db, a, b, c) && GetDatabaseVersion(model, x, y, z);
    if (PendingError::isSet())
        return lockOr(1);
    // The sign is dropped here and set again below from the numeric versions, together with the
    // advice that goes with it. A failed read gives 1, and both numbers are then shown as 0.
    int result = read ? std::abs(CompareDatabaseVersion(a, b, c, x, y, z)) : 1;
    if (result <= 0)
        return result;
    const double d = read ? NumericVersion(a, b, c) : 0;
    const double t = read ? NumericVersion(x, y, z) : 0;
    QString advice = QStringLiteral("Завершите работу и запустите Тарвил.");
    // Database 4.12.7 with template 4.12.5 gives 8, and 4012.005 is not above 4012.007, so the
    // result becomes -8 and the advice is to update the program. With database 4.12.3 it stays 8
    // and the first advice stands.
    if (result != 1 && t <= d) {
        result = -result;
        advice = QStringLiteral("Рекомендуется обновить версию программы.");
    }
    const QString text = dbTitle + QStringLiteral(" (") + QFileInfo(db.fileName()).fileName()
        + QStringLiteral(") имеет номер версии, не соответствующий ожидаемому (") + localeNumber(d) + QStringLiteral(", ")
        + localeNumber(t) + QStringLiteral(").") + LF + advice;
    const QString versions = localeNumber(d) + QLatin1Char(';') + localeNumber(t);
    if (showMessages && !isSilenced(db, versions))
        warn(db, text, versions);
    return result;
}

int CheckBaseVersionWithWarning(Database &db, int major, int minor, int revision, const QString &dbTitle,
                                bool showMessages)
{
    int result = 0;
    qint16 a = 0, b = 0, c = 0;
    int present = 0;
    if (hasConfig(db)) {
        // All three columns must exist before the version is read. GetDatabaseVersion would accept
        // a missing one as 0, which here would pass for a real version part.
        for (const char *name : {"Major", "Minor", "Revision"})
            present += zavUtilitiesDB::FieldExists(QLatin1String(name), db, configTable) ? 1 : 0;
    }
    if (present < 3 || !GetDatabaseVersion(db, a, b, c))
        result = 1;
    // Checked before the comparison, because a lock or read error must end the check instead of
    // producing a version warning.
    if (PendingError::isSet())
        return lockOr(result);
    if (result == 0)
        result = std::abs(CompareDatabaseVersion(a, b, c, major, minor, revision));
    if (result <= 0)
        return result;
    QString second = QStringLiteral("Завершите работу и запустите Тарвил.");
    if (result != 1 && NumericVersion(a, b, c) >= NumericVersion(major, minor, revision)) {
        result = -result;
        second = QStringLiteral("Рекомендуем Вам обновить версию программы.");
    }
    const QString text = dbTitle + QStringLiteral(" (") + QFileInfo(db.fileName()).fileName()
        + QStringLiteral(") не соответствует номеру версии программы.") + LF + second;
    // The same key form as in CheckVrkBaseVersion, made of the found and the expected version, so
    // a silenced warning returns once either changes.
    const QString versions = localeNumber(NumericVersion(a, b, c)) + QLatin1Char(';')
        + localeNumber(NumericVersion(major, minor, revision));
    if (showMessages && !isSilenced(db, versions))
        warn(db, text, versions);
    return result;
}

void WriteUpgradeIni(const QString &key, const QString &value, const QString &section)
{
    mdlINI::WriteIniString(key, value, section, AppFolders::configDir() + QStringLiteral("/UPGRADE.INI"));
}

bool ExecuteSql(const QString &sql, const QString &place, Database *db)
{
    // Without a database the shared gVrkDb is used. If that isn't open either, an error is set and
    // shown at once, then cleared so that it doesn't reach a later check.
    Database *target = db ? db : gVrkDb.get();
    if (!target) {
        PendingError::set(3420, QStringLiteral("База данных не открыта."));
        ErrorHandle::ShowError(place);
        PendingError::clear();
        return false;
    }
    return zavUtilitiesDB::ExecuteSqlSafe(*target, sql, place);
}

bool RunStructureUpgrade(const QString &templatePath, const QString &targetPath, bool wait, const QString &extraArgs)
{
    Q_UNUSED(wait);
    Q_UNUSED(extraArgs);
    QString message;
    // Both files are checked first so that the message can name the missing one. The template is
    // asked for through SchemaTemplates, not the file system, because it may be compiled in.
    if (!SchemaTemplates::exists(templatePath))
        message = QStringLiteral("Ошибка: не найден файл-образец ") + QDir::toNativeSeparators(templatePath);
    else if (!QFileInfo::exists(targetPath))
        message = QStringLiteral("Ошибка: не найден файл ") + QDir::toNativeSeparators(targetPath);
    if (!message.isEmpty()) {
        MsgBox(message, MessageSeam::Critical);
        return false;
    }
    const StructureUpgrade::Result result = StructureUpgrade::run(templatePath, targetPath);
    // run leaves its error pending; it is shown with the path of the database and then cleared. An
    // upgrade that found nothing to change also returns true.
    if (!result.ok) {
        ErrorHandle::ShowError(QStringLiteral("при обновлении структуры БД (") + QDir::toNativeSeparators(targetPath)
                               + QLatin1Char(')'));
        PendingError::clear();
    }
    return result.ok;
}

} // namespace mdlSpecUtils
