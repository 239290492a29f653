/*
 * Writes customs XML files from archive rows with WriteXmlDocFolder and compares them byte by byte
 * with expected files and against the schemas of the album. The fixture builds the template,
 * archive and reference databases, one transit declaration and one carnet, and sets the globals
 * the writer depends on, which TearDown puts back. Other tests cover the check after writing, the
 * removal of earlier files, a missing folder, the order and progress of several documents, and the
 * clearing of a folder that holds links.
 */
#include "exchange/templates/clsSpecCopyXML.h"
#include "exchange/templates/mdlVRKDocsAndXML.h"
#include "exchange/viewer/mdlZAVXMLViewer.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/mdlStatusLine.h"
#include "reference/currency/ValutaClass.h"
#include "reference/currency/mdlValuta.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <gtest/gtest.h>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

const QString kDeclaration = QStringLiteral("10210000/281226/0000001");
const QString kCarnet = QStringLiteral("10210000/281226/0000002");

QString expectedFolder() { return QStringLiteral(ZILMOR_TEMPLATES_EXPECTED); }

// The album's schemas as the build copies them into its program folder.
QString albumSchema(const QString &name)
{
    return AppFolders::programDirFor(QCoreApplication::applicationDirPath()) + QStringLiteral("/XSD_SCHEMES_CUST/5.4.0/") + name;
}

