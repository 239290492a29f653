/*
 * Checks how a list of transformations is read from an ini text and searched. The list keeps a
 * current index that loading sets to the first entry; FindConv searches from it, and NextConv
 * moves it on, so a loop over matches needs both. A failed search leaves the index where it was.
 * The module functions in mdlZavConvGeneral work on one shared list that is read once and kept
 * until released.
 */
#include "exchange/converter/clsZavConvXsl.h"

#include "ConverterFilesHome.h"
#include "exchange/converter/mdlZavConvGeneral.h"

#include <optional>

namespace {

// Three transformations: the first reads two schemes, the second writes an
// empty scheme id, the third reads a scheme spelt in capitals.
const QString kConv = QStringLiteral(
    "[a.xsl]\n"
    "Caption=Транзитная декларация\n"
    "Input=qnaa\n"
    "Input=qnab\n"
    "Result=kvlb\n"
    "VersionLink=13\n"
    "caption=ignored, the key names compare exactly\n"
    "\n"
    "[b.xsl]\n"
    "Caption=Second\n"
    "Input=qnaa\n"
    "Result=\n"
    "VersionLink=14\n"
    "[c.xsl]\n"
    "Input=QNAA\n"
    "Result=qnpi\n"
    "Result=qn7x\n");

// Loads the three sections of kConv before each test, so each starts at index 0 with a.xsl.
class ConvList : public ConverterFilesHome
{
protected:
    void SetUp() override
    {
        writeConv(kConv);
        list.Load(convIni());
    }

    clsZavConvXsl list;
};

} // namespace

TEST_F(ConvList, EachSectionIsOneTransformationWithAllItsInputAndResultLines)
{
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ConvIndex(), 0);
    EXPECT_EQ(list.ConvName(), QStringLiteral("a.xsl"));
    EXPECT_EQ(list.ConvCaption(), QStringLiteral("Транзитная декларация"));
    EXPECT_EQ(list.ConvSrc(), (QStringList {QStringLiteral("qnaa"), QStringLiteral("qnab")}));
    EXPECT_EQ(list.ConvDst(), QStringList {QStringLiteral("kvlb")});
    EXPECT_EQ(list.ConvVersionLink(), QStringLiteral("13"));
    list.setConvIndex(2);
    // c.xsl has neither Caption nor VersionLink: the caption is then empty, but the version reads
    // as "0".
    EXPECT_EQ(list.ConvCaption(), QString());
    EXPECT_EQ(list.ConvVersionLink(), QStringLiteral("0"));
    list.setConvIndex(3); // outside: ignored
    EXPECT_EQ(list.ConvName(), QStringLiteral("c.xsl"));
    list.setConvIndex(-1);
    EXPECT_EQ(list.ConvIndex(), 2);
}

// The patterns follow the Like style: * is any run of characters, # one digit, [A-Z] a range and
// [!a] any character but a. One Input line and one Result line that fit are enough, and a version,
// when given, must be equal as well.
TEST_F(ConvList, FindConvMatchesLikePatternsFromTheCurrentEntryOn)
{
    struct Case
    {
        int from;
        const char *src, *dst;
        std::optional<qint32> version;
        int found; // -1: none, the index stays
    };
    // For {0, "*", "*", 14}, a.xsl fits both patterns but has version 13, so the search goes on to
    // b.xsl with 14. For {0, "Q*", "qn#x"}, c.xsl fits by QNAA and its second result, qn7x.
    const Case cases[] = {
        {1, "", "", std::nullopt, 1},          // two empty patterns: the current entry at once
        {0, "qnab", "kvlb", std::nullopt, 0},  // the second Input line
        {1, "qnab", "kvlb", std::nullopt, -1}, // entries before the current one are not searched
        {0, "zzzz", "", std::nullopt, 1},      // one empty pattern: b.xsl's empty Result fits it
        {0, "qnaa", "qnpi", std::nullopt, -1}, // letter case counts: c.xsl reads QNAA
        {0, "QN[A-Z]A", "qnpi", std::nullopt, 2},
        {0, "Q*", "qn#x", std::nullopt, 2},    // # is one digit
        {0, "qna[!a]", "kvlb", std::nullopt, 0},
        {0, "*", "*", 14, 1},                  // "*" fits the empty Result too
        {0, "qnaa", "", 14, 1},
        {0, "qnaa", "", 15, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.src) + " / " + c.dst);
        // Set for each case, because the case before may have moved the index.
        list.setConvIndex(c.from);
        const bool found = list.FindConv(QString::fromUtf8(c.src), QString::fromUtf8(c.dst), c.version);
        EXPECT_EQ(found, c.found >= 0);
        EXPECT_EQ(list.ConvIndex(), c.found >= 0 ? c.found : c.from);
    }
}

