/*
 * Answers questions about currencies: current rates, rates on a date, names, codes and converted
 * sums. Three shared ValutaClass objects hold the dollar, the euro and the document currency, and
 * RefreshCurrencies renews them together with the euro texts. Other codes go through a temporary
 * object or the reference tables. Dated rates come from the VALUTA archive through
 * FindCourseOnDate, which can ask the user and store the reply. Conversions work with
 * coefficients, the roubles for one unit, and the dated lookups return -1 when there is no rate.
 */
#include "reference/currency/mdlValuta.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/mdlValutaAdd.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/frmAskParams.h"

#include <QRegularExpression>

namespace mdlValuta {

// The three euro texts are empty until RefreshEuro has run, so the lookups test the code or
// abbreviation for being empty before they compare it.
QString gEuroCode;
QString gEuroName;
QString gEuroAbr;
QDate gCoursesDate;

namespace {

double roundTo(double value, int digits)
{
    return mdlDecimalInString::RoundTo(value, digits).toDouble();
}

// Tries the formats in turn and gives an invalid date for empty or unreadable text, which callers
// must test.
QDate dateOfText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    for (const char *format : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "yyyy-MM-dd"}) {
        QDate date = QDate::fromString(t, QLatin1String(format));
        if (date.isValid()) {
            // Qt reads a two-digit year as 19xx. Years before 1930 move up a century, so 24
            // becomes 2024 while 85 stays 1985; a year written in full as 1925 moves to 2025 as
            // well.
            if (date.year() < 1930)
                date = date.addYears(100);
            return date;
        }
    }
    return {};
}

// Case is ignored because codes can contain letters: "a01" and "A01" are the same code.
bool sameCode(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString shortNamesKey()
{
    return mdlValutaAdd::CurrencyKey() + QStringLiteral("\\СОКРАЩЕННЫЕ НАИМЕНОВАНИЯ");
}

// The column and key go into the SQL text as they are, so they must be fixed column names; only
// the value is bound. A row counts while DATA1 is empty or not earlier than today, and no match
// gives an empty string.
QString validNameBuk(const QString &column, const QString &key, const QString &value)
{
    return CurrencyDb::scalar(CurrencyDb::reference(),
                              QStringLiteral("SELECT ") + column + QStringLiteral(" FROM VALNAME WHERE ") + key
                                  + QStringLiteral(" = ? AND (DATA1 IS NULL OR DATA1 >= ?)"),
                              {value, Clock::today()})
        .toString();
}

} // namespace

void ClearRateRecord(RateRecord &record)
{
    record = RateRecord {};
}

bool XmlRecordToRateRecord(const XmlRateRecord &from, RateRecord &to)
{
    // The number is padded to three digits, so 36 becomes "036" and matches the codes kept as
    // text.
    to.Code = QStringLiteral("%1").arg(from.NumCode, 3, 10, QLatin1Char('0'));
    to.Abr = from.CharCode;
    to.Kol = int(roundTo(from.Nominal, 0));
    to.Okurs = from.Okurs;
    to.Data = from.Data;
    return true;
}

// The object is created at the first call and shared from then on, so a change made through the
// reference is seen by the other callers. The next two functions work the same way.
ValutaClass &gValutaUSD()
{
    static ValutaClass currency;
    return currency;
}

ValutaClass &gValutaEURO()
{
    static ValutaClass currency;
    return currency;
}

ValutaClass &gValutaDoc()
{
    static ValutaClass currency;
    return currency;
}

void RefreshCurrencies()
{
    gValutaDoc().Refresh();
    gValutaUSD().Refresh();
    RefreshEuro();
}

void RefreshEuro()
{
    // The object is refreshed first because the abbreviation below is read from it.
    gValutaEURO().Refresh();
    gEuroCode = mdlValutaAdd::GetEuroCode();
    gEuroName = QStringLiteral("ЕВРО");
    gEuroAbr = gValutaEURO().ABR(false);
}

