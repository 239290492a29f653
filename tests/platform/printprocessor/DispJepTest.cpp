/*
 * Runs the print engine from report and form files to finished sheets, with a fake source of
 * records and a PDF file as the printer. The fixture lays out the print folder and starts the
 * engine; a test then adds a declaration, calls PrintReport and examines the page model, the pages
 * printed and the messages shown. Preview and adjustment go through runners, so their checks
 * execute inside PrintReport. The preview tests compare its drawing with the printout, and the
 * last test checks line breaking without the engine.
 */
#include "FakePrintRequests.h"
#include "TextRecorder.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/FormAdjustDialog.h"
#include "platform/printprocessor/JepPreview.h"
#include "platform/printprocessor/PageDrawing.h"
#include "platform/printprocessor/PageOutput.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QScreen>
#include <QPrintPreviewWidget>
#include <QRegularExpression>

namespace {

const QString kFixtures = QStringLiteral(ZILMOR_PRINT_FIXTURES);

// Replaces a file that is already there, which is how tests swap the report, the form or the
// descriptor prepared by SetUp.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A print folder with the sample report and form, and a declaration of n goods.
class PrintRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rpt = home.filePath(QStringLiteral("JEP/RES/FJEPL/RPT"));
        system = home.filePath(QStringLiteral("JEP/RES/FJEPL/SYSTEM/"));
        lyd = home.filePath(QStringLiteral("JEP/RES/LYD"));
        QDir().mkpath(system);
        QDir().mkpath(lyd);
        QDir().mkpath(rpt);
        QFile::copy(kFixtures + QStringLiteral("/SAMPLE.RPT"), rpt + QStringLiteral("/SAMPLE.RPT"));
        QFile::copy(kFixtures + QStringLiteral("/SAMPLE.LYD"), lyd + QStringLiteral("/SAMPLE.LYD"));
        // This file tells the engine where the SYSTEM folder is. PrintReport refuses to run when
        // the entry is absent.
        writeFile(rpt + QStringLiteral("/DIR.JEP"),
                  "Block(\r\n      Const('SystemDir',0,1,'" + system.toUtf8() + "')\r\n     )\r\n");
        descriptor = home.filePath(QStringLiteral("JEP/OUT32/JEP32.DLL"));
        writeFile(descriptor, "[Engine]\nVersion=1\nUpdater=zilmor-jepupdate\n");
        requests.formPath = lyd + QStringLiteral("/SAMPLE.LYD");
        // The engine gets the addresses of two other members, so they must live as long as it
        // does.
        engine.setRequests(&requests);
        engine.setOutput(&pdf);
        ASSERT_TRUE(engine.Start(descriptor));
    }

    // Appends three recordsets after the one already in the list, so their indexes are 1 for the
    // header, 2 for the goods and 3 for the documents. Reports use the same numbers, as in
    // GetFieldVal(1,"G011"). A test that calls this again first cuts the list back to one entry;
    // otherwise the new sets would land at 4 to 6.
    void declaration(int goods)
    {
        requests.recordsets.append({{QVariantMap {{QStringLiteral("G011"), QStringLiteral("ТТ")},
                                                  {QStringLiteral("G021"), QStringLiteral("ООО Ромашка")},
                                                  {QStringLiteral("G022"), QStringLiteral("Москва")},
                                                  {QStringLiteral("SHEETS"), QStringLiteral("2")}}},
                                    0});
        FakePrintRequests::Recordset items;
        // Both %1 marks are replaced by the one arg call. The text has a blank line in the middle,
        // so the tests can see whether it survives into the printed field.
        for (int k = 1; k <= goods; ++k)
            items.rows.append({{QStringLiteral("G31"), QStringLiteral("Товар %1\r\n\r\nмест %1").arg(k)},
                               {QStringLiteral("G32"), QString::number(k)}});
        requests.recordsets.append(items);
        // One document, tied to item 3 by its G32. It is there whatever the number of goods.
        requests.recordsets.append({{QVariantMap {{QStringLiteral("G32"), QStringLiteral("3")},
                                                  {QStringLiteral("DOC"), QStringLiteral("Инвойс 7")}}},
                                    0});
    }

    // Pages are counted from one here and from zero in pages(). A field missing from the sheet
    // gives a marker text, so it cannot be mistaken for a field that is present but empty. The
    // page itself must exist.
    QString text(int page, const QString &field) const
    {
        const PrintedField *f = engine.pages().at(page - 1).field(field);
        return f ? f->text : QStringLiteral("<нет поля>");
    }

    QString report() const { return rpt + QStringLiteral("/SAMPLE.RPT"); }

    TempHome home;
    QString rpt, system, lyd, descriptor;
    FakePrintRequests requests {home.path()};
    PdfOutput pdf {home.filePath(QStringLiteral("out.pdf"))};
    // Declared last, hence destroyed first, while the requests and the output it points to still
    // exist.
    DispJep engine;
};

