/*
 * Takes declarations through whole exchanges against a real archive database and checks the rows
 * that arrive. One test writes a document to XML and loads it back, another spoils the XML and
 * expects the archive unchanged. A third fetches a declaration from the sibling product's unit
 * into a buffer and stores it through a stylesheet, and the last lets the batch loader pick the
 * stylesheet. The fixture copies the qnaa scheme and inserts the source document before each test.
 * Loaded documents get numbers of their own, so tests find them by the number the load returns.
 */
#include "ConverterUnitHome.h"

#include "archive/numbering/mdlGoodsNewDocument.h"
#include "exchange/converter/clsZavConvBatchLoad.h"
#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "foundation/db/Recordset.h"
#include "platform/kvarnis/KvarnisConvUnit.h"
#include "platform/kvarnis/KvarnisProgram.h"

#include <QFile>

#include <gmock/gmock.h>

namespace {

using namespace mdlZavConvGeneral;

// Number of the source document. The rows written by the fixture carry it, and a loaded copy must
// come back with a different one.
const QString kNd = QStringLiteral("10210000/211226/0100001");

// The tables of a declaration compared box by box, with the order of their rows.
struct TableOrder
{
    const char *table;
    const char *order;
};
// Rows are compared by position, and SQL promises no order without ORDER BY. G32 alone would not
// settle it in the child tables: both GTD44 rows belong to item 1 and only DOC_NUM (A-1, A-2)
// tells them apart.
const TableOrder kTables[] = {
    {"QENPRIM", "ND"},       {"QENDOP", "G32"},         {"QenDopPresDocs", "G32, LineNumber, NPP"},
    {"GTD44", "G32, DOC_NUM"}, {"GTDDKD", "NGR"},
};

// The program's own schemes in the program folder, and a declaration of two
// goods items with their presented documents, box 44 rows and vehicles.
class ConverterRoundTripTest : public ConverterUnitHome
{
protected:
    void SetUp() override
    {
        // The base must run first, as it opens gArchiveDb, which writeDeclaration fills.
        ConverterUnitHome::SetUp();
        QFile::copy(QStringLiteral(ZILMOR_RESOURCES_DIR "/XSD_SCHEMES/qnaa.xsd"), xsdDir() + QStringLiteral("/qnaa.xsd"));
        ASSERT_TRUE(QFileInfo::exists(xsdDir() + QStringLiteral("/qnaa.xsd")));
        // A failed ASSERT leaves only the function it stands in; this wrapper makes SetUp stop as
        // well when writeDeclaration fails.
        ASSERT_NO_FATAL_FAILURE(writeDeclaration());
    }

    void writeDeclaration()
    {
        auto header = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENPRIM"));
        ASSERT_TRUE(header && header->addNew());
        // Defaults are filled in before the test's own values, so that the values set below are
        // the ones stored.
        mdlGoods::InitNewDocumentRecord(*header, 0, false);
        header->setValue(QStringLiteral("ND"), kNd);
        // The quotes and line break here, and the ampersand and umlaut in the next box, are
        // characters that a careless XML writer or reader would lose or alter.
        header->setValue(QStringLiteral("G022"), QStringLiteral("ООО \"Ромашка\"\nг. Псков"));
        header->setValue(QStringLiteral("G082"), QStringLiteral("Fa. Blume & Söhne"));
        header->setValue(QStringLiteral("G222"), 1500.25);
        header->setValue(QStringLiteral("G542"), QDate(2026, 12, 21));
        ASSERT_TRUE(header->update());
        // The ASSERT ends only this lambda, so later inserts still run after a failed one; the
        // wrapper in SetUp then notices the failure.
        const auto run = [](const char *sql, const QVariantList &values) {
            ASSERT_TRUE(gArchiveDb->execute(QString::fromUtf8(sql), values)) << sql;
        };
        // Values depend on the item number, so swapped items would show: item 1 gets G35 10.5, G42
        // 1201 and 1 December, item 2 gets 21, 1202 and 2 December.
        for (int g32 : {1, 2})
            run("INSERT INTO QENDOP (ND, G32, G312, G33, G35, NETTO, G42, G444DSD) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                {kNd, g32, QStringLiteral("Гвозди, партия %1").arg(g32), QStringLiteral("7317006000"), 10.5 * g32, 9.75,
                 1200 + g32, QDate(2026, 12, g32)});
        const struct
        {
            int g32, line, npp, code;
            const char *number;
        } docs[] = {{1, 1, 1, 2011, "CMR 15"}, {1, 2, 2, 4021, "INV-7"}, {2, 1, 1, 2011, "CMR 16"}};
        // Only INV-7 has npp 2 and so gets Appendixed set; both states of the flag make the trip.
        for (const auto &d : docs)
            run("INSERT INTO QenDopPresDocs (ND, G32, LineNumber, NPP, DocCode, DocNum, DocDate, Appendixed) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                {kNd, d.g32, d.line, d.npp, d.code, QString::fromLatin1(d.number), QDate(2026, 12, 20), d.npp == 2});
        for (const char *number : {"A-1", "A-2"})
            run("INSERT INTO GTD44 (ND, G32, DOC_NUM, G441) VALUES (?1, 1, ?2, '02015')", {kNd, QString::fromLatin1(number)});
        run("INSERT INTO GTDDKD (ND, NGR, VIDTRANS, NTRANS) VALUES (?1, '18', '31', 'А123ВС60')", {kNd});
    }

