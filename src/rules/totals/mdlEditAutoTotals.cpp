/*
 * Recomputes the total boxes of a declaration from its goods rows. Totals started from a box
 * (AutoTotalCost, AutoTotalWeight, RecalcTotalGrafa) save the form, let prepare choose the target
 * box and the office condition, query the goods table and write the result. AutoGrafa06 and the
 * two weight totals instead use summedDeclaration, which picks the shown form or, failing that,
 * the header row in QENPRIM, and they write back to the same place. The save has to come before
 * the query, because the sums are read from the archive and not from the boxes.
 * HeaviestGoodsNumber stands apart and only picks a goods item.
 */
#include "rules/totals/mdlEditAutoTotals.h"

#include "rules/totals/TotalsAccess.h"
#include "rules/totals/mdlTotal.h"

#include "reference/classifiers/VrkInfoForm.h"
#include "reference/currency/mdlValuta.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/mdlVisibility.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/clsTdFormFormSetter.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/BoundBoxes.h"

#include <QWidget>

namespace mdlEditAuto {

namespace {

QString columnOf(const QWidget *control)
{
    // Upper case gives the later look-ups by field name one spelling to work with; a null control
    // gives the empty name.
    return control ? BoundBoxes::column(control).trimmed().toUpper() : QString();
}

void warnNotComputed(const QString &name)
{
    MsgBox(name + QStringLiteral(": значение не вычислилось."), MessageSeam::Exclamation);
}

// After an office total taken from the goods row, the grand total of its box through the offices.
void recalcGrandTotal(QWidget *form, const QString &target)
{
    // An empty suffix turns an office's field name into that of the grand total.
    // AutoTotalReceivers then works on that box, so the office box must already hold its new value
    // when this runs.
    const QString grand = TotalFieldName(target, QString());
    QWidget *box = TotalsAccess::visibleBox(form, grand);
    double total = 0;
    if (!box || !mdlTotal::AutoTotalReceivers(form, box, total))
        MsgBox(QStringLiteral("Не удалось подсчитать общий итог (") + mdlTotal::TotalNaturalName(target) + QStringLiteral(")."),
               MessageSeam::Exclamation);
}

// The target box of a prepared total, or nothing when the box is not to be computed.
struct Prepared
{
    // The extra SQL condition that limits the goods to one office; empty when the whole document
    // is summed.
    QString condition;
    // The field to write, which can differ from the field of the box that started the total.
    QString target;
    // Set when the office came from the current goods row; the caller must then refresh the grand
    // total after writing the office's.
    bool fromGoodsRow = false;
};

std::optional<Prepared> prepare(QWidget *form, QWidget *control)
{
    Prepared p;
    // Despite the name, true means that the caller has to compute the total itself; false means
    // that it is already done or is not to be computed.
    if (!CannotGrandTotalThruReceivers(form, control, p.condition, p.target, p.fromGoodsRow))
        return std::nullopt;
    return p;
}

// The declaration form when it is loaded and shown.
QWidget *shownDeclarationForm()
{
    QWidget *form = clsTdFormFormSetter::instance().FormObject();
    return form && form->property("IsLoaded").toBool() && form->isVisible() ? form : nullptr;
}

// The one-item flag of the header row of the current declaration; none when there is no row.
std::optional<bool> headerOneItem(const QString &nd)
{
    // None covers a closed archive, a missing number, a failed query and a missing row alike. It
    // must stay distinct from false, which would let the caller go on and write a total.
    if (!gArchiveDb || nd.isEmpty())
        return std::nullopt;
    std::unique_ptr<Recordset> rs;
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, QStringLiteral("SELECT OnlyOneGds FROM QENPRIM WHERE ND = ?"),
                                           QStringLiteral("AutoGrafaTotalWeight"), false, Recordset::Snapshot, false, {nd})
        || rs->isEOF())
        return std::nullopt;
    return rs->value(0).toBool();
}

