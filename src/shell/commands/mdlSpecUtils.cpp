#include "shell/commands/mdlSpecUtils.h"

#include "foundation/db/Database.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/commands/StructureUpgrade.h"

#include <QDir>
#include <QFileInfo>

#include <tuple>

namespace mdlSpecUtils {

namespace {

const QString configTable = QStringLiteral("Config");

// The Config row, added with the table's defaults when the table is empty.
std::unique_ptr<Recordset> openConfigRow(Database &db, const QString &place)
{
    for (;;) {
        auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM Config"), Recordset::Dynaset);
        bool ok = rs != nullptr;
        if (ok && rs->recordCount() == 0) {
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

} // namespace

double NumericVersion(int major, int minor, int revision)
{
    return major * 1000.0 + minor + revision / 1000.0;
}

bool GetDatabaseVersion(Database &db, qint16 &major, qint16 &minor, qint16 &revision)
{
    major = minor = revision = 0;
    if (!hasConfig(db))
        return false;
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
    bool ok = rs->edit();
    const std::tuple<const char *, qint16> parts[] = {{"Major", major}, {"Minor", minor}, {"Revision", revision}};
    for (const auto &[name, value] : parts)
        if (ok && rs->hasField(QLatin1String(name)))
            ok = rs->setValue(QLatin1String(name), int(value));
    // A failed write, a lock too, is a failure: the version must never be taken as written.
    ok = ok && rs->update();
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
    if (!SchemaTemplates::exists(templatePath))
        return 1;
    Database model;
    if (!SchemaTemplates::open(templatePath, model)) {
        QString lock;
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
    if (major > 0 || minor > 0 || revision > 0)
        return CheckBaseVersionByNumber(target, major, minor, revision);
    return CheckBaseVersionByTemplate(target, templatePath);
}

bool RunStructureUpgrade(const QString &templatePath, const QString &targetPath, bool wait, const QString &extraArgs)
{
    Q_UNUSED(wait);
    Q_UNUSED(extraArgs);
    QString message;
    if (!SchemaTemplates::exists(templatePath))
        message = QStringLiteral("Ошибка: не найден файл-образец ") + QDir::toNativeSeparators(templatePath);
    else if (!QFileInfo::exists(targetPath))
        message = QStringLiteral("Ошибка: не найден файл ") + QDir::toNativeSeparators(targetPath);
    if (!message.isEmpty()) {
        MsgBox(message, MessageSeam::Critical);
        return false;
    }
    const StructureUpgrade::Result result = StructureUpgrade::run(templatePath, targetPath);
    if (!result.ok) {
        ErrorHandle::ShowError(QStringLiteral("при обновлении структуры БД (") + QDir::toNativeSeparators(targetPath)
                               + QLatin1Char(')'));
        PendingError::clear();
    }
    return result.ok;
}

} // namespace mdlSpecUtils
