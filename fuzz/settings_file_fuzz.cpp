// libFuzzer target of the settings file reader: any bytes are read whole as a REGEDIT4
// text. Nothing may crash or hang; a file that is not read holds no sections, and one that
// is read holds no NUL in a name or text, and each name once in its section.
#include "foundation/registry/clsRegistry.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QDir::temp().filePath(QStringLiteral("settings-fuzz-%1.reg").arg(getpid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    clsRegistry registry;
    const RegFileContents contents = registry.ReadRegFile(path);
    if (contents.status != RegFileContents::Status::Read) {
        if (!contents.sections.empty())
            std::abort();
        return 0;
    }
    for (const RegFileSection &section : contents.sections) {
        QSet<QString> names;
        for (const RegFileValue &value : section.values) {
            if (value.name.contains(QChar(0)) || value.text.contains(QChar(0)) || section.path.contains(QChar(0)))
                std::abort();
            if (names.contains(value.name.toLower()))
                std::abort();
            names.insert(value.name.toLower());
        }
    }
    return 0;
}