// The declaration whose box is summed: its shown form (the form counts only when it has a box of the
// field, with formNeedsBox), else its header row. None when the box is hidden or there is no document.
struct Summed
{
    // Null selects the header route: the flag is read from QENPRIM and the result is stored there
    // by UPDATE.
    QWidget *form = nullptr;
    QString nd;
    bool oneItem = false;
};

std::optional<Summed> summedDeclaration(const QString &field, bool formNeedsBox)
{
    Summed d;
    d.form = shownDeclarationForm();
    // A form without the field at all is set aside in favour of the header row, but a form that
    // has the box hidden ends the run below. The order of these two tests makes that difference.
    if (d.form && formNeedsBox && !GrafaClass(d.form).FindGrafa(field))
        d.form = nullptr;
    if (d.form) {
        if (!TotalsAccess::visibleBox(d.form, field))
            return std::nullopt;
        // Saved before the flag and the number are read, and before the caller sums the goods, so
        // that rows edited on the form are in the archive by then.
        TotalsAccess::save(d.form);
        d.oneItem = GrafaClass(d.form).cbValue(QStringLiteral("OnlyOneGds"));
        d.nd = TotalsAccess::numberOf(d.form);
        return d;
    }
    // With no form to look at, the visibility flag of the field takes the place of the test for a
    // visible box.
    if (!mdlVisibility::GetVisibilityFlag(field, true))
        return std::nullopt;
    d.nd = CurrentDocument::ND();
    const std::optional<bool> flag = headerOneItem(d.nd);
    if (!flag)
        return std::nullopt;
    d.oneItem = *flag;
    return d;
}

bool askYesNo(const QString &question)
{
    return MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes;
}

// The texts and names by which the two weight totals differ. box is both the form's field and the
// QENPRIM column, and goods is the QENDOP column to sum. question and name hold Russian text and
// must be read as UTF-8; the others are plain ASCII. The callers fill the struct by position, so
// the order of the fields matters.
struct WeightBox
{
    const char *box;
    const char *goods;
    const char *question;
    const char *name;
    const char *place;
};

void weightTotal(bool ask, const WeightBox &w)
{
    const QString field = QString::fromLatin1(w.box);
    const QString name = QString::fromUtf8(w.name);
    const std::optional<Summed> d = summedDeclaration(field, true);
    if (!d)
        return;
    QWidget *form = d->form;
    const QString &nd = d->nd;
    const bool oneItem = d->oneItem;
    const double current = form ? TotalsAccess::boxNumber(form, field) : 0;
    if (oneItem) {
        // For a one-item declaration nothing is summed. The notice appears only in an asking run
        // on an activated form; on the header route form is null, isActivated gives false and the
        // run ends silently.
        if (ask && TotalsAccess::isActivated(form))
            mdlTotal::ShowTotalNotComputed(name, 0);
        return;
    }
    const auto total = TotalsAccess::aggregate(QStringLiteral("SUM(") + QLatin1String(w.goods) + QLatin1Char(')'),
                                               QStringLiteral("QENDOP"), nd, QString(), QLatin1String(w.place));
    // Compared before the question is put, so the user is not asked about a change that would make
    // no difference. A failed query also stops here and leaves the old value standing.
    if (!total || TotalsAccess::sameNumber(*total, current))
        return;
    if (ask && !askYesNo(QString::fromUtf8(w.question)))
        return;
    // The same field name serves both routes, as a box of the form or as a column in the UPDATE;
    // it comes from the constants in WeightBox and so may be joined into the SQL.
    if (form)
        TotalsAccess::writeNumber(form, field, *total);
    else
        zavUtilitiesDB::ExecuteSqlSafe(*gArchiveDb, QStringLiteral("UPDATE QENPRIM SET ") + field + QStringLiteral(" = ? WHERE ND = ?"),
                                       QLatin1String(w.place), {*total, nd});
}

} // namespace

