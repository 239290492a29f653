// The declaration program's five-file set read into the transit declarations.
#include "ShippedSetHome.h"

#include "archive/disk/DiskTemplates.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "archive/disk/mdlReadWriteVrk.h"
#include "platform/dbf/DbfFile.h"

#include <QDate>

#include <map>

namespace {

using Row = std::map<QString, QVariant>;

// A document on disk is named by post, date as day, month and year, and number, joined by slashes.
// The first matches the key that writeFile fills in by default; the second begins with a slash
// because its post is empty.
const QString kFirst = QStringLiteral("10210000/20122026/0001234");
const QString kNoPost = QStringLiteral("/21122026/0000009");

QDate day(int y, int m, int d) { return QDate(y, m, d); }

class DeclarationSetReadTest : public ShippedSetHome
{
protected:
    // A file of the set made from its layout, with the given rows; every row
    // of the first declaration carries its post, date and number.
    void writeFile(const char *layout, const QList<Row> &rows)
    {
        const QString path = inFolder(QLatin1String(layout) + QStringLiteral(".DBF"));
        ASSERT_TRUE(DiskTemplates::MakeTemplate(system, QLatin1String(layout), path));
        DbfFile file;
        ASSERT_TRUE(file.load(path));
        for (const Row &row : rows) {
            const int r = file.appendBlankRecord();
            Row full = row;
            // G073 decides whose row this is. A row that brings its own number keeps its key as
            // given, including a deliberately empty G071; a row without one is assigned to the
            // first declaration.
            if (!full.count(QStringLiteral("G073"))) {
                full[QStringLiteral("G071")] = QStringLiteral("10210000");
                full[QStringLiteral("G072")] = day(2026, 12, 20);
                full[QStringLiteral("G073")] = QStringLiteral("0001234");
            }
            for (const auto &[column, value] : full) {
                QString reason;
                // The reason is streamed together with layout and column, since one bad value
                // among dozens would be hard to find otherwise. A failure leaves this helper
                // before the file is saved.
                ASSERT_TRUE(file.setValue(r, file.columnIndex(column), value, &reason))
                    << layout << " " << column.toStdString() << " " << reason.toStdString();
            }
        }
        ASSERT_TRUE(file.save(path));
    }

    // Two declarations: the first with five goods items, vehicles of boxes
    // 18 and 21, box-44 documents and containers; the second without a post.
    void writeSet()
    {
        // A null G071 writes a blank post, so this declaration can be matched by date and number
        // only.
        const Row second = {{"G071", QVariant()}, {"G072", day(2026, 12, 21)}, {"G073", "0000009"}};
        Row secondHead = second;
        secondHead["G011"] = "ЭК";
        secondHead["G05"] = 1;
        writeFile("DBRHEAD", {{{"G011", "ЭК"}, {"G022", "ООО \"Отправитель\""}, {"G082", "Получатель"}, {"G05", 5},
                               {"G15C", "643"}, {"G17C", "276"}, {"G221", "978"}, {"G222", 12345.67}},
                              secondHead});
        QList<Row> goods;
        // The first item gets a zero G42 on purpose: the reader then has to take G45, 1500.5,
        // while items 2 to 5 keep their own 600, 900, 1200 and 1500.
        for (int g = 1; g <= 5; ++g)
            goods.append({{"G32", g}, {"G33", QStringLiteral("870323198%1").arg(g)}, {"G35", 10.5 * g},
                          {"G42", g == 1 ? 0.0 : 300.0 * g}, {"G45", 1500.5}});
        Row secondGoods = second;
        secondGoods["G32"] = 1;
        secondGoods["G35"] = 2.0;
        goods.append(secondGoods);
        writeFile("DBRTOVAR", goods);
        // The second row names the first in NTRANS_PRI, which makes it a trailer of that vehicle.
        // The row with NGR 19 belongs to neither box and must not reach the archive.
        writeFile("DBRTRANS", {{{"NGR", "18"}, {"NTRANS", "A123BC39"}, {"VIDTRANS", "31"}, {"G212", "RU"}, {"VIN", "VIN18"}},
                               {{"NGR", "18"}, {"NTRANS", "AB1234"}, {"NTRANS_PRI", "A123BC39"}, {"VIN", "VINTR"}},
                               {{"NGR", "21"}, {"NTRANS", "B777OP39"}, {"G212", "DE"}},
                               {{"NGR", "19"}, {"NTRANS", "IGNORED"}}});
        // G4401 is the document code and G4402 its sub-code. INV-7 differs from CMR-1 by a
        // non-zero sub-code and must stay out of box 44; item 2 has two documents of code 4, so
        // that the second one needs a place of its own.
        writeFile("DBRTECHD", {{{"G32", 1}, {"G4401", 2}, {"G4402", 0}, {"G441", "02015"}, {"G442", "CMR-1"},
                                {"G443", day(2026, 12, 1)}},
                               {{"G32", 1}, {"G4401", 2}, {"G4402", 1}, {"G441", "04021"}, {"G442", "INV-7"},
                                {"G443", day(2026, 12, 2)}},
                               {{"G32", 2}, {"G4401", 4}, {"G4402", 1}, {"G442", "DT-44"}, {"G443", day(2026, 11, 30)}},
                               {{"G32", 2}, {"G4401", 4}, {"G4402", 1}, {"G442", "DT-45"}, {"G443", day(2026, 11, 29)}},
                               {{"G32", 1}, {"G4401", 6}, {"G442", "SD-6"}}});
        // One container number is repeated and one row carries NGR 44, so both the removal of
        // duplicates and the choice by NGR are exercised.
        writeFile("DBRDINFO", {{{"G32", 1}, {"NGR", "31"}, {"TYP_NGR", "03"}, {"TEXT1", "MSKU1234567"}},
                               {{"G32", 1}, {"NGR", "31"}, {"TYP_NGR", "03"}, {"TEXT1", "TGHU7654321"}},
                               {{"G32", 1}, {"NGR", "31"}, {"TYP_NGR", "03"}, {"TEXT1", "MSKU1234567"}},
                               {{"G32", 2}, {"NGR", "44"}, {"TYP_NGR", "03"}, {"TEXT1", "NOT A CONTAINER"}}});
    }

