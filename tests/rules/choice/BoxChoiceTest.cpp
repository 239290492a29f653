/*
 * Pins the rules that decide which chooser opens for a box and what happens after a choice. The
 * functions work from field names, document kinds and rule values and return rules, object names
 * or query text, so the tests need no database and no window. The rule from DeclarationChoiceFor
 * goes on into DeclarationFocusPast, and a PageChoice selects the chooser in WaybillChooserFor.
 * Several names are written in another case on purpose, because matching ignores it.
 */
#include "rules/choice/BoxChoice.h"

#include <gtest/gtest.h>

namespace {

using namespace mdlEditAuto;

QString u(const char *text) { return QString::fromUtf8(text); }

TEST(BoxChoice, DeclarationBoxesGetTheirRuleWhateverTheCaseAndTheRestTheClassifier)
{
    // An empty or unknown name gives Other. focusPast is empty for the rules that name no box to
    // move past.
    const struct
    {
        const char *field;
        DeclarationChoice rule;
        const char *focusPast;
    } cases[] = {
        {"DeclContractNum", DeclarationChoice::Contract, ""},  {"declaccountsnum", DeclarationChoice::Accounts, ""},
        {"DTC_VOLUME", DeclarationChoice::Volumes, ""},        {"RWSName", DeclarationChoice::Station, ""},
        {"STATIONOFF", DeclarationChoice::Station, ""},        {"KPP_DRIVER", DeclarationChoice::Carrier, ""},
        {"G14_StreetHouse", DeclarationChoice::Carrier, ""},   {"FAGENTADDR", DeclarationChoice::Forwarder, ""},
        {"G23", DeclarationChoice::Currency, "G23"},           {"A_NLIC", DeclarationChoice::Warehouse, "GA2"},
        {"GA3", DeclarationChoice::DeliveryPlace, "GA2"},      {"G318", DeclarationChoice::NextBox, ""},
        {"G15C", DeclarationChoice::Other, ""},                {"", DeclarationChoice::Other, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DeclarationChoiceFor(u(c.field)), c.rule) << c.field;
        // The target follows from the rule and not from the field: A_NLIC and GA3 have different
        // rules, yet both lead past GA2.
        EXPECT_EQ(DeclarationFocusPast(c.rule), u(c.focusPast)) << c.field;
    }
}

TEST(BoxChoice, StationBoxesUseTheSpecialListOnlyWhereTheKindCrossesTheBorderThere)
{
    // Kind 0 has a special list for the destination only, kind 1 for the departure only, kind 2
    // for both and kind 3 for neither. An empty name means no special list.
    const struct
    {
        int kind;
        const char *destination, *departure;
    } cases[] = {{0, "RAILWAYST_SPEC", ""}, {1, "", "STATIONOFF_SPEC"}, {2, "RAILWAYST_SPEC", "STATIONOFF_SPEC"}, {3, "", ""}};
    for (const auto &c : cases) {
        // The name and the code box of a station must agree, otherwise one station could be picked
        // from two different lists.
        for (const char *field : {"RWSName", "RAILWAYST"})
            EXPECT_EQ(StationObjectFor(c.kind, u(field)), u(c.destination)) << c.kind << field;
        for (const char *field : {"StOFFName", "STATIONOFF"})
            EXPECT_EQ(StationObjectFor(c.kind, u(field)), u(c.departure)) << c.kind << field;
    }
    EXPECT_TRUE(IsDestinationStationBox(u("RWSName")));
    EXPECT_FALSE(IsDestinationStationBox(u("STATIONOFF")));
}

TEST(BoxChoice, PartiesAndBox53FillTheirStationOrCountryAfterAChoice)
{
    EXPECT_EQ(FollowUpFillFor(u("RECEIVITN")), u("RWSName"));
    EXPECT_EQ(FollowUpFillFor(u("g021")), u("StOFFName"));
    EXPECT_EQ(FollowUpFillFor(u("G531")), u("DeliveryCustomsCountryCode"));
    // An empty answer means that no other box is filled after the choice.
    EXPECT_EQ(FollowUpFillFor(u("G15C")), QString());
}

TEST(BoxChoice, TheRepresentativesQueryAsksForAnyoneNamedWithOrWithoutTheCarrier)
{
    // Without a carrier the condition consists only of the test that some field of the
    // representative is filled.
    const QString all = CarrierRepresentativesSql(QString());
    EXPECT_TRUE(all.startsWith(u("SELECT DISTINCT PrincipalPersSurname,PrincipalPersName,PrincipalPersMiddleName,G503,"
                                 "G505,G505_1,PrincipalPersCardCode,")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(u(" FROM QENPRIM  WHERE (((G503 IS NOT NULL) AND (G503 <> '')) OR ")));
    EXPECT_TRUE(all.endsWith(u(") ORDER BY PrincipalPersSurname, PrincipalPersName, PrincipalPersMiddleName, G503")));
    // Two ORs join three alternatives, so a row with any one of them filled is found.
    EXPECT_EQ(all.count(u(" OR ")), 2);
    const QString one = CarrierRepresentativesSql(u("INN_DRIVER='7701'"));
    // The carrier condition stands before the bracketed alternatives. Without those brackets AND
    // would bind to the first alternative only, and representatives of other carriers would be
    // listed.
    EXPECT_TRUE(one.contains(u(" WHERE INN_DRIVER='7701' AND (((G503 IS NOT NULL) AND (G503 <> '')) OR ")))
        << one.toStdString();
    EXPECT_EQ(CarrierKeyBoxes(), (QStringList {u("DRIVEROGRN"), u("INN_DRIVER"), u("DRIVERITN"), u("G501")}));
}

TEST(BoxChoice, PageBoxesGetTheirRuleAndTheirPartiesTheListOfTheKind)
{
    EXPECT_EQ(PageChoiceFor(u("N_TTH")), PageChoice::Consignments);
    EXPECT_EQ(PageChoiceFor(u("n_td")), PageChoice::GoodsWaybills);
    EXPECT_EQ(PageChoiceFor(u("Csgnor_City")), PageChoice::Consignor);
    EXPECT_EQ(PageChoiceFor(u("POL_ADR")), PageChoice::Consignee);
    EXPECT_EQ(PageChoiceFor(u("RAILWAYST")), PageChoice::Station);
    EXPECT_EQ(PageChoiceFor(u("A_DLIC")), PageChoice::OwnClassifier);
    EXPECT_EQ(PageChoiceFor(u("N_CUST_BOR")), PageChoice::Popup);
    EXPECT_EQ(PageChoiceFor(u("G52CODE")), PageChoice::TransportCode);
    EXPECT_EQ(PageChoiceFor(u("G15C")), PageChoice::Other);

    EXPECT_EQ(PageConsignorObject(11), u("PRIL8FORM;;SENDER"));
    // Kind 11 has a form of its own for the consignor, while kind 5 uses the DOST one.
    EXPECT_EQ(PageConsignorObject(5), u("DOST;;SENDER"));
    // Paired by index with kinds below. Kinds 4, 9 and 10 have no form name before ";;RECEIVER";
    // kinds 5 to 8 each have their own.
    const char *consignees[] = {";;RECEIVER", "TIR_EXFORM;;RECEIVER", "TIR_IMFORM;;RECEIVER", "TIR_TRFORM;;RECEIVER",
                                "TIR_PRFORM;;RECEIVER", ";;RECEIVER", ";;RECEIVER", "PRIL8FORM;;RECEIVER"};
    const int kinds[] = {4, 5, 6, 7, 8, 9, 10, 11};
    // The bound 8 is the length of both arrays and has to change together with them.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(PageConsigneeObject(kinds[i]), u(consignees[i])) << kinds[i];
}

// The document number is a parameter of the chooser's query, never pasted into it.
TEST(BoxChoice, TheWaybillChoosersBindTheDocumentNumber)
{
    for (PageChoice rule : {PageChoice::Consignments, PageChoice::GoodsWaybills}) {
        const WaybillChooser chooser = WaybillChooserFor(rule);
        // [ND] is the parameter's place in the query text, to be filled by binding.
        EXPECT_TRUE(chooser.sql.contains(u("where nd = [ND] order by"))) << chooser.sql.toStdString();
        // A quote in the text would mean that a literal had been put into the query.
        EXPECT_FALSE(chooser.sql.contains(QLatin1Char('\'')));
    }
    EXPECT_EQ(WaybillChooserFor(PageChoice::Consignments).caption, u("Партии товара (накладные)"));
    EXPECT_EQ(WaybillChooserFor(PageChoice::GoodsWaybills).caption, u("Накладные из списка товаров декларации"));
}

TEST(BoxChoice, TheBorderOfficesListFollowsTheUnloadingSign)
{
    // direct is a value to enter without showing a list. "n" gives "0" this way, "F" and "p" give
    // a list, and an empty or unknown sign gives neither.
    const struct
    {
        const char *sign;
        QStringList items;
        const char *direct;
    } cases[] = {{"F", {u("1"), u("2"), u("3")}, ""}, {"p", {u("1"), u("2")}, ""}, {"n", {}, "0"},
                 {"", {}, ""},                        {"X", {}, ""}};
    for (const auto &c : cases) {
        const PopupItems popup = PopupItemsFor(u("N_CUST_BOR"), u(c.sign));
        EXPECT_EQ(popup.items, c.items) << c.sign;
        EXPECT_EQ(popup.direct, u(c.direct)) << c.sign;
    }
    // The lists of the other boxes are fixed, so no sign is needed.
    EXPECT_EQ(PopupItemsFor(u("UNLOADSIGN"), QString()).items,
              (QStringList {u("F - полная"), u("P - частичная"), u("N - нет")}));
    EXPECT_EQ(PopupItemsFor(u("G011"), QString()).items, (QStringList {u("ЭК"), u("ИМ"), u("ТР"), u("ВТ")}));
    EXPECT_EQ(PopupItemsFor(u("G013"), QString()).items, (QStringList {u("1 - ДТ1"), u("2 - ДТ2")}));
}

} // namespace
