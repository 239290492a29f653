/*
 * Runs the stylesheets over literal XML texts and checks the outcome against the album's schemas,
 * by XPath and by comparing rows with the source. A test hands a text and a list of stylesheets to
 * through(), which feeds the output of each one to the next and returns the last document. The
 * test then reads that document with text() and row(), both built on select(), or passes it to
 * albumFindings(). Node pointers belong to the document they were found in, so its DocPtr must
 * outlive them. Both the program folder and the customs album have to be in place.
 */
#include "OwnSchemeFixtures.h"

#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "foundation/system/AppFolders.h"
#include "platform/xmlviewer/XmlSchemaCheck.h"
#include "platform/converter/ConvXslt.h"
#include "support/AlbumDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <gtest/gtest.h>

namespace {

// The transformations as the build installs them into the program folder.
QString xsl(const char *name)
{
    // The path starts from the executable's own directory, not the working directory, so the tests
    // can be started from anywhere.
    return AppFolders::programDirFor(QCoreApplication::applicationDirPath()) + QStringLiteral("/XSD_SCHEMES/XSL_SCHEMES/")
         + QLatin1String(name);
}

XmlCore::DocPtr parse(const QByteArray &text)
{
    return XmlCore::parseMemory(text);
}

// The document through the transformations in turn; none when one fails.
XmlCore::DocPtr through(const QByteArray &text, std::initializer_list<const char *> names)
{
    // A text that does not parse gives null with no message from here; the caller's ASSERT_TRUE is
    // what reports it.
    XmlCore::DocPtr doc = parse(text);
    if (!doc)
        return nullptr;
    for (const char *name : names) {
        QString error;
        ConvXslt::Output output = ConvXslt::apply(xsl(name), doc.get(), &error);
        if (!output.doc) {
            // GoogleTest's fatal assertions need a void function, so the failure is recorded with
            // ADD_FAILURE and null is returned. The message names the stylesheet, which the
            // caller's own assertion could not tell.
            ADD_FAILURE() << name << ": " << error.toStdString();
            return nullptr;
        }
        // The order of the names matters from here on: the next stylesheet sees only this output,
        // not the text the chain began with.
        doc = std::move(output.doc);
    }
    return doc;
}

// The album's findings for the document; empty when it is valid.
QStringList albumFindings(xmlDoc *doc, const char *schema)
{
    const QString album = AlbumDir();
    // A missing album comes back as a finding instead of an empty list, so a test that expects no
    // findings fails and shows where the album was sought.
    if (album.isEmpty())
        return {QStringLiteral("no customs album at ") + AlbumDirSought()};
    QStringList errors;
    auto compiled = ZAVXMLViewer::CompiledSchema::compile(album + QLatin1Char('/') + QLatin1String(schema), errors);
    // Errors in compiling the schema are returned in the same list, where the test's comparison
    // prints them like findings about the document.
    if (!compiled)
        return errors;
    // The schema check reads from a path, so the document is written to a temporary folder first.
    // The folder is removed when this function ends, after validate() has returned its list.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {QStringLiteral("cannot write ") + path};
    file.write(XmlCore::serialize(doc));
    // Closing flushes the buffered text to disk; validating before that could read a file that is
    // cut short.
    file.close();
    return compiled->validate(path);
}

// XPath 1.0 as it stands (positions from 1), with the customs prefixes.
QList<xmlNode *> select(xmlNode *context, const char *path)
{
    QList<xmlNode *> found;
    // A null context counts as no match, so a test on a missing row or root fails in its
    // expectation and does not crash.
    if (!context)
        return found;
    xmlXPathContextPtr ctxt = xmlXPathNewContext(context->doc);
    // Relative paths start at this node: from a root QENPRIM, "QENDOP/G32" finds the numbers of
    // its items and "@DocumentModeID" would read the root's own attribute. Paths that begin with
    // "//" search the whole document.
    ctxt->node = context;
    // In XPath 1.0 a name without a prefix matches only elements in no namespace. Customs elements
    // therefore need one of these prefixes, while own-scheme names such as QENDOP are written
    // bare. The URIs must equal those in the documents, version included; with a different URI a
    // path selects nothing and reports no error.
    const char *const prefixes[][2] = {
        {"ESADout_CU", "urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0"},
        {"catESAD_cu", "urn:customs.ru:CUESADCommonAggregateTypesCust:5.4.0"},
        {"cat_ru", "urn:customs.ru:CommonAggregateTypes:5.4.0"},
        {"cutirc", "urn:customs.ru:Information:TransportDocuments:Car:CUTIR_Carnet:5.4.0"},
        {"catTrans_cu", "urn:customs.ru:Information:TransportDocuments:CUTransportCommonAgregateTypesCust:5.4.0"}};
    for (const auto &prefix : prefixes)
        xmlXPathRegisterNs(ctxt, reinterpret_cast<const xmlChar *>(prefix[0]), reinterpret_cast<const xmlChar *>(prefix[1]));
    // A malformed path gives a null result, and an expression that yields a string or a number has
    // no node set. Both end as an empty list.
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(path), ctxt);
    if (result && result->nodesetval)
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            found << result->nodesetval->nodeTab[i];
    // This frees the result and its list of pointers but not the nodes, which the document owns,
    // so the pointers in the returned list stay valid.
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(ctxt);
    return found;
}

