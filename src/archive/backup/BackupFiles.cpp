#include "archive/backup/BackupFiles.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbFailure.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/system/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>

#include <unistd.h>

namespace BackupFiles {
namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// An sqlite3 connection of its own, closed when it goes.
struct Connection
{
    sqlite3 *db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
    // The archive's texts are compared under the program's collation: a connection that checks its
    // indexes must know it.
    int open(const QString &file, int flags)
    {
        const bool existed = QFileInfo::exists(file);
        const int result = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, flags, nullptr);
        if (result == SQLITE_OK && !existed)
            AppFolders::keepPrivate(file);
        if (result == SQLITE_OK && !JetFunctions::registerTextCollation(db))
            return SQLITE_ERROR;
        return result;
    }
};

int runBackup(sqlite3 *source, sqlite3 *target)
{
    for (int attempt = 0;; ++attempt) {
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
        if (!backup)
            return sqlite3_errcode(target);
        const int step = sqlite3_backup_step(backup, -1);
        const int finish = sqlite3_backup_finish(backup);
        if ((step == SQLITE_BUSY || step == SQLITE_LOCKED) && attempt < 50) {
            QThread::msleep(100);
            continue;
        }
        if (step != SQLITE_DONE)
            return step;
        return finish;
    }
}

QString failureText(int code, const QString &source, const QString &target)
{
    switch (code) {
    case 254:
        return QStringLiteral("Ошибка при копировании: не найден исходный файл ") + native(source) + QLatin1Char('.');
    case 253:
        return QStringLiteral("Ошибка при копировании: не найден каталог ") + native(QFileInfo(target).absolutePath())
            + QLatin1Char('.');
    case -5:
        return QStringLiteral("Ошибка при копировании базы данных: нет доступа к файлу ") + native(source)
            + QStringLiteral(". \nВозможно база открыта на другом компьютере или к ней обращается другое приложение, "
                             "работающее на Вашем компьютере.");
    case -6:
        return QStringLiteral("Ошибка при копировании базы данных.");
    default:
        return QStringLiteral("Ошибка №") + QString::number(code) + QStringLiteral(" при копировании базы данных\n")
            + native(source) + QStringLiteral("\n в \n") + native(target);
    }
}

// An engine failure of a copy: SQLite's code, and the program's number for it.
struct Failure
{
    int code = SQLITE_OK;
    int number = 0;
};

Failure failed(sqlite3 *db, int code) { return code == SQLITE_OK ? Failure {} : Failure {code, DbFailure::number(db, code)}; }

Failure copyInto(sqlite3 *source, const QString &target)
{
    QFile::remove(target);
    Connection copy;
    int code = copy.open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (code == SQLITE_OK)
        code = runBackup(source, copy.db);
    // The copy is one file whatever the source's journal, so that it travels alone.
    if (code == SQLITE_OK)
        code = sqlite3_exec(copy.db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    return failed(copy.db, code);
}

int copyCode(const QString &source, const QString &target, Database *open)
{
    if (!QFileInfo(source).isFile())
        return 254;
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return 253;
    Failure failure;
    if (open && open->isOpen()) {
        failure = copyInto(open->handle(), target);
    } else {
        Connection from;
        const int code = from.open(source, SQLITE_OPEN_READONLY);
        failure = code == SQLITE_OK ? copyInto(from.db, target) : failed(from.db, code);
    }
    const int primary = failure.code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN)
        return -5;
    if (failure.code != SQLITE_OK)
        return failure.number;
    return QFileInfo(target).isFile() ? 0 : -6;
}

