#include "foundation/text/CodePage.h"
#include "platform/printprocessor/FormFile.h"
#include "platform/printprocessor/ReportFile.h"

#include <gtest/gtest.h>

namespace {

// One faulty input with the line, counted from 1, and the message the reader must report. In the
// form table an empty text means that the wording is not compared.
struct Broken
{
    const char *bytes;
    int line;
    const char *text;
};

TEST(ReportFileReader, NamesTheLineOfEachFault)
{
    const Broken cases[] = {
        {"[Dir]\r\nRoot=C:\\\r\n", 1, "нет раздела [Report]"},
        {"[Report]\r\nBlank=1\r\n", 1, "не указаны полосы страниц (Bands)"},
        {"[Report]\r\nBands=A\r\n", 2, "нет раздела [Band A]"},
        {"[Report\r\n", 1, "неверный заголовок раздела"},
        {"; comment\r\nloose text\r\n", 2, "строка не является ни заголовком раздела, ни ключом"},
        {"[Report]\r\nBlank=yes\r\nBands=A\r\n", 2, "Blank должно быть 0 или 1"},
        {"[Report]\r\nBands=A\r\n[Band A]\r\nField.X=1\r\n", 3, "не указана страница формы (Page)"},
        {"[Report]\r\nBands=A\r\n[Band A]\r\nPage=P\r\nPerPage=0\r\n", 5, "PerPage должно быть целым числом не меньше 1"},
        {"[Report]\r\nBands=A\r\n[Band A]\r\nPage=P\r\nColour=red\r\n", 5, "неизвестный ключ 'Colour'"},
        {"[Report]\r\nBands=A\r\n[Band A]\r\nPage=P\r\nItem.X=GetFieldVal(2,\"X\")\r\n", 5,
         "поля записей (Item.) и поиск (Find) требуют набора записей (Records)"},
        {"[Report]\r\nBands=A\r\n[Band A]\r\nPage=P\r\nField.X=getfieldval(1,\"X\")\r\n", 5,
         "Field.X: неизвестный запрос 'getfieldval'"},
        {"[Report]\r\nBands=A\r\n[Band A]\r\nPage=P\r\nField.X=\"open\r\n", 5, "Field.X: не закрыты кавычки"},
        {"[Report]\r\nBands=A\r\n[Band A]\r\nPage=P\r\nField.X=UCase(\"a\") \"b\"\r\n", 5, "Field.X: лишний текст с позиции 12"},
        {"[Report]\r\nBands=A\r\n[Band A]\r\nPage=P\r\nWhen=1 = \r\n", 5, "When: выражение оборвано"},
        {"[Report]\r\nMode=Design\r\n", 2, "неизвестный режим 'Design'"},
    };
    // The input is printed with each failed check, since the loop alone would not tell which case
    // broke.
    for (const Broken &c : cases) {
        PrintFileError error;
        EXPECT_FALSE(ReportFiles::parse(c.bytes, QStringLiteral("R.RPT"), &error)) << c.bytes;
        EXPECT_EQ(error.line, c.line) << c.bytes;
        EXPECT_EQ(error.text, QString::fromUtf8(c.text)) << c.bytes;
    }
}

TEST(ReportFileReader, ReadsCodePage1251AndTheFirstOfRepeatedKeys)
{
    // Section and key names are written in mixed case on purpose: [report], bands and [BAND A]
    // must still be found. The bytes are converted first because the reader expects code page
    // 1251, not UTF-8.
    const QByteArray bytes = CodePage::toCp1251(
        QStringLiteral("[report]\r\nbands = A\r\n[Dir]\r\nRoot=C:\\JEP\\\r\n[BAND A]\r\npage=P\r\nPage=Q\r\n"
                       "Field.X=\"Лист \"\"\" & UCase(\"а\") = \"b\"\r\n"));
    PrintFileError error;
    const auto report = ReportFiles::parse(bytes, QStringLiteral("R.RPT"), &error);
    ASSERT_TRUE(report) << error.message().toStdString();
    ASSERT_EQ(report->bands.size(), 1);
    // The band has both page=P and Page=Q; the names count as the same key and the first value
    // wins.
    EXPECT_EQ(report->bands.first().page, QStringLiteral("P"));
    const ReportExpression &x = report->bands.first().fields.first().value;
    EXPECT_EQ(x.kind, ReportExpression::Equal); // "&" binds closer than "="
    // The top node is the comparison, its first argument is the join, and that join's first
    // argument is the quoted text. A doubled quote inside quotes stands for one quote character.
    EXPECT_EQ(x.args.at(0).args.at(0).text, QStringLiteral("Лист \""));
}

TEST(ReportExpressions, JoinsConditionsAndCallsEvaluateThroughTheHost)
{
    QStringList asked;
    // Notes each request with its first argument. UCase is really carried out; any other name gets
    // 0, so IsEOF(2) counts as false.
    const auto host = [&](const QString &name, const QVariantList &args) -> QVariant {
        asked.append(name + u'(' + args.value(0).toString() + u')');
        return name == QLatin1String("UCase") ? QVariant(args.value(0).toString().toUpper()) : QVariant(0);
    };
    struct Case { const char *source; const char *value; };
    // Join takes its separator first and skips empty parts, so "a", "" and "B" give "a, B" with no
    // doubled comma. Comparisons turn into 1 or 0 when joined to text, which makes "x10"; they
    // need the parentheses because "&" would otherwise bind first.
    const Case cases[] = {
        {"Join(\", \", \"a\", \"\", UCase(\"b\"))", "a, B"},
        {"If(IsEOF(2), \"yes\", \"no\")", "no"},
        {"If(Not(IsEOF(2)), 1.5, 2)", "1.5"},
        {"\"x\" & (1 = 1) & (\"a\" <> \"a\")", "x10"},
        {"-12 & \"/\" & 100000000000000000000000", "-12/1e+23"}, // past a whole number's range: no overflow
    };
    for (const Case &c : cases) {
        QString why;
        const auto e = ReportExpressions::parse(QString::fromUtf8(c.source), &why);
        // The parser returns nothing on a fault, so this must stop the test before e is
        // dereferenced.
        ASSERT_TRUE(e) << c.source << why.toStdString();
        EXPECT_EQ(ReportExpressions::toText(ReportExpressions::evaluate(*e, host)), QString::fromUtf8(c.value)) << c.source;
    }
    // If asks only the branch it takes
    EXPECT_FALSE(asked.contains(QStringLiteral("UCase(yes)")));
    QString why;
    // The brackets are balanced, so the nesting depth alone is the reason for refusal.
    EXPECT_FALSE(ReportExpressions::parse(QString(200, u'(') + u'1' + QString(200, u')'), &why));
    EXPECT_EQ(why, QStringLiteral("слишком глубокая вложенность"));
}

TEST(FormFileReader, NamesTheLineOfEachFault)
{
    const Broken cases[] = {
        {"", 1, "нет корневого элемента form"},
        {"<layout/>", 1, "корневой элемент должен называться form"},
        {"<form>\n</form>", 2, "в форме нет страниц"},
        {"<form>\n<page/>\n</form>", 2, "у страницы нет имени"},
        {"<form>\n<page name=\"A\">\n<field name=\"F\" x=\"1\" y=\"1\" w=\"-2\" h=\"1\"/>", 3, "неверное значение w=\"-2\""},
        {"<form>\n<page name=\"A\">\n<field name=\"F\" x=\"1\" y=\"1\" w=\"2\"/>", 3, "у элемента field нет атрибута h"},
        {"<form>\n<page name=\"A\">\n<field name=\"F\" x=\"1\" y=\"1\" w=\"2\" h=\"1\" align=\"justify\"/>", 3,
         "неверное выравнивание 'justify'"},
        {"<form>\n<page name=\"A\">\n<field name=\"F\" x=\"1\" y=\"1\" w=\"2\" h=\"1\"/>\n"
         "<field name=\"F\" x=\"1\" y=\"1\" w=\"2\" h=\"1\"/>", 4, "поле 'F' указано дважды"},
        {"<form>\n<page name=\"A\">\n<circle/>", 3, "неизвестный элемент 'circle'"},
        {"<form>\n<page name=\"A\" width=\"nan\">", 2, "неверное значение width=\"nan\""},
        {"<form>\n<page name=\"A\">\n<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">\n</form>", 4, ""},
    };
    for (const Broken &c : cases) {
        PrintFileError error;
        EXPECT_FALSE(FormFiles::parse(c.bytes, QStringLiteral("F.LYD"), &error)) << c.bytes;
        EXPECT_EQ(error.line, c.line) << c.bytes;
        // The mismatched end tag in the last case leaves the wording open; there the line and a
        // non-empty text are enough.
        if (*c.text) {
            EXPECT_EQ(error.text, QString::fromUtf8(c.text)) << c.bytes;
        }
        EXPECT_FALSE(error.text.isEmpty());
    }
}

TEST(FormFileReader, WritesWhatItReads)
{
    // Sets attributes on the page, a drawn line, a rectangle, a caption and a field, plus a value
    // with a line break and an escaped ampersand.
    const QByteArray xml = "<form><page name=\"P\" width=\"148\" height=\"210\" dx=\"0.5\" dy=\"-1\">"
                           "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" width=\"0.3\"/><rect x=\"5\" y=\"6\" w=\"7\" h=\"8\"/>"
                           "<caption x=\"1\" y=\"1\" w=\"9\" h=\"3\" size=\"6\" bold=\"1\">Графа &amp; 1</caption>"
                           "<field name=\"G31_1\" x=\"10.5\" y=\"20\" w=\"100\" h=\"24\" size=\"8\" align=\"right\" lines=\"6\" step=\"4\"/>"
                           "<value field=\"G31_1\">Товар\nмест 2</value></page></form>";
    PrintFileError error;
    const auto first = FormFiles::parse(xml, QStringLiteral("F.LYD"), &error);
    ASSERT_TRUE(first) << error.message().toStdString();
    const auto again = FormFiles::parse(FormFiles::toXml(*first), QStringLiteral("F.LYD"), &error);
    ASSERT_TRUE(again) << error.message().toStdString();
    // Equal output from both passes shows that writing is stable, but not that the first read kept
    // everything. The checks below therefore compare the second form with the source values.
    EXPECT_EQ(FormFiles::toXml(*again), FormFiles::toXml(*first));
    const FormPage &p = again->pages.first();
    EXPECT_EQ(p.size, QSizeF(148, 210));
    EXPECT_EQ(p.offset, QPointF(0.5, -1));
    // Lines, rectangles and captions share one list in file order, so the caption is at index 2.
    ASSERT_EQ(p.blank.size(), 3);
    EXPECT_EQ(p.blank.at(2).text, QStringLiteral("Графа & 1"));
    EXPECT_TRUE(p.blank.at(2).style.bold);
    const FormField &f = p.fields.first();
    EXPECT_EQ(f.rect, QRectF(10.5, 20, 100, 24));
    EXPECT_EQ(f.style.align, QStringLiteral("right"));
    EXPECT_EQ(f.lines, 6);
    EXPECT_EQ(p.values.value(QStringLiteral("G31_1")), QStringLiteral("Товар\nмест 2"));
}

} // namespace
