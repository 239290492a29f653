#include "archive/dbf/mdlReadWriteCopyRecord.h"

#include "archive/dbf/DbfUtilities.h"

#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

#include <QSet>

namespace mdlReadWrite {

namespace {

CustomsCodeConverter &customsCodeConverter()
{
    static CustomsCodeConverter converter;
    return converter;
}

bool upperCaseSetting()
{
    clsRegistry registry;
    return registry.GetValueAsBoolean(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\QENOptions")),
                                      QStringLiteral("UpperCase"), false);
}

void reportPending()
{
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError();
}

bool convertCustomsCode(Recordset &source, Recordset &target, const ConverterPair &pair)
{
    const CustomsCodeConverter &converter = customsCodeConverter();
    if (!converter || !IsCustomsCodeField(pair.FieldIn))
        return false;
    QString code;
    const QString nd = source.hasField(QStringLiteral("ND")) ? source.value(QStringLiteral("ND")).toString() : QString();
    if (!converter(source.value(pair.FieldIn), pair.FieldIn, target, pair.FieldOut, code, nd, true))
        return false;
    if (!target.setValue(pair.FieldOut, code))
        reportPending();
    return true;
}

bool isSpread(Recordset &file, const QString &name, const ConverterPair &pair)
{
    return pair.Spread >= 0 ? pair.Spread == 1 : DbfUtilities::IsSpreadField(&file, name);
}

bool copySpreadText(bool writing, Recordset &source, Recordset &target, const ConverterPair &pair, int in, int out)
{
    if (writing) {
        if (!isSpread(target, pair.FieldOut, pair))
            return false;
        const QVariant value = source.value(in);
        DbfUtilities::SetLongFieldValue(&target, pair.FieldOut, value.isNull() ? QString() : value.toString());
        return true;
    }
    if (!isSpread(source, pair.FieldIn, pair))
        return false;
    const QString text = DbfUtilities::GetLongFieldValue(&source, pair.FieldIn);
    const DbTypes::FieldInfo &field = target.fieldInfo(out);
    bool written = true;
    if (field.type == DbTypes::Text)
        written = target.setValue(out, field.size > 0 ? text.left(field.size) : text);
    else if (field.type == DbTypes::Memo)
        written = target.setValue(out, text);
    if (!written)
        reportPending();
    return true;
}

} // namespace

bool IsCustomsCodeField(const QString &name)
{
    // Asked for every column of every record copied: one look-up, not ten comparisons.
    static const QSet<QString> fields = {
        QStringLiteral("G29"),        QStringLiteral("G531"),       QStringLiteral("GA3"),     QStringLiteral("G551"),
        QStringLiteral("KODT_OTPR"),  QStringLiteral("DREAM_G531"), QStringLiteral("KODT_PD"), QStringLiteral("TAM_NAIM"),
        QStringLiteral("CUSTOM_OUT"), QStringLiteral("CUSTOMPOST"),
    };
    return fields.contains(name.toUpper());
}

void setCustomsCodeConverter(CustomsCodeConverter converter)
{
    customsCodeConverter() = std::move(converter);
}

void CopyRecordByConverter(bool writing, Recordset *source, Recordset *target, const QList<ConverterPair> &converter,
                           bool *dontShowAgain)
{
    if (!source || !target || !source->isOpen() || !target->isOpen() || converter.isEmpty())
        return;
    // No record is EOF too: the rows are not counted (a count query per record copied).
    if (source->isEOF() || source->isBOF())
        return;
    const bool upperCase = upperCaseSetting();
    for (const ConverterPair &pair : converter) {
        if (!pair.InUsable || !pair.OutUsable)
            continue;
        // Each column is looked up once for the pair.
        const int in = source->fieldIndex(pair.FieldIn);
        const int out = target->fieldIndex(pair.FieldOut);
        if (in < 0 || out < 0)
            continue;
        if (writing && convertCustomsCode(*source, *target, pair))
            continue;
        if (copySpreadText(writing, *source, *target, pair, in, out))
            continue;
        zavUtilitiesDB::SetFieldValue(source->value(in), Field(target, out), upperCase, writing, false,
                                      dontShowAgain);
        PendingError::clear();
    }
}

} // namespace mdlReadWrite