// Counts page objects in the raw file. The last part of the pattern rejects /Type /Pages, the node
// that groups the pages and would otherwise add one. A file that cannot be opened gives -1, which
// matches no real count.
int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 turns every byte into one character, so the compressed parts of the file cannot
    // break the conversion.
    return int(QString::fromLatin1(f.readAll()).count(page));
}

// The main sheet takes item 1 and an additional sheet takes three more. Five goods therefore give
// item 1 on sheet 1, items 2 to 4 on sheet 2 and item 5 on sheet 3.
TEST_F(PrintRun, FiveGoodsGiveTheMainSheetWithItemOneAndTwoAdditionalSheets)
{
    declaration(5);
    ScriptedAnswerer answers;
    ASSERT_TRUE(engine.PrintReport(report()));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
    ASSERT_EQ(engine.pages().size(), 3);
    EXPECT_EQ(engine.pages().at(0).formPage, QStringLiteral("MAIN"));
    EXPECT_EQ(text(1, QStringLiteral("G011")), QStringLiteral("ТТ"));
    EXPECT_EQ(text(1, QStringLiteral("G2")), QStringLiteral("ООО Ромашка, Москва"));
    EXPECT_EQ(text(1, QStringLiteral("G3")), QStringLiteral("Добавочных листов: 2"));
    EXPECT_EQ(text(1, QStringLiteral("G31_1")), QStringLiteral("Товар 1\n\nмест 1")); // the blank answer line is empty again
    EXPECT_EQ(text(2, QStringLiteral("SHEET")), QStringLiteral("Лист 2"));
    EXPECT_EQ(text(2, QStringLiteral("G32_1")), QStringLiteral("2"));
    // The number after the underscore is the place on the sheet, not the number of the item: place
    // 3 of sheet 2 holds item 4.
    EXPECT_EQ(text(2, QStringLiteral("G32_3")), QStringLiteral("4"));
    EXPECT_EQ(text(2, QStringLiteral("G44_2")), QStringLiteral("Инвойс 7")); // joined to item 3's document
    EXPECT_EQ(text(2, QStringLiteral("G44_1")), QString());
    EXPECT_EQ(text(3, QStringLiteral("G32_1")), QStringLiteral("5"));
    // Unused places on the last sheet have no field at all, unlike G44_1 above, which exists with
    // an empty text.
    EXPECT_EQ(engine.pages().at(2).field(QStringLiteral("G32_2")), nullptr);
    // places in millimetres: the form's own, moved by its page's adjustment
    EXPECT_EQ(engine.pages().at(0).field(QStringLiteral("G011"))->rect, QRectF(20, 15, 40, 5));
    EXPECT_EQ(engine.pages().at(1).field(QStringLiteral("G31_2"))->rect, QRectF(21.5, 129, 120, 24));
    EXPECT_TRUE(engine.pages().at(0).blank);
    EXPECT_EQ(engine.printedPages(), (QList<int> {1, 2, 3}));
    EXPECT_EQ(pdfPageCount(home.filePath(QStringLiteral("out.pdf"))), 3);
}

