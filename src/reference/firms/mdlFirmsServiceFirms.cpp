/*
 * Recognises a firm or person in a directory table, then either copies the row found into the
 * caller's FirmInfo or stores that FirmInfo as a row. The public functions end in saveInTable,
 * which builds one Operation; its run() searches by codes, then by name, and only then copies,
 * edits or adds. Differences between the directories, such as columns, questions and the id
 * member, come from FirmTables::Table. Database failures show in the shared PendingError state,
 * and the result is the row's key, with 0 for no row.
 */
#include "reference/firms/mdlFirmsService.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/firms/FirmTables.h"

#include "shell/commands/DbRetry.h"
#include "shell/settings/ARMUserClass.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/StatementCache.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/zavUtilitiesStrings.h"

#include <QDate>
#include <QDateTime>

#include <optional>

using FirmTables::Kind;
using FirmTables::Link;
using FirmTables::Special;
using FirmTables::Table;

namespace mdlFirmsService {

namespace {

// A missing or closed database is replaced by the firms database of CurrencyDb, which can be null
// too; saveInTable checks for that.
Database *firmsDb(Database *db)
{
    if (db && db->isOpen())
        return db;
    return CurrencyDb::firms();
}

QString trimmed(const QString &text) { return StringUtilities::TrimBlanks(text); }

// The workstation's own firm takes the workstation's details.
void takeOwnFirm(FirmInfo &firm)
{
    // The INN decides whether the record is the workstation's own firm, and an empty INN matches
    // nothing. OKPO is taken as it stands, the other settings only when they hold something.
    const ARMUserClass &own = ARMUser();
    if (firm.INN.isEmpty() || firm.INN != trimmed(own.sINN))
        return;
    firm.OKPO = own.sOKPO;
    auto take = [](QString &field, const QString &setting) {
        if (!setting.isEmpty())
            field = setting;
    };
    take(firm.Name, own.sFirm);
    take(firm.Address, own.sAdress);
    take(firm.Code, own.sCode);
    take(firm.SOATO, own.sSOATO);
}

// One directory row as read: its columns in their order, dates as dates.
struct Row
{
    qint32 id = 0;
    QList<QByteArray> names;
    QVariantList values;
    mutable qsizetype cursor = 0; // the links name the columns mostly in their order

