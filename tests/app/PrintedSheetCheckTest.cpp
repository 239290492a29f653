#include "ProgramHome.h"

#include "forms/declaration/TdFormLayout.h"
#include "printing/dialogs/PrintForm.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <utility>

namespace {

constexpr int kMainSheet = 0;
constexpr int kAdditionalSheets = 1;
constexpr int kGoodsList = 4;

// The boxes of the blank, in millimetres from the sheet's top left corner, as the form files
// TD1.LYD (main sheet), TD2.LYD (additional sheet) and SPTOV.LYD (goods list) draw them.
struct Box
{
    const char *name;
    QRectF mm;
};

const Box kMainBoxes[] = {
    {"1", {105, 8, 95, 9}},     {"2", {10, 8, 95, 26}},       {"3", {105, 17, 22, 8}},  {"4", {127, 17, 23, 8}},
    {"5", {105, 25, 22, 9}},    {"6", {127, 25, 23, 9}},      {"7", {150, 17, 50, 17}}, {"8", {10, 34, 95, 26}},
    {"18", {10, 60, 80, 8}},    {"19", {90, 60, 15, 8}},      {"15", {105, 60, 55, 8}}, {"15a", {160, 60, 20, 8}},
    {"17a", {180, 60, 20, 8}},  {"17", {105, 68, 95, 8}},     {"22", {10, 76, 60, 8}},  {"25", {70, 76, 17, 8}},
    {"26", {87, 76, 18, 8}},    {"50", {10, 152, 125, 32}},   {"C", {135, 152, 65, 32}}, {"52", {10, 191, 95, 12}},
    {"53", {105, 191, 95, 12}}, {"D", {10, 203, 95, 38}},     {"A", {105, 203, 95, 38}},
    {"Обязательство", {10, 241, 95, 44}},                     {"54", {105, 241, 95, 44}},
};

// A goods block (boxes 31 to 44) from its top: at 84 on the main sheet, at 28, 98 and 168 on an
// additional sheet.
const Box kGoodsBoxes[] = {
    {"31", {10, 0, 120, 40}},  {"32", {130, 0, 20, 8}},   {"33", {150, 0, 50, 8}}, {"35", {150, 8, 50, 8}},
    {"38", {150, 16, 50, 8}},  {"40", {130, 24, 70, 8}},  {"41", {130, 32, 20, 8}}, {"42", {150, 32, 50, 8}},
    {"44", {10, 40, 190, 28}},
};

// The goods list: its parties and, for item k, its row from 56 + 16 (k - 1), 16 mm high.
const Box kListBoxes[] = {
    {"Документ", {10, 19, 190, 7}}, {"Отправитель", {10, 27, 95, 19}}, {"Получатель", {105, 27, 95, 19}},
};
const Box kListColumns[] = {
    {"№", {10, 0, 10, 16}},      {"Код товара", {20, 0, 22, 16}}, {"Описание", {42, 0, 86, 16}},
    {"Мест", {128, 0, 14, 16}},  {"Брутто", {142, 0, 20, 16}}, {"Стоимость", {180, 0, 20, 16}},
};
// The goods list's total gross weight, under the rows.
const QRectF kListTotalGross {142, 247, 20, 8};

QRectF sheetBox(const char *name, double goodsTop = -1)
{
    for (const Box &b : kMainBoxes)
        if (goodsTop < 0 && QString::fromUtf8(b.name) == QString::fromUtf8(name))
            return b.mm;
    for (const Box &b : kGoodsBoxes)
        if (goodsTop >= 0 && QString::fromUtf8(b.name) == QString::fromUtf8(name))
            return b.mm.translated(0, goodsTop);
    ADD_FAILURE() << "no box " << name;
    return {};
}

QRectF listBoxOf(const char *name, int item = 0)
{
    for (const Box &b : kListBoxes)
        if (item == 0 && QString::fromUtf8(b.name) == QString::fromUtf8(name))
            return b.mm;
    for (const Box &b : kListColumns)
        if (item > 0 && QString::fromUtf8(b.name) == QString::fromUtf8(name))
            return b.mm.translated(0, 56 + 16 * (item - 1));
    ADD_FAILURE() << "no column " << name;
    return {};
}

// One word of a PDF's text layer and where it stands, in millimetres.
struct Word
{
    int page;
    QRectF mm;
    QString text;
};

// The words of every page of a PDF as pdftotext reads them, in its reading order.
QList<Word> wordsOf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext did not read " << pdf.toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    QList<Word> words;
    QXmlStreamReader xml(p.readAllStandardOutput());
    int page = 0;
    const double mm = 25.4 / 72;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            const double x0 = a.value(QLatin1String("xMin")).toDouble(), y0 = a.value(QLatin1String("yMin")).toDouble();
            const double x1 = a.value(QLatin1String("xMax")).toDouble(), y1 = a.value(QLatin1String("yMax")).toDouble();
            words << Word {page, QRectF(x0 * mm, y0 * mm, (x1 - x0) * mm, (y1 - y0) * mm), xml.readElementText()};
        }
    }
    return words;
}

