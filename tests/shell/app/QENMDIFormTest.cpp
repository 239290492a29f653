/*
 * Opens the main window in a temporary home and checks its caption, its central MDI area and that
 * the data folder lies inside that home.
 */
#include "foundation/system/AppFolders.h"
#include "shell/app/QENMDIForm.h"
#include "shell/app/mdlMain.h"
#include "support/TempHome.h"

#include <QMdiArea>
#include <gtest/gtest.h>

TEST(QENMDIForm, OpensCaptionedWithMdiArea)
{
    TempHome home;
    QENMDIForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Зилмор ") + Utilities::RunningVersionText());
    ASSERT_NE(form.mdiArea(), nullptr);
    EXPECT_EQ(form.centralWidget(), form.mdiArea());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(AppFolders::dataDir().startsWith(home.path()));
}
