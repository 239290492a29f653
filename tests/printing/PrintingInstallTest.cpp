#include "printing/PrintingInstall.h"

#include "documents/kinds/TdFormGridsHooks.h"
#include "printing/host/JEPReportClass.h"
#include "printing/host/mdlJEP.h"
#include "shell/settings/ConfigFormServices.h"

#include <gtest/gtest.h>

// Printing fills the settings dialog's print folder and the declaration's reverse-side text.
TEST(PrintingInstall, TheSettingsReachThePrintEngine)
{
    installPrinting();
    ASSERT_TRUE(tdFormGridsHooks().MakeBackSideText);
    mdlJEP::InitPrintEngine();
    ASSERT_TRUE(gReports);
    ConfigFormServices::instance().setReportFolder(QStringLiteral("/srv/jep/"));
    EXPECT_EQ(gReports->extJEPDirectory(), QStringLiteral("/srv/jep/"));
    mdlJEP::FreePrintEngine();
    EXPECT_FALSE(gReports);
    ConfigFormServices::instance().setReportFolder(QStringLiteral("/srv/jep/")); // no report object: nothing

    ConfigFormServices::instance().setReportFolder = nullptr;
    tdFormGridsHooks() = TdFormGridsHooks {};
}
