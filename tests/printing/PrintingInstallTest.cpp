#include "printing/PrintingInstall.h"

#include "printing/host/JEPReportClass.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/ConfigFormServices.h"

#include <gtest/gtest.h>

// Printing fills the start-up's services and the settings dialog's print folder.
TEST(PrintingInstall, TheStartUpAndTheSettingsReachThePrintEngine)
{
    installPrinting();
    mdlMain::StartupServices &services = mdlMain::Services();
    ASSERT_TRUE(services.initPrintEngine && services.freePrintEngine && services.printFolderUsable
                && services.initReports);
    services.initPrintEngine();
    ASSERT_TRUE(gReports);
    gReports->setJEP_OK(true);
    EXPECT_TRUE(services.printFolderUsable());
    ConfigFormServices::instance().setReportFolder(QStringLiteral("/srv/jep/"));
    EXPECT_EQ(gReports->extJEPDirectory(), QStringLiteral("/srv/jep/"));
    services.freePrintEngine();
    EXPECT_FALSE(gReports);
    EXPECT_FALSE(services.printFolderUsable());
    ConfigFormServices::instance().setReportFolder(QStringLiteral("/srv/jep/")); // no report object: nothing

    services.initPrintEngine = services.freePrintEngine = services.initReports = nullptr;
    services.printFolderUsable = nullptr;
    ConfigFormServices::instance().setReportFolder = nullptr;
}