// Decides who computes a total and where it goes. On true the caller sums the goods under
// condition and writes to target. On false the box was filled through the offices, or the user has
// been told why it is not computed, or no target field exists. The out parameters are meaningful
// only on true.
bool CannotGrandTotalThruReceivers(QWidget *form, QWidget *control, QString &condition, QString &target,
                                   bool &officeFromGoodsRow)
{
    const QString field = columnOf(control);
    const QString name = mdlTotal::TotalNaturalName(field);
    officeFromGoodsRow = false;
    const bool offices = TotalIsRelToReceiver(form);
    int office = 1;
    if (offices) {
        double total = 0;
        // A box that AutoTotalReceivers can fill from the offices is finished here; the caller
        // must not sum it again.
        if (mdlTotal::AutoTotalReceivers(form, control, total))
            return false;
        // 0 means that the field does not itself name an office, so the office is taken from the
        // form. If that gives 0 too, there is no telling which goods to sum, and the user is
        // warned.
        office = ReceiverOfTotalField(field);
        if (office == 0) {
            officeFromGoodsRow = true;
            office = ReceiverNumberFromForm(form);
            if (office == 0) {
                warnNotComputed(name);
                return false;
            }
        }
    }
    // Each office has its own one-item flag. A form without offices uses the box of office 1,
    // while the notice then gets 0 instead of an office number.
    if (GrafaClass(form).cbValue(OnlyOneGdsBoxName(office))) {
        mdlTotal::ShowTotalNotComputed(name, offices ? office : 0);
        return false;
    }
    // Three cases: without offices, all goods go into the grand total field; from a goods row, the
    // goods of its office go into the field with that office's suffix; from an office's own total
    // box, the goods of that office go into that same box.
    if (!offices) {
        condition.clear();
        target = TotalFieldName(field, QString());
    } else if (officeFromGoodsRow) {
        condition = mdlTotal::ReceiverCondition(office);
        target = TotalFieldName(field, ReceiverSuffix(office));
    } else {
        condition = mdlTotal::ReceiverCondition(office);
        target = field;
    }
    return !target.isEmpty();
}

bool AutoTotalCost(QWidget *form, QWidget *control, bool ask)
{
    TotalsAccess::save(form);
    const std::optional<Prepared> p = prepare(form, control);
    if (!p)
        return false;
    const int kind = TotalsAccess::kindOf(form);
    const bool transit = IsTransitDeclarationKind(kind);
    const QString table = TotalsAccess::goodsTable(kind);
    const QString currencyColumn = transit ? QStringLiteral("InvcCostCode") : QStringLiteral("G221");
    // Converting needs both the column in the table and a visible box for it on the form. If
    // either is absent, the values are added up as they stand, whatever their currency.
    const bool withCurrency = TotalsAccess::hasColumn(table, currencyColumn)
                              && TotalsAccess::visibleBox(form, currencyColumn) != nullptr;
    // G42 is taken when the table has it, else G45; a table with neither ends the run below.
    const QString value = TotalsAccess::hasColumn(table, QStringLiteral("G42")) ? QStringLiteral("G42") : QStringLiteral("G45");
    QList<TotalsAccess::Group> groups;
    if (!TotalsAccess::hasColumn(table, value)
        || !TotalsAccess::costGroups(table, value, withCurrency ? currencyColumn : QString(), TotalsAccess::numberOf(form),
                                     p->condition, QStringLiteral("AutoTotalCost"), groups))
        return false;
    double total = 0;
    if (!withCurrency) {
        for (const TotalsAccess::Group &group : groups)
            total += group.sum;
        total = mdlDecimalInString::ToDouble(mdlDecimalInString::RoundTo(total, 2));
    } else {
        // Transit documents are totalled in the currency of G221_BUK, or in roubles when that box
        // is empty. Other kinds are totalled in US dollars, with the global dollar object's
        // coefficient in reserve in case the rate of the date is missing.
        const QDate date = TotalsAccess::declarationDate(form);
        QString target = QStringLiteral("RUB");
        double fallback = 0;
        if (transit) {
            const QString buk = GrafaClass(form).Value(QStringLiteral("G221_BUK")).trimmed();
            if (!buk.isEmpty())
                target = buk;
        } else {
            target = TotalsAccess::usdCode();
            fallback = mdlValuta::gValutaUSD().Coeff();
        }
        const std::optional<double> converted = TotalsAccess::convertGroups(groups, target, date, fallback);
        if (!converted)
            return false; // a total without a group is wrong: the box keeps its value
        total = *converted;
    }
    // Only transit kinds compare with the old value and ask; for the others ask has no effect and
    // the total is written straight away.
    if (transit) {
        if (TotalsAccess::sameNumber(total, TotalsAccess::boxNumber(form, QStringLiteral("G222"))))
            return false;
        if (ask && !askYesNo(QStringLiteral("Изменить общую стоимость?")))
            return false;
    }
    // The office box is written before the grand total is refreshed, as the latter is built from
    // the offices.
    TotalsAccess::writeNumber(form, p->target, total);
    if (p->fromGoodsRow)
        recalcGrandTotal(form, p->target);
    ErrorHandle::ShowPendingError(QStringLiteral("AutoTotalCost"));
    return true;
}