    bool found() const { return id != 0; }
    // Searches from the cursor onward and wraps round: with three columns and the cursor at 2 the
    // order is 2, 0, 1. Columns asked for in table order are thus found at the first try. An
    // unknown column gives an invalid QVariant, which textOf turns into empty text.
    QVariant value(const char *column) const
    {
        const qsizetype n = names.size();
        for (qsizetype k = 0; k < n; ++k) {
            const qsizetype at = (cursor + k) % n;
            if (qstricmp(names.at(at).constData(), column) == 0) {
                cursor = at + 1;
                return values.at(at);
            }
        }
        return {};
    }
};

// The newest row the query finds (its first column is the key).
Row rowOf(Database &db, const QString &sql, const QVariantList &values)
{
    Row row;
    StatementCache::Lease st(db.statements(), db.handle(), sql);
    // A failed statement and one that finds nothing both give a Row with id 0; run() tells them
    // apart by PendingError.
    if (!st->isValid() || !st->bindAll(values) || !st->step())
        return row;
    const int columns = st->columnCount();
    row.names.reserve(columns);
    row.values.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        const QVariant stored = st->value(c);
        const bool date = st->declaredType(c).compare(QLatin1String("DATETIME"), Qt::CaseInsensitive) == 0;
        row.names << st->columnName(c).toLatin1();
        row.values << (date ? DbTypes::fromStored(stored, DbTypes::Date) : stored);
    }
    // Relies on the key being selected first, which is why the queries here name it before the
    // asterisk.
    row.id = st->value(0).toInt();
    return row;
}

// A Row not found has id 0 and so loses to any row with a positive key.
Row newer(Row a, Row b) { return a.id >= b.id ? a : b; }

// The newest row whose text column is the same as text, apart from case,
// blanks and punctuation.
Row newestBySameText(Database &db, const Table &t, const char *column, const QString &text)
{
    const QString head = QStringLiteral("SELECT %1, * FROM %2 WHERE ").arg(QLatin1String(t.key), QLatin1String(t.name));
    const QString tail = QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(QLatin1String(t.key));
    // an empty name is the same as a missing one
    const QString operand = zavUtilities::FilterCharacters(text).isEmpty()
                                ? QStringLiteral("IFNULL(%1, '')").arg(QLatin1String(column))
                                : QLatin1String(column);
    // The collation named after ?1 governs the whole comparison. A NULL column equals nothing in
    // SQL, hence the IFNULL form for empty text.
    return rowOf(db, head + operand + QStringLiteral(" = ?1 COLLATE FIRMNAME") + tail, {text});
}

// The newest person with the same identity document.
Row newestByDocument(Database &db, const FirmInfo &firm)
{
    // As with names, the number is wrapped in IFNULL only when the record has none. The other
    // parts are always wrapped, so a NULL in the row reads as empty text.
    const QString number = firm.PassportNumber.isEmpty() ? QStringLiteral("IFNULL(PassportNumber, '')")
                                                         : QStringLiteral("PassportNumber");
    return rowOf(db,
                QStringLiteral("SELECT Counter, * FROM Individuals WHERE %1 = ?1 COLLATE FIRMNAME"
                               " AND IFNULL(DocCode, '') = ?2 AND IFNULL(DocName, '') = ?3 COLLATE FIRMNAME"
                               " AND IFNULL(PassportSeries, '') = ?4 COLLATE FIRMNAME"
                               " ORDER BY Counter DESC LIMIT 1")
                    .arg(number),
                {firm.PassportNumber, firm.DocCode, firm.DocName, firm.PassportSeries});
}

enum Search { ById, ByOkpo, ByInn, ByRailCode, SearchCount };

// The statement of one search in one table, made once.
const QString &searchSql(const Table &t, Search search)
{
    // One text per table kind and search, built at first use and kept while the program runs, so
    // the returned reference stays valid. The first index is the numeric value of Kind, which must
    // stay below 3.
    static QString made[3][SearchCount];
    QString &sql = made[static_cast<int>(t.kind)][search];
    if (sql.isEmpty()) {
        static const char *const conditions[SearchCount] = {nullptr, "OKPO = ?1 AND IFNULL(KPP, '') = ?2",
                                                            "INN = ?1 AND IFNULL(KPP, '') = ?2", "RailCode = ?1"};
        const QString condition = search == ById ? QStringLiteral("%1 = ?1").arg(QLatin1String(t.key))
                                                 : QLatin1String(conditions[search]);
        // For a table T with key K the INN search reads SELECT K, * FROM T WHERE INN = ?1 AND
        // IFNULL(KPP, '') = ?2 ORDER BY K DESC LIMIT 1.
        sql = QStringLiteral("SELECT %1, * FROM %2 WHERE %3 ORDER BY %1 DESC LIMIT 1")
                  .arg(QLatin1String(t.key), QLatin1String(t.name), condition);
    }
    return sql;
}

// Tries the known id, then for a Russian firm OKPO and INN, then the rail code, and stops at the
// first row found. The order decides which row wins when the codes point to different ones.
Row findByCodes(Database &db, const Table &t, const FirmInfo &firm)
{
    Row row;
    if (firm.*t.id != 0)
        row = rowOf(db, searchSql(t, ById), {firm.*t.id});
    if (t.kind == Kind::Russian) {
        // A seven-character OKPO is passed over and INN is tried instead. KPP goes with both
        // codes, so firms that share an INN but differ in KPP stay separate.
        if (!row.found() && firm.OKPO.size() >= 8)
            row = rowOf(db, searchSql(t, ByOkpo), {firm.OKPO, firm.KPP});
        if (!row.found() && !firm.INN.isEmpty())
            row = rowOf(db, searchSql(t, ByInn), {firm.INN, firm.KPP});
    }
    if (!row.found() && t.kind != Kind::Individual && !firm.RailCode.isEmpty())
        row = rowOf(db, searchSql(t, ByRailCode), {firm.RailCode});
    return row;
}

Row findByName(Database &db, const Table &t, const FirmInfo &firm)
{
    if (t.kind != Kind::Individual)
        return newestBySameText(db, t, "Name", firm.Name);
    // With a passport number present the name is not searched, so a namesake is not taken for this
    // person by name alone.
    const Row byName = firm.PassportNumber.isEmpty() ? newestBySameText(db, t, "Name", firm.Name) : Row {};
    return newer(byName, newestByDocument(db, firm));
}

// Row is only a copy of what was read, so a write reopens the record by its key as an editable
// Dynaset.
std::unique_ptr<Recordset> openRow(Database &db, const Table &t, qint32 id)
{
    return Recordset::open(db,
                           QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1").arg(QLatin1String(t.name), QLatin1String(t.key)),
                           Recordset::Dynaset, {id});
}

QString textOf(const QVariant &value, bool date)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (date) {
        const QDateTime when = value.toDateTime();
        return when.isValid() ? when.date().toString(QStringLiteral("dd.MM.yyyy")) : value.toString();
    }
    return value.toString();
}

