/*
 * Checks the look-up between journal numbers and scheme sections, in both directions, on a section
 * file that each test writes through writeQndocs.
 */
#include "exchange/converter/mdlZavConvXsd.h"

#include "ConverterFilesHome.h"

TEST_F(ConverterFilesHome, TheSchemeOfAJournalIsTheFirstSectionNamingIt)
{
    EXPECT_EQ(mdlZavConvXsd::GetSchemeIdByJournal(2), QString()); // no file yet
    writeQndocs(QStringLiteral("[qnpi]\nJournalId=100\n[qnaa]\njournalid=2\n[qnab]\nJournalId=2\n[kvlb]\nOther=1\n"));
    struct Case
    {
        int docId;
        const char *scheme;
    };
    // qnaa and qnab both hold 2 and the earlier one wins, though its key is in lower case.
    const Case cases[] = {{2, "qnaa"}, {100, "qnpi"}, {-1, ""}, {5, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(mdlZavConvXsd::GetSchemeIdByJournal(c.docId), QString::fromLatin1(c.scheme)) << c.docId;

    EXPECT_EQ(mdlZavConvXsd::GetSchemeJournalId(QStringLiteral("QNAB")), 2);
    EXPECT_EQ(mdlZavConvXsd::GetSchemeJournalId(QStringLiteral("kvlb")), -1); // no key
    EXPECT_EQ(mdlZavConvXsd::GetSchemeJournalId(QStringLiteral("none")), -1);
    EXPECT_EQ(mdlZavConvXsd::GetSchemeJournalId(QString()), -1);
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(ConverterFilesHome, AJournalIdThatDoesNotFitIsReportedAndTheLookUpGoesOn)
{
    // 70000 must be reported once and passed over, so that the search still reaches qnaa, whose 0
    // is a real number and not a failed reading.
    writeQndocs(QStringLiteral("[big]\nJournalId=70000\n[qnaa]\nJournalId=0\n"));
    EXPECT_EQ(mdlZavConvXsd::GetSchemeIdByJournal(0), QStringLiteral("qnaa"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("при чтении файла ")));
    EXPECT_EQ(mdlZavConvXsd::GetSchemeJournalId(QStringLiteral("big")), -1);
}
