/*
 * Checks the values clsSpecCopyXML computes for special fields of an exported XML record. A test
 * puts one source row in memory with row(), then asks value() for a field; value() builds a small
 * XML document around the record and hands both to GenerateFieldValueOnExport. Root, record
 * element and field together decide which rule answers, and an invalid QVariant means there is no
 * value. row() has to come before value(), which reads the current source. The last test compares
 * the rules' keys with the field maps that the template script creates.
 */
#include "exchange/templates/clsSpecCopyXML.h"
#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// One source row of the given text columns, and a document whose root and record element are named so.
class SpecialValuesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(db.open(home.filePath(s("rows.db")), Database::Options {false, false, true, true})); }
    void TearDown() override
    {
        // TearDown runs even when SetUp failed or value() was not called, so doc can still be null
        // here.
        if (doc)
            xmlFreeDoc(doc);
    }

    // Replaces source with a new one-row recordset, so a second call in a test drops the columns
    // of the first. A column's type comes from its value: an int becomes Long, and anything else,
    // a null QString included, becomes Memo.
    void row(const QList<QPair<QString, QVariant>> &columns)
    {
        QList<DbTypes::FieldInfo> fields;
        QVector<QVariant> values;
        for (const auto &c : columns) {
            DbTypes::FieldInfo f;
            f.name = c.first;
            f.type = c.second.typeId() == QMetaType::Int ? DbTypes::Long : DbTypes::Memo;
            fields << f;
            values << c.second;
        }
        source = Recordset::inMemory(db, s("ROWS"), fields, Recordset::Snapshot);
        source->appendRow(values);
        // The rules read the current row, so the recordset has to stand on the row just appended.
        source->moveFirst();
    }

    // Builds a fresh document for each call, so an element that a rule adds to one record cannot
    // show up in the next. recordNode is left pointing into that document for tests that inspect
    // it, and is good only until the next call.
    QVariant value(const char *root, const char *record, const char *field, const char *xmlName, int *type = nullptr)
    {
        if (doc)
            xmlFreeDoc(doc);
        doc = xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"));
        xmlNodePtr r = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar *>(root), nullptr);
        xmlDocSetRootElement(doc, r);
        // Declared on the root so that a prefixed name such as cat_ru:DocumentID can be resolved
        // from the record below it.
        xmlNewNs(r, reinterpret_cast<const xmlChar *>("urn:cat"), reinterpret_cast<const xmlChar *>("cat_ru"));
        // With equal names the root itself is the record, otherwise the record is a child of the
        // root. The std::string makes this a comparison of the text and not of the two pointers.
        recordNode = std::string(record) == root ? r : xmlNewChild(r, nullptr, reinterpret_cast<const xmlChar *>(record), nullptr);
        // Starts at 0 on each call, so a type that a test sees was set during this call.
        int t = 0;
        const QVariant v = rules.GenerateFieldValueOnExport(doc, recordNode, *source, s(field), s(xmlName), t);
        if (type)
            *type = t;
        return v;
    }

    // Members are destroyed in reverse order of declaration: source goes before the db it was made
    // on, and db before the home folder that holds its file.
    TempHome home;
    Database db;
    std::unique_ptr<Recordset> source;
    clsSpecCopyXML rules;
    xmlDocPtr doc = nullptr;
    xmlNodePtr recordNode = nullptr;
    ScriptedAnswerer answers;
};

