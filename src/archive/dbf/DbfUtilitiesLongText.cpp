/*
 * Treats a base column and the numbered parts right behind it in a recordset as one long text.
 * Reading, writing and the test for a spread field all find their columns through partColumns;
 * reading strings the values together, writing cuts the text by the column sizes. Writing changes
 * only the record being edited, and storing that record is left to the caller.
 */
#include "archive/dbf/DbfUtilities.h"

#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/errors/MessageSeam.h"

#include <limits>

namespace DbfUtilities {

namespace {

// The base column and its parts standing right after it: their positions.
QList<int> partColumns(Recordset &recordset, const QString &base)
{
    QList<int> columns;
    const int first = recordset.fieldIndex(base);
    if (first < 0)
        return columns;
    const QString baseName = recordset.fieldInfo(first).name;
    columns.append(first);
    // Parts must follow without a gap: with parts 1, 2 and 4 behind the base, the list ends after
    // part 2.
    for (int i = 1; i <= MaxParts && first + i < recordset.fieldCount(); ++i) {
        if (LongFieldPartNo(recordset.fieldInfo(first + i).name, baseName) != i)
            break;
        columns.append(first + i);
    }
    return columns;
}

// The characters a column holds; a memo holds any text.
int sizeOf(Recordset &recordset, int column)
{
    const DbTypes::FieldInfo &info = recordset.fieldInfo(column);
    // The bound for a column without a usable size is about 134 million characters.
    return info.type == DbTypes::Memo || info.size <= 0 ? std::numeric_limits<int>::max() / 16 : info.size;
}

} // namespace

QString GetLongFieldValue(Recordset *recordset, const QString &base)
{
    if (!zavUtilitiesDB::IsRecordsetUsable(recordset))
        return QString();
    QString text;
    for (const int column : partColumns(*recordset, base)) {
        const QVariant value = recordset->value(column);
        if (value.isValid() && !value.isNull())
            text += value.toString();
    }
    return text;
}

bool SetLongFieldValue(Recordset *recordset, const QString &base, const QString &text)
{
    if (!zavUtilitiesDB::IsRecordsetUsable(recordset) || recordset->editMode() == Recordset::EditNone)
        return false;
    const QList<int> columns = partColumns(*recordset, base);
    if (columns.isEmpty())
        return false;
    // The room is summed before the first value is set, so a text that is too long leaves all the
    // columns as they were.
    qint64 room = 0;
    for (const int column : columns)
        room += sizeOf(*recordset, column);
    if (text.size() > room) {
        MsgBox(QStringLiteral("Текст длиной ") + QString::number(text.size()) + QStringLiteral(" символов не умещается в поле ")
                   + recordset->fieldInfo(columns.first()).name + QStringLiteral(" (не более ") + QString::number(room)
                   + QStringLiteral(" символов) и не записан."),
               MessageSeam::Exclamation);
        return false;
    }
    // The parts after the end of the text are emptied, so no older tail stays.
    qsizetype at = 0;
    // With three columns of 10 and a text of 14 characters, the pieces are 10 and 4 characters,
    // then Null: mid() gives an empty string once the position lies past the end.
    for (const int column : columns) {
        const int size = sizeOf(*recordset, column);
        const QString piece = text.mid(at, size);
        if (!recordset->setValue(column, piece.isEmpty() ? DbTypes::null() : QVariant(piece)))
            return false;
        at += size;
    }
    return true;
}

bool IsSpreadField(Recordset *recordset, const QString &name)
{
    if (!zavUtilitiesDB::IsRecordsetUsable(recordset))
        return false;
    // A base without parts gives a list of one and an unknown name an empty list; both answer
    // false.
    return partColumns(*recordset, name).size() > 1;
}

} // namespace DbfUtilities
