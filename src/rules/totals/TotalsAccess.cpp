/*
 * Gives the totals code its access to a form's boxes and to the goods tables of the archive, and
 * converts sums between currencies. The form helpers fall back to the current document when the
 * form does not say which one it shows. A value total runs in two steps: officeGroups or
 * costGroups collects sums per currency code, then convertGroups brings them to one currency using
 * rates from coefficient. The last office query and the rates found are kept in static variables
 * and are checked against the serial and change mark of their database before use.
 */
#include "rules/totals/TotalsAccess.h"

#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"

#include "documents/boxes/DocumentFormData.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/UtilitiesKinds.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QMetaObject>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace TotalsAccess {

int kindOf(QWidget *form)
{
    // A property the form does not have comes back as an invalid QVariant, and only then is the
    // current document's kind used; a DocId of 0 still counts as the form's own answer.
    const QVariant kind = form ? form->property("DocId") : QVariant();
    return kind.isValid() ? kind.toInt() : CurrentDocument::DocId();
}

QString numberOf(QWidget *form)
{
    const QString nd = form ? form->property("ND").toString() : QString();
    return nd.isEmpty() ? CurrentDocument::ND() : nd;
}

void save(QWidget *form)
{
    // The method is looked up first because not every form need have OnSave, and Qt prints a
    // warning when asked to invoke a missing one. For a form living in the calling thread the call
    // is direct, so the save has run before the caller goes on to its query.
    if (form && form->metaObject()->indexOfMethod("OnSave()") >= 0)
        QMetaObject::invokeMethod(form, "OnSave");
}

bool isActivated(QWidget *form)
{
    return form && form->property("IsActivated").toBool();
}

Recordset *goodsRows(QWidget *form)
{
    // The form is cast to the DocumentFormData interface; a widget without it, or without Data1,
    // gives null. The recordset stays owned by the data control, so callers must not delete it or
    // keep the pointer beyond the form.
    auto *data = dynamic_cast<DocumentFormData *>(form);
    DataControl *goods = data ? data->dataControlNamed(QStringLiteral("Data1")) : nullptr;
    Recordset *rows = goods ? goods->recordset.get() : nullptr;
    return rows && rows->isOpen() ? rows : nullptr;
}

QWidget *visibleBox(QWidget *form, const QString &field)
{
    if (!form)
        return nullptr;
    GrafaClass finder(form);
    // MatchVisible narrows the search to visible boxes, so a hidden box of the same field gives
    // null here, although a plain GrafaClass search may find it.
    finder.MatchVisible = true;
    return finder.FindGrafa(field);
}

double boxNumber(QWidget *form, const QString &field)
{
    return mdlDecimalInString::ToDouble(GrafaUtilities::GetGrafaText(field, form));
}

void writeNumber(QWidget *form, const QString &field, double value)
{
    GrafaUtilities::SetGrafaText(mdlDecimalInString::NumberToLocaleText(value), field, form);
}

QString goodsTable(int kind)
{
    const QString table = Utilities::DocumentTableName(kind, true);
    // The columns are kept by the database: no look-up in the schema at every total.
    return !table.isEmpty() && gArchiveDb && !gArchiveDb->columns(table).isEmpty() ? table : QString();
}

bool hasColumn(const QString &table, const QString &column)
{
    return gArchiveDb && !table.isEmpty() && !column.isEmpty() && zavUtilitiesDB::FieldExists(column, *gArchiveDb, table);
}

std::optional<double> aggregate(const QString &aggregate, const QString &table, const QString &nd,
                                const QString &condition, const QString &place)
{
    if (!gArchiveDb || table.isEmpty())
        return std::nullopt;
    // Aggregate, table and condition become part of the SQL text and so must come from the
    // program's own names, never from typed input; only the number is bound.
    QString sql = QStringLiteral("SELECT ") + aggregate + QStringLiteral(" AS TOTAL FROM ") + table
                  + QStringLiteral(" WHERE ND = ?");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    std::unique_ptr<Recordset> rs;
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, sql, place, false, Recordset::Snapshot, false, {nd}))
        return std::nullopt;
    // Callers tell the two outcomes apart: none means that the query could not be run, while 0 is
    // a real total that may be written to a box.
    return rs->isEOF() ? 0.0 : mdlDecimalInString::ToDouble(rs->value(0));
}

namespace {

// The rows of the last grouped office query: its text, number and the archive's state when read.
struct OfficeRows
{
    QString sql;
    QString nd;
    quint64 serial = 0;
    Database::ChangeMark mark;
    QList<std::pair<int, Group>> rows;
};

OfficeRows &keptOfficeRows()
{
    // There is one slot only: a query with another text or number replaces the rows of the last
    // one, so two queries asked in turn are read again each time.
    static OfficeRows kept;
    return kept;
}

} // namespace