// The findings of the schema on the file; empty when it is valid.
QString schemaFindings(const QString &schemaPath, const QString &file)
{
    // A missing schema gets its own text, so that a build that did not copy the album is not
    // mistaken for an invalid file.
    if (!QFile::exists(schemaPath))
        return QStringLiteral("no schema at ") + schemaPath + QStringLiteral(" (the build copies ../shared/album there)");
    const QByteArray schemaFile = QFile::encodeName(schemaPath);
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaFile.constData());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema)
        return QStringLiteral("the schema does not compile: ") + schemaPath;
    QString findings;
    xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema);
    // The handler is libxml2's shared setting and points to the local findings. It must be taken
    // off before the return, or a later libxml2 error would be written into a dead string. It is
    // set before the file is read, so errors of form are collected too.
    xmlSetStructuredErrorFunc(&findings, [](void *sink, xmlErrorPtr error) {
        *static_cast<QString *>(sink) += QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message));
    });
    const QByteArray path = QFile::encodeName(file);
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    xmlDocPtr doc = xmlReadFile(path.constData(), nullptr, XML_PARSE_NONET);
    // A file that cannot be parsed has no document to validate and counts as -1, not as valid.
    const int result = doc ? xmlSchemaValidateDoc(valid, doc) : -1;
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (doc)
        xmlFreeDoc(doc);
    xmlSchemaFreeValidCtxt(valid);
    xmlSchemaFree(schema);
    // An empty result means valid to the callers, so a failure that left no message still needs
    // some text.
    if (result != 0 && findings.isEmpty())
        findings = QStringLiteral("not valid");
    return findings;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, which is why writeAndCompare checks that its
    // expected file is not.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CustomsXmlFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TearDown takes these back by position: 0 is gSystemDir, 1 gWorkPlace and 2 gDiskPath. A
        // new entry belongs at the end.
        kept = {gSystemDir, gWorkPlace, gDiskPath};
        keptUpper = gUpperCase;
        gSystemDir = home.filePath(s("sys"));
        QDir().mkpath(gSystemDir);
        // The expected files are fixed bytes, so settings that could change the output are given
        // known values here.
        gWorkPlace = s("00");
        gUpperCase = true;
        ASSERT_TRUE(SchemaTemplates::createFromScript(s("SYSQNXML"), home.filePath(s("sys/SYSQNXML.db"))));
        ASSERT_TRUE(SchemaTemplates::createFromScript(s("QEN"), home.filePath(s("QEN.db"))));
        ASSERT_TRUE(SchemaTemplates::createFromScript(s("NSI"), home.filePath(s("NSI.db"))));
        ASSERT_TRUE(archive.open(home.filePath(s("QEN.db"))));
        // The reference database is a global; it must be open before the insert below and is
        // closed in TearDown while its file still exists.
        gReferenceDb = std::make_unique<Database>();
        ASSERT_TRUE(gReferenceDb->open(home.filePath(s("NSI.db"))));
        run(*gReferenceDb, s("INSERT INTO OKSMT (KOD, ABC2, KRNAIM) VALUES ('112', 'BY', 'БЕЛАРУСЬ'), ('643', 'RU', 'РОССИЯ')"));
        mdlValuta::gValutaUSD().setCode(s("840"));
        fillDeclaration();
        fillCarnet();
        QDir().mkpath(out());
    }

    void TearDown() override
    {
        gReferenceDb.reset();
        gSystemDir = kept.at(0);
        gWorkPlace = kept.at(1);
        gDiskPath = kept.at(2);
        gUpperCase = keptUpper;
    }

    QString out() const { return home.filePath(s("disk")); }

    void run(Database &db, const QString &sql) { ASSERT_TRUE(db.executeScript(sql)) << sql.toStdString(); }

    void fillDeclaration()
    {
        // The declaration covers mixed values: an amount with a fraction, a number and date in one
        // text, and two vehicles in one field. A change to any of them may have to be followed in
        // the expected file.
        run(archive, s("INSERT INTO QENPRIM (ND, TypeQEN, G011, NUM_PLOM, SealQuantity, G17C_ABC2, G15C_ABC2, G15, G17B, G542, G05, G06,"
                       " NLIST, G022, G021, KPP, SenderOgrn, G02_PostalCode, G02_CountryCode, G02_City, G02_StreetHouse, G082, G501,"
                       " INN_DRIVER, G505, G181, G53, G531, G221_BUK, G222, G26, G182_ABC2, G211, G212_ABC2) VALUES ('%1', 'ТР', 'ТТ', 'ПЛ123', 2, 'RU', 'DE',"
                       " 'ГЕРМАНИЯ', 'РОССИЯ', '2026-12-28 00:00:00', 2, 8, 1, 'ООО \"РОМАШКА\"', '7701234567', '770101001',"
                       " '1027700000001', '101000', 'RU', 'МОСКВА', 'УЛ. ЛЕНИНА, 1', 'Alfa GmbH', 'ООО ПЕРЕВОЗЧИК', '7702345678',"
                       " '4500 123456 от 05.06.2010', 'А123ВС77, ЕК456', '10216100', 'БАЛТИЙСКИЙ ТП', 'EUR', 12345.5, '30', 'RU', 'Т123АА', 'RU')")
                           .arg(kDeclaration));
        // The first goods line is nearly full and the second leaves NETTO, G42 and G34_ABC2 as
        // NULL, so the comparison also covers goods without them. QString::arg fills every %1, so
        // one argument serves both rows.
        run(archive, s("INSERT INTO QENDOP (ND, G32, G312, G35, NETTO, G42, G33, G34_ABC2, G40, G311, G3161) VALUES"
                       " ('%1', 1, 'Чай черный', 100.25, 95, 5000, '0902300000', 'IN', '10210010/011226/0001234', '5', 'MSKU1234567'),"
                       " ('%1', 2, 'Кофе', 50, NULL, NULL, '0901110000', NULL, NULL, '3', NULL)")
                           .arg(kDeclaration));
        // The packaging of the second line stands in the goods row itself, while the first has a
        // row of its own in QENDOPPACK below.
        run(archive, s("UPDATE QENDOP SET G318 = 'без упаковки/NE' WHERE G32 = 2"));
        // NPP and LineNumber run against each other, 1 with 4 and 2 with 2, so the expected file
        // also settles which order is followed. The second document has no date.
        run(archive, s("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocNum, DocDate) VALUES"
                       " ('%1', 1, 1, 4, 'INV-1', '2026-12-01 00:00:00'), ('%1', 1, 2, 2, 'CMR 5', NULL)")
                           .arg(kDeclaration));
        run(archive, s("INSERT INTO QENDOPPACK (ND, G32, NPP, G318, G314) VALUES ('%1', 1, 1, 'CT', 5)").arg(kDeclaration));
        // The id of the written XML is stored in this row, and the declaration test reads it back
        // from there.
        run(archive, s("INSERT INTO AllDocuments (ND) VALUES ('%1')").arg(kDeclaration));
    }

    void fillCarnet()
    {
        // G17C_ABC2 is empty while Dest_CountryCode holds RU, and the driver's paper has its
        // number and date in one text.
        run(archive, s("INSERT INTO jTIR_XX (ND, JournalType, N_MDP, MDPLetters, W_LIST_NO, G05, G15C_ABC2, G17C_ABC2, G222, NLIST,"
                       " G501, INN_DRIVER, Carrier_City, DriverSurname, DriverName, DRIVERPASS, G26, TC_ABC2, N_TR, N_TRAILER, G3161,"
                       " G022, G082, Dest_City, Dest_CountryCode) VALUES ('%1', 2, '12345678', 'XZ', '3', 1, 'BY', '', 1000, 1, 'CARRIER LLC', '7703456789',"
                       " 'МИНСК', 'ИВАНОВ', 'ИВАН', 'МР1234567 от 10.10.2020', '30', 'BY', 'AB1234-7', 'A5678B-7', '',"
                       " 'ОТПРАВИТЕЛЬ', 'ПОЛУЧАТЕЛЬ', 'МОСКВА', 'RU')")
                           .arg(kCarnet));
        run(archive, s("INSERT INTO jTIR_XX_CSGNT (ND, N_TD) VALUES ('%1', 'CMR 77 от 20.12.2026')").arg(kCarnet));
        // N_TTH repeats the text of N_TD in the consignment row letter for letter; change the two
        // together.
        run(archive, s("INSERT INTO jGDS_XX (ND, G32, G33, G312, G35, NetWeight, G42, G221_BUK, N_TTH, G318, G311) VALUES"
                       " ('%1', 1, '8471300000', 'Ноутбуки', 250.5, 240, 1000, 'USD', 'CMR 77 от 20.12.2026', 'CT', '10')")
                           .arg(kCarnet));
    }

    // Writes the journal's documents and checks each file against its hand-made twin and its schema.
    void writeAndCompare(int kind, const QString &nd, const QString &file, const QString &schema)
    {
        XmlFolderWriteParams params;
        params.Folder = out();
        QStringList written;
        ASSERT_TRUE(mdlVRKDocsAndXML::WriteXmlDocFolder(params, written, archive, kind, {nd}));
        // The list must hold exactly this name. It comes from the document number with slashes
        // turned into underscores: 10210000/281226/0000001 ends as 10210000_281226_0000001.xml.
        ASSERT_EQ(written, QStringList({file}));
        const QByteArray bytes = fileBytes(QDir(out()).filePath(file));
        // The id cannot be known beforehand, so it is taken from the written file and put in place
        // of the mark in the expected one. The pattern still demands 36 characters of upper-case
        // hex digits and hyphens.
        const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("<cat_ru:DocumentID>([0-9A-F-]{36})</cat_ru:DocumentID>"))
                                               .match(QString::fromUtf8(bytes));
        ASSERT_TRUE(id.hasMatch()) << bytes.left(600).toStdString();
        QByteArray expected = fileBytes(QDir(expectedFolder()).filePath(file));
        ASSERT_FALSE(expected.isEmpty()) << "no expected file " << file.toStdString();
        expected.replace("@DOCUMENTID@", id.captured(1).toUtf8());
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(schemaFindings(albumSchema(schema), QDir(out()).filePath(file)), QString());
        // Set last, so it is filled only when the file was written and had an id.
        documentId = id.captured(1);
    }

    TempHome home;
    Database archive;
    QStringList kept;
    bool keptUpper = true;
    QString documentId;
    ScriptedAnswerer answers;
};

