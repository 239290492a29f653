/*
 * Answers the print engine's requests while a report runs: a method reads its arguments by
 * position from the RequestCall and puts the answer into the same call. The data comes from the
 * job's recordsets, the program's databases, the settings store and the print folder. Typed values
 * and long texts leave through JepAnswers, while search conditions and settings keys given by a
 * report pass JepCheckedQueries first. Checked reference names, refused conditions and settings
 * answers are kept between requests. Where a recordset is not open or a failure has been shown,
 * several methods return with no answer put.
 */
#include "printing/requests/JepRequests.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/JetFormat.h"
#include "foundation/db/JetLikePattern.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/text/StringUtilitiesWrap.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/text/zavUtilitiesWords.h"
#include "foundation/ui/mdlStatusLine.h"
#include "platform/printprocessor/PrintRequests.h"
#include "printing/catalogue/PrintQEN.h"
#include "printing/host/JEPReportClass.h"
#include "printing/pages/PagesForm.h"
#include "printing/requests/JepAnswers.h"
#include "printing/requests/JepCheckedQueries.h"
#include "reference/info/mdlInfo.h"
#include "rules/texts/UtilitiesTexts.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

namespace {

// The description set together with number 91, for a recordset or database that is not open.
const QString kNoObject = QStringLiteral("Не задана переменная объекта или переменная блока With");
const QString kNoItem = QStringLiteral("Элемент не найден в этой коллекции.");

QString valueText(const QVariant &value) { return DbTypes::isNullOrUnset(value) ? QString() : value.toString(); }

// The text a value has unformatted, as the old language's CStr writes it.
QString plainText(const QVariant &value)
{
    return DbTypes::isNullOrUnset(value) ? QString() : valueText(JetFormat::format(value, QString()));
}

// The standard boxes of the requests; the failure is cleared after it is shown.
void reportMessage(const QString &text)
{
    ErrorHandle::ShowErrorMessage(text);
    // The failure must not outlive its box, or a later request that looks at the pending failure
    // would take it for its own.
    PendingError::clear();
}

void reportAt(const QString &place = QString())
{
    ErrorHandle::ShowError(place);
    PendingError::clear();
}

// "in GetFieldVal(2, G31)": where a field reader failed.
QString fieldPlace(const char *request, int n, const QString &field)
{
    return QStringLiteral("in ") + QLatin1String(request) + QLatin1Char('(') + QString::number(n)
        + QStringLiteral(", ") + field + QLatin1Char(')');
}

// For failures found here, not in the database layer: the number and description have to be
// pending before the one-argument form shows them.
void reportMessage(qint32 number, const QString &description, const QString &text)
{
    PendingError::set(number, description);
    reportMessage(text);
}

// Keeps a reference to the report object and a bare pointer to the job, so both must outlive it.
class JepRequests final : public PrintRequestDispatch
{
public:
    JepRequests(JEPReportClass &reports, const PrintJob *job) : m_reports(reports), m_job(job), m_answers(reports) {}

