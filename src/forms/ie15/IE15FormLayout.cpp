/*
 * Holds the header page as data: an ordered list of captioned frames, each listing its boxes.
 * Frames that describe a full party come from one shared pattern, the others are written out by
 * hand. The tables are built on first use and then handed out by reference. The optional list
 * refers to the boxes by column name alone, so its spelling must match the names in the frames.
 */
#include "forms/ie15/IE15FormLayout.h"

namespace IE15FormLayout {

// Joins prefix and suffix without a separator, so "CNOR" and "INN" give the column CNORINN. A
// field with an underscore, such as REPR_NAME, does not fit this pattern.
std::vector<Box> PartyBoxes(const QString &prefix)
{
    static const struct
    {
        const char *suffix;
        const char *caption;
        int chars;
    } parts[] = {{"NAME", "Название", 35},  {"CITY", "Город", 35}, {"PSTCOD", "Почтовый индекс", 15},
                 {"STREET", "Улица и № дома", 35}, {"CNTRY", "Страна", 3}, {"INN", "ИНН", 20}, {"KPP", "КПП", 9}};
    std::vector<Box> boxes;
    // The captions hold Cyrillic text and have to be decoded as UTF-8; the suffixes are plain
    // ASCII.
    for (const auto &p : parts)
        boxes.push_back({prefix + QLatin1String(p.suffix), QString::fromUtf8(p.caption), p.chars});
    return boxes;
}

const std::vector<Frame> &Frames()
{
    static const std::vector<Frame> frames = {
        {"Основные сведения",
         {{"IE015ID", "Номер ТД", 14},
          {"DH_DATE", "Дата", 10, BoxKind::Date},
          {"DPRTCUSTID", "Таможня отправления", 8},
          {"DSTNCUSTID", "Таможня назначения", 8},
          {"DH_DSTCNTR", "Страна назначения", 3},
          {"DH_EXPCNT", "Страна отправления", 3},
          {"DH_VRKPLCE", "Место", 0},
          {"DH_AUTHGD", "Общая информация", 17},
          {"DH_LOADPCL", "Код места погрузки", 17}}},
        {"Транспортные средства",
         {{"DH_INLANDT", "Вид внутри страны", 2},
          {"DH_DPRTID", "№ при отправлении", 30},
          {"DH_DPRTNTL", "Страна принадлежности при отправлении", 3},
          {"DH_ATBORD", "Вид на границе", 2},
          {"DH_CRSSID", "№ на границе", 30},
          {"DH_CRSSNTN", "Страна принадлежности на границе", 3},
          {"DH_CRSSTRT", "Вид при пересечении границы", 2},
          {"DH_CONTAIN", "Контейнер", 0, BoxKind::Check}}},
        {"Всего",
         {{"DH_LOADLST", "Отгрузочных листов", 6},
          {"DH_TTLGRSS", "Вес брутто", 12},
          {"TNETMASS", "Вес нетто", 12},
          {"DH_PCKTTL", "Упаковок", 6},
          {"DH_TTLGOOD", "Товаров", 6},
          {"GRNT_COUNT", "Гарантийных документов", 6},
          {"NUMB_SEALS", "Печатей", 6}}},
        {"Грузоотправитель", PartyBoxes(QStringLiteral("CNOR"))},
        {"Грузополучатель", PartyBoxes(QStringLiteral("CNEE"))},
        {"Принципал", PartyBoxes(QStringLiteral("PRCP"))},
        {"Авторизованный грузополучатель", {{"ACNSEEINN", "ИНН", 20}, {"ACNSEEKPP", "КПП", 9}}},
        {"Представитель", {{"REPR_NAME", "Название", 35}, {"REPR_CPCTY", "Размещение", 35}}},
    };
    return frames;
}

const std::vector<const char *> &OptionalBoxes()
{
    // The party fields are spelled out in full here, so a changed prefix or suffix in the frames
    // needs the same change in this list.
    static const std::vector<const char *> boxes = {"DH_LOADPCL", "DH_CRSSTRT", "CNORINN",   "CNORKPP", "CNEEINN",
                                                    "CNEEKPP",    "ACNSEEINN",  "ACNSEEKPP", "PRCPINN", "PRCPKPP"};
    return boxes;
}

} // namespace IE15FormLayout