    // Every box of the document's rows but its number and the rows' counters.
    static QList<QVariantList> rows(const TableOrder &t, const QString &nd)
    {
        QStringList columns;
        // The columns are asked of the database rather than listed here, so one added to the
        // schema later is compared without a change to this test.
        for (const auto &f : gArchiveDb->columns(QString::fromLatin1(t.table)))
            if (!f.autoIncrement && f.name != QLatin1String("ND"))
                columns << f.name;
        SqliteStatement st(gArchiveDb->handle(), QStringLiteral("SELECT %1 FROM %2 WHERE ND = ?1 ORDER BY %3")
                                                     .arg(columns.join(QLatin1Char(',')), QString::fromLatin1(t.table),
                                                          QString::fromLatin1(t.order)));
        st.bind(1, nd);
        QList<QVariantList> out;
        while (st.step()) {
            QVariantList row;
            // Values are compared as text, but NULL stays an invalid QVariant, so a box that went
            // out as NULL and came back as an empty string counts as a difference.
            for (int i = 0; i < st.columnCount(); ++i)
                row << (st.value(i).isNull() ? QVariant() : QVariant(st.value(i).toString()));
            out << row;
        }
        return out;
    }

    QString file() const { return home.filePath(QStringLiteral("decl.xml")); }
};

TEST_F(ConverterRoundTripTest, ADeclarationWrittenToAFileLoadsBackAsANewEqualDocument)
{
    UnloadFile(kNd, QStringLiteral("qnaa"), file());
    ASSERT_TRUE(QFileInfo::exists(file())) << answers.texts().join(QLatin1Char('\n')).toStdString();
    int journal = -1;
    const QString nd = LoadFileToJournal(file(), journal);
    ASSERT_FALSE(nd.isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(nd, kNd);
    EXPECT_EQ(journal, 0);
    // Neither the save nor the load may show a message when all goes well.
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
    for (const TableOrder &t : kTables) {
        const auto source = rows(t, kNd);
        // Two empty lists would compare equal, so the source must be known to have rows before the
        // comparison means anything.
        ASSERT_FALSE(source.isEmpty()) << t.table;
        EXPECT_EQ(rows(t, nd), source) << t.table;
    }
    EXPECT_FALSE(gArchiveDb->inTransaction());
}

TEST_F(ConverterRoundTripTest, AFailedLoadLeavesNoPartOfADocument)
{
    UnloadFile(kNd, QStringLiteral("qnaa"), file());
    QFile in(file());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    in.close();
    // The second goods item loses its number: it cannot be stored, and the document goes with it.
    const int second = text.indexOf(QStringLiteral("<G32>2</G32>"));
    // indexOf gives -1 when the element is not written in exactly this form; stopping here keeps
    // the test from loading an unspoiled file.
    ASSERT_GT(second, 0) << text.toStdString();
    text.remove(second, QStringLiteral("<G32>2</G32>").size());
    QFile out(file());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text.toUtf8());
    out.close();
    // The reply has to be queued before the load, which reports its failure in a message.
    answers.push(MessageSeam::OK);
    const int headers = archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENPRIM")).toInt();
    // The numbering counter is kept as well as the row count: a failed load must not use up a
    // document number.
    const QVariant counter = archiveValue(QStringLiteral("SELECT Last_QENPRIM FROM CONFIG"));
    int journal = -1;
    EXPECT_TRUE(LoadFileToJournal(file(), journal).isEmpty());
    EXPECT_EQ(journal, -1);
    EXPECT_FALSE(answers.shown().isEmpty());
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENPRIM")).toInt(), headers);
    // Goods rows under another number would be remains of the failed load, such as the first item,
    // which was still complete.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENDOP WHERE ND <> ?1"), {kNd}).toInt(), 0);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT Last_QENPRIM FROM CONFIG")), counter);
    EXPECT_FALSE(gArchiveDb->inTransaction());
}

} // namespace

