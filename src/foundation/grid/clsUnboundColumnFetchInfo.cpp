/*
 * Holds one column definition, loaded from a record by Initialize, which turns Null or unset
 * values into empty text or the id 0. A RecordSource that begins with a dot is a reference instead
 * of a query: the rest of it is the FieldName of the definition whose lookup is to be used.
 */
#include "foundation/grid/clsUnboundColumnFetchInfo.h"

#include "foundation/db/Recordset.h"
#include "foundation/db/DbTypes.h"

namespace {

QString textOf(Recordset &record, const char *name)
{
    const QVariant v = record.value(QString::fromLatin1(name));
    return DbTypes::isNullOrUnset(v) ? QString() : v.toString();
}

} // namespace

void clsUnboundColumnFetchInfo::Initialize(Recordset &DataRecord)
{
    const QVariant id = DataRecord.value(QStringLiteral("clf_id"));
    m_clfId = DbTypes::isNullOrUnset(id) ? 0 : id.toInt();
    FieldName = textOf(DataRecord, "clf_fld");
    RecordSource = textOf(DataRecord, "RecordSource");
    DataBaseName = textOf(DataRecord, "DataBaseName");
    JoinOn = textOf(DataRecord, "JoinOn");
    Caption = textOf(DataRecord, "Caption");
}

QString clsUnboundColumnFetchInfo::RecordSourceRefer() const
{
    // ".city" gives "city"; a real query gives an empty string.
    return RecordSourceReferExists() ? RecordSource.mid(1) : QString();
}

QString clsUnboundColumnFetchInfo::RecordSourceReferMake(const QString &FieldNameReferTo)
{
    return QLatin1Char('.') + FieldNameReferTo;
}

bool clsUnboundColumnFetchInfo::RecordSourceReferExists() const
{
    return RecordSource.startsWith(QLatin1Char('.'));
}

bool clsUnboundColumnFetchInfo::ValidJoin() const
{
    return !JoinOn.isEmpty();
}

int clsUnboundColumnFetchInfo::ClfIdReference() const
{
    bool ok = false;
    const int id = FieldName.trimmed().toInt(&ok);
    // A numeric FieldName takes precedence over the stored id: "17" returns 17, while "city"
    // returns m_clfId.
    return ok ? id : m_clfId;
}
