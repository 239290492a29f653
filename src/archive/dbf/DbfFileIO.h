#pragma once

#include <QByteArray>
#include <QString>

class DbfFile;

// Whole-file reads and writes of the DBF copies, each step repeated while the
// file error handler answers Retry. Writing goes to a temporary file in the
// target's folder that replaces the target only when complete.
namespace DbfFileIO {

bool readWhole(const QString &path, QByteArray &bytes, const QString &place);
bool writeWhole(const QString &path, const QByteArray &bytes, const QString &place);
// The table's image (header, records, end byte), written without building it.
bool writeTable(const QString &path, const DbfFile &table, const QString &place);

// The critical "Файл ... не соответствует формату DBF".
void showFormatMessage(const QString &path);

} // namespace DbfFileIO