// The text of a page within a rectangle: its words whose middle lies inside, line by line from
// the top and each line from the left, joined by blanks.
QString textIn(const QList<Word> &words, int page, const QRectF &mm)
{
    QList<Word> inside;
    for (const Word &w : words)
        if (w.page == page && mm.contains(w.mm.center()))
            inside << w;
    std::sort(inside.begin(), inside.end(),
              [](const Word &a, const Word &b) { return a.mm.center().y() < b.mm.center().y(); });
    // words less than 1.2 mm apart in height stand on one line
    QList<std::pair<int, const Word *>> placed;
    int line = 0;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        if (i > 0 && inside[i].mm.center().y() - inside[i - 1].mm.center().y() > 1.2)
            ++line;
        placed.append({line, &inside[i]});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second->mm.left() < b.second->mm.left();
    });
    QStringList texts;
    for (const auto &p : placed)
        texts << p.second->text;
    return texts.join(QLatin1Char(' '));
}

QString oneLine(const QString &text)
{
    return text.simplified();
}

// A box typed into: the column it is bound to and the keys.
struct Typed
{
    const char *field;
    const char *keys;
};

class PrintedSheetCheck : public ProgramHome
{
protected:
    // The control bound to a column on the declaration form.
    QWidget *boundBox(const char *field, bool goods) const
    {
        for (const TdFormLayout::Cell &c : TdFormLayout::cells())
            if (c.field && c.array && c.goods == goods && qstrcmp(c.field, field) == 0)
                return control(TdFormLayout::controlName(c.array, c.index).toLatin1().constData());
        ADD_FAILURE() << "no box bound to " << field;
        return nullptr;
    }

    // Typed into as a user does, and left with Tab.
    void typeInto(const Typed &t, bool goods)
    {
        SCOPED_TRACE(t.field);
        QWidget *box = boundBox(t.field, goods);
        type(box, u(t.keys));
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }

    // "Печать" of one form with the blank onto the program's printer; the path of the PDF it wrote.
    QString printToPdf(int form)
    {
        PrintForm::setAnswerer([form](PrintForm &dialog) {
            for (int n : PrintForm::FormNumbers())
                if (QCheckBox *tick = dialog.chkDoc.value(n))
                    tick->setChecked(n == form);
            if (QCheckBox *blank = dialog.WithBlank.value(form))
                blank->setChecked(true);
            dialog.optToWin.at(1)->setChecked(true);
            dialog.cmdPrint->click();
        });
        const int before = int(sheets.jobs().size());
        trigger("cmdPrint");
        PrintForm::setAnswerer({});
        EXPECT_EQ(sheets.jobs().size(), before + 1) << answers.texts().join(QLatin1Char('|')).toStdString();
        return printedPdf(int(sheets.jobs().size()));
    }

    // Where the program's printer of this test put the PDF of its job n (from 1).
    QString printedPdf(int job) const { return home.filePath(QStringLiteral("printed/job%1.pdf").arg(job)); }
};

// Every checked value is on the sheet inside its box, whole, as typed.
void expectIn(const QList<Word> &words, int page, const QRectF &box, const QString &expected, const char *what)
{
    const QString inside = oneLine(textIn(words, page, box));
    EXPECT_TRUE(inside.contains(oneLine(expected))) << what << ": \"" << expected.toStdString() << "\" not in \""
                                                    << inside.toStdString() << "\"";
}

} // namespace

