/*
 * Creates a document in the open archive and fills in its first values. NewDocument leads: it asks
 * for a contract, runs frmNewDoc and, by the chosen way, builds a blank record, copies a sample,
 * converts a TIR6 document, or just fills a choice structure for its caller. In that last case the
 * contract travels in the structure, and FinishWarehouseDocument or FinishDeclarationDocument
 * writes it later. CurrentDocument is the shared state: its kind selects table, counter and
 * defaults, and a created document's number is made current before the contract is written by that
 * number.
 */
#include "archive/numbering/mdlGoodsNewDocument.h"

#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/numbering/frmNewDoc.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "reference/finance/ZavFinanceUtil.h"
#include "reference/info/mdlInfo.h"
#include "shell/app/UtilitiesShell.h"

#include "rules/twins/HeaderFills.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/mdlAPIUtils.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <memory>

namespace mdlGoods {

namespace {

const QString kCreateFailed = QStringLiteral("Ошибка при создании нового документа.");
const QString kContractPlace = QStringLiteral("NewDocument");

// Skipped means the user chose to ignore the error. A single field may be skipped, but opening,
// adding and saving the record of a blank document have to be Done.
enum class Step { Done, Skipped, Stopped };

// The journal's next archive number of the current kind ("" when none could be had).
QString nextNumber(Database &db, const QString &customsCode)
{
    // A local copy, because GetNewDocND takes the kind by reference and writes the resolved one
    // back. With an empty customs code the number is built with gCustomCode.
    int kind = CurrentDocument::DocId();
    return mdlArchiveDocNumCounter::GetNewDocND(db, kind, 0, QString(), QString(), customsCode);
}

// One step under the database error handler: Retry runs it again, Ignore goes on, anything else stops.
Step attempt(const std::function<bool()> &step)
{
    for (;;) {
        // Cleared on every round, so that an error left by earlier work is not taken for a failure
        // of this step.
        PendingError::clear();
        if (step() && !PendingError::isSet())
            return Step::Done;
        // A step that fails without an error has nothing to show the user, so it stops without
        // asking.
        if (!PendingError::isSet())
            return Step::Stopped;
        const int answer = ErrorHandle::HandleDbError();
        // The handler has dealt with the error; left pending, it would surface again at the next
        // check.
        PendingError::clear();
        if (answer == ErrorHandle::Skip)
            return Step::Skipped;
        if (answer != ErrorHandle::Retry)
            return Step::Stopped;
    }
}

// A numeric 0 is not empty here, which is why counts have setWhenZero. A text of spaces counts as
// filled.
bool isEmptyValue(const QVariant &v)
{
    return DbTypes::isNullOrUnset(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QDateTime today() { return QDateTime(Clock::today(), QTime(0, 0)); }

QString timeOfDay() { return Clock::now().time().toString(QStringLiteral("HH:mm")); }

// Writes the defaults into one record, column by column: a column the table
// lacks is passed over, any other failure is reported and the next follows.
class RecordDefaults
{
public:
    RecordDefaults(Recordset &record, bool isNew) : m_record(record), m_new(isNew) {}

    bool isNew() const { return m_new; }

    // Overwrites whatever the column holds, in new and existing records alike; the other setters
    // add their condition and end up here. The error is cleared on both sides, so each column
    // reports only its own failure.
    void set(const QString &column, const QVariant &value)
    {
        const int index = m_record.fieldIndex(column);
        if (index < 0)
            return;
        PendingError::clear();
        if (!m_record.setValue(index, fitted(index, value)) && PendingError::isSet())
            ErrorHandle::ShowError();
        PendingError::clear();
    }
    void setNew(const QString &column, const QVariant &value)
    {
        if (m_new)
            set(column, value);
    }
    // The value comes as a function and is called only when the column exists and is empty, so no
    // GUID is made and no reference data is read for a filled column.
    void setWhenEmpty(const QString &column, const std::function<QVariant()> &value)
    {
        if (m_record.hasField(column) && isEmptyValue(m_record.value(column)))
            set(column, value());
    }
    // A count of nothing: Null or 0.
    void setWhenZero(const QString &column, const QVariant &value)
    {
        // toLongLong also gives 0 for a text that is no number, so such a text is overwritten too.
        const QVariant v = m_record.hasField(column) ? m_record.value(column) : QVariant();
        if (m_record.hasField(column) && (DbTypes::isNullOrUnset(v) || v.toLongLong() == 0))
            set(column, value);
    }
    void setNewWhenEmpty(const QString &column, const std::function<QVariant()> &value)
    {
        if (m_new)
            setWhenEmpty(column, value);
    }
    // A missing column reads as "" just like Null, so callers need not know which tables have it.
    QString text(const QString &column) const
    {
        const QVariant v = m_record.hasField(column) ? m_record.value(column) : QVariant();
        return DbTypes::isNullOrUnset(v) ? QString() : v.toString();
    }

private:
    // A text is cut to the column's defined size.
    QVariant fitted(int index, const QVariant &value) const
    {
        const DbTypes::FieldInfo &info = m_record.fieldInfo(index);
        // Dates, numbers and columns without a positive size pass through whole. A text column of
        // size 5 gets "ABCDE" from "ABCDEFG".
        if (value.typeId() != QMetaType::QString || !zavUtilitiesDB::IsTextType(info.type) || info.size <= 0)
            return value;
        return value.toString().left(info.size);
    }

    // Held by reference, so the record must outlive this object. Values are only set here; saving
    // the record is up to the caller.
    Recordset &m_record;
    // False for a record that came with its own values: setNew and setNewWhenEmpty then do
    // nothing, while set still overwrites.
    bool m_new;
};

// The name of a code of the reference data ("" for no code).
QString referenceName(QString (*lookup)(const QString &), const QString &code)
{
    // A blank code never reaches the lookup; others are trimmed first.
    return code.trimmed().isEmpty() ? QString() : lookup(code.trimmed());
}

void transitDeclarationDefaults(RecordDefaults &d, int kind)
{
    // G011 and G0131 follow the kind and are rewritten even in a kept record; the dates and the
    // time are only filled where empty.
    d.set(QStringLiteral("G011"), TransitDirectionCode(kind));
    d.set(QStringLiteral("G0131"), TransitProcedureCode(kind));
    d.setWhenZero(QStringLiteral("G05"), 1);
    d.setWhenEmpty(QStringLiteral("MODIFIED_D"), [] { return QVariant(today()); });
    d.setWhenEmpty(QStringLiteral("G542"), [] { return QVariant(today()); });
    d.setWhenEmpty(QStringLiteral("REG_TIME"), [] { return QVariant(timeOfDay()); });
    d.setNew(QStringLiteral("TypeQEN"), TransitTypeCode(kind));
    // An empty workplace text is not written, so it cannot blank G541.
    if (const QString workplace = mdlEditAuto::WorkplaceText(); !workplace.isEmpty())
        d.setNew(QStringLiteral("G541"), workplace);
}

void namesDefaults(RecordDefaults &d)
{
    // The names are looked up from the codes already in the record, so the codes must be set
    // before this runs. Without a code the name becomes "".
    d.setNewWhenEmpty(QStringLiteral("SToffname"),
                      [&] { return QVariant(referenceName(mdlInfo::GetStationName, d.text(QStringLiteral("STATIONOFF")))); });
    d.setNewWhenEmpty(QStringLiteral("RWSNAME"),
                      [&] { return QVariant(referenceName(mdlInfo::GetStationName, d.text(QStringLiteral("RailwaySt")))); });
    d.setNewWhenEmpty(QStringLiteral("G53"),
                      [&] { return QVariant(referenceName(mdlInfo::GetCustomsName, d.text(QStringLiteral("G531")))); });
}

void tirCarnetDefaults(RecordDefaults &d, int kind)
{
    d.setNew(QStringLiteral("G542"), today());
    d.setNew(QStringLiteral("REG_TIME"), timeOfDay());
    d.setNew(QStringLiteral("CODELNP_O"), gCustomCode);
    // JournalType is the distance from gcTirEx, which itself gives 0, so the order of the kind
    // constants matters for stored data.
    if (kind != gcTir6)
        d.set(QStringLiteral("JournalType"), kind - gcTirEx);
    d.setWhenEmpty(QStringLiteral("MODIFIED_D"), [] { return QVariant(today()); });
    // gcTir6 shares only the date, time and customs office defaults; the country columns below are
    // for the other kinds.
    if (kind == gcTir6)
        return;
    // The two country conditions overlap on purpose of the kinds: gcTirEx gets only the G15C pair,
    // gcTirIm only the G17C pair, and gcTirPr both.
    if (kind == gcTirEx || kind == gcTirPr) {
        d.set(QStringLiteral("G15C_ABC2"), QStringLiteral("RU"));
        d.set(QStringLiteral("G15C"), QStringLiteral("643"));
    }
    if (kind == gcTirIm || kind == gcTirPr) {
        d.set(QStringLiteral("G17C_ABC2"), QStringLiteral("RU"));
        d.set(QStringLiteral("G17C"), QStringLiteral("643"));
    }
    d.set(QStringLiteral("Dest_CountryCode"), QStringLiteral("RU"));
}

void destinationPagesDefaults(RecordDefaults &d, int kind)
{
    d.setNew(QStringLiteral("G542"), today());
    d.set(QStringLiteral("TransitCase"), TransitCaseCode(kind));
    if (kind == gcPMtt6)
        d.set(QStringLiteral("G011"), QStringLiteral("ТР"));
    d.setWhenEmpty(QStringLiteral("MODIFIED_D"), [] { return QVariant(today()); });
}

void ie015Defaults(RecordDefaults &d)
{
    // All four are set for new records only, so a kept record is not changed here.
    d.setNew(QStringLiteral("DH_DATE"), today());
    d.setNew(QStringLiteral("DH_EXPCNT"), QStringLiteral("643"));
    d.setNew(QStringLiteral("DH_DSTCNTR"), QStringLiteral("643"));
    d.setNew(QStringLiteral("DH_VRKPLCE"), QStringLiteral("RU"));
}

QVariant dateOrNull(QString text)
{
    // The invalid QDate is the fallback, so an empty or unreadable text ends as Null and not as
    // some date.
    const QDate date = DateUtilities::ParseDateText(text, QDate());
    return date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : DbTypes::null();
}

QString newDateText(const frmNewDoc &request)
{
    return request.NewDate.isValid() ? request.NewDate.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// An empty number stands for no contract. The date stays text until dateOrNull converts it.
struct Contract
{
    QString number;
    QString date;
};

// Steps 4 to 8: the blank document with its number, defaults and samples.
bool createBlankDocument(const frmNewDoc &request, const Contract &contract)
{
    const int kind = CurrentDocument::DocId();
    const QString table = Utilities::DocumentTableName(kind, false);
    if (!gArchiveDb || table.isEmpty()) {
        MsgBox(kCreateFailed, MessageSeam::Information);
        return false;
    }
    Database &db = *gArchiveDb;
    // The counter is stored at this point, so a failure further down leaves a gap in the
    // numbering.
    const QString nd = nextNumber(db, request.NewNDCustCode);
    if (nd.isEmpty()) {
        MsgBox(kCreateFailed, MessageSeam::Information);
        return false;
    }
    const QString key = Utilities::KeyFieldName(kind);
    // The number is looked for in the whole table, whatever kind holds it: it is its key.
    std::unique_ptr<Recordset> rs;
    const auto open = [&] {
        rs = Recordset::open(db, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + key
                                     + QStringLiteral("=?"),
                             Recordset::Dynaset, {nd});
        return rs && rs->isOpen();
    };
    // Ignoring the error is not enough here, because rs may then be null or closed and is used
    // right below.
    if (attempt(open) != Step::Done)
        return false;
    if (rs->recordCount() > 0) {
        MsgBox(QStringLiteral("Не удалось создать декларацию. Уже существует декларация с архивным номером ") + nd,
               MessageSeam::Exclamation);
        return false;
    }
    if (attempt([&] { return rs->addNew(); }) != Step::Done)
        return false;
    const auto setField = [&](const QString &column, const QVariant &value) {
        // An ignored error counts as success, so one refused column does not cost the whole
        // document.
        return attempt([&] { return rs->setValue(column, value); }) != Step::Stopped;
    };
    bool ok = setField(key, nd);
    if (ok) {
        // The order matters: samples come after the defaults and can replace them, and the
        // document date comes last, replacing whatever either put in that field.
        InitNewDocumentRecord(*rs, kind, false);
        mdlGrafaTemplates::FillRecordFromSamples(kind, *rs, false);
        QString dateText = newDateText(request);
        // Without a valid date from the dialog the text is empty and today is used.
        ok = setField(Utilities::DocumentDateField(kind),
                      QDateTime(DateUtilities::ParseDateText(dateText, Clock::today()), QTime(0, 0)));
    }
    if (ok && !contract.number.isEmpty()) {
        ok = setField(QStringLiteral("DeclContractNum"), contract.number);
        const QVariant date = dateOrNull(contract.date);
        if (ok && !DbTypes::isNull(date))
            ok = setField(QStringLiteral("DeclContractDate"), date);
    }
    // The new record is dropped unless update is Done; ignoring its error also ends here.
    if (!ok || attempt([&] { return rs->update(); }) != Step::Done) {
        rs->cancelUpdate();
        return false;
    }
    // Only after the record is saved, so the current number never points to a document that was
    // not created.
    CurrentDocument::SetND(nd);
    return true;
}

// Step 9: the contract of step 1 (or none) into the current declaration.
void writeContract(int kind, const Contract &contract)
{
    const QString table = Utilities::DocumentTableName(kind, false);
    if (!gArchiveDb || table.isEmpty())
        return;
    // An empty contract is written too, as "" and Null. After a copy this keeps the sample's
    // contract from staying in the new document.
    zavUtilitiesDB::ExecuteSqlSafe(*gArchiveDb,
                                   QStringLiteral("UPDATE ") + table
                                       + QStringLiteral(" SET DeclContractNum=?, DeclContractDate=? WHERE ND=?"),
                                   kContractPlace, {contract.number, dateOrNull(contract.date), CurrentDocument::ND()});
}

// The journal chooser for a purpose, starting at a number; the chosen number or "".
QString chooseInJournal(int purpose, const QString &start)
{
    ChoiceDocFormRuns::DocumentChoice choice;
    choice.kind = CurrentDocument::DocId();
    choice.choice = start;
    choice.purpose = purpose;
    PendingError::clear();
    ChoiceDocFormRuns::ChooseDocument(choice);
    ErrorHandle::ShowPendingError();
    return choice.choice;
}

bool makeCurrent(const QString &nd)
{
    // Shows an error left by the copy or conversion first, since the empty number that may come
    // with it leads straight out.
    ErrorHandle::ShowPendingError();
    if (nd.isEmpty())
        return false;
    CurrentDocument::SetND(nd);
    ErrorHandle::ShowPendingError();
    return true;
}

} // namespace

void InitNewDocumentRecord(Recordset &record, int kind, bool keepExisting)
{
    // keepExisting is turned round here: a record with values to keep is not new.
    RecordDefaults d(record, !keepExisting);
    // A record read from an exchange file keeps its GUID; one whose file had none gets a new one.
    if (IsTransitDeclarationKind(kind) || IsTirCarnetKind(kind))
        d.setWhenEmpty(QStringLiteral("DeclGuid"), [] { return QVariant(mdlAPIUtils::CreateGuidString(false)); });
    if (IsTransitDeclarationKind(kind))
        transitDeclarationDefaults(d, kind);
    else if (IsTirCarnetKind(kind) || kind == gcTir6)
        tirCarnetDefaults(d, kind);
    else if (IsDestinationPagesKind(kind))
        destinationPagesDefaults(d, kind);
    else if (kind == gcDeclTrKD)
        ie015Defaults(d);
    if (IsTransitDeclarationKind(kind))
        namesDefaults(d);
    // Runs for every kind and after the defaults, so it works on the record as they left it.
    mdlEditAuto::FillBorderPointFields(record);
    ErrorHandle::ShowPendingError();
}

bool NewDocument(bool mxrInstalled, WarehouseChoice *warehouse, DeclarationChoice *declaration)
{
    Contract contract;
    if (IsTransitDeclarationKind(CurrentDocument::DocId())
        && !ZavFinanceUtil::SelectContract(contract.number, contract.date, true))
        contract = {};
    // The dialog may switch the main window's journal: the new document is of the kind it ends in.
    frmNewDoc request(Utilities::GetMainForm());
    // Has to be set before ShowModal, as the dialog offers the warehouse way by it.
    request.MxrInstalled = mxrInstalled;
    if (!request.ShowModal())
        return false;
    const QString newDate = newDateText(request);
    bool created = false;
    switch (request.FromType) {
    case frmNewDoc::ModeNewDoc:
        created = createBlankDocument(request, contract);
        break;
    case frmNewDoc::ModeFromArc:
        // The flag is reversed: the dialog asks whether to keep the sample's reference number, the
        // function whether to clear G07.
        created = NewDocumentFromSample(request.IsWithDop, newDate, !request.UseRefNumFromSample, request.NewNDCustCode);
        break;
    case frmNewDoc::ModeFromMxr:
        if (warehouse)
            *warehouse = {true, newDate, request.NewNDCustCode, contract.number, contract.date};
        // False says only that no document was created here; the caller sees the chosen way in the
        // filled structure, if it passed one.
        return false;
    case frmNewDoc::ModeFromTir6:
        created = NewDocumentFromTir6(newDate, request.NewNDCustCode);
        break;
    case frmNewDoc::ModeFromVrk:
        if (declaration)
            *declaration = {true,           request.GroupTnved, request.FilterDoc44, request.FilterDup44,
                            request.FilterDup40, contract.number,  contract.date};
        return false;
    default:
        return false;
    }
    // Read after the dialog, which may have switched the journal; a contract is written only for a
    // transit declaration.
    const int kind = CurrentDocument::DocId();
    if (created && IsTransitDeclarationKind(kind))
        writeContract(kind, contract);
    return created;
}

void FinishDeclarationDocument(const DeclarationChoice &choice)
{
    // The new document must already be current when this is called, because writeContract finds
    // its row by the current number. Without a chosen way nothing is written.
    const int kind = CurrentDocument::DocId();
    if (choice.chosen && IsTransitDeclarationKind(kind))
        writeContract(kind, {choice.contractNumber, choice.contractDate});
}

void FinishWarehouseDocument(const WarehouseChoice &choice)
{
    // Needs the warehouse document to be current already, for the same reason as above.
    const int kind = CurrentDocument::DocId();
    if (choice.chosen && IsTransitDeclarationKind(kind))
        writeContract(kind, {choice.contractNumber, choice.contractDate});
}

bool NewDocumentFromSample(bool withGoods, const QString &newDate, bool clearG07, const QString &customsCode)
{
    // The sample is chosen before a number is taken, so closing the chooser without a choice uses
    // up no counter.
    const QString sample = chooseInJournal(6, CurrentDocument::ND());
    if (sample.isEmpty())
        return false;
    if (!gArchiveDb)
        return false;
    return makeCurrent(SaveDocumentAs(sample, nextNumber(*gArchiveDb, customsCode), withGoods, true, newDate, clearG07));
}

bool NewDocumentFromTir6(const QString &newDate, const QString &customsCode)
{
    // Starts without a preselected document. As with a sample, no number is taken until a carnet
    // is chosen.
    const QString carnet = chooseInJournal(10, QString());
    if (carnet.isEmpty())
        return false;
    if (!gArchiveDb)
        return false;
    // The number comes from the counter of the kind current at this moment, taken before the
    // conversion runs.
    return makeCurrent(ConvertTir6ToTirPr(carnet, nextNumber(*gArchiveDb, customsCode), true, newDate));
}

} // namespace mdlGoods
