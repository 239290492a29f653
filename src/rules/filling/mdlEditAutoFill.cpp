/*
 * Computes the value of a form box from other boxes, from reference look-ups or from the goods
 * rows of the archive, and writes it into the form. AutoFillGrafa takes a field name, runRule
 * picks the one rule for it, and afterwards a pending error is shown and the extended text boxes
 * are checked. Queries see only stored rows, so the rules that total the goods save the form
 * first. Rules can build on each other: the total value first has the total currency filled
 * through AutoFillGrafa. The last functions ask the user and then run several rules in a row.
 */
#include "rules/filling/mdlEditAutoFill.h"
#include "rules/twins/HeaderFills.h"
#include "rules/filling/mdlEditAutoRequest.h"

#include "rules/copies/SubTableCopies.h"
#include "rules/numbers/RegNumbers.h"
#include "rules/boxtext/UtilitiesBoxText.h"
#include "rules/offices/DestinationCustoms.h"
#include "rules/totals/TotalsAccess.h"
#include "rules/totals/mdlEditAutoTotals.h"
#include "rules/totals/mdlTotal.h"
#include "rules/values/mdlEditAutoValues.h"

#include "reference/commodity/mdlRJDeclarations.h"
#include "reference/currency/mdlValuta.h"
#include "reference/info/mdlInfo.h"

#include "documents/boxes/DocumentFormData.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/boxes/clsFormExtTextBoxes.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/GoodsTables.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlTdFormFormSetter.h"

#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ARMUserClass.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/mdlFormUtilities.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QMetaObject>
#include <QWidget>

