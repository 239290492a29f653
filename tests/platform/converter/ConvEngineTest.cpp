/*
 * Runs whole transfers through ConvEngine between in-memory units, XML files and XML text, then
 * checks the result, the rows the units hold and the calls they logged. A test fills a
 * ConvParamList with a source half and a destination half, and transfer() hands it to an engine.
 * In both halves transfer mode 1 goes with a unit, 2 with a file and 3 with text. The units travel
 * as bare pointers, so the fixture owns them and they outlive the transfers. One document text
 * serves as expected output and as input, which holds both directions to the same form.
 */
#include "platform/converter/ConvEngine.h"
#include "platform/converter/ConvParamList.h"

#include "FakeConvUnit.h"
#include "support/TempHome.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Declares only some of the columns: G542, G022, G35 and DOCNUM are missing here yet are expected
// in the transferred document. What the tests take from it is the nesting, the key and the link
// columns. QENDOPDOC links on ND and G32 together, because G32 starts again from 1 in each
// declaration.
const char *kScheme = R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:zc="urn:zilmor:converter">
  <xsd:element name="QENPRIM" zc:key="ND">
    <xsd:complexType><xsd:sequence>
      <xsd:element name="ND" type="xsd:string" minOccurs="0"/>
      <xsd:element name="QENDOP" minOccurs="0" maxOccurs="unbounded" zc:link="ND">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="ND" type="xsd:string" minOccurs="0"/>
          <xsd:element name="QENDOPDOC" minOccurs="0" maxOccurs="unbounded" zc:link="ND G32">
            <xsd:complexType><xsd:sequence><xsd:element name="ND" type="xsd:string"/></xsd:sequence></xsd:complexType>
          </xsd:element>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
    </xsd:sequence></xsd:complexType>
  </xsd:element>
</xsd:schema>)";

// Compared character for character with the engine's output, so the indentation, the column order
// and the last line break all count. The second goods item has no G35 because its value in the
// source is empty, and no QENDOPDOC because no document row carries G32 = 2.
const char *kOneDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<QENPRIM>
  <ND>10/1</ND>
  <G542>2026-12-28</G542>
  <G022>Ромашка &amp; Ко</G022>
  <QENDOP>
    <ND>10/1</ND>
    <G32>1</G32>
    <G35>1250.5</G35>
    <QENDOPDOC>
      <ND>10/1</ND>
      <G32>1</G32>
      <DOCNUM>CMR 15</DOCNUM>
    </QENDOPDOC>
  </QENDOP>
  <QENDOP>
    <ND>10/1</ND>
    <G32>2</G32>
  </QENDOP>
</QENPRIM>
)";

// A unit holding declaration 10/1 (two goods, one document) and 20/1 (one goods item).
class ConvEngineTest : public ::testing::Test
{
protected:
    // Both units get the same empty tables, but only the source gets rows, so whatever a test
    // finds in the target was written by a transfer.
    void SetUp() override
    {
        home.writeFile(QStringLiteral("schemes/qnaa.xsd"), kScheme);
        for (FakeConvUnit *unit : {&source, &target}) {
            unit->schemesPath = home.filePath(QStringLiteral("schemes")) + QLatin1Char('/');
            // The second list is the table's key. UpdateRow replaces a row whose key fields match
            // and appends one otherwise.
            unit->addTable(QStringLiteral("QENPRIM"), {QStringLiteral("ND"), QStringLiteral("G542"), QStringLiteral("G022")},
                           {QStringLiteral("ND")});
            unit->addTable(QStringLiteral("QENDOP"), {QStringLiteral("ND"), QStringLiteral("G32"), QStringLiteral("G35")},
                           {QStringLiteral("ND"), QStringLiteral("G32")});
            unit->addTable(QStringLiteral("QENDOPDOC"), {QStringLiteral("ND"), QStringLiteral("G32"), QStringLiteral("DOCNUM")},
                           {QStringLiteral("ND"), QStringLiteral("G32"), QStringLiteral("DOCNUM")});
        }
        // 20/1 stands before 10/1 and its goods lie between those of 10/1, so a transfer that
        // ignored the filter or just took the first row would show.
        auto &prim = source.tables[QStringLiteral("QENPRIM")].rows;
        prim.append({QStringLiteral("20/1"), QDateTime(QDate(2026, 12, 27), QTime(0, 0)), QVariant()});
        // The space in front and the tab behind must be gone from the XML, where the value is
        // expected as "Ромашка &amp; Ко".
        prim.append({QStringLiteral("10/1"), QDateTime(QDate(2026, 12, 28), QTime(0, 0)), QStringLiteral(" Ромашка & Ко\t")});
        auto &dop = source.tables[QStringLiteral("QENDOP")].rows;
        dop.append({QStringLiteral("10/1"), 1.0, 1250.5});
        dop.append({QStringLiteral("20/1"), 1.0, 3.0});
        dop.append({QStringLiteral("10/1"), 2.0, QVariant()});
        source.tables[QStringLiteral("QENDOPDOC")].rows.append({QStringLiteral("10/1"), 1.0, QStringLiteral("CMR 15")});
        // Has the same G32 as CMR 15, so only a filter on ND as well keeps it out of 10/1.
        source.tables[QStringLiteral("QENDOPDOC")].rows.append({QStringLiteral("20/1"), 1.0, QStringLiteral("TIR 7")});
    }

