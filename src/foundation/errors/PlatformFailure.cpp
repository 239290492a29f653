/*
 * Translates failures of SQLite, the operating system and QFile into the numbers that ErrorHandle
 * has texts for, and makes them the pending failure. One table serves all three sources, searched
 * for the exact code and then for the source's general row. The numberFrom functions only look the
 * number up, while the setFrom functions also replace the pending failure. For locks held by
 * someone else the description carries user, machine and table in apostrophes, which ErrorHandle
 * later cuts out again.
 */
#include "foundation/errors/PlatformFailure.h"

#include "foundation/errors/PendingError.h"

#include <QFileInfo>

#include <cerrno>
#include <sqlite3.h>

namespace PlatformFailure {

namespace {

// The same integer can be a valid code in more than one source, so a lookup always compares source
// and code together.
enum class Source { Sqlite, Errno, FileError };

// The code -1 marks a source's general row. The rows with namesHolder set have numbers whose lock
// text in ErrorHandle prints the user and machine, so the two tables must be changed together.
struct Row
{
    Source source;
    int code;
    int number;
    const char *description; // UTF-8
    bool namesHolder;        // the description names user, machine and table
};

// The one table of our platform's failures. SQLite rows are looked up by the
// extended code first, then by its primary code (the low byte).
const Row rows[] = {
    {Source::Sqlite, SQLITE_BUSY, 3260, "Не удалось обновить; данные заблокированы", true},
    {Source::Sqlite, SQLITE_BUSY_RECOVERY, 3045, "Не удалось использовать файл; файл уже используется", false},
    {Source::Sqlite, SQLITE_LOCKED, 3188, "Не удалось обновить; данные заблокированы другим сеансом на этом компьютере", false},
    {Source::Sqlite, SQLITE_LOCKED_SHAREDCACHE, 3008, "Таблица заблокирована", true},
    {Source::Sqlite, SQLITE_LOCKED_VTAB, 3008, "Таблица заблокирована", true},
    {Source::Sqlite, SQLITE_CONSTRAINT, 3317, "Значения запрещены условием на значение", false},
    {Source::Sqlite, SQLITE_CONSTRAINT_UNIQUE, 3022, "Изменения не внесены из-за повторяющихся значений в индексе или ключе", false},
    {Source::Sqlite, SQLITE_CONSTRAINT_PRIMARYKEY, 3022, "Изменения не внесены из-за повторяющихся значений в индексе или ключе", false},
    {Source::Sqlite, SQLITE_CONSTRAINT_NOTNULL, 3314, "Поле должно содержать значение", false},
    {Source::Sqlite, SQLITE_CONSTRAINT_FOREIGNKEY, 3201, "Нельзя добавить или изменить запись: требуется связанная запись", false},
    {Source::Sqlite, SQLITE_FULL, 3026, "Недостаточно места на диске", false},
    {Source::Sqlite, SQLITE_NOMEM, 3035, "Недостаточно системных ресурсов", false},
    {Source::Sqlite, SQLITE_CANTOPEN, 3024, "Не удалось найти файл базы данных", false},
    {Source::Sqlite, SQLITE_CANTOPEN_ISDIR, 3044, "Недопустимый путь к базе данных", false},
    {Source::Sqlite, SQLITE_CANTOPEN_NOTEMPDIR, 3044, "Недопустимый путь к базе данных", false},
    {Source::Sqlite, SQLITE_CANTOPEN_FULLPATH, 3044, "Недопустимый путь к базе данных", false},
    {Source::Sqlite, SQLITE_CORRUPT, 3343, "Нераспознаваемый формат базы данных", false},
    {Source::Sqlite, SQLITE_NOTADB, 3343, "Нераспознаваемый формат базы данных", false},
    {Source::Sqlite, SQLITE_READONLY, 3027, "Обновление невозможно; база данных или объект доступны только для чтения", false},
    {Source::Sqlite, SQLITE_INTERRUPT, 3059, "Операция прервана пользователем", false},
    {Source::Sqlite, SQLITE_IOERR, 3043, "Ошибка диска или сети", false},
    {Source::Sqlite, SQLITE_PERM, 3051, "Не удалось открыть файл: нет прав доступа", false},
    {Source::Sqlite, SQLITE_AUTH, 3033, "Нет разрешения на использование объекта", false},
    {Source::Sqlite, SQLITE_MISMATCH, 3464, "Несоответствие типов данных", false},
    {Source::Sqlite, SQLITE_TOOBIG, 3163, "Размер поля слишком мал для принимаемых данных", false},
    {Source::Sqlite, -1, 3000, "Ошибка базы данных", false},

    {Source::Errno, ENOENT, 53, "Файл не найден", false},
    {Source::Errno, EIO, 57, "Ошибка ввода/вывода устройства", false},
    {Source::Errno, EEXIST, 58, "Файл уже существует", false},
    {Source::Errno, ENOSPC, 61, "Диск заполнен", false},
    {Source::Errno, EDQUOT, 61, "Диск заполнен", false},
    {Source::Errno, EFBIG, 61, "Диск заполнен", false},
    {Source::Errno, EMFILE, 67, "Слишком много файлов", false},
    {Source::Errno, ENFILE, 67, "Слишком много файлов", false},
    {Source::Errno, ENXIO, 68, "Устройство недоступно", false},
    {Source::Errno, ENODEV, 68, "Устройство недоступно", false},
    {Source::Errno, EROFS, 70, "Отказано в разрешении", false},
    {Source::Errno, EBUSY, 70, "Отказано в разрешении", false},
    {Source::Errno, ETXTBSY, 70, "Отказано в разрешении", false},
    {Source::Errno, EAGAIN, 70, "Отказано в разрешении", false},
    {Source::Errno, ENOMEDIUM, 71, "Диск не готов", false},
    {Source::Errno, EXDEV, 74, "Нельзя переименовать с другим диском", false},
    {Source::Errno, EACCES, 75, "Ошибка доступа к пути/файлу", false},
    {Source::Errno, EPERM, 75, "Ошибка доступа к пути/файлу", false},
    {Source::Errno, EISDIR, 75, "Ошибка доступа к пути/файлу", false},
    {Source::Errno, ENOTEMPTY, 75, "Ошибка доступа к пути/файлу", false},
    {Source::Errno, ENOTDIR, 76, "Путь не найден", false},
    {Source::Errno, ENAMETOOLONG, 76, "Путь не найден", false},
    {Source::Errno, ELOOP, 76, "Путь не найден", false},
    {Source::Errno, -1, 75, "Ошибка доступа к пути/файлу", false},

    {Source::FileError, QFileDevice::ReadError, 57, "Ошибка ввода/вывода устройства", false},
    {Source::FileError, QFileDevice::WriteError, 57, "Ошибка ввода/вывода устройства", false},
    {Source::FileError, QFileDevice::FatalError, 57, "Ошибка ввода/вывода устройства", false},
    {Source::FileError, QFileDevice::PositionError, 57, "Ошибка ввода/вывода устройства", false},
    {Source::FileError, QFileDevice::ResourceError, 61, "Диск заполнен", false},
    {Source::FileError, QFileDevice::ResizeError, 61, "Диск заполнен", false},
    {Source::FileError, QFileDevice::PermissionsError, 70, "Отказано в разрешении", false},
    {Source::FileError, QFileDevice::TimeOutError, 71, "Диск не готов", false},
    {Source::FileError, -1, 75, "Ошибка доступа к пути/файлу", false},
};

// The first matching row wins, and a null pointer means that the code has no row of its own.
const Row *find(Source source, int code)
{
    for (const Row &row : rows)
        if (row.source == source && row.code == code)
            return &row;
    return nullptr;
}

// SQLITE_BUSY_RECOVERY has its own row and gives 3045. SQLITE_IOERR_READ is 266 and has none, so
// 266 & 0xff = 10, which is SQLITE_IOERR, gives 3043. SQLITE_ERROR has no row either way and ends
// at the general 3000.
const Row &findOrGeneral(Source source, int code)
{
    const Row *row = find(source, code);
    if (!row && source == Source::Sqlite)
        row = find(source, code & 0xff);
    if (!row)
        row = find(source, -1);
    // The pointer is never null here because each source has a row with code -1; a new source
    // needs one as well.
    return *row;
}

// Apostrophes would end the quoted word early.
QString quotedWord(const char *word, const QString &value)
{
    QString clean = value;
    clean.remove(QLatin1Char('\''));
    // This is the form ExtractQuotedWord looks for: the word, then its value in apostrophes. A
    // value A'B is written as 'AB'.
    return QLatin1String(word) + QStringLiteral(" '") + clean + QLatin1Char('\'');
}

// The detail follows the fixed description after a colon; without a detail the description stands
// alone.
void setFromRow(const Row &row, const QString &detail = QString())
{
    const QString text = QString::fromUtf8(row.description);
    PendingError::set(row.number, detail.isEmpty() ? text : text + QStringLiteral(": ") + detail);
}

} // namespace

// A success code has no row and would give the general number 3000, so call this only after a
// failure.
int numberFromSqlite(int extendedCode)
{
    return findOrGeneral(Source::Sqlite, extendedCode).number;
}

int numberFromErrno(int errorNumber)
{
    return findOrGeneral(Source::Errno, errorNumber).number;
}

int numberFromFileError(QFileDevice::FileError error)
{
    // NoError is caught before the lookup, which would otherwise turn it into the general number
    // 75.
    return error == QFileDevice::NoError ? 0 : findOrGeneral(Source::FileError, error).number;
}

// Table, user and machine are used only for rows that name the holder; for other rows the detail
// is just the message.
void setFromSqlite(int extendedCode, const QString &message, const QString &table, const QString &user,
                   const QString &machine)
{
    const Row &row = findOrGeneral(Source::Sqlite, extendedCode);
    QString detail = message;
    if (row.namesHolder) {
        // user first: a table may well be called USERS
        const QString holder = quotedWord("user", user) + QStringLiteral(", ") + quotedWord("machine", machine)
            + QStringLiteral(", ") + quotedWord("table", table);
        // The holder comes before the engine's message because ErrorHandle takes the first
        // occurrence of each word. SQLite's "database table is locked" contains "table" and would
        // be found first if it stood in front.
        detail = message.isEmpty() ? holder : holder + QStringLiteral("; ") + message;
    }
    setFromRow(row, detail);
}

// The description is the fixed text alone, with no file name.
void setFromErrno(int errorNumber)
{
    setFromRow(findOrGeneral(Source::Errno, errorNumber));
}

void setFromFileError(QFileDevice::FileError error, const QString &fileName)
{
    // Success also wipes a failure left pending by an earlier operation.
    if (error == QFileDevice::NoError) {
        PendingError::clear();
        return;
    }
    // OpenError does not say why the open failed, so the disk is asked. A missing file in an
    // existing folder becomes ENOENT and gives 53, and a missing folder becomes ENOTDIR and gives
    // 76. If the file exists or no name was given, OpenError has no row and ends at the general
    // 75.
    if (error == QFileDevice::OpenError && !fileName.isEmpty() && !QFileInfo::exists(fileName)) {
        const bool folderExists = QFileInfo(QFileInfo(fileName).absolutePath()).isDir();
        setFromErrno(folderExists ? ENOENT : ENOTDIR);
        return;
    }
    // The file name becomes the detail after the colon; an empty name adds nothing.
    setFromRow(findOrGeneral(Source::FileError, error), fileName);
}

} // namespace PlatformFailure