QString columnText(const Row &row, const char *column)
{
    const QVariant value = row.value(column);
    return textOf(value, value.typeId() == QMetaType::QDateTime);
}

// Overwrites the listed members even when the row's column is empty; SaveFirm afterwards puts back
// some of the caller's values lost this way.
void copyRow(const Table &t, const Row &rs, FirmInfo &firm)
{
    for (const Link &link : t.lookupCopies) {
        switch (link.special) {
        case Special::Roles:
            firm.WorkingId = quint8(rs.value(link.column).toInt());
            break;
        case Special::TerritoryCode: {
            const QString soato = columnText(rs, "SOATO");
            firm.SOATO = soato.isEmpty() ? columnText(rs, "OKATO") : soato;
            break;
        }
        default:
            firm.*link.member = columnText(rs, link.column);
        }
    }
    // Set after the copies, so these constants win over whatever the row supplied.
    if (t.kind == Kind::Russian) {
        firm.CountryCode = QStringLiteral("643");
        firm.Country = QStringLiteral("РОССИЯ");
    }
}

QString shownName(const QString &name)
{
    return StringUtilities::LineBreaksToBlanks(StringUtilities::CollapseBlanks(name, false), false);
}

QString recordAddress(const Table &t, const FirmInfo &firm)
{
    QVariantList parts;
    for (auto member : t.addressParts)
        parts << firm.*member;
    return StringUtilities::MergeTextParts(QStringLiteral(","), parts);
}

QString rowAddress(const Table &t, const Row &rs)
{
    QVariantList parts;
    for (auto member : t.addressParts)
        parts << columnText(rs, FirmTables::columnOf(t, member));
    return StringUtilities::MergeTextParts(QStringLiteral(","), parts);
}

// dontCheck goes both ways: it is handed to the check box and takes back the state the box was
// left in, whether the answer is yes or no.
bool askYesNo(const QString &text, const Table &t, bool &dontCheck)
{
    bool state = dontCheck;
    const int answer = ErrorHandle::ExtMsgBox(QString(), text, MessageSeam::YesNo | MessageSeam::Question, true,
                                              QStringLiteral("С&ведения"), &state, t.checkBoxCaption);
    dontCheck = state;
    return answer == MessageSeam::Yes;
}

bool askUpdate(const Table &t, const FirmInfo &firm, const Row &rs, bool &dontCheck)
{
    const QString crlf = QStringLiteral("\r\n");
    const QStringList lines = {t.updateQuestion, QString(), shownName(firm.Name), recordAddress(t, firm), QString(),
                               QStringLiteral("вместо"), QString(), shownName(columnText(rs, "Name")),
                               rowAddress(t, rs)};
    return askYesNo(lines.join(crlf), t, dontCheck);
}

// Only the members in t.compared count, and punctuation does not. It has to run after fillFromRow,
// or a blank in the record would count as a difference from the stored text.
bool sameAsRow(const Table &t, const FirmInfo &firm, const Row &rs)
{
    for (auto member : t.compared) {
        if (!zavUtilities::SameTextIgnoringPunctuation(firm.*member, columnText(rs, FirmTables::columnOf(t, member))))
            return false;
    }
    return true;
}

// Changes the caller's record even if the user then declines the update.
void fillFromRow(const Table &t, FirmInfo &firm, const Row &rs)
{
    for (auto member : t.filled) {
        if ((firm.*member).isEmpty())
            firm.*member = columnText(rs, FirmTables::columnOf(t, member));
    }
}