// A declaration of three goods with every box its sheets print typed into the real window,
// printed to PDF through "Печать" and read back: every value stands in its box of the blank.
TEST_F(PrintedSheetCheck, EveryTypedValueIsInItsBoxOfTheSheets)
{
    gProcessFirmsOnUnload = false;
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    ASSERT_TRUE(declarationForm());

    // item k: description, code, places, gross weight, amount, previous document
    struct Item
    {
        const char *description, *code, *places, *gross, *grossPrinted, *amount, *amountPrinted, *previous;
    } items[] = {
        {"Станки токарные с ЧПУ", "8458110000", "4", "1250.5", "1250,500", "980,25", "USD 980,25", "10216100/011226/0000001"},
        {"Häfele мебельная фурнитура", "8302420000", "12", "36.075", "36,075", "1500", "USD 1500,00", "10216100/011226/0000002"},
        {"Кабель силовой", "8544499101", "2", "310", "310,000", "", "", "10216100/011226/0000003"},
    };
    for (int k = 1; k <= 3; ++k) {
        const Item &it = items[k - 1];
        if (k > 1)
            addGoodsItem();
        typeInto({"G312", it.description}, true);
        typeInto({"G33", it.code}, true);
        typeInto({"G311", it.places}, true);
        typeInto({"G35", it.gross}, true);
        if (*it.amount)
            typeInto({"G42", it.amount}, true);
        typeInto({"G40", it.previous}, true);
        typeInto({"G313", "БЕЗ МАРКИРОВКИ"}, true);
        const QByteArray container = "MSCU123456" + QByteArray::number(k);
        typeInto({"G318", container.constData()}, true);
        typeInto({"AddG312", "ГАБАРИТНЫЙ ГРУЗ"}, true);
        typeInto({"G446Add", "ПРОВЕРЕНО"}, true);
        typeGridRow(box<TDBGrid>("grdPresDocs"), {{QStringLiteral("DocCode"), QStringLiteral("02015")},
                                                  {QStringLiteral("DocNum"), u("CMR-%1").arg(k)},
                                                  {QStringLiteral("DocDate"), QStringLiteral("01.12.2026")}});
    }

    const Typed header[] = {
        {"G021", "7701234567"},   {"KPP", "770101001"},     {"SenderOgrn", "1027700132195"},
        {"G022", "Häfele GmbH & Co. KG"},                   {"G023", "Nagold, Adolf-Häfele-Str. 1"},
        {"ReceivOgrn", "1037800012345"}, {"G01MPO", "1"},
        {"G082", "ООО \"Вектор\""}, {"G083", "Санкт-Петербург, Невский пр., 28"},
        {"NLIST", "2"},           {"G04", "5"},             {"G06", "18"},
        {"G07", "10216100/191226/0001234"},
        {"G181", "А123ВС77/АВ1234 77"}, {"G182_ABC2", "RU"}, {"G183", "2"}, {"G19", "1"},
        {"G15", "ГЕРМАНИЯ"},      {"G15C_ABC2", "DE"},      {"G17B", "РОССИЯ"}, {"G17C_ABC2", "RU"},
        {"G221", "840"},          {"G221_BUK", "USD"},      {"G222", "2480.25"},
        {"G251", "30"},           {"G26", "30"},
        {"G38_NTF", "1500.5"},
        {"FA_INN", "7703456789"}, {"FA_KPP", "770301001"},  {"FA_OGRN", "1027700000001"},
        {"FAGENTNAME", "ООО \"Транзит-Сервис\""},           {"FAGENTADDR", "Москва, ул. Лесная, 5"},
        {"G501", "ООО \"Автоперевозки\""},                  {"G502", "Тверь, ул. Заводская, 3"},
        {"D50_NLIC", "12/26"},    {"D50_DATE", "01.12.2026"},
        {"CODELNP_O", "10216100"},
        {"G52DOC", "ДОГОВОР ПОРУЧИТЕЛЬСТВА"}, {"G52CODE", "1"}, {"G52DATE", "15.11.2026"},
        {"STATIONOFF", "196007"}, {"StOFFName", "АВТОВО"}, {"RAILWAYST", "690105"}, {"RWSName", "ДОСТЫК"}, {"G53", "10206000"}, {"G531", "РОССИЯ"},
        {"A_PLACE", "СВХ ООО \"Терминал\"\nул. Портовая, 1"},
        {"FIO_DRIVER", "ИВАНОВ И.И."}, {"PASS_DRIVER", "45 01 123456"},
        {"SealQuantity", "3"},    {"SealType", "ПЛОМБА"},   {"NUM_PLOM", "1234567, 1234568, 1234569"},
        {"G504", "25.12.2026"},
        {"GA1", "10216100"},      {"GA2", "191226"},        {"GA3", "0001234"},
        {"ISWEAR", "1"},          {"DeliverTo", "10206000"}, {"REG_TIME", "21:33"},
        {"G541", "САНКТ-ПЕТЕРБУРГ"}, {"G542", "20.12.2026"},
    };
    setXmlMode(false); // the addresses and the driver as free text of the blank
    for (const Typed &t : header)
        typeInto(t, false);
    trigger("cmdSave");
    ASSERT_EQ(count(QStringLiteral("SELECT * FROM QENDOP WHERE ND=?"), {nd}), 3);

    // the main sheet
    const QList<Word> main = wordsOf(printToPdf(kMainSheet));
    ASSERT_FALSE(main.isEmpty());
    const struct
    {
        const char *box, *text;
    } onMain[] = {
        {"1", "ТТ ЭК 1"}, {"3", "1 2"}, {"4", "2 5"}, {"5", "3"}, {"6", "18"}, {"7", "10216100/191226/0001234"},
        {"2", "7701234567"}, {"2", "770101001"}, {"2", "1027700132195"}, {"2", "Häfele GmbH & Co. KG"},
        {"2", "Nagold, Adolf-Häfele-Str. 1"},
        {"8", "1037800012345"}, {"8", "ООО \"Вектор\""},
        {"8", "Санкт-Петербург, Невский пр., 28"},
        {"18", "2: А123ВС77/АВ1234 77"}, {"18", "RU"}, {"19", "1"},
        // Boxes 15 and 17 take the country's name from the reference as the code is left.
        {"15", "Германия"}, {"15a", "DE"}, {"17", "Россия"}, {"17a", "RU"},
        {"22", "USD"}, {"22", "2480,25"}, {"25", "30"}, {"26", "30"},
        {"50", "7703456789"}, {"50", "770301001"}, {"50", "1027700000001"}, {"50", "ООО \"Транзит-Сервис\""},
        {"50", "Москва, ул. Лесная, 5"}, {"50", "ООО \"Автоперевозки\""}, {"50", "Тверь, ул. Заводская, 3"},
        {"50", "12/26 ОТ 01.12.2026"},
        {"C", "10216100"}, {"52", "ДОГОВОР ПОРУЧИТЕЛЬСТВА 1 ОТ 15.11.2026"}, {"53", "10206000"}, {"53", "РОССИЯ"},
        {"A", "СВХ ООО \"Терминал\" ул. Портовая, 1"},
        {"D", "3"}, {"D", "ПЛОМБА"}, {"D", "1234567, 1234568, 1234569"}, {"D", "25.12.2026"},
        {"A", "10216100 191226 0001234"},
        {"Обязательство", "1 Обязуюсь доставить товар до срока в 10206000 21:33"},
        {"54", "САНКТ-ПЕТЕРБУРГ"}, {"54", "20.12.2026"},
    };
    for (const auto &v : onMain)
        expectIn(main, 1, sheetBox(v.box), u(v.text), v.box);
    // goods item 1 and the declaration's total net weight, in box 38 of the main sheet
    const double top = 84;
    expectIn(main, 1, sheetBox("31", top), u(items[0].description), "31");
    expectIn(main, 1, sheetBox("31", top), u("2-4"), "31");
    expectIn(main, 1, sheetBox("32", top), u("1"), "32");
    expectIn(main, 1, sheetBox("33", top), u(items[0].code), "33");
    expectIn(main, 1, sheetBox("35", top), u(items[0].grossPrinted), "35");
    expectIn(main, 1, sheetBox("38", top), u("всего 1500,500"), "38");
    expectIn(main, 1, sheetBox("42", top), u(items[0].amountPrinted), "42");
    expectIn(main, 1, sheetBox("40", top), u(items[0].previous), "40");
    expectIn(main, 1, QRectF(105, 76, 95, 8), u("196007 АВТОВО / 690105 ДОСТЫК"), "stations");
    for (const char *marks : {"ГАБАРИТНЫЙ ГРУЗ", "1-БЕЗ МАРКИРОВКИ", "3-MSCU1234561"})
        expectIn(main, 1, sheetBox("31", top), u(marks), "31");
    expectIn(main, 1, sheetBox("44", top), u("ПРОВЕРЕНО"), "44");
    expectIn(main, 1, sheetBox("44", top), u("02015-CMR-1 ОТ 01.12.2026"), "44");
    expectIn(main, 1, sheetBox("44", top), u("Водитель: ИВАНОВ И.И., 45 01 123456"), "44");

    // the additional sheet: items 2 and 3, the third place crossed or empty; no lone currency in 42
    const QList<Word> dop = wordsOf(printToPdf(kAdditionalSheets));
    ASSERT_FALSE(dop.isEmpty());
    expectIn(dop, 1, QRectF(105, 8, 95, 9), u("ТТ ЭК"), "1");
    expectIn(dop, 1, QRectF(105, 17, 22, 8), u("2 2"), "3");
    expectIn(dop, 1, QRectF(10, 8, 95, 17), u("Häfele GmbH & Co. KG"), "2/8");
    expectIn(dop, 1, QRectF(127, 17, 73, 8), u("10216100/191226/0001234"), "7");
    for (int k = 2; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Item &it = items[k - 1];
        const double at = 28 + 70 * (k - 2);
        expectIn(dop, 1, sheetBox("31", at), u(it.description), "31");
        expectIn(dop, 1, sheetBox("31", at), u("2-") + u(it.places), "31");
        expectIn(dop, 1, sheetBox("32", at), QString::number(k), "32");
        expectIn(dop, 1, sheetBox("33", at), u(it.code), "33");
        expectIn(dop, 1, sheetBox("35", at), u(it.grossPrinted), "35");
        expectIn(dop, 1, sheetBox("40", at), u(it.previous), "40");
        expectIn(dop, 1, sheetBox("44", at), u("02015-CMR-%1 ОТ 01.12.2026").arg(k), "44");
        EXPECT_EQ(oneLine(textIn(dop, 1, sheetBox("42", at)).remove(u("42 Фактурная стоимость"))), u(it.amountPrinted));
    }

    // the goods list: its document, the parties, every item's row and the total gross weight, which is box 35's sum
    const QList<Word> list = wordsOf(printToPdf(kGoodsList));
    ASSERT_FALSE(list.isEmpty());
    expectIn(list, 1, listBoxOf("Документ"), u("к транзитной декларации № 10216100/191226/0001234 от 20.12.2026"),
             "document");
    expectIn(list, 1, listBoxOf("Отправитель"), u("Häfele GmbH & Co. KG"), "sender");
    expectIn(list, 1, listBoxOf("Получатель"), u("ООО \"Вектор\""), "receiver");
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Item &it = items[k - 1];
        expectIn(list, 1, listBoxOf("№", k), QString::number(k), "№");
        expectIn(list, 1, listBoxOf("Код товара", k), u(it.code), "code");
        expectIn(list, 1, listBoxOf("Описание", k), u(it.description), "description");
        expectIn(list, 1, listBoxOf("Мест", k), u(it.places), "places");
        expectIn(list, 1, listBoxOf("Брутто", k), u(it.grossPrinted), "gross");
        if (*it.amount)
            expectIn(list, 1, listBoxOf("Стоимость", k), u(it.amountPrinted).remove(u("USD ")), "cost");
    }
    expectIn(list, 1, kListTotalGross, u("1596,575"), "total gross");
}

