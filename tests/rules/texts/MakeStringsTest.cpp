/*
 * Checks the supplement text that MakeStrings composes for a goods item: a heading line, then one
 * block per graph, each closed by an empty line. The tests insert rows for declaration D1 and
 * compare the complete text, so block order, separators and line breaks are all part of what is
 * fixed. AppendixText receives the goods number but not the declaration, which it takes from the
 * document host; the archive and the separators of documents come from globals. SetUp therefore
 * has to put all of these in place before a text is composed.
 */
#include "rules/texts/MakeStrings.h"
#include "rules/texts/UtilitiesMainSheet.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "documents/session/DocumentHost.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"

#include <gtest/gtest.h>

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

// The helper blocks skips the heading by adding 2 for these two characters. An empty text stays
// empty there, because the index -1 plus 2 already lies past its end.
const QString CRLF = QStringLiteral("\r\n");

// The main window as far as the current document number goes.
class CurrentDocument : public DocumentHost
{
public:
    QString nd;

    // Apart from the document number, the host gives fixed neutral answers and ignores requests.
    // Code that needs the window's area or menu gets a null pointer here.
    int DocId() const override { return 0; }
    void setDocId(int) override {}
    QString ND() const override { return nd; }
    void setND(const QString &value) override { nd = value; }
    void ShowDocument() override {}
    void OpenDocumentInJournal(int, const QString &) override {}
    QMdiArea *documentArea() const override { return nullptr; }
    QMenu *editMenu() const override { return nullptr; }
    bool StopButtonPressed() const override { return false; }
    void StopButtonRelease() override {}
    void StopButtonHide() override {}
};

// Declaration "D1" with goods items 1 and 2 in a fresh archive, current in the main window.
class SupplementTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString qen = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), qen));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(qen));
        host.nd = QStringLiteral("D1");
        // Only the address of the host is handed over, so TearDown has to withdraw it before the
        // fixture and its host are gone.
        setDocumentHost(&host);
        // Both separators are globals shared with other tests of the program. They are kept for
        // TearDown and set to known values, on which the expected texts for graph 44 rest.
        keptSuffix = gDocCodeSuffix;
        keptPrefix = gDocDatePrefix;
        gDocCodeSuffix = QStringLiteral("-");
        gDocDatePrefix = u("ОТ");
        // G183 and G213 are the counts that decide whether TransportMeansText shows anything for
        // graphs 18 and 21.
        run("INSERT INTO QENPRIM (ND, G183, G213) VALUES ('D1', '2', '0')");
        run("INSERT INTO QENDOP (ND, G32) VALUES ('D1', 1), ('D1', 2)");
    }
    void TearDown() override
    {
        setDocumentHost(nullptr);
        gArchiveDb.reset();
        gDocCodeSuffix = keptSuffix;
        gDocDatePrefix = keptPrefix;
    }

    // The statement is converted from UTF-8 because several tests write Cyrillic values directly
    // into the SQL.
    void run(const char *sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(gArchiveDb->execute(u(sql), values)) << sql;
    }
    // The goods number is a QVariant so that a test can pass none and store NULL. The graph may be
    // one number or a list such as "18,21".
    void back(const QVariant &g32, const QString &graph, const QString &text)
    {
        run("INSERT INTO GTDBACK (ND, G32, GRAPH_NO, Text) VALUES ('D1', ?, ?, ?)", {g32, graph, text});
    }
    // A vehicle row has a graph but no goods number: it belongs to the whole declaration.
    void vehicle(const QString &ngr, const QString &number)
    {
        run("INSERT INTO GTDDKD (ND, NGR, NTRANS) VALUES ('D1', ?, ?)", {ngr, number});
    }
    // The blocks after the heading line.
    static QString blocks(const QString &text) { return text.mid(text.indexOf(CRLF) + 2); }

    TempHome home;
    ScriptedAnswerer answers;
    CurrentDocument host;
    QString keptSuffix;
    QString keptPrefix;
};