// Joins the texts of all matches with "|", so one comparison checks the values, their number and
// their order: two amounts read as "15000.26|900.00". No match gives an empty string.
QString text(xmlDoc *doc, const char *path)
{
    QStringList texts;
    for (xmlNode *node : select(xmlDocGetRootElement(doc), path))
        texts << XmlCore::nodeText(node);
    return texts.join(QLatin1Char('|'));
}

// The columns of a row: its child elements that hold no elements, by name.
QMap<QString, QString> columns(xmlNode *row)
{
    // A null row gives an empty map, and of several leaves with the same name the last one wins.
    // Nested rows are left out, so the columns of a header do not include those of its goods.
    QMap<QString, QString> found;
    for (xmlNode *child = row ? row->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        // Only element children count; text inside does not. G32 with the text 1 is a column,
        // whereas QenDopPresDocs, which holds ND, G32 and more, is a row of its own.
        bool leaf = true;
        for (xmlNode *inner = child->children; inner; inner = inner->next)
            leaf = leaf && inner->type != XML_ELEMENT_NODE;
        if (leaf)
            found.insert(XmlCore::nodeName(child), XmlCore::nodeText(child).trimmed());
    }
    return found;
}

// Gives the first match, or null when there is none, which columns() accepts. The node remains the
// document's and must not be freed by the caller.
xmlNode *row(xmlDoc *doc, const char *path)
{
    const QList<xmlNode *> found = select(xmlDocGetRootElement(doc), path);
    return found.isEmpty() ? nullptr : found.first();
}

// Every column the customs file brought back holds the value it had, as a number where it is one.
void expectSameValues(xmlNode *original, xmlNode *back, const QStringList &required)
{
    const QMap<QString, QString> before = columns(original);
    const QMap<QString, QString> after = columns(back);
    // The loop below visits only columns that came back, so a lost column would go unnoticed
    // there. The required names catch that, and they also keep an empty result from passing.
    for (const QString &name : required)
        EXPECT_TRUE(after.contains(name)) << name.toStdString();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A column that the source row does not have offers nothing to compare with and is passed
        // over.
        if (!before.contains(it.key()))
            continue;
        bool a = false;
        bool b = false;
        const double x = before[it.key()].toDouble(&a);
        const double y = it.value().toDouble(&b);
        // Comparing as numbers lets 2015 match 02015 and 900 match 900.00. The tolerance covers
        // rounding to two decimals: 15000.255 comes back as 15000.26, a difference of 0.005, just
        // under 0.006. Dates such as 2026-12-19 do not convert to a number and are compared as
        // text, with runs of spaces in the source value collapsed first.
        if (a && b)
            EXPECT_NEAR(x, y, 0.006) << it.key().toStdString();
        else
            EXPECT_EQ(before[it.key()].simplified(), it.value()) << it.key().toStdString();
    }
}

} // namespace

