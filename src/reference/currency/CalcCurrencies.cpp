/*
 * Supplies calculator windows with the workplace's currencies, the last chosen pair and archive
 * rates for a day. read() turns database rows into a list, fillList() shows it with each item's
 * position as data, and takeArchiveRates() later replaces the rates inside that same list. Codes
 * pass through threeDigits() on both sides, so lookups by code match however a code was written.
 * The chosen pair lives in the current user's registry.
 */
#include "reference/currency/CalcCurrencies.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "reference/currency/mdlValuta.h"

#include <QComboBox>
#include <QHash>

namespace CalcCurrencies {

namespace {

const QString kBookmarks = QStringLiteral("MAIN\\ЗАКЛАДКИ");
const QString kFrom = QStringLiteral("Пересчет валют: из валюты");
const QString kTo = QStringLiteral("Пересчет валют: в валюту");

bool isNull(const QVariant &v)
{
    return DbTypes::isNullOrUnset(v);
}

double orOne(double value)
{
    return value == 0 ? 1 : value;
}

// Turns one row into an entry, or gives no value when the row is unfit for the requested kind of
// list.
std::optional<CalcCurrency> fromRow(const Recordset &rs, Rows rows)
{
    const QVariant kod = rs.value(QStringLiteral("KOD"));
    const QVariant name = rs.value(QStringLiteral("KRNAIM"));
    const QVariant rate = rs.value(QStringLiteral("OKURS"));
    const QVariant nominal = rs.value(QStringLiteral("KOL"));
    if (isNull(kod) || threeDigits(kod.toString()) == QStringLiteral("000") || isNull(name) || isNull(rate))
        return std::nullopt;
    if (rows == Rows::WithRates && isNull(nominal))
        return std::nullopt;
    if (rows == Rows::Rated && (name.toString().isEmpty() || rate.toDouble() == 0))
        return std::nullopt;
    CalcCurrency c;
    // Pads short names and also cuts longer ones, so each name has exactly 40 characters.
    c.name = name.toString().leftJustified(40, u' ', true);
    c.code = threeDigits(kod.toString());
    c.rate = orOne(rate.toDouble());
    // A null nominal gets this far only with Rows::Rated and is read as 1, which keeps later
    // divisions by the nominal from meeting 0.
    c.nominal = orOne(isNull(nominal) ? 0 : nominal.toDouble());
    const QVariant date = rs.value(QStringLiteral("DATA"));
    if (!isNull(date))
        c.date = date.toDate();
    c.abr = rs.hasField(QStringLiteral("ABR")) ? rs.value(QStringLiteral("ABR")).toString().trimmed() : QString();
    return c;
}


} // namespace

// "36" becomes "036" and " 840 " becomes "840". A negative number or a text that is no number
// comes back merely trimmed, and a number above 999 keeps all its digits.
QString threeDigits(const QString &code)
{
    bool numeric = false;
    const int n = code.trimmed().toInt(&numeric);
    return numeric && n >= 0 ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : code.trimmed();
}

std::optional<QList<CalcCurrency>> read(Rows rows)
{
    Database *db = AppDatabases::firms();
    if (!db)
        return std::nullopt;
    auto rs = Recordset::open(*db, QStringLiteral("SELECT * FROM VAL_LOCAL WHERE WorkPlace = ? ORDER BY KRNAIM"),
                              Recordset::Snapshot, {AppDatabases::workPlace()});
    if (!rs || !rs->isOpen())
        return std::nullopt;
    QList<CalcCurrency> list;
    for (; !rs->isEOF(); rs->moveNext()) {
        // Unfit rows are skipped, so a position in the list is not the row's number in the table.
        if (auto c = fromRow(*rs, rows))
            list << *c;
    }
    return list;
}

int indexOf(const QList<CalcCurrency> &list, const QString &code)
{
    if (code.trimmed().isEmpty())
        return -1;
    const QString wanted = threeDigits(code);
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).code == wanted)
            return i;
    }
    return -1;
}

void fillList(QComboBox *list, const QList<CalcCurrency> &currencies)
{
    list->clear();
    for (int i = 0; i < currencies.size(); ++i)
        list->addItem(currencies.at(i).name, i);
}

QString remembered(bool from)
{
    const QString code = Registry().GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(kBookmarks),
                                                     from ? kFrom : kTo, QString());
    // Anything but three characters counts as nothing remembered, including the empty text that
    // remember() stores for an empty code.
    return code.size() == 3 ? code : QString();
}

void remember(const QString &from, const QString &to)
{
    const QString key = mdlRegistry::GetProgramKeyPath(kBookmarks);
    Registry().PutString(HKEY_CURRENT_USER, key, kFrom, threeDigits(from));
    Registry().PutString(HKEY_CURRENT_USER, key, kTo, threeDigits(to));
}

bool takeArchiveRates(QList<CalcCurrency> &list, const QDate &day)
{
    Database *db = AppDatabases::firms();
    if (!db || !day.isValid())
        return false;
    // Within each code the newest row comes first, and the loop below depends on this order: it
    // keeps the first row it meets for a code and ignores the older ones.
    auto rs = Recordset::open(
        *db, QStringLiteral("SELECT KOD, OKURS, KOL FROM VALUTA WHERE DATA >= ? AND DATA <= ? ORDER BY KOD ASC, DATA DESC"),
        Recordset::Snapshot, {QDateTime(mdlValuta::CourseWindowStart(day), QTime(0, 0)), QDateTime(day, QTime(0, 0))});
    if (!rs || !rs->isOpen())
        return false;
    QHash<QString, QPair<double, double>> latest;
    for (; !rs->isEOF(); rs->moveNext()) {
        const QString code = threeDigits(rs->value(0).toString());
        if (!latest.contains(code))
            latest.insert(code, {rs->value(1).toDouble(), orOne(rs->value(2).toDouble())});
    }
    // Tested before the first entry is changed, so a false answer leaves the whole list untouched.
    if (!latest.contains(QStringLiteral("840")))
        return false;
    for (CalcCurrency &c : list) {
        const auto rate = latest.value(c.code, {1.0, 1.0});
        c.rate = rate.first;
        c.nominal = rate.second;
        c.date = day;
    }
    return true;
}

} // namespace CalcCurrencies
