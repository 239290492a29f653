/*
 * Describes the carnet page as data: groups placed on a grid of lines, and cells placed inside the
 * groups. The small functions at the top build one kind of cell each, the add functions collect
 * the cells from the top of the page to its bottom, and groups gives each frame its parent, line
 * and height. table hands all of it to the window, which passes it on to its base class.
 * picturePair links a "для XML" box to the two panels it switches between. Group names, lines and
 * indexes have to agree across these lists, since the cells refer to their group by text.
 */
#include "forms/pages/Tir_XxFormLayout.h"

namespace Tir_XxFormLayout {

namespace {

using namespace TdFormLayout;

constexpr int W = Width;
const char *const F1 = "Frame1";

// A label carries no control name, index or field. An index of -1 means that there is none, here
// as in groups.
Cell L(const char *h, int row, int x, int w, const char *text)
{
    return {h, row, x, w, Kind::Label, nullptr, -1, nullptr, false, text, 1};
}
// A one-line box. The array name and index together form the object name, so "tCustom" with 0
// becomes tCustom_0; the pair has to be unique on the page.
Cell B(const char *h, int row, int x, int w, const char *array, int index, const char *field)
{
    return {h, row, x, w, Kind::Box, array, index, field, false, nullptr, 1};
}
// Differs from B only in the goods flag, which is true here. The boxes of the goods group Frame2_8
// use it, so a box added there needs G and not B.
Cell G(const char *h, int row, int x, int w, const char *array, int index, const char *field)
{
    return {h, row, x, w, Kind::Box, array, index, field, true, nullptr, 1};
}
// Takes two lines, so the next cell below has to start two rows further down: G312 stands on row 2
// of Frame2_8, and the boxes after it on row 4.
Cell T(const char *h, int row, int x, int w, const char *array, int index, const char *field, bool goods = false)
{
    return {h, row, x, w, Kind::LongText, array, index, field, goods, nullptr, 2};
}
Cell C(const char *h, int row, int x, int w, const char *array, int index, const char *field, const char *caption)
{
    return {h, row, x, w, Kind::Check, array, index, field, false, caption, 1};
}
// The index is the one picturePair translates; a new number needs a case there, or the box
// switches no panels. The box has no field of its own.
Cell X(const char *h, int row, int x, int index)
{
    return {h, row, x, 1000, Kind::XmlCheck, "chkXmlView", index, nullptr, false, "для XML", 1};
}
// The index is passed to cmdPrincipalAutofill_Click, where 0 copies the carrier and 1 puts in
// sample values.
Cell Button(const char *h, int row, int x, int w, int index, const char *caption)
{
    return {h, row, x, w, Kind::Button, "cmdPrincipalAutofill", index, nullptr, false, caption, 1};
}
// With index -1 the grid keeps its plain name, under which the window looks it up, for instance
// GridConsignment.
Cell Grid(const char *h, int row, const char *name, int lines)
{
    return {h, row, 0, W - 120, Kind::Grid, name, -1, nullptr, false, nullptr, lines};
}
// The group's own caption on its first line.
Cell Caption(const char *h, const char *text)
{
    // The caption occupies row 0 up to 5000, so a captioned group starts its boxes on row 1, and
    // further controls on row 0 have to stand to the right of it.
    return L(h, 0, 0, 5000, text);
}

// The control array of the consignment boxes. boxLeft recognises the two name boxes as
// txtConsignmentField_0 and txtConsignmentField_3, so these indexes must not be renumbered alone.
const char *const csgnt = "txtConsignmentField";

// Cells name their group with the index attached, such as "Frame2_13", while groups keeps the name
// and the index in separate columns.
void addHeaderGroups(std::vector<Cell> &c)
{
    const char *g = "Frame7";
    // The order in the list is not the order on screen; x decides that. Row 1 reads label 0 to
    // 1100, box 1150 to 3750, label 3850 to 4650, box 4700 to 5300, label 5400 to 7100, box 7150
    // to 9750. A wider box therefore means moving its neighbours. The label lblXmlView at the end
    // is bound to FormXml and is hidden by the window's constructor.
    c.insert(c.end(), {
        Caption(g, "Предварительное информирование"),
        B(g, 1, 4700, 600, "tQen", 15, "PiExpCountry"), B(g, 1, 1150, 2600, "tQen", 14, "PiExpDecl"),
        B(g, 1, 7150, 2600, "tQen", 16, "PiPreDecl"), B(g, 2, 5450, 1100, "tDate", 11, "PiArrivalDate"),
        B(g, 2, 4350, 500, "tQen", 12, "PiArrivalCountryCode"), B(g, 2, 2350, 1200, "tQen", 13, "PiArrivalPlaceCode"),
        B(g, 2, 7300, 800, "tQen", 11, "PiArrivalTime"),
        L(g, 1, 3850, 800, "в страну"), L(g, 1, 5400, 1700, "Предварительная ДТ"), L(g, 1, 0, 1100, "Экспорт: ДТ"),
        L(g, 2, 6650, 600, "время"), L(g, 2, 3650, 650, "страна"), L(g, 2, 4950, 450, "дата"),
        L(g, 2, 0, 2300, "Ожидаемое прибытие: пункт"),
        {g, 0, W - 500, 300, Kind::BoundLabel, "lblXmlView", -1, "FormXml", false, nullptr, 1},
    });
    g = "Frame2_13";
    c.insert(c.end(), {
        Caption(g, "Меры обеспечения (до 2011 года)"),
        C(g, 1, 5000, 2300, "Check1", 2, "ONCE_ADM", "Разовое допущение ТС"), B(g, 1, 1350, 3500, "tCustom", 11, "NUM_PLOM"),
        B(g, 2, 450, 800, "tCustom", 16, "G52CODE"), B(g, 2, 2500, 2500, "tCustom", 15, "G447C"),
        B(g, 2, 5450, 1100, "tDate", 4, "G52DATE"),
        C(g, 1, 7400, 2400, "Check1", 0, "FOREIGN_PL", "Признается там. обеспечение ТСО"),
        L(g, 1, 0, 1300, "Номер  пломбы"), L(g, 2, 0, 400, "Код"), L(g, 2, 1350, 1100, "Документ №"), L(g, 2, 5100, 300, "от"),
    });
    // Row 1 holds four pairs of label and box side by side, the last ending at 7400; the note on
    // row 2 fills its line up to 9750.
    g = "Frame2_14";
    c.insert(c.end(), {
        Caption(g, "Оформлен долж. лицом там. органа"),
        B(g, 1, 750, 1000, "tCustom", 4, "NUM_LNP_O"), B(g, 1, 3100, 1100, "tCustom", 14, "CODELNP_O"),
        B(g, 1, 4850, 1100, "tDate", 5, "G542"), B(g, 1, 6700, 700, "tQen", 8, "REG_TIME"),
        B(g, 2, 1150, 8600, "tQen", 10, "PRIM"),
        L(g, 1, 1850, 1200, "код таможни"), L(g, 1, 0, 700, "ЛНП №"), L(g, 1, 6050, 600, "Время"), L(g, 1, 4300, 500, "Дата"),
        L(g, 2, 0, 1100, "Примечание"),
    });
    // Laid out as a table: headings on row 1, one office of destination on each of rows 2 to 4,
    // the footnote on row 5. The check box index is the row less 2, so row 3 has chkOnlyOneGds_1
    // with OnlyOneGd2. The captions of these boxes are empty because the heading on row 1 names
    // the column.
    g = "Frame4";
    c.insert(c.end(), {
        Caption(g, "Таможня назначения в МДП"),
        C(g, 4, 8800, 900, "chkOnlyOneGds", 2, "OnlyOneGd3", ""), B(g, 4, 4500, 1500, "tGoods", 28, "G35_NTFT"),
        B(g, 4, 2600, 1300, "tGoods", 27, "G05_NTFT"), B(g, 4, 6500, 1500, "tGoods", 26, "G222_NTFT"),
        B(g, 3, 4500, 1500, "tGoods", 19, "G35_NTFS"), B(g, 3, 2600, 1300, "tGoods", 20, "G05_NTFS"),
        B(g, 3, 6500, 1500, "tGoods", 21, "G222_NTFS"), C(g, 3, 8800, 900, "chkOnlyOneGds", 1, "OnlyOneGd2", ""),
        B(g, 3, 1050, 1300, "tExporter", 2, "CUSTCODES"), B(g, 4, 1050, 1300, "tExporter", 3, "CUSTCODET"),
        B(g, 2, 4500, 1500, "tGoods", 23, "G35_NTFR"), C(g, 2, 8800, 900, "chkOnlyOneGds", 0, "OnlyOneGds", ""),
        B(g, 2, 2600, 1300, "tGoods", 16, "G05_NTFR"), B(g, 2, 6500, 1500, "tGoods", 17, "G222_NTFR"),
        B(g, 2, 1050, 1300, "tCustom", 2, "G531"),
        L(g, 4, 0, 1000, "3. Таможня"), L(g, 3, 0, 1000, "2. Таможня"), L(g, 1, 4500, 1900, "Общий вес брутто, кг "),
        L(g, 5, 0, W - 200, "* -- декларирование партии товаров одним товаром с наибольшим весом"),
        L(g, 1, 8600, 1200, "Одним товаром *"), L(g, 1, 6500, 2050, "Общая стоимость, доллары США "),
        L(g, 1, 2600, 1300, "Всего товаров "), L(g, 2, 0, 1000, "1. Таможня"),
    });
    // Uses rows 0 and 1 only; rows 2 and 3 belong to the panels of picDestinationAddr. Leaving GA3
    // or A_NLIC fills GA1 in the second of these panels.
    g = "Frame2_0";
    c.insert(c.end(), {
        Caption(g, "Место доставки"),
        B(g, 1, 1050, 1100, "tCustom", 0, "GA3"), B(g, 1, 5800, 1100, "tDate", 13, "A_DLIC"),
        B(g, 1, 3800, 1600, "tQen", 19, "A_NLIC"), B(g, 1, 8350, 1100, "tDate", 1, "G504"), X(g, 0, 8700, 6),
        L(g, 1, 0, 1000, "Код поста "), L(g, 1, 2250, 1500, "Лицензия склада"), L(g, 1, 5450, 300, "от"),
        L(g, 1, 7000, 1300, "Срок доставки"),
    });
    // Panel 1 of the pair holds the address as one text, panel 0 holds it split into country,
    // postal code, region, city and street. The other address pairs follow the same numbering.
    g = "picDestinationAddr_1";
    c.insert(c.end(), {B(g, 0, 1150, 8600, "tCustom", 1, "GA1"), L(g, 0, 0, 1100, "Адрес места")});
    g = "picDestinationAddr_0";
    c.insert(c.end(), {
        B(g, 0, 4250, 2400, "tCustom", 37, "Dest_Region"), B(g, 0, 2750, 900, "tCustom", 36, "Dest_PostalCode"),
        B(g, 0, 1450, 500, "tCustom", 50, "Dest_CountryCode"), B(g, 0, 7400, 2350, "tCustom", 47, "Dest_City"),
        B(g, 1, 450, 9300, "tCustom", 46, "Dest_StreetHouse"),
        L(g, 0, 2050, 650, "индекс"), L(g, 0, 3750, 450, "обл."), L(g, 0, 0, 1400, "Адрес:  страна"), L(g, 1, 0, 400, "ул."),
        L(g, 0, 6750, 600, "город"),
    });
    // This group has no caption, so its boxes stand on row 0 and one line is enough.
    g = "Frame5";
    c.insert(c.end(), {
        B(g, 0, 2350, 500, "tCustom", 5, "G15C_ABC2"), B(g, 0, 2900, 2000, "tCustom", 7, "G15C"),
        B(g, 0, 7250, 500, "tCustom", 8, "G17C_ABC2"), B(g, 0, 7800, 1950, "tCustom", 3, "G17C"),
        L(g, 0, 0, 2300, "Код страны отправления"), L(g, 0, 5000, 2200, "Код страны назначения"),
    });
}

void addConsignments(std::vector<Cell> &c)
{
    // Frame3 has 18 lines: the caption on row 0, the consignor on rows 1 to 5, the consignee on
    // rows 6 to 10 and the grid from row 11 with 7 lines.
    c.push_back(Caption("Frame3", "Партии товаров по накладным, прилагаемым к МДП"));
    const char *g = "Frame2_1";
    // Rows 0 to 2 are used here, and rows 3 and 4 are left to the address panels. KPP ends at
    // 3700, just before the label of OGRN at 3800.
    c.insert(c.end(), {
        Caption(g, "Отправитель по накладной"),
        B(g, 2, 2600, 1100, csgnt, 22, "KPP"), B(g, 1, 1350, 8400, csgnt, 0, "G022"), B(g, 2, 4400, 1700, csgnt, 4, "OGRN"),
        B(g, 2, 6700, 1500, csgnt, 5, "ITN"), B(g, 2, 500, 1500, csgnt, 1, "INN"), X(g, 0, 8700, 0),
        L(g, 2, 2100, 450, "КПП"), L(g, 1, 0, 1300, "Наименование"), L(g, 2, 3800, 550, "ОГРН"), L(g, 2, 6200, 450, "ИТН"),
        L(g, 2, 0, 450, "ИНН"),
    });
    g = "picCsgnrAddr_1";
    c.insert(c.end(), {T(g, 0, 650, 9100, csgnt, 2, "G023"), L(g, 0, 0, 600, "Адрес")});
    // Two rows, as high as the two-line text G023 in the other panel, so both fit the same place.
    g = "picCsgnrAddr_0";
    c.insert(c.end(), {
        B(g, 1, 450, 9300, csgnt, 18, "Csgnor_StreetHouse"), B(g, 0, 7400, 2350, csgnt, 17, "Csgnor_City"),
        B(g, 0, 4250, 2400, csgnt, 16, "Csgnor_Region"), B(g, 0, 1450, 500, csgnt, 14, "Csgnor_CountryCode"),
        B(g, 0, 2750, 900, csgnt, 13, "Csgnor_PostalCode"),
        L(g, 0, 2050, 650, "индекс"), L(g, 0, 3750, 450, "обл."), L(g, 0, 6750, 600, "город"), L(g, 1, 0, 400, "ул."),
        L(g, 0, 0, 1400, "Адрес:  страна"),
    });
    // Built like the consignor group, with one more box at the right end of row 2: ITN_RECEIV,
    // which ends at 9750.
    g = "Frame2_2";
    c.insert(c.end(), {
        Caption(g, "Получатель по накладной"),
        B(g, 1, 1350, 8400, csgnt, 3, "G082"), B(g, 2, 2600, 1100, csgnt, 11, "KPP_RECEIV"),
        B(g, 2, 500, 1500, csgnt, 10, "INNR"), B(g, 2, 4400, 1700, csgnt, 8, "OGRNR"), B(g, 2, 6700, 1400, csgnt, 9, "ITNR"),
        B(g, 2, 8600, 1150, csgnt, 15, "ITN_RECEIV"), X(g, 0, 8700, 1),
        L(g, 1, 0, 1300, "Наименование"), L(g, 2, 0, 450, "ИНН"), L(g, 2, 2100, 450, "КПП"), L(g, 2, 3800, 550, "ОГРН"),
        L(g, 2, 6200, 450, "ИТН"), L(g, 2, 8150, 400, "УК"),
    });
    // The indexes of the consignee's boxes are scattered through the array. Together with the
    // consignor's and the one in the carrier group they use 0 to 23 once each, so the next free
    // index is 24.
    g = "picCsgnee1Addr_0";
    c.insert(c.end(), {
        B(g, 0, 1450, 500, csgnt, 6, "Csgnee_CountryCode"), B(g, 0, 7400, 2350, csgnt, 20, "Csgnee_City"),
        B(g, 1, 450, 9300, csgnt, 21, "Csgnee_StreetHouse"), B(g, 0, 2750, 900, csgnt, 7, "Csgnee_PostalCode"),
        B(g, 0, 4250, 2400, csgnt, 12, "Csgnee_Region"),
        L(g, 0, 0, 1400, "Адрес:  страна"), L(g, 1, 0, 400, "ул."), L(g, 0, 6750, 600, "город"), L(g, 0, 3750, 450, "обл."),
        L(g, 0, 2050, 650, "индекс"),
    });
    g = "picCsgnee1Addr_1";
    c.insert(c.end(), {T(g, 0, 650, 9100, csgnt, 19, "G083"), L(g, 0, 0, 600, "Адрес")});
    // The grid hangs directly in Frame3 and not in Frame2_1 or Frame2_2, which the window disables
    // when there is no current consignment. The user can therefore still add the first row.
    c.push_back(Grid("Frame3", 11, "GridConsignment", 7));
}

void addCarnetAndGoods(std::vector<Cell> &c)
{
    const char *g = "Frame2_9";
    // The carnet number is split over two boxes on row 1: MDPLetters from 350 to 950 and N_MDP
    // from 1000 to 2400.
    c.insert(c.end(), {
        Caption(g, "Книжка МДП"),
        B(g, 2, 7150, 700, "tCustom", 13, "NLIST"), B(g, 4, 5500, 1100, "tDate", 9, "SMELLEDATE"),
        B(g, 4, 2550, 2500, "tQen", 7, "SMELLED"), B(g, 2, 1950, 2000, "tQen", 20, "HOLDERIDN"),
        B(g, 2, 8800, 950, "tCustom", 17, "DESIGN_PPP"), B(g, 3, 3550, 1100, "tCustom", 6, "CUSTOMPOST"),
        B(g, 3, 5400, 1500, "tQen", 2, "CUST_REG_N"), B(g, 1, 3900, 1100, "tDate", 8, "VALID_DATE"),
        B(g, 1, 6450, 1200, "tQen", 9, "W_LIST_NO"), B(g, 1, 1000, 1400, "tQen", 0, "N_MDP"),
        B(g, 1, 350, 600, "tQen", 1, "MDPLetters"),
        L(g, 2, 4100, 3000, "Количество листов всех док-тов "), L(g, 4, 5150, 300, "от"),
        L(g, 4, 0, 2500, "Документ там. досмотра №"), L(g, 2, 0, 1900, "Идент. № держателя "), L(g, 2, 7950, 800, "Код ППП"),
        L(g, 3, 4750, 600, "под №"), L(g, 3, 0, 3500, "Зарегистрирована таможенным органом"),
        L(g, 1, 2550, 1300, "Срок действия "), L(g, 1, 5150, 1250, "Белый лист №"), L(g, 1, 0, 300, "№"),
    });
    // The boxes here carry the goods flag, including G312, which has to pass it explicitly because
    // T leaves it off by default. That text covers rows 2 and 3, so row 3 is missing from the
    // list. On row 8, G40 ends at 4450 and the panels of picPrecedDoc start at 4550.
    g = "Frame2_8";
    c.insert(c.end(), {
        Caption(g, "Товары по МДП (по всем накладным)"),
        G(g, 7, 550, 1100, "tDate", 2, "InvoiceDate"), G(g, 6, 8450, 1300, "tCarrier", 0, "InvoiceNum"),
        G(g, 4, 1050, 1100, "tGoods", 13, "NetWeight"), G(g, 5, 2450, 500, "tGoods", 10, "KODS_ABC2"),
        G(g, 4, 6000, 500, "tGoods", 9, "G221"), G(g, 8, 2650, 1800, "tQen", 4, "G40"),
        G(g, 7, 6350, 1000, "tCustom", 18, "DELIV_PPP"), G(g, 5, 8250, 800, "tGoods", 14, "G317C"),
        G(g, 5, 6750, 1000, "tGoods", 7, "G315"), G(g, 1, 4300, 800, "tGoods", 6, "G311"),
        G(g, 1, 6650, 800, "tGoods", 12, "G318"), G(g, 6, 5900, 400, "tGoods", 15, "N_RECEIVER"),
        G(g, 6, 2250, 1500, "tCarrier", 5, "N_TTH"), G(g, 5, 3000, 700, "tGoods", 18, "KODS_PT"),
        G(g, 7, 2500, 1500, "tGoods", 5, "G442REGNU"), G(g, 4, 5450, 500, "tGoods", 1, "G221_BUK"),
        G(g, 1, 350, 600, "tGoods", 11, "G32"), G(g, 4, 3200, 1300, "tGoods", 2, "G42"),
        G(g, 1, 8600, 1150, "tGoods", 3, "G35"), G(g, 1, 2100, 1500, "tGoods", 0, "G33"),
        T(g, 2, 0, W - 120, "tGoods", 4, "G312", true), X(g, 0, 8700, 8),
        L(g, 7, 0, 500, "дата"), L(g, 6, 6400, 2000, "Коммерч. документ:   №"), L(g, 4, 0, 1000, "Нетто (кг)"),
        L(g, 8, 0, 2600, "Предшествующий документ: №"), L(g, 7, 4100, 2200, "Код ППП, подтв. дост. "),
        L(g, 5, 7800, 400, "код"), L(g, 5, 3800, 2900, "Доп. единицы измерения:  кол-во"), L(g, 1, 3700, 550, "Мест "),
        L(g, 1, 5200, 1400, "Вид груз. мест "), L(g, 6, 3850, 2000, "№ таможни назначения "),
        L(g, 6, 0, 2200, "Накладная (партия):    №"), L(g, 5, 0, 2400, "Код страны происхождения "),
        L(g, 7, 1750, 700, "рег. №"), L(g, 4, 4600, 800, "Код вал."), L(g, 1, 0, 300, "№"), L(g, 4, 2250, 900, "Стоимость"),
        L(g, 1, 7550, 1000, "Брутто (кг)"), L(g, 1, 1050, 1000, "Код товара"),
    });
    // Panel 0 holds only the type of the preceding document in PrecedDocCode; panel 1 holds G40T
    // and the green sheet number in G405.
    g = "picPrecedDoc_0";
    c.insert(c.end(), {G(g, 0, 450, 1000, "tQen", 6, "PrecedDocCode"), L(g, 0, 0, 400, "тип")});
    g = "picPrecedDoc_1";
    c.insert(c.end(), {
        G(g, 0, 450, 1000, "tQen", 3, "G40T"), G(g, 0, 3550, 1600, "tQen", 5, "G405"),
        L(g, 0, 0, 400, "тип"), L(g, 0, 1550, 1950, "зелёный лист МДП: №"),
    });
}

void addCarrier(std::vector<Cell> &c)
{
    // The group with two "для XML" boxes: 4 switches the address and 7 the driver. At a width of
    // 1000 the first spans 7600 to 8600 and leaves the second free from 8700. KPP_DRIVER uses
    // index 23 of the consignment array although it stands in the carrier's group, so an array
    // name does not tell where a box belongs.
    const char *g = "Frame2_5";
    c.insert(c.end(), {
        Caption(g, "Перевозчик"),
        B(g, 2, 2600, 1100, csgnt, 23, "KPP_DRIVER"), B(g, 1, 8750, 1000, "tTransporter", 7, "CNTRYDRIVE"),
        B(g, 1, 8250, 450, "tTransporter", 14, "DRIVE_ABC2"), B(g, 1, 6900, 500, "tCarrier", 17, "DRIVERTYPE"),
        B(g, 2, 6700, 1500, "tExporter", 9, "DRIVERITN"), B(g, 2, 4400, 1700, "tExporter", 8, "DRIVEROGRN"),
        B(g, 1, 1350, 5000, "tTransporter", 0, "G501"), B(g, 2, 500, 1500, "tTransporter", 6, "INN_DRIVER"),
        X(g, 0, 8700, 7), X(g, 0, 7600, 4),
        L(g, 2, 2100, 450, "КПП"), L(g, 1, 7500, 700, "Страна"), L(g, 1, 6450, 400, "Тип"), L(g, 2, 6200, 450, "ИТН"),
        L(g, 2, 3800, 550, "ОГРН"), L(g, 2, 0, 450, "ИНН"), L(g, 1, 0, 1300, "Наименование"),
    });
    // There is no country box in this panel. The label points to the right, to DRIVE_ABC2 on row 1
    // of the group, and that is the box copied into Princ_CountryCode.
    g = "picCarrierAddr_0";
    c.insert(c.end(), {
        B(g, 0, 4350, 2300, "tExporter", 28, "Carrier_Region"), B(g, 0, 2900, 900, "tExporter", 27, "Carrier_PostalCode"),
        B(g, 0, 7350, 2400, "tExporter", 35, "Carrier_City"), B(g, 1, 450, 9300, "tExporter", 34, "Carrier_StreetHouse"),
        L(g, 0, 750, 1400, "(страна правее)"), L(g, 0, 2200, 650, "индекс"), L(g, 0, 3850, 450, "обл."),
        L(g, 0, 0, 700, "Адрес: "), L(g, 1, 0, 400, "ул."), L(g, 0, 6700, 600, "город"),
    });
    g = "picCarrierAddr_1";
    c.insert(c.end(), {T(g, 0, 650, 9100, "tTransporter", 1, "G502"), L(g, 0, 0, 600, "Адрес")});
    // The three rows of this panel set the height of the pair. They follow the address: 5 + 3
    // gives the 8 lines of Frame2_5.
    g = "picCarrierPerson_0";
    c.insert(c.end(), {
        B(g, 0, 950, 500, "tTransporter", 19, "DriverPersCountryCode"), B(g, 0, 1500, 2500, "tTransporter", 18, "DriverSurname"),
        B(g, 0, 7150, 2600, "tTransporter", 17, "DriverMidName"), B(g, 0, 4550, 2000, "tTransporter", 16, "DriverName"),
        B(g, 2, 500, 9250, "tExporter", 40, "CarrierPersCardOrg"), B(g, 1, 6600, 1400, "tExporter", 39, "CarrierPersCardNum"),
        B(g, 1, 1250, 700, "tExporter", 36, "CarrierPersCardCode"), B(g, 1, 2000, 2500, "tExporter", 37, "CarrierPersCardName"),
        B(g, 1, 5100, 900, "tExporter", 38, "CarrierPersCardSeries"), B(g, 1, 8100, 1100, "tDate", 0, "CarrierPersCardDate"),
        L(g, 0, 0, 900, "Водитель"), L(g, 0, 6650, 450, "Отч."), L(g, 0, 4100, 400, "Имя"), L(g, 1, 0, 1200, "Паспорт  вид"),
        L(g, 1, 6100, 450, "ном."), L(g, 1, 4600, 450, "сер."), L(g, 2, 0, 450, "выд."),
    });
    // Fills two of the three lines; the panel is still declared with three, like its partner.
    g = "picCarrierPerson_1";
    c.insert(c.end(), {
        B(g, 0, 950, 8800, "tTransporter", 11, "DRIVER_FIO"), B(g, 1, 950, 8800, "tTransporter", 12, "DRIVERPASS"),
        L(g, 0, 0, 900, "Водитель"), L(g, 1, 0, 900, "Паспорт"),
    });
}

void addVehiclesTotalsPrincipal(std::vector<Cell> &c)
{
    const char *g = "Frame2_10";
    const char *t = "tTransporter";
    // Rows 2 to 4 are the main vehicle, the trailer and the second trailer, with number, type,
    // make and VIN in the same columns. Most field names add nothing, 1 and 2 in turn, as in VIN,
    // VIN1 and VIN2. The number boxes differ: N_TR, N_TRAILER and N_TRAILER2.
    c.insert(c.end(), {
        Caption(g, "Транспортные средства"),
        B(g, 2, 4450, 1000, t, 21, "TransportMarkCode"), B(g, 2, 3100, 600, t, 20, "TransportKindCode"),
        B(g, 4, 4450, 1000, t, 29, "TransportMarkCode2"), B(g, 3, 4450, 1000, t, 28, "TransportMarkCode1"),
        B(g, 4, 3100, 600, t, 27, "TransportKindCode2"), B(g, 3, 3100, 600, t, 26, "TransportKindCode1"),
        B(g, 4, 6000, 2200, t, 25, "VIN2"), B(g, 3, 6000, 2200, t, 24, "VIN1"), B(g, 1, 4100, 1500, t, 15, "TC_COUNTRY"),
        B(g, 1, 3600, 450, t, 13, "TC_ABC2"), B(g, 5, 1950, 7800, "tGoods", 8, "G3161"),
        B(g, 3, 1050, 1500, t, 5, "N_TRAILER"), B(g, 2, 1050, 1500, t, 4, "N_TR"), B(g, 1, 1450, 500, t, 2, "G26"),
        B(g, 1, 8050, 1700, t, 8, "TC_VOLUME"), B(g, 2, 6000, 2200, t, 9, "VIN"), B(g, 4, 1050, 1500, t, 10, "N_TRAILER2"),
        L(g, 4, 2650, 400, "Тип"), L(g, 4, 3800, 600, "Марка"), L(g, 4, 5550, 400, "VIN"), L(g, 3, 5550, 400, "VIN"),
        L(g, 3, 2650, 400, "Тип"), L(g, 3, 3800, 600, "Марка"), L(g, 2, 2650, 400, "Тип"), L(g, 2, 3800, 600, "Марка"),
        L(g, 1, 2050, 1500, "Страна регистр."), L(g, 5, 0, 1900, "Номера контейнеров"), L(g, 1, 0, 1400, "Вид транспорта"),
        L(g, 2, 0, 1000, "Основное"), L(g, 3, 0, 1000, "Прицеп"), L(g, 1, 5700, 2300, "Объём груз. отделений  "),
        L(g, 2, 5550, 400, "VIN"), L(g, 4, 0, 1000, "Прицеп-2"),
    });
    g = "Frame2_7";
    // The totals over all consignments, next to the totals for each office in Frame4. Both sets
    // use the array tGoods, here with the indexes 30 to 33.
    c.insert(c.end(), {
        Caption(g, "Всего по МДП (по всем накладным)"),
        B(g, 2, 2050, 1500, "tGoods", 30, "G35_NTF"), B(g, 1, 4900, 700, "tGoods", 31, "SPECIF_GDS"),
        B(g, 1, 1350, 700, "tGoods", 32, "G05"), B(g, 2, 6400, 1500, "tGoods", 33, "G222"),
        L(g, 2, 0, 2000, "Общий вес брутто, кг "), L(g, 1, 2150, 2700, "Всего товаров по отгруз. спец."),
        L(g, 2, 3650, 2700, "Общая стоимость, доллары США "), L(g, 1, 0, 1300, "Всего товаров "),
    });
    g = "Frame2_6";
    // Row 0 is shared by the caption up to 5000, the sample button from 5200 to 6500, the carrier
    // button from 6600 to 8100 and the "для XML" box from 8700.
    c.insert(c.end(), {
        Caption(g, "Декларант (Принципал, Экспедитор)"),
        B(g, 1, 1350, 8400, "tExpeditor", 0, "FAGENTNAME"), Button(g, 0, 5200, 1300, 1, "= Образец"),
        Button(g, 0, 6600, 1500, 0, "= Перевозчик"), X(g, 0, 8700, 5),
        L(g, 1, 0, 1300, "Наименование"),
    });
    // FAGENTADDR here and the five boxes of the next panel are, with FAGENTNAME, the targets of
    // both buttons. Renaming one of these fields means changing the lists in Tir_XxForm.cpp too.
    g = "picPrincAddr_1";
    c.insert(c.end(), {T(g, 0, 650, 9100, "tExpeditor", 1, "FAGENTADDR"), L(g, 0, 0, 600, "Адрес")});
    g = "picPrincAddr_0";
    c.insert(c.end(), {
        B(g, 0, 4250, 2400, "tExporter", 31, "Princ_Region"), B(g, 0, 2750, 900, "tExporter", 30, "Princ_PostalCode"),
        B(g, 1, 450, 9300, "tExporter", 45, "Princ_StreetHouse"), B(g, 0, 7400, 2350, "tExporter", 44, "Princ_City"),
        B(g, 0, 1450, 500, "tExporter", 41, "Princ_CountryCode"),
        L(g, 0, 2050, 650, "индекс"), L(g, 0, 3750, 450, "обл."), L(g, 0, 6750, 600, "город"), L(g, 1, 0, 400, "ул."),
        L(g, 0, 0, 1400, "Адрес:  страна"),
    });
    c.push_back(Caption("Frame6", "Прочие документы, представленные с МДП (сертификаты, разрешения)"));
    // One caption line and five grid lines make up the 6 lines of Frame6.
    c.push_back(Grid("Frame6", 1, "GridPresDocs", 5));
}

// The columns are name, index, parent, x, row, width and lines. Frame7 takes rows 0 to 2, so
// Frame2_13 starts on 3, Frame2_14 on 6 and Frame4 on 9; the last group starts on 73 with 6 lines,
// which makes 79. A group that grows by a line pushes down each later group in Frame1, and its
// parent's height if it is nested. Parents stand before their children.
const std::vector<Group> &groups()
{
    // Groups in Frame1 one below the other; a picture pair's two sets at one place.
    static const std::vector<Group> list = {
        {"Frame7", -1, F1, 0, 0, W, 3},
        {"Frame2", 13, F1, 0, 3, W, 3},
        {"Frame2", 14, F1, 0, 6, W, 3},
        {"Frame4", -1, F1, 0, 9, W, 6},
        {"Frame2", 0, F1, 0, 15, W, 4},
        {"picDestinationAddr", 1, "Frame2_0", 0, 2, W, 2},
        {"picDestinationAddr", 0, "Frame2_0", 0, 2, W, 2},
        {"Frame5", -1, F1, 0, 19, W, 1},
        {"Frame3", -1, F1, 0, 20, W, 18},
        {"Frame2", 1, "Frame3", 0, 1, W, 5},
        {"picCsgnrAddr", 1, "Frame2_1", 0, 3, W, 2},
        {"picCsgnrAddr", 0, "Frame2_1", 0, 3, W, 2},
        {"Frame2", 2, "Frame3", 0, 6, W, 5},
        {"picCsgnee1Addr", 0, "Frame2_2", 0, 3, W, 2},
        {"picCsgnee1Addr", 1, "Frame2_2", 0, 3, W, 2},
        {"Frame2", 9, F1, 0, 38, W, 5},
        {"Frame2", 8, F1, 0, 43, W, 9},
        {"picPrecedDoc", 0, "Frame2_8", 4550, 8, 5200, 1},
        {"picPrecedDoc", 1, "Frame2_8", 4550, 8, 5200, 1},
        {"Frame2", 5, F1, 0, 52, W, 8},
        {"picCarrierAddr", 0, "Frame2_5", 0, 3, W, 2},
        {"picCarrierAddr", 1, "Frame2_5", 0, 3, W, 2},
        {"picCarrierPerson", 0, "Frame2_5", 0, 5, W, 3},
        {"picCarrierPerson", 1, "Frame2_5", 0, 5, W, 3},
        {"Frame2", 10, F1, 0, 60, W, 6},
        {"Frame2", 7, F1, 0, 66, W, 3},
        {"Frame2", 6, F1, 0, 69, W, 4},
        {"picPrincAddr", 1, "Frame2_6", 0, 2, W, 2},
        {"picPrincAddr", 0, "Frame2_6", 0, 2, W, 2},
        {"Frame6", -1, F1, 0, 73, W, 6},
    };
    return list;
}

const std::vector<Cell> &cells()
{
    // Built once, on the first call, and kept for later windows. The add functions run in the
    // order of groups, so a new group is easy to place in both.
    static const std::vector<Cell> list = [] {
        std::vector<Cell> c;
        addHeaderGroups(c);
        addConsignments(c);
        addCarnetAndGoods(c);
        addCarrier(c);
        addVehiclesTotalsPrincipal(c);
        return c;
    }();
    return list;
}

const std::vector<Part> &parts()
{
    // This page defines no parts, but Table still takes the list.
    static const std::vector<Part> none;
    return none;
}

} // namespace

// The three lists are static and last until the program ends, so opening another window builds
// none of them again.
Table table() { return {parts(), groups(), cells()}; }

// Returns the name without the panel number; the window appends _0 and _1. Index 6, the box in
// Frame2_0, gives picDestinationAddr. The numbers have to match those given to X above.
const char *picturePair(int index)
{
    switch (index) {
    case 0: return "picCsgnrAddr";
    case 1: return "picCsgnee1Addr";
    case 4: return "picCarrierAddr";
    case 5: return "picPrincAddr";
    case 6: return "picDestinationAddr";
    case 7: return "picCarrierPerson";
    case 8: return "picPrecedDoc";
    // Covers 2 and 3, which have no box on this page, and the caller stops at null.
    default: return nullptr;
    }
}

} // namespace Tir_XxFormLayout
