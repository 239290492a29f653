/*
 * Tests the exchange of records between database tables and XML elements in both directions. The
 * fixture makes a goods table, a field map and an empty document; WriteRecordFields turns the
 * current row into child elements, and FromXMLToClosedRecordset and FillRecordFromXml take an
 * element back into a recordset. A special processor can supply the values of flagged fields. Rows
 * have to be current, and in edit mode for filling, before these calls are made.
 */
#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace mdlXMLUtilsCommon;

namespace {

// A database with a goods table and a field map naming its XML elements.
class XmlRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("t.db")), create));
        // The single row has blanks around G31 and a TAB inside it, to test trimming and TAB
        // handling apart. The map also names a column NONE that goods does not have, and flags ND
        // as special.
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE goods (Counter INTEGER PRIMARY KEY, ND VARCHAR(50), G32 SMALLINT, G35 DOUBLE, G31 TEXT, "
            "G542 DATETIME, SEALED BOOLEAN);"
            "CREATE TABLE fmap (Ord SMALLINT, SrcField VARCHAR(20), XmlName VARCHAR(50), Special BOOLEAN);"
            "INSERT INTO goods (ND, G32, G35, G31, G542, SEALED) VALUES ('10/1', 1, 12.5, ' Станки\tи детали ', "
            "'2026-12-28 00:00:00', -1);"
            "INSERT INTO fmap VALUES (1, 'G32', 'catESAD_cu:GoodsNumeric', 0);"
            "INSERT INTO fmap VALUES (2, 'NONE', 'Missing', 0);"
            "INSERT INTO fmap VALUES (3, 'G35', 'GrossWeightQuantity', 0);"
            "INSERT INTO fmap VALUES (4, 'G31', 'catESAD_cu:GoodsDescription', 0);"
            "INSERT INTO fmap VALUES (5, 'ND', 'Computed', -1);")));
        // The root declares a default namespace and the prefix catESAD_cu, so mapped names with
        // and without that prefix can both be placed.
        doc = LoadXmlText("<ESADout_CU xmlns=\"urn:customs.ru:ESADout_CU:5.4.0\" "
                          "xmlns:catESAD_cu=\"urn:customs.ru:CUESADCommonAggregateTypesCust:5.4.0\"/>");
        ASSERT_TRUE(doc);
    }

    std::unique_ptr<Recordset> open(const char *sql)
    {
        auto rs = Recordset::open(db, QString::fromLatin1(sql));
        EXPECT_TRUE(rs && rs->isOpen());
        return rs;
    }

    QString body() const
    {
        // Drops the first line, the XML declaration, so that the tests see only the elements.
        return QString::fromUtf8(XmlCore::serialize(doc.get())).section(QLatin1Char('\n'), 1).trimmed();
    }

    TempHome home;
    ScriptedAnswerer answers;
    Database db;
    DocPtr doc;
};

// A special processor with an easily recognised result: it appends a TAB and x2 to the source
// value and keeps the last column and XML name it was asked for.
class Doubler : public XmlExportSpecialProcessor
{
public:
    QVariant GenerateFieldValueOnExport(xmlDoc *, xmlNode *, Recordset &source, const QString &sourceColumn,
                                        const QString &xmlName, int &type) override
    {
        seen = sourceColumn + QLatin1Char('>') + xmlName;
        type = DbTypes::Text;
        return source.value(sourceColumn).toString() + QStringLiteral("\tx2");
    }
    QString seen;
};

} // namespace

TEST_F(XmlRecords, ARowIsWrittenByItsFieldMapInItsNamespaces)
{
    auto goods = open("SELECT * FROM goods");
    auto map = open("SELECT * FROM fmap ORDER BY Ord");
    ASSERT_TRUE(goods->moveFirst());
    Doubler special;
    XmlWriteOptions options;
    // Switched off so that an ordinary text keeps its TAB; the special value 10/1, TAB, x2 still
    // comes out with a blank.
    options.tabsToBlanks = false;
    ASSERT_TRUE(WriteRecordFields(doc.get(), xmlDocGetRootElement(doc.get()), *goods, options,
                                  {map.get(), QStringLiteral("SrcField"), QStringLiteral("XmlName"), QStringLiteral("Special")},
                                  &special));
    // The processor was asked for the flagged row of the map, with its source column and its
    // target name.
    EXPECT_EQ(special.seen, QStringLiteral("ND>Computed"));
    const QString text = body();
    EXPECT_TRUE(text.contains(QStringLiteral("<catESAD_cu:GoodsNumeric>1</catESAD_cu:GoodsNumeric>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<GrossWeightQuantity>12.5</GrossWeightQuantity>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<catESAD_cu:GoodsDescription>Станки\tи детали</catESAD_cu:GoodsDescription>")))
        << "the TABs stay when not asked otherwise, the text is trimmed";
    EXPECT_TRUE(text.contains(QStringLiteral("<Computed>10/1 x2</Computed>"))) << "a special value has its TABs as blanks";
    // A map row whose column is absent from the source is passed over without an element and
    // without failing the whole record.
    EXPECT_FALSE(text.contains(QStringLiteral("Missing")));

    auto noRows = open("SELECT * FROM fmap WHERE Ord > 99");
    // An empty map is not an error either; here neither a special column nor a processor is given.
    EXPECT_TRUE(WriteRecordFields(doc.get(), xmlDocGetRootElement(doc.get()), *goods, options,
                                  {noRows.get(), QStringLiteral("SrcField"), QStringLiteral("XmlName"), QString()}));
}