// The US dollar's code is the one the object was given at start-up from the
// settings, so the conversions of every box change read no setting.
double GetValutaCoeff(const QString &code)
{
    // The rouble is settled first, then the shared objects are tried, and a code none of them
    // holds gets a temporary object.
    if (mdlValutaAdd::IsRouble(code))
        return 1;
    if (sameCode(code, gValutaUSD().Code()))
        return gValutaUSD().Coeff();
    if (sameCode(code, gValutaDoc().Code()))
        return gValutaDoc().Coeff();
    if (!gEuroCode.isEmpty() && sameCode(code, gEuroCode))
        return gValutaEURO().Coeff();
    ValutaClass other;
    other.setCode(code);
    return other.Coeff();
}

double GetValutaCours(const QString &code)
{
    ValutaClass other;
    other.setCode(code);
    return other.Cours();
}

int GetValutaZa(const QString &code)
{
    ValutaClass other;
    other.setCode(code);
    return int(roundTo(other.Za(), 0));
}

// Gives the earliest day whose rate still serves the date: Sunday and Monday reach back to
// Saturday, so Monday the 11th starts at the 9th. FindCourseOnDate uses it as the lower bound of
// its search.
QDate CourseWindowStart(const QDate &date)
{
    switch (date.dayOfWeek()) {
    case Qt::Sunday:
        return date.addDays(-1);
    case Qt::Monday:
        return date.addDays(-2);
    default:
        return date;
    }
}

// Saturday, Sunday and Monday go back to Friday, so Monday the 11th gives the 8th; other days
// stay.
QDate BulletinDate(const QDate &date)
{
    switch (date.dayOfWeek()) {
    case Qt::Saturday:
        return date.addDays(-1);
    case Qt::Sunday:
        return date.addDays(-2);
    case Qt::Monday:
        return date.addDays(-3);
    default:
        return date;
    }
}

QDate LastDayOfPrevMonth(const QDate &date)
{
    // Stepping back from the first of the month takes care of month lengths, leap years and the
    // move from January to December.
    return QDate(date.year(), date.month(), 1).addDays(-1);
}

// Tries the current rates, the rouble, the archive and, if ask is set, the user, in that order.
// The output is written only on success, and found may be null when just the answer matters.
bool FindCourseOnDate(const QString &code, const QDate &date, bool ask, CourseOnDate *found)
{
    CourseOnDate answer;
    // When the date is that of the document currency's rate, the current rates are used for
    // whichever code was asked and the archive is not read.
    if (date.isValid() && date == dateOfText(gValutaDoc().CourseDate())) {
        answer = {GetValutaCours(code), double(GetValutaZa(code)), GetValutaCoeff(code)};
    } else if (mdlValutaAdd::IsRouble(code)) {
        answer = {1, 1, 1};
    } else {
        // The window can hold several rates; the newest one wins.
        const QList<QVariantList> rows = CurrencyDb::rows(
            CurrencyDb::firms(),
            QStringLiteral("SELECT OKURS, KOL FROM VALUTA WHERE KOD = ? AND DATA >= ? AND DATA <= ? "
                           "ORDER BY DATA DESC LIMIT 1"),
            {code, CourseWindowStart(date), date});
        if (!rows.isEmpty()) {
            const double rate = rows.first().value(0).toDouble();
            double nominal = rows.first().value(1).toDouble();
            // A nominal of 0 divides as 1. A rate of 12.3456 for 10 units gives 1.2346 after
            // rounding to four decimals.
            answer = {rate, nominal, roundTo(rate / (nominal == 0 ? 1 : nominal), 4)};
        } else if (!ask || !AskForCourse(code, date, QStringLiteral("Для расчетов"), answer)) {
            return false;
        } else {
            // The reply is stored under the requested date, so the next lookup finds it in the
            // archive. A row already there for that code and date is overwritten.
            CurrencyDb::run(CurrencyDb::firms(),
                            QStringLiteral("INSERT INTO VALUTA (KOD, KOL, OKURS, DATA) VALUES (?, ?, ?, ?) "
                                           "ON CONFLICT (KOD, DATA) DO UPDATE SET KOL = excluded.KOL, OKURS = excluded.OKURS"),
                            {code, answer.nominal, answer.rate, date});
        }
    }
    if (found)
        *found = answer;
    return true;
}

