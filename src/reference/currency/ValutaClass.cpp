/*
 * Holds the rate, nominal and names of one currency as a snapshot of its VAL_LOCAL row. setCode
 * stores the code and calls Refresh, which replaces every other field, so the getters answer from
 * memory and show later changes of the table only after another Refresh.
 */
#include "reference/currency/ValutaClass.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/mdlValutaAdd.h"

#include "foundation/system/Clock.h"

#include <QDate>

namespace {

const QString kShortDate = QStringLiteral("dd.MM.yyyy");

// Text that isn't a number, zero and negative values all become 1, which keeps the divisor in
// Refresh above zero.
double positiveOrOne(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number > 0 ? number : 1.0;
}

} // namespace

ValutaClass::ValutaClass()
    : m_code(QStringLiteral("000"))
    , m_cours(1)
    , m_za(1)
    , m_coeff(1)
    , m_courseDate(Clock::today().toString(QStringLiteral("dd.MM.yy")))
{
}

void ValutaClass::setCode(const QString &code)
{
    if (code.size() != 3)
        return;
    m_code = code;
    Refresh();
}

QString ValutaClass::ABR(bool IsRusRub) const
{
    return IsRusRub && mdlValutaAdd::IsRouble(m_code) ? QStringLiteral("РУБ") : m_abr;
}

void ValutaClass::Refresh()
{
    if (m_code.size() != 3)
        return;
    const QList<QVariantList> found = CurrencyDb::rows(
        CurrencyDb::firms(),
        QStringLiteral("SELECT OKURS, KOL, KRNAIM, DATA, ABR FROM VAL_LOCAL WHERE KOD = ? AND WorkPlace = ?"),
        {m_code, CurrencyDb::workPlace()});
    // A code missing from the workplace's list still gets usable values: rate 1 for 1 unit,
    // today's date, and the letter code from VALNAME if an entry there has no DATA1 or one later
    // than today. IsValidCode tells this case apart.
    if (found.isEmpty()) {
        m_cours = 1;
        m_za = 1;
        m_name.clear();
        m_courseDate = Clock::today().toString(kShortDate);
        m_abr = CurrencyDb::scalar(CurrencyDb::reference(),
                                   QStringLiteral("SELECT BUK FROM VALNAME WHERE KOD = ? AND (DATA1 IS NULL OR DATA1 > ?)"),
                                   {m_code, Clock::today()})
                    .toString();
        m_validCode = false;
    } else {
        const QVariantList &row = found.first();
        m_cours = positiveOrOne(row.value(0));
        m_za = positiveOrOne(row.value(1));
        m_name = row.value(2).toString();
        const QDate date = CurrencyDb::toDate(row.value(3));
        m_courseDate = (date.isValid() ? date : Clock::today()).toString(kShortDate);
        m_abr = row.value(4).toString();
        m_validCode = true;
    }
    // A rate of 45 for 10 units gives 4.5 for one.
    m_coeff = m_cours / m_za;
}
