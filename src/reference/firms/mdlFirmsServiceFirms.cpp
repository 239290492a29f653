#include "reference/firms/mdlFirmsService.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/firms/FirmTables.h"

#include "shell/settings/ARMUserClass.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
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

enum class Step { Done, Skipped, GaveUp };

// One step under the database error handler: Retry repeats it, Ignore goes
// on with the next step, Cancel gives the operation up.
Step underHandler(const QString &place, const std::function<bool()> &step)
{
    for (;;) {
        PendingError::clear();
        if (step() || !PendingError::isSet())
            return Step::Done;
        const int answer = ErrorHandle::HandleDbError(place, true);
        if (answer == ErrorHandle::Retry)
            continue;
        PendingError::clear();
        return answer == ErrorHandle::Skip ? Step::Skipped : Step::GaveUp;
    }
}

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

qint32 idOf(Database &db, const QString &sql, const QVariantList &values)
{
    const QVariant id = CurrencyDb::scalar(&db, sql, values);
    return id.isValid() && !id.isNull() ? id.toInt() : 0;
}

// The newest row whose text column is the same as text, apart from case,
// blanks and punctuation.
qint32 newestBySameText(Database &db, const Table &t, const char *column, const QString &text)
{
    const QString head = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(QLatin1String(t.key), QLatin1String(t.name));
    const QString tail = QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(QLatin1String(t.key));
    // an empty name is the same as a missing one
    const QString operand = zavUtilities::FilterCharacters(text).isEmpty()
                                ? QStringLiteral("IFNULL(%1, '')").arg(QLatin1String(column))
                                : QLatin1String(column);
    return idOf(db, head + operand + QStringLiteral(" = ?1 COLLATE FIRMNAME") + tail, {text});
}

// The newest person with the same identity document.
qint32 newestByDocument(Database &db, const FirmInfo &firm)
{
    const QString number = firm.PassportNumber.isEmpty() ? QStringLiteral("IFNULL(PassportNumber, '')")
                                                         : QStringLiteral("PassportNumber");
    return idOf(db,
                QStringLiteral("SELECT Counter FROM Individuals WHERE %1 = ?1 COLLATE FIRMNAME"
                               " AND IFNULL(DocCode, '') = ?2 AND IFNULL(DocName, '') = ?3 COLLATE FIRMNAME"
                               " AND IFNULL(PassportSeries, '') = ?4 COLLATE FIRMNAME"
                               " ORDER BY Counter DESC LIMIT 1")
                    .arg(number),
                {firm.PassportNumber, firm.DocCode, firm.DocName, firm.PassportSeries});
}

qint32 findByCodes(Database &db, const Table &t, const FirmInfo &firm)
{
    const QString order = QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(QLatin1String(t.key));
    const QString from = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(QLatin1String(t.key), QLatin1String(t.name));
    qint32 id = 0;
    if (firm.*t.id != 0)
        id = idOf(db, from + QStringLiteral("%1 = ?1").arg(QLatin1String(t.key)) + order, {firm.*t.id});
    if (t.kind == Kind::Russian) {
        if (!id && firm.OKPO.size() >= 8)
            id = idOf(db, from + QStringLiteral("OKPO = ?1 AND IFNULL(KPP, '') = ?2") + order, {firm.OKPO, firm.KPP});
        if (!id && !firm.INN.isEmpty())
            id = idOf(db, from + QStringLiteral("INN = ?1 AND IFNULL(KPP, '') = ?2") + order, {firm.INN, firm.KPP});
    }
    if (!id && t.kind != Kind::Individual && !firm.RailCode.isEmpty())
        id = idOf(db, from + QStringLiteral("RailCode = ?1") + order, {firm.RailCode});
    return id;
}

qint32 findByName(Database &db, const Table &t, const FirmInfo &firm)
{
    if (t.kind != Kind::Individual)
        return newestBySameText(db, t, "Name", firm.Name);
    const qint32 byName = firm.PassportNumber.isEmpty() ? newestBySameText(db, t, "Name", firm.Name) : 0;
    return std::max(byName, newestByDocument(db, firm));
}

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

