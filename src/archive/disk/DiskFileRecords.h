#pragma once

#include "platform/dbf/DbfFile.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

class Recordset;

namespace mdlReadWrite {

// The records of a set file kept as they are, in their bytes: the records of
// one document are found through an index of a column and are turned into
// values only then, so a set of hundreds of megabytes is never held as
// values. The records stay in the file and are read when looked up (a file
// with memo texts is kept in memory instead, its memo with it). The structure
// is a recordset in memory with the file's fields and no rows (owned by the
// caller; it must outlive this).
class DiskFileRecords
{
public:
    // Records held in memory.
    DiskFileRecords(DbfFile records, Recordset &structure);
    // Records left in the file at path; layout: its columns as the working
    // copy has them, without records.
    DiskFileRecords(const QString &path, DbfFile layout, Recordset &structure);

    // The records whose column holds the text, in the file's order, as a
    // snapshot in memory with the structure's fields; null (pending) when the
    // file has no such column. A record the file no longer has is left out.
    std::unique_ptr<Recordset> rowsWhere(const QString &column, const QString &value);

private:
    using Index = QHash<QString, QVector<qint64>>; // the records of each text: rows, or offsets in the file
    Index indexOf(int column) const;
    Index indexOfFile(int column);
    bool readRecord(qint64 offset, QByteArray &bytes);

    DbfFile m_records; // the records, or only the layout when they stay in the file
    Recordset &m_structure;
    QFile m_file;
    bool m_inFile = false;
    qint64 m_headerLength = 0; // of the file the records stay in
    QHash<int, Index> m_indexes;
};

} // namespace mdlReadWrite