// A value that does not fit is reported and left out; the row is still saved.
void writeText(Recordset &rs, const char *column, const QString &text)
{
    // A column the table lacks gives an invalid Field and is passed over without a message.
    const Field field(rs, QLatin1String(column));
    if (field.isValid())
        zavUtilitiesDB::SetFieldText(field, text, false, false, false);
}

void writeLink(Recordset &rs, const Link &link, const FirmInfo &firm)
{
    if (link.special == Special::Roles) {
        // Role bits are added and none is taken away: a stored 1 and a record's 4 give 5.
        if (firm.WorkingId != 0)
            rs.setValue(QLatin1String(link.column), rs.value(QLatin1String(link.column)).toInt() | firm.WorkingId);
        return;
    }
    const QString text = trimmed(firm.*link.member);
    // The name is written even when empty; for other texts an empty value leaves the stored one
    // alone.
    if (link.member == &FirmInfo::Name) {
        writeText(rs, link.column, text);
        return;
    }
    if (text.isEmpty())
        return;
    // Up to four characters go to SOATO, five or more to OKATO.
    if (link.special == Special::TerritoryCode)
        writeText(rs, text.size() <= 4 ? "SOATO" : "OKATO", text);
    else
        writeText(rs, link.column, text);
}

bool storedEmpty(const Recordset &rs, const Link &link)
{
    if (link.special == Special::Roles)
        return true; // a role bit added renames nothing
    // OKATO is examined only for the territory code, which may sit in either column; other links
    // stop after their own column.
    const char *const columns[] = {link.column, "OKATO"};
    for (const char *column : columns) {
        const int index = rs.fieldIndex(QLatin1String(column));
        if (index >= 0 && !trimmed(rs.value(index).toString()).isEmpty())
            return false;
        if (link.special != Special::TerritoryCode)
            break;
    }
    return true;
}

// onlyEmpty: only the columns the row holds nothing in are written.
bool writeRow(Recordset &rs, const Table &t, const FirmInfo &firm, bool onlyEmpty = false)
{
    for (const Link &link : t.written) {
        if (!onlyEmpty || storedEmpty(rs, link))
            writeLink(rs, link, firm);
    }
    return rs.update();
}

// The operation's course: recognise, then copy or store.
class Operation
{
public:
    // Holds references to the caller's record, check-box flag and database, so it must not outlive
    // the call that made it; saveInTable uses it as a temporary.
    Operation(const Table &table, FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database &db,
              Overwrite overwrite)
        : t(table), firm(firm), save(save), noQuestions(noQuestions), dontCheck(dontCheck), db(db),
          onlyEmpty(overwrite == Overwrite::EmptyOnly)
    {
    }

    // Returns the key of the row found or added, or 0. Each way out goes through finish, so the
    // recordset is released and the record's id set in every case.
    qint32 run()
    {
        Row row;
        if (!step([&] {
                row = findByCodes(db, t, firm);
                if (!row.found())
                    row = findByName(db, t, firm);
                // Finding nothing is no failure; only a pending error is.
                return !PendingError::isSet();
            }))
            return finish(0);
        if (!save) {
            if (row.found())
                copyRow(t, row, firm);
            return finish(row.id);
        }
        // The key is returned even if the user declined to overwrite the row, because the firm is
        // recognised all the same.
        if (row.found())
            return step([&] { return storeFound(row); }) ? finish(row.id) : finish(0);
        qint32 id = 0;
        return step([&] { return storeNew(id); }) ? finish(id) : finish(0);
    }

private:
    bool step(const std::function<bool()> &action)
    {
        // Any outcome but GaveUp lets the run go on, so a true result does not prove that the
        // action succeeded.
        return RunDbStepOrSkip(action, t.errorPlace) != DbStep::GaveUp;
    }

    qint32 finish(qint32 id)
    {
        // An edit left open by a failed write is dropped before the recordset is released.
        if (rs && rs->editMode() != Recordset::EditNone)
            rs->cancelUpdate();
        rs.reset();
        firm.*t.id = id;
        return id;
    }

    bool storeFound(const Row &row)
    {
        fillFromRow(t, firm, row);
        // The question comes up only for a real difference and when questions are allowed.
        // Declining returns true, since it is an answer and not a failure.
        if (!sameAsRow(t, firm, row) && !noQuestions && !askUpdate(t, firm, row, dontCheck))
            return true;
        // Reached for equal rows as well, because t.written can hold more than the compared
        // members, such as role bits.
        rs = openRow(db, t, row.id);
        return rs && !rs->isEmpty() && rs->edit() && writeRow(*rs, t, firm, onlyEmpty);
    }

