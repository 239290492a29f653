/*
 * Keeps the filter and search field settings of a document kind under the current user's registry
 * key as numbered text records. WriteDefault builds them from the columns of a grid and
 * ReadRecords returns them, while ItemOf and WithItem work on one record's text without touching
 * the registry.
 */
#include "archive/chooser/FilterConfiguration.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

namespace FilterConfiguration {

namespace {

const QChar kSeparator = QLatin1Char(';');

QString valueName(int number)
{
    return QStringLiteral("Field") + QString::number(number);
}

} // namespace

QString KeyPath(int docKind)
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\Filter_") + QString::number(docKind));
}

QString ItemOf(const QString &record, int k)
{
    return record.split(kSeparator).value(k);
}

// The closing separator makes split() yield one empty item too many; dropping it keeps the record
// from growing with each edit. An empty record with k=2 and value x becomes ";;x;".
QString WithItem(const QString &record, int k, const QString &value)
{
    QStringList items = record.split(kSeparator);
    if (record.endsWith(kSeparator))
        items.removeLast();
    while (items.size() <= k)
        items << QString();
    items[k] = value;
    return items.join(kSeparator) + kSeparator;
}

// A field ND that is not a date gives "1;ND;0;0;;1;1;1;"; for a date the fourth item is 1.
QString DefaultRecord(const QString &field, bool isDate)
{
    const QStringList items {QStringLiteral("1"), field, QStringLiteral("0"), isDate ? QStringLiteral("1") : QStringLiteral("0"),
                             QString(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    return items.join(kSeparator) + kSeparator;
}

int WriteDefault(int docKind, TDBGrid &grid, const Recordset *rs)
{
    int count = 0;
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        const TDBColumn column = grid.Columns(i);
        if (!column.Visible() || column.DataField().isEmpty())
            continue;
        // Without rs, or when rs lacks the field, the column counts as not a date.
        const int field = rs ? rs->fieldIndex(column.DataField()) : -1;
        const bool isDate = field >= 0 && rs->fieldInfo(field).type == DbTypes::Date;
        WriteRecord(docKind, ++count, DefaultRecord(column.DataField(), isDate));
    }
    Registry().PutNumber(HKEY_CURRENT_USER, KeyPath(docKind), QStringLiteral("Count"), count);
    return count;
}

QStringList ReadRecords(int docKind)
{
    const QString key = KeyPath(docKind);
    const int count = Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, QStringLiteral("Count"), 0);
    QStringList records;
    // Numbering starts at 1. A missing value still adds an empty string, so list index i remains
    // record i+1.
    for (int n = 1; n <= count; ++n)
        records << Registry().GetValueAsString(HKEY_CURRENT_USER, key, valueName(n), QString());
    return records;
}

bool WriteRecord(int docKind, int number, const QString &record)
{
    return Registry().PutString(HKEY_CURRENT_USER, KeyPath(docKind), valueName(number), record);
}

} // namespace FilterConfiguration