bool renameOver(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Nothing of the database waits in a journal beside it: its own file holds all of it.
bool selfContained(const QString &file)
{
    return QFileInfo(file + QStringLiteral("-wal")).size() == 0 && !QFileInfo::exists(file + QStringLiteral("-journal"));
}

// Writes whatever of the database stands in its write-ahead log into the file
// itself (a journal left by a broken write is rolled back on the way); true
// when the file then holds the whole database.
bool flushJournal(const QString &file)
{
    Connection db;
    if (db.open(file, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return false;
    sqlite3_stmt *st = nullptr;
    bool flushed = sqlite3_exec(db.db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db.db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0;
    sqlite3_finalize(st);
    return flushed && selfContained(file);
}

// The old archive kept as keep: when its file holds all of it, the same file
// under a second name (nothing is copied, and renaming the new archive over
// the old name leaves it there alone); otherwise a consistent copy.
bool keepArchive(const QString &archive, const QString &keep)
{
    const QString fresh = keep + QStringLiteral(".new");
    QFile::remove(fresh);
    const bool linked = flushJournal(archive)
        && ::link(QFile::encodeName(archive).constData(), QFile::encodeName(fresh).constData()) == 0;
    QString ignored;
    const bool copied = !linked && onlineCopy(archive, fresh, nullptr, ignored) == 0;
    if (copied) // the copy is as open to others as the archive is
        QFile::setPermissions(fresh, QFile::permissions(archive));
    const bool kept = (linked || copied) && renameOver(fresh, keep);
    // a rename between two names of one file leaves both: the second name goes
    QFile::remove(fresh);
    return kept;
}

// The restored copy under the name incoming of the archive's folder: moved
// there when it is one self-contained file on the same disk, else copied as a
// database, so that whatever of it still stands in its journal comes along.
bool bringInto(const QString &restored, const QString &incoming)
{
    QFile::remove(incoming);
    if (QFileInfo(restored).isFile() && selfContained(restored) && renameOver(restored, incoming))
        return true;
    QString ignored;
    return onlineCopy(restored, incoming, nullptr, ignored) == 0;
}

} // namespace

int onlineCopy(const QString &source, const QString &target, Database *open, QString &errorText)
{
    const int code = copyCode(source, target, open);
    if (code != 0) {
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(target + QLatin1String(suffix));
        errorText = failureText(code, source, target);
    }
    return code;
}

bool passesIntegrityCheck(const QString &file)
{
    Connection db;
    if (db.open(file, SQLITE_OPEN_READONLY) != SQLITE_OK)
        return false;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db.db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_step(statement) == SQLITE_ROW
        && QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))) == "ok";
    sqlite3_finalize(statement);
    return ok;
}

QString datedKeepName(const QString &keep)
{
    const QFileInfo info(keep);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_')
        + info.lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QLatin1Char('.') + info.suffix();
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + QLatin1Char('.') + info.suffix();
    return name;
}

namespace {

QString keepPath(const QString &archive) { return QFileInfo(archive).absolutePath() + QStringLiteral("/_QEN.BAK"); }

QString incomingPath(const QString &archive)
{
    return QFileInfo(archive).absolutePath() + QStringLiteral("/.") + QFileInfo(archive).fileName()
        + QStringLiteral(".restored");
}

} // namespace

void removeReplacementLeftovers(const QString &archive)
{
    for (const QString &file : {keepPath(archive) + QStringLiteral(".new"), incomingPath(archive)})
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(file + QLatin1String(suffix));
}

namespace {

// The archive kept as _QEN.BAK; an older _QEN.BAK, which an earlier restore made, is first
// renamed to its dated name, so that no restore puts its copy over another's.
bool keepCurrent(const QString &archive, QString &errorText)
{
    if (!QFileInfo(archive).isFile())
        return true;
    const QString keep = keepPath(archive);
    if (QFileInfo::exists(keep) && !QFile::rename(keep, datedKeepName(keep))) {
        errorText = QStringLiteral("Не удалось переименовать прежнюю копию архива ") + native(keep)
            + QStringLiteral(". Архив не замещён.");
        return false;
    }
    if (keepArchive(archive, keep))
        return true;
    errorText = QStringLiteral("Не удалось сохранить текущий архив в файле ") + native(keep)
        + QStringLiteral(". Архив не замещён.");
    return false;
}

} // namespace

bool replaceArchive(const QString &archive, const QString &restored, QString &errorText)
{
    const QString folder = QFileInfo(archive).absolutePath() + QLatin1Char('/');
    const QString incoming = incomingPath(archive);
    if (!bringInto(restored, incoming)) {
        errorText = QStringLiteral("Не удалось скопировать резервную копию в каталог ") + native(folder)
            + QStringLiteral(". Архив не замещён.");
        return false;
    }
    if (!keepCurrent(archive, errorText)) {
        QFile::remove(incoming);
        return false;
    }
    // The new archive is as open to others as the one it replaces.
    if (QFileInfo::exists(archive))
        QFile::setPermissions(incoming, QFile::permissions(archive));
    // The journal files of the old archive must not be applied to the new one.
    QFile::remove(archive + QStringLiteral("-wal"));
    QFile::remove(archive + QStringLiteral("-shm"));
    QFile::remove(archive + QStringLiteral("-journal"));
    if (!renameOver(incoming, archive)) {
        QFile::remove(incoming);
        errorText = QStringLiteral("Не удалось заместить архив ") + native(archive) + QStringLiteral(" резервной копией.");
        return false;
    }
    return true;
}

} // namespace BackupFiles
