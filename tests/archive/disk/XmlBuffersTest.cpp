/*
 * Checks how journal rows are unfolded into the per-workplace buffer tables that precede an XML
 * export, and how a declaration number is taken from a file name and saved. The fixture makes a
 * new database from the QEN schema and sets the global workplace to 00. Most buffer tests insert
 * journal rows, call a fill function and compare the buffer through rows(), which turns each
 * record into one text. The text splitting functions and the file name parser are tested without a
 * database.
 */
#include "archive/disk/mdlReadWriteXmlBuffers.h"
#include "archive/disk/mdlReadWriteXmlHooks.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

class XmlBuffersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SchemaTemplates::createFromScript(s("QEN"), home.filePath(s("QEN.db"))));
        ASSERT_TRUE(db.open(home.filePath(s("QEN.db"))));
        // The workplace is a global that outlives the test, so TearDown puts this value back.
        keptWorkPlace = gWorkPlace;
        gWorkPlace = s("00");
    }
    void TearDown() override { gWorkPlace = keptWorkPlace; }

    void run(const QString &sql) { ASSERT_TRUE(db.executeScript(sql)) << sql.toStdString(); }

    // The rows of a buffer as "col|col|..." texts, in the order given.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        std::unique_ptr<Recordset> rs = Recordset::open(db, sql, Recordset::Snapshot);
        EXPECT_TRUE(rs) << sql.toStdString();
        // There is no moveFirst() here: the loop counts on a newly opened recordset standing on
        // its first row.
        for (; rs && !rs->isEOF(); rs->moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                // NULL becomes a dash and an empty string stays empty, so the expected texts tell
                // the two apart. Date values lose their time part and read like 2015-03-02.
                cells << (v.isNull() ? s("-") : v.typeId() == QMetaType::QDateTime ? v.toDate().toString(Qt::ISODate) : v.toString());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Members are destroyed in reverse order, so the database goes before the home folder that
    // holds its file.
    TempHome home;
    Database db;
    QString keptWorkPlace;
    ScriptedAnswerer answers;
};

TEST(SplitDocDateTest, TrailingDateIsSplitOffWithItsCentury)
{
    // SplitDocDate changes its text argument: when a date is found, rest is the text without the
    // date and the word before it. When none is found, the text stays whole and the default is
    // returned, as for 31.02.2015, which has the form of a date but is no calendar day.
    struct Case { const char *text; QDate date; const char *rest; bool isDefault; };
    const Case cases[] = {
        {"CMR 123 от 01.02.2015", QDate(2015, 2, 1), "CMR 123", false},
        {"CMR 5 ОТ 02.03.15", QDate(2015, 3, 2), "CMR 5", false},
        // Two-digit years follow the program's one century rule (the clock is at 2026).
        {"инв 7 от 01.01.30", QDate(2030, 1, 1), "инв 7", false},
        {"инв 8 от 01.01.99", QDate(1999, 1, 1), "инв 8", false},
        {"N 12 10.10.2014", QDate(2014, 10, 10), "N 12", false},
        {"без даты 12", QDate(), "без даты 12", true},
        {"Отчет 31.02.2015", QDate(), "Отчет 31.02.2015", true},
    };
    TempHome home;
    for (const Case &c : cases) {
        QString text = s(c.text);
        const QVariant v = mdlReadWrite::SplitDocDate(text, s("default"));
        if (c.isDefault)
            EXPECT_EQ(v.toString(), s("default")) << c.text;
        else
            EXPECT_EQ(v.toDate(), c.date) << c.text;
        EXPECT_EQ(text, s(c.rest)) << c.text;
    }
    // A text of one piece is a case of its own: the result is an invalid QVariant, not the default
    // passed in.
    QString single = s("12345");
    EXPECT_FALSE(mdlReadWrite::SplitDocDate(single, s("default")).isValid());
    EXPECT_EQ(single, s("12345"));
}

TEST(SplitDocDateTest, ContainerPiecesStandAsWritten)
{
    QStringList numbers;
    // Only the comma separates. The empty piece between two commas is dropped, but a blank after a
    // comma stays part of the number, so the second call gives B2 with a leading space.
    mdlReadWrite::SplitContainerNumbers(numbers, s("A1,,B2"));
    EXPECT_EQ(numbers, QStringList({s("A1"), s("B2")}));
    numbers.clear();
    mdlReadWrite::SplitContainerNumbers(numbers, s("A1, B2"));
    EXPECT_EQ(numbers, QStringList({s("A1"), s(" B2")}));
}