    bool storeNew(qint32 &id)
    {
        // Declining leaves id at 0, so run() reports no row although the step went through.
        if (!noQuestions && !askYesNo(t.addQuestionHead + trimmed(firm.Name) + t.addQuestionTail, t, dontCheck))
            return true;
        // The impossible condition gives an empty recordset with the table's columns, enough for
        // addNew.
        rs = Recordset::open(db, QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(QLatin1String(t.name)),
                             Recordset::Dynaset);
        // After the update the cursor moves to the row just added, where its key can be read.
        // onlyEmpty is not passed on, since a new row has nothing to preserve.
        if (!rs || !rs->addNew() || !writeRow(*rs, t, firm) || !rs->setBookmark(rs->lastModified()))
            return false;
        id = rs->value(QLatin1String(t.key)).toInt();
        return true;
    }

    const Table &t;
    FirmInfo &firm;
    bool save;
    bool noQuestions;
    bool &dontCheck;
    Database &db;
    bool onlyEmpty;
    std::unique_ptr<Recordset> rs;
};

qint32 saveInTable(Kind kind, FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *given,
                   Overwrite overwrite)
{
    // A save without a name leaves the record's id as it was, whereas a missing database below
    // sets it to 0.
    if (save && trimmed(firm.Name).isEmpty())
        return 0;
    Database *db = firmsDb(given);
    const Table &t = FirmTables::table(kind);
    if (!db) {
        firm.*t.id = 0;
        return 0;
    }
    return Operation(t, firm, save, noQuestions, dontCheck, *db, overwrite).run();
}

} // namespace

qint32 SaveRusFirm(FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *db, Overwrite overwrite)
{
    // refused before the workstation's own details could give it a name
    if (save && trimmed(firm.Name).isEmpty())
        return 0;
    // Persons leave before takeOwnFirm, so the workstation's details do not reach them.
    if (firm.isPerson())
        return SaveIndividual(firm, save, noQuestions, dontCheck, db, overwrite);
    takeOwnFirm(firm);
    return saveInTable(Kind::Russian, firm, save, noQuestions, dontCheck, db, overwrite);
}

qint32 SaveInoFirm(FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *db, Overwrite overwrite)
{
    return saveInTable(Kind::Foreign, firm, save, noQuestions, dontCheck, db, overwrite);
}

qint32 SaveIndividual(FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *db, Overwrite overwrite)
{
    return saveInTable(Kind::Individual, firm, save, noQuestions, dontCheck, db, overwrite);
}

// Only looks the firm up, despite its name: save is passed as false, so nothing is written and no
// question appears.
bool SaveFirm(FirmInfo &firm, bool isRus, Database *db)
{
    const FirmInfo copy = firm;
    bool dontCheck = false;
    // An error left over from earlier work would otherwise be taken for a failure of this search.
    PendingError::clear();
    isRus ? SaveRusFirm(firm, false, false, dontCheck, db) : SaveInoFirm(firm, false, false, dontCheck, db);
    if (PendingError::isSet()) {
        PendingError::clear();
        return false;
    }
    qint32 FirmInfo::*id = isRus ? &FirmInfo::RusFirmId : &FirmInfo::InoFirmCode;
    // finish has written 0 when no row was found; the id the caller came with is then put back.
    if (firm.*id == 0)
        firm.*id = copy.*id;
    // Where the lookup left one of these empty, the caller's text returns: a Phone of 123 survives
    // a row without a phone.
    for (auto member : {&FirmInfo::Name, &FirmInfo::PostIndex, &FirmInfo::Region, &FirmInfo::City, &FirmInfo::Street,
                        &FirmInfo::Address, &FirmInfo::OKPO, &FirmInfo::INN, &FirmInfo::OGRN, &FirmInfo::ITN,
                        &FirmInfo::CountryCode, &FirmInfo::Country, &FirmInfo::Phone}) {
        if ((firm.*member).isEmpty())
            firm.*member = copy.*member;
    }
    return true;
}

} // namespace mdlFirmsService
