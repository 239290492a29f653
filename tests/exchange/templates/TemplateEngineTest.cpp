/*
 * Runs clsExportToXML over a small template tree and compares the XML text it produces. SetUp
 * fills one database with source rows and another with the nodes, keys and field maps, then points
 * info at both and names the system tables to the engine. exportOf() selects a header by its ND
 * and a format version, exports, and returns the engine's last text. InitSysTables has to precede
 * Export, and tests change info or the node table between SetUp and the export to reach other
 * cases.
 */
#include "exchange/templates/clsExportToXML.h"
#include "foundation/db/Database.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// A small template tree over two source tables: a header H and its lines L (keyed by the header's K).
class TemplateEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(src.open(home.filePath(s("src.db")), Database::Options {false, false, true, false}));
        ASSERT_TRUE(sys.open(home.filePath(s("sys.db")), Database::Options {false, false, true, false}));
        run(src, s("CREATE TABLE H (ND VARCHAR(50), K INTEGER, A VARCHAR(20), D DATETIME);"
                   "CREATE TABLE L (ND VARCHAR(50), K INTEGER, N INTEGER, V VARCHAR(20));"
                   "INSERT INTO H VALUES ('1', 7, 'a<b', '2026-12-28 00:00:00'), ('2', 0, 'x', NULL);"
                   "INSERT INTO L VALUES ('1', 7, 2, 'second'), ('1', 7, 1, 'first'), ('1', 8, 1, 'other');"));
        // Nodes with parent 0 are at the top. Head remembers its K through NM as memo key 1, and
        // NK makes nodes 2 to 5 select the lines whose K equals it, so the line with K = 8 stays
        // out. MAP_H lists D before A, but NPP puts Text first. In MAP_L the upper version 0 means
        // no upper limit, as NULL does elsewhere. Off is disabled, and Extra is optional because
        // its table does not exist.
        run(sys, s("CREATE TABLE N (NODE_ID INTEGER, PARENT_NODE_ID INTEGER, NODE_ORDER INTEGER, ENABLED BOOLEAN, NODE_NAME VARCHAR(64),"
                   " TABLE_NAME VARCHAR(64), TABLE_ORDER VARCHAR(64), TABLE_CRITERIA VARCHAR(64), Optional BOOLEAN, VER_FROM INTEGER,"
                   " VER_TO INTEGER, CONV_NAME VARCHAR(64), PROCESS_REC_SKIP BOOLEAN);"
                   "CREATE TABLE NK (NODE_ID INTEGER, TABLE_FIELD_NAME VARCHAR(64), TABLE_FIELD_TYPE VARCHAR(16),"
                   " PARENT_NODE_KEY_NAME VARCHAR(64), MEMO_KEY_ID INTEGER);"
                   "CREATE TABLE NM (NODE_ID INTEGER, MEMO_KEY_ID INTEGER, TABLE_FIELD_NAME VARCHAR(64));"
                   "CREATE TABLE MAP_H (DB_FIELD VARCHAR(64), XML_FIELD VARCHAR(64), IsSpecField BOOLEAN, NPP INTEGER, VER_FROM INTEGER, VER_TO INTEGER);"
                   "CREATE TABLE MAP_L (DB_FIELD VARCHAR(64), XML_FIELD VARCHAR(64), IsSpecField BOOLEAN, NPP INTEGER, VER_FROM INTEGER, VER_TO INTEGER);"
                   "INSERT INTO MAP_H VALUES ('D', 'Date', 0, 2, NULL, NULL), ('A', 'Text', 0, 1, NULL, NULL);"
                   "INSERT INTO MAP_L VALUES ('V', 'Value', 0, 1, 5, 0);"
                   // the lines: by the header's element K, and by the key the header node remembers
                   "INSERT INTO N VALUES (1, 0, 1, -1, 'Head', 'H', '', '', 0, NULL, NULL, 'MAP_H', 0);"
                   "INSERT INTO N VALUES (2, 1, 1, -1, 'Line', 'L', 'N', '', 0, NULL, NULL, 'MAP_L', 0);"
                   "INSERT INTO N VALUES (3, 1, 2, -1, 'Bare', 'L', 'N', '', 0, NULL, NULL, '#', 0);"
                   "INSERT INTO N VALUES (4, 1, 3, -1, '', 'L', 'N', 'N = 1', 0, NULL, NULL, 'MAP_L', 0);"
                   "INSERT INTO N VALUES (5, 1, 4, -1, 'Later', 'L', '', '', 0, 6, NULL, 'MAP_L', 0);"
                   "INSERT INTO N VALUES (6, 0, 2, 0, 'Off', 'H', '', '', 0, NULL, NULL, '', 0);"
                   "INSERT INTO N VALUES (7, 0, 3, -1, 'Extra', 'NOSUCH', '', '', -1, NULL, NULL, '', 0);"
                   "INSERT INTO NM VALUES (1, 1, 'K');"
                   "INSERT INTO NK VALUES (2, 'K', 'NUMBER', NULL, 1), (3, 'K', 'NUMBER', NULL, 1), (4, 'K', 'NUMBER', NULL, 1), (5, 'K', 'NUMBER', NULL, 1);"));
        // info only borrows the two databases, which the fixture owns.
        info.dbSrc = &src;
        info.dbSys = &sys;
        info.sRootNodeName = s("R");
        info.arrRootAttributes = {{s("xmlns"), s("urn:r")}, {s("Mode"), s("1")}};
        info.sDateFormat = s("yyyy-mm-dd");
        info.sEncoding = s("UTF-8");
        info.bRecordsAsTableChildren = false;
        info.bRemoveEmptyNodes = true;
        info.sConvDataFieldNPP = s("NPP");
        info.sConvDataFieldVerFrom = s("VER_FROM");
        info.sConvDataFieldVerTo = s("VER_TO");
        // The engine has to know its node, key and memo-key tables before Export, otherwise it
        // refuses to run.
        engine.InitSysTables(s("N"), s("NK"), s("NM"));
    }

    void run(Database &db, const QString &sql) { ASSERT_TRUE(db.executeScript(sql)) << sql.toStdString(); }

    // Returns the text the engine built, not the file's content, so it also serves exports that
    // save no file.
    QByteArray exportOf(const char *nd, int version)
    {
        info.sFileName = home.filePath(s("out.xml"));
        // Removes the file of an earlier export, so that a later exists() check speaks of this run
        // only.
        QFile::remove(info.sFileName);
        info.iVersionValue = version;
        // The bracketed name stands for the table of the node being read: for "1" the header is
        // limited by H.ND = '1' and the lines by L.ND = '1'.
        info.sCommonTableCriteriaTemplate = s("[TABLE_NAME].ND = '") + s(nd) + QLatin1Char('\'');
        EXPECT_TRUE(engine.Export(&info));
        return engine.lastText();
    }

    TempHome home;
    Database src;
    Database sys;
    clsExportToXMLInfo info;
    clsExportToXML engine;
    ScriptedAnswerer answers;
};