    void GetJoinedAddr(RequestCall &call) override;
    void RefCurrency(RequestCall &call) override;
    void GetFieldVal(RequestCall &call) override;
    void GetFieldValFmt(RequestCall &call) override;
    void GetRefVal(RequestCall &call) override;
    void UCase(RequestCall &call) override { call.PutStr(call.GetStr(0).toUpper()); }
    void GetFieldValWithZero(RequestCall &call) override;
    void GetMemoVal(RequestCall &call) override;
    void DtsCargoesOnPage(RequestCall &call) override { call.PutInt(0); }
    void GetRegString(RequestCall &call) override;
    void IsFieldVisible(RequestCall &call) override { call.PutInt(1); }
    void FindFirst(RequestCall &call) override { find(call, true); }
    void FindNext(RequestCall &call) override { find(call, false); }
    void MoveFirst(RequestCall &call) override { move(call, JEPReportClass::cToFirst); }
    void MoveLast(RequestCall &call) override { move(call, JEPReportClass::cToLast); }
    void MoveNext(RequestCall &call) override { move(call, JEPReportClass::cToNext); }
    void MovePrevious(RequestCall &call) override { move(call, JEPReportClass::cToPrevious); }
    void IsEOF(RequestCall &call) override;
    void IsBOF(RequestCall &call) override;
    void GetRecordCount(RequestCall &call) override;
    void GetPages(RequestCall &call) override;
    void SetStatus(RequestCall &call) override;
    void GetINI(RequestCall &call) override;
    void GetLYDName(RequestCall &call) override;
    void GetTmpLYD(RequestCall &call) override { call.PutStr(m_reports.TmpLydPath(call.GetInt(0))); }
    void KillTmpLYD(RequestCall &) override { m_reports.KillTmpLYD(JEPReportClass::cFilesOfCurrentDoc, -1); }
    void FileExists(RequestCall &call) override;
    void GetPage(RequestCall &call) override { call.PutInt(0); }
    void GetBreak(RequestCall &call) override;
    void GetDocTitle(RequestCall &call) override { call.PutStr(job().Title); }
    void GetReportId(RequestCall &call) override { call.PutInt(job().ReportId); }
    void GetToWin(RequestCall &call) override { call.PutInt(job().ToWindow ? 1 : 0); }
    void GetDirectToPrn(RequestCall &call) override { call.PutInt(job().DirectToPrinter ? 1 : 0); }
    void GetStepNumber(RequestCall &call) override { call.PutInt(job().StepNumber); }
    void CheckTime(RequestCall &) override {}
    void GetFieldProperty(RequestCall &call) override;
    void FieldExists(RequestCall &call) override;
    void GetNSIInfo(RequestCall &call) override;
    void GetSysDir(RequestCall &call) override { call.PutStr(Utilities::SystemDataDirectory()); }
    void GetPathToRpt(RequestCall &call) override { call.PutStr(m_answers.rptFolder()); }
    void CalcGTD(RequestCall &call) override;
    void GetND(RequestCall &call) override { call.PutStr(Utilities::FormatNd(call.GetStr(0))); }
    void NumberToString(RequestCall &call) override;
    void RemakeText(RequestCall &call) override;
    void Like(RequestCall &call) override;
    void Round(RequestCall &call) override;
    void GetHostId(RequestCall &call) override { call.PutStr(PrintQEN::GetHostId()); }
    void GetDES32Path(RequestCall &call) override;
    void UnknownRequest(RequestCall &call) override;

private:
    // Recordset n of the report when it is open; nullptr for a number out of range.
    Recordset *recordset(int n) const;
    // The text of a field of the current record ("" without one); nullopt
    // with the pending failure when there is no such field.
    static std::optional<QString> fieldText(const Recordset &rs, const QString &field);
    // Gives nullopt with the failure pending when the party or one of the fields is unknown; the
    // caller shows it.
    std::optional<QString> joinedAddress(const Recordset &rs, int party, int mode) const;
    // Answers with the path of the answer file, not with the text itself.
    void putLongText(RequestCall &call, const QString &text) const;
    void find(RequestCall &call, bool first);
    void move(RequestCall &call, int mode);
    bool refuseCriteria(const QString &criteria);
    static QString settingText(const QString &root, const QString &subKey, const QString &name,
                               const QString &defaultText);

    // The job the answers come from: the given one, else the one the report object runs.
    const PrintJob &job() const { return m_job ? *m_job : m_reports.job(); }

