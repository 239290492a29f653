/*
 * Checks the XML helpers against small documents held in memory and, where the load from disk
 * matters, against files in a temporary home. In most tests a text is parsed to a document, its
 * root is taken, and the helpers then read values, select by path or write nodes below that root.
 * The written results are compared as serialized text, the read ones as typed values. Loading is
 * tested from its failing side too: what the user is told, and that the tree-less reading of a
 * root name agrees with the full parse. The last test builds a node tree by hand and searches it
 * by index and by path.
 */
#include "exchange/xml/clsTreeNode.h"
#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "foundation/db/DbTypes.h"
#include "foundation/system/Clock.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace mdlXMLUtilsCommon;

namespace {

// A failed parse is recorded here with its text, but the test goes on with a null pointer, since
// EXPECT does not stop it. Only texts that must parse belong here; refusals are tested through
// LoadXmlText itself.
DocPtr parse(const char *text)
{
    DocPtr doc = LoadXmlText(QByteArray(text));
    EXPECT_TRUE(doc) << text;
    return doc;
}

// The node belongs to the document, so the DocPtr has to outlive every use of the returned
// pointer.
xmlNode *rootOf(const DocPtr &doc)
{
    return xmlDocGetRootElement(doc.get());
}

QString serialized(const DocPtr &doc)
{
    return QString::fromUtf8(XmlCore::serialize(doc.get()));
}

// One default namespace, one prefixed namespace and two Goods that differ only in Num, so a wrong
// namespace or a position off by one shows in the result.
const char *kDeclaration = "<ESADout_CU xmlns=\"urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0\" "
                           "xmlns:cat_ru=\"urn:customs.ru:CommonAggregateTypes:5.4.0\" DocumentModeID=\"1006107E\">"
                           "<cat_ru:DocumentID>X</cat_ru:DocumentID><Goods><Num>1</Num></Goods><Goods><Num>2</Num></Goods>"
                           "</ESADout_CU>";

} // namespace

