/*
 * Tests how the program drives an XML viewer through the IXMLViewerSrv interface. ViewerMaker
 * installs a factory for the time of one scope, StartXmlViewer uses it to get the viewer, and
 * FakeViewer writes the calls it receives into a list owned by the test. The viewer and the disk
 * folder settings are global, so each test has to release the former, and the last one puts saved
 * settings back.
 */
#include "exchange/viewer/mdlZAVXMLViewer.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace ZAVXMLViewer;

namespace {

// A viewer that notes what it is asked.
struct FakeViewer : IXMLViewerSrv
{
    // Not owned: the test's list has to outlive the viewer, so tests declare it before their
    // ViewerMaker.
    QStringList *calls;
    QString handBack;
    explicit FakeViewer(QStringList *c, QString back = QString()) : calls(c), handBack(std::move(back)) {}
    QString SchemesFolder() const override { return m_folder; }
    void setSchemesFolder(const QString &folder) override { m_folder = folder; }
    bool LoadSchema(const QString &root) override
    {
        *calls << QStringLiteral("LoadSchema ") + root;
        return true;
    }
    // True means that the check was run, not that the file is valid; the verdict comes separately
    // from GetCheckResult.
    bool CheckFile(const QString &file, int) override
    {
        *calls << QStringLiteral("CheckFile ") + file;
        return true;
    }
    CheckResult GetCheckResult() const override { return {QStringLiteral("line 2: x"), false}; }
    // path goes both ways. A non-empty handBack is written into it, as if the user had moved to
    // another folder before closing the window; an empty one leaves the caller's path alone.
    void ShowViewer(QString &path, const QString &, int, bool fromDiskFolder) override
    {
        *calls << QStringLiteral("ShowViewer %1 %2").arg(path).arg(fromDiskFolder);
        if (!handBack.isEmpty())
            path = handBack;
    }
    // Sends an event while registration is still going on, so the handler has to be ready for
    // calls from that moment. A null handler gets none.
    void RegisterEventsHandler(IEventsHandler *handler) override
    {
        *calls << QStringLiteral("RegisterEventsHandler");
        if (handler)
            handler->StatusChanged(QStringLiteral("готов"));
    }
    QString m_folder;
};

// Releases the viewer on both sides: first so that one left from before cannot stand in for the
// new maker's, and at the end while the objects captured by the maker are still alive.
struct ViewerMaker
{
    explicit ViewerMaker(std::function<std::unique_ptr<IXMLViewerSrv>()> maker)
    {
        mdlZAVXMLViewer::ReleaseXmlViewer();
        SetXMLViewerMaker(std::move(maker));
    }
    ~ViewerMaker()
    {
        mdlZAVXMLViewer::ReleaseXmlViewer();
        SetXMLViewerMaker(nullptr);
    }
};

} // namespace

// Only the document types that stand alone with a root element load a schema.
TEST(mdlZAVXMLViewer, LoadsTheSchemasOfTheDocumentTypesThatStandAlone)
{
    TempHome home;
    QStringList calls;
    ViewerMaker maker([&] { return std::make_unique<FakeViewer>(&calls); });
    auto type = [](int id, int parent, const char *root) {
        XmlDocType t;
        t.DocTypeId = id;
        t.ParentDocTypeId = parent;
        t.RootNodeName = QString::fromLatin1(root);
        return t;
    };
    // Types 0 and 1 load. The others drop out for one reason each: the id -999, the parent -1000,
    // and a root name that is only a blank.
    mdlZAVXMLViewer::StartXmlViewer({type(0, 0, "ESADout_CU"), type(-999, 0, "Container"), type(5, -1000, "Part"),
                                     type(6, 0, " "), type(1, 0, "CUTIR_Carnet")});
    // The events handler is registered before the first schema is loaded, so messages from loading
    // can already reach it.
    EXPECT_EQ(calls, (QStringList {QStringLiteral("RegisterEventsHandler"), QStringLiteral("LoadSchema ESADout_CU"),
                                   QStringLiteral("LoadSchema CUTIR_Carnet")}));
    ASSERT_TRUE(mdlZAVXMLViewer::XmlViewerSrv());
    EXPECT_EQ(mdlZAVXMLViewer::XmlViewerSrv()->SchemesFolder(), mdlVRKDocsAndXML::GetCustomsXsdFolder());
    // The fake reports invalid content, yet this is true because the check itself took place.
    EXPECT_TRUE(mdlZAVXMLViewer::CheckXmlFile(QStringLiteral("/x/a.xml")));
    EXPECT_EQ(mdlZAVXMLViewer::GetCheckResult().text, QStringLiteral("line 2: x"));
}

// No viewer installed: start-up goes on silently, a check is "not run", no window opens.
TEST(mdlZAVXMLViewer, WithoutAViewerChecksAreNotRun)
{
    TempHome home;
    // The maker exists but yields no object, as when the viewer cannot be created.
    ViewerMaker maker([] { return std::unique_ptr<IXMLViewerSrv>(); });
    mdlZAVXMLViewer::StartXmlViewer();
    EXPECT_FALSE(mdlZAVXMLViewer::XmlViewerSrv());
    EXPECT_FALSE(mdlZAVXMLViewer::CheckXmlFile(QStringLiteral("/x/a.xml")));
    EXPECT_FALSE(mdlZAVXMLViewer::GetCheckResult().valid);
    // Nothing to compare here: the call has to return without using the absent viewer.
    mdlZAVXMLViewer::ShowXmlInViewer(QString(), QString(), 0);
}

// Viewing the disk folder and going to another existing folder there makes it the disk folder,
// unless the common disk folder is in use; a folder that does not exist changes nothing.
TEST(mdlZAVXMLViewer, AFolderTheUserWentToBecomesTheDiskFolder)
{
    TempHome home;
    const QString start = home.path();
    QDir(home.path()).mkdir(QStringLiteral("other"));
    const QString other = home.filePath(QStringLiteral("other"));
    struct Case
    {
        bool common;
        QString handBack;
        QString expected;
    };
    // From start, going to other with the private folder moves the disk folder; the same move with
    // the common folder does not, and neither does going to gone, which was never created.
    const Case cases[] = {{false, other, other}, {true, other, start}, {false, home.filePath("gone"), start}};
    const bool savedCommon = gCommonDisk;
    const QString savedDir = gCommonDiskDir;
    for (const Case &c : cases) {
        QStringList calls;
        QString back = c.handBack;
        // Made anew for each case and destroyed at the end of the pass, before the calls and back
        // it refers to.
        ViewerMaker maker([&] { return std::make_unique<FakeViewer>(&calls, back); });
        mdlZAVXMLViewer::StartXmlViewer(QList<XmlDocType>());
        gDiskPath = start;
        gCommonDisk = c.common;
        // The common and the private folder are the same at the start, so the viewer must be
        // opened on start in all three cases.
        gCommonDiskDir = start;
        mdlZAVXMLViewer::ShowXmlInViewer(QString(), QString(), 0);
        EXPECT_EQ(gDiskPath, c.expected) << c.common;
        // An empty path opens the disk folder, and the trailing 1 is the fromDiskFolder flag. Only
        // the last entry counts, as start-up has already noted calls of its own.
        EXPECT_EQ(calls.last(), QStringLiteral("ShowViewer %1 1").arg(start));
    }
    gCommonDisk = savedCommon;
    gCommonDiskDir = savedDir;
}
