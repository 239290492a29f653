#include "ProgramHome.h"

#include "platform/xmlviewer/frmXmlViewer.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTimer>

using CustomsXmlRoad = ProgramHome;

// "Просмотр на диске XML" opens the XML viewer on the disk-exchange folder with its XML files;
// a folder the user goes to there becomes the disk-exchange folder.
TEST_F(CustomsXmlRoad, ViewingTheDiskFolderOpensTheXmlViewer)
{
    const QString folder = home.filePath(QStringLiteral("exchange"));
    const QString other = home.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(other));
    QFile file(folder + QStringLiteral("/doc.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<Doc/>\n");
    file.close();
    gDiskPath = folder;

    QStringList listed;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *viewer = qobject_cast<ZAVXMLViewer::frmXmlViewer *>(QApplication::activeModalWidget());
        if (!viewer)
            return;
        shown = true;
        auto *files = viewer->findChild<QListWidget *>(QStringLiteral("lstFiles"));
        for (int i = 0; i < files->count(); ++i)
            listed << files->item(i)->text();
        viewer->goToFolder(other);
        viewer->accept();
    });
    trigger("mnuFileDiskViewXml");
    EXPECT_TRUE(shown);
    EXPECT_EQ(listed, QStringList {QStringLiteral("doc.xml")});
    EXPECT_EQ(QDir(gDiskPath), QDir(other));
    gDiskPath.clear();
}