// G40 is split at its slashes: 10210010 is the code, 011226 is read as day, month and two-digit
// year (1 December 2026), and 0001234 stays text so that its leading zeros survive. G505 gives its
// date from the part after "от", day first.
TEST_F(SpecialValuesTest, DeclarationRulesByRecordAndField)
{
    row({{s("G40"), s("10210010/011226/0001234")}, {s("G505"), s("4500 123456 от 05.06.2010")}, {s("LineNumber"), 4}});
    int type = 0;
    EXPECT_EQ(value("ESADout_CU", "ESADout_CUPrecedingDocument", "G40CODE", "x").toString(), s("10210010"));
    EXPECT_EQ(value("ESADout_CU", "ESADout_CUPrecedingDocument", "G40DATE", "x", &type).toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(type, DbTypes::Date);
    EXPECT_EQ(value("ESADout_CU", "ESADout_CUPrecedingDocument", "G40NUMBER", "x").toString(), s("0001234"));
    EXPECT_EQ(value("ESADout_CU", "IdentityCard", "G505CODE", "x", &type).toString(), s("21"));
    EXPECT_EQ(type, DbTypes::Integer);
    EXPECT_EQ(value("ESADout_CU", "IdentityCard", "G505NAME", "x").toString(), s("ПасРФ"));
    EXPECT_FALSE(value("ESADout_CU", "IdentityCard", "G505SERIES", "x").isValid());
    EXPECT_EQ(value("ESADout_CU", "IdentityCard", "G505DATE", "x").toDate(), QDate(2010, 6, 5));
    EXPECT_EQ(value("ESADout_CU", "ESADout_CUPresentedDocument", "DOCCODE", "x").toString(), s("04999"));
    // The record and field are the same as above; the foreign root alone leaves them without a
    // rule.
    EXPECT_FALSE(value("OTHER_ROOT", "IdentityCard", "G505NAME", "x").isValid());
    // DOCCODE depends on the row's LineNumber: 4 gave 04999 above, while its neighbours 3 and 5
    // give no value.
    for (int line : {3, 5}) {
        row({{s("LineNumber"), line}});
        EXPECT_FALSE(value("ESADout_CU", "ESADout_CUPresentedDocument", "DOCCODE", "x").isValid()) << line;
    }
}

// The source field stays G505NUM throughout and the target XML name sets the limit: 200 letters
// become 150 for OrganizationName. For VINID the limit also depends on the version, so 21
// characters are cut to 20 at version 2 and kept whole at 540.
TEST_F(SpecialValuesTest, TextsAreCutByTheFieldTheyGoTo)
{
    row({{s("G505"), QString(200, QLatin1Char('o'))}});
    rules.bUpperCase = true;
    EXPECT_EQ(value("ESADout_CU", "IdentityCard", "G505NUM", "cat_ru:OrganizationName").toString(), QString(150, QLatin1Char('O')));
    rules.bUpperCase = false;
    row({{s("G505"), QStringLiteral("WVWZZZ1JZXW0000000001")}}); // 21 characters
    rules.iVersionValue = 2;
    EXPECT_EQ(value("ESADout_CU", "IdentityCard", "G505NUM", "cat_ru:VINID").toString().size(), 20);
    rules.iVersionValue = 540;
    EXPECT_EQ(value("ESADout_CU", "IdentityCard", "G505NUM", "cat_ru:VINID").toString().size(), 21);
}

// Empty or numeric source values are turned into the text the carnet needs: driver type 7 is
// padded to 07, an empty G15C_ABC2 becomes RU and empty MdpLetters become two dashes. The
// container list " K1,K2 " gives the integer indicator 1.
TEST_F(SpecialValuesTest, CarnetRules)
{
    row({{s("DRIVERTYPE"), 7}, {s("G15C_ABC2"), QString()}, {s("G3161"), s(" K1,K2 ")}, {s("DRIVERPASS"), s("МР1 от 10.10.2020")},
         {s("MdpLetters"), QString()}, {s("JournalType"), 1}});
    int type = 0;
    EXPECT_EQ(value("CUTIR_Carnet", "Carrier", "DRIVERTYPE", "x").toString(), s("07"));
    EXPECT_EQ(value("CUTIR_Carnet", "CUTIR_Carnet", "G15C_ABC2", "x").toString(), s("RU"));
    EXPECT_EQ(value("CUTIR_Carnet", "TIRShipment", "CONTAINERINDICATOR", "x", &type).toInt(), 1);
    EXPECT_EQ(type, DbTypes::Integer);
    EXPECT_EQ(value("CUTIR_Carnet", "TIRIdentifier", "MDPLETTERS", "x").toString(), s("--"));
    EXPECT_EQ(value("CUTIR_Carnet", "IdentityCard", "DRIVERIDCARDNAME", "x").toString(), s("ПасРФ"));
    EXPECT_EQ(value("CUTIR_Carnet", "IdentityCard", "DRIVERIDCARDDATE", "x").toDate(), QDate(2020, 10, 10));
    EXPECT_EQ(value("CUTIR_Carnet", "CUPresentedDocuments", "TIRDOCCODE", "x").toString(), s("02015"));
    EXPECT_EQ(value("CUTIR_Carnet", "CUTIR_Carnet", "TRANSITDIRECTIONCODE", "x").toString(), s("ИМ"));
    EXPECT_EQ(value("CUTIR_Carnet", "CUTIR_Carnet", "CUSTOMSPROCEDURE", "x").toString(), s("МДП"));
    // Zero and an empty passport count as not given, so the rules return no value here instead of
    // 00 or a default card code.
    row({{s("DRIVERTYPE"), 0}, {s("DRIVERPASS"), QString()}});
    EXPECT_FALSE(value("CUTIR_Carnet", "Carrier", "DRIVERTYPE", "x").isValid());
    EXPECT_FALSE(value("CUTIR_Carnet", "IdentityCard", "DRIVERIDCARDCODE", "x").isValid());
    // A row without the container column counts as one with containers.
    EXPECT_EQ(value("CUTIR_Carnet", "TIRShipment", "CONTAINERINDICATOR", "x").toInt(), 1);
}

// The carnet's currency rate is the workplace's rate per unit, written with a decimal point.
TEST_F(SpecialValuesTest, TheCurrencyRateIsWrittenWithADecimalPoint)
{
    ASSERT_TRUE(SchemaTemplates::createFromScript(s("VRK"), home.filePath(s("VRK.db"))));
    // The currency rule gets no database from the test; it finds the rate through this global,
    // which therefore has to be open before value() is called.
    gVrkDb = std::make_unique<Database>();
    ASSERT_TRUE(gVrkDb->open(home.filePath(s("VRK.db"))));
    ASSERT_TRUE(gVrkDb->executeScript(s("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, ABR, NPP, KOL, OKURS, DATA) "
                                        "VALUES ('00', '398', 'ТЕНГЕ', 'KZT', 1, 100, 15.75, '2026-12-28 00:00:00')")));
    // The row's letter code selects the rate by its ABR column. The stored 15.75 is for KOL = 100
    // units, so the rate for one unit is 15.75 / 100 = 0.1575.
    row({{s("G221_BUK"), s("KZT")}});
    int type = 0;
    const QVariant rate = value("CUTIR_Carnet", "TIRGoods", "CURRENCYRATE", "x", &type);
    // rate already holds its own value, so the database can be closed before the text is checked,
    // and before home goes.
    gVrkDb.reset();
    EXPECT_EQ(type, DbTypes::Float);
    mdlXMLUtilsCommon::XmlWriteOptions options;
    EXPECT_EQ(mdlXMLUtilsCommon::XmlValueText(rate, type, options), s("0.1575"));
}

// This rule delivers its result as a side effect: it adds the element to the record itself and
// returns an empty text.
TEST_F(SpecialValuesTest, TheDocumentIdIsOneNewElementOfTheRecord)
{
    row({{s("ND"), s("nd")}});
    // A fixed id makes the element's content predictable; the generator is a replaceable member of
    // the rules object.
    rules.newGuid = [] { return s("0A1B2C3D-0000-4000-8000-00000000000A"); };
    EXPECT_EQ(value("CUTIR_Carnet", "CUTIR_Carnet", "DOCUMENTID", "cat_ru:DocumentID").toString(), QString());
    int ids = 0;
    // libxml2 keeps the prefix in the node's namespace, so the local name is compared without
    // cat_ru. Counting all the children would also reveal a second element.
    for (xmlNodePtr c = recordNode->children; c; c = c->next)
        ids += xmlStrEqual(c->name, reinterpret_cast<const xmlChar *>("DocumentID")) ? 1 : 0;
    EXPECT_EQ(ids, 1);
    EXPECT_EQ(mdlXMLUtilsCommon::GetXmlNodeValue(recordNode, s("cat_ru:DocumentID"), true).toString(),
              s("0A1B2C3D-0000-4000-8000-00000000000A"));
    // A new object still has its default generator, whose ids must be upper-case hexadecimal in
    // groups of 8, 4, 4, 4 and 12, without braces.
    EXPECT_TRUE(QRegularExpression(s("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(clsSpecCopyXML().newGuid()).hasMatch());
}

// Every rule the templates rely on is named by a field map of the shipped templates, and every special
// field of the maps has its rule.
TEST(SpecialValueKeys, RulesAndFieldMapsMeet)
{
    TempHome home;
    ASSERT_TRUE(SchemaTemplates::createFromScript(s("SYSQNXML"), home.filePath(s("sysqnxml.db"))));
    Database sys;
    ASSERT_TRUE(sys.open(home.filePath(s("sysqnxml.db"))));
    const struct { const char *root; const char *nodes; } types[] = {{"ESADout_CU", "ESAD_NODES"}, {"CUTIR_Carnet", "TIR_NODES"}};
    // Rules for elements this album has not.
    const QStringList unmapped {s("CARRIER.DRIVERTYPE"), s("GUARANTEEREFERENCE.G52DOC"), s("TIRGOODS.CURRENCYRATE")};
    for (const auto &t : types) {
        QStringList mapped;
        std::unique_ptr<Recordset> nodes = Recordset::open(sys, s("SELECT NODE_NAME, CONV_NAME FROM ") + s(t.nodes), Recordset::Snapshot);
        ASSERT_TRUE(nodes);
        for (; !nodes->isEOF(); nodes->moveNext()) {
            const QString conv = nodes->value(1).toString();
            // A node without a name writes into the root element, so its fields are looked up
            // under the root's name.
            const QString record = nodes->value(0).toString().isEmpty() ? s(t.root) : nodes->value(0).toString();
            // Such nodes have no field map to read: the name is empty, is the "#" mark, or belongs
            // to no table.
            if (conv.isEmpty() || conv == s("#") || !sys.isTable(conv))
                continue;
            // Flags are stored as numbers and true may be -1, hence the comparison with zero and
            // not with 1.
            std::unique_ptr<Recordset> map = Recordset::open(sys, s("SELECT DB_FIELD FROM ") + conv + s(" WHERE IsSpecField <> 0"), Recordset::Snapshot);
            for (; map && !map->isEOF(); map->moveNext())
                mapped << clsSpecCopyXML::RuleKey(s(t.root), record, map->value(0).toString()).section(QLatin1Char('.'), 1);
        }
        // The keys come without the root, which is why section() cut the first dotted part off the
        // mapped ones. The two loops then check both directions: a rule that no map names, and a
        // special field that no rule serves. Repeated entries in mapped do no harm.
        const QStringList keys = clsSpecCopyXML::RuleKeys(s(t.root));
        for (const QString &key : keys)
            EXPECT_TRUE(mapped.contains(key) || unmapped.contains(key)) << t.root << " " << key.toStdString();
        for (const QString &key : mapped)
            EXPECT_TRUE(keys.contains(key)) << t.root << " " << key.toStdString();
    }
}

} // namespace
