#include "ConverterUnitHome.h"

#include "exchange/converter/DocWriteXml.h"
#include "exchange/templates/mdlVRKDocsAndXML.h"
#include "exchange/viewer/mdlZAVXMLViewer.h"
#include "platform/xmlviewer/frmXmlViewer.h"
#include "shell/settings/clsCustProgVer.h"
#include "support/PrintTree.h"
#include "support/AlbumDir.h"
#include "support/TestDocumentHost.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kNd = QStringLiteral("10210000/191226/0100001");

// The program's schemes and transformations in the program folder, the customs XML version of
// the album served, the album in the system-data folder, the XML viewer and a declaration of two
// goods items that the album takes.
class DocWriteXmlTest : public ConverterUnitHome
{
protected:
    void SetUp() override
    {
        ConverterUnitHome::SetUp();
        ASSERT_TRUE(PrintTree::copyFolder(QStringLiteral(ZILMOR_RESOURCES_DIR "/XSD_SCHEMES"), xsdDir()));
        ReleaseZavConvXsl();
        gCustVerXml = std::make_unique<clsCustProgVer>();
        gCustVerXml->Initialize(QStringLiteral("XML таможни"), QStringLiteral("XML_VERSIONS"), QStringLiteral("540"),
                                QStringLiteral("Версия альбома XML"));
        gCustVerXml->setActiveVersion(QStringLiteral("540"));
        ASSERT_FALSE(AlbumDir().isEmpty()) << "no customs album at " << AlbumDirSought().toStdString();
        // the transit declaration and the common types it imports
        QDir().mkpath(mdlVRKDocsAndXML::GetCustomsXsdFolder());
        for (const QString &name : QDir(AlbumDir()).entryList({QStringLiteral("ESADout_CU.xsd"), QStringLiteral("*Common*"), QStringLiteral("Categories*")}))
            ASSERT_TRUE(QFile::copy(QDir(AlbumDir()).filePath(name), mdlVRKDocsAndXML::GetCustomsXsdFolder() + name))
                << name.toStdString();
        mdlZAVXMLViewer::StartXmlViewer(QList<XmlDocType>());
        out = home.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        ASSERT_NO_FATAL_FAILURE(writeDeclaration(kNd, QStringLiteral("DE")));
    }
    void TearDown() override
    {
        mdlZAVXMLViewer::ReleaseXmlViewer();
        gCustVerXml.reset();
        ConverterUnitHome::TearDown();
    }

    static void run(const char *sql, const QVariantList &values)
    {
        ASSERT_TRUE(gArchiveDb->execute(QString::fromUtf8(sql), values)) << sql;
    }

    static void writeDeclaration(const QString &nd, const QString &origin)
    {
        run("INSERT INTO QENPRIM (ND, TypeQEN, G542, G011, G013, G022, G021, KPP, G082, G05, G15, G15C_ABC2, G17B, G17C_ABC2,"
            " G181, G182_ABC2, G221_BUK, G26, G501, G53) VALUES (?1, 'ИМ', ?2, 'ТТ', 'ИМ', 'ООО \"ВЕКТОР\"', '7701234567',"
            " '770101001', 'АО \"СЕВЕР\", СМ. ДОП. № 1 НА 1 Л.', 2, 'ГЕРМАНИЯ', 'DE', 'РОССИЯ', 'RU', 'А123ВС77', 'RU', 'EUR',"
            " '30', 'ООО \"ПЕРЕВОЗЧИК\"', '10216100')",
            {nd, QDate(2026, 12, 19)});
        for (int g32 : {1, 2})
            run("INSERT INTO QENDOP (ND, G32, G312, G33, G35, NETTO, G42, G34_ABC2, G311) VALUES (?1, ?2, ?3, '8458110000', ?4,"
                " ?5, ?6, ?7, '10')",
                {nd, g32, QStringLiteral("СТАНКИ, ПАРТИЯ %1").arg(g32), 1250.5 * g32, 1200, 15000.25, origin});
        run("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum, DocDate) VALUES (?1, 1, 1, 1, 2015,"
            " 'CMR 15', ?2)",
            {nd, QDate(2026, 12, 18)});
    }

