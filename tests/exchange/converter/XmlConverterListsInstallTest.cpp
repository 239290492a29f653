/*
 * Writes small scheme and transformation lists into the test home, installs them, and checks what
 * the dialog's lists and the journal queries answer from them.
 */
#include "exchange/converter/XmlConverterListsInstall.h"

#include "ConverterFilesHome.h"
#include "archive/export/XmlConverterLists.h"

namespace {

class ConverterListsInstalled : public ConverterFilesHome
{
protected:
    void SetUp() override
    {
        writeQndocs(QStringLiteral("[qnaa]\nJournalId=2\n[qnie]\nJournalId=15\n"));
        // two.xsl has two Input lines and must be found by the second one, while decl.xsl is the
        // only entry that results in a scheme with a journal.
        writeConv(QStringLiteral("[one.xsl]\nCaption=Одна\nInput=qnaa\nResult=x\nVersionLink=13\n"
                                 "[two.xsl]\nCaption=Две\nInput=qnab\nInput=qnaa\nResult=x\nVersionLink=14\n"
                                 "[three.xsl]\nCaption=Три\nInput=qnaa\nResult=y\nVersionLink=14\n"
                                 "[decl.xsl]\nInput=kvlb\nResult=qnaa\n"));
        installXmlConverterLists();
    }

    void TearDown() override
    {
        // The lists are global and would otherwise carry over into later tests.
        xmlConverterLists() = {};
        ConverterFilesHome::TearDown();
    }
};

} // namespace

TEST_F(ConverterListsInstalled, TheDialogGetsEveryTransformationOfTheSchemeAndVersion)
{
    const XmlConverterLists &lists = xmlConverterLists();
    EXPECT_EQ(lists.schemeIdByJournal(2), QStringLiteral("qnaa"));
    QStringList found;
    // Version 14 leaves out one.xsl, which has 13; decl.xsl does not start from qnaa.
    for (const auto &t : lists.transformationsFrom(QStringLiteral("qnaa"), 14))
        found << t.name + QLatin1Char('=') + t.caption;
    EXPECT_EQ(found, (QStringList {QStringLiteral("two.xsl=Две"), QStringLiteral("three.xsl=Три")}));
    EXPECT_TRUE(lists.transformationsFrom(QStringLiteral("qnaa"), 15).isEmpty());
}

TEST_F(ConverterListsInstalled, TheMainWindowOffersADeclarationOnlyWhereATransformationLeadsIntoTheJournal)
{
    EXPECT_TRUE(ConverterSchemes::HasConverterScheme(2));
    EXPECT_TRUE(ConverterSchemes::HasConverterScheme(15));
    EXPECT_FALSE(ConverterSchemes::HasConverterScheme(3));
    EXPECT_TRUE(ConverterSchemes::IsConvAvailable(2));
    // Journal 15 has the scheme qnie, but no transformation results in it. Journal 2 is qnaa, the
    // result of decl.xsl.
    EXPECT_FALSE(ConverterSchemes::IsConvAvailable(15));
    EXPECT_FALSE(ConverterSchemes::IsConvAvailable(3));
}
