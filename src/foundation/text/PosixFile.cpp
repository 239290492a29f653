/*
 * Runs single POSIX calls and hands back errno straight after the failing one, before another call
 * can change it. Paths are first encoded to the file system's 8-bit form, and one with a NUL
 * inside is refused there. A descriptor is opened, checked and closed within one function, so the
 * caller never holds one.
 */
#include "foundation/text/PosixFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PosixFile {
namespace {

bool encode(const QString &path, QByteArray &out)
{
    // A C string ends at its first NUL, so the system would otherwise act on a shorter path than
    // the one given.
    if (path.contains(QChar(0)))
        return false;
    out = QFile::encodeName(path);
    return true;
}

int openPath(const QString &path, int flags, int &fd, unsigned mode = 0)
{
    QByteArray name;
    if (!encode(path, name))
        return EINVAL;
    fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
    return fd < 0 ? errno : 0;
}

int fileKindError(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    return S_ISREG(st.st_mode) ? 0 : EINVAL;
}

int readOpen(int fd, QByteArray &bytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return 0;
        if (got < 0) {
            // A signal broke in before any byte arrived; the read is simply repeated.
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.append(buffer, got);
    }
}

int pathCall(const QString &path, int (*call)(const char *))
{
    QByteArray name;
    if (!encode(path, name))
        return EINVAL;
    return call(name.constData()) == 0 ? 0 : errno;
}

} // namespace

int readAll(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    int fd = -1;
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the kind is checked
    // afterwards on the descriptor, so it is that of the file really read.
    int err = openPath(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, fd);
    if (err)
        return err;
    err = fileKindError(fd);
    if (!err)
        err = readOpen(fd, bytes);
    ::close(fd);
    // After a failure halfway through, the part already read is dropped.
    if (err)
        bytes.clear();
    return err;
}

int probeRead(const QString &path)
{
    int fd = -1;
    int err = openPath(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, fd);
    if (err)
        return err;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        err = EISDIR;
    ::close(fd);
    return err;
}

int createExclusive(const QString &path)
{
    int fd = -1;
    // O_EXCL makes an existing name an error (EEXIST), even a dangling link.
    const int err = openPath(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, fd, 0600);
    if (!err)
        ::close(fd);
    return err;
}

int removeEntry(const QString &path)
{
    return pathCall(path, ::unlink);
}

int makeDirectory(const QString &path, unsigned mode)
{
    QByteArray name;
    if (!encode(path, name))
        return EINVAL;
    return ::mkdir(name.constData(), mode) == 0 ? 0 : errno;
}

int removeDirectory(const QString &path)
{
    return pathCall(path, ::rmdir);
}

int changeDirectory(const QString &path)
{
    return pathCall(path, ::chdir);
}

bool isSymLink(const QString &path)
{
    QByteArray name;
    struct stat st {};
    return encode(path, name) && ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool entryExists(const QString &path)
{
    QByteArray name;
    struct stat st {};
    return encode(path, name) && ::lstat(name.constData(), &st) == 0;
}

} // namespace PosixFile
