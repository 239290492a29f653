#pragma once

#include "platform/dbf/DbfFile.h"

#include <QFile>
#include <QString>
#include <QVector>

class Recordset;

// A DBF file written while its records are still being made: each time, the
// records a recordset holds are encoded and written at once (and may then be
// forgotten there), so a set of hundreds of megabytes never stands whole in
// memory. The file takes the structure of another file (its long texts whole
// again with joinParts); the header counts the records when it is finished.
// Meant for a working copy that replaces the real file only once finished:
// the target is written in place. Failures are shown; a write that fails may
// be retried through the file error handler.
class DbfRecordsWriter
{
public:
    bool open(const QString &structurePath, const QString &target, bool joinParts);
    bool isOpen() const { return m_file.isOpen(); }
    // Every record the recordset holds, after those written before.
    bool append(const Recordset &rows);
    // The record count, the end byte and the memo file; the file is closed.
    bool finish();
    void close();

private:
    bool writeAt(qint64 at, const QByteArray &bytes);

    QFile m_file;
    DbfFile m_out;
    QByteArray m_header;
    QVector<int> m_from;
    int m_written = 0;
};
