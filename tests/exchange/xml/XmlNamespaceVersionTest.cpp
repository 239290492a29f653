/*
 * Checks that VerTmplOfXmlNamespace turns the version at the end of a root element's namespace
 * into a template number, through the XML_VERSIONS table of the global system database, or gives
 * -1.
 */
#include "exchange/xml/XmlNamespaceVersion.h"
#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "foundation/db/Database.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

TEST(XmlNamespaceVersion, TheAlbumVersionOfADocumentIsItsNamespacesLastPart)
{
    TempHome home;
    const QString file = home.filePath(QStringLiteral("SYSQEN.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), file));
    gSystemDb = std::make_unique<Database>();
    ASSERT_TRUE(gSystemDb->open(file));
    // Version 5.10.0 shows that the number is looked up: running its digits together would give
    // 5100, but the row says 51000.
    ASSERT_TRUE(gSystemDb->executeScript(QStringLiteral(
        "INSERT INTO XML_VERSIONS (ID, VER_TMPL, FMT_MAJOR, FMT_MINOR, FMT_REVISION) VALUES (7, '51000', 5, 10, 0)")));
    struct Case
    {
        const char *root;
        int verTmpl;
    };
    const Case cases[] = {
        {"<ESADout_CU xmlns=\"urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0\"/>", 540},
        {"<a xmlns=\"urn:x:5.10.0\"/>", 51000},
        {"<a xmlns=\"urn:x:5.6.0\"/>", -1},
        {"<a xmlns=\"urn:x:5.4\"/>", -1},
        {"<a xmlns=\"urn:x:5.4.0.1\"/>", -1},
        {"<a xmlns=\"noversion\"/>", -1},
        {"<a/>", -1},
    };
    for (const Case &c : cases) {
        const mdlXMLUtilsCommon::DocPtr doc = mdlXMLUtilsCommon::LoadXmlText(QByteArray(c.root));
        ASSERT_TRUE(doc);
        EXPECT_EQ(mdlVRKDocsAndXML::VerTmplOfXmlNamespace(doc.get()), c.verTmpl) << c.root;
    }
    // Closes the database file before home, which holds it, goes out of scope.
    gSystemDb.reset();
}
