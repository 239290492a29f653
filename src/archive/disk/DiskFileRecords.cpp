#include "archive/disk/DiskFileRecords.h"

#include "archive/dbf/DbfTables.h"

#include "foundation/db/DbFailure.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"

namespace mdlReadWrite {

DiskFileRecords::DiskFileRecords(DbfFile records, Recordset &structure)
    : m_records(std::move(records)), m_structure(structure)
{
}

std::unique_ptr<Recordset> DiskFileRecords::rowsWhere(const QString &column, const QString &value)
{
    const int index = m_records.columnIndex(column);
    if (index < 0) {
        DbFailure::raise(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(column));
        return nullptr;
    }
    auto found = m_indexes.find(index);
    if (found == m_indexes.end()) {
        QHash<QString, QVector<int>> byText;
        for (int row = 0; row < m_records.recordCount(); ++row) {
            if (m_records.isDeleted(row))
                continue;
            const QVariant key = m_records.value(row, index);
            if (!DbTypes::isNullOrUnset(key))
                byText[key.toString()] << row;
        }
        found = m_indexes.insert(index, byText);
    }
    auto rows = m_structure.emptyInMemory(Recordset::Snapshot);
    QVector<QVariant> values;
    for (int row : found->value(value)) {
        DbfTables::RecordValues(m_records, row, values);
        rows->appendRow(std::move(values));
    }
    return rows;
}

} // namespace mdlReadWrite