TEST(XmlUtilities, DatesOfTheCustomsForms)
{
    // The clock stays fixed until the reset at the end. The checks between are all EXPECT, which
    // do not leave the test, so a failed one does not carry the fixed time into later tests.
    Clock::setFixedNow(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
    // The zone offset is dropped and not converted: 10:05:30+03:00 stays 10:05:30.
    EXPECT_EQ(ParseXmlDate(QStringLiteral("2015-12-23T10:05:30+03:00")).toDateTime(),
              QDateTime(QDate(2015, 12, 23), QTime(10, 5, 30)));
    EXPECT_EQ(ParseXmlDate(QStringLiteral("2015-12-23")).toDate(), QDate(2015, 12, 23));
    EXPECT_EQ(ParseXmlDate(QStringLiteral("23.12.2015 10:05:30")).toDateTime(),
              QDateTime(QDate(2015, 12, 23), QTime(10, 5, 30)));
    EXPECT_EQ(ParseXmlDate(QStringLiteral("23.12.15")).toDate(), QDate(2015, 12, 23));
    // A month past December rolls over instead of failing: month 13 of 2015 is January 2016.
    EXPECT_EQ(ParseXmlDate(QStringLiteral("2015-13-01")).toDate(), QDate(2016, 1, 1));
    const QVariant slashes = ParseXmlDate(QStringLiteral("23/12/2015"));
    // An unknown format gives an empty string inside the variant, not an invalid variant. The type
    // is checked first because toString() would give an empty text for both.
    EXPECT_EQ(slashes.typeId(), QMetaType::QString);
    EXPECT_TRUE(slashes.toString().isEmpty());
    EXPECT_EQ(XmlDateToTimeText(QStringLiteral("2015-12-23T10:05:30")), QStringLiteral("10:05:30"));
    EXPECT_EQ(XmlDateToDate(QStringLiteral("2015-12-23T10:05:30")).toDate(), QDate(2015, 12, 23));
    Clock::reset();
}

TEST(XmlUtilities, ElementTextsKeepOrMakeTheirLineBreaks)
{
    const DocPtr doc = parse("<a><b>a\nb</b><c>a\r\nb\nc</c><d>2015-12-23</d><e attr=\"7\"/></a>");
    xmlNode *root = rootOf(doc);
    // The parsed text holds a bare LF; the value comes back with CR LF.
    EXPECT_EQ(GetXmlNodeValue(root, QStringLiteral("b"), true).toString(), QStringLiteral("a\r\nb"));
    // libxml2 reads a CR LF of the file as LF, as every XML parser must: the text has no CR LF left.
    EXPECT_EQ(NormalizeLineBreaks(QStringLiteral("a\r\nb\nc"), false), QStringLiteral("a\r\nb\nc"));
    EXPECT_EQ(GetXmlNodeValue(root, QStringLiteral("d"), true).toDate(), QDate(2015, 12, 23));
    // A missing element reads as the database null, which callers can tell from an element with
    // empty text.
    EXPECT_TRUE(DbTypes::isNull(GetXmlNodeValue(root, QStringLiteral("none"), true)));
    EXPECT_EQ(GetXmlTypedValue(SelectSingleNode(root, QStringLiteral("e")), QStringLiteral("attr"), DbTypes::Long, false)
                  .toDouble(),
              7);
    // Here a missing value becomes the empty value of the requested type: 0 for a number, an empty
    // text for a string.
    EXPECT_EQ(GetXmlTypedValue(root, QStringLiteral("none"), DbTypes::Double, true).toDouble(), 0);
    EXPECT_EQ(GetXmlTypedValue(root, QStringLiteral("none"), DbTypes::Text, true).toString(), QString());
    EXPECT_EQ(FindXmlTypedValue(root, QStringLiteral("e/@attr"), DbTypes::Text).toString(), QStringLiteral("7"));
}

TEST(XmlUtilities, ValuesAreWrittenByTheirType)
{
    const DocPtr doc = parse("<r/>");
    xmlNode *root = rootOf(doc);
    XmlWriteOptions options;
    // The decimal comma of a typed number becomes the point XML needs: "12,5" is written as 12.5.
    EXPECT_TRUE(WriteXmlValue(doc.get(), root, QStringLiteral("12,5"), DbTypes::Double, QStringLiteral("D"), options));
    EXPECT_TRUE(WriteXmlValue(doc.get(), root, 1234.5, DbTypes::Double, QStringLiteral("E"), options));
    EXPECT_TRUE(WriteXmlValue(doc.get(), root, true, DbTypes::Boolean, QStringLiteral("B"), options));
    // A date at midnight is written without its time part.
    EXPECT_TRUE(WriteXmlValue(doc.get(), root, QDateTime(QDate(2026, 12, 28), QTime(0, 0)), DbTypes::Date,
                              QStringLiteral("T"), options));
    // A text of blanks counts as written, yet leaves no element: there is no S in the result
    // below.
    EXPECT_TRUE(WriteXmlValue(doc.get(), root, QStringLiteral("   "), DbTypes::Text, QStringLiteral("S"), options));
    // The outer blanks are cut and the tab becomes a space, giving "a b".
    EXPECT_TRUE(WriteXmlValue(doc.get(), root, QStringLiteral(" a\tb "), DbTypes::Text, QStringLiteral("X"), options));
    // From here on values go to attributes of the root, so the result has at="..." and no further
    // element.
    options.nodeNotAttribute = false;
    EXPECT_TRUE(WriteXmlValue(doc.get(), root, QStringLiteral("a<b"), DbTypes::Text, QStringLiteral("at"), options));
    // A name with a space is not a valid XML name; the write reports false and the document stays
    // unchanged, as the comparison below shows.
    EXPECT_FALSE(WriteXmlValue(doc.get(), root, 1, DbTypes::Long, QStringLiteral("bad name"), options));
    // The first line, the XML declaration, is skipped. The elements must stand in the order in
    // which they were written.
    EXPECT_EQ(serialized(doc).section(QLatin1Char('\n'), 1).trimmed(),
              QStringLiteral("<r at=\"a&lt;b\"><D>12.5</D><E>1234.5</E><B>true</B><T>2026-12-28</T><X>a b</X></r>"));
}

TEST(XmlUtilities, PrefixedNamesAreWrittenInTheRootsNamespaces)
{
    const DocPtr doc = parse(kDeclaration);
    xmlNode *root = rootOf(doc);
    EXPECT_EQ(GetNamespaceUri(doc.get(), QStringLiteral("cat_ru:DocumentID")),
              QStringLiteral("urn:customs.ru:CommonAggregateTypes:5.4.0"));
    // A name without a prefix resolves to the default namespace of the root.
    EXPECT_EQ(GetNamespaceUri(doc.get(), QStringLiteral("Goods")),
              QStringLiteral("urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0"));
    XmlWriteOptions options;
    ASSERT_TRUE(WriteXmlValue(doc.get(), root, QStringLiteral("Y"), DbTypes::Text, QStringLiteral("cat_ru:PrDocumentName"),
                              options));
    ASSERT_TRUE(WriteXmlValue(doc.get(), root, QStringLiteral("Z"), DbTypes::Text, QStringLiteral("Plain"), options));
    // Plain was written last, so it is the last child. Another write placed before this line would
    // make the check look at a different node.
    xmlNode *last = xmlGetLastChild(root);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(last->ns->href)),
              QStringLiteral("urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0"));
    // The prefix in the path is resolved without being registered by the caller.
    EXPECT_EQ(SelectTexts(root, QStringLiteral("cat_ru:PrDocumentName")), QStringList{QStringLiteral("Y")});
    // The blank after the colon is dropped along with the prefix.
    EXPECT_EQ(LocalXmlName(QStringLiteral("cat_ru: DocumentID")), QStringLiteral("DocumentID"));
    EXPECT_EQ(LocalXmlName(QStringLiteral("Goods")), QStringLiteral("Goods"));
}

