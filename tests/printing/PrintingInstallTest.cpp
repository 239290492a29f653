/*
 * Runs the printing installer and checks that it sets MakeBackSideText in the shared hooks, then
 * empties them again.
 */
#include "printing/PrintingInstall.h"

#include "documents/kinds/TdFormGridsHooks.h"

#include <gtest/gtest.h>

// Printing fills the declaration's reverse-side text.
TEST(PrintingInstall, TheDeclarationReachesTheReverseSideText)
{
    installPrinting();
    EXPECT_TRUE(tdFormGridsHooks().MakeBackSideText);
    tdFormGridsHooks() = TdFormGridsHooks {};
}