TEST_F(PrintRun, FewGoodsLeaveOutTheAdditionalSheets)
{
    for (int goods : {0, 1}) {
        // Drops the recordsets of the previous pass and keeps entry 0, so the new ones get indexes
        // 1 to 3 again.
        requests.recordsets.resize(1);
        declaration(goods);
        ASSERT_TRUE(engine.PrintReport(report()));
        ASSERT_EQ(engine.pages().size(), 1) << goods;
        // With no goods the text still shows 2, the value the header record carries in SHEETS, so
        // it does not follow the number of sheets made. With exactly one item the field is empty.
        EXPECT_EQ(text(1, QStringLiteral("G3")), goods == 1 ? QString() : QStringLiteral("Добавочных листов: 2"));
        EXPECT_EQ(engine.pages().at(0).field(QStringLiteral("G31_1")) != nullptr, goods == 1);
    }
}

TEST_F(PrintRun, ThePageListPrintsOnlyItsPagesInItsOrder)
{
    declaration(5);
    // The commas at both ends leave empty pieces, which must not count as pages. All three sheets
    // are built, and the list picks 1 and 3 for the printer.
    requests.pages = QStringLiteral(",1,3,");
    ASSERT_TRUE(engine.PrintReport(report()));
    EXPECT_EQ(engine.printedPages(), (QList<int> {1, 3}));
    EXPECT_EQ(pdfPageCount(home.filePath(QStringLiteral("out.pdf"))), 2);
    EXPECT_GE(requests.log.indexOf(QStringLiteral("GetPages")), 0);
}

TEST_F(PrintRun, PrintingFromThePreviewAsksNothingAgain)
{
    declaration(5);
    requests.toWin = true;
    qsizetype asked = 0;
    engine.setPreviewRunner([&](DispJep &e) {
        // The length of the request log when the preview opens. If either print call below asked
        // for anything, the log would be longer at the end.
        asked = requests.log.size();
        EXPECT_TRUE(e.printPages({2}));
        EXPECT_TRUE(e.printPages({1, 2, 3}));
    });
    ASSERT_TRUE(engine.PrintReport(report()));
    EXPECT_EQ(requests.log.size(), asked);
    EXPECT_EQ(requests.log.count(QStringLiteral("GetLYDName")), 1);
    EXPECT_EQ(engine.printedPages(), (QList<int> {1, 2, 3}));
}

TEST_F(PrintRun, AValueEditedInThePreviewIsKeptInTheViewAndPrintedNextTime)
{
    declaration(5);
    requests.toWin = true;
    requests.viewFolder = lyd + QStringLiteral("/TMP_LYD");
    // Changing a value in the preview saves sheet 2 as a file of its own in the view folder; the 2
    // in the name 0117_2.LYD is the sheet.
    engine.setPreviewRunner([](DispJep &e) { EXPECT_TRUE(e.setValue(2, QStringLiteral("G32_1"), QStringLiteral("2а"))); });
    ASSERT_TRUE(engine.PrintReport(report()));
    EXPECT_TRUE(QFileInfo::exists(requests.viewFolder + QStringLiteral("/0117_2.LYD")));

    // The second run gets the same goods afresh, with item 2 as plain 2, so the text 2а can come
    // from the saved sheet alone.
    requests.recordsets.resize(1);
    declaration(5);
    requests.toWin = false;
    ASSERT_TRUE(engine.PrintReport(report()));
    EXPECT_EQ(text(2, QStringLiteral("G32_1")), QStringLiteral("2а"));
    EXPECT_EQ(text(2, QStringLiteral("G32_2")), QStringLiteral("3"));
    EXPECT_EQ(text(3, QStringLiteral("G32_1")), QStringLiteral("5")); // sheets without a view are filled afresh
}

