// libFuzzer target of the DBF reader: any bytes are parsed as a table, every
// cell of an accepted table is read, and the layout copies run over them;
// the bytes are read as memo files and as the text of a .cpg file too.
// Nothing may crash, hang or read outside the image.
#include "archive/dbf/DbfByteCopies.h"
#include "platform/dbf/DbfCodePage.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfMemoFile.h"
#include "platform/dbf/NtxIndex.h"

#include <QDate>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    DbfFile file;
    if (file.parse(bytes)) {
        const int rows = std::min(file.recordCount(), 64);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < file.columns().size(); ++column)
                (void)file.value(row, column);
        (void)file.toBytes();
        if (!file.columns().isEmpty() && file.recordCount() <= 2000)
            (void)NtxIndex::build(file, file.columns().first().name);
    }
    for (const auto style : {DbfMemoFile::Style::Dbase3, DbfMemoFile::Style::Dbase4, DbfMemoFile::Style::FoxPro}) {
        DbfMemoFile memo = DbfMemoFile::fromBytes(bytes.left(2048), style);
        for (quint32 block : {0u, 1u, 2u, 3u, 8u, 0x7FFFFFFFu, 0xFFFFFFFFu})
            (void)memo.text(block);
        if (bytes.size() < 64)
            (void)memo.text(memo.append(bytes));
    }
    (void)DbfCodePage::pageNamedByCpgText(bytes.left(64));
    const QDate today(2026, 12, 21);
    (void)DbfByteCopies::splitLongFields(bytes, false, today);
    DbfByteCopies::Split split = DbfByteCopies::splitLongFieldsInPlace(QByteArray(bytes), false, today);
    DbfFile parts;
    if (split.failure == DbfByteCopies::None && parts.parse(split.header, std::move(split.records))) {
        const int rows = std::min(parts.recordCount(), 64);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < parts.columns().size(); ++column)
                (void)parts.value(row, column);
    }
    (void)DbfByteCopies::cutLongFields(bytes, false, today);
    (void)DbfByteCopies::joinLongFields(bytes, today);
    (void)DbfByteCopies::widenFields(bytes, {{QStringLiteral("A"), 300}}, today);
    return 0;
}