bool officeGroups(const QString &aggregate, const QString &table, const QString &currency, const QString &nd,
                  const QString &condition, int office, const QString &place, QList<Group> &groups)
{
    if (!gArchiveDb || table.isEmpty())
        return false;
    // Grouped by the office column itself; the offices are told apart below.
    const QString code = currency.isEmpty() ? QStringLiteral("''") : currency;
    // The office asked for is not part of this text, so calls for offices 1, 2 and 3 with the same
    // arguments build the same SQL and share the kept rows. Without a currency column the literal
    // '' holds its place, which keeps the total in column 2.
    QString sql = QStringLiteral("SELECT N_RECEIVER, ") + code + QStringLiteral(", ") + aggregate
                  + QStringLiteral(" AS TOTAL FROM ") + table + QStringLiteral(" WHERE ND = ?");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    sql += QStringLiteral(" GROUP BY N_RECEIVER, ") + code;
    OfficeRows &kept = keptOfficeRows();
    // All four parts must match. The serial and the change mark make the rows stale once the
    // archive is replaced or written to, even when the text and the number are the same.
    if (kept.sql != sql || kept.nd != nd || kept.serial != gArchiveDb->serial() || kept.mark != gArchiveDb->changeMark()) {
        std::unique_ptr<Recordset> rs;
        if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, sql, place, false, Recordset::Snapshot, false, {nd}))
            return false;
        // The rows are gathered aside and moved into the slot when complete. A failed open returns
        // before this, and the older rows stay under their own key.
        OfficeRows read {sql, nd, gArchiveDb->serial(), gArchiveDb->changeMark(), {}};
        for (; !rs->isEOF(); rs->moveNext())
            if (!rs->value(2).isNull()) {
                // 2 and 3 are their offices; no office or any other number is office 1
                const QVariant receiver = rs->value(0);
                // Rows with N_RECEIVER Null, 1 and 7 all land under office 1 but stay separate
                // entries, because SQL grouped them by the raw number. One currency can therefore
                // appear several times, which does no harm where the groups are added up.
                const int n = receiver.isNull() ? 1 : receiver.toInt();
                read.rows.append({n == 2 || n == 3 ? n : 1, {rs->value(1).toString(), rs->value(2).toDouble()}});
            }
        kept = std::move(read);
    }
    // Groups are appended and the list is not cleared, so a caller wanting one office alone must
    // pass an empty list.
    for (const auto &[rowOffice, group] : kept.rows)
        if (rowOffice == office)
            groups.append(group);
    return true;
}

bool costGroups(const QString &table, const QString &value, const QString &currency, const QString &nd,
                const QString &condition, const QString &place, QList<Group> &groups)
{
    if (!gArchiveDb || table.isEmpty() || value.isEmpty())
        return false;
    // Without a currency column there is no GROUP BY, and SQL returns one row even when no goods
    // match, with a Null sum. The loop below skips it, so "no goods" shows as success with no
    // groups added, not as a failure.
    QString sql = QStringLiteral("SELECT ") + (currency.isEmpty() ? QStringLiteral("''") : currency)
                  + QStringLiteral(", SUM(") + value + QStringLiteral(") AS SUMMA FROM ") + table
                  + QStringLiteral(" WHERE ND = ? AND (") + value + QStringLiteral(" IS NOT NULL) AND ") + value
                  + QStringLiteral(" <> 0");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    if (!currency.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + currency;
    std::unique_ptr<Recordset> rs;
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, sql, place, false, Recordset::Snapshot, false, {nd}))
        return false;
    // Read as they come: counting the rows first would run the query twice.
    for (; !rs->isEOF(); rs->moveNext())
        if (!rs->value(1).isNull())
            groups.append({rs->value(0).toString(), rs->value(1).toDouble()});
    return true;
}