TEST_F(CustomsXmlFolderTest, DeclarationFileEqualsItsTwinAndPassesTheAlbum)
{
    writeAndCompare(2, kDeclaration, s("ESADout_CU_10210000_281226_0000001.xml"), s("ESADout_CU.xsd"));
    // The id written is kept for the document, and the write says it is done only now.
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(archive, s("SELECT XML_GTD_DOCID FROM AllDocuments")).toString(), documentId);
    // The list is compared in full: without CheckAfterWrite no result of a check may appear before
    // the closing message.
    EXPECT_EQ(answers.texts(), QStringList({s("Запись на диск завершена")}));
}

// Asked to check what it wrote, the writer has each file checked by the XML viewer and says so.
TEST_F(CustomsXmlFolderTest, TheWrittenFilesAreCheckedWhenAsked)
{
    QDir().mkpath(mdlVRKDocsAndXML::GetCustomsXsdFolder());
    const QString album = QFileInfo(albumSchema(s("ESADout_CU.xsd"))).absolutePath();
    // The whole set of schemas is copied, so that one which refers to another finds it in the same
    // folder. The name is appended without a separator, so the folder's path has to end with one.
    for (const QString &name : QDir(album).entryList({s("*.xsd")}))
        QFile::copy(QDir(album).filePath(name), mdlVRKDocsAndXML::GetCustomsXsdFolder() + name);
    mdlZAVXMLViewer::StartXmlViewer(QList<XmlDocType>());
    XmlFolderWriteParams params;
    params.Folder = out();
    params.CheckAfterWrite = true;
    QStringList written;
    EXPECT_TRUE(mdlVRKDocsAndXML::WriteXmlDocFolder(params, written, archive, 2, {kDeclaration}));
    // The viewer was started by this test, so it is released here before the home goes.
    mdlZAVXMLViewer::ReleaseXmlViewer();
    // The order counts: the result of the check comes before the message that the writing is done.
    EXPECT_EQ(answers.texts(), QStringList({s("Результат проверки XML: ошибок не найдено."), s("Запись на диск завершена")}));
}