TEST(XmlUtilities, PathsOfTheOlderDomCountFromZeroAndReadNamespaceDeclarations)
{
    const DocPtr doc = parse(kDeclaration);
    xmlNode *root = rootOf(doc);
    // Unprefixed names are the document's own names, as the older DOM read them, default namespace or not.
    EXPECT_EQ(SelectTexts(root, QStringLiteral("//Goods[1]/Num")), QStringList{QStringLiteral("2")});
    // Plain XPath does not see xmlns declarations as attributes, so this path works only through
    // the helper's own handling of them.
    EXPECT_EQ(SelectTexts(root, QStringLiteral("//ESADout_CU[0]/@xmlns")),
              QStringList{QStringLiteral("urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0")});
    // A number compared inside a predicate is a value, not a position, and must not be shifted.
    EXPECT_EQ(SelectTexts(root, QStringLiteral("Goods[Num='1']/Num")), QStringList{QStringLiteral("1")});
    // An expression that yields a number instead of nodes comes back as a single text.
    EXPECT_EQ(SelectTexts(root, QStringLiteral("count(Goods)")), QStringList{QStringLiteral("2")});
    // "and" binds tighter than "or": the first Goods matches by Num 1, the second by Num 2
    // together with having a Num. The uneven blanks around "=" must not matter.
    EXPECT_EQ(SelectTexts(root, QStringLiteral("Goods[Num='1' or Num = '2' and Num]/Num")).size(), 2);
    EXPECT_EQ(SelectTexts(root, QStringLiteral("//cat_ru:DocumentID")), QStringList{QStringLiteral("X")});
    // A malformed path gives an empty list.
    EXPECT_TRUE(SelectNodes(root, QStringLiteral("//*[")).isEmpty());

    const DocPtr xsl = parse("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                             "xmlns:e=\"urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0\"/>");
    // The root has two prefixed declarations, xsl and e; the predicate on the value leaves only e.
    EXPECT_EQ(SelectTexts(rootOf(xsl), QStringLiteral("//xsl:stylesheet/@xmlns:*[. ='urn:customs.ru:Information:"
                                                      "CustomsDocuments:ESADout_CU:5.4.0']"))
                  .size(),
              1);
    EXPECT_TRUE(SelectTexts(rootOf(xsl), QStringLiteral("//xsl:stylesheet/@xmlns:*[. ='urn:other']")).isEmpty());
}

TEST(XmlUtilities, AFileThatDoesNotLoadIsToldWithItsPlace)
{
    TempHome home;
    ScriptedAnswerer answers;
    // The closing tag that does not match b stands on the second line, which is the line the
    // message has to name.
    const QString path = home.writeFile(QStringLiteral("bad.xml"), "<a>\n<b></a>");
    EXPECT_FALSE(LoadXmlFile(path));
    // An ASSERT, because first() on an empty list would be invalid. The size also shows that the
    // failure is told once.
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Ошибка при загрузке файла (повреждённый файл?) \r\n")
                                                   + path + QStringLiteral("\r\n")));
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral(", в строке 2, место ")));
    QString tag;
    EXPECT_FALSE(GetXmlRootTagName(path, tag));
    EXPECT_FALSE(GetXmlRootTagName(home.filePath(QStringLiteral("none.xml")), tag));
}

