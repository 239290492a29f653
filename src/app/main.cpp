#include "foundation/system/AppFolders.h"
#include "shell/app/QENMDIForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zilmor"));
    QApplication::setApplicationDisplayName(QENMDIForm::productTitle());
    QApplication::setApplicationVersion(QStringLiteral(ZILMOR_VERSION));

    AppFolders::ensureDir(AppFolders::dataDir());
    AppFolders::ensureDir(AppFolders::configDir());

    Utilities::SetDefaultDirectories();
    Utilities::PrepareDatabases();
    if (Utilities::OpenDatabases(false) == Utilities::OpenResult::CloseProgram)
        return 1;

    int result;
    {
        QENMDIForm mainWindow;
        mainWindow.show();
        result = app.exec();
    }
    Utilities::CloseDatabases();
    return result;
}