    JEPReportClass &m_reports;
    const PrintJob *m_job;
    JepAnswers m_answers;
    // Kept between requests so that a look-up repeated for many records does not read the schema
    // again.
    JepCheckedQueries::SchemaNames m_referenceNames;
    // Conditions already reported to the user by this object.
    QSet<QString> m_refusedCriteria;
    QHash<QString, QString> m_settings; // GetRegString's answers, by its four arguments
    // The store's generation for which m_settings holds.
    quint64 m_settingsGeneration = 0;
};

Recordset *JepRequests::recordset(int n) const
{
    Recordset *rs = job().rows(n);
    // A closed recordset counts as a missing one, so callers need to test only for nullptr.
    return rs && rs->isOpen() ? rs : nullptr;
}

std::optional<QString> JepRequests::fieldText(const Recordset &rs, const QString &field)
{
    const int index = rs.fieldIndex(field);
    // The name is tested before the record, so a wrong field name is a failure even in an empty
    // recordset, while a good name without a current record gives "".
    if (index < 0) {
        PendingError::set(3265, kNoItem);
        return std::nullopt;
    }
    return rs.hasCurrent() ? valueText(rs.value(index)) : QString();
}

void JepRequests::putLongText(RequestCall &call, const QString &text) const
{
    // Long answers share one file per workplace, each overwriting the one before, so the engine
    // has to read it before it asks again. A failed write has already been shown by WriteMemoFile;
    // no answer is put and no second box appears.
    const QString path = m_answers.WriteMemoFile(Utilities::ApplyAlwaysUpCase(text));
    if (!path.isEmpty())
        call.PutStr(path);
}

// --- addresses ---

std::optional<QString> JepRequests::joinedAddress(const Recordset &rs, int party, int mode) const
{
    AddressFields f;
    if (!AddrFieldNames(party, f)) {
        PendingError::set(5, QStringLiteral("Недопустимый вызов процедуры или недопустимый аргумент"));
        return std::nullopt;
    }
    // Mode 2 builds the address from its separate fields; with any other mode the one-line box is
    // taken as it stands.
    if (mode != 2)
        return fieldText(rs, f.oneLine);
    QStringList names;
    if (gPrintAddrCountryCode)
        names << f.countryCode;
    if (gPrintAddrCountryName)
        names << f.countryName;
    // The order here is the order in the printed address, with the country's code and name in
    // front when the settings ask for them.
    names << f.postalCode << f.region << f.city << f.streetHouse;
    QStringList parts;
    for (const QString &name : names) {
        const std::optional<QString> part = fieldText(rs, name);
        // One missing field gives up the whole address; a field that exists but is blank is merely
        // left out. Parts "A", " " and "B " give "A,B", with no doubled comma.
        if (!part)
            return std::nullopt;
        if (!part->trimmed().isEmpty())
            parts << part->trimmed();
    }
    return parts.join(QLatin1Char(','));
}

void JepRequests::GetJoinedAddr(RequestCall &call)
{
    const Recordset *rs = recordset(call.GetInt(0));
    // Without an open recordset the request ends silently, unlike GetFieldVal, which shows a box.
    if (!rs)
        return;
    const std::optional<QString> text = joinedAddress(*rs, call.GetInt(1), call.GetInt(2));
    if (!text) {
        reportAt(QStringLiteral("DoGetXmlAddr"));
        return;
    }
    // An empty address skips the wrapping but still gets its file, which then holds one line with
    // a single blank.
    putLongText(call, text->isEmpty() ? *text : JepAnswers::WrapForAnswer(*text));
}

// --- fields of the report's recordsets ---

void JepRequests::RefCurrency(RequestCall &call)
{
    const QString field = call.GetStr(1);
    const QString place = QStringLiteral("in DoRefCurrency(") + call.GetStr(0) + QStringLiteral(", ") + field
        + QLatin1Char(')');
    if (!gVrkDb || !gVrkDb->isOpen()) {
        reportMessage(91, kNoObject, place);
        return;
    }
    // The workplace keeps one row per currency: the row of the code asked for.
    const auto rs = Recordset::open(*gVrkDb, QStringLiteral("SELECT * FROM VAL_LOCAL WHERE WorkPlace = ? AND KOD = ?"),
                                    Recordset::Snapshot, {gWorkPlace, call.GetStr(0)});
    // Here the failure is expected to be pending from the open itself, so only the place is added
    // to it.
    if (!rs || !rs->isOpen()) {
        reportMessage(place);
        return;
    }
    const int index = rs->fieldIndex(field);
    if (index < 0) {
        reportMessage(3265, kNoItem, place);
        return;
    }
    // A currency with no row answers with empty text. PutResultFromField would treat the absent
    // row as Null and answer 0 for a numeric column.
    if (!rs->hasCurrent())
        call.PutStr(QString());
    else
        m_answers.PutResultFromField(call, *rs, index);
}

void JepRequests::GetFieldVal(RequestCall &call)
{
    const int n = call.GetInt(0);
    const QString field = call.GetStr(1);
    Recordset *rs = recordset(n);
    if (!rs) {
        reportMessage(91, kNoObject, fieldPlace("GetFieldVal", n, field));
        return;
    }
    const int index = rs->fieldIndex(field);
    if (index < 0) {
        reportMessage(3265, kNoItem, fieldPlace("GetFieldVal", n, field));
        return;
    }
    // Without a current record this still answers, as for a Null: 0 for a number or yes/no field,
    // empty text for a date.
    m_answers.PutResultFromField(call, *rs, index);
}

void JepRequests::GetFieldValFmt(RequestCall &call)
{
    const int n = call.GetInt(0);
    const QString field = call.GetStr(1);
    const QString format = call.GetStr(2);
    Recordset *rs = recordset(n);
    if (!rs)
        return;
    const int index = rs->fieldIndex(field);
    if (index < 0) {
        reportMessage(3265, kNoItem, fieldPlace("GetFieldValFmt", n, field));
        return;
    }
    const int type = rs->fieldInfo(index).type;
    const bool textual = type == DbTypes::Text || type == DbTypes::Memo || type == DbTypes::Char;
    // The format is ignored for texts, and a memo must go through the answer file anyway. Without
    // a format the answer keeps the field's own type; below this point it is text whatever the
    // type.
    if (textual || format.isEmpty()) {
        m_answers.PutResultFromField(call, *rs, index);
        return;
    }
    QVariant value = rs->hasCurrent() ? rs->value(index) : DbTypes::null();
    // A date is formatted from the text the database layer stores, whichever form the column gave it in.
    if (type == DbTypes::Date && !DbTypes::isNullOrUnset(value)) {
        const QDateTime date = value.typeId() == QMetaType::QString ? DbTypes::dateFromStored(value.toString())
                                                                    : value.toDateTime();
        // A date that cannot be read leaves the value as it came, and it is formatted in that
        // form.
        if (date.isValid())
            value = DbTypes::storedDate(date);
    }
    // A Null has no formatted text: the box stays empty.
    QString text = DbTypes::isNullOrUnset(value) ? QString() : valueText(JetFormat::format(value, format));
    // One trailing comma is cut, so that "12," is printed as "12". Text fields have left above, so
    // a comma that ends their own text is kept.
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    call.PutStr(text);
}

void JepRequests::GetFieldValWithZero(RequestCall &call)
{
    const int n = call.GetInt(0);
    const QString field = call.GetStr(1);
    const Recordset *rs = recordset(n);
    if (!rs) {
        reportMessage(91, kNoObject, fieldPlace("GetFieldValWithZero", n, field));
        return;
    }
    // Tested before the field name, so in a recordset without a current record even a wrong name
    // brings neither a box nor an answer.
    if (!rs->hasCurrent())
        return;
    const int index = rs->fieldIndex(field);
    if (index < 0) {
        reportMessage(3265, kNoItem, fieldPlace("GetFieldValWithZero", n, field));
        return;
    }
    const QVariant value = rs->value(index);
    const int type = rs->fieldInfo(index).type;
    // A Null is replaced by the empty value of the field's type before it is turned into text. The
    // answer is text for numeric fields too, unlike that of GetFieldVal.
    call.PutStr(plainText(DbTypes::isNull(value) ? zavUtilitiesDB::GetEmptyValue(type) : value));
}

void JepRequests::GetMemoVal(RequestCall &call)
{
    const Recordset *rs = recordset(call.GetInt(0));
    if (!rs)
        return;
    std::optional<QString> text = fieldText(*rs, call.GetStr(1));
    // An absent field is reported; an empty one goes on and gets an answer file like any other
    // text.
    if (!text) {
        reportAt();
        return;
    }
    if (!text->isEmpty())
        *text = JepAnswers::WrapForAnswer(*text);
    // Tabs are expanded only when the third argument is 1, and after the wrapping, so the work is
    // done on lines already broken. Swapping the two steps could move the line breaks.
    if (call.GetInt(2) == 1)
        *text = StringUtilities::ExpandTabsPerLine(*text);
    putLongText(call, *text);
}

void JepRequests::GetFieldProperty(RequestCall &call)
{
    const Recordset *rs = recordset(call.GetInt(0));
    const int index = rs ? rs->fieldIndex(call.GetStr(1)) : -1;
    // A missing recordset or field is answered with empty text and no box, so a report may ask
    // about a field that is not there.
    if (index < 0) {
        call.PutStr(QString());
        return;
    }
    const DbTypes::FieldInfo &f = rs->fieldInfo(index);
    // Lower-cased so that a report may write the property in any case. A property not listed below
    // gives empty text.
    const QString property = call.GetStr(2).toLower();
    const auto yesNo = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    QString text;
    if (property == QLatin1String("name") || property == QLatin1String("sourcefield"))
        text = f.name;
    else if (property == QLatin1String("type"))
        text = QString::number(f.type);
    else if (property == QLatin1String("size"))
        text = QString::number(f.size);
    else if (property == QLatin1String("value"))
        text = rs->hasCurrent() ? plainText(rs->value(index)) : QString();
    else if (property == QLatin1String("defaultvalue"))
        text = plainText(f.defaultValue);
    else if (property == QLatin1String("required"))
        text = yesNo(f.required);
    else if (property == QLatin1String("sourcetable"))
        text = f.table;
    else if (property == QLatin1String("ordinalposition"))
        text = QString::number(index);
    // A failure met while reading the value is dropped, not shown; the answer is put in any case.
    PendingError::clear();
    call.PutStr(text);
}

void JepRequests::FieldExists(RequestCall &call)
{
    const Recordset *rs = recordset(call.GetInt(0));
    // Yes is -1 here, as in FileExists and Like, while IsEOF, IsBOF and the finds say 1. A report
    // may compare with the number, so the two forms must not be mixed up. A recordset that is not
    // open has no fields.
    call.PutInt(rs && rs->hasField(call.GetStr(1)) ? -1 : 0);
}

// --- positions ---

bool JepRequests::refuseCriteria(const QString &criteria)
{
    // A report can repeat the same find for record after record; the box appears once for each
    // condition text, and later refusals are silent.
    if (!m_refusedCriteria.contains(criteria)) {
        m_refusedCriteria.insert(criteria);
        MsgBox(QStringLiteral("Условие поиска в отчете недопустимо: ") + criteria
                   + QStringLiteral("\r\nУсловие может сравнивать только поля набора записей с значениями."),
               MessageSeam::Exclamation);
    }
    return false;
}

void JepRequests::find(RequestCall &call, bool first)
{
    Recordset *rs = recordset(call.GetInt(0));
    if (!rs)
        return;
    const QString criteria = call.GetStr(1);
    // The condition reaches the recordset as text, so it has to be checked before either find. A
    // refused one answers 0, the same as "not found", and leaves the position alone.
    if (!JepCheckedQueries::IsSafeFindCriteria(criteria, *rs)) {
        refuseCriteria(criteria);
        call.PutInt(0);
        return;
    }
    const bool done = first ? rs->findFirst(criteria) : rs->findNext(criteria);
    // A find that fails is shown and gets no answer; one that runs but matches nothing goes on and
    // answers 0.
    if (!done) {
        reportAt();
        return;
    }
    call.PutInt(rs->noMatch() ? 0 : 1);
}

void JepRequests::move(RequestCall &call, int mode)
{
    Recordset *rs = recordset(call.GetInt(0));
    // An empty recordset has no record to move to, so the request does nothing and shows nothing.
    if (!rs || rs->isEmpty() || (rs->isEOF() && rs->isBOF()))
        return;
    bool ok = true;
    switch (mode) {
    case JEPReportClass::cToFirst: ok = rs->moveFirst(); break;
    case JEPReportClass::cToLast: ok = rs->moveLast(); break;
    // A step beyond the end is no failure: from the last record the first MoveNext reaches EOF and
    // a second leaves the position there. MovePrevious does the same at BOF.
    case JEPReportClass::cToNext: ok = rs->isEOF() || rs->moveNext(); break;
    case JEPReportClass::cToPrevious: ok = rs->isBOF() || rs->movePrevious(); break;
    default: break;
    }
    if (!ok)
        reportAt();
}

void JepRequests::IsEOF(RequestCall &call)
{
    // Nothing is put for a recordset that is not open, so the engine gets neither yes nor no.
    if (const Recordset *rs = recordset(call.GetInt(0)))
        call.PutInt(rs->isEOF() ? 1 : 0);
}

void JepRequests::IsBOF(RequestCall &call)
{
    if (const Recordset *rs = recordset(call.GetInt(0)))
        call.PutInt(rs->isBOF() ? 1 : 0);
}

void JepRequests::GetRecordCount(RequestCall &call)
{
    // The count reads every row but moves nothing: the engine's record stays current.
    if (const Recordset *rs = recordset(call.GetInt(0)))
        call.PutInt(rs->recordCount());
}

// --- reference and settings look-ups ---

void JepRequests::GetRefVal(RequestCall &call)
{
    const QString table = call.GetStr(0), keyField = call.GetStr(1), key = call.GetStr(2),
                  resultField = call.GetStr(3);
    // A reference database that is not open gives empty text without a box, unlike RefCurrency,
    // which reports its own.
    if (!gReferenceDb || !gReferenceDb->isOpen()) {
        call.PutStr(QString());
        return;
    }
    // LookUp gives nullopt both for an unknown name and for a failed statement. Only a failure
    // pending afterwards tells them apart, so an older one must be cleared first.
    PendingError::clear();
    int type = DbTypes::Text;
    const std::optional<QVariant> value =
        JepCheckedQueries::LookUp(*gReferenceDb, m_referenceNames, table, keyField, key, resultField, {}, &type);
    if (!value && PendingError::isSet()) {
        const auto quoted = [](const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); };
        reportMessage(QStringLiteral("in GetRefVal(") + quoted(table) + QStringLiteral(", ") + quoted(keyField)
                      + QStringLiteral(", ") + quoted(key) + QStringLiteral(", ") + quoted(resultField)
                      + QLatin1Char(')'));
        return;
    }
    // A row that was found with a Null in it goes to the other branch and is answered by type, for
    // example 0 for a number. Only a missing row or name gives empty text here.
    if (!value || DbTypes::isUnset(*value))
        call.PutStr(QString()); // no such table or column, or no row
    else
        m_answers.PutTypedFieldValue(call, *value, type);
}