    // Documents get new numbers when they are stored, so a test finds them by the order of
    // insertion, counted from 0.
    QString ndOf(int position) const
    {
        return archiveValue(QStringLiteral("SELECT ND FROM QENPRIM ORDER BY Counter LIMIT 1 OFFSET ?1"), {position}).toString();
    }
};

TEST_F(DeclarationSetReadTest, TheFiveFilesFillTheDeclarationItsGoodsAndSubTables)
{
    writeSet();
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kFirst, kNoPost}, folder, QStringLiteral("DBRHEAD.DBF")));
    // A successful read raises a single message; a second one would be a complaint from a
    // converter, and its text is printed.
    EXPECT_EQ(answers.texts().size(), 1) << answers.texts().join(QLatin1Char('\n')).toStdString();
    const QString first = ndOf(0);
    const QString second = ndOf(1);
    ASSERT_FALSE(second.isEmpty());
    // With several documents read, the global keeps the number of the first and not of the last.
    EXPECT_EQ(mdlReadWrite::gDiskReadND, first);

    // G032 is the number of sheets: the first sheet holds one item and each further one three, so
    // five items need 1 + 2 = 3. TypeQEN repeats G011.
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT TypeQEN, G011, G022, G082, G05, G032, G15C, G17C, G221, G222 FROM QENPRIM"
                                         " WHERE ND = ?1"),
                          {first}),
              QStringList {"ЭК|ЭК|ООО \"Отправитель\"|Получатель|5|3|643|276|978|12345.67"});
    // Box 18: the main vehicle and its trailer; box 21 its own vehicle.
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT G181, VIN, G251, G182_ABC2, Trailer, VIN1, G211, G212_ABC2, PrecedTrailer"
                                         " FROM QENPRIM WHERE ND = ?1"),
                          {first}),
              QStringList {"A123BC39|VIN18|31|RU|AB1234|VINTR|B777OP39|DE|<null>"});
    // G031 is the sheet an item stands on: 1 for item 1, 2 for items 2 to 4, 3 for item 5. Of the
    // two code-4 documents the first fills G444NCD and G444DCD and the second goes to G446 as text
    // with its date. The code-6 document lands in G444NSD. G3161 lists the distinct containers and
    // G3160 counts them, so three rows give 2.
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT G32, G031, G032, G33, G42, G442, G444NCD, G444DCD, G444NSD, G446, G3161,"
                                         " G3160 FROM QENDOP WHERE ND = ?1 ORDER BY G32"),
                          {first}),
              (QStringList {"1|1|3|8703231981|1500.5|CMR-1|<null>|<null>|SD-6|<null>|MSKU1234567, TGHU7654321|2",
                            "2|2|3|8703231982|600|<null>|DT-44|2026-11-30 00:00:00|<null>|DT-45 от 29.11.2026|<null>|<null>",
                            "3|2|3|8703231983|900|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                            "4|2|3|8703231984|1200|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                            "5|3|3|8703231985|1500|<null>|<null>|<null>|<null>|<null>|<null>|<null>"}));
    // The sub-table takes the trailer as a row of its own next to the main vehicle, three rows in
    // all, without the row of NGR 19.
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT NGR, NTRANS, VIDTRANS FROM GTDDKD WHERE ND = ?1 ORDER BY NTRANS"), {first}),
              (QStringList {"18|A123BC39|31", "18|AB1234|<null>", "21|B777OP39|<null>"}));
    // Transport documents of code 2 without a sub-code, and the code-4 ones kept as 7.
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT G32, DOC_NUM, G441, G442, G443 FROM GTD44 WHERE ND = ?1 ORDER BY G442"),
                          {first}),
              (QStringList {"1|2|02015|CMR-1|2026-12-01 00:00:00", "2|7|<null>|DT-44|2026-11-30 00:00:00",
                            "2|7|<null>|DT-45|2026-11-29 00:00:00"}));

    // The declaration without a post is found by its date and number.
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT p.G05, d.G32, d.G35 FROM QENPRIM p JOIN QENDOP d ON d.ND = p.ND"
                                         " WHERE p.ND = ?1"),
                          {second}),
              QStringList {"1|1|2"});
    // The vehicles all belong to the first declaration, so an empty post must not act as a
    // wildcard and pull them in.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM GTDDKD WHERE ND = ?1"), {second}).toInt(), 0);
}

