/*
 * Turns the data field name of a form box, and for some boxes the document kind, into the way its
 * value is picked. DeclarationFocusPast works on the rule that DeclarationChoiceFor returns, and
 * WaybillChooserFor on the one from PageChoiceFor; the other lookups take the field or the kind
 * directly. They keep no state, and an unlisted field ends as Other or an empty result. The
 * carrier representatives go one step further: their query is built here and handed to the
 * classifier window.
 */
#include "rules/choice/BoxChoice.h"

#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "reference/classifiers/mdlClassificatorCommon.h"

namespace mdlEditAuto {

namespace {

// Compares whole names without regard to case, so "g23" matches "G23" but "G231" does not. An
// empty field matches none of the lists here.
bool isOneOf(const QString &field, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// No name stands in two groups, so the order of the tests does not matter. A name added to a
// second group would be caught by the earlier one.
DeclarationChoice DeclarationChoiceFor(const QString &field)
{
    if (isOneOf(field, {"DeclContractNum"}))
        return DeclarationChoice::Contract;
    if (isOneOf(field, {"DeclAccountsNum"}))
        return DeclarationChoice::Accounts;
    if (isOneOf(field, {"DTC_VOLUME"}))
        return DeclarationChoice::Volumes;
    if (isOneOf(field, {"RWSName", "RAILWAYST", "StOFFName", "STATIONOFF"}))
        return DeclarationChoice::Station;
    if (isOneOf(field, {"G501", "G502", "INN_DRIVER", "KPP_DRIVER", "DRIVEROGRN", "DRIVERITN", "G14_PostalCode",
                        "G14_Region", "G14_City", "G14_StreetHouse"}))
        return DeclarationChoice::Carrier;
    if (isOneOf(field, {"FAGENTNAME", "FAGENTADDR"}))
        return DeclarationChoice::Forwarder;
    if (isOneOf(field, {"G221", "G23"}))
        return DeclarationChoice::Currency;
    if (isOneOf(field, {"A_NLIC"}))
        return DeclarationChoice::Warehouse;
    if (isOneOf(field, {"A_PLACE", "A_DLIC", "GA1", "GA2", "GA3"}))
        return DeclarationChoice::DeliveryPlace;
    if (isOneOf(field, {"G318"}))
        return DeclarationChoice::NextBox;
    return DeclarationChoice::Other;
}

QString DeclarationFocusPast(DeclarationChoice rule)
{
    switch (rule) {
    case DeclarationChoice::Currency:
        return QStringLiteral("G23");
    case DeclarationChoice::Warehouse:
    case DeclarationChoice::DeliveryPlace:
        return QStringLiteral("GA2");
    default:
        return QString();
    }
}

// Tests only the first letter, which is enough among the station boxes: RWSName and RAILWAYST
// start with R, StOFFName and STATIONOFF with S. Ask it only about a station box, since RECEIVITN
// would pass too.
bool IsDestinationStationBox(const QString &field)
{
    return field.startsWith(QLatin1Char('R'), Qt::CaseInsensitive);
}

// Kind 2 has an object for both stations, kind 0 only for the destination, kind 1 only for the
// other one. So kind 1 with RAILWAYST gives an empty string, as kind 3 does for either box.
QString StationObjectFor(int kind, const QString &field)
{
    if (IsDestinationStationBox(field))
        return kind == 0 || kind == 2 ? QStringLiteral("RAILWAYST_SPEC") : QString();
    return kind == 1 || kind == 2 ? QStringLiteral("STATIONOFF_SPEC") : QString();
}

QString FollowUpFillFor(const QString &field)
{
    if (isOneOf(field, {"G081", "G082", "G083", "M081", "RECEIVOGRN", "KPP_RECEIV", "RECEIVITN"}))
        return QStringLiteral("RWSName");
    if (isOneOf(field, {"G021", "G022", "G023", "M021", "SENDEROGRN", "SENDERITN"}))
        return QStringLiteral("StOFFName");
    if (isOneOf(field, {"G531", "G53"}))
        return QStringLiteral("DeliveryCustomsCountryCode");
    return QString();
}

// The one list serves both the SELECT and the chooser's field list, so a change of order here
// changes both together.
QStringList CarrierRepresentativeColumns()
{
    return {QStringLiteral("PrincipalPersSurname"),    QStringLiteral("PrincipalPersName"),
            QStringLiteral("PrincipalPersMiddleName"), QStringLiteral("G503"),
            QStringLiteral("G505"),                    QStringLiteral("G505_1"),
            QStringLiteral("PrincipalPersCardCode"),   QStringLiteral("PrincipalPersCardName"),
            QStringLiteral("PrincipalPersCardSeries"), QStringLiteral("PrincipalPersCardNum"),
            QStringLiteral("PrincipalPersCardDate"),   QStringLiteral("PrincipalPersCardOrg")};
}

QStringList CarrierKeyBoxes()
{
    return {QStringLiteral("DRIVEROGRN"), QStringLiteral("INN_DRIVER"), QStringLiteral("DRIVERITN"),
            QStringLiteral("G501")};
}

// The condition is pasted in as it stands: it must be a complete expression without a trailing
// AND, and an OR at its top level needs its own brackets, because AND binds tighter.
QString CarrierRepresentativesSql(const QString &condition)
{
    QString sql = QStringLiteral("SELECT DISTINCT ") + CarrierRepresentativeColumns().join(QLatin1Char(','))
        + QStringLiteral(" FROM QENPRIM  WHERE ");
    if (!condition.isEmpty())
        sql += condition + QStringLiteral(" AND ");
    // The three tests are joined with OR inside brackets, so one of them is enough while the
    // caller's condition applies to the whole group.
    QStringList filled;
    for (const char *column : {"G503", "PrincipalPersSurname", "PrincipalPersCardNum"})
        filled << zavUtilitiesDB::MakeEmptyTextCondition(QLatin1String(column), false, true);
    // With SELECT DISTINCT the sort columns have to be in the select list, so a column named here
    // must also stay in CarrierRepresentativeColumns.
    return sql + QLatin1Char('(') + filled.join(QStringLiteral(" OR ")) + QLatin1Char(')')
        + QStringLiteral(" ORDER BY PrincipalPersSurname, PrincipalPersName, PrincipalPersMiddleName, G503");
}

void ChooseCarrierRepresentative(const QString &condition)
{
    ClfDescriptor descriptor;
    descriptor.FormCaption = QStringLiteral("Представители перевозчика");
    descriptor.ClfFields = CarrierRepresentativeColumns().join(QLatin1Char(';'));
    descriptor.isArcQuery = true;
    descriptor.ClfType = 1;
    descriptor.ClfBody = CarrierRepresentativesSql(condition);
    mdlClassificatorCommon::OpenClassif(mdlClassificatorCommon::ReturnValues, descriptor);
}

// Comparing whole names keeps near twins apart: INN and CODEOKPO lead to the consignor, INNR and
// CODEOKPOR to the consignee.
PageChoice PageChoiceFor(const QString &field)
{
    if (isOneOf(field, {"N_TTH"}))
        return PageChoice::Consignments;
    if (isOneOf(field, {"N_TD"}))
        return PageChoice::GoodsWaybills;
    if (isOneOf(field, {"G022", "G023", "G021", "G024C", "KPP", "ITN", "OGRN", "INN", "CODEOKPO", "Csgnor_PostalCode",
                        "Csgnor_Region", "Csgnor_City", "Csgnor_StreetHouse"}))
        return PageChoice::Consignor;
    if (isOneOf(field, {"G082", "G083", "POL_NAIM", "POL_ADR", "CODEOKPOR", "INNR", "KPP_RECEIV", "OGRNR", "ITNR",
                        "G081", "Csgnee_PostalCode", "Csgnee_Region", "Csgnee_City", "Csgnee_StreetHouse"}))
        return PageChoice::Consignee;
    if (isOneOf(field, {"RAILWAYST"}))
        return PageChoice::Station;
    if (isOneOf(field, {"A_NLIC", "A_DLIC"}))
        return PageChoice::OwnClassifier;
    if (isOneOf(field, {"UNLOADSIGN", "N_CUST_BOR", "G011", "G013"}))
        return PageChoice::Popup;
    if (isOneOf(field, {"G52CODE"}))
        return PageChoice::TransportCode;
    return PageChoice::Other;
}

QString PageConsignorObject(int kind)
{
    return kind == 11 ? QStringLiteral("PRIL8FORM;;SENDER") : QStringLiteral("DOST;;SENDER");
}

// Kind 6 gives TIR_IMFORM;;RECEIVER. A kind not listed, such as 9, leaves the part before the
// separators empty, where the consignor falls back to DOST.
QString PageConsigneeObject(int kind)
{
    switch (kind) {
    case 5:
        return QStringLiteral("TIR_EXFORM;;RECEIVER");
    case 6:
        return QStringLiteral("TIR_IMFORM;;RECEIVER");
    case 7:
        return QStringLiteral("TIR_TRFORM;;RECEIVER");
    case 8:
        return QStringLiteral("TIR_PRFORM;;RECEIVER");
    case 11:
        return QStringLiteral("PRIL8FORM;;RECEIVER");
    default:
        return QStringLiteral(";;RECEIVER");
    }
}

// The lists are crossed with the boxes: N_TTH is offered the N_TD values of the consignments, N_TD
// the N_TTH values of the goods rows. Any other rule gives two empty strings, so test sql before
// running it.
WaybillChooser WaybillChooserFor(PageChoice rule)
{
    if (rule == PageChoice::Consignments)
        return {QStringLiteral("select N_TD, G022, G082 from jTIR_XX_CSGNT where nd = [ND] order by N_TD, Counter"),
                QStringLiteral("Партии товара (накладные)")};
    if (rule == PageChoice::GoodsWaybills)
        return {QStringLiteral("select distinct N_TTH from jGDS_XX where nd = [ND] order by N_TTH"),
                QStringLiteral("Накладные из списка товаров декларации")};
    return {};
}

PopupItems PopupItemsFor(const QString &field, const QString &unloadSign)
{
    if (isOneOf(field, {"UNLOADSIGN"}))
        return {{QStringLiteral("F - полная"), QStringLiteral("P - частичная"), QStringLiteral("N - нет")}, {}};
    if (isOneOf(field, {"N_CUST_BOR"})) {
        // Upper case lets a typed "f" count, but the sign must be the bare letter: the whole popup
        // item "F - полная" matches none of the three and gives the empty result.
        const QString sign = unloadSign.toUpper();
        if (sign == QLatin1String("F"))
            return {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, {}};
        if (sign == QLatin1String("P"))
            return {{QStringLiteral("1"), QStringLiteral("2")}, {}};
        if (sign == QLatin1String("N"))
            return {{}, QStringLiteral("0")};
        return {};
    }
    if (isOneOf(field, {"G011"})) {
        QStringList codes;
        for (int kind = 0; kind <= 3; ++kind)
            codes << mdlGoods::TransitDirectionCode(kind);
        return {codes, {}};
    }
    if (isOneOf(field, {"G013"}))
        return {{QStringLiteral("1 - ДТ1"), QStringLiteral("2 - ДТ2")}, {}};
    return {};
}

} // namespace mdlEditAuto
