#include "printing/PrintingInstall.h"

#include "documents/kinds/TdFormGridsHooks.h"
#include "printing/host/JEPReportClass.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/ConfigFormServices.h"

#include <gtest/gtest.h>

// Printing fills the start-up's services, the settings dialog's print folder and the
// declaration's reverse-side text.
TEST(PrintingInstall, TheStartUpAndTheSettingsReachThePrintEngine)
{
    installPrinting();
    mdlMain::StartupServices &services = mdlMain::Services();
    ASSERT_TRUE(services.initPrintEngine && services.freePrintEngine && services.printFolderUsable
                && services.initReports);
    ASSERT_TRUE(tdFormGridsHooks().MakeBackSideText);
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
    tdFormGridsHooks() = TdFormGridsHooks {};
}