void JepRequests::GetNSIInfo(RequestCall &call)
{
    const QString keyField = call.GetStr(1);
    // An empty condition gives an empty list and the look-up goes on; a condition that is not
    // pairs gives nullopt, and the answer stays empty.
    const std::optional<QList<JepCheckedQueries::Equality>> also = JepCheckedQueries::ParseEqualities(call.GetStr(4));
    QString text;
    if (gReferenceDb && gReferenceDb->isOpen() && also) {
        Database &db = *gReferenceDb;
        // The names are checked against the table the look-up reads (its new edition when there is one);
        // the extra condition is made again from its checked pairs, each value a literal.
        std::optional<QString> table = m_referenceNames.table(db, call.GetStr(0) + QStringLiteral(" New"));
        if (!table)
            table = m_referenceNames.table(db, call.GetStr(0));
        bool known = table && m_referenceNames.column(db, *table, keyField);
        QStringList condition;
        for (const JepCheckedQueries::Equality &e : *also) {
            // The test of known comes first, so table is not dereferenced when there is none, and
            // after one unknown column the rest are not looked up.
            known = known && m_referenceNames.column(db, *table, e.column);
            // Numbers were parsed as doubles and are written back in short form: "K = 12" is held
            // as 12.0 and comes out as 12.
            condition << zavUtilitiesDB::BracketFieldName(e.column) + QStringLiteral(" = ")
                    + (e.value.typeId() == QMetaType::QString ? zavUtilitiesDB::QuoteSqlText(e.value.toString())
                                                               : e.value.toString());
        }
        if (known)
            text = mdlInfo::GetNsiValue(*table, keyField, call.GetStr(2), call.GetStr(3),
                                        condition.join(QStringLiteral(" AND ")), &db);
    }
    // Failures of this look-up are not shown; the report sees only an empty text.
    PendingError::clear();
    call.PutStr(Utilities::ApplyAlwaysUpCase(text));
}