// A transit declaration becomes a transit declaration of the album that validates: its namespace
// and kind, amounts with two decimals, the five-digit document code, no empty element and no
// reference to the supplement sheet.
TEST(CustomsTransformations, ADeclarationBecomesAValidESADout_CU)
{
    auto doc = through(kDeclarationQnaa, {"FilterApndxRef.xsl", "qnaa.ESADout_CU.xsl", "FilterEmpties.xsl"});
    ASSERT_TRUE(doc);
    EXPECT_EQ(albumFindings(doc.get(), "ESADout_CU.xsd"), QStringList());
    xmlNode *root = xmlDocGetRootElement(doc.get());
    EXPECT_EQ(XmlCore::nodeName(root), QStringLiteral("ESADout_CU"));
    // The prefixes in select() belong to the queries alone, so the namespace URI is read from the
    // root itself. The element name checked above would be the same in another namespace.
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(root->ns->href)),
              QStringLiteral("urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0"));
    EXPECT_EQ(text(doc.get(), "@DocumentModeID"), QStringLiteral("1006107E"));
    EXPECT_FALSE(text(doc.get(), "cat_ru:DocumentID").isEmpty());
    EXPECT_EQ(text(doc.get(), "//ESADout_CU:ESADout_CUConsignee/cat_ru:OrganizationName"), QString::fromUtf8("АО \"СЕВЕР\""));
    // The first amount is 15000.255 in the source and must be rounded up to 15000.26; the second,
    // 900, must gain its two decimals.
    EXPECT_EQ(text(doc.get(), "//catESAD_cu:InvoicedCost"), QStringLiteral("15000.26|900.00"));
    EXPECT_EQ(text(doc.get(), "//catESAD_cu:PresentedDocumentModeCode"), QStringLiteral("02015"));
    EXPECT_EQ(text(doc.get(), "//catESAD_cu:GoodsNumeric"), QStringLiteral("1|2"));
    EXPECT_TRUE(text(doc.get(), "//*[not(node())]").isEmpty());
    EXPECT_TRUE(text(doc.get(), "//ESADout_CU:TDGuarantee").isEmpty());
}

// A box value the album refuses (a country of origin written out) is written as it stands,
// so that the check tells the user rather than the file hiding it.
TEST(CustomsTransformations, AWrongBoxValueReachesTheCheck)
{
    // The constant is copied into a byte array, so the change stays within this test. Only the
    // first goods item has G34_ABC2, so one value is replaced.
    QByteArray declaration(kDeclarationQnaa);
    declaration.replace("<G34_ABC2>DE</G34_ABC2>", "<G34_ABC2>GERMANY</G34_ABC2>");
    auto doc = through(declaration, {"FilterApndxRef.xsl", "qnaa.ESADout_CU.xsl", "FilterEmpties.xsl"});
    ASSERT_TRUE(doc);
    const QStringList findings = albumFindings(doc.get(), "ESADout_CU.xsd");
    // Exactly one finding shows that the wrong country is the sole thing refused. The assertion is
    // fatal because first() on an empty list is not allowed.
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings.first().contains(QStringLiteral("OriginCountryCode"))) << findings.first().toStdString();
}

// The carnet takes the same three steps as the declaration with its own stylesheet in the middle.
// Besides passing the schema, single boxes are followed to their target: MDPLetters XZ becomes
// TIRSeries, and the destination must be RU, not the 643 that G17C holds.
TEST(CustomsTransformations, ACarnetBecomesAValidCUTIR_Carnet)
{
    auto doc = through(kCarnetQnmd, {"FilterApndxRef.xsl", "qnmd.CUTIR_Carnet.xsl", "FilterEmpties.xsl"});
    ASSERT_TRUE(doc);
    EXPECT_EQ(albumFindings(doc.get(), "CUTIR_Carnet.xsd"), QStringList());
    EXPECT_EQ(text(doc.get(), "@DocumentModeID"), QStringLiteral("1003106E"));
    EXPECT_EQ(text(doc.get(), "//catTrans_cu:TIRSeries"), QStringLiteral("XZ"));
    EXPECT_EQ(text(doc.get(), "//cutirc:TIRGoods/cutirc:GoodsNumeric"), QStringLiteral("1|2"));
    EXPECT_EQ(text(doc.get(), "//cutirc:TIRConsignor/cat_ru:OrganizationName"), QStringLiteral("AUTOPARTS S.A."));
    EXPECT_EQ(text(doc.get(), "cutirc:DestinationCountryName"), QStringLiteral("RU"));
}

