#include "archive/dbf/mdlReadWriteCopyRecord.h"

#include "archive/dbf/DbfUtilities.h"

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

bool copySpreadText(bool writing, Recordset &source, Recordset &target, const ConverterPair &pair)
{
    if (writing) {
        if (!DbfUtilities::IsSpreadField(&target, pair.FieldOut))
            return false;
        const QVariant value = source.value(pair.FieldIn);
        DbfUtilities::SetLongFieldValue(&target, pair.FieldOut, value.isNull() ? QString() : value.toString());
        return true;
    }
    if (!DbfUtilities::IsSpreadField(&source, pair.FieldIn))
        return false;
    const QString text = DbfUtilities::GetLongFieldValue(&source, pair.FieldIn);
    const DbTypes::FieldInfo &field = target.fieldInfo(target.fieldIndex(pair.FieldOut));
    bool written = true;
    if (field.type == DbTypes::Text)
        written = target.setValue(pair.FieldOut, field.size > 0 ? text.left(field.size) : text);
    else if (field.type == DbTypes::Memo)
        written = target.setValue(pair.FieldOut, text);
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
    if (source->recordCount() == 0 || source->isEOF() || source->isBOF())
        return;
    const bool upperCase = upperCaseSetting();
    for (const ConverterPair &pair : converter) {
        if (!pair.InUsable || !pair.OutUsable || !source->hasField(pair.FieldIn) || !target->hasField(pair.FieldOut))
            continue;
        if (writing && convertCustomsCode(*source, *target, pair))
            continue;
        if (copySpreadText(writing, *source, *target, pair))
            continue;
        zavUtilitiesDB::CopyFieldValue(*source, *target, pair.FieldIn, pair.FieldOut, upperCase, writing, false,
                                       dontShowAgain);
    }
}

} // namespace mdlReadWrite
