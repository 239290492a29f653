/*
 * Feeds a file to zlib's crc32 in 64 KB pieces, each call continuing from the last value; an empty
 * file gives 0 too, the starting value.
 */
#include "platform/tools/FileCrc32.h"

#include <QFile>

#include <zlib.h>

namespace FileCrc32 {

quint32 OfFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            return 0;
        if (got == 0)
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(got));
    }
    return quint32(crc);
}

} // namespace FileCrc32