// A customs file brought back gives each box it carries the value the archive had.
TEST(CustomsTransformations, CustomsFilesComeBackToTheirColumns)
{
    auto original = parse(kDeclarationQnaa);
    // The fourth stylesheet turns the customs document from the first three back into own-scheme
    // rows, so a value has to survive both directions.
    auto declaration = through(kDeclarationQnaa, {"FilterApndxRef.xsl", "qnaa.ESADout_CU.xsl", "FilterEmpties.xsl",
                                                  "ESADout_CU.qnaa.xsl"});
    ASSERT_TRUE(declaration);
    xmlNode *header = xmlDocGetRootElement(declaration.get());
    QMap<QString, QString> withoutReference = columns(xmlDocGetRootElement(original.get()));
    EXPECT_EQ(columns(header).value(QStringLiteral("G082")), QString::fromUtf8("АО \"СЕВЕР\""));
    // The source still names the supplement, which the chain has removed. Its G082 is changed in
    // memory before the comparison, because otherwise a correct result would count as a
    // difference.
    xmlNodeSetContent(row(original.get(), "G082"), reinterpret_cast<const xmlChar *>("АО \"СЕВЕР\""));
    expectSameValues(xmlDocGetRootElement(original.get()), header,
                     {"G542", "G022", "G021", "KPP", "G082", "G15C_ABC2", "G17C_ABC2", "G181", "G221_BUK", "G501", "G53"});
    expectSameValues(row(original.get(), "QENDOP[1]"), row(declaration.get(), "QENDOP[1]"),
                     {"G32", "G312", "G33", "G35", "NETTO", "G42", "G311"});
    expectSameValues(row(original.get(), "QENDOP[1]/QenDopPresDocs"), row(declaration.get(), "QENDOP[1]/QenDopPresDocs"),
                     {"DocCode", "DocNum", "DocDate"});
    // The second item has no documents, packages or NETTO. Only its number and commodity code must
    // come back; other columns are compared if they are present.
    expectSameValues(row(original.get(), "QENDOP[2]"), row(declaration.get(), "QENDOP[2]"), {"G32", "G33"});

    auto carnetOriginal = parse(kCarnetQnmd);
    auto carnet = through(kCarnetQnmd, {"qnmd.CUTIR_Carnet.xsl", "FilterEmpties.xsl", "CUTIR_Carnet.qnmd.xsl"});
    ASSERT_TRUE(carnet);
    expectSameValues(xmlDocGetRootElement(carnetOriginal.get()), xmlDocGetRootElement(carnet.get()),
                     {"JournalType", "N_MDP", "MDPLetters", "W_LIST_NO", "G501", "N_TR", "N_TRAILER", "G15C"});
    expectSameValues(row(carnetOriginal.get(), "jGDS_XX[2]"), row(carnet.get(), "jGDS_XX[2]"),
                     {"G32", "G33", "G312", "G35", "G42", "G311"});
    expectSameValues(row(carnetOriginal.get(), "jTIR_XX_CSGNT"), row(carnet.get(), "jTIR_XX_CSGNT"), {"G022", "G082", "INNR"});
    expectSameValues(row(carnetOriginal.get(), "jTIR_XX_DOCS"), row(carnet.get(), "jTIR_XX_DOCS"), {"DocNum", "DocDate"});
}

