/*
 * Packs plain files into a zip archive and unpacks one into an existing folder, reporting by
 * numeric codes. The two public functions wrap packFiles and unpack and turn their codes into
 * messages for the user. Unpacking goes over the entries in passes: refusal checks names, kinds
 * and sizes, lackOfRoom sums the sizes, and extract writes only when both have passed. An empty
 * reason means go on, and the first non-empty one stops the work. Archive holds the libzip handle
 * so that early returns release it.
 */
#include "platform/zip/mdlZip.h"

#include "foundation/errors/MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <sys/stat.h>
#include <zip.h>

namespace mdlZip {
namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// Uses just the argument its code concerns, so callers may pass an empty string for one that does
// not apply. RefusedEntry has no case, as UnzipArchive shows the reason found by unpack instead.
QString zipText(const QString &prefix, int code, const QString &archive, const QString &list, const QString &folder)
{
    switch (code) {
    case WrongArchive:
        return prefix + QStringLiteral("Имя архива (") + native(archive) + QStringLiteral(") указано неверно.");
    case WrongFileList:
        return prefix + QStringLiteral("Список файлов для архивации (") + list + QStringLiteral(") указан неверно.");
    case WrongFolder:
        return prefix + QStringLiteral("Каталог для распаковки (") + native(folder) + QStringLiteral(") указан неверно.");
    default:
        return prefix + QStringLiteral("Внутренняя ошибка архиватора.");
    }
}

// A zip archive opened for reading or writing, closed (discarded) when it goes.
struct Archive
{
    zip_t *handle = nullptr;
    ~Archive()
    {
        // zip_discard drops pending changes, so an early return from packFiles does not write out
        // a half-filled archive.
        if (handle)
            zip_discard(handle);
    }
    bool close()
    {
        // zip_close writes the archive and frees the handle only when it succeeds. After a failure
        // the handle is still valid and is left for the destructor to discard.
        const bool ok = zip_close(handle) == 0;
        if (ok)
            handle = nullptr;
        return ok;
    }
};

int addFiles(Archive &archive, const QStringList &files)
{
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable())
            return WrongFileList;
        // A length of -1 means up to the end of the file. The data is read when the archive is
        // closed, so the files must stay in place until then.
        zip_source_t *source = zip_source_file(archive.handle, QFile::encodeName(file).constData(), 0, -1);
        if (!source)
            return WrongFileList;
        // The entry takes the bare file name, so /a/x.xml and /b/x.xml collide: without
        // ZIP_FL_OVERWRITE the second add fails and gives InternalError.
        const zip_int64_t index = zip_file_add(archive.handle, info.fileName().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only on success; after a failure it still has to
            // be freed here.
            zip_source_free(source);
            return InternalError;
        }
        // zlib's default level, as the common zip tools use: libzip's own default is the slowest.
        if (zip_set_file_compression(archive.handle, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) != 0)
            return InternalError;
    }
    return Success;
}

int packFiles(const QString &archive, const QStringList &files)
{
    if (files.isEmpty())
        return WrongFileList;
    const QFileInfo target(archive);
    // A path ending in a slash has an empty file name. The parent folder must exist already, for
    // it is not created here.
    if (target.fileName().isEmpty() || target.isDir() || !target.absoluteDir().exists())
        return WrongArchive;
    QFile::remove(archive);
    Archive zip;
    int error = 0;
    zip.handle = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip.handle)
        return WrongArchive;
    const int code = addFiles(zip, files);
    if (code != Success)
        return code;
    // Errors in reading the files or writing the archive can first surface here, since closing
    // does the actual packing.
    return zip.close() ? Success : InternalError;
}

// Why an entry may not be unpacked; empty when it may.
QString refusal(zip_t *zip, zip_uint64_t index, const UnzipRules &rules, QSet<QString> &seen)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The valid bits tell which fields libzip has filled in, so a field is used only after its bit
    // is tested.
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
        return QStringLiteral("элемент архива без имени");
    const QString name = QString::fromUtf8(stat.name);
    // A plain name stays inside the target folder when joined to it: "../x" and "a/b" fail on the
    // slash, "C:x" on the colon.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".")
        || name == QLatin1String("..") || name.contains(QLatin1Char(':')))
        return QStringLiteral("недопустимое имя элемента архива \"") + name + QLatin1Char('"');
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Unix archivers keep the file mode in the upper 16 bits of the attributes. A symbolic link
    // (type 0120000) is refused, a regular file (0100000) passes, and so does a mode without type
    // bits.
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
        const mode_t mode = attributes >> 16;
        if ((mode & S_IFMT) != 0 && (mode & S_IFMT) != S_IFREG)
            return QStringLiteral("элемент архива \"") + name + QStringLiteral("\" не является обычным файлом");
    }
    // names lists what may occur, not what must: a listed name that the archive lacks raises no
    // failure.
    if (!rules.names.isEmpty() && !rules.names.contains(name))
        return QStringLiteral("лишний элемент архива \"") + name + QLatin1Char('"');
    // A second entry of the same name would overwrite the file written for the first.
    if (seen.contains(name))
        return QStringLiteral("элемент архива \"") + name + QStringLiteral("\" повторяется");
    seen.insert(name);
    // This tests the declared size, to which extract then holds the entry. With maxEntrySize 100,
    // a size of 100 passes and 101 does not.
    if (!(stat.valid & ZIP_STAT_SIZE) || (rules.maxEntrySize > 0 && stat.size > zip_uint64_t(rules.maxEntrySize)))
        return QStringLiteral("элемент архива \"") + name + QStringLiteral("\" слишком велик");
    return QString();
}

