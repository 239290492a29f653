/*
 * Sums the goods of a document in SQL and writes the count, weight and value into its header
 * boxes, overall or split by destination office. Two maps steer the work: SummandField turns a
 * box's column into the goods column to sum, TotalFieldName into the header column that receives
 * the result. AutoTotalReceivers picks a total object for the box, TotalWithReceivers runs it once
 * or for each office, and TotalForReceiver calls TotalSum and fills the office's box before the
 * grand total is written. NaN travels up this path as the sign that nothing may be written, while
 * 0 is an ordinary result. The total objects hold no data, so one shared instance of each serves
 * all forms.
 */
#include "rules/totals/mdlTotal.h"

#include "rules/totals/TotalsAccess.h"

#include "reference/currency/mdlValuta.h"

#include "documents/boxes/GrafaClass.h"

#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/BoundBoxes.h"

#include <QWidget>

#include <cmath>
#include <limits>

namespace {

// NaN is unequal even to itself, so callers must test with std::isnan, never with ==. It also
// survives addition: one office without a result makes the whole grand total NaN.
constexpr double kNotComputed = std::numeric_limits<double>::quiet_NaN();

bool in(const QString &field, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Trimmed and in upper case, because AutoTotalReceivers compares with ==. A null control gives an
// empty name, which none of the maps knows.
QString columnOf(const QWidget *control)
{
    return control ? BoundBoxes::column(control).trimmed().toUpper() : QString();
}

// The value column of the goods table: the mapped one, else G45 where the table has no G42.
QString costColumn(const QString &table, const QString &field)
{
    const QString summand = mdlEditAuto::SummandField(field);
    if (TotalsAccess::hasColumn(table, summand))
        return summand;
    // Only G42 has a substitute; any other missing column gives an empty name, and the value total
    // is then 0.
    return summand == QLatin1String("G42") && TotalsAccess::hasColumn(table, QStringLiteral("G45")) ? QStringLiteral("G45")
                                                                                                     : QString();
}

// The count or sum of one office's goods (from the grouped query of all offices), or of all goods.
double officeOrAll(const QString &aggregate, const QString &table, const QString &nd, qint32 rcvNum, const QString &place)
{
    // Any number outside 1 to 3 means all goods and needs a single ungrouped query; a query
    // without a result counts as 0.
    if (rcvNum < 1 || rcvNum > 3)
        return TotalsAccess::aggregate(aggregate, table, nd, QString(), place).value_or(0);
    QList<TotalsAccess::Group> groups;
    if (!TotalsAccess::officeGroups(aggregate, table, QString(), nd, QString(), rcvNum, place, groups))
        return 0;
    // An office's goods may come back as several groups or none, so they are added up, and an
    // empty list gives 0.
    double sum = 0;
    for (const TotalsAccess::Group &group : groups)
        sum += group.sum;
    return sum;
}

} // namespace

// --- the maps ---

namespace mdlEditAuto {

QString SummandField(const QString &field)
{
    const QString f = field.trimmed().toUpper();
    // These are goods columns already and stand for themselves; the header columns below are led
    // back to them, for example G222_NTFS to G42.
    if (in(f, {"G35", "G35_DELIV", "G42", "G221", "G42_DELIV", "G221_DELIV", "NETTO"}))
        return f;
    if (f == QLatin1String("G38_NTF"))
        return QStringLiteral("G38");
    if (in(f, {"G35_NTF", "G35_NTFR", "G35_NTFS", "G35_NTFT"}))
        return QStringLiteral("G35");
    if (in(f, {"G35_CNF", "G35_CNFR", "G35_CNFS", "G35_CNFT"}))
        return QStringLiteral("G35_DELIV");
    if (in(f, {"G222", "G222_NTFR", "G222_NTFS", "G222_NTFT"}))
        return QStringLiteral("G42");
    if (in(f, {"G222_CNF", "G222_CNFR", "G222_CNFS", "G222_CNFT"}))
        return QStringLiteral("G42_DELIV");
    return QString();
}

// Accepts a goods column, a grand total or an office column of the same box, so the suffix alone
// decides the result: G35 with "S" gives G35_NTFS, and G35_NTFR with "" gives G35_NTF.
QString TotalFieldName(const QString &field, const QString &suffix)
{
    const QString f = field.trimmed().toUpper();
    if (in(f, {"G35", "G35_NTF", "G35_NTFR", "G35_NTFS", "G35_NTFT"}))
        return QStringLiteral("G35_NTF") + suffix;
    if (in(f, {"G35_DELIV", "G35_CNF", "G35_CNFR", "G35_CNFS", "G35_CNFT"}))
        return QStringLiteral("G35_CNF") + suffix;
    // The grand total column is plain G222, without the _NTF that the office columns carry, so an
    // empty suffix needs its own case. G05 below is built the same way.
    if (in(f, {"G42", "G221", "G222", "G222_NTFR", "G222_NTFS", "G222_NTFT"}))
        return suffix.isEmpty() ? QStringLiteral("G222") : QStringLiteral("G222_NTF") + suffix;
    if (in(f, {"G42_DELIV", "G221_DELIV", "G222_CNF", "G222_CNFR", "G222_CNFS", "G222_CNFT"}))
        return QStringLiteral("G222_CNF") + suffix;
    if (in(f, {"G05", "G05_NTFR", "G05_NTFS", "G05_NTFT"}))
        return suffix.isEmpty() ? QStringLiteral("G05") : QStringLiteral("G05_NTF") + suffix;
    if (in(f, {"G05_CNF", "G05_CNFR", "G05_CNFS", "G05_CNFT"}))
        return QStringLiteral("G05_CNF") + suffix;
    return QString();
}

QString ReceiverSuffix(int rcvNum)
{
    switch (rcvNum) {
    case 1:
        return QStringLiteral("R");
    case 2:
        return QStringLiteral("S");
    case 3:
        return QStringLiteral("T");
    default:
        return QString();
    }
}

// Only the _NTF columns are recognised; the _CNF office columns give 0 like a grand total.
int ReceiverOfTotalField(const QString &field)
{
    const QString f = field.trimmed().toUpper();
    if (in(f, {"G05_NTFR", "G35_NTFR", "G222_NTFR"}))
        return 1;
    if (in(f, {"G05_NTFS", "G35_NTFS", "G222_NTFS"}))
        return 2;
    if (in(f, {"G05_NTFT", "G35_NTFT", "G222_NTFT"}))
        return 3;
    return 0;
}

QString OnlyOneGdsBoxName(int rcvNum)
{
    switch (rcvNum) {
    case 0:
    case 1:
        return QStringLiteral("Onlyonegds");
    case 2:
        return QStringLiteral("Onlyonegd2");
    case 3:
        return QStringLiteral("Onlyonegd3");
    default:
        return QString();
    }
}

bool TotalIsRelToReceiver(QWidget *form)
{
    return TotalsAccess::visibleBox(form, QStringLiteral("N_RECEIVER")) != nullptr;
}

// Without a current goods row the result is 0 and the user sees nothing. A row whose office is
// null goes on as empty text, so ReceiverNumber tells the user that it is missing.
qint16 ReceiverNumberFromForm(QWidget *form)
{
    Recordset *goods = TotalsAccess::goodsRows(form);
    if (!goods || !goods->hasCurrent() || !goods->hasField(QStringLiteral("N_RECEIVER")))
        return 0;
    const QVariant value = goods->value(QStringLiteral("N_RECEIVER"));
    return ReceiverNumber(value.isNull() ? QString() : value.toString());
}

qint16 ReceiverNumber(const QString &text)
{
    const QString t = text.trimmed();
    // The text is compared, not parsed, so " 2 " passes after trimming but "02" or "2.0" is
    // refused with a message.
    if (t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3"))
        return qint16(t.toInt());
    if (t.isEmpty())
        MsgBox(QStringLiteral("Не указан номер таможни назначения в сведениях о товаре"), MessageSeam::Information);
    else
        MsgBox(QStringLiteral("Номер таможни назначения в МДП не может быть ") + t + QStringLiteral(".\n")
                   + QStringLiteral("Допустимые значения: 1, 2 или 3."),
               MessageSeam::Exclamation);
    return 0;
}

} // namespace mdlEditAuto

// --- the four totals ---

clsTotalCount &clsTotalCount::instance()
{
    static clsTotalCount total;
    return total;
}

clsTotalWeight &clsTotalWeight::instance()
{
    static clsTotalWeight total;
    return total;
}

// Inherits TotalSum from the gross weight: the column follows from the box (G38_NTF sums G38), and
// only the name shown differs.
clsTotalNetWeight &clsTotalNetWeight::instance()
{
    static clsTotalNetWeight total;
    return total;
}

clsTotalCost &clsTotalCost::instance()
{
    static clsTotalCost total;
    return total;
}

double clsTotalCount::TotalSum(qint32 &RcvNum, QWidget *ActForm, QWidget *)
{
    // Saved first, because the count is taken from the table and not from the boxes on the form.
    TotalsAccess::save(ActForm);
    const QString table = TotalsAccess::goodsTable(TotalsAccess::kindOf(ActForm));
    return officeOrAll(QStringLiteral("COUNT(*)"), table, TotalsAccess::numberOf(ActForm), RcvNum,
                       QStringLiteral("clsTotalCount TotalSum"));
}

double clsTotalWeight::TotalSum(qint32 &RcvNum, QWidget *ActForm, QWidget *ActControl)
{
    TotalsAccess::save(ActForm);
    // Drops an error left pending by the save, so that AutoTotalReceivers does not show it later
    // as one of the total.
    PendingError::clear();
    const QString table = TotalsAccess::goodsTable(TotalsAccess::kindOf(ActForm));
    const QString column = mdlEditAuto::SummandField(columnOf(ActControl));
    // The column name becomes part of the SQL text and cannot be bound like the archive number, so
    // it must be a column of this table before the query is built.
    if (!TotalsAccess::hasColumn(table, column))
        return 0;
    return officeOrAll(QStringLiteral("SUM(") + column + QLatin1Char(')'), table, TotalsAccess::numberOf(ActForm), RcvNum,
                       QStringLiteral("clsTotalWeight TotalSum"));
}

double clsTotalCost::TotalSum(qint32 &RcvNum, QWidget *ActForm, QWidget *ActControl)
{
    TotalsAccess::save(ActForm);
    const QString table = TotalsAccess::goodsTable(TotalsAccess::kindOf(ActForm));
    const QString value = costColumn(table, columnOf(ActControl));
    if (value.isEmpty())
        return 0;
    // Amounts are grouped by currency only when the table has G221 and the form shows its box;
    // otherwise they are added as they stand, without conversion.
    const QString currency = TotalsAccess::hasColumn(table, QStringLiteral("G221"))
                                     && TotalsAccess::visibleBox(ActForm, QStringLiteral("G221"))
                                 ? QStringLiteral("G221")
                                 : QString();
    QList<TotalsAccess::Group> groups;
    const QString nd = TotalsAccess::numberOf(ActForm);
    const QString place = QStringLiteral("clsTotalCost TotalSum");
    // The office query leaves out rows with a null or zero value, so a currency found only on such
    // rows forms no group and needs no rate.
    const bool read = RcvNum >= 1 && RcvNum <= 3
                          ? TotalsAccess::officeGroups(QStringLiteral("SUM(") + value + QLatin1Char(')'), table, currency, nd,
                                                       QStringLiteral("(") + value + QStringLiteral(" IS NOT NULL) AND ") + value
                                                           + QStringLiteral(" <> 0"),
                                                       RcvNum, place, groups)
                          : TotalsAccess::costGroups(table, value, currency, nd, QString(), place, groups);
    if (!read)
        return 0;
    if (currency.isEmpty()) {
        double sum = 0;
        for (const TotalsAccess::Group &group : groups)
            sum += group.sum;
        // Rounding to two decimals removes the binary remainder of the addition: 0.1 + 0.2 gives
        // 0.30000000000000004 and becomes 0.3.
        return mdlDecimalInString::ToDouble(mdlDecimalInString::RoundTo(sum, 2));
    }
    ValutaClass &usd = mdlValuta::gValutaUSD();
    const std::optional<double> total =
        TotalsAccess::convertGroups(groups, TotalsAccess::usdCode(), TotalsAccess::declarationDate(ActForm), usd.Coeff());
    // If the groups cannot be converted, the whole total is given up, since a sum without one
    // currency would look like a valid but smaller value.
    return total ? *total : kNotComputed;
}

// --- the grand totals through the offices ---

namespace mdlTotal {

// The three conditions divide the goods without gap or overlap: office 1 takes whatever is not 2
// or 3, including rows with no office or a number such as 7. NULL is tested separately because in
// SQL NULL<>2 is not true and the row would drop out of every office.
QString ReceiverCondition(int rcvNum)
{
    switch (rcvNum) {
    case 1:
        return QStringLiteral("((N_RECEIVER IS NULL) OR ((N_RECEIVER<>2) AND (N_RECEIVER<>3)))");
    case 2:
        return QStringLiteral("(N_RECEIVER=2)");
    case 3:
        return QStringLiteral("(N_RECEIVER=3)");
    default:
        return QString();
    }
}

clsTotalSpecific *TotalForField(const QString &field)
{
    // The empty suffix reduces office and goods columns to their grand total first, so G35_NTFS
    // and G35 both reach the weight object. The pointer refers to a shared static and must not be
    // deleted.
    const QString total = mdlEditAuto::TotalFieldName(field, QString());
    if (in(total, {"G222", "G222_CNF"}))
        return &clsTotalCost::instance();
    if (in(total, {"G35_NTF", "G35_CNF"}))
        return &clsTotalWeight::instance();
    if (in(total, {"G05", "G05_CNF"}))
        return &clsTotalCount::instance();
    return nullptr;
}

QString TotalNaturalName(const QString &field)
{
    clsTotalSpecific *total = TotalForField(field);
    return total ? total->NaturalName() : QString();
}

void ShowTotalNotComputed(const QString &name, int rcvNum)
{
    // The name opens the sentence with one capital and the rest in lower case; further on only its
    // first letter is lowered, so capitals inside it survive there.
    const QString lower = name.toLower();
    QString text = lower.left(1).toUpper() + lower.mid(1);
    if (rcvNum != 0)
        text += QStringLiteral(" для таможни назначения ") + QStringLiteral("№") + QString::number(rcvNum)
                + QStringLiteral(" в МДП");
    text += QStringLiteral(" не вычисляется.\nПри декларировании партии одним товаром с наибольшим весом\n")
            + QStringLiteral("указывается ") + name.left(1).toLower() + name.mid(1)
            + QStringLiteral(" партии таможни назначения.");
    MsgBox(text, MessageSeam::Information);
}

double TotalForReceiver(clsTotalSpecific &total, qint32 rcvNum, QWidget *form, QWidget *control)
{
    const QString target = mdlEditAuto::TotalFieldName(columnOf(control), mdlEditAuto::ReceiverSuffix(rcvNum));
    GrafaClass finder(form);
    // With the one-item box set, the number already in the office's box is left alone and
    // returned, so it still counts in the grand total. The message appears only on an activated
    // form.
    if (finder.cbValue(mdlEditAuto::OnlyOneGdsBoxName(rcvNum))) {
        if (TotalsAccess::isActivated(form))
            ShowTotalNotComputed(total.NaturalName(), rcvNum);
        return TotalsAccess::boxNumber(form, target);
    }
    // TotalSum takes the office by reference, so it gets a copy.
    qint32 office = rcvNum;
    const double sum = total.TotalSum(office, form, control);
    if (!std::isnan(sum))
        TotalsAccess::writeNumber(form, target, sum);
    return sum;
}

double TotalWithReceivers(clsTotalSpecific &total, QWidget *form, QWidget *control)
{
    double sum = 0;
    if (mdlEditAuto::TotalIsRelToReceiver(form)) {
        // Each office's box is written as soon as it is computed. With results of 100, NaN and 50,
        // the first and last are written, and the grand total box keeps its old content.
        for (int office : {2, 3, 1})
            sum += TotalForReceiver(total, office, form, control);
    } else {
        sum = TotalForReceiver(total, 0, form, control);
    }
    if (!std::isnan(sum))
        TotalsAccess::writeNumber(form, columnOf(control), sum);
    return sum;
}

bool AutoTotalReceivers(QWidget *form, QWidget *control, double &total)
{
    const QString field = columnOf(control);
    clsTotalSpecific *object = nullptr;
    // Only the three grand total columns are accepted; for an office column such as G35_NTFS the
    // result is false and total stays untouched.
    if (field == QLatin1String("G05"))
        object = &clsTotalCount::instance();
    else if (field == QLatin1String("G35_NTF"))
        object = &clsTotalWeight::instance();
    else if (field == QLatin1String("G222"))
        object = &clsTotalCost::instance();
    if (!object)
        return false;
    total = TotalWithReceivers(*object, form, control);
    ErrorHandle::ShowPendingError(QStringLiteral("AutoTotalReceivers"));
    // True means that the box was recognised, not that a number was written: total may be NaN
    // here.
    return true;
}

} // namespace mdlTotal