namespace {

bool isRoubleCode(const QString &code)
{
    // Both the program's own test and the usual letter codes are tried, as goods rows may hold any
    // of these spellings.
    const QString upper = code.trimmed().toUpper();
    return mdlValutaAdd::IsRouble(upper) || upper == QLatin1String("RUB") || upper == QLatin1String("RUR")
           || upper == QStringLiteral("РУБ");
}

// The numeric code the rate archive keys a currency by.
QString numericCode(const QString &code)
{
    // Three digits pass as they are, so "840" needs no look-up; anything else is looked up as a
    // letter code. A code that is not found is returned trimmed, so that it can still be compared
    // and used as a key.
    const QString trimmed = code.trimmed();
    bool digits = trimmed.size() == 3;
    for (QChar c : trimmed)
        digits = digits && c.isDigit();
    if (digits)
        return trimmed;
    const QString found = mdlValuta::GetCodeByAbr(trimmed);
    return found.isEmpty() ? trimmed : found;
}

bool sameCurrency(const QString &a, const QString &b)
{
    // The cheap tests come first: two rouble spellings such as "RUR" and "РУБ" are equal at once,
    // and "usd" equals "USD" by text. Only codes that still differ are compared by number, which
    // matches a letter code with its numeric one.
    if (isRoubleCode(a) && isRoubleCode(b))
        return true;
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0 || numericCode(a) == numericCode(b);
}

// The rates found for the totals, kept while the firms database (its rate archive and list) is unchanged:
// the offices of a grand total convert the same currencies.
struct KeptRates
{
    quint64 serial = 0;
    Database::ChangeMark mark;
    QHash<QString, double> coeffs; // code and date
};

// Roubles per one unit on the date, asking the user for a missing rate; none when still missing.
std::optional<double> coefficient(const QString &code, const QDate &date)
{
    if (isRoubleCode(code))
        return 1.0;
    static KeptRates kept;
    Database *rates = gVrkDb ? gVrkDb.get() : nullptr;
    // One changed mark drops all kept rates, not just the one that changed. Without a firms
    // database the store is emptied at each call, so nothing found earlier is reused.
    if (!rates || kept.serial != rates->serial() || kept.mark != rates->changeMark())
        kept = {rates ? rates->serial() : 0, rates ? rates->changeMark() : Database::ChangeMark {}, {}};
    const QString numeric = numericCode(code);
    const QString key = numeric + date.toString(Qt::ISODate);
    if (const auto found = kept.coeffs.constFind(key); found != kept.coeffs.cend())
        return *found;
    // The look-up may ask the user and so may write to the archive. The test is written as "not
    // above 0" so that zero, a negative rate and NaN all count as missing; the result is a divisor
    // in convertGroups and must be positive.
    const double coeff = mdlValuta::GetCourseOnDate(numeric, date, true);
    if (!(coeff > 0))
        return std::nullopt;
    if (rates && kept.mark == rates->changeMark()) // a rate typed in just now changed the archive
        kept.coeffs.insert(key, coeff);
    return coeff;
}

void warnMissingRate(const QString &code, const QDate &date)
{
    MsgBox(QStringLiteral("Расчет общей стоимости: не найден курс валюты \"") + code + QStringLiteral("\" на ")
               + date.toString(QStringLiteral("dd.MM.yyyy")),
           MessageSeam::Exclamation);
}

} // namespace

std::optional<double> convertGroups(const QList<Group> &groups, const QString &target, const QDate &date,
                                    double fallbackTargetCoeff)
{
    // The target's rate is looked up only when a group in another currency turns up, so a document
    // wholly in the target currency needs no rate and raises no question. targetLooked keeps the
    // search, and its warning, to one time however many groups follow.
    std::optional<double> targetCoeff;
    bool targetLooked = false;
    bool missing = false;
    double total = 0;
    for (const Group &group : groups) {
        const QString code = group.code.trimmed().isEmpty() ? mdlValutaAdd::GetRubCode() : group.code.trimmed();
        if (sameCurrency(code, target)) {
            total += group.sum;
            continue;
        }
        const std::optional<double> coeff = coefficient(code, date);
        if (!coeff)
            warnMissingRate(code, date);
        if (!targetLooked) {
            targetLooked = true;
            targetCoeff = coefficient(target, date);
            if (!targetCoeff) {
                warnMissingRate(target, date);
                if (fallbackTargetCoeff > 0)
                    targetCoeff = fallbackTargetCoeff;
            }
        }
        // The loop goes on after a missing rate so that the user is told of the other missing
        // currencies in the same run; the partial total is thrown away at the end.
        if (!coeff || !targetCoeff) {
            missing = true;
            continue;
        }
        // Both coefficients are roubles per unit: 100 units at 90 into a target at 60 give 100 *
        // 90 / 60 = 150.
        total += group.sum * *coeff / *targetCoeff;
    }
    if (missing)
        return std::nullopt;
    // Rounding is done once on the finished sum; rounding each group would let the small
    // differences add up.
    return mdlDecimalInString::ToDouble(mdlDecimalInString::RoundTo(total, 2));
}

QString usdCode()
{
    // The global object's code is taken only when it has three characters and is not "000";
    // otherwise the settings decide.
    const QString code = mdlValuta::gValutaUSD().Code();
    return code.size() == 3 && code != QLatin1String("000") ? code : mdlValutaAdd::GetUsdCode();
}

QDate declarationDate(QWidget *form)
{
    QString text = GrafaUtilities::GetGrafaText(QStringLiteral("G542"), form).trimmed();
    const QDate today = Clock::today();
    if (text.isEmpty())
        return today;
    // Today serves twice: it is handed to the parser along with the text, and it is the answer
    // when the text gives no valid date.
    const QDate date = DateUtilities::ParseDateText(text, today);
    return date.isValid() ? date : today;
}

bool sameNumber(double a, double b)
{
    // The tolerance grows with the larger number and has a floor of 1e-9: for values near 1000000
    // it is 0.001, so a difference of 0.01 there still counts. An exact comparison would see a
    // change in mere rounding noise of a floating-point sum.
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

} // namespace TotalsAccess
