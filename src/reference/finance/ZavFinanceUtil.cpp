/*
 * Exchanges data between declarations and the finance program. Fields of a record become named
 * parameters through a map, FinanceCall receives the list, and the values found in that same list
 * afterwards are written back through an answer map. FinanceSelect_doc does this for a document in
 * the archive and FinanceSelect_rs for a record the caller holds. SelectContract and
 * SelectAccounts use the same call but pass plain strings in and out and touch no record.
 */
#include "reference/finance/ZavFinanceUtil.h"

#include "documents/kinds/UtilitiesKinds.h"

#include "shell/databases/ProgramDatabases.h"
#include "shell/links/clsZAVFinance.h"

#include "foundation/db/Database.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"

#include <memory>

namespace ZavFinanceUtil {

namespace {

const QString Place = QStringLiteral("FinanceSelect_doc");

QString textOf(const QVariant &value)
{
    // Null becomes an empty text, which ParamsFromRecord then leaves out. A date with a time loses
    // the time and is sent as dd.MM.yyyy.
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

// The values of a column over every row, joined.
QString joinedOverRows(const Recordset &record, const QString &column, const QString &separator)
{
    QStringList values;
    // Rows are read by number, without a move to another row. Empty values are dropped and
    // repeated ones kept, so "A", "" and "B" give "A,B".
    const int index = record.fieldIndex(column);
    for (int row = 0; row < record.recordCount(); ++row)
        if (const QString value = textOf(record.valueAt(row, index)); !value.isEmpty())
            values << value;
    return values.join(separator);
}

std::shared_ptr<clsZAVProgramParam> param(const QString &name, const QString &value)
{
    return std::make_shared<clsZAVProgramParam>(name, value);
}

QString returned(const ZAVProgramParams &params, const QString &name)
{
    // The first parameter of that name wins, in any letter case. An absent parameter and an empty
    // one both give "", so ParamsToRecord tests for presence on its own.
    for (const auto &p : params)
        if (p && p->Name.compare(name, Qt::CaseInsensitive) == 0)
            return p->Value;
    return QString();
}

// Kinds 0 to 3 are the ones whose fields are sent and written back by FinanceSelect_doc.
bool isTransitDeclaration(int kind) { return kind >= 0 && kind <= 3; }

} // namespace

std::unique_ptr<Recordset> DocumentRecord(const QString &nd)
{
    std::unique_ptr<Recordset> record;
    Database *db = gArchiveDb.get();
    if (!db || !db->isOpen())
        return record;
    // The left join gives one row for each matching QENDOP row, and a single row when there are
    // none, so the header fields are available either way. The order by G32 also sets the order in
    // which ParamsFromRecord joins G442 and G446. The result is null when the archive is not open.
    zavUtilitiesDB::OpenRecordsetSafe(*db, record,
                                      QStringLiteral("SELECT QENPRIM.*, QENDOP.G442, QENDOP.G446 FROM QENPRIM "
                                                     "LEFT JOIN QENDOP ON QENPRIM.ND = QENDOP.ND WHERE QENPRIM.ND = ?1 "
                                                     "ORDER BY QENDOP.G32"),
                                      QStringLiteral("CollectDocData"), false, Recordset::Snapshot, false, {nd});
    return record;
}

namespace {

// The header row alone, to write the answer into.
std::unique_ptr<Recordset> headerRecord(const QString &nd)
{
    std::unique_ptr<Recordset> record;
    // A closed archive leaves the pointer null, which FinanceSelect_doc takes as nothing written.
    Database *db = gArchiveDb.get();
    if (db && db->isOpen())
        zavUtilitiesDB::OpenRecordsetSafe(*db, record, QStringLiteral("SELECT * FROM QENPRIM WHERE ND = ?1"),
                                          QStringLiteral("CollectDocData"), false, Recordset::Dynaset, false, {nd});
    return record;
}

} // namespace

QList<MapEntry> FinanceParamMap(int functionNo, bool answer)
{
    // Functions 4 and 5 alone have answer fields of their own. For other numbers the map is empty:
    // FinanceSelect_doc then writes nothing, while FinanceSelect_rs falls back to the request map.
    if (answer) {
        if (functionNo == 4)
            return {{QStringLiteral("CONTRACT_NO"), QStringLiteral("DeclContractNum"), {}},
                    {QStringLiteral("CONTRACT_DATE"), QStringLiteral("DeclContractDate"), {}}};
        if (functionNo == 5)
            return {{QStringLiteral("ACCOUNTNUM"), QStringLiteral("DeclAccountsNum"), {}}};
        return {};
    }
    const QString comma = QStringLiteral(",");
    // The request map is the same for all functions, and an entry holds the parameter, the column
    // and a separator. A separator means that the values of all rows are joined, as for G442 and
    // G446; without one the current row is read. TDECL_G022 is listed under two column names, and
    // ParamsFromRecord passes over a name the record does not have.
    return {{QStringLiteral("CONTRACT_NO"), QStringLiteral("DeclContractNum"), {}},
            {QStringLiteral("CONTRACT_DATE"), QStringLiteral("DeclContractDate"), {}},
            {QStringLiteral("AccountNum"), QStringLiteral("DeclAccountsNum"), {}},
            {QStringLiteral("TDECL_G07"), QStringLiteral("G07"), {}},
            {QStringLiteral("TDECL_G181"), QStringLiteral("G181"), {}},
            {QStringLiteral("TDECL_GB1"), QStringLiteral("GB1"), {}},
            {QStringLiteral("TDECL_G442"), QStringLiteral("G442"), comma},
            {QStringLiteral("TDECL_G446"), QStringLiteral("G446"), comma},
            {QStringLiteral("TDECL_G022"), QStringLiteral("G022"), {}},
            {QStringLiteral("TDECL_G022"), QStringLiteral("QENPRIM.G022"), {}},
            {QStringLiteral("TDECL_G082"), QStringLiteral("G082"), {}},
            {QStringLiteral("TDECL_STOFFNAME"), QStringLiteral("STOFFNAME"), {}},
            {QStringLiteral("TDECL_RWSNAME"), QStringLiteral("RWSNAME"), {}}};
}

int ParamsFromRecord(Recordset &record, const QList<MapEntry> &map, ZAVProgramParams &params)
{
    int count = 0;
    if (!record.hasCurrent())
        return 0;
    for (const MapEntry &entry : map) {
        if (entry.parameter.isEmpty() || !record.hasField(entry.column))
            continue;
        const QString value = entry.separator.isEmpty() ? textOf(record.value(entry.column))
                                                        : joinedOverRows(record, entry.column, entry.separator);
        if (value.isEmpty())
            continue;
        params.append(param(entry.parameter, value));
        ++count;
    }
    return count;
}

int ParamsToRecord(const ZAVProgramParams &params, const QList<MapEntry> &map, Recordset &record)
{
    int count = 0;
    if (!record.hasCurrent())
        return 0;
    for (const MapEntry &entry : map) {
        // Presence is checked apart from the value, so a parameter that came back empty still goes
        // to SetFieldText, while one that is absent leaves its field alone.
        bool found = false;
        for (const auto &p : params)
            found = found || (p && p->Name.compare(entry.parameter, Qt::CaseInsensitive) == 0);
        // The call to edit stands last in the condition, so the record is opened for editing only
        // when there is something to write. The fields are saved one by one, and a failed update
        // is cancelled before the next field is tried.
        if (!found || !record.hasField(entry.column) || !record.edit())
            continue;
        const Field field(record, entry.column);
        if (zavUtilitiesDB::SetFieldText(field, returned(params, entry.parameter), false, false, false))
            ++count;
        if (!record.update())
            record.cancelUpdate();
    }
    return count;
}

bool SelectContract(QString &contractNo, QString &contractDate, bool noMsg)
{
    ZAVProgramParams params;
    if (!contractNo.isEmpty())
        params.append(param(QStringLiteral("CONTRACT_NO"), contractNo));
    if (!contractDate.isEmpty())
        params.append(param(QStringLiteral("CONTRACT_DATE"), contractDate));
    // A failed call leaves both arguments as the caller passed them. After a successful one, an
    // argument whose parameter is not in the list also keeps its value.
    if (!ZAVFinance().FinanceCall(4, params, noMsg))
        return false;
    for (const auto &p : params) {
        if (p->Name.compare(QLatin1String("CONTRACT_NO"), Qt::CaseInsensitive) == 0)
            contractNo = p->Value;
        else if (p->Name.compare(QLatin1String("CONTRACT_DATE"), Qt::CaseInsensitive) == 0)
            contractDate = p->Value;
    }
    return true;
}

bool SelectAccounts(QString &accountNum, bool noMsg)
{
    ZAVProgramParams params;
    if (!accountNum.isEmpty())
        params.append(param(QStringLiteral("AccountNum"), accountNum));
    if (!ZAVFinance().FinanceCall(5, params, noMsg))
        return false;
    for (const auto &p : params)
        if (p->Name.compare(QLatin1String("AccountNum"), Qt::CaseInsensitive) == 0)
            accountNum = p->Value;
    return true;
}

bool FinanceSelect_doc(int functionNo, const QString &nd, int docId, bool noMsg)
{
    const QString number = nd.isEmpty() ? Utilities::CurrentND().toString() : nd;
    const int kind = docId < 0 ? Utilities::MainFormDocId() : docId;
    ZAVProgramParams params;
    // Cleared first so that the check near the end shows an error raised during this run and not
    // an older one.
    PendingError::clear();
    if (isTransitDeclaration(kind)) {
        if (auto record = DocumentRecord(number); record && record->moveFirst())
            ParamsFromRecord(*record, FinanceParamMap(functionNo, false), params);
    }
    if (!ZAVFinance().FinanceCall(functionNo, params, noMsg))
        return false;
    // For other document kinds the call is still made, with no parameters, but nothing is written
    // and the result is false.
    if (!isTransitDeclaration(kind))
        return false;
    auto header = headerRecord(number);
    // The result is true only when at least one field was set. A function with an empty answer map
    // therefore gives false even though its call succeeded.
    const bool written = header && header->moveFirst()
        && ParamsToRecord(params, FinanceParamMap(functionNo, true), *header) > 0;
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError(Place);
    return written;
}

bool FinanceSelect_rs(int functionNo, Recordset &record)
{
    ZAVProgramParams params;
    ParamsFromRecord(record, FinanceParamMap(functionNo, false), params);
    if (!ZAVFinance().FinanceCall(functionNo, params, false))
        return false;
    QList<MapEntry> back = FinanceParamMap(functionNo, true);
    // Without an answer map the request map is used in reverse, so parameters changed by the call
    // return to the columns they came from.
    if (back.isEmpty())
        back = FinanceParamMap(functionNo, false);
    return ParamsToRecord(params, back, record) > 0;
}

} // namespace ZavFinanceUtil
