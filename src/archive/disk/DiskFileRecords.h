#pragma once

#include "platform/dbf/DbfFile.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

class Recordset;

namespace mdlReadWrite {

// The records of a set file kept as they were read, in their bytes: the
// records of one document are found through an index of a column and are
// turned into values only then, so a set of hundreds of megabytes is never
// held as values. The structure is a recordset in memory with the file's
// fields and no rows (owned by the caller; it must outlive this).
class DiskFileRecords
{
public:
    DiskFileRecords(DbfFile records, Recordset &structure);

    // The records whose column holds the text, in the file's order, as a
    // snapshot in memory with the structure's fields; null (pending) when the
    // file has no such column.
    std::unique_ptr<Recordset> rowsWhere(const QString &column, const QString &value);

private:
    DbfFile m_records;
    Recordset &m_structure;
    QHash<int, QHash<QString, QVector<int>>> m_indexes; // by column: the records of each text
};

} // namespace mdlReadWrite