TEST_F(PrintRun, BrokenFilesAreNamedWithTheirLineAndCancelTheRun)
{
    declaration(5);
    // The file member selects what is replaced, the report or the form, and expected is the part
    // of the message that names the file, the line and the cause.
    struct Case { const char *file; QByteArray bytes; QString expected; };
    const Case cases[] = {
        {"RPT", "[Report]\r\nBands=Main\r\n[Band Main]\r\nPage=MAIN\r\nField.G011=GetFieldVal(1,\"G011\"\r\n",
         rpt + QStringLiteral("/SAMPLE.RPT, строка 5: Field.G011: нет закрывающей скобки")},
        {"RPT", "[Report]\r\nBands=Main\r\n[Band Main]\r\nPage=NONE\r\n",
         rpt + QStringLiteral("/SAMPLE.RPT, строка 3: в форме")},
        {"LYD", "<form>\n <page name=\"MAIN\">\n  <field name=\"A\" x=\"1\" y=\"q\" w=\"1\" h=\"1\"/>\n", 
         lyd + QStringLiteral("/SAMPLE.LYD, строка 3: неверное значение y=\"q\"")},
    };
    for (const Case &c : cases) {
        SetUp();
        writeFile(QByteArray(c.file) == "RPT" ? report() : requests.formPath, c.bytes);
        ScriptedAnswerer answers;
        EXPECT_FALSE(engine.PrintReport(report()));
        ASSERT_EQ(answers.texts().size(), 1);
        EXPECT_TRUE(answers.texts().first().contains(c.expected)) << answers.texts().first().toStdString();
        // A file that cannot be read stops the run before anything reaches the printer.
        EXPECT_TRUE(engine.printedPages().isEmpty());
    }
}

TEST_F(PrintRun, TheSystemFolderIsReadFromEitherLayoutOfItsPointer)
{
    declaration(1);
    // The two spellings differ in letter case, indentation and the space before the closing
    // bracket; both must lead to the same folder.
    const QByteArray layouts[] = {
        "Block(\r\n  Const('SystemDir',0,1,'" + system.toUtf8() + "')\r\n)\r\n",
        "Block(\r\n      const('SYSTEMDIR',0,1,'" + system.toUtf8() + "')\r\n     )\r\n",
    };
    for (const QByteArray &layout : layouts) {
        writeFile(rpt + QStringLiteral("/DIR.JEP"), layout);
        ScriptedAnswerer answers;
        EXPECT_TRUE(engine.PrintReport(report()));
        EXPECT_TRUE(answers.texts().isEmpty());
    }
    // A well-formed block without the entry is an error with its own message, not a reason to fall
    // back on some default folder.
    writeFile(rpt + QStringLiteral("/DIR.JEP"), "Block(\r\n)\r\n");
    ScriptedAnswerer answers;
    EXPECT_FALSE(engine.PrintReport(report()));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Не найден каталог SYSTEM")});
}

TEST_F(PrintRun, TheVersionDescriptorMustBeThereAndOfThisVersion)
{
    // A second engine, so that the failed starts do not disturb the one started by SetUp. The two
    // causes, a missing file and a wrong version, can be told apart by failureNumber().
    DispJep other;
    EXPECT_FALSE(other.Start(home.filePath(QStringLiteral("JEP/OUT32/NONE.DLL"))));
    EXPECT_EQ(other.failureNumber(), 53);
    writeFile(descriptor, "[Engine]\nVersion=2\n");
    EXPECT_FALSE(other.Start(descriptor));
    EXPECT_EQ(other.failureNumber(), 48);
    EXPECT_EQ(other.failureText(), QStringLiteral("Версия механизма печати 2 вместо 1"));
    ScriptedAnswerer answers;
    // An engine that has not started must refuse to print.
    EXPECT_FALSE(other.PrintReport(report()));
    // The fixture's engine still gives the updater it started with, although the descriptor has
    // since been rewritten without that entry.
    EXPECT_EQ(engine.updaterName(), QStringLiteral("zilmor-jepupdate"));
}