// The reference database is installed only for the read. The numeric codes 643, 276 and 978 become
// RU, DE and EUR, while codes that are not found leave the letter columns null and do not stop the
// reading.
TEST_F(DeclarationSetReadTest, CountryAndCurrencyLettersComeFromTheReference)
{
    writeSet();
    // The second declaration's codes are none the reference knows.
    writeFile("DBRHEAD", {{{"G011", "ЭК"}, {"G05", 5}, {"G15C", "643"}, {"G17C", "276"}, {"G221", "978"}},
                          {{"G071", QVariant()}, {"G072", day(2026, 12, 21)}, {"G073", "0000009"}, {"G011", "ЭК"},
                           {"G05", 1}, {"G15C", "999"}, {"G221", "ZZZ"}}});
    const QString nsi = home.filePath(QStringLiteral("NSI.db"));
    // The schema script also brings the reference rows; the test inserts none itself.
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), nsi));
    gReferenceDb = std::make_unique<Database>();
    ASSERT_TRUE(gReferenceDb->open(nsi));
    const bool read = mdlReadWrite::ReadDocsFromDisk({kFirst, kNoPost}, folder, QStringLiteral("DBRHEAD.DBF"));
    // Closed before the result is asserted, so that a failed read cannot leave the global
    // reference open for the tests that follow.
    gReferenceDb.reset();
    ASSERT_TRUE(read);
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT G15C_ABC2, G17C_ABC2, G221_BUK FROM QENPRIM ORDER BY Counter")),
              (QStringList {"RU|DE|EUR", "<null>|<null>|<null>"}));
}

// A missing converter is reported for each source in turn, then for the main table, and only then
// does the whole read give up. The order of the messages is part of the check, and the count of
// zero shows that nothing was stored on the way.
TEST_F(DeclarationSetReadTest, AKindWithoutConvertersReadsNothing)
{
    writeSet();
    kind = 5;
    EXPECT_FALSE(mdlReadWrite::ReadDocsFromDisk({kFirst}, folder, QStringLiteral("DBRHEAD.DBF")));
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("В данной версии отсутствует конвертер\njTIR_XX из DECLVRK"),
                                             QStringLiteral("В данной версии отсутствует конвертер\njPGDS и jGDS из VRKTOVAR"),
                                             QStringLiteral("Ошибка при определении имени конвертера главной таблицы"),
                                             QStringLiteral("Не выполнено чтение с диска")}));
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM jTIR_XX")).toInt(), 0);
}