TEST(XmlUtilities, HostileDocumentsAreRefused)
{
    TempHome home;
    // The file really exists, so the refusal of the first text cannot come from a missing target.
    const QString secret = home.writeFile(QStringLiteral("secret.txt"), "77");
    // In order: an entity read from a file, entities nested in entities, an external DTD, elements
    // nested 5000 deep, and an empty text. The nested entities expand to only 10 x 10 = 100
    // characters, so they are refused without being large.
    const QList<QByteArray> hostile{
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret.toUtf8() + "\">]><a>&x;</a>",
        "<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><a>&b;</a>",
        "<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a/>",
        QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000),
        "",
    };
    for (const QByteArray &text : hostile) {
        // A new object for each text, so a code left by the previous one cannot pass the check.
        XmlCore::ParseFailure failure;
        EXPECT_FALSE(LoadXmlText(text, &failure)) << text.left(60).constData();
        EXPECT_NE(failure.code, 0);
        // Nor is a root read off any of them without the tree.
        EXPECT_TRUE(XmlCore::rootNameIfWellFormed(text).isEmpty()) << text.left(60).constData();
    }
}

// The root of a text read without its tree: only where the whole parse takes the text.
TEST(XmlUtilities, TheRootIsReadWithoutTheTreeOnlyFromATextThatParses)
{
    // An empty name means the text must be refused: an unclosed root, an undeclared entity, two
    // roots, no element at all. The accepted ones show that the prefix is dropped and that the
    // name is decoded by the declared encoding.
    const QList<QPair<QByteArray, QString>> cases {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><QENPRIM><ND>1</ND><QENDOP/></QENPRIM>", QStringLiteral("QENPRIM")},
        {"<ns:Decl xmlns:ns=\"urn:x\"><ns:Item/></ns:Decl>", QStringLiteral("Decl")},
        {"<?xml version=\"1.0\" encoding=\"windows-1251\"?><\xc4\xee\xea/>", QStringLiteral("Док")},
        {"<QENPRIM><ND>1</ND>", QString()},
        {"<QENPRIM>&undeclared;</QENPRIM>", QString()},
        {"<a/><b/>", QString()},
        {"text", QString()},
    };
    for (const auto &[text, root] : cases) {
        EXPECT_EQ(XmlCore::rootNameIfWellFormed(text), root) << text.constData();
        // The full parse must give the same answer, with a null document counting as an empty
        // name, so the two readers cannot drift apart.
        const XmlCore::DocPtr doc = LoadXmlText(text);
        EXPECT_EQ(doc ? XmlCore::nodeName(xmlDocGetRootElement(doc.get())) : QString(), root) << text.constData();
    }
}

TEST(XmlUtilities, TreeNodesAreFoundByIndexAndPath)
{
    // The counter is shared by all nodes, and each creation takes the current value and raises it:
    // root 0, A 1, B 2, second A 3, its B 4, which leaves 5.
    qint32 index = 0;
    std::unique_ptr<clsTreeNode> root = clsTreeNode::InitRoot(QStringLiteral("root"), index);
    clsTreeNode *a1 = clsTreeNode::Init(root.get(), QStringLiteral("A"), index);
    clsTreeNode::Init(a1, QStringLiteral("B"), index);
    clsTreeNode *a2 = clsTreeNode::Init(root.get(), QStringLiteral("A"), index, QStringLiteral("second"));
    clsTreeNode *b2 = clsTreeNode::Init(a2, QStringLiteral("B"), index);
    EXPECT_EQ(index, 5);
    EXPECT_TRUE(b2->Initialized());
    EXPECT_EQ(b2->Parent(), a2);
    EXPECT_EQ(root->SearchByIndex(4), b2);
    EXPECT_EQ(root->SearchByIndex(9), nullptr);
    EXPECT_EQ(root->CalculateMaxIndex(), 4);
    // Both A nodes have a B; the single search returns the first in creation order, index 2, while
    // SelectNodes below finds both.
    EXPECT_EQ(root->SelectSingleNode(QStringLiteral("A/B"))->lIndex, 2);
    EXPECT_EQ(root->SelectSingleNode(QStringLiteral("X/B")), nullptr);
    // An empty path means the node itself.
    EXPECT_EQ(root->SelectSingleNode(QString()), root.get());
    // The backslash separates steps just as the slash does.
    EXPECT_EQ(root->SelectNodes(QStringLiteral("A\\B")).size(), 2);
}