TEST_F(PrintRun, ABandOverFoundRecordsTakesOnlyThoseThatMeetItsCriteria)
{
    declaration(5);
    requests.recordsets[3].rows = {{{QStringLiteral("KIND"), QStringLiteral("1")}, {QStringLiteral("DOC"), QStringLiteral("A")}},
                                   {{QStringLiteral("KIND"), QStringLiteral("2")}, {QStringLiteral("DOC"), QStringLiteral("B")}},
                                   {{QStringLiteral("KIND"), QStringLiteral("1")}, {QStringLiteral("DOC"), QStringLiteral("C")}}};
    // The Find expression joins to KIND=1. Records A and C meet it and B does not, so C takes
    // place 2 on the sheet and no gap is left for B.
    writeFile(report(), "[Report]\r\nBands=Docs\r\n[Band Docs]\r\nPage=DOP\r\nRecords=3\r\nFind=\"KIND=\" & 1\r\n"
                        "PerPage=3\r\nItem.G32=GetFieldVal(3,\"DOC\")\r\n");
    ASSERT_TRUE(engine.PrintReport(report()));
    ASSERT_EQ(engine.pages().size(), 1);
    EXPECT_EQ(text(1, QStringLiteral("G32_1")), QStringLiteral("A"));
    EXPECT_EQ(text(1, QStringLiteral("G32_2")), QStringLiteral("C"));
    EXPECT_FALSE(engine.pages().at(0).blank);
    // The band reaches its records by searching, so stepping through them with MoveNext must not
    // occur.
    EXPECT_EQ(requests.log.count(QStringLiteral("MoveNext")), 0);
}

TEST_F(PrintRun, TheAdjustmentMovesAFieldAndSavesItInTheForm)
{
    declaration(1);
    writeFile(rpt + QStringLiteral("/VIEWJEP.INI"), "[Report]\r\nMode=Adjust\r\n");
    // The runner stands in for the adjustment dialog. It returns true for changes that are to be
    // kept, and the second PrintReport below reads them back from the form.
    engine.setAdjustRunner([](FormFile &form) {
        EXPECT_TRUE(FormAdjust::moveField(form, QStringLiteral("MAIN"), QStringLiteral("G011"), 4, -1));
        EXPECT_TRUE(FormAdjust::setFontSize(form, QStringLiteral("MAIN"), QStringLiteral("G011"), 12));
        EXPECT_TRUE(FormAdjust::movePage(form, QStringLiteral("DOP"), -3, 0));
        return true;
    });
    ASSERT_TRUE(engine.PrintReport(rpt + QStringLiteral("/VIEWJEP.INI")));
    // A run in adjustment mode makes no sheets.
    EXPECT_TRUE(engine.pages().isEmpty());

    ASSERT_TRUE(engine.PrintReport(report()));
    const PrintedField *g011 = engine.pages().at(0).field(QStringLiteral("G011"));
    // Moves are counted in half millimetres: 4 steps right take x from 20 to 22, and 1 step up
    // takes y from 15 to 14.5. The size of the field stays the same.
    EXPECT_EQ(g011->rect, QRectF(22, 14.5, 40, 5));
    EXPECT_EQ(g011->style.size, 12);
    // Another field of the same page keeps its place, so neither the move of G011 nor that of page
    // DOP spreads to it.
    EXPECT_EQ(engine.pages().at(0).field(QStringLiteral("G2"))->rect, QRectF(20, 25, 90, 10));
}

