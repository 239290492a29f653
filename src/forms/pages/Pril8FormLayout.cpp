/*
 * Describes two export pages as data: which column each box shows, whether it comes from the
 * header or the goods row, and which frame holds it. Each function builds its page through
 * PageLayout::make on the first call and returns that same object afterwards. No coordinates are
 * written here; order and nesting decide the places, so moving an entry moves its box on the
 * screen. The form constructors in PageForms.cpp take the tables from here, and their code finds
 * boxes by the column names used here.
 */
#include "forms/pages/PageForms.h"

namespace PageForms {

namespace {
using K = TdFormLayout::Kind;
}

// The export of goods in the customs programs' older format: one transport kind for all goods (G26).
const PageLayout::Page &Pril8Page()
{
    // Groups are stacked in the order listed, not by index: Frame2_2 comes first and Frame2_5
    // last. Two boxes fit on a line, so the 21 boxes of Frame2_2 need 11 lines, and with the title
    // and a closing row the frame takes 13 rows; Frame2_1 therefore starts at row 13. PRIM appears
    // twice, and the goods flag keeps them apart: tQEN_10 shows the goods row, tQEN_8 the header.
    // An array and index together name a control, so a pair must not be used twice on a page.
    // Pril8Form::afterLoad looks for the G26 box.
    static const PageLayout::Page page = PageLayout::make({
        {"Frame2", 2, "Frame1", "Товар",
         {{"G26", "tQEN", 11, false, "Код вида транспорта (общий для всех товаров)"},
          {"N_LOADREQ", "tQEN", 9, true, "Поручение на погрузку: №"},
          {"D_LOADREQ", "tDate", 4, true, "дата"},
          {"SHIPNAME", "tCustom", 6, true, "Судно"},
          {"G35_GTD", "tCustom", 5, true, "Брутто по ГТД, кг"},
          {"PRIM", "tQEN", 10, true, "Примечание"},
          {"N_LNP_OUT", "tQEN", 3, true, "ЛНП №"},
          {"CUSTOM_OUT", "tCustom", 2, true, "Код поста вывоза"},
          {"G37", "tQEN", 6, true, "Код процедуры"},
          {"MDP_LIST_N", "tQEN", 2, true, "лист МДП"},
          {"G07_NMDP", "tQEN", 0, true, "ДКД/МДП: №"},
          {"G53T", "tQEN", 7, true, "Тип документа"},
          {"DATA_OFF", "tDate", 6, true, "Дата вывоза"},
          {"G45", "tGoods", 10, true, "Таможенная стоимость"},
          {"G3161", "tGoods", 9, true, "Контейнер"},
          {"G32_DKDMDP", "tGoods", 6, true, "товар №"},
          {"G32", "tGoods", 0, true, "№"},
          {"G33", "tGoods", 1, true, "Код товара"},
          {"G35", "tGoods", 2, true, "Вес брутто, кг"},
          {"NTRANS", "tGoods", 4, true, "Номера транспортных средств"},
          {"G312", "tGoods", 3, true, "Описание"}}},
        {"Frame2", 1, "Frame1", "Получатель",
         {{"G082", "tExporter", 2, false, "Наименование"}, {"G083", "tExporter", 3, false, "Адрес"}}},
        {"Frame2", 0, "Frame1", "Отправитель",
         {{"G022", "tExporter", 0, false, "Наименование"}, {"G023", "tExporter", 1, false, "Адрес"}}},
        {"Frame2", 3, "Frame1", "Таможня отправления",
         {{"CODELNP_O", "tCustom", 13, false, "код там. органа"},
          {"NUM_LNP_O", "tCustom", 1, false, "ЛНП: №"},
          {"KODT_OTPR", "tCustom", 0, false, "Код таможни"}}},
        {"Frame2", 5, "Frame1", "ГТД",
         {{"CUSTOMPOST", "tCustom", 3, false, "Код таможни на границе"},
          {"G05", "tGoods", 5, false, "Всего товаров"},
          {"N_SHT", "tQEN", 4, false, "Номер штампа"},
          {"G06", "tGoods", 7, false, "Всего грузовых мест"},
          {"G07", "tQEN", 1, false, "Номер"},
          {"GTD_CUSTOM", "chkGTDInCust", -1, false, "Оригинал ГТД в таможне вывоза", K::Check},
          {"N_BLANK", "tQEN", 5, false, "Бланк"},
          {"PRIM", "tQEN", 8, false, "Примечание"},
          {"G542", "tDate", 0, false, "Дата выпуска"}}},
    });
    // The reference stays valid until the program ends because the page is a function-local
    // static, so a form may be opened many times without the layout being worked out again.
    return page;
}

// The export of goods from the format version 450 on: the transport kind per goods item (VIDTRANS).
const PageLayout::Page &GtdOutPage()
{
    // Frame1 names itself as parent; its five boxes stand on the page without a frame and take
    // rows 0 to 3, so Frame4 starts at row 4. Frame5, Frame2_4 and Frame2_5 name "Frame2_3" and
    // are placed below its boxes. That parent text must match the holder's name exactly, since a
    // group whose holder isn't found is never placed. Frame2_3 takes 22 rows: a title, 9 lines for
    // 17 boxes, 3 + 5 + 3 for the nested frames and a closing row. An empty caption still keeps
    // its width before the box.
    static const PageLayout::Page page = PageLayout::make({
        {"Frame1", -1, "Frame1", nullptr,
         {{"PRIM", "tGoods", 19, false, "Примечание общее"},
          {"G222_OUT", "tGoods", 14, false, "Общая таможенная стоимость по ГТД "},
          {"G05_OUT", "tGoods", 12, false, "Количество товаров, оформленных по ГТД "},
          {"G17A", "tExporter", 11, false, "Код страны назначения "},
          {"G17A_ABC2", "tExporter", 14, false, ""}}},
        {"Frame4", -1, "Frame1", "Таможня отправления (pril8)",
         {{"CODELNP_O", "tCustom", 0, false, "Код таможни на оттиске ЛНП "},
          {"NUM_LNP_O", "tQEN", 2, false, "№ ЛНП инспектора"}}},
        {"Frame3", -1, "Frame1", "ГТД",
         {{"G07", "tQEN", 1, false, "Номер"},
          {"GTD_CUSTOM", "chkGTDInCust", -1, false, "Оригинал ГТД -- в таможне вывоза", K::Check},
          {"G542", "tDate", 2, false, "Дата оформления"},
          {"N_BLANK", "tQEN", 0, false, "Номер бланка"}}},
        {"Frame2", 3, "Frame1", "Товар",
         {{"G32", "tGoods", 0, true, "№"},
          {"G33", "tGoods", 1, true, "Код ТНВЭД"},
          {"G312", "tGoods", 3, true, "Наименование товара"},
          {"TC_COUNTRY", "tGoods", 20, true, "Страна регистр."},
          {"TC_ABC2", "tGoods", 6, true, ""},
          {"PRIM", "tGoods", 7, true, "Примечание к товару"},
          {"G442", "tGoods", 15, true, "Номер ТТН"},
          {"G442D", "tDate", 7, true, "Дата ТТН"},
          {"G35", "tGoods", 2, true, "Вес брутто, кг"},
          {"G38", "tGoods", 16, true, "нетто, кг"},
          {"G37", "tQEN", 6, true, "Код процедуры"},
          {"G41A", "tGoods", 18, true, "Код доп. ед. изм. "},
          {"G315A", "tGoods", 17, true, "Количество в доп. ед. изм. "},
          {"G45", "tGoods", 10, true, "Таможенная стоимость "},
          {"G3161", "tGoods", 9, true, "Номера контейнеров "},
          {"VIDTRANS", "tGoods", 8, true, "Вид транспорта"},
          {"NTRANS", "tGoods", 4, true, "Номер тр. ср-ва "}}},
        {"Frame5", -1, "Frame2_3", "Возврат товара",
         {{"N_RETURN", "tQEN", 5, true, "Номер документа возврата товара"},
          {"D_RETURN", "tDate", 0, true, "Дата возврата"}}},
        {"Frame2", 4, "Frame2_3", "Вывоз товара",
         {{"N_LNP_OUT", "tQEN", 3, true, "Оформлен: номер ЛНП инспектора"},
          {"CUSTOM_LNP", "tCustom", 13, true, "код таможни на оттиске ЛНП "},
          {"DATA_OFF", "tDate", 6, true, "Дата вывоза "},
          {"CUSTOM_OUT", "tCustom", 2, true, "Код поста вывоза "},
          {"ID_PPP", "tQEN", 4, true, "Код приграничного пункта пропуска "}}},
        {"Frame2", 5, "Frame2_3", "Особенности морских перевозок товара",
         {{"N_LOADREQ", "tQEN", 9, true, "Номер поручения на погрузку"},
          {"D_LOADREQ", "tDate", 4, true, "Дата поручения на погрузку"}}},
        {"Frame2", 2, "Frame1", "Вывезенные товары",
         {{"G222", "tGoods", 13, false, "Общая таможенная стоимость вывезенных "},
          {"G05_FULL", "tGoods", 11, false, "Общее количество вывозов товаров "},
          {"G05", "tGoods", 5, false, "Количество факти- чески вывезенных "}}},
        {"Frame2", 1, "Frame1", "Получатель",
         {{"G17C", "tExporter", 10, false, "Код страны"},
          {"G17C_ABC2", "tExporter", 13, false, ""},
          {"G081", "tExporter", 9, false, "ИНН"},
          {"G082", "tExporter", 2, false, "Наименование"},
          {"G083", "tExporter", 3, false, "Адрес"}}},
        {"Frame2", 0, "Frame1", "Отправитель",
         {{"G022", "tExporter", 0, false, "Наименование"},
          {"G023", "tExporter", 1, false, "Адрес"},
          {"G021", "tExporter", 7, false, "ИНН"},
          {"KPP", "tExporter", 8, false, "КПП"},
          {"OGRN", "tExporter", 12, false, "ОГРН"},
          {"G024C", "tExporter", 4, false, "ОКПО"},
          {"G024A", "tExporter", 5, false, "Категория предприятия "},
          {"G024B", "tExporter", 6, false, "СОАТО"}}},
    });
    // VIDTRANS is a goods column on this page and G26 has no box, which is why
    // GTD_OUTForm::afterLoad reads the kind from the header row and updates just the VIDTRANS box.
    return page;
}

} // namespace PageForms