// The filters of a declaration made from another program's declaration: goods of one commodity
// code joined and ordered by code, the header's totals, box 44 kept to the transit documents,
// repeated documents of an item and repeated preceding documents left out, rows numbered densely.
TEST(CustomsTransformations, TheDeclarationFiltersJoinOrderAddAndLeaveOut)
{
    // Items 1 and 3 share the code 8458110000 and item 2 has a lower one. The header's G222 of 1
    // is deliberately not the sum of the items, so a total that was merely copied would show.
    const QByteArray doc = R"(<QENPRIM><ND>1</ND><G05>3</G05><G222>1</G222>
<QENDOP><ND>1</ND><G32>1</G32><G33>8458110000</G33><G35>10</G35><G42>100</G42><G312>A</G312>
 <GTD40><ND>1</ND><G32>1</G32><DocCode>9013</DocCode><G403>0000001</G403></GTD40>
 <GTD40><ND>1</ND><G32>1</G32><DocCode>9013</DocCode><G403>0000001</G403></GTD40>
 <QenDopPresDocs><ND>1</ND><G32>1</G32><NPP>1</NPP><DocCode>1101</DocCode><DocNum>L</DocNum></QenDopPresDocs>
 <QenDopPresDocs><ND>1</ND><G32>1</G32><NPP>2</NPP><DocCode>2015</DocCode><DocNum>X</DocNum></QenDopPresDocs>
 <QenDopPresDocs><ND>1</ND><G32>1</G32><NPP>3</NPP><DocCode>2015</DocCode><DocNum>X</DocNum></QenDopPresDocs>
</QENDOP>
<QENDOP><ND>1</ND><G32>2</G32><G33>4016930005</G33><G35>1</G35><G42>5</G42><G312>B</G312></QENDOP>
<QENDOP><ND>1</ND><G32>3</G32><G33>8458110000</G33><G35>2.5</G35><G42>50</G42><G312>C</G312>
 <QenDopPresDocs><ND>1</ND><G32>3</G32><NPP>1</NPP><DocCode>4021</DocCode><DocNum>Z</DocNum></QenDopPresDocs>
</QENDOP></QENPRIM>)";
    // Items 1 and 3 are joined first: G35 is 10 + 2.5 = 12.5 and G42 is 100 + 50 = 150. Ordering
    // by code then makes the joined item number 2, behind 4016930005. The totals follow from that:
    // 150 + 5 = 155 for G222 and 12.5 + 1 = 13.5 for G35_NTF.
    auto all = through(doc, {"qnaa.qnaa.group.xsl", "qnaa.qnaa.sort33.xsl", "qnaa.qnaa.sum.xsl", "qnaa.qnaa.filter44.xsl",
                             "qnaa.qnaa.filterdup44.xsl", "qnaa.qnaa.filterdup40.xsl"});
    ASSERT_TRUE(all);
    EXPECT_EQ(text(all.get(), "QENDOP/G32"), QStringLiteral("1|2"));
    EXPECT_EQ(text(all.get(), "QENDOP/G33"), QStringLiteral("4016930005|8458110000"));
    EXPECT_EQ(text(all.get(), "QENDOP[2]/G35"), QStringLiteral("12.5"));
    EXPECT_EQ(text(all.get(), "QENDOP[2]/G312"), QStringLiteral("A; C"));
    // Of the documents L, X, X and Z of the joined item, L and the second X are gone. The two left
    // are renumbered 1 and 2, and their G32 follows the item's new number, 2.
    EXPECT_EQ(text(all.get(), "QENDOP[2]/QenDopPresDocs/DocNum"), QStringLiteral("X|Z"));
    EXPECT_EQ(text(all.get(), "QENDOP[2]/QenDopPresDocs/NPP"), QStringLiteral("1|2"));
    EXPECT_EQ(text(all.get(), "QENDOP[2]/QenDopPresDocs/G32"), QStringLiteral("2|2"));
    EXPECT_EQ(text(all.get(), "QENDOP[2]/GTD40/G403"), QStringLiteral("0000001"));
    EXPECT_EQ(text(all.get(), "G05"), QStringLiteral("2"));
    EXPECT_EQ(text(all.get(), "G222"), QStringLiteral("155"));
    EXPECT_EQ(text(all.get(), "G35_NTF"), QStringLiteral("13.5"));

    // Without the grouping the items keep their numbers; the totals are still set.
    auto summed = through(doc, {"qnaa.qnaa.sum.xsl"});
    ASSERT_TRUE(summed);
    EXPECT_EQ(text(summed.get(), "QENDOP/G32"), QStringLiteral("1|2|3"));
    EXPECT_EQ(text(summed.get(), "G05"), QStringLiteral("3"));
}

// A declaration of the declaration product becomes a transit declaration of the archive.
TEST(CustomsTransformations, ADeclarationOfTheDeclarationProductBecomesATransitDeclaration)
{
    const QByteArray kvlb = R"(<KVDECL><ND>77</ND><G542>2026-12-01</G542><G022>ВЕКТОР</G022><G17>РОССИЯ</G17><G222>10.5</G222>
<KVGOODS><ND>77</ND><G32>1</G32><G312>СТАНКИ</G312><G33>8458110000</G33><G35>5</G35><G38>4</G38><G42>10.5</G42></KVGOODS></KVDECL>)";
    auto doc = through(kvlb, {"kvlb.qnaa.xsl"});
    ASSERT_TRUE(doc);
    EXPECT_EQ(XmlCore::nodeName(xmlDocGetRootElement(doc.get())), QStringLiteral("QENPRIM"));
    // The source has the number 77, but it must not arrive in the new declaration. The boxes that
    // change their name are checked below: G17 arrives as G17B and G38 as NETTO.
    EXPECT_TRUE(text(doc.get(), "ND").isEmpty());
    EXPECT_EQ(text(doc.get(), "G022"), QString::fromUtf8("ВЕКТОР"));
    EXPECT_EQ(text(doc.get(), "G17B"), QString::fromUtf8("РОССИЯ"));
    EXPECT_EQ(text(doc.get(), "QENDOP/NETTO"), QStringLiteral("4"));
    EXPECT_EQ(text(doc.get(), "QENDOP/G33"), QStringLiteral("8458110000"));
}