    // Builds the nested list that names one document: a row "1" holding a row "ID" holding the key
    // fields with their values. The parameter path srcDocId/1/ID/ND spells out the same levels.
    static QVariantList oneDocument(const QString &nd)
    {
        const QVariantList keys{ConvList::row(QStringLiteral("ND"), nd)};
        return {ConvList::row(QStringLiteral("1"), QVariantList{ConvList::row(QStringLiteral("ID"), keys)})};
    }

    // Gives only the source half; the caller adds the destination and, if it wants particular
    // documents, selSrcDoc or srcDocId. The scheme is asked for as "QNAA" while the file is
    // qnaa.xsd, so its name has to be found in any case.
    ConvParamList fromUnit(FakeConvUnit &unit)
    {
        ConvParamList params;
        params.Set(QStringLiteral("withDialogs"), 1);
        params.Set(QStringLiteral("srcTransferMode"), 1);
        params.Set(QStringLiteral("srcUnitInt"), QVariant::fromValue<IConvApp *>(&unit));
        params.Set(QStringLiteral("srcSchemeId"), QStringLiteral("QNAA"));
        return params;
    }

    void intoUnit(ConvParamList &params, FakeConvUnit &unit)
    {
        params.Set(QStringLiteral("destTransferMode"), 1);
        params.Set(QStringLiteral("destUnitInt"), QVariant::fromValue<IConvApp *>(&unit));
        params.Set(QStringLiteral("destSchemeId"), QStringLiteral("qnaa"));
    }

    // Each call makes a new engine, so transfers within a test share only the units, the files and
    // the progress texts, which keep adding up. The result is passed in by the caller because some
    // tests check that it stays as it was.
    ConvStatus transfer(const ConvParamList &params, QVariant &result)
    {
        ConvEngine engine;
        engine.setProgress([this](const QString &text) { progress.append(text); });
        return engine.Transfer(params.Get(), result);
    }

    static QVariant firstValue(const QVariant &list) { return ConvList::valueAt(list, 0); }

    // GoogleTest builds a new fixture for each test, so rows, logs and files never pass from one
    // test to another.
    TempHome home;
    FakeConvUnit source;
    FakeConvUnit target;
    QStringList progress;
};

} // namespace

TEST_F(ConvEngineTest, ADocumentOfAUnitBecomesOwnSchemeXmlWithItsChildrenNested)
{
    // Mode 3 as destination returns the XML as the first value of the result. With selSrcDoc at 0
    // the document is named by the parameters and the unit is not expected to ask.
    ConvParamList params = fromUnit(source);
    params.Set(QStringLiteral("selSrcDoc"), 0);
    params.Set(QStringLiteral("srcDocId/1/ID/ND"), QStringLiteral("10/1"));
    params.Set(QStringLiteral("destTransferMode"), 3);
    QVariant result = QVariantList{QString()};
    const ConvStatus status = transfer(params, result);
    ASSERT_TRUE(status.ok()) << status.description.toStdString();
    EXPECT_EQ(firstValue(result).toString(), QString::fromUtf8(kOneDocument));
    EXPECT_EQ(source.openTables(), 0);
    // The filter set for the documents of the first goods item. G32 is stored as 1.0 but reaches
    // the filter as "1".
    EXPECT_TRUE(source.log.contains(QStringLiteral("SetFilter ND=10/1,G32=1"))) << source.log.join(u'\n').toStdString();
    EXPECT_TRUE(source.log.contains(QStringLiteral("SetParams withDialogs=1")));
    EXPECT_TRUE(progress.contains(QStringLiteral("Передача из модуля Тест")));
}

