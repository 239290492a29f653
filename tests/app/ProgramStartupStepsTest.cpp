#include "app/ProgramSettingsLinks.h"
#include "app/ProgramStartupSteps.h"
#include "exchange/viewer/mdlZAVXMLViewer.h"

#include "foundation/registry/mdlINI.h"
#include "printing/host/JEPReportClass.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/DirectorySettings.h"
#include "support/TempHome.h"
#include "support/ZavIni.h"
#include "transport/links/mdlRolvex.h"

#include <QFile>

#include <gtest/gtest.h>

// The program's start-up starts the print engine and its shutdown releases it; the steps of
// the subsystems not part of the program yet say they did nothing.
TEST(ProgramStartupSteps, ThePrintEngineStartsAndGoesAndMissingSubsystemsAreSkipped)
{
    ProgramStartupSteps steps;
    EXPECT_FALSE(steps.printFolderUsable()); // no report object yet
    ASSERT_TRUE(steps.run(StartupSteps::Step::PrintEngine));
    ASSERT_TRUE(gReports);
    gReports->setJEP_OK(true);
    EXPECT_TRUE(steps.printFolderUsable());
    gReports->setJEP_OK(false);
    EXPECT_FALSE(steps.printFolderUsable());
    steps.closeBeforeDatabases();
    EXPECT_FALSE(gReports);
    EXPECT_FALSE(steps.printFolderUsable());
    EXPECT_TRUE(steps.run(StartupSteps::Step::XmlSchemas)); // nothing to copy without a system-data folder
    steps.closeAfterDatabases();
}

// The step of the customs XML schemas makes the XML viewer; shutdown releases it.
TEST(ProgramStartupSteps, TheXmlViewerIsMadeAtStartAndReleasedAtShutdown)
{
    TempHome home;
    ProgramStartupSteps steps;
    EXPECT_TRUE(steps.run(StartupSteps::Step::XmlSchemas));
    EXPECT_TRUE(mdlZAVXMLViewer::XmlViewerSrv());
    steps.closeAfterDatabases();
    EXPECT_FALSE(mdlZAVXMLViewer::XmlViewerSrv());
}

// The warehouse-list step makes a missing list from the program's template without a question.
TEST(ProgramStartupSteps, TheWarehouseListIsMadeWhenMissing)
{
    TempHome home;
    const QString saved = gSystemDir;
    gSystemDir = home.filePath(QStringLiteral("data"));
    const QString store = Utilities::SystemDataDirectory() + QStringLiteral("STORE.db");
    ASSERT_FALSE(QFile::exists(store));
    ProgramStartupSteps steps;
    EXPECT_TRUE(steps.run(StartupSteps::Step::StoresList));
    EXPECT_TRUE(QFile::exists(store));
    gSystemDir = saved;
}

// A print folder changed in the settings reaches the report object while there is one.
TEST(ProgramSettingsLinks, ANewPrintFolderReachesTheReportObject)
{
    ProgramStartupSteps steps;
    ProgramSettingsLinks links;
    links.setReportFolder(QStringLiteral("/srv/jep/")); // no report object: nothing
    ASSERT_TRUE(steps.run(StartupSteps::Step::PrintEngine));
    ASSERT_TRUE(gReports);
    links.setReportFolder(QStringLiteral("/srv/jep/"));
    EXPECT_EQ(gReports->extJEPDirectory(), QStringLiteral("/srv/jep/"));
    steps.closeBeforeDatabases();
}

// The border-station program's train state, open until the end, is closed after the databases.
TEST(ProgramStartupSteps, TheTrainStateClosesAfterTheDatabases)
{
    TempHome home;
    const QString transp = home.filePath(QStringLiteral("TRANSP.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("TRANSP"), transp));
    InstallMakerProgram(QStringLiteral("Rolvex"), home.filePath(QStringLiteral("rolvex")));
    mdlINI::WriteIniString(QStringLiteral("Path"), transp, QStringLiteral("Database"),
                           home.filePath(QStringLiteral("rolvex/ROLVEX.INI")));
    ASSERT_TRUE(mdlRolvex::OpenTrainState());
    ProgramStartupSteps steps;
    steps.closeBeforeDatabases();
    EXPECT_NE(mdlRolvex::GetTrainState(), nullptr) << "still open while the databases are";
    steps.closeAfterDatabases();
    EXPECT_EQ(mdlRolvex::GetTrainState(), nullptr);
}