TEST_F(CustomsXmlFolderTest, CarnetFileEqualsItsTwinAndPassesTheAlbum)
{
    // Kind 7 selects the carnet and kind 2 the declaration; the expected file name and schema
    // change with it.
    writeAndCompare(7, kCarnet, s("CUTIR_Carnet_10210000_281226_0000002.xml"), s("CUTIR_Carnet.xsd"));
}

TEST_F(CustomsXmlFolderTest, EarlierFilesOfTheDocumentGoAndOthersStay)
{
    // Opening for writing is enough to create an empty file. This name carries the declaration's
    // number with the suffix _2 and must go; the next one differs in the last digit of the number
    // and must stay.
    QFile(QDir(out()).filePath(s("ESADout_CU_10210000_281226_0000001_2.xml"))).open(QIODevice::WriteOnly);
    QFile(QDir(out()).filePath(s("ESADout_CU_10210000_281226_0000009.xml"))).open(QIODevice::WriteOnly);
    XmlFolderWriteParams params;
    params.Folder = out();
    QStringList written;
    ASSERT_TRUE(mdlVRKDocsAndXML::WriteXmlDocFolder(params, written, archive, 2, {kDeclaration}));
    EXPECT_EQ(QDir(out()).entryList(QDir::Files, QDir::Name),
              QStringList({s("ESADout_CU_10210000_281226_0000001.xml"), s("ESADout_CU_10210000_281226_0000009.xml")}));
}

TEST_F(CustomsXmlFolderTest, AMissingFolderWritesNothingAndClaimsNoSuccess)
{
    XmlFolderWriteParams params;
    // The folder is never made, so the call has to fail with an empty list and without the closing
    // message.
    params.Folder = home.filePath(s("nowhere"));
    QStringList written;
    EXPECT_FALSE(mdlVRKDocsAndXML::WriteXmlDocFolder(params, written, archive, 2, {kDeclaration}));
    EXPECT_TRUE(written.isEmpty());
    EXPECT_FALSE(answers.texts().contains(s("Запись на диск завершена")));
}