// A declaration typed in XML mode, as a new one opens: boxes 2 and 8 of the printed main sheet
// show the structured addresses, their parts joined.
TEST_F(PrintedSheetCheck, TheStructuredAddressesOfXmlModeArePrintedInBoxes2And8)
{
    gProcessFirmsOnUnload = false;
    ASSERT_FALSE(newDocument(0).isEmpty());
    ASSERT_TRUE(box<QCheckBox>("chkXmlView_2")->isChecked());
    typeInto({"G312", "Станки токарные"}, true);
    const Typed header[] = {
        {"G022", "ООО \"Вектор\""}, {"G02_City", "Москва"}, {"G02_StreetHouse", "ул. Тверская, 1"},
        {"G082", "Muster GmbH"},     {"G08_City", "Минск"},  {"G08_StreetHouse", "пр. Победителей 7"},
    };
    for (const Typed &t : header)
        typeInto(t, false);
    trigger("cmdSave");
    const QList<Word> main = wordsOf(printToPdf(kMainSheet));
    ASSERT_FALSE(main.isEmpty());
    expectIn(main, 1, sheetBox("2"), u("ООО \"Вектор\""), "2");
    expectIn(main, 1, sheetBox("2"), u("Москва,ул. Тверская, 1"), "2");
    expectIn(main, 1, sheetBox("8"), u("Muster GmbH"), "8");
    expectIn(main, 1, sheetBox("8"), u("Минск,пр. Победителей 7"), "8");
}
