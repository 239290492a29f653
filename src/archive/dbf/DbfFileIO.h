#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class DbfFile;

// Whole-file reads and writes of the DBF copies, each step repeated while the
// file error handler answers Retry. Writing goes to a temporary file in the
// target's folder that replaces the target only when complete.
namespace DbfFileIO {

// Records encoded before each write of a table made slice by slice: a few
// megabytes of the widest layouts.
constexpr int SliceRecords = 256;

bool readWhole(const QString &path, QByteArray &bytes, const QString &place);
// Only the header (its length as the file's first bytes give it).
bool readHeader(const QString &path, QByteArray &bytes, const QString &place);
bool writeWhole(const QString &path, const QByteArray &bytes, const QString &place);
// The table's image (header, records, end byte), written without building it.
bool writeTable(const QString &path, const DbfFile &table, const QString &place);

// A table made slice by slice, never whole in memory: the header (its record
// count already set), then for each slice fill(slice, first, end) appends the
// records first .. end - 1 to the emptied slice, which is written; the end
// byte. A fill that gives false stops the write: nothing is written and
// nothing is asked. Each try starts from an empty copy of the slice given;
// the slice holds the last try's memo texts.
bool writeTableInSlices(const QString &path, const QByteArray &header, DbfFile &slice, int count,
                        const std::function<bool(DbfFile &slice, int first, int end)> &fill, const QString &place);
// The critical "Файл ... не соответствует формату DBF".
void showFormatMessage(const QString &path);

} // namespace DbfFileIO