double GetCourseOnDate(const QString &code, const QDate &date, bool ask)
{
    CourseOnDate found;
    // A missing rate comes back as -1, so callers must check the sign before multiplying or
    // dividing.
    return FindCourseOnDate(code, date, ask, &found) ? found.coeff : -1;
}

double GetNominalRateOnDate(const QString &code, const QDate &date, bool ask)
{
    CourseOnDate found;
    // This is the rate for the whole nominal, not divided down to one unit.
    return FindCourseOnDate(code, date, ask, &found) ? found.rate : -1;
}

bool AskForCourse(const QString &code, const QDate &date, const QString &purpose, CourseOnDate &answer)
{
    const ValutaInfo info = GetValutaInfo(code);
    // A code without a name in VAL_LOCAL is refused before the user sees a prompt. On every false
    // return the answer stays untouched.
    if (info.KRNAIM.isEmpty())
        return false;
    const double nominal = info.KOL.toDouble();
    const QString prompt = purpose + QStringLiteral(" необходим курс валюты '") + info.KRNAIM + QStringLiteral("' на ")
        + date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" (РУБ за ") + info.KOL + QLatin1Char(' ')
        + info.ABR + QLatin1Char(')');
    QString typed;
    if (!InputBox(typed, QString(), prompt, QString()))
        return false;
    const QString normal = mdlDecimalInString::NormaliseDecimal(typed.trimmed());
    // Unreadable text becomes 0 and is then refused like a zero or negative rate. The user types
    // the rate for the nominal named in the prompt, so 60.5 for 100 units gives 0.605.
    const double rate = mdlDecimalInString::IsNumericText(normal) ? mdlDecimalInString::ExtractNumber(normal) : 0;
    if (!(rate > 0) || !(nominal > 0))
        return false;
    answer = {rate, nominal, roundTo(rate / nominal, 4)};
    return true;
}

double AskForCurrencyCoeff(const QString &code, const QDate &date, const QString &purpose)
{
    // Unlike FindCourseOnDate this asks straight away without looking in the archive, and then
    // stores the reply there. Cancelled or refused input returns -1 and stores nothing.
    CourseOnDate answer;
    if (!AskForCourse(code, date, purpose, answer))
        return -1;
    CurrencyDb::run(CurrencyDb::firms(),
                    QStringLiteral("INSERT INTO VALUTA (KOD, KOL, OKURS, DATA) VALUES (?, ?, ?, ?) "
                                   "ON CONFLICT (KOD, DATA) DO UPDATE SET KOL = excluded.KOL, OKURS = excluded.OKURS"),
                    {code, answer.nominal, answer.rate, date});
    return answer.coeff;
}

ValutaInfo GetValutaInfo(const QString &code)
{
    const QList<QVariantList> rows = CurrencyDb::rows(
        CurrencyDb::firms(), QStringLiteral("SELECT KRNAIM, ABR, KOL FROM VAL_LOCAL WHERE KOD = ? LIMIT 1"), {code});
    if (code.isEmpty() || rows.isEmpty())
        return {};
    // A missing or zero nominal becomes 1, so AskForCourse can divide by it.
    double kol = rows.first().value(2).toDouble();
    if (kol < 1)
        kol = 1;
    return {rows.first().value(0).toString(), rows.first().value(1).toString(), QString::number(kol, 'g', 15)};
}

namespace {

// Without a readable date the current rate is used; with one, the user may be asked. A result that
// is not positive, including the -1 for no rate, becomes 1, which keeps the division in
// ConvertValuta away from zero.
double coefficientFor(const QString &code, const QString &dateText)
{
    const QDate date = dateText.isEmpty() ? QDate() : dateOfText(dateText);
    const double coeff = date.isValid() ? GetCourseOnDate(code, date, true) : GetValutaCoeff(code);
    return coeff > 0 ? coeff : 1;
}

} // namespace