// A report asks the same few options for every goods item: the answers are
// kept for as long as the settings store does not change.
void JepRequests::GetRegString(RequestCall &call)
{
    const quint64 generation = RegistryStore::instance().generation();
    // Checked before the look-up in m_settings, so an answer from before a change of the store is
    // not given out after it.
    if (generation != m_settingsGeneration) {
        m_settings.clear();
        m_settingsGeneration = generation;
    }
    const QString root = call.GetStr(0), subKey = call.GetStr(1), name = call.GetStr(2), defaultText = call.GetStr(3);
    // A control character between the parts keeps different requests apart: without it "A" with
    // "BC" and "AB" with "C" would share one entry.
    const QChar separator(0x1f);
    // The default belongs to the key because it can itself be the answer: the same setting asked
    // with two defaults may have two answers.
    const QString asked = root + separator + subKey + separator + name + separator + defaultText;
    auto it = m_settings.constFind(asked);
    if (it == m_settings.constEnd())
        it = m_settings.insert(asked, settingText(root, subKey, name, defaultText));
    call.PutStr(*it);
}

QString JepRequests::settingText(const QString &root, const QString &subKey, const QString &name,
                                 const QString &defaultText)
{
    const std::optional<QString> key = JepCheckedQueries::ProgramSettingsKey(root, subKey);
    // A key outside the program's branch looks to the report like a setting that is not there: it
    // gets its own default and no box.
    if (!key)
        return defaultText;
    // The root has served its purpose in the check above; the value is read under HKCU for either
    // accepted root.
    return Registry().GetOutsideValueAsString(QStringLiteral("HKCU"), *key, name, defaultText);
}

