/*
 * Describes the blank of the form as plain data: parts stacked from top to bottom, groups of
 * controls placed inside a part, and cells placed by row, x and width inside a part or a group.
 * Small helpers turn one short call into one cell, and a function per part appends that part's
 * cells to a single vector, built on the first call of cells() and kept from then on. A cell names
 * its host by a string, which has to match a part's name or a group's array and index, so the
 * lists must be changed together. general() hands all three out as one table.
 */
#include "forms/declaration/TdFormLayout.h"

namespace TdFormLayout {

namespace {

// The value can serve as a mark because no real x in the tables is negative. A run of such cells
// needs an explicit x at its start, and adding, dropping or widening a cell shifts the rest of its
// run.
constexpr int F = -1; // follows the cell before

// Captions have no column and take one line. Name and index are normally left out; only lblDT and
// GName_18 are given a name here. A caption of two lines, like the note under the drivers' boxes,
// has to be written out as a full cell.
Cell L(const char *h, int row, int x, int w, const char *text, const char *name = nullptr, int index = -1)
{
    return {h, row, x, w, Kind::Label, name, index, nullptr, false, text, 1};
}
// An input box with the goods flag off, for a column of the declaration itself. Array and index
// together make the control's name, so a pair may occur only once among all the cells, whatever
// part they are in.
Cell B(const char *h, int row, int x, int w, const char *array, int index, const char *field)
{
    return {h, row, x, w, Kind::Box, array, index, field, false, nullptr, 1};
}
// The same box with the goods flag on, for a column of the current goods item. Choose between B
// and G by the column, not by the array: tGoods_24 (CODELNP_O) is made with B, while tList_0
// (G031) is made with G.
Cell G(const char *h, int row, int x, int w, const char *array, int index, const char *field)
{
    return {h, row, x, w, Kind::Box, array, index, field, true, nullptr, 1};
}
// A text over several lines. The goods flag is an argument because both cases occur: G312 is a
// goods text, G022 is not. The text fills the rows from row to row + lines - 1, so G022 at row 2
// with 2 lines lets G023 start at row 4.
Cell T(const char *h, int row, int x, int w, const char *array, int index, const char *field, bool goods, int lines)
{
    return {h, row, x, w, Kind::LongText, array, index, field, goods, nullptr, lines};
}
// The caption goes into the text slot of the cell, so a check needs no separate label. Give more
// lines when the caption is too long for one: chkOnlyOneGds takes 3, the others 1.
Cell C(const char *h, int row, int x, int w, const char *array, int index, const char *field, const char *caption,
       int lines = 1)
{
    return {h, row, x, w, Kind::Check, array, index, field, false, caption, lines};
}
// All these checks share array, width and caption and differ in place and index. They have no
// column, so this table ties their state to no field. Indexes 2, 8, 14 and 50 equal the number of
// the box they stand at; 0, 1 and 4 do not.
Cell X(const char *h, int row, int x, int index)
{
    return {h, row, x, 1100, Kind::XmlCheck, "chkXmlView", index, nullptr, false, "для XML", 1};
}

// Names of the parts as hosts, used by both the cells and the groups. The number at the end is the
// part's index in parts(), not its position on the blank: part 5 is the topmost.
const char *const P5 = "picFormPart_5";
const char *const P6 = "picFormPart_6";
const char *const P4 = "picFormPart_4";
const char *const P3 = "picFormPart_3";
const char *const P1 = "picFormPart_1";
const char *const P0 = "picFormPart_0";

// A structured address of the consignor or the consignee (boxes tExporter): postal code,
// country code and name, region; city, street and house.
void addAddress(std::vector<Cell> &c, const char *g, const int (&i)[6], const char *const (&f)[6])
{
    // Box i[k] shows column f[k], so both arrays must be in the same order. A braced list with
    // fewer than six entries still compiles: the missing indexes become 0 and the missing columns
    // null. The widths add up to 4750 and 4850 on the two rows, which fits the group's 4900.
    c.insert(c.end(), {
        L(g, 0, 0, 400, "инд."), B(g, 0, F, 800, "tExporter", i[0], f[0]), B(g, 0, F, 500, "tExporter", i[1], f[1]),
        B(g, 0, F, 1400, "tExporter", i[2], f[2]), L(g, 0, F, 400, "обл."), B(g, 0, F, 1250, "tExporter", i[3], f[3]),
        B(g, 1, 0, 1800, "tExporter", i[4], f[4]), L(g, 1, F, 400, "ул."), B(g, 1, F, 2650, "tExporter", i[5], f[5]),
    });
}

// The identity card of a person as consignor or consignee on three lines: the caption and the
// card's date (tDate); its issuing body; code, name, series and number (boxes of array a);
// f: the columns in that order.
void addPersonCard(std::vector<Cell> &c, const char *g, int date, const char *a, const int (&i)[5],
                   const char *const (&f)[6])
{
    // The date has its own index, so the two arrays are shifted against each other: f[0] belongs
    // to the date box and i[k] goes with f[k + 1]. i[0] is therefore the issuing body, not the
    // code. The three rows add up to 4800, 4800 and 4750 of the group's 4900.
    c.insert(c.end(), {
        L(g, 0, 0, 3700, "Удостоверение личности физического лица"), B(g, 0, F, 1100, "tDate", date, f[0]),
        L(g, 1, 0, 400, "выд."), B(g, 1, F, 4400, a, i[0], f[1]),
        B(g, 2, 0, 950, a, i[1], f[2]), B(g, 2, F, 1100, a, i[2], f[3]), L(g, 2, F, 400, "сер."),
        B(g, 2, F, 700, a, i[3], f[4]), L(g, 2, F, 400, "ном."), B(g, 2, F, 1200, a, i[4], f[5]),
    });
}

// Box 1-17: declaration type, consignor, consignee, sheets, counts, countries, stations, totals.
void addPart5(std::vector<Cell> &c)
{
    // The left column must end before this x. Its groups are 4900 wide and its long texts 4850, so
    // only 35 is left between the widest of them and the right column.
    const int R = 4935; // the right column of the blank
    // Rows 7-11 and 19-23 of the left column are left empty because the address and identity card
    // groups lie there. Row 13 starts at 500 since ScrollHider_3, which is 500 wide, covers its
    // beginning and carries the caption for that box. Array names do not tell whose box it is: the
    // consignee's ReceivOgrn is tExporter_7, and the blank number is tExporter_4.
    c.insert(c.end(), {
        // consignor (box 2)
        L(P5, 0, 0, 250, "2"), L(P5, 0, F, 1200, "Отправитель"), L(P5, 0, F, 400, "ИНН"),
        B(P5, 0, F, 1500, "tExporter", 3, "G021"), L(P5, 0, F, 400, "КПП"), B(P5, 0, F, 1000, "tExporter", 38, "KPP"),
        L(P5, 1, 0, 500, "ОГРН"), B(P5, 1, F, 1550, "tExporter", 5, "SenderOgrn"), L(P5, 1, F, 500, "ОКПО"),
        B(P5, 1, F, 1200, "tExporter", 0, "M021"), X(P5, 1, F, 2),
        T(P5, 2, 0, 4850, "tExporter", 1, "G022", false, 2), T(P5, 4, 0, 4850, "tExporter", 2, "G023", false, 2),
        L(P5, 6, 0, 1900, "Код подачи МПО"), B(P5, 6, F, 1200, "tExporter", 37, "SenderMPO"),
        // consignee (box 8)
        L(P5, 12, 0, 250, "8"), L(P5, 12, F, 1200, "Получатель"), L(P5, 12, F, 400, "ИНН"),
        B(P5, 12, F, 1500, "tImporter", 3, "G081"), L(P5, 12, F, 400, "КПП"),
        B(P5, 12, F, 1000, "tImporter", 4, "KPP_RECEIV"),
        B(P5, 13, 500, 1550, "tExporter", 7, "ReceivOgrn"), L(P5, 13, F, 500, "ОКПО"),
        B(P5, 13, F, 1200, "tImporter", 0, "M081"), X(P5, 13, F, 8),
        T(P5, 14, 0, 4850, "tImporter", 1, "G082", false, 2), T(P5, 16, 0, 4850, "tImporter", 2, "G083", false, 2),
        L(P5, 18, 0, 1900, "Код назначения МПО"), B(P5, 18, F, 1200, "tImporter", 6, "ReceivMPO"),
        // box 1 and the counts
        L(P5, 0, R, 250, "1"), L(P5, 0, F, 1300, "ДЕКЛАРАЦИЯ"), B(P5, 0, F, 600, "Gr01", 0, "G011"),
        B(P5, 0, F, 600, "Gr01", 1, "G013"), B(P5, 0, F, 700, "Gr01", 2, "G0131"), B(P5, 0, F, 600, "Gr01", 3, "G012"),
        B(P5, 0, F, 600, "Gr01", 4, "G01MPO"),
        L(P5, 1, R + 1550, 600, "ТТ"), L(P5, 1, F, 600, "ДТ", "lblDT"),
        L(P5, 2, R, 250, "3"), L(P5, 2, F, 700, "Формы"), G(P5, 2, F, 500, "tList", 0, "G031"),
        G(P5, 2, F, 500, "tList", 1, "G032"), L(P5, 2, F, 250, "4"), L(P5, 2, F, 1000, "Отгр. спец."),
        B(P5, 2, F, 600, "tList", 3, "NLIST"), B(P5, 2, F, 600, "tNumeric", 4, "G04"),
        L(P5, 3, R, 250, "5"), L(P5, 3, F, 1000, "Всего т-ов"), B(P5, 3, F, 600, "tList", 2, "G05"),
        L(P5, 3, F, 250, "6"), L(P5, 3, F, 1000, "Всего мест"), B(P5, 3, F, 800, "Gr06", -1, "G06"),
        B(P5, 3, F, 700, "tList", 4, "SPECIF_GDS"),
        L(P5, 4, R, 250, "7"), L(P5, 4, F, 1600, "Справочный номер"), B(P5, 4, F, 3000, "RefNumber", -1, "G07"),
        L(P5, 5, R, 300, "14"), L(P5, 5, F, 2200, "Декларант/Представитель"), L(P5, 5, F, 1600, "(см. в графе 50)"),
        L(P5, 6, R, 300, "15"), L(P5, 6, F, 1800, "Страна отправления"), B(P5, 6, F, 2700, "tCountry", 0, "G15"),
        L(P5, 7, R, 2100, "Код страны отправления"), B(P5, 7, F, 700, "tCountryCode", 0, "G15C"),
        B(P5, 7, F, 700, "tCountryCode", 3, "G15C_ABC2"),
        L(P5, 8, R, 300, "17"), L(P5, 8, F, 1800, "Страна назначения"), B(P5, 8, F, 2700, "tCountry", 1, "G17B"),
        L(P5, 9, R, 2100, "Код страны назначения"), B(P5, 9, F, 700, "tCountryCode", 1, "G17C"),
        B(P5, 9, F, 700, "tCountryCode", 2, "G17C_ABC2"),
        L(P5, 10, R, 1800, "Станция отправления"), B(P5, 10, F, 900, "tRailwayStation", 2, "STATIONOFF"),
        B(P5, 10, F, 2100, "tRailwayStation", 3, "StOFFName"),
        L(P5, 11, R, 1800, "Станция назначения"), B(P5, 11, F, 900, "tRailwayStation", 0, "RAILWAYST"),
        B(P5, 11, F, 2100, "tRailwayStation", 1, "RWSName"),
        L(P5, 12, R, 300, "19"), L(P5, 12, F, 600, "Конт."), B(P5, 12, F, 500, "Gr18", 3, "G19"),
        B(P5, 12, F, 1500, "tPrice", 2, "G12"),
        L(P5, 13, R, 2200, "Общий вес брутто, кг"), B(P5, 13, F, 1500, "tPrice", 6, "G35_NTF"),
        L(P5, 14, R, 2200, "Общий вес нетто, кг"), B(P5, 14, F, 1500, "tPrice", 5, "G38_NTF"),
        L(P5, 15, R, 2200, "Номер бланка"), B(P5, 15, F, 1800, "tExporter", 4, "N_BLANK"),
        L(P5, 16, R, 4100, "Ж/д ведомость в качестве тр. декларации (Транссиб)"), B(P5, 16, F, 800, "Gr18", 4, "STRANSSIB"),
        C(P5, 17, R, 4900, "chkOnlyOneGds", -1, "OnlyOneGds",
          "Декларирование партии товаров одним товаром с наибольшим весом (перемещение ж/д и автотранспортом)", 3),
        L("ScrollHider_3", 0, 0, 500, "ОГРН", "GName", 18),
    });
    // The host string has to be the name of a group, here array picXmlAddr with index 2, and the
    // group has to be two lines high.
    addAddress(c, "picXmlAddr_2", {13, 14, 15, 16, 17, 18},
               {"G02_PostalCode", "G02_CountryCode", "G02_CountryName", "G02_Region", "G02_City", "G02_StreetHouse"});
    // By the shift inside the helper, tExporter_44 gets the issuing body and tExporter_40 the
    // code, while tDate_12 gets the date.
    addPersonCard(c, "picXmlConsignorPerson_1", 12, "tExporter", {44, 40, 41, 42, 43},
                  {"G02_PersCardDate", "G02_PersCardOrg", "G02_PersCardCode", "G02_PersCardName", "G02_PersCardSeries",
                   "G02_PersCardNum"});
    // The consignee's address also sits in array tExporter, and its indexes run downwards: 24 is
    // the postal code and 19 the street and house. Sorting them would bind the boxes to the wrong
    // columns.
    addAddress(c, "picXmlAddr_8", {24, 23, 22, 21, 20, 19},
               {"G08_PostalCode", "G08_CountryCode", "G08_CountryName", "G08_Region", "G08_City", "G08_StreetHouse"});
    // Unlike the address, this card uses array tImporter. Its indexes follow no order, with 23 for
    // the issuing body, 21 for the code and 22 for the number, so only the order of the columns
    // decides.
    addPersonCard(c, "picXmlConsigneePerson_1", 16, "tImporter", {23, 21, 20, 19, 22},
                  {"G08_PersCardDate", "G08_PersCardOrg", "G08_PersCardCode", "G08_PersCardName", "G08_PersCardSeries",
                   "G08_PersCardNum"});
}

// Box 18-26: transport at departure and at the border, currency and invoice total, transport modes.
void addPart6(std::vector<Cell> &c)
{
    // Direct cells use rows 0, 1, 4, 8 and 9; rows 2, 3, 5, 6 and 7 belong to the trailer and
    // preceding transport groups. The check on row 1 starts at 5000, to the right of the 4900 wide
    // group on the same row. Gr18 and Gr21 hold similar boxes under different indexes: the
    // vehicle's VIN is Gr18_8 in one and Gr21_6 in the other, so one block can't be copied from
    // the other by changing the array.
    c.insert(c.end(), {
        L(P6, 0, 0, 300, "18"), L(P6, 0, F, 3000, "Трансп. ср-во при отправл."), B(P6, 0, F, 2100, "Gr18", 0, "G181"),
        B(P6, 0, F, 500, "Gr18", 1, "G182"), B(P6, 0, F, 500, "Gr18", 5, "G182_ABC2"),
        B(P6, 0, F, 700, "Gr18", 2, "G183"), L(P6, 0, F, 400, "VIN"), B(P6, 0, F, 2000, "Gr18", 8, "VIN"),
        X(P6, 1, 5000, 4),
        L(P6, 4, 0, 300, "21"), L(P6, 4, F, 3000, "Транспортное средство на границе"),
        B(P6, 4, F, 2100, "Gr21", 0, "G211"), B(P6, 4, F, 500, "Gr21", 1, "G212"),
        B(P6, 4, F, 500, "Gr21", 3, "G212_ABC2"), B(P6, 4, F, 700, "Gr21", 2, "G213"), L(P6, 4, F, 400, "VIN"),
        B(P6, 4, F, 2000, "Gr21", 6, "PrecedVIN"),
        L(P6, 8, 0, 300, "22"), L(P6, 8, F, 3000, "Валюта и общая стоимость по счёту"),
        B(P6, 8, F, 600, "Gr22", 0, "G221"), B(P6, 8, F, 600, "Gr22", 1, "G221_BUK"),
        B(P6, 8, F, 1500, "tPrice", 1, "G222"), B(P6, 8, F, 1000, "Gr23", -1, "G23"), B(P6, 8, F, 800, "GrB1", -1, "GB1"),
        L(P6, 9, 0, 300, "25"), L(P6, 9, F, 3000, "Вид трансп. на границе"), B(P6, 9, F, 500, "tCar", 1, "G251"),
        L(P6, 9, F, 1200, "Вид трансп."), L(P6, 9, F, 1300, "(при отправл.)"), B(P6, 9, F, 500, "tCar", 0, "G26"),
        L("picXmlDriveCar_0", 0, 0, 400, "Тип"), B("picXmlDriveCar_0", 0, F, 800, "Gr18", 9, "TransportKindCode"),
        L("picXmlDriveCar_0", 0, F, 500, "Марка"), B("picXmlDriveCar_0", 0, F, 800, "Gr18", 10, "TransportMarkCode"),
        L("picXmlTrailer_0", 0, 0, 800, "Прицеп"), B("picXmlTrailer_0", 0, F, 1500, "Gr18", 6, "Trailer"),
        L("picXmlTrailer_0", 0, F, 400, "VIN"), B("picXmlTrailer_0", 0, F, 2000, "Gr18", 11, "VIN1"),
        L("picXmlTrailer_0", 0, F, 400, "Тип"), B("picXmlTrailer_0", 0, F, 700, "Gr18", 13, "TransportKindCode1"),
        L("picXmlTrailer_0", 0, F, 500, "Марка"), B("picXmlTrailer_0", 0, F, 700, "Gr18", 15, "TransportMarkCode1"),
        L("picXmlTrailer_0", 1, 0, 800, "Прицеп-2"), B("picXmlTrailer_0", 1, F, 1500, "Gr18", 7, "Trailer2"),
        L("picXmlTrailer_0", 1, F, 400, "VIN"), B("picXmlTrailer_0", 1, F, 2000, "Gr18", 12, "VIN2"),
        L("picXmlTrailer_0", 1, F, 400, "Тип"), B("picXmlTrailer_0", 1, F, 700, "Gr18", 14, "TransportKindCode2"),
        L("picXmlTrailer_0", 1, F, 500, "Марка"), B("picXmlTrailer_0", 1, F, 700, "Gr18", 16, "TransportMarkCode2"),
        L("picXmlDriveCarPreced_0", 0, 0, 400, "Тип"),
        B("picXmlDriveCarPreced_0", 0, F, 800, "Gr21", 9, "PrecedTransportKindCode"),
        L("picXmlDriveCarPreced_0", 0, F, 500, "Марка"),
        B("picXmlDriveCarPreced_0", 0, F, 800, "Gr21", 12, "PrecedTransportMarkCode"),
        L("picXmlTrailerPreced_0", 0, 0, 800, "Прицеп"), B("picXmlTrailerPreced_0", 0, F, 1500, "Gr21", 4, "PrecedTrailer"),
        L("picXmlTrailerPreced_0", 0, F, 400, "VIN"), B("picXmlTrailerPreced_0", 0, F, 2000, "Gr21", 7, "PrecedVIN1"),
        L("picXmlTrailerPreced_0", 0, F, 400, "Тип"),
        B("picXmlTrailerPreced_0", 0, F, 700, "Gr21", 10, "PrecedTransportKindCode1"),
        L("picXmlTrailerPreced_0", 0, F, 500, "Марка"),
        B("picXmlTrailerPreced_0", 0, F, 700, "Gr21", 13, "PrecedTransportMarkCode1"),
        L("picXmlTrailerPreced_0", 1, 0, 800, "Прицеп-2"),
        B("picXmlTrailerPreced_0", 1, F, 1500, "Gr21", 5, "PrecedTrailer2"),
        L("picXmlTrailerPreced_0", 1, F, 400, "VIN"), B("picXmlTrailerPreced_0", 1, F, 2000, "Gr21", 8, "PrecedVIN2"),
        L("picXmlTrailerPreced_0", 1, F, 400, "Тип"),
        B("picXmlTrailerPreced_0", 1, F, 700, "Gr21", 11, "PrecedTransportKindCode2"),
        L("picXmlTrailerPreced_0", 1, F, 500, "Марка"),
        B("picXmlTrailerPreced_0", 1, F, 700, "Gr21", 14, "PrecedTransportMarkCode2"),
    });
}

// Box 31-42 of the current goods item.
void addPart4(std::vector<Cell> &c)
{
    // The goods description and the group below it are 5800 wide, which leaves 100 before the
    // right column. Row 6 has no cell at this x, and its left run adds up to 5690.
    const int R = 5900;
    // The goods number is written out as a full cell because L can't give a label a column: Label3
    // shows G32 as text, not as an input. The description fills rows 1-4, and row 5 on the left is
    // free for ScrollHider_6, whose two cells come last. All boxes here are goods boxes, also
    // those of tNumeric and tPrice, arrays that other parts use for declaration columns.
    c.insert(c.end(), {
        L(P4, 0, 0, 300, "31"), L(P4, 0, F, 5500, "Маркировка и количество - номера контейнеров - описание товаров"),
        L(P4, 0, R, 300, "32"), L(P4, 0, F, 750, "Товар №"),
        {P4, 0, F, 400, Kind::BoundLabel, "Label3", -1, "G32", true, nullptr, 1},
        L(P4, 0, F, 300, "33"), L(P4, 0, F, 940, "Код товара"), G(P4, 0, F, 1200, "tTnvedCode", -1, "G33"),
        T(P4, 1, 0, 5800, "tGoods", 0, "G312", true, 4),
        L(P4, 1, R, 300, "34"), L(P4, 1, F, 800, "Код стр."), G(P4, 1, F, 600, "Gr34", 0, "G34"),
        G(P4, 1, F, 600, "Gr34", 1, "G34_ABC2"),
        L(P4, 2, R, 300, "35"), L(P4, 2, F, 1500, "Вес брутто (кг)"), G(P4, 2, F, 1200, "tWeight", 0, "G35"),
        G(P4, 2, F, 800, "tWeight", 1, "NETTO"),
        L(P4, 3, R, 300, "40"), L(P4, 3, F, 3500, "Общая декларация/предшест.докум."),
        G(P4, 4, R, 2400, "Gr40", 0, "G40"), G(P4, 4, F, 650, "Gr40", 3, "PrecedDocType"),
        G(P4, 4, F, 850, "Gr40", 1, "G40T"),
        G(P4, 5, R, 3800, "Gr40", 2, "G405"),
        L(P4, 6, 0, 250, "1-"), G(P4, 6, F, 1740, "tGoods", 2, "G313"), L(P4, 6, F, 250, "2-"),
        G(P4, 6, F, 600, "tNumeric", 0, "G315"), G(P4, 6, F, 600, "tNumeric", 1, "G315A"), L(P4, 6, F, 450, "мест"),
        G(P4, 6, F, 600, "tNumeric", 2, "G311"), G(P4, 6, F, 1200, "tGoods", 3, "G314"),
        L(P4, 7, 0, 250, "3-"), G(P4, 7, F, 1740, "tGoods", 1, "G318"), L(P4, 7, F, 1300, "Доп.ед.измер."),
        G(P4, 7, F, 900, "tGoods", 4, "G317"), G(P4, 7, F, 900, "tGoods", 5, "G317A"),
        L(P4, 7, R, 300, "41"), L(P4, 7, F, 300, "42"), L(P4, 7, F, 1700, "Валюта и стоимость"),
        G(P4, 7, F, 1500, "tPrice", 0, "G42"),
        G(P4, 8, 0, 1500, "tGoods", 8, "G3161"), G(P4, 8, F, 1500, "tGoods", 11, "G3160"),
        G(P4, 8, F, 1200, "tGoods", 22, "G331"), G(P4, 8, F, 800, "tGoods", 28, "InvcCostCode"),
        L(P4, 9, 0, 4500, "Добавочная строка описания товара, только для печати"),
        G(P4, 9, F, 5300, "tGoods", 18, "AddG312"),
        L("ScrollHider_6", 0, 0, 500, "Язык"), G("ScrollHider_6", 0, F, 600, "tGoods", 29, "GoodsLanguage"),
    });
}

// Box 44 (presented documents), 41, 45, 46 and the carrier's drivers.
void addPart3(std::vector<Cell> &c)
{
    // The rows of cells hosted here count from the top of the group. The group starts at row 5 of
    // its part, so row 2 of the group is level with row 7 of the part.
    const char *const D = "picPresDocs_1";
    // Rows 0 and 1 and the note of two lines at row 2 fill exactly the four lines of this group.
    // Another row needs a higher group.
    const char *const V = "picCarrierDrivers_1";
    // Each grid fills its whole group of four lines and has no column, since its record source is
    // a data control. The goods flag is on for grdPresDocs, whose rows belong to one goods item,
    // and off for grdCarrierDrivers, whose rows belong to the declaration. The boxes at x 6100
    // stand beside the first grid, on rows 1-4 of the part, because its group ends at 6000.
    c.insert(c.end(), {
        L(P3, 0, 0, 300, "44"), L(P3, 0, F, 4900, "Дополнительная информация/представляемые документы"),
        X(P3, 0, F, 1),
        {"picPresDocs_0", 0, 0, 6000, Kind::Grid, "grdPresDocs", -1, nullptr, true, nullptr, 4},
        L(P3, 1, 6100, 300, "41"), G(P3, 1, F, 800, "tUnitCode", -1, "G41A"),
        L(P3, 2, 6100, 300, "45"), G(P3, 2, F, 1500, "tPrice", 3, "G45"),
        L(P3, 3, 6100, 300, "46"), G(P3, 3, F, 1500, "tPrice", 4, "G46"),
        L(P3, 4, 6100, 2100, "Для печати доп. надпись"), G(P3, 4, F, 1600, "tGoods", 17, "G446Add"),
        L(D, 0, 0, 250, "1-"), G(D, 0, F, 1500, "tGoods", 12, "G441"), L(D, 0, F, 250, "от"),
        G(D, 0, F, 1000, "tDate", 5, "G441D"), L(D, 0, F, 250, "2-"), G(D, 0, F, 1500, "tGoods", 6, "G442"),
        G(D, 0, F, 1500, "tGoods", 19, "G442REGNU"),
        L(D, 1, 0, 250, "4-"), G(D, 1, F, 1500, "tGoods", 9, "G443"), L(D, 1, F, 250, "от"),
        G(D, 1, F, 1000, "tDate", 3, "G443D"), L(D, 1, F, 250, "5-"), G(D, 1, F, 1200, "tGoods", 13, "G444NSD"),
        L(D, 1, F, 250, "от"), G(D, 1, F, 1000, "tDate", 2, "G444DSD"), G(D, 1, F, 1200, "tGoods", 26, "G444NCD"),
        G(D, 1, F, 1000, "tDate", 15, "G444DCD"),
        L(D, 2, 0, 250, "6-"), L(D, 2, F, 700, "Код ДИ"), G(D, 2, F, 1000, "tGoods", 10, "G445"),
        G(D, 2, F, 1500, "tGoods", 14, "G446"), L(D, 2, F, 250, "7-"), G(D, 2, F, 1200, "tGoods", 7, "G447"),
        G(D, 2, F, 1000, "tGoods", 15, "G447A"), L(D, 2, F, 250, "от"), G(D, 2, F, 1000, "tDate", 7, "G447B"),
        G(D, 2, F, 1000, "tGoods", 16, "G447C"),
        {"picCarrierDrivers_0", 0, 0, 4500, Kind::Grid, "grdCarrierDrivers", -1, nullptr, false, nullptr, 4},
        L(V, 0, 0, 1200, "ФИО водителя"), B(V, 0, F, 1800, "tTransporter", 4, "FIO_DRIVER"),
        L(V, 0, F, 700, "Паспорт"), B(V, 0, F, 1500, "tTransporter", 5, "PASS_DRIVER"),
        L(V, 1, 0, 2900, "ФИО и паспорта других водителей"), T(V, 1, F, 2300, "tTransporter", 7, "DriversInfo", false, 1),
        {V, 2, 0, 5200, Kind::Label, nullptr, -1, nullptr, false,
         "Сведения о водителях только для печати в 44 графе, не идут в электронный вид.  См. представитель в графе 50.", 2},
    });
}

// A structured address of box 14 or of the principal over the whole width of the part.
void addWideAddress(std::vector<Cell> &c, const char *g, const int (&i)[6], const char *const (&f)[6])
{
    // Indexes and columns come in the same order as in addAddress, so a list can be moved between
    // the two. The country code has a caption of its own here, and the first row adds up to 8200.
    c.insert(c.end(), {
        L(g, 0, 0, 400, "инд."), B(g, 0, F, 800, "tExporter", i[0], f[0]), L(g, 0, F, 1100, "Код страны"),
        B(g, 0, F, 500, "tExporter", i[1], f[1]), B(g, 0, F, 2500, "tExporter", i[2], f[2]), L(g, 0, F, 400, "обл."),
        B(g, 0, F, 2500, "tExporter", i[3], f[3]),
        B(g, 1, 0, 3000, "tExporter", i[4], f[4]), L(g, 1, F, 400, "ул."), B(g, 1, F, 5000, "tExporter", i[5], f[5]),
    });
}

// An identity card on one line over the whole width of the part (boxes of array a and the date
// box): code, name, series, number, date, issuing body; f: the columns in that order.
void addCardLine(std::vector<Cell> &c, const char *g, const char *caption, const char *a, int date,
                 const int (&i)[5], const char *const (&f)[6])
{
    // The order differs from addPersonCard: i[0] to i[3] go with f[0] to f[3], the date takes
    // f[4], and the issuing body comes last as i[4] with f[5]. Passing a list meant for the other
    // helper would put the body's column on the wrong box. The widths add up to 9600.
    c.insert(c.end(), {
        L(g, 0, 0, 2100, caption), B(g, 0, F, 950, a, i[0], f[0]), B(g, 0, F, 1200, a, i[1], f[1]),
        B(g, 0, F, 600, a, i[2], f[2]), B(g, 0, F, 900, a, i[3], f[3]), L(g, 0, F, 450, "дата"),
        B(g, 0, F, 1100, "tDate", date, f[4]), B(g, 0, F, 2300, a, i[4], f[5]),
    });
}

// Box 50 (principal, carrier, representative) and 54 (place and date).
void addPart1(std::vector<Cell> &c)
{
    // The rows missing here are taken by groups: 5-7 by the principal's address and card, 14-16 by
    // those of the representative, 17 and 19 by the person who signs. Row 18 is shared: the group
    // on its left is 5100 wide, so the licence number starts at 5200. No cell of this part has the
    // goods flag, although CODELNP_O sits in array tGoods.
    c.insert(c.end(), {
        L(P1, 0, 0, 300, "50"), L(P1, 0, F, 1200, "Принципал"), L(P1, 0, F, 400, "ИНН"),
        B(P1, 0, F, 1500, "tTransporter", 6, "FA_INN"), L(P1, 0, F, 400, "КПП"), B(P1, 0, F, 1000, "tExporter", 11, "FA_KPP"),
        L(P1, 0, F, 500, "ОГРН"), B(P1, 0, F, 1500, "tExporter", 12, "FA_OGRN"), X(P1, 0, F, 50),
        T(P1, 1, 0, 9800, "tTransporter", 8, "FAGENTNAME", false, 2),
        T(P1, 3, 0, 9800, "tTransporter", 9, "FAGENTADDR", false, 2),
        C(P1, 8, 0, 5000, "Check1", 1, "FAGENTDRIV", "Разрешение на там. транзит получено перевозчиком"),
        L(P1, 9, 0, 1200, "Перевозчик"), L(P1, 9, F, 400, "ИНН"), B(P1, 9, F, 1500, "tTransporter", 0, "INN_DRIVER"),
        L(P1, 9, F, 400, "КПП"), B(P1, 9, F, 1000, "tExporter", 39, "KPP_DRIVER"), L(P1, 9, F, 500, "ОГРН"),
        B(P1, 9, F, 1500, "tExporter", 9, "DRIVEROGRN"), L(P1, 9, F, 400, "ИТН"),
        B(P1, 9, F, 1200, "tExporter", 10, "DRIVERITN"), L(P1, 9, F, 400, "Тип"),
        B(P1, 9, F, 500, "tNumeric", 3, "DRIVERTYPE"),
        B(P1, 10, 0, 7300, "tTransporter", 1, "G501"), L(P1, 10, F, 1100, "Код страны"),
        B(P1, 10, F, 600, "tTransporter", 3, "CNTRYDRIVE"), B(P1, 10, F, 600, "tTransporter", 10, "DRIVE_ABC2"),
        T(P1, 11, 0, 9800, "tTransporter", 2, "G502", false, 2),
        L(P1, 13, 0, 1500, "Представитель"), X(P1, 13, F, 14), X(P1, 13, F, 0),
        L(P1, 20, 0, 1400, "Обязательство"), B(P1, 20, F, 600, "Gr54", 13, "ISWEAR"),
        L(P1, 20, F, 3200, "Обязуюсь доставить товар до срока в"), B(P1, 20, F, 1500, "Gr54", 3, "DeliverTo"),
        B(P1, 20, F, 1000, "Gr54", 4, "REG_TIME"),
        L(P1, 21, 0, 1800, "Место представления"), B(P1, 21, F, 2700, "Gr54", 2, "G541"), L(P1, 21, F, 500, "Дата"),
        B(P1, 21, F, 1100, "tDate", 1, "G542"),
        L(P1, 22, 0, 1700, "Орган отправления"), L(P1, 22, F, 1100, "Код таможни"),
        B(P1, 22, F, 1200, "tGoods", 24, "CODELNP_O"), L(P1, 22, F, 900, "Склад №"),
        B("picXmlPrincipalPersonName_0", 0, 0, 1600, "Gr54", 12, "PrincipalPersSurName"),
        L("picXmlPrincipalPersonName_0", 0, F, 450, "Имя"),
        B("picXmlPrincipalPersonName_0", 0, F, 1300, "Gr54", 11, "PrincipalPersName"),
        L("picXmlPrincipalPersonName_0", 0, F, 450, "Отч."),
        B("picXmlPrincipalPersonName_0", 0, F, 1300, "Gr54", 0, "PrincipalPersMiddleName"),
        B("picXmlPrincipalPersonName_1", 0, 0, 3900, "Gr54", 14, "G503"),
        B("picXmlPrincipalPerson_1", 0, 0, 2500, "Gr54", 6, "G505"),
        B("picXmlPrincipalPerson_1", 0, F, 2500, "Gr54", 7, "G505_1"),
        B(P1, 18, 5200, 2000, "Gr50", 5, "D50_NLIC"), L(P1, 18, F, 500, "Дата"),
        B(P1, 18, F, 1100, "tDate", 17, "D50_DATE"),
    });
    // With these lists Gr54_8 shows the card's code, Gr54_1 its number, tDate_0 its date and
    // Gr54_5 the issuing body.
    addCardLine(c, "picXmlPrincipalPerson_0", "Уд. личн. физ. лица", "Gr54", 0, {8, 9, 10, 1, 5},
                {"PrincipalPersCardCode", "PrincipalPersCardName", "PrincipalPersCardSeries", "PrincipalPersCardNum",
                 "PrincipalPersCardDate", "PrincipalPersCardOrg"});
    // Here the indexes rise with the columns, from tExporter_25 for the postal code to
    // tExporter_30 for the street and house.
    addWideAddress(c, "picXmlAddr_50", {25, 26, 27, 28, 29, 30},
                   {"FA_PostalCode", "FA_CountryCode", "FA_CountryName", "FA_Region", "FA_City", "FA_StreetHouse"});
    // Index 1 of this group array is the principal's card and index 0 the representative's, though
    // both names speak of a principal. The FA_ and G14_ columns tell them apart.
    addCardLine(c, "picXmlPrincipalPersonIdCard_1", "Уд. личн. физ. лица", "tExporter", 19, {50, 51, 52, 49, 48},
                {"FA_PersCardCode", "FA_PersCardName", "FA_PersCardSeries", "FA_PersCardNum", "FA_PersCardDate",
                 "FA_PersCardOrg"});
    // These indexes fall while the columns keep their order, so tExporter_36 is the postal code
    // and tExporter_31 the street and house.
    addWideAddress(c, "picXmlAddr_14", {36, 35, 34, 33, 32, 31},
                   {"G14_PostalCode", "G14_CountryCode", "G14_CountryName", "G14_Region", "G14_City", "G14_StreetHouse"});
    // The boxes are picked from all over array tExporter: 45 for the code, 8 and 6 for name and
    // series, 46 for the number, 47 for the issuing body.
    addCardLine(c, "picXmlPrincipalPersonIdCard_0", "Удостоверение личности", "tExporter", 18, {45, 8, 6, 46, 47},
                {"G14_PersCardCode", "G14_PersCardName", "G14_PersCardSeries", "G14_PersCardNum", "G14_PersCardDate",
                 "G14_PersCardOrg"});
}

// Box 52 (guarantee), 53 (office of destination), A, seals, pre-arrival information, broker payment, remarks.
void addPart0(std::vector<Cell> &c)
{
    // The first two rows hold two runs each, and the second starts at an explicit x. On row 0 the
    // guarantee adds up to 5000 and the office of destination starts at 5100; on row 1 the left
    // run needs 5800, so the right one starts at 6000. A wider box on the left has to keep below
    // these starts. This part has no groups, so its cells alone fill rows 0-14.
    c.insert(c.end(), {
        L(P0, 0, 0, 300, "52"), L(P0, 0, F, 1000, "Гарантия"), B(P0, 0, F, 1800, "Gr52", 0, "G52DOC"),
        B(P0, 0, F, 500, "Gr52", 1, "G52CODE"), L(P0, 0, F, 300, "от"), B(P0, 0, F, 1100, "tDate", 6, "G52DATE"),
        L(P0, 0, 5100, 300, "53"), L(P0, 0, F, 1600, "Орган назначения"), B(P0, 0, F, 2800, "Gr53", 0, "G53"),
        B(P0, 1, 0, 1500, "Gr52", 2, "GrntGeneralNum"), L(P0, 1, F, 300, "от"),
        B(P0, 1, F, 1100, "tDate", 9, "GrntGeneralDate"), B(P0, 1, F, 1500, "Gr52", 3, "GrntContractNum"),
        L(P0, 1, F, 300, "от"), B(P0, 1, F, 1100, "tDate", 10, "GrntContractDate"),
        B(P0, 1, 6000, 3800, "Gr53", 1, "G531"),
        L(P0, 2, 0, 1500, "Место доставки"), L(P0, 2, F, 700, "Страна"),
        B(P0, 2, F, 600, "Gr53", 2, "DeliveryCustomsCountryCode"), L(P0, 2, F, 2000, "Срок доставки (дата):"),
        B(P0, 2, F, 1100, "tDate", 8, "G504"),
        L(P0, 3, 0, 300, "A"), B(P0, 3, F, 1200, "GrA", 4, "GA1"), B(P0, 3, F, 1200, "GrA", 2, "GA2"),
        B(P0, 3, F, 1200, "GrA", 3, "GA3"), L(P0, 3, F, 800, "ЛНП: №"), B(P0, 3, F, 1500, "GrA", 1, "A_NLIC"),
        L(P0, 3, F, 300, "от"), B(P0, 3, F, 1100, "tDate", 4, "A_DLIC"),
        T(P0, 4, 0, 5000, "GrA", 0, "A_PLACE", false, 2),
        L(P0, 4, 5100, 4700, "Отметки органа отправления/назначения"),
        L(P0, 6, 0, 800, "Пломбы:"), B(P0, 6, F, 2500, "tGoods", 21, "NUM_PLOM"), L(P0, 6, F, 1000, "Тип пломб:"),
        B(P0, 6, F, 1500, "tGoods", 31, "SealType"), B(P0, 6, F, 600, "tNumeric", 29, "SealQuantity"),
        C(P0, 6, F, 2800, "Check1", 2, "ONCE_ADM", "Разовое допущение ТС"),
        L(P0, 7, 0, 800, "ЛНП: №"), B(P0, 7, F, 2000, "tGoods", 20, "NUM_LNP_O"), L(P0, 7, F, 400, "D/J"),
        B(P0, 7, F, 1200, "tGoods", 25, "SMELLED"), B(P0, 7, F, 2000, "tGoods", 32, "SMELLEDNAM"),
        B(P0, 7, F, 1100, "tDate", 14, "SMELLEDATE"),
        L(P0, 8, 0, 3000, "Предварительное информирование"),
        L(P0, 9, 0, 1800, "Предварительная ДТ"), B(P0, 9, F, 2500, "tGoods", 30, "PiPreDecl"),
        L(P0, 9, F, 1100, "Экспорт: ДТ"), B(P0, 9, F, 2500, "tGoods", 23, "PiExpDecl"), L(P0, 9, F, 600, "страна"),
        B(P0, 9, F, 600, "Gr53", 5, "PiExpCountry"),
        L(P0, 10, 0, 2400, "Ожидаемое прибытие: пункт"), B(P0, 10, F, 1200, "Gr53", 4, "PiArrivalPlaceCode"),
        L(P0, 10, F, 600, "страна"), B(P0, 10, F, 600, "Gr53", 3, "PiArrivalCountryCode"), L(P0, 10, F, 450, "дата"),
        B(P0, 10, F, 1100, "tDate", 11, "PiArrivalDate"), B(P0, 10, F, 800, "Gr54", 15, "PiArrivalTime"),
        L(P0, 11, 0, 6000, "Место и дата, декларант/представитель см. в графе 50"),
        L(P0, 12, 0, 4500, "Оплата услуг брокера (не имеет отношения к таможне)"),
        L(P0, 13, 0, 1000, "Договор №"), B(P0, 13, F, 2000, "Gr50", 3, "DeclContractNum"), L(P0, 13, F, 300, "от"),
        B(P0, 13, F, 1100, "tDate", 13, "DeclContractDate"), L(P0, 13, F, 1000, "Счета  №№"),
        B(P0, 13, F, 3000, "Gr50", 6, "DeclAccountsNum"),
        L(P0, 14, 0, 1100, "Примечание"), B(P0, 14, F, 8600, "tGoods", 27, "PRIM"),
    });
}

} // namespace

// Each entry is the part's index, its top and its height. The parts touch without a gap: 5 ends at
// 8685 where 6 starts, 6 ends at 8685 + 3405 = 12090 where 4 starts, and so on down to part 0. A
// part that grows by some amount has to push down the top of each part below it by the same
// amount.
const std::vector<Part> &parts()
{
    // Designed order from the top: 5, 6, 4, 3, 1, 0.
    static const std::vector<Part> list {
        {0, 26865, 5190}, {1, 19620, 7245}, {3, 15690, 3930}, {4, 12090, 3600}, {5, 0, 8685}, {6, 8685, 3405},
    };
    return list;
}

// An entry gives array and index, the part, x, row, width and lines. The row counts in the part
// and the rows of the group's cells count in the group: row 1 of picXmlAddr_2, which starts at row
// 7, is row 8 of part 5. When a group gets higher, the cells and groups below it in the part have
// to move down.
const std::vector<Group> &groups()
{
    // ScrollHider 0, 1 and 2 have no cells. They lie at 4700 with width 150, over the right edge
    // of the long texts that end at 4850, and on the same rows: 2-3, 4-5 and 14-15. Moving or
    // resizing one of those texts means moving its strip too. ScrollHider 3 and 6 do host cells.
    static const std::vector<Group> list {
        {"ScrollHider", 0, P5, 4700, 2, 150, 2},
        {"ScrollHider", 1, P5, 4700, 4, 150, 2},
        {"picXmlAddr", 2, P5, 0, 7, 4900, 2},
        {"picXmlConsignorPerson", 1, P5, 0, 9, 4900, 3},
        {"ScrollHider", 3, P5, 0, 13, 500, 1},
        {"ScrollHider", 2, P5, 4700, 14, 150, 2},
        {"picXmlAddr", 8, P5, 0, 19, 4900, 2},
        {"picXmlConsigneePerson", 1, P5, 0, 21, 4900, 3},
        {"picXmlDriveCar", 0, P6, 0, 1, 4900, 1},
        {"picXmlTrailer", 0, P6, 0, 2, Width, 2},
        {"picXmlDriveCarPreced", 0, P6, 0, 5, 4900, 1},
        {"picXmlTrailerPreced", 0, P6, 0, 6, Width, 2},
        {"ScrollHider", 6, P4, 0, 5, 5800, 1},
        {"picPresDocs", 0, P3, 0, 1, 6000, 4},
        {"picPresDocs", 1, P3, 0, 5, Width, 3},
        {"picCarrierDrivers", 0, P3, 0, 8, 4500, 4},
        {"picCarrierDrivers", 1, P3, 4600, 8, 5270, 4},
        {"picXmlAddr", 50, P1, 0, 5, Width, 2},
        {"picXmlPrincipalPersonIdCard", 1, P1, 0, 7, Width, 1},
        {"picXmlAddr", 14, P1, 0, 14, Width, 2},
        {"picXmlPrincipalPersonIdCard", 0, P1, 0, 16, Width, 1},
        {"picXmlPrincipalPersonName", 1, P1, 0, 17, 4000, 1},
        {"picXmlPrincipalPersonName", 0, P1, 4100, 17, 5700, 1},
        {"picXmlPrincipalPerson", 1, P1, 0, 18, 5100, 1},
        {"picXmlPrincipalPerson", 0, P1, 0, 19, Width, 1},
    };
    return list;
}

// The vector is filled on the first call and the same one is returned afterwards, so the reference
// stays valid until the program ends and callers can't change the table.
const std::vector<Cell> &cells()
{
    // The lambda is called on the spot, which lets a constant vector be filled in steps.
    // Initialisation of a local static runs once, even when two threads arrive together.
    static const std::vector<Cell> list = [] {
        std::vector<Cell> c;
        // The parts are appended in the order they have on the blank, from top to bottom. Each
        // function starts with an explicit x, so no cell follows one of another part.
        addPart5(c);
        addPart6(c);
        addPart4(c);
        addPart3(c);
        addPart1(c);
        addPart0(c);
        return c;
    }();
    return list;
}

// The entry point for a caller that needs the whole layout, with its lists in the order parts,
// groups, cells.
Table general() { return {parts(), groups(), cells()}; }

// A control of an array gets its index as a suffix and a single control keeps the bare name:
// ("tExporter", 3) gives "tExporter_3", ("RefNumber", -1) gives "RefNumber". Index 0 is a real
// index and gives "_0".
QString controlName(const char *array, int index)
{
    // Plain Latin names convert correctly here; the Cyrillic captions would not. A null array, as
    // in an unnamed caption, gives an empty string.
    const QString name = QString::fromLatin1(array);
    return index < 0 ? name : name + QLatin1Char('_') + QString::number(index);
}

} // namespace TdFormLayout
