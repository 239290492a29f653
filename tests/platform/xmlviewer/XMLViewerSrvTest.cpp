/*
 * Drives the XML viewer service through its interface: loading schemas, checking files, reporting
 * status and showing the window. The fixture writes a small schema into a temporary folder and
 * points a new service at it; the tests then put their documents beside it. CheckFile's return
 * value tells whether a check took place and GetCheckResult whether the file passed, so the two
 * are read together. One test works on the customs album instead, and the window test closes the
 * modal window from a timer.
 */
#include "platform/xmlviewer/XMLViewerSrv.h"
#include "platform/xmlviewer/frmXmlViewer.h"
#include "support/AlbumDir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ZAVXMLViewer;

namespace {

// The type xs:decimal takes a point and no comma, which makes 12.50 valid and 12,50 wrong. The
// root element has the same name as the file Doc.xsd it is saved in, and that name is what
// LoadSchema is given.
const char kSchema[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:test:Doc" xmlns="urn:test:Doc"
  elementFormDefault="qualified">
  <xs:element name="Doc">
    <xs:complexType><xs:sequence>
      <xs:element name="Amount" type="xs:decimal"/>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>
)";

void write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray doc(const char *amount)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Doc xmlns=\"urn:test:Doc\">\n  <Amount>")
         + amount + "</Amount>\n</Doc>\n";
}

struct RecordingHandler : IEventsHandler
{
    QStringList texts;
    void StatusChanged(const QString &sStatus) override { texts << sStatus; }
};

class XMLViewerSrv : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        write(dir.filePath(QStringLiteral("Doc.xsd")), kSchema);
        viewer = CreateXMLViewerSrv();
        ASSERT_TRUE(viewer);
        viewer->setSchemesFolder(dir.path());
    }

    // Returns the full path, so that a call can be passed straight to CheckFile.
    QString file(const char *name, const QByteArray &text)
    {
        const QString path = dir.filePath(QLatin1String(name));
        write(path, text);
        return path;
    }

    // Declared before the viewer, so the folder is removed only after the viewer is gone.
    QTemporaryDir dir;
    std::unique_ptr<IXMLViewerSrv> viewer;
};

} // namespace

// A valid file passes; a wrong value is found on its line; a file whose root has no schema
// in the folder is not checked; a file that is no XML, or brings a DTD, is checked and fails.
TEST_F(XMLViewerSrv, ChecksFilesAgainstTheSchemaOfTheirRoot)
{
    EXPECT_TRUE(viewer->LoadSchema(QStringLiteral("Doc")));
    EXPECT_FALSE(viewer->LoadSchema(QStringLiteral("Other")));

    ASSERT_TRUE(viewer->CheckFile(file("good.xml", doc("12.50")), 0));
    EXPECT_TRUE(viewer->GetCheckResult().valid);
    EXPECT_EQ(viewer->GetCheckResult().text, QStringLiteral("Ошибок не найдено"));

    ASSERT_TRUE(viewer->CheckFile(file("bad.xml", doc("12,50")), 0));
    EXPECT_FALSE(viewer->GetCheckResult().valid);
    EXPECT_TRUE(viewer->GetCheckResult().text.startsWith(QStringLiteral("line 3: "))) << viewer->GetCheckResult().text.toStdString();
    EXPECT_TRUE(viewer->GetCheckResult().text.contains(QStringLiteral("Amount")));

    EXPECT_FALSE(viewer->CheckFile(file("other.xml", "<Other/>"), 0));
    // The flag is false for an unchecked file too, so on its own it does not tell a refusal from a
    // failed check.
    EXPECT_FALSE(viewer->GetCheckResult().valid);
    EXPECT_FALSE(viewer->CheckFile(dir.filePath(QStringLiteral("missing.xml")), 0));

    // Amount is never closed. The parser's error on this single line is reported in the same "line
    // N: " form as a schema error.
    EXPECT_TRUE(viewer->CheckFile(file("broken.xml", "<Doc xmlns=\"urn:test:Doc\"><Amount>1</Doc>"), 0));
    EXPECT_FALSE(viewer->GetCheckResult().valid);
    EXPECT_TRUE(viewer->GetCheckResult().text.startsWith(QStringLiteral("line 1: ")));

    const QByteArray entities = "<?xml version=\"1.0\"?>\n<!DOCTYPE Doc [<!ENTITY a \"aaaaaaaaaa\">"
                                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n"
                                "<Doc xmlns=\"urn:test:Doc\"><Amount>&b;</Amount></Doc>\n";
    viewer->CheckFile(file("dtd.xml", entities), 0);
    EXPECT_FALSE(viewer->GetCheckResult().valid);
}

