#pragma once

#include <QString>

// The CRC-32 of a file's contents (the zlib polynomial), read in chunks.
namespace FileCrc32 {

// 0 when the file cannot be read.
quint32 OfFile(const QString &path);

} // namespace FileCrc32