namespace {

// The declaration product as installed here: its unit over a database of the test's.
class InstalledKvarnis : public KvarnisProgram
{
public:
    InstalledKvarnis(QString file, QString schemes, QStringList marked)
        : m_file(std::move(file)), m_schemes(std::move(schemes)), m_marked(std::move(marked))
    {
    }
    bool IsRunning() override { return true; }
    std::unique_ptr<KvarnisVrk> CreateVrk() override { return nullptr; }
    void ActivateStartWindow() override {}
    std::unique_ptr<IConvApp> CreateConvUnit() override
    {
        // Each call makes a new unit over the same database file, so it sees rows that an earlier
        // unit stored there. The caller owns the result.
        auto unit = std::make_unique<KvarnisConvUnit>(m_file, m_schemes);
        unit->setMarked(m_marked);
        unit->setStartingFor(200); // it answers only once it has started
        return unit;
    }

private:
    QString m_file;
    QString m_schemes;
    QStringList m_marked;
};

// Turns a KVDECL root into one QENPRIM with a nested QENDOP for each KVGOODS. TypeQEN is a
// constant, since it is not taken from the source. The product's ND is copied over, yet the stored
// document ends up with another number.
const char *const kKvlbToQnaa = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/KVDECL">
    <QENPRIM>
      <ND><xsl:value-of select="ND"/></ND>
      <TypeQEN>ЭК</TypeQEN>
      <G022><xsl:value-of select="G022"/></G022>
      <G542><xsl:value-of select="G542"/></G542>
      <xsl:for-each select="KVGOODS">
        <QENDOP>
          <ND><xsl:value-of select="ND"/></ND>
          <G32><xsl:value-of select="G32"/></G32>
          <G312><xsl:value-of select="G312"/></G312>
          <G33><xsl:value-of select="G33"/></G33>
        </QENDOP>
      </xsl:for-each>
    </QENPRIM>
  </xsl:template>
</xsl:stylesheet>
)";