bool AutoTotalWeight(QWidget *form, QWidget *control, double &total)
{
    TotalsAccess::save(form);
    // Errors pending from earlier steps, the save included, are dropped so that they are not taken
    // for errors of this total.
    PendingError::clear();
    const std::optional<Prepared> p = prepare(form, control);
    if (!p)
        return false;
    const QString table = TotalsAccess::goodsTable(TotalsAccess::kindOf(form));
    // The column is checked first because not every kind's goods table need have G35; a query
    // naming a missing column would fail.
    const auto sum = TotalsAccess::hasColumn(table, QStringLiteral("G35"))
                         ? TotalsAccess::aggregate(QStringLiteral("SUM(G35)"), table, TotalsAccess::numberOf(form),
                                                   p->condition, QStringLiteral("AutoTotalWeight"))
                         : std::nullopt;
    // The total also goes back through the reference, so the caller can use it without reading the
    // box. On a false return it is left untouched.
    total = sum.value_or(0);
    TotalsAccess::writeNumber(form, p->target, total);
    if (p->fromGoodsRow)
        recalcGrandTotal(form, p->target);
    return true;
}

void RecalcTotalGrafa(QWidget *form, QWidget *control)
{
    TotalsAccess::save(form);
    const std::optional<Prepared> p = prepare(form, control);
    if (!p)
        return;
    const QString table = TotalsAccess::goodsTable(TotalsAccess::kindOf(form));
    // This total is the number of goods rows, not a sum of a column; with offices, the condition
    // limits the count to one of them.
    const auto count = TotalsAccess::aggregate(QStringLiteral("COUNT(*)"), table, TotalsAccess::numberOf(form), p->condition,
                                               QStringLiteral("RecalcTotalGrafa"));
    TotalsAccess::writeNumber(form, p->target, count.value_or(0));
    if (p->fromGoodsRow)
        recalcGrandTotal(form, p->target);
}

void AutoGrafa06(bool ask)
{
    // With false, a shown form always counts: when it has no visible G06 box the run ends and does
    // not turn to the header row.
    const std::optional<Summed> d = summedDeclaration(QStringLiteral("G06"), false);
    if (!d)
        return;
    QWidget *form = d->form;
    const QString &nd = d->nd;
    const bool oneItem = d->oneItem;
    if (oneItem) {
        // Unlike in the weight totals, this notice does not depend on ask or on the form being
        // activated.
        mdlTotal::ShowTotalNotComputed(QStringLiteral("Общее число мест товаров"), 0);
        return;
    }
    if (ask && !askYesNo(QStringLiteral("Пересчитать графу 6 (число мест)?")))
        return;
    // Val turns the contents of G311 into a number before summing; rows with Null are filtered out
    // first, so that Val is not given one.
    const auto sum = TotalsAccess::aggregate(QStringLiteral("SUM(Val(G311))"), QStringLiteral("QENDOP"), nd,
                                             QStringLiteral("G311 IS NOT NULL"), QStringLiteral("AutoGrafa06"));
    // A failed query leaves G06 as it was. A sum of 0 is a valid result and is written.
    if (!sum)
        return;
    // Half a place counts as a whole one, as every rounding of the program does.
    const double places = mdlDecimalInString::ToDouble(mdlDecimalInString::RoundTo(*sum, 0));
    if (form)
        TotalsAccess::writeNumber(form, QStringLiteral("G06"), places);
    else
        zavUtilitiesDB::ExecuteSqlSafe(*gArchiveDb, QStringLiteral("UPDATE QENPRIM SET G06 = ? WHERE ND = ?"),
                                       QStringLiteral("AutoGrafa06"), {places, nd});
}