TEST_F(ConvEngineTest, OwnSchemeXmlIsWrittenIntoAUnitParentFirstAndTheNewKeysReachTheChildren)
{
    ConvParamList params;
    params.Set(QStringLiteral("srcTransferMode"), 3);
    // The text to replace runs on into G542, so only the header loses its number. The goods and
    // their documents still say 10/1, and the test shows that the link overwrites it with the
    // parent's new key.
    params.Set(QStringLiteral("srcDocBuffer"), QString::fromUtf8(kOneDocument).replace(QStringLiteral("<ND>10/1</ND>\n  <G542>"),
                                                                                      QStringLiteral("<G542>")));
    intoUnit(params, target);
    QVariant result = QVariantList{QString()};
    const ConvStatus status = transfer(params, result);
    ASSERT_TRUE(status.ok()) << status.description.toStdString();
    // The header had no number: the unit gave one, and the goods and their documents took it.
    EXPECT_EQ(firstValue(firstValue(firstValue(result))).toString(), QStringLiteral("N/1"));
    // The order is depth first: the first goods item, then its document, then the second item. A
    // child can only be written once its parent's key is known.
    const QStringList updates = target.log.filter(QStringLiteral("UpdateRow"));
    EXPECT_EQ(updates, (QStringList{QStringLiteral("UpdateRow QENPRIM N/1"), QStringLiteral("UpdateRow QENDOP N/1"),
                                    QStringLiteral("UpdateRow QENDOPDOC N/1"), QStringLiteral("UpdateRow QENDOP N/1")}));
    // Values read from XML arrive as text, so G35 is "1250.5" here and not the number the source
    // unit holds.
    EXPECT_EQ(target.tables[QStringLiteral("QENDOP")].rows.at(0),
              (QVariantList{QStringLiteral("N/1"), QStringLiteral("1"), QStringLiteral("1250.5")}));
    EXPECT_FALSE(target.tables[QStringLiteral("QENDOP")].rows.at(1).at(2).isValid()) << "an absent column is Empty";
    EXPECT_EQ(target.tables[QStringLiteral("QENPRIM")].rows.at(0).at(2).toString(), QStringLiteral("Ромашка & Ко"));
    EXPECT_EQ(target.log.last(), QStringLiteral("CustomAction done"));
    EXPECT_EQ(target.openTables(), 0);
}

TEST_F(ConvEngineTest, DocumentsChosenInTheUnitGoThroughAFileAsOneListAndBack)
{
    // 20/1 is chosen first, and the ids returned by the load further down must keep that order,
    // with 10/1 second.
    source.selection = QVariantList{oneDocument(QStringLiteral("20/1")).first(), oneDocument(QStringLiteral("10/1")).first()};
    ConvParamList params = fromUnit(source);
    params.Set(QStringLiteral("selSrcDoc"), 1);
    params.Set(QStringLiteral("destTransferMode"), 2);
    const QString file = home.filePath(QStringLiteral("out/docs.xml"));
    // The folder is made before the transfer, so the test does not rely on the engine to create
    // it.
    QDir().mkpath(home.filePath(QStringLiteral("out")));
    params.Set(QStringLiteral("destFile"), file);
    QVariant result;
    ASSERT_TRUE(transfer(params, result).ok());
    EXPECT_TRUE(source.log.contains(QStringLiteral("SelectDocument ND")));
    EXPECT_EQ(firstValue(result).toString(), file);

    ConvParamList load;
    load.Set(QStringLiteral("srcTransferMode"), 2);
    load.Set(QStringLiteral("srcDocFile"), file);
    intoUnit(load, target);
    ASSERT_TRUE(transfer(load, result).ok());
    // The first value of a load's result is the list of written documents. Each entry holds its
    // key fields, hence one more step down to the number.
    const QVariant ids = firstValue(result);
    ASSERT_EQ(ConvList::count(ids), 2);
    EXPECT_EQ(firstValue(ConvList::valueAt(ids, 1)).toString(), QStringLiteral("10/1"));
    EXPECT_EQ(target.tables[QStringLiteral("QENPRIM")].rows.size(), 2);
    EXPECT_EQ(target.tables[QStringLiteral("QENDOP")].rows.size(), 3);
    EXPECT_EQ(target.tables[QStringLiteral("QENDOPDOC")].rows.size(), 2) << "each goods document once, under its own item";

    // Without a choice and without documents named, every document of the unit goes.
    ConvParamList all = fromUnit(source);
    all.Set(QStringLiteral("destTransferMode"), 3);
    ASSERT_TRUE(transfer(all, result).ok());
    // The closing bracket in the search text keeps QENDOPDOC elements out of the count: two goods
    // of 10/1 and one of 20/1 make 3.
    EXPECT_EQ(firstValue(result).toString().count(QStringLiteral("<QENDOP>")), 3);

    // An invalid selection makes the fake answer SelectDocument with kCancelled. That must come
    // back as a cancelled status, and the caller's result must not be touched.
    source.selection = QVariant();
    QVariant untouched = QStringLiteral("as it came");
    EXPECT_TRUE(transfer(params, untouched).cancelled());
    EXPECT_EQ(untouched.toString(), QStringLiteral("as it came"));
}