TEST_F(XmlBuffersTest, CarnetContainersAndTransportDocumentsKeepToTheirWorkplace)
{
    const QString nd = s("10000/211226/0000001");
    run(s("INSERT INTO jTIR_XX (ND, JournalType, G3161) VALUES ('%1', 0, 'CONT1,CONT2')").arg(nd));
    run(s("INSERT INTO jTIR_XX_CSGNT (ND, N_TD) VALUES ('%1', 'CMR 5 от 02.03.2015')").arg(nd));
    // The second goods line repeats the consignment's CMR 5. It must give no second row, yet INV 2
    // keeps NPP 2, its place in the list it came from.
    run(s("INSERT INTO jGDS_XX (ND, G32, N_TTH) VALUES ('%1', 1, 'INV 1'), ('%1', 2, 'CMR 5 от 02.03.2015,INV 2')").arg(nd));
    // Rows another workplace prepared stay as they are.
    run(s("INSERT INTO BUF_QENDOPCONTNR (WP, ND, G32, NPP, Number) VALUES ('01', '%1', 1, 1, 'OTHER')").arg(nd));

    ASSERT_TRUE(mdlReadWrite::FillWorkplaceBuffers(db, 5, {nd}));

    EXPECT_EQ(rows(s("SELECT WP, G32, NPP, Number FROM BUF_QENDOPCONTNR ORDER BY WP, NPP")),
              QStringList({s("00|1|1|CONT1"), s("00|1|2|CONT2"), s("01|1|1|OTHER")}));
    // Ordering by Counter shows the consignment document first, then those of the goods. DocCode
    // is 2015 on the undated rows too, so it does not come from the document date.
    EXPECT_EQ(rows(s("SELECT G32, NPP, DocNum, DocDate, DocCode FROM BUF_QENDOPDOCS WHERE WP = '00' ORDER BY Counter")),
              QStringList({s("1|1|CMR 5|2015-03-02|2015"), s("1|1|INV 1|-|2015"), s("2|2|INV 2|-|2015")}));

    // A second preparation holds only its own items.
    run(s("UPDATE jTIR_XX SET G3161 = 'CONT3'"));
    ASSERT_TRUE(mdlReadWrite::FillWorkplaceBuffers(db, 5, {nd}));
    EXPECT_EQ(rows(s("SELECT WP, Number FROM BUF_QENDOPCONTNR ORDER BY WP")), QStringList({s("00|CONT3"), s("01|OTHER")}));
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(XmlBuffersTest, DeclarationVehiclesPackagesAndContainers)
{
    const QString nd = s("10000/211226/0000002");
    run(s("INSERT INTO QENPRIM (ND, TypeQEN, G181, G251, Trailer, Trailer2) VALUES ('%1', 'ТР', 'см. доп.', '31', 'ПР1', '')").arg(nd));
    // Only the two rows with NGR 18 become vehicles; the one with 21 is left out. Both vehicles
    // take the type code 31 from G251 and the same trailer from the QENPRIM row.
    run(s("INSERT INTO GTDDKD (ND, NGR, NTRANS) VALUES ('%1', '18', 'A001AA'), ('%1', '18', 'B002BB'), ('%1', '21', 'C')").arg(nd));
    run(s("INSERT INTO QENDOP (ND, G32, G318, G313, G311, G3161) VALUES ('%1', 1, 'без упаковки/NE', '', '3', 'K1'),"
          " ('%1', 2, 'CT-5', 'марки', '5', '')").arg(nd));
    // Goods 2 has package rows, and these alone fill its buffer; its G318 text CT-5 adds nothing.
    // Goods 1 has none, so its code NE is taken from the end of its G318 text, with quantity 0.
    run(s("INSERT INTO QENDOPPACK (ND, G32, NPP, G318, G314) VALUES ('%1', 2, 1, 'PK', 4), ('%1', 2, 2, 'BX', 1)").arg(nd));

    ASSERT_TRUE(mdlReadWrite::FillWorkplaceBuffers(db, 2, {nd}));

    EXPECT_EQ(rows(s("SELECT NPP, Number, TypeCode, Trailer FROM BUF_QENTRANSP ORDER BY NPP")),
              QStringList({s("1|A001AA|31|ПР1"), s("2|B002BB|31|ПР1")}));
    EXPECT_EQ(rows(s("SELECT G32, NPP, Code, Quantity FROM BUF_QENDOPPACK ORDER BY G32, NPP")),
              QStringList({s("1|1|NE|0"), s("2|1|PK|4"), s("2|2|BX|1")}));
    EXPECT_EQ(rows(s("SELECT G32, NPP, Number FROM BUF_QENDOPCONTNR")), QStringList({s("1|1|K1")}));
}

TEST_F(XmlBuffersTest, Box44DocumentsAndDriversUnfold)
{
    const QString nd = s("10000/211226/0000003");
    run(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('%1', 'ТР')").arg(nd));
    // The two box fields feed one running NPP: K-1 from G442 is number 1 with LineNumber 2, then
    // D1 and D2 from G446 are numbers 2 and 3 with LineNumber 7.
    run(s("INSERT INTO QENDOP (ND, G32, G442, G446) VALUES ('%1', 1, 'K-1', 'D1 от 01.02.2015,D2')").arg(nd));
    std::unique_ptr<Recordset> goods = Recordset::open(db, s("QENDOP"), Recordset::Snapshot);
    ASSERT_TRUE(goods && !goods->isEOF());
    mdlReadWrite::WorkplaceBuffer docs(s("BUF_QENDOPDOCS"));
    // The fill function is called directly here, so the test has to give the buffer its database
    // first.
    docs.db = &db;
    mdlReadWrite::FillBufDopDocs(docs, *goods);
    EXPECT_EQ(rows(s("SELECT NPP, DocNum, DocDate, LineNumber FROM BUF_QENDOPDOCS ORDER BY NPP")),
              QStringList({s("1|K-1|-|2"), s("2|D1|2015-02-01|7"), s("3|D2|-|7")}));

    mdlReadWrite::WorkplaceBuffer drivers(s("BUF_QENCARRIERDRIVERS"));
    drivers.db = &db;
    // The date is split off the document number when there is one; the second number has none and
    // its date stays NULL. Both rows get NPP 0, so only Counter can order them.
    mdlReadWrite::FillBufCarrierDrivers(drivers, nd, QString(), s("4500 123456 от 05.06.2010"));
    mdlReadWrite::FillBufCarrierDrivers(drivers, nd, s("Петров"), s("4500123456"));
    EXPECT_EQ(rows(s("SELECT NPP, PersonName, IdentityCardCode, IdentityCardName, IdentityCardNumber, IdentityCardDate"
                     " FROM BUF_QENCARRIERDRIVERS ORDER BY Counter")),
              QStringList({s("0||21|ПасРФ|4500 123456|2010-06-05"), s("0|Петров|21|ПасРФ|4500123456|-")}));
}

TEST_F(XmlBuffersTest, OtherJournalsAreRefused)
{
    EXPECT_FALSE(mdlReadWrite::FillWorkplaceBuffers(db, 9, {s("x")}));
    // Comparing the whole list also proves that the refusal shows exactly one message.
    EXPECT_EQ(answers.texts(), QStringList({s("Не предусмотрена подготовка к выгрузке данных для этого журнала.")}));
}

TEST(XmlHooksTest, DeclarationNumberFromFileName)
{
    struct Case { const char *name; const char *number; };
    // The first three pieces between underscores make the number, and what follows them is
    // ignored. A missing third piece or a middle piece of five digits gives an empty result.
    const Case cases[] = {
        {"12345678_010215_0001234_ESAD.xml", "12345678/010215/0001234"},
        {"12345678_010215_AB01234", "12345678/010215/AB01234"},
        {"12345678_010215.xml", ""},
        {"12345678_01021_0001234.xml", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlReadWrite::GetDtNumberFromFileName(s(c.name)), s(c.number)) << c.name;
}

// A loaded export declaration takes its number from the file only where box 7 is still empty.
TEST_F(XmlBuffersTest, TheDeclarationNumberFillsOnlyAnEmptyBox7)
{
    run(s("INSERT INTO jPRIL8 (ND, G07) VALUES ('empty', NULL), ('filled', '10000000/010101/0000001')"));
    // SaveDtNumberFromXml takes no database argument, so the global archive is opened on the
    // fixture's file. It is released again before the rows are read and before the home folder
    // goes.
    gArchiveDb = std::make_unique<Database>();
    ASSERT_TRUE(gArchiveDb->open(home.filePath(s("QEN.db"))));
    for (const char *nd : {"empty", "filled"})
        mdlReadWrite::SaveDtNumberFromXml(s("12345678/010215/0001234"), s(nd), 11);
    mdlReadWrite::SaveDtNumberFromXml(s("12345678/010215/0009999"), s("empty"), 0); // other journals: nothing
    gArchiveDb.reset();
    // G542 gets its date from the middle of the number, 010215 giving 2015-02-01. Where box 7 was
    // already filled, G542 stays NULL as well.
    EXPECT_EQ(rows(s("SELECT ND, G07, G542 FROM jPRIL8 ORDER BY ND")),
              QStringList({s("empty|12345678/010215/0001234|2015-02-01"), s("filled|10000000/010101/0000001|-")}));
    EXPECT_TRUE(answers.texts().isEmpty());
}

} // namespace