namespace mdlEditAuto {

namespace {

bool available(QWidget *form, const char *field)
{
    // Rules test this before computing, since not every form has every box.
    return GrafaUtilities::IsGrafaAvailable(QString::fromLatin1(field), form, false, false);
}

bool oneItem(QWidget *form)
{
    // On a form marked this way the rules for G05 and G222 compute nothing and show a notice
    // instead.
    return GrafaClass(form).cbValue(QStringLiteral("OnlyOneGds"));
}

void notComputedNotice(QWidget *form, const char *field)
{
    if (TotalsAccess::isActivated(form))
        mdlTotal::ShowTotalNotComputed(mdlTotal::TotalNaturalName(QString::fromLatin1(field)), 0);
}

QString text(QWidget *form, const char *field)
{
    return GrafaUtilities::GetGrafaText(QString::fromLatin1(field), form);
}

void write(QWidget *form, const char *field, const QString &value)
{
    GrafaUtilities::SetGrafaText(value, QString::fromLatin1(field), form);
}

void focusPast(QWidget *form, const char *field)
{
    // Without a visible box for the field the focus stays where it is.
    if (QWidget *box = TotalsAccess::visibleBox(form, QString::fromLatin1(field)))
        mdlFormUtilities::MoveToNextControl(box);
}

// Writes a non-empty value and moves past the box.
void writeAndMovePast(QWidget *form, const char *field, const QString &value, const char *pastField)
{
    // An empty value means the look-up found nothing; the box then keeps its text and the focus
    // does not move.
    if (value.isEmpty())
        return;
    write(form, field, value);
    // The box left behind may differ from the one written: the rule for G29A writes the office
    // name there but moves on from G29.
    focusPast(form, pastField);
}

// The editable box of the field takes the text as a change of the document.
void writeEditable(QWidget *form, const char *field, const QString &value)
{
    GrafaClass finder(form);
    const QString name = QString::fromLatin1(field);
    const GrafaClass::Found found = finder.FindEditableControl(name);
    // Compared before the write, because afterwards the box already holds the new value and no
    // difference could be seen.
    const bool differs = found.control && finder.EditableValue(name) != value;
    finder.setEditableValue(name, value);
    // Filling in the same text again must not mark the box as changed.
    if (differs)
        BoundBoxes::setChanged(found.control, true);
}

QString numberText(double value)
{
    return mdlDecimalInString::NumberToLocaleText(value);
}

int currentItem(QWidget *form)
{
    // Callers cope with a number below 1: AutoFillSheets raises it to 1 and inheritFromFirst
    // copies nothing.
    return static_cast<int>(mdlDecimalInString::ToDouble(text(form, "G32")));
}

// Rule 1: the transit type and procedure codes of the kind.
void fillTransitCodes(QWidget *form)
{
    const int kind = TotalsAccess::kindOf(form);
    write(form, "G011", mdlGoods::TransitTypeCode(kind));
    write(form, "G0131", mdlGoods::TransitProcedureCode(kind));
}

// Rule 11: the rate of the invoice currency.
void fillRate(QWidget *form)
{
    const double rate = mdlValuta::GetValutaCours(text(form, "G221"));
    // A rate of 0 is not written, so the rate already in the box survives a look-up without a
    // result.
    if (rate != 0)
        write(form, "G23", numberText(rate));
}

// Rule 19: the unit of measure of the commodity code.
void fillUnit(QWidget *form)
{
    const QString unit = mdlRJDeclarations::RJUnitsByPartialCode(GrafaClass(form).EditableValue(QStringLiteral("G33")));
    writeEditable(form, "G41A", unit);
    // The name is looked up from the code just found, not from the box, so that both boxes
    // describe the same unit.
    writeEditable(form, "G317A", mdlInfo::GetUnitName(unit));
}

// Rules 20 and 21: the customs value from the invoice value, the statistical value from the customs value.
void fillValue(QWidget *form, const char *target, const char *source, double (*convert)(double))
{
    // The source is taken as it stands in its box and is not recomputed. G46 builds on G45, so
    // after a change of G42 the rule for G45 has to run before the one for G46.
    const double amount = mdlDecimalInString::ToDouble(text(form, source));
    writeEditable(form, target, numberText(convert(amount)));
}

// Rule 25: the place of delivery from the office in GA3, unless a warehouse licence names it.
void fillDeliveryPlace(QWidget *form)
{
    const QString office = text(form, "GA3");
    // Without an office there is nothing to look up, and with a licence number in A_NLIC the place
    // already entered must not be overwritten.
    if (office.isEmpty() || !text(form, "A_NLIC").isEmpty())
        return;
    write(form, "GA1", mdlInfo::GetCustomsName(office));
    // The address belongs to an extended text box, which is reached through the form's document
    // data; a form without that data gets only the name and the phone.
    if (auto *data = dynamic_cast<DocumentFormData *>(form))
        if (clsFormExtTextBoxes *texts = data->boxClassTextBoxes())
            texts->LetText(QStringLiteral("A_PLACE"), mdlInfo::GetCustomsAddress(office));
    write(form, "GA2", mdlInfo::GetCustomsPhone(office));
}

QString todayText()
{
    const QDate today = QDate::currentDate();
    // The year gets two digits before 2000 and four from then on: 31.12.99, but 01.01.2000.
    return today.toString(today.year() < 2000 ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM.yyyy"));
}

void fillDateAndTime(QWidget *form)
{
    write(form, "G542", todayText());
    write(form, "REG_TIME", QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

void copyColumnsFromFirst(QWidget *form, const QStringList &columns);

// Rules 30, 31 and 33: the current item takes over graph 31, 40 or 44 of goods item 1.
enum class Inherited { Graph31, Graph40, Graph44 };

void inheritFromFirst(QWidget *form, Inherited what)
{
    const int item = currentItem(form);
    const QString nd = TotalsAccess::numberOf(form);
    QStringList columns;
    // The lists of columns come from mdlGoods; here the choice only decides which graph's list is
    // used.
    switch (what) {
    case Inherited::Graph31:
        mdlGoods::AddInheritedFields31(columns);
        break;
    case Inherited::Graph40:
        mdlGoods::AddInheritedFields40(columns);
        break;
    case Inherited::Graph44:
        mdlGoods::AddInheritedFields44(columns);
        break;
    }
    // Item 1 is the source itself, so there is something to copy only from item 2 on.
    if (item > 1) {
        // The boxes are filled first and the rows of the sub-tables follow. The G3161 test below
        // therefore sees the box after this copy.
        copyColumnsFromFirst(form, columns);
        // The sub-table rows of graph 31 are copied only when G3161 contains "ДОП" in upper or
        // lower case.
        if (what == Inherited::Graph31 && text(form, "G3161").toUpper().contains(QStringLiteral("ДОП")))
            CopyGTDBACK(nd, 1, nd, item, QStringLiteral("31"));
        else if (what == Inherited::Graph40)
            CopyGTD40(nd, 1, nd, item);
        else if (what == Inherited::Graph44 && CopyGTD44(nd, 1, nd, item))
            Copy_QenDopPresDocs(nd, 1, nd, item);
    }
    // Runs for item 1 too. The method is called by name, so a form class need not be known here,
    // and a form without such a method is left alone.
    if (what == Inherited::Graph44)
        QMetaObject::invokeMethod(form, "RefreshDataPresDocs");
}

// Goods item 1 of the document nd, in one row; null when there is none or the look-up failed.
std::unique_ptr<Recordset> firstGoodsRow(const QString &nd)
{
    std::unique_ptr<Recordset> rs;
    if (!gArchiveDb
        || !zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, QStringLiteral("SELECT * FROM QENDOP WHERE G32 = 1 AND ND = ?"),
                                              QString(), false, Recordset::Snapshot, false, {nd})
        || rs->isEOF())
        return nullptr;
    return rs;
}

void copyColumnsFromFirst(QWidget *form, const QStringList &columns)
{
    if (!form)
        return;
    // The values come from the stored row of item 1, not from boxes on the form.
    const std::unique_ptr<Recordset> row = firstGoodsRow(TotalsAccess::numberOf(form));
    if (!row)
        return;
    for (const QString &column : columns) {
        // A name without a column in the goods row is passed over, and the remaining names are
        // still copied.
        if (column.isEmpty() || !zavUtilitiesDB::FieldExists(column, *row))
            continue;
        GrafaUtilities::SetGrafaText(BoxTextOfValue(row->value(column)), column, form);
    }
}

// Rule 3: the number of goods items.
void fillCount(QWidget *form)
{
    // Called for its save; the count it returns is dropped, because RecalcTotalGrafa computes and
    // writes the box.
    SaveAndCountGoods(form);
    if (!available(form, "G05"))
        return;
    if (oneItem(form))
        notComputedNotice(form, "G05");
    else
        RecalcTotalGrafa(form, TotalsAccess::visibleBox(form, QStringLiteral("G05")));
}

// Rule 12: the currency of the total value, when the goods share one invoice currency.
void fillTotalCurrency(QWidget *form, bool askUser)
{
    if (!available(form, "G221_BUK") || !available(form, "InvcCostCode"))
        return;
    // The item on screen may carry a new currency that the query would otherwise miss.
    TotalsAccess::save(form);
    std::unique_ptr<Recordset> rs;
    if (!gArchiveDb
        || !zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs,
                                              QStringLiteral("SELECT InvcCostCode AS G221_BUK FROM QENDOP WHERE ND = ? "
                                                             "GROUP BY InvcCostCode"),
                                              QString(), false, Recordset::Snapshot, false, {TotalsAccess::numberOf(form)}))
        return;
    // One currency, several, or none (read as they come: counting would run the query twice).
    const bool none = rs->isEOF();
    QString code = none ? QString() : rs->value(0).toString().trimmed();
    const bool several = !none && rs->moveNext() && !rs->isEOF();
    // An emptied code takes the same way out below as goods without a currency, and the box stays
    // as it is.
    if (several)
        code.clear();
    if (several && askUser) {
        MsgBox(QStringLiteral("Необходимо проставить одинаковые коды валют в товарах, чтобы автоматически вычислялась общая валюта."),
               MessageSeam::Exclamation);
    }
    if (code.isEmpty())
        return;
    const QString shown = GrafaUtilities::GetGrafaText(QStringLiteral("G221_BUK"), form);
    // An unchanged currency needs neither the question nor a write.
    if (shown == code)
        return;
    // Only replacing a currency already shown is worth a question. An empty box is filled at once,
    // and without askUser the old code is replaced silently.
    if (!shown.isEmpty() && askUser
        && MsgBox(QStringLiteral("Изменить код валюты общей стоимости?"), MessageSeam::YesNo | MessageSeam::Question)
               != MessageSeam::Yes)
        return;
    GrafaUtilities::SetGrafaText(code, QStringLiteral("G221_BUK"), form);
}

// Rule 13: the total value, in the currency of box 22.
void fillTotalValue(QWidget *form, bool askUser)
{
    if (!available(form, "G222") || !available(form, "G42"))
        return;
    if (oneItem(form)) {
        notComputedNotice(form, "G222");
        return;
    }
    TotalsAccess::save(form);
    // The currency has to be settled first, because the total is computed in it. This is a full
    // nested run, so its own failure is shown before the total is begun.
    AutoFillGrafa(form, QStringLiteral("G221_BUK"), askUser);
    AutoTotalCost(form, TotalsAccess::visibleBox(form, QStringLiteral("G222")), askUser);
}

// Rule 15: the customs value of the goods.
void fillCustomsValue(QWidget *form)
{
    if (!available(form, "G12") || !available(form, "G45"))
        return;
    TotalsAccess::save(form);
    const auto sum = TotalsAccess::aggregate(QStringLiteral("SUM(G45)"), QStringLiteral("QENDOP"),
                                             TotalsAccess::numberOf(form), QString(), QString());
    // Nothing is written when the query gave no sum or the box already shows the same number.
    if (sum && !TotalsAccess::sameNumber(*sum, TotalsAccess::boxNumber(form, QStringLiteral("G12"))))
        TotalsAccess::writeNumber(form, QStringLiteral("G12"), *sum);
}

// The vehicles of box group "18" or "21" of the document, counted from the form's text of the box.
QString transportMeansCount(QWidget *form, const char *group)
{
    // Group "18" gives box G181 and group "21" gives G211.
    const QString field = QStringLiteral("G") + QString::fromLatin1(group) + QLatin1Char('1');
    // Stays without a value when the form lacks the box, which lets the count tell a missing box
    // from an empty one.
    std::optional<QString> shown;
    if (GrafaUtilities::IsGrafaAvailable(field, form, false, false))
        shown = GrafaUtilities::GetGrafaText(field, form);
    return QString::number(Utilities::CountTransportMeans(TotalsAccess::numberOf(form), QString::fromLatin1(group), shown));
}

// Rule 8: the number of vehicles of box 18.
void fillVehicles18(QWidget *form)
{
    write(form, "G183", transportMeansCount(form, "18"));
}

// "См. гр. 18", "см графу 18": box 21 refers to box 18.
bool refersToGraph18(const QString &text)
{
    // Other text and line breaks may stand between the three parts, but their order counts: "18,
    // см. гр." does not match. The expression is static so that it is built only once.
    static const QRegularExpression reference(QStringLiteral("см.*гр.*18"), QRegularExpression::DotMatchesEverythingOption);
    return reference.match(text.toLower()).hasMatch();
}

// Rule 9: box 21, the means of transport at the border, from box 18 and its own vehicles.
void fillGraph21(QWidget *form, const QString &field)
{
    // Both this text and the count are taken before anything is written, so the decisions below
    // rest on what the user had entered, even after G211 has been filled.
    const QString t = text(form, "G211").trimmed();
    const QString count21 = transportMeansCount(form, "21");
    const bool import = TotalsAccess::kindOf(form) == gcDeclIm;
    // G213 takes either the vehicle count of box 18 or box 21's own count.
    const auto countOr183 = [&](bool take183) { write(form, "G213", take183 ? text(form, "G183") : count21); };
    if (refersToGraph18(t)) {
        // An import declaration gets the actual text of G181 in place of the reference; other
        // kinds keep the reference.
        if (import)
            write(form, "G211", text(form, "G181"));
        write(form, "G212", text(form, "G182"));
        // A reference to box 18 names no vehicles of its own, so a count of 0 takes over G183; a
        // count of 2 is kept as 2.
        countOr183(count21 == QLatin1String("0"));
    } else if (field == QLatin1String("G211")) {
        if (t.isEmpty()) {
            // An empty box is filled by kind: the vehicles themselves for import, otherwise a
            // reference that refersToGraph18 recognises on the next run.
            write(form, "G211", import ? text(form, "G181") : QStringLiteral("См. графу 18"));
            write(form, "G212", text(form, "G182"));
        }
        // G183 is used only when the box was empty and box 21 has no vehicles of its own; a text
        // that yields 0 vehicles leaves 0.
        countOr183(count21 == QLatin1String("0") && t.isEmpty());
    } else if (field == QLatin1String("G212")) {
        if (text(form, "G212").trimmed().isEmpty())
            write(form, "G212", text(form, "G182"));
    } else {
        // For G213 itself an empty box takes G183, and a filled one is replaced by box 21's own
        // count.
        countOr183(text(form, "G213").trimmed().isEmpty());
    }
}

// The first matching branch wins and a name without a rule changes nothing. Names are compared
// whole, except for the last branch, which takes any name containing G44 or M44.
void runRule(QWidget *form, const QString &field, bool askUser)
{
    const auto is = [&field](std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (field == QLatin1String(name))
                return true;
        return false;
    };
    if (is({"G011", "G0131"}))
        fillTransitCodes(form);
    else if (is({"G031", "G032"}))
        AutoFillSheets(form);
    else if (field == QLatin1String("G05"))
        fillCount(form);
    else if (field == QLatin1String("G06"))
        AutoGrafa06(false);
    else if (field == QLatin1String("G07")) {
        write(form, "G07", Utilities::FormatRegNumber(TotalsAccess::numberOf(form)));
        focusPast(form, "G07");
    } else if (is({"G17B"}))
        FillCountryNameOrCodes(form, true, QStringLiteral("G17C"), QStringLiteral("G17C_ABC2"), QStringLiteral("G17B"));
    else if (is({"G15"}))
        FillCountryNameOrCodes(form, true, QStringLiteral("G15C"), QStringLiteral("G15C_ABC2"), QStringLiteral("G15"));
    else if (is({"G17C", "G17C_ABC2"}))
        FillCountryNameOrCodes(form, false, QStringLiteral("G17C"), QStringLiteral("G17C_ABC2"), QStringLiteral("G17B"));
    else if (is({"G15C", "G15C_ABC2"}))
        FillCountryNameOrCodes(form, false, QStringLiteral("G15C"), QStringLiteral("G15C_ABC2"), QStringLiteral("G15"));
    else if (field == QLatin1String("G23"))
        fillRate(form);
    else if (field == QLatin1String("G221_BUK"))
        fillTotalCurrency(form, askUser);
    else if (field == QLatin1String("G222"))
        fillTotalValue(form, askUser);
    else if (field == QLatin1String("G35_NTF"))
        AutoGrafaTotalWeight(askUser);
    else if (field == QLatin1String("G38_NTF"))
        AutoGrafaTotalNetWeight(askUser);
    else if (field == QLatin1String("G12"))
        fillCustomsValue(form);
    else if (field == QLatin1String("G29"))
        writeAndMovePast(form, "G29", mdlInfo::GetCustomsCode(text(form, "G29A")).trimmed(), "G29");
    else if (field == QLatin1String("G29A"))
        writeAndMovePast(form, "G29A", mdlInfo::GetCustomsName(text(form, "G29")).trimmed(), "G29");
    else if (is({"G41A", "G317A"}))
        fillUnit(form);
    else if (field == QLatin1String("G45"))
        fillValue(form, "G45", "G42", CustCostOf);
    else if (field == QLatin1String("G46"))
        fillValue(form, "G46", "G45", StatCostOf);
    else if (field == QLatin1String("StOFFName"))
        write(form, "StOFFName", mdlInfo::GetStationName(text(form, "STATIONOFF")));
    else if (field == QLatin1String("RWSName"))
        write(form, "RWSName", mdlInfo::GetStationName(text(form, "RAILWAYST")));
    else if (is({"GA1", "A_PLACE", "GA2"}))
        fillDeliveryPlace(form);
    else if (field == QLatin1String("G53"))
        writeAndMovePast(form, "G53", mdlInfo::GetCustomsName(text(form, "G531")).trimmed(), "G53");
    else if (field == QLatin1String("DeliveryCustomsCountryCode"))
        writeAndMovePast(form, "DeliveryCustomsCountryCode", mdlInfo::GetCustomsCountry(text(form, "G531")),
                         "DeliveryCustomsCountryCode");
    else if (is({"G542", "REG_TIME"}))
        fillDateAndTime(form);
    else if (field == QLatin1String("G541")) {
        write(form, "G541", WorkplaceText());
        focusPast(form, "G541");
    } else if (is({"G181", "G183"}))
        fillVehicles18(form);
    else if (is({"G211", "G212", "G213"}))
        fillGraph21(form, field);
    else if (is({"G531", "GA3"}))
        FillOfficeFromStation(form, field);
    else if (is({"FAGENTDRIV", "FAGENTNAME", "FAGENTADDR", "FA_OGRN", "FA_INN", "FA_KPP", "FA_CountryCode",
                 "FA_CountryName", "FA_PostalCode", "FA_Region", "FA_City", "FA_StreetHouse", "FA_PersCardCode",
                 "FA_PersCardName", "FA_PersCardSeries", "FA_PersCardNum", "FA_PersCardDate", "FA_PersCardOrg"}))
        FillPrincipal(form);
    else if (is({"G3160", "G3161"}))
        inheritFromFirst(form, Inherited::Graph31);
    else if (is({"G40", "G40T", "G405", "PrecedDocType"}))
        inheritFromFirst(form, Inherited::Graph40);
    else if (field.contains(QLatin1String("G44")) || field.contains(QLatin1String("M44")))
        inheritFromFirst(form, Inherited::Graph44);
    // The transport-means text GB1, the goods description (G312) and the station's choice after an office
    // was not found are filled by the forms.
}

} // namespace

void AutoFillGrafa(QWidget *form, const QString &fieldName, bool askUser)
{
    if (!form)
        return;
    {
        // The inner block ends the busy cursor before ShowPendingError below can open a message.
        zavUtilities::BusyCursorGuard busy;
        runRule(form, fieldName, askUser);
    }
    ErrorHandle::ShowPendingError();
    // Checked after the rule, since the rule may have changed these texts. A form without document
    // data has none to check.
    if (auto *data = dynamic_cast<DocumentFormData *>(form))
        if (clsFormExtTextBoxes *texts = data->boxClassTextBoxes())
            texts->Check();
}

// True means only that a station was given but no office was found for it, so the caller can act
// on that; a missing station and a successful fill both give false.
bool FillOfficeFromStation(QWidget *form, const QString &fieldName)
{
    if (!form)
        return false;
    const QString station = text(form, "RAILWAYST");
    if (station.isEmpty()) {
        MsgBox(QStringLiteral("Станция назначения не указана."), MessageSeam::Information);
        return false;
    }
    // GA3 asks for the office of delivery; another field name asks for the destination office of
    // box 53.
    const bool delivery = fieldName == QLatin1String("GA3");
    QString country = text(form, "G17C_ABC2");
    int count = 0;
    QString code = mdlInfo::GetStationCustoms(country, station, delivery, QString(), QString(), count);
    if (code.isEmpty()) {
        // The count comes from the look-up and goes into the report together with the station and
        // country.
        ReportStationCustomsNotFound(station, country, count);
        return true;
    }
    QString name = mdlInfo::GetCustomsName(code);
    if (!delivery) {
        bool cancelled = false;
        ApplyDestinationOfficeChoice(country, code, name, cancelled);
        write(form, "G531", code);
        write(form, "G53", name);
    } else {
        write(form, "GA3", code);
        // A place already entered stays, and its phone with it; name and phone are written
        // together so that they belong to one office.
        if (text(form, "GA1").isEmpty()) {
            write(form, "GA1", name);
            write(form, "GA2", mdlInfo::GetCustomsPhone(code));
        }
    }
    return false;
}

void AutoFillSheets(QWidget *form)
{
    if (!form)
        return;
    const auto count = TotalsAccess::aggregate(QStringLiteral("COUNT(*)"), QStringLiteral("QENDOP"),
                                               TotalsAccess::numberOf(form), QString(), QString());
    // A failed count is taken as 0 goods items.
    write(form, "G032", QString::number(GoodsTables::SheetCount(static_cast<int>(count.value_or(0)))));
    // An item number below 1 is treated as item 1, so the sheet number stays defined before G32 is
    // filled.
    write(form, "G031", QString::number(GoodsTables::SheetOfItem(std::max(currentItem(form), 1))));
}

int SaveAndCountGoods(QWidget *form, const QString &criteria)
{
    if (!form)
        return 0;
    // The save comes before the tests below, so it happens even when 0 is returned for a kind
    // without a goods table. fillCount depends on that.
    TotalsAccess::save(form);
    const QString table = TotalsAccess::goodsTable(TotalsAccess::kindOf(form));
    if (table.isEmpty())
        return 0;
    // A result of 0 can also mean that the query failed.
    const auto count = TotalsAccess::aggregate(QStringLiteral("COUNT(*)"), table, TotalsAccess::numberOf(form),
                                               criteria, QString());
    return static_cast<int>(count.value_or(0));
}

void CopyFieldsFromFirstGoods(const QStringList &fieldNames)
{
    // Works on the form currently registered with mdlTdFormFormSetter; without one nothing is
    // copied.
    copyColumnsFromFirst(mdlTdFormFormSetter::GetTdForm(), fieldNames);
}

bool FillCountryNameOrCodes(QWidget *form, bool fromCodes, const QString &codeField, const QString &abcField,
                            const QString &nameField)
{
    QString value;
    QString letters;
    if (fromCodes) {
        const QString abc = GrafaUtilities::GetGrafaText(abcField, form);
        // The letter code has priority and the numeric code is used only when it is empty; the
        // second argument of the look-up says which of the two the key is.
        const QString key = abc.isEmpty() ? GrafaUtilities::GetGrafaText(codeField, form) : abc;
        QString other;
        if (!key.isEmpty())
            value = mdlInfo::GetCountryName(key, !abc.isEmpty(), other).trimmed();
    } else {
        const QString name = GrafaUtilities::GetGrafaText(nameField, form);
        // In this direction one look-up gives both codes: the result goes to codeField and letters
        // to abcField.
        if (!name.isEmpty())
            value = mdlInfo::GetCountryByName(name, letters).trimmed();
    }
    const QString &target = fromCodes ? nameField : codeField;
    if (!value.isEmpty())
        GrafaUtilities::SetGrafaText(value, target, form);
    if (!letters.isEmpty())
        GrafaUtilities::SetGrafaText(letters, abcField, form);
    // Nothing was found, so no box has been written and the focus stays put.
    if (value.isEmpty() && letters.isEmpty())
        return false;
    // Letters are set only when filling from the name, and then the letter code box is the one to
    // move on from; otherwise it is the box that took the value.
    if (QWidget *box = TotalsAccess::visibleBox(form, letters.isEmpty() ? target : abcField))
        mdlFormUtilities::MoveToNextControl(box);
    return true;
}

void AskRecalcTotals(QWidget *form)
{
    if (MsgBox(QStringLiteral("Пересчитать итоги количества, стоимости и веса товаров?"),
               MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    // Transit declarations go through the rules of this module. Other documents use the totals of
    // mdlTotal, and there only for boxes that are visible.
    const bool declaration = IsTransitDeclarationKind(TotalsAccess::kindOf(form));
    for (const char *field : {"G05", "G35_NTF", "G222"}) {
        if (declaration) {
            // The user has agreed to the recalculation already, so the rules run without further
            // questions.
            AutoFillGrafa(form, QString::fromLatin1(field), false);
        } else if (QWidget *box = TotalsAccess::visibleBox(form, QString::fromLatin1(field))) {
            double total = 0;
            // The total is also handed back through the last argument, which is not needed here.
            mdlTotal::AutoTotalReceivers(form, box, total);
        }
    }
}

bool KeepHeaviestGoods(QWidget *form)
{
    if (CurrentDocument::DocId() == gcNoDoc)
        return false;
    // Ticked beforehand; the message box changes it through the pointer when the user decides
    // otherwise. The default answer is No, because goods are about to be deleted.
    bool recountFirst = true;
    const int answer = ErrorHandle::ExtMsgBox(
        QString(), QStringLiteral("Автоматически удалить все товары, кроме одного - с наибольшим весом?"),
        MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2, true, QStringLiteral("С&ведения"),
        &recountFirst, QStringLiteral("прежде пересчитать итоги веса, мест, стоимости и числа товаров"));
    if (answer != MessageSeam::Yes)
        return false;
    // The recount must come before both the removal and the OnlyOneGds mark: afterwards the totals
    // would cover a single item, and the rules for G222 and G05 would refuse to compute.
    if (recountFirst) {
        for (const char *field : {"G222", "G35_NTF", "G05"})
            AutoFillGrafa(form, QString::fromLatin1(field), false);
        // The number of places has its own function and completes the four totals named in the
        // question.
        AutoGrafa06(false);
    }
    const qint16 heaviest = HeaviestGoodsNumber();
    // Item number 0 means there is no heaviest item, and nothing is deleted.
    if (heaviest == 0)
        return false;
    GrafaClass finder(form);
    // Set only when it is off, so an existing mark is not written again.
    if (!finder.cbValue(QStringLiteral("OnlyOneGds")))
        finder.setCbValue(QStringLiteral("OnlyOneGds"), true);
    // Passes the heaviest item as the one to keep; the result of the removal is the result of the
    // whole call.
    return mdlGoods::RemoveCargo(false, 0, 0, heaviest);
}

} // namespace mdlEditAuto
