#include "foundation/system/AppFolders.h"
#include "shell/app/QENMDIForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/mdlSpecUtils.h"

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
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() == 1 && arguments.first().compare(QLatin1String("upgrade"), Qt::CaseInsensitive) == 0) {
        // The archive brought up to its template, and nothing else.
        return mdlSpecUtils::RunStructureUpgrade(Utilities::TemplatePath(QStringLiteral("QEN")),
                                                 Utilities::WorkingArchivePath(), false, QString()) ? 0 : 1;
    }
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