void AutoGrafaTotalWeight(bool ask)
{
    // The values follow the field order of WeightBox: box, goods column, question, name, place.
    weightTotal(ask, {"G35_NTF", "G35", "Пересчитать общий вес?", "Общий вес товаров", "AutoGrafaTotalWeight"});
}

void AutoGrafaTotalNetWeight(bool ask)
{
    weightTotal(ask, {"G38_NTF", "NETTO", "Пересчитать общий вес нетто?", "Общий вес нетто товаров",
                      "AutoGrafaTotalNetWeight"});
}

bool AskRecalcTotal(const QString &field)
{
    // A field without a natural name could not be named in the question, so the answer is no and
    // nothing is shown.
    const QString name = mdlTotal::TotalNaturalName(field);
    if (name.isEmpty())
        return false;
    return askYesNo(QStringLiteral("Пересчитать \"") + name + QStringLiteral("\"?"));
}

// Finds the goods item with the largest G35 and lets the user choose when several share it. 0
// stands for no item: not a transit declaration, no document or archive, a failed query, no
// matching goods, or a choice not confirmed.
qint16 HeaviestGoodsNumber()
{
    const QString nd = CurrentDocument::ND();
    if (!IsTransitDeclarationKind(CurrentDocument::DocId()) || nd.isEmpty() || !gArchiveDb)
        return 0;
    const QString place = QStringLiteral("выбор товара с наибольшим весом");
    std::unique_ptr<Recordset> rs;
    // The number is bound twice, once for the outer query and once for the inner one; without the
    // inner condition the maximum would be taken over all documents. Weights 10, 25 and 25 give
    // two rows and so lead to the choice below.
    if (!zavUtilitiesDB::OpenRecordsetSafe(
            *gArchiveDb, rs,
            QStringLiteral("SELECT G32, G35, G312 FROM QENDOP WHERE ND = ? AND G35 IN (SELECT MAX(G35) FROM QENDOP WHERE ND = ?)"),
            place, false, Recordset::Snapshot, false, {nd, nd}))
        return 0;
    const int count = rs->recordCount();
    if (count == 0)
        return 0;
    // Counting may leave the recordset on another row, so it is set back before a value is read.
    rs->moveFirst();
    if (count == 1)
        return qint16(rs->value(0).toInt());
    VrkInfoForm choice;
    choice.FormCaption = QStringLiteral("Товары с наибольшим весом: выберите один");
    // The choice form takes its query as text, so the weight is written in as a literal. The first
    // row's weight will do, since the rows found all share the maximum.
    choice.SQLStmt = QStringLiteral("SELECT G32, G35, G312 FROM QENDOP WHERE ND = [ND] AND G35 = ")
                     + zavUtilitiesDB::FormatSqlVariant(rs->value(1));
    choice.FooterDataField = QStringLiteral("G312");
    choice.isArc = true;
    choice.isAddAllowed = false;
    choice.ModeDontGiveAChoice = false;
    choice.ShowModal();
    // The item number is read from the chosen row by column name, so G32 must stay in the SELECT
    // list above.
    return choice.OK ? qint16(choice.responseValue(QStringLiteral("G32")).toInt()) : qint16(0);
}

} // namespace mdlEditAuto