TEST_F(XmlRecords, WithoutAMapEveryColumnIsWrittenUnderItsName)
{
    auto goods = open("SELECT ND, G542, SEALED FROM goods");
    ASSERT_TRUE(goods->moveFirst());
    ASSERT_TRUE(WriteRecordFields(doc.get(), xmlDocGetRootElement(doc.get()), *goods, XmlWriteOptions()));
    // The default options write the DATETIME as a plain date and the stored -1 as true, in the
    // order of the SELECT.
    EXPECT_TRUE(body().contains(QStringLiteral("<ND>10/1</ND><G542>2026-12-28</G542><SEALED>true</SEALED>")))
        << body().toStdString();
}

TEST_F(XmlRecords, ARecordIsFilledFromAnElementAndItsNewIdGivenBack)
{
    // G32 comes both as an attribute (2) and as a child (3); the child's value is the one expected
    // in the record. COUNTER, in another case than the column, tries to set the key.
    const DocPtr source = LoadXmlText("<row G32=\"2\"><ND>20/1</ND><G32>3</G32><G35>7.25</G35><G542>2026-01-05</G542>"
                                      "<COUNTER>99</COUNTER></row>");
    auto goods = open("SELECT * FROM goods");
    QVariant id;
    // The extra pair fills G31, which the element lacks. The table held one row, so the database
    // gives the new one the key 2 and returns it in id.
    ASSERT_TRUE(FromXMLToClosedRecordset(xmlDocGetRootElement(source.get()), *goods, QStringLiteral("Counter"), &id, true,
                                         {{QStringLiteral("G31"), QStringLiteral("extra")}}));
    EXPECT_EQ(id.toInt(), 2) << "the counter is the database's, not the element's";
    // Read back through a separate recordset, so the values are those stored in the table and not
    // those in goods' buffer.
    auto added = open("SELECT ND, G32, G35, G31, G542 FROM goods WHERE Counter = 2");
    ASSERT_TRUE(added->moveFirst());
    EXPECT_EQ(added->value(0).toString(), QStringLiteral("20/1"));
    EXPECT_EQ(added->value(1).toInt(), 3);
    EXPECT_DOUBLE_EQ(added->value(2).toDouble(), 7.25);
    EXPECT_EQ(added->value(3).toString(), QStringLiteral("extra"));
    EXPECT_EQ(added->value(4).toDateTime().date(), QDate(2026, 1, 5));

    auto editing = open("SELECT * FROM goods");
    // Filling needs an open edit, and an edit needs a current row, hence both calls in this order.
    ASSERT_TRUE(editing->moveFirst() && editing->edit());
    const DocPtr empty = LoadXmlText("<row><OTHER>1</OTHER></row>");
    // No child matches a column, so nothing was filled and the result is false.
    EXPECT_FALSE(FillRecordFromXml(xmlDocGetRootElement(empty.get()), *editing, true));
    editing->cancelUpdate();
    // cancelUpdate() ended the edit, so even an element with matching fields is refused, and
    // without a message to the user.
    EXPECT_FALSE(FillRecordFromXml(xmlDocGetRootElement(source.get()), *editing, true)) << "not adding or editing";
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(XmlRecords, AttributesNamedByASystemTableAreReadIntoAMap)
{
    // Only the first row can give an entry: the second names an attribute the element lacks, the
    // third has an empty key and the fourth a NULL one.
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "CREATE TABLE roots (RootKey VARCHAR(20), XmlAttr VARCHAR(50));"
        "INSERT INTO roots VALUES ('mode', 'DocumentModeID'), ('empty', 'Absent'), ('', 'DocumentModeID'), (NULL, 'x');")));
    // ReadXmlAttributeMap is given a table name but no database; it uses the program's system
    // database. That is set back to null afterwards because db ends with this fixture.
    AppDatabases::setSystem(&db);
    const DocPtr root = LoadXmlText("<ESADout_CU DocumentModeID=\"1006107E\"/>");
    QHash<QString, QString> map;
    ReadXmlAttributeMap(xmlDocGetRootElement(root.get()), map, QStringLiteral("roots"), QStringLiteral("RootKey"),
                        QStringLiteral("XmlAttr"));
    AppDatabases::setSystem(nullptr);
    EXPECT_EQ(map, (QHash<QString, QString>{{QStringLiteral("mode"), QStringLiteral("1006107E")}}));
    QString tag;
    const QString file = home.writeFile(QStringLiteral("a.xml"), "<cat_ru:Doc xmlns:cat_ru=\"urn:x\"/>");
    EXPECT_TRUE(GetXmlRootTagName(file, tag));
    // The tag is returned as written, with its prefix.
    EXPECT_EQ(tag, QStringLiteral("cat_ru:Doc"));
}