// Both coefficients are input and output: a positive one is used as given, another is looked up
// and handed back for the next call. The caller must therefore reset them when the currency or
// date changes. A zero sum returns before they are touched.
double ConvertValuta(double sum, const QString &fromCode, const QString &toCode, double &fromCoeff,
                     double &toCoeff, int digits, const QString &dateText)
{
    if (sum == 0)
        return 0;
    double result = sum;
    // Equal codes, or two different codes that both mean the rouble, leave the sum unconverted.
    // Otherwise 50 units at 90 into a currency at 12.5 give 50 * 90 / 12.5 = 360.
    if (!sameCode(fromCode, toCode) && !(mdlValutaAdd::IsRouble(fromCode) && mdlValutaAdd::IsRouble(toCode))) {
        if (!(fromCoeff > 0))
            fromCoeff = coefficientFor(fromCode, dateText);
        if (!(toCoeff > 0))
            toCoeff = coefficientFor(toCode, dateText);
        result = sum * fromCoeff / toCoeff;
    }
    // A negative digits switches the rounding off.
    return digits >= 0 ? roundTo(result, digits) : result;
}

QString GetValutaAbr(const QString &code, bool rusRub, bool shortName, bool noCached)
{
    if (code.size() != 3)
        return {};
    if (mdlValutaAdd::IsRouble(code))
        return rusRub ? QStringLiteral("РУБ") : QStringLiteral("RUB");
    if (!gEuroCode.isEmpty() && sameCode(code, gEuroCode))
        return shortName ? gEuroName : gEuroAbr;
    QString text;
    if (sameCode(code, gValutaUSD().Code())) {
        if (shortName)
            text = GetValutaShortName(code);
        else if (!noCached)
            text = gValutaUSD().ABR(false);
    } else if (sameCode(code, gValutaDoc().Code()) && !noCached) {
        text = gValutaDoc().ABR(false);
    }
    // An empty text from the shared objects is no answer, and the search goes on in the tables.
    if (!text.isEmpty())
        return text;
    // Codes of one letter and two digits, such as A01, are looked up in KLIR_VAL; the rest go to
    // VALNAME.
    static const QRegularExpression clearing(QStringLiteral("^[A-ZА-ЯЁ][0-9]{2}$"));
    if (clearing.match(code.toUpper()).hasMatch())
        return CurrencyDb::scalar(CurrencyDb::reference(), QStringLiteral("SELECT BUK FROM KLIR_VAL WHERE KOD_KL = ?"),
                                  {code})
            .toString();
    return validNameBuk(QStringLiteral("BUK"), QStringLiteral("KOD"), code);
}

QString GetValutaShortName(const QString &code)
{
    // The registry works as a store per code: a name found once is kept there, and later changes
    // in VALNAME do not show. An empty name counts as not stored, so it is looked up again next
    // time.
    QString name = Registry().GetValueAsString(HKEY_CURRENT_USER, shortNamesKey(), code, QString());
    if (!name.isEmpty())
        return name;
    name = sameCode(code, gValutaUSD().Code()) ? QStringLiteral("ДОЛЛ.США")
                                               : validNameBuk(QStringLiteral("KRNAIM"), QStringLiteral("KOD"), code);
    Registry().PutString(HKEY_CURRENT_USER, shortNamesKey(), code, name);
    return name;
}

QString GetCodeByAbr(const QString &abr)
{
    if (abr.size() != 3)
        return {};
    const QString upper = abr.toUpper();
    if (upper == QLatin1String("РУБ") || upper == QLatin1String("RUB") || upper == QLatin1String("RUR"))
        return mdlValutaAdd::GetRubCode();
    if ((!gEuroAbr.isEmpty() && sameCode(abr, gEuroAbr)) || sameCode(abr, gEuroName))
        return gEuroCode;
    // An object without an abbreviation is passed over.
    if (!gValutaUSD().ABR(false).isEmpty() && sameCode(abr, gValutaUSD().ABR(false)))
        return gValutaUSD().Code();
    if (!gValutaDoc().ABR(false).isEmpty() && sameCode(abr, gValutaDoc().ABR(false)))
        return gValutaDoc().Code();
    // The same lookup as in GetValutaAbr with the columns swapped, from letters to code.
    return validNameBuk(QStringLiteral("KOD"), QStringLiteral("BUK"), abr);
}