// Line follows its TABLE_ORDER, so first precedes second, while Later has none and keeps the order
// of insertion. The node without a name puts its single row, N = 1, straight into Head. Bare has
// "#" for its map: it gets no fields, and its empty elements are removed.
TEST_F(TemplateEngineTest, NodesKeysMapsAndVersionsShapeTheDocument)
{
    // Version 4: the lines' map has no row in force, so every column goes under its own name; the
    // node of version 6 on is left out.
    EXPECT_EQ(exportOf("1", 4),
              QByteArray("<?xml version='1.0' encoding='UTF-8'?>\r\n<R xmlns=\"urn:r\" Mode=\"1\">\r\n<Head>\r\n<Text>a&lt;b</Text>\r\n"
                         "<Date>2026-12-28</Date>\r\n<Line>\r\n<ND>1</ND>\r\n<K>7</K>\r\n<N>1</N>\r\n<V>first</V>\r\n</Line>\r\n"
                         "<Line>\r\n<ND>1</ND>\r\n<K>7</K>\r\n<N>2</N>\r\n<V>second</V>\r\n</Line>\r\n"
                         "<ND>1</ND>\r\n<K>7</K>\r\n<N>1</N>\r\n<V>first</V>\r\n</Head>\r\n</R>\r\n"));
    // Version 6: the map's row applies and the later node joins.
    EXPECT_EQ(exportOf("1", 6),
              QByteArray("<?xml version='1.0' encoding='UTF-8'?>\r\n<R xmlns=\"urn:r\" Mode=\"1\">\r\n<Head>\r\n<Text>a&lt;b</Text>\r\n"
                         "<Date>2026-12-28</Date>\r\n<Line>\r\n<Value>first</Value>\r\n</Line>\r\n<Line>\r\n<Value>second</Value>\r\n"
                         "</Line>\r\n<Value>first</Value>\r\n<Later>\r\n<Value>second</Value>\r\n</Later>\r\n<Later>\r\n"
                         "<Value>first</Value>\r\n</Later>\r\n</Head>\r\n</R>\r\n"));
    EXPECT_TRUE(QFile::exists(info.sFileName));
    // The missing table of the optional node must not raise a message either.
    EXPECT_TRUE(answers.texts().isEmpty());
}