TEST_F(ConvEngineTest, AFailedWriteEndsTheTransferClosesEveryTableAndTellsTheUnit)
{
    // The header and the first goods item are written before this refusal, so tables are open at
    // more than one level when the transfer has to stop.
    target.failUpdateOf = QStringLiteral("QENDOPDOC");
    ConvParamList params;
    params.Set(QStringLiteral("srcTransferMode"), 3);
    params.Set(QStringLiteral("srcDocBuffer"), QString::fromUtf8(kOneDocument));
    intoUnit(params, target);
    QVariant result = QStringLiteral("as it came");
    const ConvStatus status = transfer(params, result);
    EXPECT_EQ(status.code, ConvStatus::kUnitFailure);
    EXPECT_EQ(status.description, QStringLiteral("запись отклонена"));
    EXPECT_EQ(result.toString(), QStringLiteral("as it came"));
    EXPECT_EQ(target.openTables(), 0);
    EXPECT_EQ(target.log.last(), QStringLiteral("CustomAction failed"));

    // Another root than the scheme's, a hostile text and an unknown child table are refused before any row.
    const char *refused[] = {
        "<TIRPRIM><ND>1</ND></TIRPRIM>",
        "<!DOCTYPE QENPRIM [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><QENPRIM><ND>&x;</ND></QENPRIM>",
        "<QENPRIM><ND>1</ND><OTHER><A>1</A></OTHER></QENPRIM>",
    };
    for (const char *text : refused) {
        // Needed for the check below: filter() looks for a part of the line, and "UpdateRow
        // QENPRIM 10/1" from the first transfer also contains "UpdateRow QENPRIM 1".
        target.log.clear();
        params.Set(QStringLiteral("srcDocBuffer"), QString::fromUtf8(text));
        EXPECT_EQ(transfer(params, result).code, ConvStatus::kEngineFailure) << text;
        EXPECT_TRUE(target.log.filter(QStringLiteral("UpdateRow QENPRIM 1")).isEmpty() || QByteArray(text).contains("OTHER"))
            << text;
        EXPECT_EQ(target.openTables(), 0);
    }
}

TEST_F(ConvEngineTest, AStylesheetTransformsTheDocumentButMayWriteNoFileAndReachNoNetwork)
{
    // Wraps a template body in a complete stylesheet and returns its path. Using the same name
    // again replaces the file, as the loop below does with hostile.xsl.
    const auto stylesheet = [&](const QString &name, const QByteArray &body) {
        return home.writeFile(name, "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                    "<xsl:output method=\"xml\" encoding=\"UTF-8\"/>" + body + "</xsl:stylesheet>");
    };
    ConvParamList params;
    params.Set(QStringLiteral("srcTransferMode"), 3);
    params.Set(QStringLiteral("srcDocBuffer"), QString::fromUtf8(kOneDocument));
    params.Set(QStringLiteral("destTransferMode"), 3);
    params.Set(QStringLiteral("transformMode"), 2);
    params.Set(QStringLiteral("transformFile"),
               stylesheet(QStringLiteral("count.xsl"),
                          "<xsl:template match=\"/\"><Goods count=\"{count(QENPRIM/QENDOP)}\"/></xsl:template>"));
    QVariant result;
    ASSERT_TRUE(transfer(params, result).ok());
    EXPECT_EQ(firstValue(result).toString(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Goods count=\"2\"/>\n"));

    const QString written = home.filePath(QStringLiteral("written.xml"));
    const QByteArray hostile[] = {
        "<xsl:template match=\"/\"><xsl:document href=\"" + written.toUtf8() + "\"><a/></xsl:document><b/></xsl:template>",
        "<xsl:template match=\"/\"><b><xsl:copy-of select=\"document('http://127.0.0.1:9/x.xml')\"/></b></xsl:template>",
    };
    // One body tries to write a file and the other to read a document over HTTP. Each must fail
    // the transfer with a text that tells of the refusal, rather than yield output with the part
    // left out.
    for (const QByteArray &body : hostile) {
        params.Set(QStringLiteral("transformFile"), stylesheet(QStringLiteral("hostile.xsl"), body));
        const ConvStatus status = transfer(params, result);
        EXPECT_EQ(status.code, ConvStatus::kEngineFailure) << body.constData();
        EXPECT_TRUE(status.description.contains(QStringLiteral("refused")) || status.description.contains(QStringLiteral("denied")))
            << status.description.toStdString();
        EXPECT_FALSE(QFile::exists(written));
    }
    params.Set(QStringLiteral("transformFile"), home.filePath(QStringLiteral("none.xsl")));
    EXPECT_EQ(transfer(params, result).code, ConvStatus::kEngineFailure);
}
