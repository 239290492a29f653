#pragma once

#include <QString>
#include <QStringList>

// Which list F4 or a double click offers for a box, by its data field and the document kind,
// and where the focus goes after a choice. The forms open the lists; these tables only decide.
namespace mdlEditAuto {

// --- the declaration (kinds 0 to 3) ---

enum class DeclarationChoice {
    Contract,      // the finance program's contracts
    Accounts,      // the finance program's accounts
    Volumes,       // the volumes list editor
    Station,       // a railway station, the office of destination from it
    Carrier,       // the carrier, then its representatives
    Forwarder,     // the classifier; the firm remembered as the forwarder
    Currency,      // the classifier; the document currency follows box 22
    Warehouse,     // the warehouses; the focus past the delivery place's licence
    DeliveryPlace, // the classifier; the office offered for box 53
    NextBox,       // the classifier; the focus to the next box
    Other,         // the classifier; the focus to the next box, then the box's follow-up filling
};
DeclarationChoice DeclarationChoiceFor(const QString &field);
// The box the focus moves past after a choice of the rule, or "" for the next box.
QString DeclarationFocusPast(DeclarationChoice rule);
// The classifier object of a station box for the kind ("RAILWAYST_SPEC", "STATIONOFF_SPEC"), or ""
// for the box's own classifier.
QString StationObjectFor(int kind, const QString &field);
// Whether the station box is a destination station (its office is then derived).
bool IsDestinationStationBox(const QString &field);
// The box filled after a choice in a party or box 53 box ("RWSName", "StOFFName",
// "DeliveryCustomsCountryCode"), or "".
QString FollowUpFillFor(const QString &field);

// The columns of a carrier's representative, in the order the chooser shows them.
QStringList CarrierRepresentativeColumns();
// The boxes whose first non-empty value names the carrier, in that order.
QStringList CarrierKeyBoxes();
// The archive query of the representatives of a carrier (condition: "" for every carrier).
QString CarrierRepresentativesSql(const QString &condition);
// Offers the persons who represented the carrier in earlier declarations; the chosen one goes
// into the boxes of the columns, nothing is taken from the form.
void ChooseCarrierRepresentative(const QString &condition);

// --- the page forms, the export page and the IE015 editor ---

enum class PageChoice {
    Consignments, // the waybills of the consignments
    GoodsWaybills, // the waybills of the goods list
    Consignor,
    Consignee,
    Station,       // the station, its office offered for the delivery place
    OwnClassifier, // the box's classifier
    Popup,         // a short fixed list
    TransportCode, // "DOST"; the focus to the next box
    Other,         // "DOST", else the form's own; the focus to the next box
};
PageChoice PageChoiceFor(const QString &field);
// The classifier object of a consignor or consignee box for the kind.
QString PageConsignorObject(int kind);
QString PageConsigneeObject(int kind);

// The archive query of a waybill chooser, its document number bound as [ND], and its caption.
struct WaybillChooser
{
    QString sql;
    QString caption;
};
WaybillChooser WaybillChooserFor(PageChoice rule);

// The items of a popup box. unloadSign is the text of the unloading box. For the border offices box
// an unloading "N" gives no list and sets `direct` to "0"; an unknown sign gives neither.
struct PopupItems
{
    QStringList items;
    QString direct;
};
PopupItems PopupItemsFor(const QString &field, const QString &unloadSign);

} // namespace mdlEditAuto
