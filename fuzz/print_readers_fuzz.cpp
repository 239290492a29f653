// libFuzzer target of the print engine's readers: any bytes are read as a
// report file and as a form file; an accepted report's expressions are
// evaluated against a host that answers every request, and an accepted form
// is written and read again. Nothing may crash or hang, and a refused file
// must name its line.
#include "platform/printprocessor/FormFile.h"
#include "platform/printprocessor/ReportFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// size: the most lines the bytes can have (the XML reader also breaks at a lone CR)
void mustNameALine(const PrintFileError &error, qsizetype size)
{
    if (error.text.isEmpty() || error.line < 1 || error.line > size + 1)
        std::abort();
}

QVariant host(const QString &name, const QVariantList &args)
{
    return name.size() % 2 ? QVariant(int(args.size())) : QVariant(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    PrintFileError error;
    if (const auto report = ReportFiles::parse(bytes, QStringLiteral("F.RPT"), &error)) {
        for (const ReportBand &band : report->bands)
            for (const ReportField &f : band.fields + band.items)
                ReportExpressions::evaluate(f.value, host);
    } else {
        mustNameALine(error, bytes.count('\n') + bytes.count('\r') + 1);
    }
    error = {};
    if (const auto form = FormFiles::parse(bytes, QStringLiteral("F.LYD"), &error)) {
        PrintFileError again;
        if (!FormFiles::parse(FormFiles::toXml(*form), QStringLiteral("F.LYD"), &again))
            std::abort(); // what the writer writes the reader must take
    } else {
        mustNameALine(error, bytes.count('\n') + bytes.count('\r') + 1);
    }
    return 0;
}