TEST_F(PrintRun, ThePreviewShowsEverySheetAndPrintsThePagesAsked)
{
    declaration(5);
    requests.toWin = true;
    requests.pages = QStringLiteral(",2,");
    engine.setPreviewRunner([](DispJep &e) {
        JepPreview preview(e);
        auto *view = preview.findChild<QPrintPreviewWidget *>();
        // The widget lays out its pages when it is updated, so the count is read after this call.
        view->updatePreview();
        EXPECT_EQ(view->pageCount(), 3);
        preview.printSheets();
    });
    ASSERT_TRUE(engine.PrintReport(report()));
    // The page list limits what is printed and not what is shown: three sheets in the preview, one
    // on paper.
    EXPECT_EQ(engine.printedPages(), QList<int> {2});
    EXPECT_EQ(pdfPageCount(home.filePath(QStringLiteral("out.pdf"))), 1);
}

// The preview draws every sheet as the printout does: the same texts, broken into the same
// lines, at the same places of the sheet, though the screen and the printer differ in
// resolution. The address of box 2 is long enough to wrap.
TEST_F(PrintRun, ThePreviewPlacesEveryTextWhereThePrintoutHasIt)
{
    declaration(5);
    // The header is recordset 1. Its address goes into box G2 after the name, and at this length
    // the two no longer fit on one line.
    requests.recordsets[1].rows[0][QStringLiteral("G022")] =
        QStringLiteral("196084, г. Санкт-Петербург, ул. Заставская, д. 17, стр. 2, офис 415, а/я 12");
    requests.toWin = true;
    QList<PlacedText> shown;
    QMap<int, QList<PlacedText>> printed;
    engine.setPreviewRunner([&](DispJep &e) {
        JepPreview preview(e);
        // Records what the preview draws at screen resolution. The printouts below are recorded at
        // two printer resolutions and compared with it.
        RecordingPrinter screen(96, shown);
        preview.paintSheets(&screen);
        for (int dpi : {600, 1200}) { // the PDF file's and the printer's
            RecordingOutput printer(dpi, printed[dpi]);
            e.setOutput(&printer);
            EXPECT_TRUE(e.printPages({1, 2, 3}));
        }
        // The recording outputs were local to the loop, so the engine must not be left pointing at
        // one of them.
        e.setOutput(nullptr);
    });
    ASSERT_TRUE(engine.PrintReport(report()));
    ASSERT_FALSE(shown.isEmpty());
    QStringList lines;
    for (const PlacedText &t : shown)
        lines << t.text;
    // Makes sure the address was really drawn. Two fragments are searched because wrapping can put
    // them on different lines.
    EXPECT_GE(lines.filter(QStringLiteral("Заставская")).size() + lines.filter(QStringLiteral("415")).size(), 1);
    for (int dpi : {600, 1200}) {
        SCOPED_TRACE(dpi);
        // Equal counts are required first, since the loop uses one index for both lists.
        ASSERT_EQ(printed[dpi].size(), shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            const PlacedText &a = shown.at(i);
            const PlacedText &b = printed[dpi].at(i);
            EXPECT_EQ(a.page, b.page) << i;
            EXPECT_EQ(a.text, b.text) << i;
            // Places are compared in millimetres, which removes the resolution. One dot is about
            // 0.26 mm at 96 dpi and 0.04 mm at 600, so a tolerance of 0.01 mm fails if text is
            // snapped to whole dots on either side.
            EXPECT_NEAR(a.mm.x(), b.mm.x(), 0.01) << a.text.toStdString();
            EXPECT_NEAR(a.mm.y(), b.mm.y(), 0.01) << a.text.toStdString();
        }
    }
    EXPECT_EQ(shown.last().page, 3);
}

