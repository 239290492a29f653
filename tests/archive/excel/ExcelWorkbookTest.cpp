/*
 * Checks the reading of xlsx and xls files into sheets of text cells, and the refusal of files
 * that are no workbook or would cost too much. The tests write a file into a temporary home, pass
 * its path to Read, and look at the status before they touch the sheets. Most xlsx cases start
 * from one hand-written package and replace a single part of it, so the rest stays valid and the
 * replaced part decides the outcome. Refused files must give a status and no sheets, while a good
 * one gives its cells at the positions their references name.
 */
#include "platform/excel/ExcelWorkbook.h"

#include "WorkbookFixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

const QByteArray kMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// A package as a spreadsheet program writes it: sheets listed in another order than
// their parts, a rich-text shared string, an inline string, gaps in the cell
// references, a date style and a Boolean.
WorkbookFixtures::Parts handWrittenPackage()
{
    // The listed order is Товары, Пусто, the reverse of both the sheetId values and the part
    // numbers. The relationship id alone leads from a sheet to its part.
    const QByteArray workbook = "<workbook " + kMain
        + " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
          "<sheet name=\"Товары\" sheetId=\"2\" r:id=\"rId7\"/><sheet name=\"Пусто\" sheetId=\"1\" r:id=\"rId3\"/>"
          "</sheets></workbook>";
    // One target is relative to the folder xl, the other is absolute from the root of the package;
    // both forms have to resolve.
    const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId3\" Target=\"worksheets/sheet1.xml\"/>"
                            "<Relationship Id=\"rId7\" Target=\"/xl/worksheets/sheet2.xml\"/></Relationships>";
    // The goods sheet refers to these strings by position from 0. The second is split into two
    // runs that must be joined, and the third has blanks at both ends that must survive.
    const QByteArray shared = "<sst " + kMain
        + "><si><t>Код</t></si><si><r><t>Наиме</t></r><r><t>нование</t></r></si>"
          "<si><t xml:space=\"preserve\"> болты </t></si></sst>";
    // The s attribute of a cell is a position in cellXfs, not a format number: s="1" leads to
    // format 164, the date, and s="2" to an ordinary number format.
    const QByteArray styles = "<styleSheet " + kMain
        + "><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
          "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"4\"/></cellXfs></styleSheet>";
    // B1 and all of row 2 are absent, so a reader that counts elements instead of following the
    // references would shift the cells.
    const QByteArray goods = "<worksheet " + kMain
        + "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c>"
          "<c r=\"D1\" t=\"inlineStr\"><is><t>Дата</t></is></c></row>"
          "<row r=\"3\"><c r=\"A3\"><v>7318150000</v></c><c r=\"B3\" s=\"2\"><v>12.5</v></c>"
          "<c r=\"C3\" t=\"s\"><v>2</v></c><c r=\"D3\" s=\"1\"><v>46021</v></c><c r=\"E3\" t=\"b\"><v>1</v></c></row>"
          "<row r=\"4\"/></sheetData></worksheet>";
    const QByteArray empty = "<worksheet " + kMain + "><sheetData/></worksheet>";
    // The order matters because tests replace parts by index: 0 is the workbook, 2 the shared
    // strings, 4 the goods sheet.
    return {{QStringLiteral("xl/workbook.xml"), workbook},          {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
            {QStringLiteral("xl/sharedStrings.xml"), shared},       {QStringLiteral("xl/styles.xml"), styles},
            {QStringLiteral("xl/worksheets/sheet2.xml"), goods},    {QStringLiteral("xl/worksheets/sheet1.xml"), empty}};
}

TEST(ExcelWorkbook, XlsxCellsAreReadAsTextInSheetOrderAtTheirReferences)
{
    TempHome home;
    const QString path = home.filePath(QStringLiteral("goods.xlsx"));
    ASSERT_TRUE(WorkbookFixtures::WritePackage(path, handWrittenPackage()));

    const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(path);
    ASSERT_EQ(book.status, ExcelWorkbook::Status::Read) << book.reason.toStdString();
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("Товары"));
    EXPECT_EQ(book.sheets[1].name, QStringLiteral("Пусто"));
    EXPECT_TRUE(book.sheets[1].rows.isEmpty());

    const auto &rows = book.sheets[0].rows;
    ASSERT_EQ(rows.size(), 3); // the empty row 4 is dropped, the missing row 2 kept empty
    // The last used column is E, from the Boolean in row 3, so the header is padded to five cells.
    // B1 comes out as an empty text at its own place.
    EXPECT_EQ(rows[0], (QStringList {QStringLiteral("Код"), QString(), QStringLiteral("Наименование"),
                                     QStringLiteral("Дата"), QString()}));
    EXPECT_EQ(rows[1].join(QString()), QString());
    // Serial 46021 under the date style is 30.12.2025, written with dots although the format has
    // slashes; the Boolean 1 becomes ИСТИНА. The number with style 2 keeps its plain form.
    EXPECT_EQ(rows[2], (QStringList {QStringLiteral("7318150000"), QStringLiteral("12.5"), QStringLiteral(" болты "),
                                     QStringLiteral("30.12.2025"), QStringLiteral("ИСТИНА")}));
}

