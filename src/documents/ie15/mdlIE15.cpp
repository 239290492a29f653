/*
 * Numbers IE015 records and carries party data between recordsets. The tax codes lie as separate
 * INN and KPP fields in the header but as one text in the exchange recordset, and
 * SplitPartyTaxCodes and JoinPartyTaxCodes convert between the two. Values are set in the current
 * record without storing it, so the caller starts the edit and updates. Pending errors are cleared
 * along the way and do not reach the caller.
 */
#include "documents/ie15/mdlIE15.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesObjects.h"

#include <array>
#include <limits>

namespace mdlIE15 {

namespace {

const std::array<const char *, 4> kTaxParties = {"CNOR", "CNEE", "PRCP", "ACNSEE"};
const std::array<const char *, 6> kPartySuffixes = {"NAME", "STREET", "CITY", "PSTCOD", "CNTRY", "TINID"};

QString textOf(Recordset &rs, const QString &name)
{
    // A missing column and a null value both read as empty text, so callers need not tell them
    // apart.
    if (!rs.hasField(name))
        return QString();
    const QVariant v = rs.value(name);
    return DbTypes::isNullOrUnset(v) ? QString() : v.toString();
}

void setText(Recordset &rs, const QString &name, const QString &text, bool alwaysUpCase)
{
    Field field;
    if (zavUtilitiesDB::TryGetField(rs, name, field))
        zavUtilitiesDB::SetFieldText(field, text, alwaysUpCase, false, false);
    // A field that is missing or refuses the text is passed over, and its error must not disturb
    // the fields that follow.
    PendingError::clear();
}

} // namespace

// Compares without regard to case. The record with the given id is left out, so a record can keep
// its own number; 0 is passed for a number that belongs to no record yet. A query that fails gives
// False.
bool IE015NumberTaken(Database &db, const QString &number, qint64 id)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT COUNT(*) FROM I15_HEADER WHERE UCASE(IE015ID) = ?1 AND ID <> ?2"),
                              Recordset::Snapshot, {number.toUpper(), id});
    const bool taken = rs && rs->isOpen() && rs->moveFirst() && rs->value(0).toLongLong() > 0;
    PendingError::clear();
    return taken;
}

// Starts one above the highest ID, or at 1 for an empty table, and counts up past numbers in use.
// With highest ID 41 the first try is 00000000000042. The number is not reserved, so it stays free
// for others until the caller stores it.
QString NextIE015Number(Database &db)
{
    zavUtilities::BusyCursorGuard busy;
    qint64 n = 1;
    auto rs = Recordset::open(db, QStringLiteral("SELECT TOP 1 ID FROM I15_HEADER ORDER BY ID DESC"), Recordset::Snapshot);
    if (rs && rs->isOpen() && rs->moveFirst() && !rs->isEOF())
        n = rs->value(0).toLongLong() + 1;
    PendingError::clear();
    // The limit itself is not tried, so the last candidate is 2147483646; after it the user is
    // told and the result is empty.
    const qint64 last = std::numeric_limits<qint32>::max();
    for (; n < last; ++n) {
        const QString text = QStringLiteral("%1").arg(n, 14, 10, QLatin1Char('0'));
        if (!IE015NumberTaken(db, text, 0))
            return text;
    }
    MsgBox(QStringLiteral("Ошибка при получении номера ТД: переполнение счетчика записей."), MessageSeam::Critical);
    return QString();
}

// CNOR gives CNORTINID; ACNSEE is the one party whose column does not follow that pattern.
QString PartyTaxField(const QString &party)
{
    return party == QLatin1String("ACNSEE") ? QStringLiteral("AUTHCNSEE") : party + QStringLiteral("TINID");
}

QString JoinInnKpp(const QString &inn, const QString &kpp)
{
    if (inn.isEmpty() && kpp.isEmpty())
        return QString();
    return inn + QLatin1Char('\\') + kpp;
}