TEST_F(DeclarationSetReadTest, GoodsExportPagesTakeTheNumberAndTheTransportDocuments)
{
    writeSet();
    kind = 11;
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kFirst}, folder, QStringLiteral("DBRHEAD.DBF")));
    const QString nd = mdlReadWrite::gDiskReadND;
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT G07, G022, G05 FROM jPRIL8 WHERE ND = ?1"), {nd}),
              QStringList {kFirst + QStringLiteral("|ООО \"Отправитель\"|5")});
    // Item 2 has code-4 documents only, so its G442 stays null here; item 1 takes number and date
    // from CMR-1. The first two items are enough to show the difference.
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT G32, G33, G442, G442D, G45 FROM jPGDS8 WHERE ND = ?1 AND G32 <= 2 ORDER BY G32"),
                          {nd}),
              (QStringList {"1|8703231981|CMR-1|2026-12-01 00:00:00|1500.5", "2|8703231982|<null>|<null>|1500.5"}));
}

// Thirty numbers of 11 characters make 330 characters even without separators. The box then gets
// the reference text instead of a cut list, and the sub-table still receives all thirty documents.
TEST_F(DeclarationSetReadTest, ADocumentListTooLongForItsBoxIsReferredToTheSupplement)
{
    writeSet();
    QList<Row> documents;
    // The numbers are padded to three digits, INVOICE-000 to INVOICE-029, which keeps them
    // distinct and equally long. No sub-code is given, so they count as transport documents of
    // code 2.
    for (int i = 0; i < 30; ++i)
        documents.append({{"G32", 3}, {"G4401", 2}, {"G442", QStringLiteral("INVOICE-%1").arg(i, 3, 10, QLatin1Char('0'))}});
    writeFile("DBRTECHD", documents);
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kFirst}, folder, QStringLiteral("DBRHEAD.DBF")));
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT G32, G442, G442REGNU FROM QENDOP WHERE G442 IS NOT NULL")),
              QStringList {"3|см. доп.|<null>"});
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM GTD44 WHERE G32 = 3 AND DOC_NUM = '2'")).toInt(), 30);
}

// A file with neither NTRANS_PRI nor IsPrimary gives no means to tell a trailer from its vehicle,
// so only the box condition remains. With NTRANS_PRI a main vehicle is a row that names no other;
// trailers are found by the main number, or by negating that condition when the number is empty.
TEST(VrkTransportFilterTest, TheMainVehicleAndItsTrailersByTheColumnsTheFileHas)
{
    const QString base = QStringLiteral("G073='1'");
    const QString boxes = QStringLiteral("(NGR IN ('18','21') AND LEN(FORMAT(NTRANS))>0)");
    const QString main = QStringLiteral("(NTRANS_PRI IS NULL OR LEN(FORMAT(NTRANS_PRI))=0 OR NTRANS_PRI=NTRANS)");
    struct Case
    {
        QStringList fields;
        bool primary;
        const char *mainNumber;
        QString expected;
    };
    const Case cases[] = {
        {{"NGR", "NTRANS"}, true, "", base + " AND " + boxes},
        {{"NGR", "NTRANS", "NTRANS_PRI"}, true, "", base + " AND " + boxes + " AND " + main},
        {{"NGR", "NTRANS", "NTRANS_PRI"}, false, "A'1", base + " AND " + boxes + " AND (NTRANS_PRI='A''1')"},
        {{"NGR", "NTRANS", "NTRANS_PRI"}, false, "", base + " AND " + boxes + " AND (NOT " + main + ")"},
        {{"NGR", "NTRANS", "IsPrimary"}, false, "A1", base + " AND " + boxes + " AND (NOT IsPrimary)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlReadWrite::GetTransportRowsFilter(c.fields, base, QString(), c.primary, QLatin1String(c.mainNumber)),
                  c.expected);
    // An empty base must not leave a leading AND, and a given box replaces the default pair of 18
    // and 21.
    EXPECT_EQ(mdlReadWrite::GetTransportRowsFilter({}, QString(), QStringLiteral("21"), true, QString()),
              QStringLiteral("(NGR IN ('21') AND LEN(FORMAT(NTRANS))>0)"));
}

// The key is split at its slashes. The date turns from day-first to the month-first literal,
// 20122026 into #12/20/2026#, and a quote in the number is doubled. An empty text part accepts
// null or an empty string, an empty date part only null.
TEST(VrkCriterionTest, EachEmptyPartMatchesANullOrEmptyColumn)
{
    const char *const cases[][2] = {
        {"10210000/20122026/0001234", "G071='10210000' AND G072=#12/20/2026# AND G073='0001234'"},
        {"/20122026/O'1", "((G071 IS NULL) OR G071='') AND G072=#12/20/2026# AND G073='O''1'"},
        {"10210000//", "G071='10210000' AND (G072 IS NULL) AND ((G073 IS NULL) OR G073='')"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlReadWrite::VrkCriterion(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

} // namespace