TEST_F(ConverterRoundTripTest, ADeclarationOfTheSiblingProductComesThroughItsUnitAndATransformation)
{
    const QString schemes = xsdDir() + QLatin1Char('/');
    QFile::copy(QStringLiteral(ZILMOR_RESOURCES_DIR "/XSD_SCHEMES/kvlb.xsd"), schemes + QStringLiteral("kvlb.xsd"));
    const QString vrk = home.filePath(QStringLiteral("kvarnis.db"));
    {
        // The unit's own database is used to store the source rows. The block closes this unit
        // before the transfer has another one made over the same file.
        KvarnisConvUnit product(vrk, schemes);
        ASSERT_TRUE(product.database().execute(
            QStringLiteral("INSERT INTO KVDECL (ND, G542, G022) VALUES ('KV/000009', '2026-12-20', 'ООО Ромашка')")));
        ASSERT_TRUE(product.database().execute(
            QStringLiteral("INSERT INTO KVGOODS (ND, G32, G312, G33) VALUES ('KV/000009', 1, 'Гвозди', '7317006000')")));
    }
    SetKvarnis(std::make_unique<InstalledKvarnis>(vrk, schemes, QStringList {QStringLiteral("KV/000009")}));
    const QString xsl = home.filePath(QStringLiteral("kvlb.qnaa.xsl"));
    QFile sheet(xsl);
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write(kKvlbToQnaa);
    sheet.close();

    QVariant buffer;
    // No document number is passed here; KV/000009 gets into the buffer because the installed
    // product marks it in the units it creates.
    TransferToBuffer(nullptr, QString::fromLatin1(KvarnisConvUnit::kProgId), QStringLiteral("kvlb"), QVariant(), QString(),
                     buffer);
    // From here on the buffer is all that is needed: the second half runs with the product
    // withdrawn.
    SetKvarnis(nullptr);
    ASSERT_THAT(buffer.toString().toStdString(), ::testing::HasSubstr("KV/000009")) << answers.texts().join(QLatin1Char('\n')).toStdString();
    QVariant nd;
    int journal = -1;
    // The buffer is in the kvlb scheme and the stylesheet brings it to qnaa, whose journal is 0 in
    // qndocs.ini.
    TransferFromBuffer(buffer.toString(), QStringLiteral("kvlb"), xsl, QStringLiteral("qnaa"), nullptr, nd, journal);
    ASSERT_FALSE(nd.toString().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(nd.toString(), QStringLiteral("KV/000009"));
    EXPECT_EQ(journal, 0);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G022 FROM QENPRIM WHERE ND = ?1"), {nd}).toString(), QStringLiteral("ООО Ромашка"));
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G312 FROM QENDOP WHERE ND = ?1 AND G32 = 1"), {nd}).toString(),
              QStringLiteral("Гвозди"));
}

} // namespace

namespace {

TEST_F(ConverterRoundTripTest, TheBatchLoaderTakesEachFileThroughTheTransformationThatSuitsIt)
{
    // Both sections result in qnaa, so only the source side can decide. The file's root is Decl in
    // urn:test:decl, which matches the Input and the namespace of the first and not those of the
    // second.
    writeConv(QStringLiteral("[decl.qnaa.xsl]\nCaption=Декларация\nInput=Decl\nResult=qnaa\n"
                             "[other.qnaa.xsl]\nCaption=Другое\nInput=Other\nResult=qnaa\n"));
    // Cutting the last part of the path to conv.ini gives its folder; the stylesheets lie beside
    // it.
    write(convIni().section(QLatin1Char('/'), 0, -2) + QStringLiteral("/decl.qnaa.xsl"),
          QStringLiteral("<?xml version=\"1.0\"?>\n"
                         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                         "xmlns:d=\"urn:test:decl\">\n"
                         "<xsl:template match=\"/d:Decl\"><QENPRIM>"
                         "<G022><xsl:value-of select=\"d:Sender\"/></G022></QENPRIM></xsl:template>\n"
                         "</xsl:stylesheet>\n"));
    // This sheet has no templates. XSLT's built-in rules would then copy bare text, so choosing it
    // by mistake could give no QENPRIM element.
    write(convIni().section(QLatin1Char('/'), 0, -2) + QStringLiteral("/other.qnaa.xsl"),
          QStringLiteral("<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
                         "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" xmlns:o=\"urn:test:other\"/>\n"));
    const QString source = home.filePath(QStringLiteral("in.xml"));
    write(source, QStringLiteral("<?xml version=\"1.0\"?>\n<Decl xmlns=\"urn:test:decl\"><Sender>Romashka</Sender></Decl>\n"));

    clsZavConvBatchLoad loader;
    QString nd;
    int journal = 7;
    EXPECT_FALSE(loader.LoadFile(source, QString(), nd, journal)); // no scheme: nothing is asked
    EXPECT_EQ(journal, -1);
    ASSERT_TRUE(loader.LoadFile(source, QStringLiteral("qnaa"), nd, journal)) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(nd.isEmpty());
    EXPECT_EQ(journal, 0);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G022 FROM QENPRIM WHERE ND = ?1"), {nd}).toString(), QStringLiteral("Romashka"));
    QString second;
    // The same loader takes the same file again: nothing is treated as a duplicate, and a second
    // document with its own number is made.
    ASSERT_TRUE(loader.LoadFile(source, QStringLiteral("qnaa"), second, journal));
    EXPECT_NE(second, nd);
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(gArchiveDb->inTransaction());
}

} // namespace
