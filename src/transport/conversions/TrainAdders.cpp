#include "transport/conversions/TrainAdders.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "shell/databases/ProgramDatabases.h"
#include "transport/conversions/ConversionWrite.h"

namespace mdlReadWrite {

TrainAdders::TrainAdders() = default;
TrainAdders::~TrainAdders() = default;

Recordset *TrainAdders::of(const QString &table)
{
    std::unique_ptr<Recordset> &slot = m_adders[table];
    if (slot && slot->isOpen())
        return slot.get();
    const bool go = WriteStep([&] {
        slot = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"),
                               Recordset::Dynaset);
        return slot && slot->isOpen();
    });
    m_cancelled = m_cancelled || !go;
    return slot && slot->isOpen() ? slot.get() : nullptr;
}

} // namespace mdlReadWrite