    QString fileText(const QString &name) const
    {
        QFile file(QDir(out).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString out;
};

const QString kFile = QStringLiteral("ESADout_CU_10210000_191226_0100001.xml");

} // namespace

// The declaration is written as the album's transit declaration: the check passes, the document
// id is a new GUID, the supplement reference is gone; a file of that name is replaced, and no
// temporary file stays in the folder.
TEST_F(DocWriteXmlTest, ADeclarationIsWrittenAsAValidCustomsFileAndChecked)
{
    QFile old(QDir(out).filePath(kFile));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    DocWriteXml writer;
    ASSERT_TRUE(writer.NewWriting(QStringLiteral("qnaa"), QString(), QString(), false)) << answers.texts().join('|').toStdString();
    EXPECT_EQ(writer.DestinationScheme(), QStringLiteral("ESADout_CU"));
    EXPECT_TRUE(writer.TransformationPath().endsWith(QStringLiteral("XSL_SCHEMES/qnaa.ESADout_CU.xsl")));
    ASSERT_TRUE(writer.WriteCollection({kNd}, out, false)) << answers.texts().join('|').toStdString();
    EXPECT_EQ(writer.ResultFileTitles(), QStringList {kFile});
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList {kFile});
    const QString text = fileText(kFile);
    EXPECT_TRUE(text.contains(QStringLiteral("DocumentModeID=\"1006107E\"")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<cat_ru:DocumentID>[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}<"))
                    .match(text).hasMatch()) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("СМ. ДОП.")));
    EXPECT_TRUE(writer.ShowResult(1, out));
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Успешно выполнено."),
                                             QStringLiteral("Результат проверки XML: ошибок не найдено.")}));
}

// Of three documents one is not in the archive: it leaves no file and no name, the run says
// "Не выполнено 1 из 3." and checks the two files written; the collection is not all written.
TEST_F(DocWriteXmlTest, ADocumentThatCannotBeWrittenLeavesNoFileAndTheRunSaysSo)
{
    const QString second = QStringLiteral("10210000/191226/0100002");
    ASSERT_NO_FATAL_FAILURE(writeDeclaration(second, QStringLiteral("DE")));
    DocWriteXml writer;
    ASSERT_TRUE(writer.NewWriting(QStringLiteral("qnaa"), QString(), QString(), false));
    EXPECT_FALSE(writer.WriteCollection({kNd, QStringLiteral("10210000/191226/0109999"), second}, out, false));
    EXPECT_EQ(writer.ResultFileTitles().size(), 2);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
    const qsizetype before = answers.texts().size();
    EXPECT_TRUE(writer.ShowResult(3, out));
    EXPECT_EQ(answers.texts().mid(before).value(0), QStringLiteral("Не выполнено 1 из 3."));
    EXPECT_EQ(answers.texts().size() - before, 3);
}

// A box value the album refuses is found by the viewer's check: its finding is shown with the
// offer to open the file, and OK opens it in the viewer.
TEST_F(DocWriteXmlTest, AnInvalidBoxValueGivesTheFindingAndOpensTheFile)
{
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE QENDOP SET G34_ABC2 = 'GERMANY' WHERE ND = ?1"), {kNd}));
    DocWriteXml writer;
    ASSERT_TRUE(writer.NewWriting(QStringLiteral("qnaa"), QString(), QString(), false));
    ASSERT_TRUE(writer.WriteCollection({kNd}, out, false));
    QString shownFile;
    QTimer::singleShot(0, [&] {
        auto *viewer = qobject_cast<ZAVXMLViewer::frmXmlViewer *>(QApplication::activeModalWidget());
        if (!viewer)
            return;
        shownFile = QFileInfo(viewer->shownFile()).fileName();
        viewer->accept();
    });
    const qsizetype before = answers.texts().size();
    answers.push(MessageSeam::OK);
    answers.push(MessageSeam::OK);
    EXPECT_FALSE(writer.ShowResult(1, out));
    const QStringList texts = answers.texts().mid(before);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Результат проверки XML: line ")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("OriginCountryCode")));
    EXPECT_TRUE(texts[1].endsWith(QStringLiteral("Просмотрите ошибки и вернитесь к заполнению\r\nдокумента, чтобы их исправить.")));
    EXPECT_EQ(shownFile, kFile);
}

// The names: the scheme, the optional name, the number with "_" for every "/"; without a
// transformation from the scheme the writer says so with an empty path line.
TEST_F(DocWriteXmlTest, FileNamesAndAMissingTransformation)
{
    DocWriteXml writer;
    ASSERT_TRUE(writer.NewWriting(QStringLiteral("qnaa"), QString(), QString(), false));
    EXPECT_EQ(writer.DefaultFileName(QStringLiteral("1/2/3/4")), QStringLiteral("ESADout_CU_1_2_3_4.xml"));
    writer.setOptionalNames({{QStringLiteral("1/2"), QStringLiteral("CMR?7")}});
    EXPECT_EQ(writer.DefaultFileName(QStringLiteral("1/2")), QStringLiteral("ESADout_CU_CMR&7_1_2.xml"));

    DocWriteXml other;
    const qsizetype before = answers.texts().size();
    EXPECT_FALSE(other.NewWriting(QStringLiteral("qnpi"), QString(), QString(), false));
    EXPECT_EQ(answers.texts().mid(before), QStringList {QStringLiteral("Не найдена схема выгрузки.\n\nqnpi\n")});
}