// --- the run and the print folder ---

void JepRequests::GetPages(RequestCall &call)
{
    // The form takes a short, so the count is brought into 0 to 32767 before the cast: 40000
    // becomes 32767 instead of wrapping to a negative number.
    const QString pages = m_reports.pagesForm().ask(short(qBound(0, call.GetInt(0), 32767)),
                                                    job().Title + QStringLiteral(". Страницы"));
    // An empty list means cancelled or no page given, and the form is unloaded. Otherwise it is
    // kept and the busy cursor is shown while the run goes on.
    if (pages.isEmpty())
        m_reports.unloadPagesForm();
    else
        zavUtilities::BusyCursor();
    call.PutStr(pages);
}

void JepRequests::SetStatus(RequestCall &call)
{
    mdlStatusLine::SetStatusText(call.GetStr(0));
    // A failure to show the status is dropped, so that it neither stops the report nor appears in
    // a later box.
    PendingError::clear();
}

void JepRequests::GetINI(RequestCall &call)
{
    // Trimmed before the check, because IsBareFileName ignores outer blanks and the same name is
    // joined to a folder below.
    const QString name = call.GetStr(0).trimmed();
    if (!JepCheckedQueries::IsBareFileName(name)) {
        call.PutStr(QString());
        return;
    }
    const QString inProgram = zavUtilities::SystemDirectory() + name;
    // The program's own folder goes first. The Windows folder is given without a test, so the
    // answer can be the path of a file that does not exist.
    call.PutStr(QFileInfo(inProgram).isFile() ? inProgram : zavUtilities::WindowsDirectory() + name);
}