// The viewer's status texts reach the registered handler; a new folder drops the old schemas.
TEST_F(XMLViewerSrv, TellsItsStatusAndForgetsTheSchemasOfAnotherFolder)
{
    RecordingHandler handler;
    viewer->RegisterEventsHandler(&handler);
    EXPECT_TRUE(viewer->LoadSchema(QStringLiteral("Doc")));
    EXPECT_TRUE(handler.texts.contains(QStringLiteral("Загрузка схемы Doc")));
    QTemporaryDir empty;
    viewer->setSchemesFolder(empty.path());
    EXPECT_EQ(viewer->SchemesFolder(), empty.path());
    // The file itself is good and is refused because the new folder holds no Doc.xsd; a schema
    // kept from the first folder would have let it be checked.
    EXPECT_FALSE(viewer->CheckFile(file("good.xml", doc("1")), 0));
    // The handler is a local and the viewer a fixture member that outlives it, so the pointer is
    // taken out before the test body ends.
    viewer->RegisterEventsHandler(nullptr);
}

// The album's transit declaration compiles with its imports, and an empty declaration is told
// what it lacks.
TEST(XMLViewerAlbum, CompilesTheTransitDeclarationOfTheAlbum)
{
    const QString album = AlbumDir();
    ASSERT_FALSE(album.isEmpty()) << "no customs album at " << AlbumDirSought().toStdString();
    auto viewer = CreateXMLViewerSrv();
    viewer->setSchemesFolder(album);
    EXPECT_TRUE(viewer->LoadSchema(QStringLiteral("ESADout_CU")));
    EXPECT_TRUE(viewer->LoadSchema(QStringLiteral("CUTIR_Carnet")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.xml"));
    write(path, "<?xml version=\"1.0\"?>\n<ESADout_CU xmlns=\"urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0\"/>\n");
    ASSERT_TRUE(viewer->CheckFile(path, 0));
    EXPECT_FALSE(viewer->GetCheckResult().valid);
    EXPECT_TRUE(viewer->GetCheckResult().text.startsWith(QStringLiteral("line 2: ")));
}

// Opened on a folder the window lists its XML files and shows the one asked for; the folder the
// user went to comes back.
TEST_F(XMLViewerSrv, TheWindowShowsTheFolderAndHandsBackTheOneTheUserWentTo)
{
    file("a.xml", doc("1"));
    file("b.xml", doc("2"));
    // Neither this file nor the fixture's Doc.xsd may show up in the list, which takes XML files
    // only.
    file("notes.txt", "x");
    QTemporaryDir other;
    QStringList listed;
    QString shown;
    // Queued before ShowViewer because that call blocks in a modal loop. The timer fires once the
    // loop runs, and accept() ends it; without this the test would hang.
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<frmXmlViewer *>(QApplication::activeModalWidget());
        ASSERT_TRUE(window);
        auto *files = window->findChild<QListWidget *>(QStringLiteral("lstFiles"));
        for (int i = 0; i < files->count(); ++i)
            listed << files->item(i)->text();
        shown = window->text();
        window->goToFolder(other.path());
        window->accept();
    });
    // Goes in as the folder to open and comes back as the folder the user ended in.
    QString path = dir.path();
    viewer->ShowViewer(path, dir.filePath(QStringLiteral("b.xml")), 0, true);
    EXPECT_EQ(listed, (QStringList {QStringLiteral("a.xml"), QStringLiteral("b.xml")}));
    EXPECT_TRUE(shown.contains(QStringLiteral("<Amount>2</Amount>")));
    EXPECT_EQ(QDir(path), QDir(other.path()));
}
