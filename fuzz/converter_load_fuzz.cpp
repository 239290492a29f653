// libFuzzer target of the converter's load of an own-scheme XML file: any bytes are written as a
// file and transferred into a unit that keeps its rows in memory. Nothing may crash or hang;
// every row the unit gets has one value per field, every table opened is closed again, and a
// result comes only with success.
#include "platform/converter/ConvEngine.h"
#include "platform/converter/ConvParamList.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

// The unit is the destination of a transfer and also hands itself out as its own database. Tables
// opened by the engine are stacked, so requests for fields, rows and closing refer to the one
// opened last. The fuzz entry point writes the input to a file, transfers it into a fresh unit,
// then checks the open count and the result against the status. A broken rule ends in abort, which
// libFuzzer reports as a crash.
class CheckingUnit : public IConvApp, public IAppDB
{
public:
    QString schemes;
    int open = 0;
    int rows = 0;

    ConvStatus GetUnitInfo(const QVariant &, QVariant &r) override
    {
        r = QVariantList{ConvList::row(QStringLiteral("schemesPath"), schemes)};
        return {};
    }
    // The unit lives on the fuzz function's stack, so the receiver must not delete this pointer.
    ConvStatus GetDBInterf(const QVariant &, QVariant &, IAppDB *&db) override { db = this; return {}; }
    ConvStatus SetParams(const QVariant &, QVariant &) override { return {}; }
    ConvStatus IsReady() override { return {}; }
    ConvStatus SelectDocument(const QVariant &, QVariant &) override { return {}; }
    ConvStatus CustomAction(const QVariant &, QVariant &) override { return {}; }
    ConvStatus OpenTable(const QString &name, const QVariant &, QVariant &) override
    {
        // An unknown table has no fields and is refused without being counted, so it needs no
        // close.
        if (!fields(name).isEmpty())
            ++open, m_tables.append(name);
        return fields(name).isEmpty() ? ConvStatus::failure(ConvStatus::kUnitFailure, QString(), QString())
                                      : ConvStatus::success();
    }
    ConvStatus SetFilter(const QVariant &, const QVariant &, QVariant &) override { return {}; }
    ConvStatus GetFields(QVariant &f, const QVariant &, QVariant &) override
    {
        f = fields(m_tables.last());
        return {};
    }
    ConvStatus RowValues(QVariant &, const QVariant &, QVariant &) override
    {
        return ConvStatus::failure(ConvStatus::kUnitFailure, QString(), QString());
    }
    ConvStatus CloseTable(const QVariant &, QVariant &) override
    {
        // Checked on the spot, because a surplus close could otherwise cancel out a missing one
        // and leave the final count at zero.
        if (open <= 0)
            std::abort();
        --open;
        m_tables.removeLast();
        return {};
    }
    ConvStatus UpdateRow(QVariant &v, const QVariant &, QVariant &) override
    {
        // A value that is not a list converts to an empty one and fails here too, as both known
        // tables have three fields.
        if (v.toList().size() != fields(m_tables.last()).size())
            std::abort();
        ++rows;
        return {};
    }

private:
    static QVariantList fields(const QString &table)
    {
        if (table == QLatin1String("QENPRIM"))
            return {QStringLiteral("ND"), QStringLiteral("G542"), QStringLiteral("G022")};
        if (table == QLatin1String("QENDOP"))
            return {QStringLiteral("ND"), QStringLiteral("G32"), QStringLiteral("G35")};
        return {};
    }
    // Names of the open tables, innermost last; its length equals open.
    QStringList m_tables;
};

// QENDOP is nested in QENPRIM and linked by ND, a field both tables have.
const char *kScheme = R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:zc="urn:zilmor:converter">
  <xsd:element name="QENPRIM"><xsd:complexType><xsd:sequence>
    <xsd:element name="QENDOP" zc:link="ND"><xsd:complexType><xsd:sequence/></xsd:complexType></xsd:element>
  </xsd:sequence></xsd:complexType></xsd:element></xsd:schema>)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The process id keeps fuzzers running side by side out of each other's files.
    static const QString folder = QDir::temp().filePath(QStringLiteral("converter-fuzz-%1").arg(getpid()));
    // Runs once per process; the file is flushed and closed as the lambda ends, before a transfer
    // can read it.
    static const bool made = [] {
        QDir().mkpath(folder);
        QFile scheme(folder + QStringLiteral("/qnaa.xsd"));
        return scheme.open(QIODevice::WriteOnly) && scheme.write(kScheme) > 0;
    }();
    if (!made)
        std::abort();
    const QString path = folder + QStringLiteral("/in.xml");
    QFile file(path);
    // Truncation keeps the tail of a longer earlier input out of this one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    CheckingUnit unit;
    unit.schemes = folder + QLatin1Char('/');
    ConvParamList params;
    params.Set(QStringLiteral("srcTransferMode"), 2);
    params.Set(QStringLiteral("srcDocFile"), path);
    params.Set(QStringLiteral("destTransferMode"), 1);
    // Stored as the interface type, since a variant holding a CheckingUnit pointer would have a
    // different type. The pointer is raw, so the unit has to outlive the transfer.
    params.Set(QStringLiteral("destUnitInt"), QVariant::fromValue<IConvApp *>(&unit));
    params.Set(QStringLiteral("destSchemeId"), QStringLiteral("qnaa"));
    ConvEngine engine;
    QVariant result;
    const ConvStatus status = engine.Transfer(params.Get(), result);
    // A refused input is no finding: a failed status with an invalid result and no open table
    // passes.
    if (unit.open != 0 || status.ok() != result.isValid())
        std::abort();
    return 0;
}