TEST_F(ConvList, FindConvNameComparesExactlyAndNextConvStopsAtTheLastEntry)
{
    EXPECT_TRUE(list.FindConvName(QStringLiteral("b.xsl")));
    EXPECT_EQ(list.ConvIndex(), 1);
    EXPECT_FALSE(list.FindConvName(QStringLiteral("C.XSL")));
    EXPECT_EQ(list.ConvIndex(), 1);

    EXPECT_TRUE(list.NextConv());
    EXPECT_EQ(list.ConvName(), QStringLiteral("c.xsl"));
    EXPECT_FALSE(list.NextConv());
    EXPECT_EQ(list.ConvName(), QStringLiteral("c.xsl"));
    list.FirstConv();
    EXPECT_EQ(list.ConvName(), QStringLiteral("a.xsl"));
}

TEST_F(ConvList, ListingAllMatchesWalksFindConvAndNextConv)
{
    QStringList names;
    list.FirstConv();
    // NextConv is needed because FindConv looks at the current entry first and would find it again
    // for ever. Here it stops at 0, then at 1, and from 2 finds nothing, as c.xsl reads QNAA.
    while (list.FindConv(QStringLiteral("qnaa"), QStringLiteral("*"))) {
        names << list.ConvName();
        if (!list.NextConv())
            break;
    }
    EXPECT_EQ(names, (QStringList {QStringLiteral("a.xsl"), QStringLiteral("b.xsl")}));
}

TEST_F(ConverterFilesHome, AMissingListIsEmptyAndABadVersionLinkStopsTheLoading)
{
    clsZavConvXsl list;
    list.Load(convIni());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.NextConv());
    // Empty patterns fit an entry at once, but an empty list has none to offer.
    EXPECT_FALSE(list.FindConv(QString(), QString()));
    EXPECT_FALSE(mdlZavConvGeneral::IsConvAvailable(QString(), QString()));
    EXPECT_TRUE(answers.shown().isEmpty());

    // Reading stops at VersionLink=new, which is no number. b.xsl keeps its Input, but the Result
    // line after it is never reached.
    writeConv(QStringLiteral("[a.xsl]\nInput=x\n[b.xsl]\nInput=y\nVersionLink=new\nResult=z\n[c.xsl]\nInput=w\n"));
    list.Load(convIni());
    ASSERT_EQ(list.Count(), 2); // b.xsl as far as it was read; c.xsl not at all
    EXPECT_EQ(list.ConvName(), QStringLiteral("a.xsl"));
    list.setConvIndex(1);
    EXPECT_TRUE(list.ConvDst().isEmpty());
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("при загрузке списка преобразований")));
}

TEST_F(ConverterFilesHome, TheProgramListLiesInTheTransformationFolderAndIsReadOnce)
{
    EXPECT_EQ(mdlZavConvGeneral::GetXsdSchemesDir(QString()), xsdDir() + QLatin1Char('/'));
    EXPECT_EQ(mdlZavConvGeneral::GetXslSchemesDir(QStringLiteral("/opt/zav")), QStringLiteral("/opt/zav/XSD_SCHEMES/XSL_SCHEMES"));
    writeConv(kConv);
    EXPECT_TRUE(mdlZavConvGeneral::IsConvAvailable(QStringLiteral("qnab"), QStringLiteral("kv*")));
    EXPECT_FALSE(mdlZavConvGeneral::IsConvAvailable(QStringLiteral("kv*"), QStringLiteral("qnaa")));
    // The list read for the first question is still in use, so the new file changes nothing until
    // ReleaseZavConvXsl drops it and the next question loads it again.
    writeConv(QStringLiteral("[d.xsl]\nInput=kvlb\nResult=qnaa\n"));
    EXPECT_FALSE(mdlZavConvGeneral::IsConvAvailable(QStringLiteral("kv*"), QStringLiteral("qnaa")));
    ReleaseZavConvXsl();
    EXPECT_TRUE(mdlZavConvGeneral::IsConvAvailable(QStringLiteral("kv*"), QStringLiteral("qnaa")));
}