QString columnText(const Recordset &rs, const char *column)
{
    const int index = rs.fieldIndex(QLatin1String(column));
    if (index < 0)
        return QString();
    const bool date = rs.fieldInfo(index).type == DbTypes::Date;
    return textOf(rs.value(index), date);
}

void copyRow(const Table &t, const Recordset &rs, FirmInfo &firm)
{
    for (const Link &link : t.lookupCopies) {
        switch (link.special) {
        case Special::Roles:
            firm.WorkingId = quint8(rs.value(QLatin1String(link.column)).toInt());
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

QString rowAddress(const Table &t, const Recordset &rs)
{
    QVariantList parts;
    for (auto member : t.addressParts)
        parts << columnText(rs, FirmTables::columnOf(t, member));
    return StringUtilities::MergeTextParts(QStringLiteral(","), parts);
}

bool askYesNo(const QString &text, const Table &t, bool &dontCheck)
{
    bool state = dontCheck;
    const int answer = ErrorHandle::ExtMsgBox(QString(), text, MessageSeam::YesNo | MessageSeam::Question, true,
                                              QStringLiteral("С&ведения"), &state, t.checkBoxCaption);
    dontCheck = state;
    return answer == MessageSeam::Yes;
}

bool askUpdate(const Table &t, const FirmInfo &firm, const Recordset &rs, bool &dontCheck)
{
    const QString crlf = QStringLiteral("\r\n");
    const QStringList lines = {t.updateQuestion, QString(), shownName(firm.Name), recordAddress(t, firm), QString(),
                               QStringLiteral("вместо"), QString(), shownName(columnText(rs, "Name")),
                               rowAddress(t, rs)};
    return askYesNo(lines.join(crlf), t, dontCheck);
}

bool sameAsRow(const Table &t, const FirmInfo &firm, const Recordset &rs)
{
    for (auto member : t.compared) {
        if (!zavUtilities::SameTextIgnoringPunctuation(firm.*member, columnText(rs, FirmTables::columnOf(t, member))))
            return false;
    }
    return true;
}

void fillFromRow(const Table &t, FirmInfo &firm, const Recordset &rs)
{
    for (auto member : t.filled) {
        if ((firm.*member).isEmpty())
            firm.*member = columnText(rs, FirmTables::columnOf(t, member));
    }
}

bool writeText(Recordset &rs, const char *column, const QString &text)
{
    const Field field(rs, QLatin1String(column));
    if (!field.isValid())
        return true;
    zavUtilitiesDB::SetFieldText(field, text, false, false, false);
    return true; // a value that does not fit is reported and left out; the row is still saved
}

void writeLink(Recordset &rs, const Link &link, const FirmInfo &firm)
{
    if (link.special == Special::Roles) {
        if (firm.WorkingId != 0)
            rs.setValue(QLatin1String(link.column), rs.value(QLatin1String(link.column)).toInt() | firm.WorkingId);
        return;
    }
    const QString text = trimmed(firm.*link.member);
    if (link.member == &FirmInfo::Name) {
        writeText(rs, link.column, text);
        return;
    }
    if (text.isEmpty())
        return;
    if (link.special == Special::TerritoryCode)
        writeText(rs, text.size() <= 4 ? "SOATO" : "OKATO", text);
    else
        writeText(rs, link.column, text);
}

bool writeRow(Recordset &rs, const Table &t, const FirmInfo &firm)
{
    for (const Link &link : t.written)
        writeLink(rs, link, firm);
    return rs.update();
}

// The operation's course: recognise, then copy or store.
class Operation
{
public:
    Operation(const Table &table, FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database &db)
        : t(table), firm(firm), save(save), noQuestions(noQuestions), dontCheck(dontCheck), db(db)
    {
    }

    qint32 run()
    {
        qint32 id = 0;
        if (!step([&] {
                id = findByCodes(db, t, firm);
                if (!id)
                    id = findByName(db, t, firm);
                return !PendingError::isSet();
            }))
            return finish(0);
        if (!save) {
            if (id && !step([&] { return lookUp(id); }))
                return finish(0);
            return finish(id);
        }
        if (id)
            return step([&] { return storeFound(id); }) ? finish(id) : finish(0);
        return step([&] { return storeNew(id); }) ? finish(id) : finish(0);
    }

private:
    bool step(const std::function<bool()> &action)
    {
        return underHandler(t.errorPlace, action) != Step::GaveUp;
    }

    qint32 finish(qint32 id)
    {
        if (rs && rs->editMode() != Recordset::EditNone)
            rs->cancelUpdate();
        rs.reset();
        firm.*t.id = id;
        return id;
    }

    bool lookUp(qint32 id)
    {
        rs = openRow(db, t, id);
        if (!rs || rs->isEmpty())
            return false;
        copyRow(t, *rs, firm);
        return true;
    }

    bool storeFound(qint32 id)
    {
        rs = openRow(db, t, id);
        if (!rs || rs->isEmpty())
            return false;
        fillFromRow(t, firm, *rs);
        if (!sameAsRow(t, firm, *rs) && !noQuestions && !askUpdate(t, firm, *rs, dontCheck))
            return true;
        return rs->edit() && writeRow(*rs, t, firm);
    }

    bool storeNew(qint32 &id)
    {
        if (!noQuestions && !askYesNo(t.addQuestionHead + trimmed(firm.Name) + t.addQuestionTail, t, dontCheck))
            return true;
        rs = Recordset::open(db, QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(QLatin1String(t.name)),
                             Recordset::Dynaset);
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
    std::unique_ptr<Recordset> rs;
};

qint32 saveInTable(Kind kind, FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *given)
{
    if (save && trimmed(firm.Name).isEmpty())
        return 0;
    Database *db = firmsDb(given);
    const Table &t = FirmTables::table(kind);
    if (!db) {
        firm.*t.id = 0;
        return 0;
    }
    return Operation(t, firm, save, noQuestions, dontCheck, *db).run();
}

} // namespace

qint32 SaveRusFirm(FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *db)
{
    if (save && trimmed(firm.Name).isEmpty())
        return 0;
    if (firm.isPerson())
        return SaveIndividual(firm, save, noQuestions, dontCheck, db);
    takeOwnFirm(firm);
    return saveInTable(Kind::Russian, firm, save, noQuestions, dontCheck, db);
}

qint32 SaveInoFirm(FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *db)
{
    return saveInTable(Kind::Foreign, firm, save, noQuestions, dontCheck, db);
}

qint32 SaveIndividual(FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *db)
{
    return saveInTable(Kind::Individual, firm, save, noQuestions, dontCheck, db);
}

bool SaveFirm(FirmInfo &firm, bool isRus, Database *db)
{
    const FirmInfo copy = firm;
    bool dontCheck = false;
    PendingError::clear();
    isRus ? SaveRusFirm(firm, false, false, dontCheck, db) : SaveInoFirm(firm, false, false, dontCheck, db);
    if (PendingError::isSet()) {
        PendingError::clear();
        return false;
    }
    qint32 FirmInfo::*id = isRus ? &FirmInfo::RusFirmId : &FirmInfo::InoFirmCode;
    if (firm.*id == 0)
        firm.*id = copy.*id;
    for (auto member : {&FirmInfo::Name, &FirmInfo::PostIndex, &FirmInfo::Region, &FirmInfo::City, &FirmInfo::Street,
                        &FirmInfo::Address, &FirmInfo::OKPO, &FirmInfo::INN, &FirmInfo::OGRN, &FirmInfo::ITN,
                        &FirmInfo::CountryCode, &FirmInfo::Country, &FirmInfo::Phone}) {
        if ((firm.*member).isEmpty())
            firm.*member = copy.*member;
    }
    return true;
}

} // namespace mdlFirmsService