// The preview fits the sheet to its window, zooms, goes from sheet to sheet and says which
// sheet it shows.
TEST_F(PrintRun, ThePreviewFitsZoomsAndPagesTheSheets)
{
    declaration(5);
    requests.toWin = true;
    engine.setPreviewRunner([](DispJep &e) {
        JepPreview preview(e);
        preview.show();
        QPrintPreviewWidget *view = preview.view();
        view->updatePreview();
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitInView);
        EXPECT_GE(preview.width(), preview.screen()->availableGeometry().width() * 3 / 4); // no fixed small window
        EXPECT_EQ(preview.pageText(), QStringLiteral("Лист 1 из 3"));
        // Finds an action by its object name, which is the Russian text passed in. A wrong name is
        // reported as a failure instead of triggering a null pointer.
        const auto press = [&preview](const char *name) {
            QAction *action = preview.findChild<QAction *>(QString::fromUtf8(name));
            ASSERT_TRUE(action) << name;
            action->trigger();
        };
        const auto label = [&preview] { return preview.findChild<QLabel *>(QStringLiteral("lblPage"))->text(); };
        press("Следующий лист");
        EXPECT_EQ(label(), QStringLiteral("Лист 2 из 3"));
        press("Последний лист");
        // Going forward from the last sheet must stay there, neither wrapping round to sheet 1 nor
        // running past 3.
        press("Следующий лист");
        EXPECT_EQ(label(), QStringLiteral("Лист 3 из 3"));
        press("Первый лист");
        EXPECT_EQ(label(), QStringLiteral("Лист 1 из 3"));
        // The factor chosen by fitting is kept as the base, because its value depends on the
        // screen. One step of enlarging must exceed it and end the fitting mode.
        const double fitted = view->zoomFactor();
        press("Увеличить");
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::CustomZoom);
        EXPECT_GT(view->zoomFactor(), fitted);
        press("По ширине окна");
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitToWidth);
        press("Лист целиком");
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitInView);
    });
    ASSERT_TRUE(engine.PrintReport(report()));
}

TEST_F(PrintRun, APrinterFaultIsReportedAndNothingCountsAsPrinted)
{
    declaration(5);
    // The folder does not exist, so the output fails when printing begins, after the sheets have
    // been built.
    PdfOutput nowhere(home.filePath(QStringLiteral("no/such/folder/out.pdf")));
    engine.setOutput(&nowhere);
    ScriptedAnswerer answers;
    EXPECT_FALSE(engine.PrintReport(report()));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Ошибка печати: "))) << answers.texts().first().toStdString();
    EXPECT_TRUE(engine.printedPages().isEmpty());
    EXPECT_EQ(engine.pages().size(), 3); // the page model stays for another printer

    // Prints from the page model that was kept, without running the report again. This shows that
    // a failed printer leaves the engine usable.
    engine.setOutput(&pdf);
    EXPECT_TRUE(engine.printPages({1}));
    EXPECT_EQ(engine.printedPages(), QList<int> {1});
}

TEST(PageDrawing, LongTextsKeepToTheFieldsWidthAndLineGrid)
{
    QString words;
    // Each pass adds 22 characters, so the loop stops at 264, far more than three lines of a field
    // 60 mm wide can hold.
    while (words.size() < 250)
        words += QStringLiteral("детали машин в ящиках ");
    PrintedField f {QStringLiteral("G31_1"), QRectF(20, 60, 60, 24), FormText {}, 4, 4, QStringLiteral("Первая\n") + words};
    const double dpi = 600;
    const QStringList lines = PageDrawing::fieldLines(f, dpi);
    // The first paragraph takes one line and the long one gets the remaining three. Text that does
    // not fit is cut off and does not run past the field.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.first(), QStringLiteral("Первая"));
    QFont font(f.style.font);
    // Points become dots at 72 to the inch, so a size of 9 would be 75 dots at 600 dpi. The font
    // has to be the one used for breaking the lines, or the widths measured below would mean
    // nothing.
    font.setPixelSize(qRound(f.style.size * dpi / 72.0));
    const QFontMetricsF metrics(font);
    for (const QString &line : lines.mid(1)) {
        // The width is in millimetres and is turned into dots: 60 mm at 600 dpi is about 1417.
        EXPECT_LE(metrics.horizontalAdvance(line), f.rect.width() * dpi / 25.4) << line.toStdString();
        EXPECT_TRUE(words.contains(line)) << line.toStdString(); // broken between words only
    }
}

} // namespace