void JepRequests::GetLYDName(RequestCall &call)
{
    call.PutStr(m_reports.GetJEPPath(QStringLiteral("LYD"), true) + job().FormFile);
}

void JepRequests::FileExists(RequestCall &call)
{
    // The namespace must stay: inside the class the bare name would find this request's own
    // method.
    const bool exists = zavUtilities::FileExists(call.GetStr(0));
    PendingError::clear();
    call.PutInt(exists ? -1 : 0);
}

void JepRequests::GetBreak(RequestCall &call)
{
    // Puts back the cursor, which GetPages sets to busy once pages are chosen.
    zavUtilities::RestoreCursor();
    call.PutInt(1);
}

void JepRequests::CalcGTD(RequestCall &call)
{
    // Resets three answer files of the workplace to a single blank line; for workplace "01" the
    // first is VID01.INI. A file that cannot be written is reported, but the workplace is still
    // answered.
    for (const char *name : {"VID", "SUMMA", "SP"})
        m_answers.WriteMemoFile(QString(), QLatin1String(name) + gWorkPlace + QStringLiteral(".INI"));
    call.PutStr(gWorkPlace);
}

void JepRequests::GetDES32Path(RequestCall &call)
{
    const QString path = m_reports.DoGetDes32Path();
    PendingError::clear();
    call.PutStr(path);
}