// Why the entries cannot all be written into the folder's disk; empty when they can.
QString lackOfRoom(zip_t *zip, zip_int64_t count, const QString &folder)
{
    zip_uint64_t needed = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            needed += stat.size;
    }
    // The value is negative when the volume cannot be determined. The check is then skipped, and a
    // lack of room is left to the write test in extract.
    const qint64 free = QStorageInfo(folder).bytesAvailable();
    if (free < 0 || needed <= zip_uint64_t(free))
        return QString();
    return QStringLiteral("на диске недостаточно места для распаковки: нужно ") + QString::number(needed)
        + QStringLiteral(" байт, свободно ") + QString::number(free) + QStringLiteral(" байт в каталоге ") + native(folder);
}

// Writes one entry into the folder; no more bytes are written than the
// archive declares for it, and an entry that holds more is refused.
QString extract(zip_t *zip, zip_uint64_t index, const QString &folder)
{
    const QString name = QString::fromUtf8(zip_get_name(zip, index, 0));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return QStringLiteral("элемент архива \"") + name + QStringLiteral("\" повреждён");
    const qint64 declared = qint64(stat.size);
    zip_file_t *entry = zip_fopen_index(zip, index, 0);
    if (!entry)
        return QStringLiteral("не удалось прочитать элемент архива \"") + name + QLatin1Char('"');
    QFile out(QDir(folder).filePath(name));
    QString failure;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        failure = QStringLiteral("не удалось создать файл ") + native(out.fileName());
    // one byte over the declared size is enough to tell a lie
    QByteArray buffer(int(qMin<qint64>(1 << 20, declared + 1)), Qt::Uninitialized);
    qint64 total = 0;
    while (failure.isEmpty()) {
        // For a declared size of 10 the buffer has 11 bytes. After ten bytes room is 1, and a read
        // of 0 ends the loop; an eleventh byte makes total 11, and the entry is refused before
        // that block is written. An empty entry reads 0 at once and leaves an empty file.
        const qint64 room = qMin<qint64>(buffer.size(), declared + 1 - total);
        const zip_int64_t read = zip_fread(entry, buffer.data(), zip_uint64_t(room));
        if (read < 0)
            failure = QStringLiteral("элемент архива \"") + name + QStringLiteral("\" повреждён");
        if (read <= 0)
            break;
        total += read;
        if (total > declared)
            failure = QStringLiteral("элемент архива \"") + name + QStringLiteral("\" больше заявленного размера");
        else if (out.write(buffer.constData(), read) != read)
            failure = QStringLiteral("не удалось записать файл ") + native(out.fileName());
    }
    zip_fclose(entry);
    out.close();
    if (!failure.isEmpty())
        out.remove();
    return failure;
}

int unpack(const QString &archive, const QString &folder, const UnzipRules &rules, QString &reason)
{
    if (!QFileInfo(archive).isFile())
        return WrongArchive;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return WrongFolder;
    Archive zip;
    int error = 0;
    // ZIP_CHECKCONS adds stricter consistency checks on opening, so an archive that another tool
    // accepts can be turned down here.
    zip.handle = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip.handle) {
        reason = QStringLiteral("файл не является zip-архивом или повреждён");
        // A path that cannot be opened counts as a wrong archive name; other failures, such as a
        // file that is no zip, count as an internal error.
        return error == ZIP_ER_NOENT || error == ZIP_ER_OPEN ? WrongArchive : InternalError;
    }
    const zip_int64_t count = zip_get_num_entries(zip.handle, 0);
    QSet<QString> seen;
    // The entries are examined before the first one is written, so a bad last entry leaves the
    // folder untouched. An archive without entries passes and gives Success.
    for (zip_int64_t i = 0; i < count && reason.isEmpty(); ++i)
        reason = refusal(zip.handle, zip_uint64_t(i), rules, seen);
    if (reason.isEmpty())
        reason = lackOfRoom(zip.handle, count, folder);
    if (!reason.isEmpty())
        return RefusedEntry;
    QStringList written;
    for (zip_int64_t i = 0; i < count && reason.isEmpty(); ++i) {
        reason = extract(zip.handle, zip_uint64_t(i), folder);
        // The name is recorded even when extract failed. That file is already removed by then, and
        // removing it again just returns false.
        written << QDir(folder).filePath(QString::fromUtf8(zip_get_name(zip.handle, zip_uint64_t(i), 0)));
    }
    if (reason.isEmpty())
        return Success;
    for (const QString &file : written)
        QFile::remove(file);
    return RefusedEntry;
}

} // namespace

int ZipFiles(const QString &archive, const QStringList &files, bool show)
{
    const int code = packFiles(archive, files);
    if (code != Success) {
        // Done after whichever failure, so that no partly made archive stays under that name.
        QFile::remove(archive);
        if (show)
            MsgBox(zipText(QStringLiteral("Ошибка при архивации: "), code, archive, files.join(QLatin1Char(' ')), QString()),
                   MessageSeam::Critical);
    }
    return code;
}

int UnzipArchive(const QString &archive, const QString &folder, bool show, const UnzipRules &rules, QString *reason)
{
    QString why;
    const int code = unpack(archive, folder, rules, why);
    if (code == Success)
        return code;
    const QString prefix = QStringLiteral("Ошибка при распаковке архива: ");
    // The reason from unpack is used for a refused entry and for a file that opens but is no valid
    // zip. A file that cannot be opened also leaves a reason, yet it gets the wrong-name text from
    // zipText.
    const QString text = code == RefusedEntry || (!why.isEmpty() && code == InternalError)
        ? prefix + why + QLatin1Char('.')
        : zipText(prefix, code, archive, QString(), folder);
    // Set on failure alone; after success the caller's string keeps what it held.
    if (reason)
        *reason = text;
    if (show)
        MsgBox(text, MessageSeam::Critical);
    return code;
}

} // namespace mdlZip