void SplitInnKpp(const QString &text, QString &inn, QString &kpp)
{
    inn.clear();
    kpp.clear();
    // The first separator decides, and later ones stay in the KPP. With 77\12 it is found at 2,
    // giving 77 and 12.
    const qsizetype p = text.indexOf(QLatin1Char('\\'));
    if (p < 0)
        inn = text; // no separator: the INN alone
    else if (p >= 1) {
        inn = text.left(p);
        kpp = text.mid(p + 1);
    } else
        kpp = text.mid(1); // a separator in front: the KPP alone
}

void SplitPartyTaxCodes(Recordset &header, Recordset &exchange)
{
    for (const char *p : kTaxParties) {
        const QString party = QString::fromLatin1(p);
        const QString column = PartyTaxField(party);
        // Without the column the header's codes stay as they are, whereas an empty column passes
        // two empty texts on to them.
        if (!exchange.hasField(column))
            continue;
        QString inn;
        QString kpp;
        SplitInnKpp(textOf(exchange, column), inn, kpp);
        setText(header, party + QStringLiteral("INN"), inn, false);
        setText(header, party + QStringLiteral("KPP"), kpp, false);
    }
}

// The reverse of SplitPartyTaxCodes. Upper-casing is applied only in this direction.
void JoinPartyTaxCodes(Recordset &header, Recordset &exchange, bool alwaysUpCase)
{
    for (const char *p : kTaxParties) {
        const QString party = QString::fromLatin1(p);
        const QString column = PartyTaxField(party);
        if (!exchange.hasField(column))
            continue;
        setText(exchange, column,
                JoinInnKpp(textOf(header, party + QStringLiteral("INN")), textOf(header, party + QStringLiteral("KPP"))),
                alwaysUpCase);
    }
}

// Looks for the guarantee with the same IE015ID and GRNID and notes its ID in the limitation. Of
// several matches the lowest ID wins; without one ID_GARANT keeps its value.
void LinkCountryLimitToGuarantee(Recordset &limitation, Database &db)
{
    const QString grnId = textOf(limitation, QStringLiteral("GRNID"));
    // An empty GRNID has to match both empty and null columns, which equality with a parameter
    // cannot do. That form has no ?2, so the second value is added below only for the other one.
    const QString condition = grnId.isEmpty() ? QStringLiteral("(GRNID = '' OR GRNID IS NULL)")
                                              : QStringLiteral("UCASE(GRNID) = ?2");
    QVariantList values = {textOf(limitation, QStringLiteral("IE015ID"))};
    if (!grnId.isEmpty())
        values << grnId.toUpper();
    auto rs = Recordset::open(db, QStringLiteral("SELECT TOP 1 ID FROM I15_GARANT WHERE IE015ID = ?1 AND ") + condition
                                      + QStringLiteral(" ORDER BY ID"),
                              Recordset::Snapshot, values);
    const qint64 id = rs && rs->isOpen() && rs->moveFirst() && !rs->isEOF() ? rs->value(0).toLongLong() : 0;
    PendingError::clear();
    if (id != 0 && limitation.hasField(QStringLiteral("ID_GARANT")))
        limitation.setValue(QStringLiteral("ID_GARANT"), id);
}

// Builds names such as CNORNAME and CNEECITY and copies those that both recordsets have. The tax
// code goes over in its joined form.
void CopyConsignorConsignee(Recordset &source, Recordset &target, bool alwaysUpCase)
{
    for (const char *party : {"CNOR", "CNEE"})
        for (const char *suffix : kPartySuffixes) {
            const QString name = QString::fromLatin1(party) + QString::fromLatin1(suffix);
            if (source.hasField(name) && target.hasField(name))
                zavUtilitiesDB::CopyFieldValue(source, target, name, name, alwaysUpCase, false, false);
            // Cleared after each field, so one failed copy does not affect the next.
            PendingError::clear();
        }
}

} // namespace mdlIE15
