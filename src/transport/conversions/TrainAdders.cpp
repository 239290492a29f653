/*
 * Keeps what the declarations of one run share: adding recordsets and column widths by table,
 * firms by the party's texts, and sample values by kind. Each request looks in its map first and
 * does the costly work only on a miss. The maps live as long as the object.
 */
#include "transport/conversions/TrainAdders.h"

#include "documents/boxes/mdlGrafaTemplates.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/errors/PendingError.h"
#include "reference/firms/FirmInfo.h"
#include "reference/firms/mdlFirmsService.h"
#include "foundation/db/Recordset.h"
#include "shell/databases/ProgramDatabases.h"
#include "transport/conversions/ConversionWrite.h"

namespace mdlReadWrite {

// Defined here, where Recordset is a complete type; the header only declares it, and deleting the
// recordsets of m_adders needs the full class.
TrainAdders::TrainAdders() = default;
TrainAdders::~TrainAdders() = default;

Recordset *TrainAdders::of(const QString &table)
{
    // A missing table gets an empty slot. After a failed open the slot does not pass the test
    // below, so the next call tries again.
    std::unique_ptr<Recordset> &slot = m_adders[table];
    if (slot && slot->isOpen())
        return slot.get();
    const bool go = WriteStep([&] {
        slot = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"),
                               Recordset::Dynaset);
        return slot && slot->isOpen();
    });
    // Once set it stays set, even if a later table opens; a null result without it means a failure
    // other than a cancel.
    m_cancelled = m_cancelled || !go;
    return slot && slot->isOpen() ? slot.get() : nullptr;
}

const QHash<QString, int> &TrainAdders::columnWidths(const QString &table)
{
    const auto known = m_widths.constFind(table);
    if (known != m_widths.cend())
        return *known;
    QHash<QString, int> widths;
    for (const DbTypes::FieldInfo &f : gArchiveDb->columns(table))
        widths.insert(f.name.toUpper(), f.type == DbTypes::Memo ? 0 : f.size);
    PendingError::clear();
    // Use the reference before asking for another table: a later insert into the hash can move its
    // values.
    return *m_widths.insert(table, widths);
}

bool TrainAdders::findFirm(FirmInfo &firm, Database *db)
{
    // Built before SaveFirm fills firm in, so that the next party with the same five texts finds
    // the entry.
    const QStringList key {firm.Name, firm.Address, firm.OKPO, firm.INN, firm.RailCode};
    const auto known = m_firms.constFind(key);
    if (known != m_firms.cend()) {
        firm = *known;
        return true;
    }
    if (!mdlFirmsService::SaveFirm(firm, true, db))
        return false;
    m_firms.insert(key, firm);
    return true;
}

namespace {

bool empty(const QVariant &v)
{
    // A number 0 is not empty, so a sample does not replace it.
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

void TrainAdders::fillFromSamples(int kind, Recordset &header)
{
    const auto known = m_samples.constFind(kind);
    if (known != m_samples.cend()) {
        // Samples are kept by field index, so the headers of a run need the same columns in the
        // same order.
        for (const auto &[index, value] : *known)
            if (empty(header.value(index)))
                header.setValue(index, value);
        return;
    }
    QVector<QVariant> before(header.fieldCount());
    for (int i = 0; i < header.fieldCount(); ++i)
        before[i] = header.value(i);
    mdlGrafaTemplates::FillRecordFromSamples(kind, header, true);
    PendingError::clear();
    QList<QPair<int, QVariant>> filled;
    for (int i = 0; i < header.fieldCount(); ++i) {
        const QVariant after = header.value(i);
        // Only a field that went from empty to filled counts as a sample: Null before and "1"
        // after is kept, "2" before is not.
        if (empty(before.at(i)) && !empty(after))
            filled.append({i, after});
    }
    m_samples.insert(kind, filled);
}

} // namespace mdlReadWrite
