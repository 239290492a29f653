#pragma once

#include "platform/dbf/DbfFile.h"

#include <QDate>
#include <QString>

#include <initializer_list>

#include <gtest/gtest.h>

// The customs reference files of the warehouses (skladtm.dbf, skladbx.dbf) as
// the customs publish them: code page 866, one record per warehouse.
namespace WarehouseFiles {

struct Warehouse
{
    const char *kodt;
    const char *nlic;
    const char *name;
    const char *address = "";
};

inline void write(const QString &path, std::initializer_list<Warehouse> rows)
{
    DbfFile file = DbfFile::create({{QStringLiteral("KODT"), 'C', 8}, {QStringLiteral("NLIC"), 'C', 20},
                                    {QStringLiteral("PR_PER"), 'C', 1}, {QStringLiteral("DLIC"), 'D', 8},
                                    {QStringLiteral("DEND"), 'D', 8}, {QStringLiteral("NAME"), 'C', 60},
                                    {QStringLiteral("ADRES"), 'C', 60}, {QStringLiteral("TELEFS"), 'C', 20},
                                    {QStringLiteral("INN"), 'C', 12}},
                                   CodePage::Page::Cp866);
    for (const Warehouse &w : rows) {
        const int row = file.appendBlankRecord();
        file.setValue(row, 0, QString::fromUtf8(w.kodt));
        file.setValue(row, 1, QString::fromUtf8(w.nlic));
        file.setValue(row, 2, QStringLiteral("А"));
        file.setValue(row, 3, QDate(2020, 3, 1));
        file.setValue(row, 5, QString::fromUtf8(w.name));
        file.setValue(row, 6, QString::fromUtf8(w.address));
        file.setValue(row, 7, QStringLiteral("8-812-111-22-33"));
    }
    ASSERT_TRUE(file.save(path));
}

} // namespace WarehouseFiles
