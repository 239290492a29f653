/*
 * Renders a converter value as one line of text. JoinVariant handles a single value and passes
 * lists to JoinVariantArray, which measures the dimensions, walks the elements with an index per
 * dimension and calls JoinVariant for each element. The two therefore recurse into each other when
 * an element is itself a list that did not count as a dimension.
 */
#include "exchange/converter/mdlZavConvValuesAsText.h"

#include "platform/converter/ConvUnit.h"

#include <QVariantList>

namespace mdlZavConvValuesAsText {
namespace {

constexpr int kMaxDimensions = 5;

bool isArray(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList;
}

// The sizes of the dimensions: one per level of lists of equal size.
QList<qsizetype> dimensionsOf(const QVariant &value)
{
    // Two rows of 2 and 2 give sizes 2, 2. Rows of 2 and 3 give just 2, and so do two empty rows:
    // the inner lists then stay elements and print as nested ARRAY texts.
    QList<qsizetype> sizes;
    QVariant level = value;
    while (isArray(level)) {
        const QVariantList elements = level.toList();
        sizes.append(elements.size());
        if (elements.isEmpty())
            break;
        // -1 stands for a first element that is no list; the loop below then stops at the current
        // level.
        const qsizetype inner = isArray(elements.first()) ? elements.first().toList().size() : -1;
        for (const QVariant &element : elements)
            if (!isArray(element) || element.toList().size() != inner || inner == 0)
                return sizes;
        level = elements.first();
    }
    return sizes;
}

QVariant elementAt(const QVariant &value, const QList<qsizetype> &index)
{
    QVariant current = value;
    for (qsizetype at : index)
        current = current.toList().at(at);
    return current;
}

// Moves to the next element, the last dimension first; a dimension run
// through closes with ")" and the next one opens with "(". False at the end:
// the first dimension gets no closing mark of its own.
bool advance(QList<qsizetype> &index, const QList<qsizetype> &sizes, QString &text)
{
    // For sizes 2, 2 the index goes 0,0 to 0,1, then writes ")(" and goes to 1,0; after 1,1 it
    // writes ")" and ends.
    qsizetype i = sizes.size() - 1;
    for (;;) {
        if (++index[i] < sizes.at(i))
            return true;
        index[i] = 0;
        text += QLatin1Char(')');
        --i;
        if (i < 0 || (i == 0 && index[0] == sizes.at(0) - 1))
            return false;
        text += QLatin1Char('(');
    }
}

} // namespace

QString JoinVariant(const QVariant &Value, const QString &Separator)
{
    // An invalid variant also counts as null, so this test has to come before the next one.
    if (!Value.isValid())
        return QStringLiteral("<EMPTY>");
    if (Value.isNull())
        return QStringLiteral("<NULL>");
    if (isArray(Value))
        return JoinVariantArray(Value, Separator);
    if (Value.typeId() == QMetaType::QString)
        return QLatin1Char('"') + Value.toString() + QLatin1Char('"');
    if (Value.canConvert<IConvApp *>() && Value.typeId() == qMetaTypeId<IConvApp *>())
        return QStringLiteral("<OBJECT>");
    return Value.toString();
}

QString JoinVariantArray(const QVariant &Value, const QString &Separator)
{
    QString text = QStringLiteral("ARRAY");
    const QList<qsizetype> sizes = dimensionsOf(Value);
    if (sizes.isEmpty())
        return text;
    if (sizes.size() > kMaxDimensions)
        return text + QStringLiteral("JoinVariantArray ERROR mdlZavConvValuesAsText 9 Индекс выходит за пределы допустимого диапазона");
    text += QLatin1Char('(');
    if (sizes.first() == 0)
        return text + QLatin1Char(')');
    QList<qsizetype> index(sizes.size(), 0);
    for (;;) {
        // No separator directly after an opening bracket, so each row starts with its first
        // element.
        if (!text.endsWith(QLatin1Char('(')))
            text += Separator;
        text += JoinVariant(elementAt(Value, index), Separator);
        if (!advance(index, sizes, text))
            return text;
    }
}

} // namespace mdlZavConvValuesAsText
