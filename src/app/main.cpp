#include "foundation/system/AppFolders.h"
#include "shell/app/QENMDIForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zilmor"));
    QApplication::setApplicationDisplayName(QENMDIForm::productTitle());
    QApplication::setApplicationVersion(QStringLiteral(ZILMOR_VERSION));

    AppFolders::ensureDir(AppFolders::dataDir());
    AppFolders::ensureDir(AppFolders::configDir());

    QENMDIForm mainWindow;
    mainWindow.show();
    return app.exec();
}
