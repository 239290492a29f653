#include "archive/dbf/mdlReadWriteCopyRecord.h"

#include "archive/dbf/DbfUtilities.h"

#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "reference/info/mdlInfo.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QSet>

#include <array>

namespace mdlReadWrite {

namespace {

void reportPending()
{
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError();
}

bool convertCustomsCode(Recordset &source, Recordset &target, const ConverterPair &pair)
{
    if (!IsCustomsCodeField(pair.FieldIn))
        return false;
    QString code;
    const QString nd = source.hasField(QStringLiteral("ND")) ? source.value(QStringLiteral("ND")).toString() : QString();
    const int index = target.fieldIndex(pair.FieldOut);
    const int size = index >= 0 ? target.fieldInfo(index).size : 0;
    if (!mdlInfo::ConvertCustomsCodeLen(source.value(pair.FieldIn), pair.FieldIn, size, code, nd, true))
        return false;
    if (!target.setValue(pair.FieldOut, code))
        reportPending();
    return true;
}

// Whether the file's column is spread over parts: the pair's own mark, else
// looked up once for the layouts and kept in spread (-1 while unknown).
bool isSpread(Recordset &file, const QString &name, const ConverterPair &pair, qint8 &spread)
{
    if (pair.Spread >= 0)
        return pair.Spread == 1;
    if (spread < 0)
        spread = DbfUtilities::IsSpreadField(&file, name) ? 1 : 0;
    return spread == 1;
}

bool copySpreadText(bool writing, Recordset &source, Recordset &target, const ConverterPair &pair, int in, int out,
                    qint8 &spread)
{
    if (writing) {
        if (!isSpread(target, pair.FieldOut, pair, spread))
            return false;
        const QVariant value = source.value(in);
        DbfUtilities::SetLongFieldValue(&target, pair.FieldOut, value.isNull() ? QString() : value.toString());
        return true;
    }
    if (!isSpread(source, pair.FieldIn, pair, spread))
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

// The columns of each pair of a converter between two layouts. Kept with
// copies of the converter and of both layouts: while a copy is kept its data
// stays where it is, so the same addresses mean the same lists.
struct ResolvedColumns
{
    QList<ConverterPair> converter;
    QList<DbTypes::FieldInfo> source;
    QList<DbTypes::FieldInfo> target;
    QVector<int> in;
    QVector<int> out;
    QVector<qint8> spreadIn;  // the source's column spread over parts (-1 while unknown)
    QVector<qint8> spreadOut; // the same for the target's
};

template<class T>
bool sameList(const QList<T> &a, const QList<T> &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// Looked up once for the converter and the layouts, not for every record
// (the header and the goods take turns, so a few are kept).
ResolvedColumns &resolvedColumns(const QList<ConverterPair> &converter, const Recordset &source,
                                       const Recordset &target)
{
    static std::array<ResolvedColumns, 8> kept;
    static size_t next = 0;
    const QList<DbTypes::FieldInfo> sourceFields = source.fields();
    const QList<DbTypes::FieldInfo> targetFields = target.fields();
    for (ResolvedColumns &r : kept)
        if (!r.converter.isEmpty() && sameList(r.converter, converter) && sameList(r.source, sourceFields)
            && sameList(r.target, targetFields))
            return r;
    ResolvedColumns &r = kept[next];
    next = (next + 1) % kept.size();
    r = {converter, sourceFields, targetFields, QVector<int>(converter.size()), QVector<int>(converter.size()),
         QVector<qint8>(converter.size(), -1), QVector<qint8>(converter.size(), -1)};
    for (qsizetype i = 0; i < converter.size(); ++i) {
        r.in[i] = source.fieldIndex(converter.at(i).FieldIn);
        r.out[i] = target.fieldIndex(converter.at(i).FieldOut);
    }
    return r;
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

void ResetCustomsCodeConverter()
{
    mdlInfo::ResetConvertCustomsCodeAnswer();
}

void CopyRecordByConverter(bool writing, Recordset *source, Recordset *target, const QList<ConverterPair> &converter,
                           bool *dontShowAgain)
{
    if (!source || !target || !source->isOpen() || !target->isOpen() || converter.isEmpty())
        return;
    // No record is EOF too: the rows are not counted (a count query per record copied).
    if (source->isEOF() || source->isBOF())
        return;
    // "Переводить в верхний регистр", as the settings hold it for every rule of the write.
    const bool upperCase = gUpperCase;
    ResolvedColumns &columns = resolvedColumns(converter, *source, *target);
    for (qsizetype i = 0; i < converter.size(); ++i) {
        const ConverterPair &pair = converter.at(i);
        if (!pair.InUsable || !pair.OutUsable)
            continue;
        const int in = columns.in.at(i);
        const int out = columns.out.at(i);
        if (in < 0 || out < 0)
            continue;
        if (writing && convertCustomsCode(*source, *target, pair))
            continue;
        if (copySpreadText(writing, *source, *target, pair, in, out,
                           writing ? columns.spreadOut[i] : columns.spreadIn[i]))
            continue;
        zavUtilitiesDB::SetFieldValue(source->value(in), Field(target, out), upperCase, writing, false,
                                      dontShowAgain);
        PendingError::clear();
    }
}

} // namespace mdlReadWrite
