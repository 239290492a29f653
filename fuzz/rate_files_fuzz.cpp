// libFuzzer target of the rate files: any bytes are read as the central bank's XML list and
// as a rate bulletin. Nothing may crash or hang, and every rate read must be one that may be
// written: finite, above 0 and in bounds, with a whole nominal in bounds.
#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaBulletin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

// Some currencies as the installed name table gives them.
QVector<mdlValuta::ValutaBinEntry> names()
{
    return {{840, QStringLiteral("ДОЛЛАР США"), QStringLiteral("ДОЛЛАР"), QStringLiteral("США"), QString()},
            {978, QStringLiteral("ЕВРО"), QStringLiteral("ЕВРО"), QString(), QString()},
            {392, QStringLiteral("ЯПОНСКАЯ ИЕНА"), QStringLiteral("ЯПОНСК"), QStringLiteral("ИЕН"), QString()},
            {756, QStringLiteral("ШВЕЙЦАРСКИЙ ФРАНК"), QStringLiteral("ШВЕЙЦАРСК"), QStringLiteral("ФРАНК"), QString()},
            {203, QStringLiteral("ЧЕШСКАЯ КРОНА"), QStringLiteral("ЧЕШСК"), QStringLiteral("КРОН"), QString()}};
}

void mustBeSane(const mdlValuta::RateTable &table, int count)
{
    if (count < 0 || count > table.size())
        std::abort();
    for (int i = 0; i < count; ++i) {
        const mdlValuta::XmlRateRecord &r = table.at(i);
        if (!mdlValuta::IsSaneRate(r.Okurs) || !(r.Nominal >= 1 && r.Nominal <= mdlValuta::kMostNominal)
            || r.NumCode <= 0 || r.NumCode > 999)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QDir::temp().filePath(QStringLiteral("rates-fuzz-%1/daily.xml").arg(getpid()));
    static const bool made = QDir().mkpath(QFileInfo(path).absolutePath());
    static const QVector<mdlValuta::ValutaBinEntry> table = names();
    (void)made;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
        file.close();
        mdlValuta::RateTable rates;
        mustBeSane(rates, mdlValuta::LoadCbrXml(path, rates));
    }
    mdlValuta::RateTable rates;
    QStringList refused;
    mustBeSane(rates, mdlValutaBulletin::ReadBulletin(bytes, table, QDate(2026, 12, 19), rates, &refused));
    for (const QString &text : {QString::fromLatin1(bytes.left(64)), QString::fromUtf8(bytes.left(64))})
        if (const auto value = mdlValuta::PlainPositiveDecimal(text, mdlValuta::kMostRate))
            if (!mdlValuta::IsSaneRate(*value))
                std::abort();
    return 0;
}