// --- texts and numbers ---

void JepRequests::NumberToString(RequestCall &call)
{
    call.PutStr(zavUtilities::AmountInWords(call.GetFloat(0)));
}

void JepRequests::RemakeText(RequestCall &call)
{
    // Wraps to the width in the second argument, with a limit of 10000 lines. It writes the file
    // directly and not through putLongText, so the text keeps its case whatever the upper-case
    // setting says. The truncated flag is not passed on.
    bool truncated = false;
    const QString text =
        StringUtilities::WrapTextToLines(call.GetStr(0), 10000, call.GetInt(1), 0, true, false, truncated);
    const QString path = m_answers.WriteMemoFile(text);
    if (!path.isEmpty())
        call.PutStr(path);
}

void JepRequests::Like(RequestCall &call)
{
    // The comparison is binary, so case counts: the pattern "a*" matches "abc" but not "ABC".
    const JetLikePattern pattern(call.GetStr(1), JetLikePattern::Compare::Binary);
    if (!pattern.isValid()) {
        reportMessage(93, QStringLiteral("Недопустимая строка шаблона"), QStringLiteral("DoLike"));
        return;
    }
    call.PutInt(pattern.matches(call.GetStr(0)) ? -1 : 0);
}

void JepRequests::Round(RequestCall &call)
{
    const int digits = call.GetInt(1);
    // A negative number of digits is reported as failure 5 and gets no answer; 0 is allowed and
    // rounds to a whole number.
    if (digits < 0) {
        reportMessage(5, QStringLiteral("Недопустимый вызов процедуры или недопустимый аргумент"),
                      QStringLiteral("DoRound"));
        return;
    }
    call.PutFloat(mdlDecimalInString::RoundTo(call.GetFloat(0), digits).toDouble());
}

void JepRequests::UnknownRequest(RequestCall &call)
{
    // Shows the name of the request and puts no answer, so a report with a misspelt request can be
    // traced.
    MsgBox(QStringLiteral("Не распознан запрос JEP '") + call.RequestName() + QLatin1Char('\''),
           MessageSeam::Exclamation);
}

} // namespace

// With a null job the answers come from the job the report object is running at the moment of each
// request; a given job stays fixed for the object's life. The caller owns the result.
std::unique_ptr<PrintRequestDispatch> MakeJepRequests(JEPReportClass &reports, const PrintJob *job)
{
    return std::make_unique<JepRequests>(reports, job);
}
