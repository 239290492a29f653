/*
 * Reads and writes columns of a recordset's current row by name and tolerates columns the row
 * lacks. Reading rests on value() and writing on put(), to which putText() hands a text already
 * cut by width().
 */
#include "transport/conversions/ConversionFields.h"

#include "documents/boxes/mdlVisibility.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/PendingError.h"

namespace mdlReadWrite::ConversionFields {

QString text(const Recordset &rs, const QString &column)
{
    const QVariant v = value(rs, column);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

QVariant value(const Recordset &rs, const QString &column)
{
    const int index = rs.fieldIndex(column);
    return index < 0 ? DbTypes::null() : rs.value(index);
}

void put(Recordset &rs, const QString &column, const QVariant &value, bool oneLine)
{
    const Field field(rs, column);
    if (!field.isValid())
        return;
    bool silent = true;
    zavUtilitiesDB::SetFieldValue(value.isValid() ? value : DbTypes::null(), field, false, oneLine, false, &silent);
    // The error is cleared and nothing is returned, so a caller cannot tell from here whether the
    // value was stored.
    PendingError::clear();
}

void putText(Recordset &rs, const QString &column, const QString &text)
{
    const int w = width(rs, column);
    // Width 0 means no limit, so a memo takes the whole text; with width 10 a text of 12
    // characters loses its last two.
    put(rs, column, w > 0 ? text.left(w) : text);
}

int width(const Recordset &rs, const QString &column)
{
    const int index = rs.fieldIndex(column);
    if (index < 0 || rs.fieldInfo(index).type == DbTypes::Memo)
        return 0;
    return rs.fieldInfo(index).size;
}

bool userShowsBox(const QString &field)
{
    const int kind = mdlButtons::CurrentKind();
    const QString letter = mdlVisibility::ReadUserFlag(field, mdlVisibility::FlagPosition(kind), kind);
    // Either letter counts as shown; another letter or an empty flag gives false.
    return letter == QLatin1String("T") || letter == QLatin1String("L");
}

} // namespace mdlReadWrite::ConversionFields