TEST_F(SupplementTexts, GoodsItemOneGathersTheDeclarationsGraphsUnderACentredHeading)
{
    vehicle(QStringLiteral("18"), u("А123ВС"));
    // A number of blanks only must leave neither an empty line nor a separator in the block.
    vehicle(QStringLiteral("18"), QStringLiteral("  "));
    vehicle(QStringLiteral("21"), u("Р777"));
    back(1, QStringLiteral("18,21"), u(" сцепка "));
    back(1, QStringLiteral("D"), u("особые"));
    back(1, QStringLiteral("50"), u("гарантия"));
    run("INSERT INTO GTDDKD (ND, G531, G532D) VALUES ('D1', 'CMR 5', '2024-03-01 00:00:00')");

    // The order of blocks does not follow the inserts: graph 50 was stored before the row for
    // graph 53 and still comes last. The 36 blanks match a centred heading of 7 characters in 80
    // columns, (80 - 7) / 2 rounded down. The text stored for "18,21" appears trimmed in both
    // blocks.
    EXPECT_EQ(MakeStrings::AppendixText(1),
              QString(36, QLatin1Char(' ')) + u("ТОВАР 1") + CRLF
                  + u("ГРАФА 18") + CRLF + u("А123ВС") + CRLF + u("сцепка") + CRLF + CRLF
                  + u("ГРАФА 21") + CRLF + u("Р777") + CRLF + u("сцепка") + CRLF + CRLF
                  + u("ГРАФА 53") + CRLF + u("CMR 5 от 01.03.2024") + CRLF + CRLF
                  + u("ГРАФА D") + CRLF + u("особые") + CRLF + CRLF
                  + u("ГРАФА 50") + CRLF + u("гарантия") + CRLF + CRLF);
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(SupplementTexts, OtherGoodsItemsLeaveTheDeclarationsGraphsToGoodsItemOne)
{
    vehicle(QStringLiteral("18"), u("А123ВС"));
    run("INSERT INTO GTDDKD (ND, G531) VALUES ('D1', 'CMR 5')");
    back(2, QStringLiteral("18"), u("тягач"));
    back(2, QStringLiteral("D"), u("особые"));
    // The rows for graphs 18 and D carry goods number 2 and are still left out. With no block
    // remaining, the heading is dropped too.
    EXPECT_EQ(MakeStrings::AppendixText(2), QString());

    // One graph of the item's own brings back the heading, but not the graphs skipped before.
    back(2, QStringLiteral("33"), u("код"));
    EXPECT_EQ(MakeStrings::AppendixText(2),
              QString(36, QLatin1Char(' ')) + u("ТОВАР 2") + CRLF + u("ГРАФА 33") + CRLF + u("код") + CRLF + CRLF);
}

TEST_F(SupplementTexts, RowsWithoutAGoodsNumberBelongToGoodsItemOneFromThenOn)
{
    back(QVariant(), QStringLiteral("33"), u("без номера"));
    // G32 is not named in the insert and so is NULL, like the goods number passed to back above.
    run("INSERT INTO GTD40 (ND, DocCode, G402) VALUES ('D1', '10', 'N1')");
    // Asking for item 2 first shows that rows without a number are not handed to whichever item is
    // composed first.
    EXPECT_EQ(MakeStrings::AppendixText(2), QString());
    EXPECT_EQ(blocks(MakeStrings::AppendixText(1)),
              u("ГРАФА 40") + CRLF + u("10 N1") + CRLF + CRLF + u("ГРАФА 33") + CRLF + u("без номера") + CRLF + CRLF);
    for (const char *table : {"GTDBACK", "GTD40"}) {
        // The number is written into the tables themselves, so no NULL may remain after composing.
        const auto left = Recordset::open(*gArchiveDb, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE G32 IS NULL").arg(QLatin1String(table)));
        EXPECT_EQ(left->value(0).toInt(), 0) << table;
    }
}

// A graph is found as the whole GRAPH_NO or a whole item of a list there, never as a
// part of another graph's number: graph 1 shows none of the texts of graphs 18, 21 or 31.
TEST_F(SupplementTexts, AGraphListIsShownInTheBlockOfEachGraphItNamesAndNoGraphInsideAnother)
{
    back(1, QStringLiteral("18,21"), u("общий"));
    back(1, QStringLiteral("31"), u("тридцать один"));
    back(1, QStringLiteral("1"), u("первая"));
    // The blank after the comma must not hide graph 1 in the list. The text shows up under graph 1
    // and once more under a block headed by the entire list, which "18,21" does not get.
    back(1, QStringLiteral("5, 1"), u("пятая и первая"));
    EXPECT_EQ(blocks(MakeStrings::AppendixText(1)),
              u("ГРАФА 18") + CRLF + u("общий") + CRLF + CRLF
                  + u("ГРАФА 21") + CRLF + u("общий") + CRLF + CRLF
                  + u("ГРАФА 31") + CRLF + u("тридцать один") + CRLF + CRLF
                  + u("ГРАФА 1") + CRLF + u("первая") + CRLF + u("пятая и первая") + CRLF + CRLF
                  + u("ГРАФА 5, 1") + CRLF + u("пятая и первая") + CRLF + CRLF);
}

TEST_F(SupplementTexts, VehiclesAsGoodsStandOneALineAndAnEmptyOneIsOnlyALineBreak)
{
    run("INSERT INTO GTDAVTO (ND, G32, NUD, MODEL, ID, YEAR, OBEM, PRICE) "
        "VALUES ('D1', 1, '77 УА', 'ВАЗ 2107', 'XTA1', 2020, 1.6, 15000)");
    // This vehicle has only blanks to show. It adds a bare line break, which is why two follow the
    // price of the vehicle before it.
    run("INSERT INTO GTDAVTO (ND, G32, NUD, MODEL) VALUES ('D1', 1, ' ', '')");
    run("INSERT INTO GTDAVTO (ND, G32, MODEL, NSH) VALUES ('D1', 1, 'КАМАЗ', 'Ш-9')");
    back(1, QStringLiteral("31"), u("прицеп"));
    // The volume stored as 1.6 is written with a decimal comma, and the price starts a line of its
    // own. Vehicles keep the order of their inserts, and the text of the graph comes after them.
    EXPECT_EQ(blocks(MakeStrings::AppendixText(1)),
              u("ГРАФА 31") + CRLF
                  + u("Удост.№ 77 УА ВАЗ 2107, ид.номер XTA1, год вып. 2020, объем двиг. 1,6") + CRLF
                  + u("стоимость 15000") + CRLF + CRLF
                  + u("КАМАЗ, шасси № Ш-9") + CRLF + u("прицеп") + CRLF + CRLF);
}

// What the sheet's box 31 could not hold of the description opens the item's graph 31, its
// line breaks as the supplement's, before the vehicles and the graph's own texts; an item with
// nothing else gets its block for it alone.
TEST_F(SupplementTexts, TheRestOfTheDescriptionOpensGraph31)
{
    EXPECT_EQ(MakeStrings::AppendixText(2, u("ЧПУ, НОВЫЕ\n2 ШТ.")),
              QString(36, QLatin1Char(' ')) + u("ТОВАР 2") + CRLF + u("ГРАФА 31") + CRLF + u("ЧПУ, НОВЫЕ") + CRLF
                  + u("2 ШТ.") + CRLF + CRLF);
    run("INSERT INTO GTDAVTO (ND, G32, MODEL) VALUES ('D1', 1, 'КАМАЗ')");
    back(1, QStringLiteral("31"), u("прицеп"));
    EXPECT_EQ(blocks(MakeStrings::AppendixText(1, u("ОКОНЧАНИЕ"))),
              u("ГРАФА 31") + CRLF + u("ОКОНЧАНИЕ") + CRLF + u("КАМАЗ") + CRLF + u("прицеп") + CRLF + CRLF);
}

TEST_F(SupplementTexts, PreviousDocumentsAreSeparatedBySemicolons)
{
    run("INSERT INTO GTD40 (ND, G32, DocCode, G402, G403, G404) VALUES (?, 2, '09023', 'N1', '3', '2024-02-01 00:00:00')",
        {QStringLiteral("D1")});
    run("INSERT INTO GTD40 (ND, G32, G402) VALUES ('D1', 2, 'N2')");
    // The parts appear as code, number, date and then goods number. N2 has none of the others and
    // leaves no stray blanks or captions, and the code keeps its leading zero.
    EXPECT_EQ(blocks(MakeStrings::AppendixText(2)),
              u("ГРАФА 40") + CRLF + u("09023 N1 от 01.02.2024, тов.№ 3; N2") + CRLF + CRLF);
}

TEST_F(SupplementTexts, PresentedDocumentsForTheSupplementStandOneALineInTheirOrder)
{
    // Five rows, two of which are expected. NPP 3 has no document number, NPP 4 is not marked by
    // Appendixed and NPP 5 belongs to item 2. The first two are inserted in reverse so that only
    // sorting by NPP can put K-1 first.
    run("INSERT INTO QenDopPresDocs (ND, G32, NPP, DocCode, DocNum, DocDate, Appendixed) VALUES "
        "('D1', 1, 2, 3001, 'K-2', '2024-05-06 00:00:00', -1), "
        "('D1', 1, 1, NULL, 'K-1', NULL, -1), "
        "('D1', 1, 3, 4002, '', '2024-05-06 00:00:00', -1), "
        "('D1', 1, 4, 5003, 'K-4', NULL, 0), "
        "('D1', 2, 5, 6004, 'K-5', NULL, -1)");
    // K-1 has neither code nor date, so the suffix and the date prefix are left out with them. K-2
    // is built as 3001, "-", K-2, a blank, "ОТ", a blank and the date.
    const QString expected = u("ГРАФА 44") + CRLF + u("K-1") + CRLF + u("3001-K-2 ОТ 06.05.2024") + CRLF + CRLF;
    EXPECT_EQ(blocks(MakeStrings::AppendixText(1)), expected);

    // The separators are read anew on each call. The suffix is used with its blanks as given,
    // while a prefix of blanks alone shrinks to the single blank before the date.
    gDocCodeSuffix = QStringLiteral(" / ");
    gDocDatePrefix = QStringLiteral("  ");
    EXPECT_EQ(blocks(MakeStrings::AppendixText(1)),
              u("ГРАФА 44") + CRLF + u("K-1") + CRLF + u("3001 / K-2 06.05.2024") + CRLF + CRLF);
}

TEST_F(SupplementTexts, AGraph53NumberWithItsDateInsideGetsNoDate)
{
    run("INSERT INTO GTDDKD (ND, G531, G532D) VALUES "
        "('D1', '10001/010124/0000001', '2024-01-01 00:00:00'), "
        "('D1', 'A\\7', '2024-01-02 00:00:00'), "
        "('D1', '55', '2024-01-03 00:00:00'), "
        "('D1', NULL, '2024-01-04 00:00:00')");
    // The numbers with a slash or a backslash stand without a date although one is stored; 55 has
    // neither and gets its date. The row with no number is dropped together with its date.
    EXPECT_EQ(blocks(MakeStrings::AppendixText(1)),
              u("ГРАФА 53") + CRLF + u("10001/010124/0000001, A\\7, 55 от 03.01.2024") + CRLF + CRLF);
}

TEST_F(SupplementTexts, VehicleNumbersBreakAfterTheNumberThatPassesTheEightiethColumn)
{
    QStringList numbers;
    for (int i = 0; i < 12; ++i) {
        // Padding to six digits makes each number exactly ten characters long, so the place of the
        // line break can be counted.
        numbers << QStringLiteral("AB%1CD").arg(i, 6, 10, QLatin1Char('0'));
        vehicle(QStringLiteral("18"), numbers.last());
    }
    QString text;
    MakeStrings::AppendTransportNumbers(QStringLiteral("18"), text);
    // Six numbers with their separators take 6 * 10 + 5 * 2 = 70 columns. The seventh ends in
    // column 82 and is the first to pass 80, so the break follows it and its comma. The other five
    // fit on the second line.
    EXPECT_EQ(text, numbers.mid(0, 7).join(QStringLiteral(", ")) + QStringLiteral(", ") + CRLF
                        + numbers.mid(7).join(QStringLiteral(", ")));

    // A number that would reach column 81 of text already given starts a new line even as the first.
    QString given(75, QLatin1Char('x'));
    // The text handed in is added to and its length counts: 75 columns, a separator of 2 and a
    // number of 10 would end in column 87.
    MakeStrings::AppendTransportNumbers(QStringLiteral("18"), given);
    EXPECT_TRUE(given.startsWith(QString(75, QLatin1Char('x')) + QStringLiteral(", ") + CRLF + numbers[0] + QStringLiteral(", ")));
}

// No fixture is needed, as the function works only on its arguments. It changes the text in place.
TEST(AppendFieldText, JoinsAValueToTheTextByItsCaption)
{
    struct Case
    {
        const char *name;
        // A QVariant lets the cases cover null, text and a number, which is written with a decimal
        // comma.
        QVariant field;
        const char *caption;
        QString text;
        // True joins by a blank alone. After a semicolon no comma is added even when this is
        // false.
        bool noComma;
        QString expected;
    };
    // One column short of the limit of 80. The value v fills it exactly and stays on the line,
    // while vw would reach 81 and moves to the next line without a comma. The separator is not
    // counted, since the line with ", v" is 82 characters long.
    const QString line79(79, QLatin1Char('x'));
    const QList<Case> cases = {
        {"null adds nothing", QVariant(QMetaType(QMetaType::QString)), "от", QStringLiteral("a"), false, QStringLiteral("a")},
        {"blanks add nothing", QStringLiteral("   "), "от", QStringLiteral("a"), false, QStringLiteral("a")},
        {"first value alone", QStringLiteral(" v "), "", QString(), false, QStringLiteral("v")},
        {"first with caption", QStringLiteral("v"), "от", QString(), false, u("от v")},
        {"comma", QStringLiteral("v"), "от", QStringLiteral("a"), false, u("a, от v")},
        {"no comma", QStringLiteral("v"), "от", QStringLiteral("a"), true, u("a от v")},
        {"after a semicolon", QStringLiteral("v"), "от", QStringLiteral("a;"), false, u("a; от v")},
        {"after a semicolon and blank", QStringLiteral("v"), "от", QStringLiteral("a; "), false, u("a; от v")},
        {"no second blank", QStringLiteral("v"), "", QStringLiteral("a; "), true, QStringLiteral("a; v")},
        {"no separator at a line start", QStringLiteral("v"), "", QStringLiteral("a") + CRLF, false,
         QStringLiteral("a") + CRLF + QStringLiteral("v")},
        {"exactly 80 columns", QStringLiteral("v"), "", line79, false, line79 + QStringLiteral(", v")},
        {"past 80 columns", QStringLiteral("vw"), "", line79, false, line79 + CRLF + QStringLiteral("vw")},
        {"only the last line counts", QStringLiteral("v"), "", line79 + CRLF + QStringLiteral("b"), true,
         line79 + CRLF + QStringLiteral("b v")},
        {"a number", 1.25, "", QString(), false, QStringLiteral("1,25")},
    };
    for (const Case &c : cases) {
        // The case is constant and the function writes to its text, so it works on a copy.
        QString text = c.text;
        MakeStrings::AppendFieldText(c.field, u(c.caption), text, c.noComma);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST_F(SupplementTexts, TransportMeansTextNeedsTheCountOfItsGraph)
{
    vehicle(QStringLiteral("18"), u(" А1 "));
    vehicle(QStringLiteral("21"), u("Б2"));
    vehicle(QStringLiteral("18"), QStringLiteral(" "));
    vehicle(QStringLiteral("18"), u("В3"));
    // Numbers are trimmed and joined by blanks without commas, and the blank one is skipped. Graph
    // 21 stays empty despite its vehicle because G213 is 0.
    EXPECT_EQ(MakeStrings::TransportMeansText(QStringLiteral("D1"), QStringLiteral("18")), u("А1 В3"));
    EXPECT_EQ(MakeStrings::TransportMeansText(QStringLiteral("D1"), QStringLiteral("18_21")), u("А1 Б2 В3"));
    EXPECT_EQ(MakeStrings::TransportMeansText(QStringLiteral("D1"), QStringLiteral("21")), QString());

    // With the counts swapped, "18_21" becomes empty although graph 21 has a count, so the
    // combined graph goes by G183.
    run("UPDATE QENPRIM SET G183 = '0', G213 = '1'");
    EXPECT_EQ(MakeStrings::TransportMeansText(QStringLiteral("D1"), QStringLiteral("18")), QString());
    EXPECT_EQ(MakeStrings::TransportMeansText(QStringLiteral("D1"), QStringLiteral("18_21")), QString());
    EXPECT_EQ(MakeStrings::TransportMeansText(QStringLiteral("D1"), QStringLiteral("21")), u("Б2"));
    // D9 has no header row and therefore no count, which gives an empty text.
    EXPECT_EQ(MakeStrings::TransportMeansText(QStringLiteral("D9"), QStringLiteral("21")), QString());
}

TEST_F(SupplementTexts, AHeaderValueOfAColumnTheHeaderLacksAsksNothing)
{
    EXPECT_EQ(Utilities::CopyFromMainSheet(QStringLiteral("D1"), QStringLiteral("G183")), QStringLiteral("2"));
    // A name that is no column of the header gives an empty value, even if it contains further
    // SQL. No message may appear for it, nor for the blank declaration number below.
    EXPECT_EQ(Utilities::CopyFromMainSheet(QStringLiteral("D1"), QStringLiteral("G183] FROM QENPRIM --")), QString());
    EXPECT_EQ(Utilities::CopyFromMainSheet(QStringLiteral(" "), QStringLiteral("G183")), QString());
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(SupplementTexts, AFailingQueryIsReportedAndTheRestIsStillComposed)
{
    run("INSERT INTO GTDAVTO (ND, G32, MODEL) VALUES ('D1', 1, 'КАМАЗ')");
    run("INSERT INTO GTD40 (ND, G32, G402) VALUES ('D1', 1, 'N2')");
    back(1, QStringLiteral("31"), u("прицеп"));
    // The table is dropped after the inserts, so the vehicle is lost while the rows for graphs 31
    // and 40 remain to be composed.
    run("DROP TABLE GTDAVTO");
    // Answers are used in the order they are pushed. Composing touches the vehicle table twice,
    // and each failure asks once.
    answers.push(MessageSeam::Cancel); // the completion of goods numbers of the vehicles
    answers.push(MessageSeam::Cancel); // their query
    EXPECT_EQ(blocks(MakeStrings::AppendixText(1)),
              u("ГРАФА 31") + CRLF + u("прицеп") + CRLF + CRLF + u("ГРАФА 40") + CRLF + u("N2") + CRLF + CRLF);
    // Two messages and none unexpected mean that both scripted answers were used and the remaining
    // graphs asked nothing.
    EXPECT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.unexpected(), 0);
}

} // namespace