// Header 2 also has a NULL date, and the expected text shows that no Date element is left for it.
TEST_F(TemplateEngineTest, AZeroKeyFindsNoRowsAndAnEmptyRootSavesNoFile)
{
    // Header 2 has key 0: its lines are none; its text alone is written.
    EXPECT_TRUE(exportOf("2", 6).contains("<Head>\r\n<Text>x</Text>\r\n</Head>"));
    // Moving the top nodes under a parent that does not exist leaves nothing to export. The engine
    // takes up the change without another InitSysTables call.
    run(sys, s("UPDATE N SET PARENT_NODE_ID = 99 WHERE PARENT_NODE_ID = 0"));
    exportOf("1", 6);
    // Export still reports success and keeps the bare root with its attributes as text, but writes
    // nothing to disk.
    EXPECT_EQ(engine.lastText(), QByteArray("<?xml version='1.0' encoding='UTF-8'?>\r\n<R xmlns=\"urn:r\" Mode=\"1\"/>\r\n"));
    EXPECT_FALSE(QFile::exists(info.sFileName));
}

// In this mode a named node gives one group element with an _ITEM child for each row. The second
// check runs from the end of one Line_ITEM straight into the next, which proves that both lines
// share one Line group.
TEST_F(TemplateEngineTest, RecordsAsTableChildrenGetAGroupAndItems)
{
    info.bRecordsAsTableChildren = true;
    const QByteArray text = exportOf("1", 6);
    EXPECT_TRUE(text.contains("<Head>\r\n<Head_ITEM>\r\n<Text>a&lt;b</Text>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<Line>\r\n<Line_ITEM>\r\n<Value>first</Value>\r\n</Line_ITEM>\r\n<Line_ITEM>")) << text.toStdString();
}

TEST_F(TemplateEngineTest, PreconditionsAreRefusedWithTheirMessages)
{
    // This engine has had no InitSysTables call. The file name is empty here as well, yet only the
    // first message appears, so the initialisation check comes first and ends the call.
    clsExportToXML fresh;
    EXPECT_FALSE(fresh.Export(&info));
    info.sFileName.clear();
    EXPECT_FALSE(engine.Export(&info));
    EXPECT_EQ(answers.texts(), QStringList({s("Класс ExportToXML не инициализирован!"), s("Не задано имя выходного файла!")}));
}

} // namespace