TEST_F(CustomsXmlFolderTest, TheContainerEntryNeverBecomesTheUsersOption)
{
    Database sys;
    QList<XmlDocType> types;
    ASSERT_TRUE(mdlVRKDocsAndXML::OpenXmlTemplates(sys, types));
    ASSERT_TRUE(mdlVRKDocsAndXML::LoadRootAttributes(sys, types, 0));
    const int container = mdlVRKDocsAndXML::FindXmlDocType(types, mdlVRKDocsAndXML::kContainerDocType);
    // The index is negative when the type is not found, and it is used to read the list on the
    // next line, so the test must stop here.
    ASSERT_GE(container, 0);
    EXPECT_FALSE(types.at(container).Selected);
    const int declaration = mdlVRKDocsAndXML::FindXmlDocType(types, 0);
    ASSERT_GE(declaration, 0);
    // The first and the last attribute are checked, which fixes the order in which they are kept
    // as well as their values.
    EXPECT_EQ(types.at(declaration).RootAttributes.first(),
              qMakePair(s("xmlns"), s("urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0")));
    EXPECT_EQ(types.at(declaration).RootAttributes.last(), qMakePair(s("DocumentModeID"), s("1006107E")));
}

// Two documents of a journal of one type: two files in their order, the progress by halves, and a
// journal without an XML type of its own is said so and written as transit declarations.
TEST_F(CustomsXmlFolderTest, DocumentsAreWrittenInTheirOrderWithTheirProgress)
{
    // This declaration has few fields and one goods line, yet its file must pass the schema in the
    // loop at the end.
    run(archive, s("INSERT INTO QENPRIM (ND, TypeQEN, G011, G17C_ABC2, G542, G05) VALUES"
                   " ('10210000/281226/0000003', 'ТР', 'ТТ', 'RU', '2026-12-28 00:00:00', 1)"));
    run(archive, s("INSERT INTO QENDOP (ND, G32, G33) VALUES ('10210000/281226/0000003', 1, '0902300000')"));
    QLabel label;
    QProgressBar bar;
    // The status line keeps pointers to these two local widgets, so both are taken back after the
    // writing, before the widgets are destroyed.
    mdlStatusLine::setStatusLabel(&label);
    mdlStatusLine::setProgressBar(&bar);
    QList<int> progress;
    // The signal comes only when the value changes. With two documents it is 50 after the first
    // and 100 after the second.
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    XmlFolderWriteParams params;
    params.Folder = out();
    QStringList written;
    // The numbers are passed as 3 and then 1, so a writer that sorted them would fail the
    // comparison. Kind 9 has no XML type, which brings the two extra messages.
    ASSERT_TRUE(mdlVRKDocsAndXML::WriteXmlDocFolder(params, written, archive, 9, {s("10210000/281226/0000003"), kDeclaration}));
    mdlStatusLine::setProgressBar(nullptr);
    mdlStatusLine::setStatusLabel(nullptr);
    EXPECT_EQ(written, QStringList({s("ESADout_CU_10210000_281226_0000003.xml"), s("ESADout_CU_10210000_281226_0000001.xml")}));
    EXPECT_EQ(progress, QList<int>({50, 100}));
    EXPECT_EQ(answers.texts(), QStringList({s("Ошибка! Не определён код типа документа xml"),
                                            s("Не предусмотрена подготовка к выгрузке данных для этого журнала."),
                                            s("Запись на диск завершена")}));
    for (const QString &file : written)
        EXPECT_EQ(schemaFindings(albumSchema(s("ESADout_CU.xsd")), QDir(out()).filePath(file)), QString()) << file.toStdString();
}

// Clearing a folder removes a link that points outside, never what it points to.
TEST(XmlFolderClearing, LinksAreRemovedNotFollowed)
{
    TempHome home;
    const QString outside = home.filePath(QStringLiteral("outside"));
    const QString work = home.filePath(QStringLiteral("work"));
    QDir().mkpath(outside);
    // The folder holds a real subfolder with a file, a link to a folder and a link to a file, so
    // the clearing meets each of these cases.
    QDir().mkpath(work + QStringLiteral("/sub"));
    QFile(outside + QStringLiteral("/keep.txt")).open(QIODevice::WriteOnly);
    QFile(work + QStringLiteral("/sub/a.xml")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outside, work + QStringLiteral("/linkdir")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"), work + QStringLiteral("/linkfile")));
    EXPECT_TRUE(mdlVRKDocsAndXML::ClearFolderTree(work));
    // QDir::System makes the listing include links whose target is gone; without it such a
    // leftover would not be seen.
    EXPECT_TRUE(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    // The file can be reached through both links, so following either of them while deleting would
    // show here.
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.txt")));
}

} // namespace