TEST(ExcelWorkbook, FilesThatAreNoWorkbookAreToldApart)
{
    TempHome home;
    EXPECT_EQ(ExcelWorkbook::Read(home.filePath(QStringLiteral("none.xls"))).status, ExcelWorkbook::Status::Missing);

    const QString text = home.filePath(QStringLiteral("text.xls"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Код;Наименование\n");
    file.close();
    // The extension does not settle the matter: the file exists, so it is not Missing, but its
    // content is no workbook.
    EXPECT_EQ(ExcelWorkbook::Read(text).status, ExcelWorkbook::Status::Unknown);

    // A zip without a workbook, and a compound document that holds no workbook stream.
    const QString zip = home.filePath(QStringLiteral("other.xlsx"));
    ASSERT_TRUE(WorkbookFixtures::WritePackage(zip, {{QStringLiteral("word/document.xml"), "<w/>"}}));
    EXPECT_EQ(ExcelWorkbook::Read(zip).status, ExcelWorkbook::Status::Unknown);

    const QString ole = home.filePath(QStringLiteral("broken.xls"));
    QFile oleFile(ole);
    ASSERT_TRUE(oleFile.open(QIODevice::WriteOnly));
    // The eight bytes are the signature of a compound document, so the file looks like an xls at
    // its start and fails only when its inner structure is read.
    oleFile.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'));
    oleFile.close();
    EXPECT_EQ(ExcelWorkbook::Read(ole).status, ExcelWorkbook::Status::Unknown);
}

TEST(ExcelWorkbook, APartTooLargeToUnpackIsRefusedUnread)
{
    TempHome home;
    const QString path = home.filePath(QStringLiteral("bomb.xlsx"));
    ASSERT_TRUE(WorkbookFixtures::WritePackage(path, handWrittenPackage()));
    // The package's directory claims 3 GB for the goods sheet, as a crafted package would.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const QByteArray name = "xl/worksheets/sheet2.xml";
    // PK 01 02 starts an entry of the zip's central directory, where the name begins at offset 46.
    // The same name also stands in the entry's local header, so a plain search for the name would
    // hit the wrong place.
    qsizetype at = -1;
    for (qsizetype i = bytes.indexOf("PK\x01\x02"); i >= 0; i = bytes.indexOf("PK\x01\x02", i + 4))
        if (bytes.mid(i + 46, name.size()) == name)
            at = i;
    ASSERT_GE(at, 0);
    const quint32 huge = 3000000000u;
    // The unpacked size is at offset 24, four bytes with the lowest first. 3000000000 is B2D05E00
    // in hexadecimal, so the bytes written are 00, 5E, D0, B2.
    for (int b = 0; b < 4; ++b)
        bytes[at + 24 + b] = char((huge >> (8 * b)) & 0xFF);
    // Reading moved the position to the end of the file. The length is unchanged, so writing from
    // the start replaces the content exactly.
    file.seek(0);
    file.write(bytes);
    file.close();

    const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(path);
    // The real part is tiny, so this status can come only from the claimed size, before any
    // unpacking.
    EXPECT_EQ(book.status, ExcelWorkbook::Status::TooLarge);
    EXPECT_TRUE(book.sheets.empty());
}

TEST(ExcelWorkbook, TheUsedRangeBeyondTheDataIsLeftOut)
{
    TempHome home;
    const QString path = home.filePath(QStringLiteral("wide.xls"));
    ASSERT_TRUE(WorkbookFixtures::WriteSimpleXls(
        path, {{QStringLiteral("Лист1"), {{QStringLiteral("Код"), QString(), QString()},
                                           {QStringLiteral("1"), QString(), QString()},
                                           {QString(), QString(), QString()}}}}));
    const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(path);
    ASSERT_EQ(book.status, ExcelWorkbook::Status::Read);
    // The empty columns B and C and the empty third row are cut off, leaving one cell in each of
    // two rows.
    EXPECT_EQ(book.sheets[0].rows, (QVector<QStringList> {{QStringLiteral("Код")}, {QStringLiteral("1")}}));
}

TEST(ExcelWorkbook, APartWithADtdOrEntitiesIsRefusedUnexpanded)
{
    TempHome home;
    const QString secret = home.filePath(QStringLiteral("secret.txt"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("пароль");
    file.close();
    // An outside entity, and "billion laughs": ten levels of ten references, a gigabyte once expanded.
    QByteArray laughs = "<!ENTITY l0 \"ha\">";
    // Each level refers ten times to the one below, so l1 is ten times ha and l9 a thousand
    // million times.
    for (int level = 1; level <= 9; ++level) {
        laughs += "<!ENTITY l" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += "&l" + QByteArray::number(level - 1) + ";";
        laughs += "\">";
    }
    // The first text would pull a file's content into a cell, the second would fill the memory.
    // Both are to be stopped at the DOCTYPE.
    const QByteArray dtds[] = {"<!DOCTYPE sst [<!ENTITY x SYSTEM \"file://" + secret.toUtf8() + "\">]>",
                               "<!DOCTYPE sst [" + laughs + "<!ENTITY x \"&l9;\">]>"};
    for (const QByteArray &dtd : dtds) {
        WorkbookFixtures::Parts parts = handWrittenPackage();
        // Index 2 is the shared strings part. Three strings are kept because the goods sheet
        // refers to 0, 1 and 2; with fewer, a bad index could be the cause of the refusal.
        parts[2].second = "<?xml version=\"1.0\"?>" + dtd + "<sst " + kMain
            + "><si><t>&x;</t></si><si><t>b</t></si><si><t>c</t></si></sst>";
        const QString path = home.filePath(QStringLiteral("entities.xlsx"));
        ASSERT_TRUE(WorkbookFixtures::WritePackage(path, parts));

        const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(path);
        EXPECT_EQ(book.status, ExcelWorkbook::Status::Unknown) << dtd.left(40).constData();
        EXPECT_TRUE(book.sheets.empty());
    }
}

// A package of one sheet whose rows are given as their XML.
WorkbookFixtures::Parts oneSheet(const QByteArray &rows)
{
    WorkbookFixtures::Parts parts = handWrittenPackage();
    // Index 4 is the goods sheet, which the workbook lists first, so its rows are found in
    // sheets[0]. The empty second sheet stays in the package.
    parts[4].second = "<worksheet " + kMain + "><sheetData>" + rows + "</sheetData></worksheet>";
    return parts;
}

TEST(ExcelWorkbook, FarCellsCostNoMoreThanTheCellsThatHoldSomething)
{
    TempHome home;
    const QString path = home.filePath(QStringLiteral("far.xlsx"));
    // The widest column and the last row of a sheet: padded to a square, some 400 GB.
    ASSERT_TRUE(WorkbookFixtures::WritePackage(
        path, oneSheet("<row r=\"1\"><c r=\"XFD1\" t=\"inlineStr\"><is><t>край</t></is></c></row>"
                       "<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row>")));

    const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(path);
    ASSERT_EQ(book.status, ExcelWorkbook::Status::Read) << book.reason.toStdString();
    const auto &rows = book.sheets[0].rows;
    ASSERT_EQ(rows.size(), 1048576);
    // Rows that hold something are padded to the sheet's width, so the first and last have 16384
    // cells each. The rows between them stay empty lists, and code that takes a cell from a row
    // must check its size first.
    EXPECT_EQ(rows.first().size(), 16384);
    EXPECT_EQ(rows.first().last(), QStringLiteral("край"));
    EXPECT_TRUE(rows.at(1).isEmpty()) << "a row that holds nothing holds no cells";
    EXPECT_EQ(rows.last().size(), 16384);
    EXPECT_EQ(rows.last().first(), QStringLiteral("1"));
}

// The most memory the process has held so far, in kilobytes.
long peakMemory()
{
    // This is a high-water mark: it does not fall when memory is given back, so a difference of
    // two calls shows growth beyond the former peak.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ExcelWorkbook, ASmallPackageOfAHugeSheetIsReadInLittleMemory)
{
    TempHome home;
    const QString path = home.filePath(QStringLiteral("bomb.xlsx"));
    {
        // 24 MB of empty rows and one cell, packed into some 50 KB: a tree of it takes half a gigabyte.
        QByteArray rows;
        // A step adds 48 bytes, eight empty rows, so the loop runs 524288 times and makes 4194304
        // rows. The extra 64 bytes leave room for the last row, so the buffer need not grow.
        rows.reserve(24 * 1024 * 1024 + 64);
        while (rows.size() < 24 * 1024 * 1024)
            rows += "<row/><row/><row/><row/><row/><row/><row/><row/>";
        // This row has an explicit reference and belongs in row 2, however many rows without one
        // came before.
        rows += "<row r=\"2\"><c r=\"B2\"><v>7</v></c></row>";
        ASSERT_TRUE(WorkbookFixtures::WritePackage(path, oneSheet(rows)));
    }
    ASSERT_LT(QFileInfo(path).size(), 1024 * 1024);
    // Taken after the block has freed the large string, and directly before the reading, so that
    // building the package is not counted as part of it.
    const long before = peakMemory();

    const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(path);

    // The limit is 64 MB, far below what a tree of the part would take.
    EXPECT_LT(peakMemory() - before, 64 * 1024) << "kilobytes beyond the peak before the reading";
    ASSERT_EQ(book.status, ExcelWorkbook::Status::Read) << book.reason.toStdString();
    // The empty rows count for nothing, so the sheet ends at row 2, with B2 in its second cell.
    ASSERT_EQ(book.sheets[0].rows.size(), 2);
    EXPECT_EQ(book.sheets[0].rows[1], (QStringList {QString(), QStringLiteral("7")}));
}

TEST(ExcelWorkbook, AWorkbookBeyondTheCellBudgetIsRefused)
{
    TempHome home;
    // 300 rows from column A to XFD: 4.9 million cells once the rows are as wide as the sheet.
    QByteArray rows;
    for (int r = 1; r <= 300; ++r) {
        const QByteArray n = QByteArray::number(r);
        // Only 600 cells hold a value, but A and XFD in the same row force the full width: 300
        // times 16384 is 4915200. The budget therefore has to count padded cells, not the cells
        // found in the file.
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>1</v></c><c r=\"XFD" + n + "\"><v>2</v></c></row>";
    }
    const QString path = home.filePath(QStringLiteral("wide.xlsx"));
    ASSERT_TRUE(WorkbookFixtures::WritePackage(path, oneSheet(rows)));

    const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(path);
    EXPECT_EQ(book.status, ExcelWorkbook::Status::TooLarge);
    EXPECT_TRUE(book.sheets.empty());
}

TEST(ExcelWorkbook, APartNamedByManySheetsIsReadOnce)
{
    TempHome home;
    WorkbookFixtures::Parts parts = handWrittenPackage();
    QByteArray sheets;
    // All 2000 sheets point to rId7, so reading the part once per name would multiply a small file
    // by 2000.
    for (int i = 0; i < 2000; ++i)
        sheets += "<sheet name=\"Лист" + QByteArray::number(i) + "\" sheetId=\"" + QByteArray::number(i + 1)
            + "\" r:id=\"rId7\"/>";
    parts[0].second = "<workbook " + kMain
        + " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" + sheets
        + "</sheets></workbook>";
    const QString path = home.filePath(QStringLiteral("same.xlsx"));
    ASSERT_TRUE(WorkbookFixtures::WritePackage(path, parts));

    const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(path);
    ASSERT_EQ(book.status, ExcelWorkbook::Status::Read) << book.reason.toStdString();
    // The first name to use the part gets the sheet, and the later ones are dropped rather than
    // given a copy.
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("Лист0"));
    EXPECT_EQ(book.sheets[0].rows.size(), 3);
}

TEST(ExcelWorkbook, AWorkbookWithoutSheetsIsDamaged)
{
    TempHome home;
    const QString xls = home.filePath(QStringLiteral("none.xls"));
    ASSERT_TRUE(WorkbookFixtures::WriteSimpleXls(xls, {}));
    const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(xls);
    EXPECT_EQ(book.status, ExcelWorkbook::Status::Unknown);
    // The reason tells this case from a file that could not be opened at all, since both give the
    // status Unknown.
    EXPECT_EQ(book.reason, QStringLiteral("no sheets")) << "the file opens, and holds no sheet";

    WorkbookFixtures::Parts parts = handWrittenPackage();
    // The other parts stay intact, so the empty list of sheets is the one thing wrong with the
    // package.
    parts[0].second = "<workbook " + kMain + "><sheets/></workbook>";
    const QString xlsx = home.filePath(QStringLiteral("none.xlsx"));
    ASSERT_TRUE(WorkbookFixtures::WritePackage(xlsx, parts));
    EXPECT_EQ(ExcelWorkbook::Read(xlsx).status, ExcelWorkbook::Status::Unknown);
}

TEST(ExcelWorkbook, NumbersKeepTheirDigits)
{
    EXPECT_EQ(ExcelWorkbook::NumberText(3), QStringLiteral("3"));
    EXPECT_EQ(ExcelWorkbook::NumberText(-0.25), QStringLiteral("-0.25"));
    // In binary the sum is 0.30000000000000004, so the text must be rounded to fewer than 17
    // significant digits.
    EXPECT_EQ(ExcelWorkbook::NumberText(0.1 + 0.2), QStringLiteral("0.3"));
    // A code or number of twelve digits must not turn into a form with an exponent.
    EXPECT_EQ(ExcelWorkbook::NumberText(123456789012.0), QStringLiteral("123456789012"));
}

} // namespace

namespace {

TEST(ExcelWorkbook, XlsSheetsAreReadInOrderWithTextsAndNumbers)
{
    TempHome home;
    const QString path = home.filePath(QStringLiteral("goods.xls"));
    // The last row of the first sheet has a gap in the middle, and Болты stands on both sheets, so
    // positions and repeated texts are covered as well.
    ASSERT_TRUE(WorkbookFixtures::WriteSimpleXls(
        path, {{QStringLiteral("Товары"),
                {{QStringLiteral("Код"), QStringLiteral("Наименование"), QStringLiteral("Вес")},
                 {QStringLiteral("7318150000"), QStringLiteral("Болты"), QStringLiteral("12.5")},
                 {QStringLiteral("8471"), QString(), QStringLiteral("3")}}},
               {QStringLiteral("Лист2"), {{QStringLiteral("Болты")}}}}));
    const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(path);
    ASSERT_EQ(book.status, ExcelWorkbook::Status::Read) << book.reason.toStdString();
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("Товары"));
    EXPECT_EQ(book.sheets[1].name, QStringLiteral("Лист2"));
    ASSERT_EQ(book.sheets[0].rows.size(), 3);
    EXPECT_EQ(book.sheets[0].rows[1],
              (QStringList {QStringLiteral("7318150000"), QStringLiteral("Болты"), QStringLiteral("12.5")}));
    // The empty middle cell keeps its place; without it the weight would move under the name.
    EXPECT_EQ(book.sheets[0].rows[2], (QStringList {QStringLiteral("8471"), QString(), QStringLiteral("3")}));
    EXPECT_EQ(book.sheets[1].rows[0], QStringList {QStringLiteral("Болты")});
}

} // namespace