// The inventory and the customs answer give the elements their forms bind, under the forms' roots.
TEST(CustomsTransformations, TheFormsDataHasTheElementsTheFormsBind)
{
    // One form with the input and stylesheets that make its data. A null data pointer selects the
    // declaration with the status row added below. Each path in filled must be bound by the form
    // and have a value in the result.
    struct Case
    {
        const char *form;
        const char *data;
        std::initializer_list<const char *> names;
        std::initializer_list<const char *> filled;
    };
    const Case cases[] = {
        {"qnInventory.cfg.xml", kDeclarationQnaa, {"qnaa.qnInventory.xsl", "FilterEmpties.xsl"},
         {"DeclNumber", "DeclDate", "Declarant", "Documents/Document[1]/Code", "Documents/Document[1]/Number"}},
        {"qnInventory.cfg.xml", kCarnetQnmd, {"qnmd.qnInventory.xsl", "FilterEmpties.xsl"},
         {"DeclNumber", "Declarant", "Documents/Document[1]/Date"}},
        {"DesNotif_PIResult.cfg.xml", nullptr, {"qnaa.DesNotif_PIResult.xsl", "FilterEmpties.xsl"},
         {"RegNumber", "RegDate", "DocumentId", "DeclNumber", "Carrier", "Result", "ResultText"}},
    };
    QByteArray withStatus(kDeclarationQnaa);
    // ND recurs in the nested rows, so the search text includes the start of TypeQEN to hit the
    // header alone. If the fixture's spacing changes, nothing is replaced and the third case runs
    // without its status row.
    withStatus.replace("<ND>10210000/191226/0100001</ND>\n  <TypeQEN>",
                       "<ND>10210000/191226/0100001</ND>\n  <edpistatus><DeclGuid>5E1A</DeclGuid><RegId>10210000/191226/П000001</RegId>"
                       "<ResultText>Принято</ResultText><DateLastStep>2026-12-19T10:00:00</DateLastStep></edpistatus>\n  <TypeQEN>");
    for (const Case &c : cases) {
        auto form = XmlCore::parseFile(AppFolders::programDirFor(QCoreApplication::applicationDirPath())
                                       + QStringLiteral("/Forms/") + QLatin1String(c.form));
        ASSERT_TRUE(form) << c.form;
        auto doc = through(c.data ? QByteArray(c.data) : withStatus, c.names);
        ASSERT_TRUE(doc);
        xmlNode *formRoot = xmlDocGetRootElement(form.get());
        // xmlGetProp returns a copy that the caller has to release, hence the xmlFree after the
        // comparison.
        xmlChar *root = xmlGetProp(formRoot, reinterpret_cast<const xmlChar *>("root"));
        EXPECT_EQ(XmlCore::nodeName(xmlDocGetRootElement(doc.get())), QString::fromUtf8(reinterpret_cast<char *>(root)));
        xmlFree(root);
        const QStringList bound = mdlXMLUtilsCommon::SelectTexts(formRoot, QStringLiteral("field/@element"));
        for (const char *element : c.filled) {
            // The same string serves twice: it must equal a binding of the form letter for letter,
            // index included, and it is then used as an XPath on the result.
            EXPECT_TRUE(bound.contains(QLatin1String(element))) << element;
            EXPECT_FALSE(text(doc.get(), element).isEmpty()) << c.form << " " << element;
        }
        // Nothing is written that the form does not bind.
        for (xmlNode *child = xmlDocGetRootElement(doc.get())->children; child; child = child->next) {
            // Documents is only a container, and the paths checked above bind the values beneath
            // it, such as "Documents/Document[1]/Code". Its own name is therefore not looked up.
            if (child->type == XML_ELEMENT_NODE && XmlCore::nodeName(child) != QStringLiteral("Documents")) {
                EXPECT_TRUE(bound.contains(XmlCore::nodeName(child))) << XmlCore::nodeName(child).toStdString();
            }
        }
    }
}