// The code is written only when a row matches. Without a database the answer is a silent 1; an
// unknown abbreviation also gives 1, but after a message.
double GetCourseByAbr(const QString &abr, QString &code)
{
    Database *db = CurrencyDb::firms();
    if (!db)
        return 1;
    const QList<QVariantList> rows = CurrencyDb::rows(
        db,
        QStringLiteral("SELECT ABR, OKURS, KOL, KOD FROM VAL_LOCAL WHERE WorkPlace = ? AND DATA IS NOT NULL "
                       "AND KRNAIM <> '' AND OKURS IS NOT NULL AND OKURS <> 0 ORDER BY DATA, NPP"),
        {CurrencyDb::workPlace()});
    for (const QVariantList &row : rows) {
        if (!sameCode(row.value(0).toString(), abr))
            continue;
        code = row.value(3).toString();
        const double kol = row.value(2).toDouble();
        // The stored rate is for KOL units, so 60 for 100 gives 0.6; a nominal that is not
        // positive leaves it undivided.
        return kol > 0 ? row.value(1).toDouble() / kol : row.value(1).toDouble();
    }
    MsgBox(QStringLiteral("В справочнике валют не найден курс ") + abr, MessageSeam::Exclamation);
    return 1;
}

QString FormatCourseText(const QString &abr, double rate, double nominal, bool withCode)
{
    // withCode puts the abbreviation in front, yet an empty one gives an empty text even when it
    // is not wanted.
    if (abr.isEmpty())
        return {};
    return (withCode ? abr + QStringLiteral(": ") : QString()) + mdlDecimalInString::NumberToLocaleText(rate)
        + QStringLiteral(" руб. за ") + mdlDecimalInString::NumberToLocaleText(nominal) + QStringLiteral(" ед.");
}

QString GetCourseText(const ValutaClass &currency)
{
    return FormatCourseText(currency.ABR(false), currency.Cours(), roundTo(currency.Za(), 0), true);
}

QString GetCoursesInfoText()
{
    QString text = GetCourseText(gValutaUSD()) + QStringLiteral("; ") + GetCourseText(gValutaEURO());
    const QString doc = gValutaDoc().Code();
    // The document currency is added only when it is not the dollar, the euro or the rouble, so no
    // rate appears twice. The date shown is the dollar's.
    if (!sameCode(doc, gValutaUSD().Code()) && !sameCode(doc, gValutaEURO().Code()) && !mdlValutaAdd::IsRouble(doc))
        text += QStringLiteral("; ") + GetCourseText(gValutaDoc());
    return text + QString(9, QLatin1Char(' ')) + QStringLiteral("Дата курсов: ")
        + dateOfText(gValutaUSD().CourseDate()).toString(QStringLiteral("dd.MM.yyyy"));
}

// Moves a weekend rate forward to the day it is needed for. Invalid dates, and a file date on or
// after the required one, return the file date.
QDate RedatedRateDate(const QDate &fileDate, const QDate &requiredDate)
{
    if (!fileDate.isValid() || !requiredDate.isValid() || fileDate >= requiredDate)
        return fileDate;
    const int day = fileDate.dayOfWeek();
    if (day < Qt::Friday)
        return fileDate;
    // Adding 8 - day reaches the next Monday from Friday (3), Saturday (2) or Sunday (1). With a
    // file of Friday the 8th, a required Sunday the 10th gives the 10th, while Tuesday the 12th
    // lies past Monday and keeps the 8th.
    const QDate monday = fileDate.addDays(8 - day);
    return requiredDate <= monday ? requiredDate : fileDate;
}

} // namespace mdlValuta
