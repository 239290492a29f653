/*
 * Checks how a document number is counted, put together and kept unique. A number such as
 * 10210000/211226/0100001 holds the customs code, the date as day, month and year, the two digits
 * of the workplace and a counter of five digits. GetNewDocND is tested as a whole through next,
 * while the counter, the search for a free number and the building of the text are also called
 * directly. The counters live in the single Config row and the taken numbers in the journal
 * tables, so each test first arranges those and then reads them back.
 */
#include "NumberingTestHome.h"

#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "foundation/errors/MessageSeam.h"

using namespace mdlArchiveDocNumCounter;

namespace {

const QString kQenprim = QStringLiteral("Last_QENPRIM");

class NumberingTest : public NumberingTestHome
{
protected:
    // The kind is a copy here because GetNewDocND takes it by reference. With -1 the journal
    // current in the main window is used, which is kind 0 unless a test changes currentKind.
    QString next(int kind = -1) { return GetNewDocND(*gArchiveDb, kind); }
};

TEST_F(NumberingTest, AFreshArchiveStartsAtOneAndCountsOn)
{
    // No document is saved between these calls. Asking for a number is enough to store its
    // counter, so the second call gives 2.
    EXPECT_EQ(next(), QStringLiteral("10210000/211226/0100001"));
    EXPECT_EQ(next(), QStringLiteral("10210000/211226/0100002"));
    EXPECT_EQ(stored(kQenprim).toInt(), 2);
    EXPECT_EQ(gWorkPlace, QStringLiteral("01")); // read from the settings
    EXPECT_EQ(next(5), QStringLiteral("10210000/211226/0100001")); // TIR carnets count apart
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(NumberingTest, WithoutAStoredCounterTheJournalsGreatestCounterIsContinued)
{
    // Both rows carry workplace 00, yet they count for workplace 01 too: the greatest Counter of
    // the table is 36, so 37 follows, whatever the order of the rows.
    addDocument(QStringLiteral("QENPRIM"), QStringLiteral("10210000/011226/0000036"), 36);
    addDocument(QStringLiteral("QENPRIM"), QStringLiteral("10210000/011226/0000012"), 12);
    EXPECT_EQ(next(), QStringLiteral("10210000/211226/0100037"));
}

TEST_F(NumberingTest, AfterOverflowTheWarningShowsOnceAndNumberingGoesOnFromOne)
{
    setStored(kQenprim, 99999);
    EXPECT_EQ(next(), QStringLiteral("10210000/211226/0100001"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(
        QStringLiteral("Обратите внимание, что архивный номер превысил допустимый предел (99999) и начался снова с 1.")));
    EXPECT_EQ(answers.shown().first().style, MessageSeam::Exclamation);
    // The warning belongs to the step from 99999 to 1. Since 1 is stored at once, the next call
    // finds an ordinary counter and stays silent.
    EXPECT_EQ(stored(kQenprim).toInt(), 1);
    EXPECT_EQ(next(), QStringLiteral("10210000/211226/0100002"));
    EXPECT_EQ(answers.shown().size(), 1);
}

TEST_F(NumberingTest, ATakenNumberGivesTheNextFreeOneOfItsPrefix)
{
    // The stored 4 leads to 00005, which is taken. The search then goes past the greatest number
    // with the prefix 10210000/211226/01, so 00009 gives 00010 and the gap at 00006 is passed
    // over. The row with 0200050 has another workplace and does not count.
    setStored(kQenprim, 4);
    // 00005 is taken by a document of another declaration kind sharing the table
    for (const char *nd : {"10210000/211226/0100005", "10210000/211226/0100009", "10210000/211226/0200050"})
        addDocument(QStringLiteral("QENPRIM"), QString::fromLatin1(nd), 0);
    EXPECT_EQ(next(), QStringLiteral("10210000/211226/0100010"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.texts().first(),
              QStringLiteral("Очередной архивный номер 10210000/211226/0100005 уже занят существующим документом.\r\n"
                             "Очистите архив или проверьте по архиву с какого номера можно продолжить и выполните "
                             "\"Сдвинуть новые номера\" в меню Архив."));
}

TEST_F(NumberingTest, TheFreeNumberSearchNeverGivesATakenNumber)
{
    const QString prefix = QStringLiteral("10210000/211226/01");
    // With 99999 taken nothing can follow the greatest number, so the search falls back to the
    // lowest gap, which is 00003 here.
    for (const char *tail : {"99999", "00001", "00002", "00004"})
        addDocument(QStringLiteral("QENPRIM"), prefix + QString::fromLatin1(tail), 0);
    int kind = 0;
    EXPECT_EQ(GetAnyFreeND(*gArchiveDb, prefix + QStringLiteral("00001"), kind), prefix + QStringLiteral("00003"));
    // a prefix with an apostrophe is a value, not SQL
    EXPECT_EQ(GetAnyFreeND(*gArchiveDb, QStringLiteral("1'0/211226/0100001"), kind), QStringLiteral("1'0/211226/0100001"));
    EXPECT_EQ(GetAnyFreeND(*gArchiveDb, QString(), kind), QString());
}

TEST(NumberText, TemplatesCodesAndCounters)
{
    TempHome home;
    RegistryStore::instance().reload();
    gCustomCode = QStringLiteral("10210000");
    // An empty templ builds the number from the code, today's date and the workplace. Otherwise
    // the template keeps its date and workplace, and only the counter changes, plus the customs
    // code when one is given: 8 with 03900/011201/0700123 gives 03900/011201/0700008. A template
    // without "/" is taken as the workplace alone, so 07 with 9 gives 0700009.
    struct Case
    {
        qint32 counter;
        const char *templ;
        const char *code;
        const char *expected;
    } cases[] = {
        {37, "", "", "10210000/211226/0000037"},
        {123456, "", "", "10210000/211226/0023456"},       // only the last five digits
        {7, "", "3900", "00003900/211226/0000007"},         // a short numeric code gets leading zeros
        {7, "", "AB12", "AB12/211226/0000007"},
        {8, "03900/011201/0700123", "", "03900/011201/0700008"}, // the workplace follows the last "/"
        {8, "10210000/011226/0700123", "10130000", "10130000/011226/0700008"},
        {9, "07", "", "0700009"},
    };
    for (const Case &c : cases) {
        // GetNewNDModified writes the code it used back into this argument, so each case needs a
        // fresh variable.
        QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(GetNewNDModified(c.counter, QString::fromLatin1(c.templ), code), QString::fromLatin1(c.expected))
            << c.templ;
    }
    QString empty;
    GetNewNDModified(1, QString(), empty);
    EXPECT_EQ(empty, QStringLiteral("10210000")); // the code used is handed back

    // The padding of a numeric code depends on the date: 3900 becomes 00003900 in 2026 but 03900
    // in 2001.
    home.setNow(QDateTime(QDate(2001, 5, 3), QTime(9, 0)));
    QString code = QStringLiteral("3900");
    EXPECT_EQ(GetNewNDModified(1, QString(), code), QStringLiteral("03900/030501/0000001"));
    gCustomCode.clear();
    RegistryStore::instance().reload();
}

TEST_F(NumberingTest, SavingCountersAndKeepingTheHigherOne)
{
    int kind = 0;
    EXPECT_TRUE(SaveDocCounter(*gArchiveDb, 50, false, kind));
    // With true a higher stored value wins: 20 against 50 leaves 50, and the call still counts as
    // a success.
    EXPECT_TRUE(SaveDocCounter(*gArchiveDb, 20, true, kind));
    EXPECT_EQ(stored(kQenprim).toInt(), 50);
    EXPECT_EQ(GetDocCounter(*gArchiveDb, kind, true), 51);
    EXPECT_EQ(stored(kQenprim).toInt(), 50); // read-only writes nothing

    // Kind -1 is replaced by the current kind of the main window, 11 here, and handed back through
    // the reference.
    kind = -1;
    currentKind = 11;
    EXPECT_TRUE(SaveDocCounter(*gArchiveDb, 7, false, kind));
    EXPECT_EQ(kind, 11);
    EXPECT_EQ(stored(QStringLiteral("Last_PRIL8")).toInt(), 7);
}

TEST_F(NumberingTest, AnEmptyConfigTableGetsItsRowAndFailuresGiveNoNumber)
{
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("DELETE FROM Config")));
    EXPECT_TRUE(OpenCounterRecord(*gArchiveDb));
    EXPECT_EQ(stored(QStringLiteral("count(*)")).toInt(), 1);

    // A failed read gives 0 and a failed save gives false, each with its own message, so 0 is
    // never a usable counter.
    int kind = 15; // IE015 documents have no counter
    EXPECT_EQ(GetDocCounter(*gArchiveDb, kind, false), 0);
    EXPECT_FALSE(SaveDocCounter(*gArchiveDb, 3, false, kind));
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("при получении счётчика документа")));
    EXPECT_TRUE(answers.texts().last().contains(QStringLiteral("при сохранении счётчика документа")));

    // The Config row added above has no counter, so the number has to come from the greatest one
    // in QENPRIM, and that table is now gone.
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("DROP TABLE QENPRIM")));
    gArchiveDb->schemaChanged();
    EXPECT_EQ(next(0), QString()); // the greatest counter cannot be read: no number
    EXPECT_EQ(stored(kQenprim), DbTypes::null()); // and nothing was taken
}

TEST_F(NumberingTest, AMissingConfigTableIsReportedAsItsOpening)
{
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("DROP TABLE Config")));
    gArchiveDb->schemaChanged();
    // An empty Config is repaired with a new row, but a missing table is not created: the call
    // fails with one message.
    EXPECT_FALSE(OpenCounterRecord(*gArchiveDb));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("при открытии Config ради счётчика")));
}

// A wanted IE015 number is kept while no header holds it; else the one after the last header.
TEST_F(NumberingTest, IE015NumbersComeFromTheirHeaders)
{
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "CREATE TABLE I15_HEADER (ID INTEGER PRIMARY KEY, IE015ID VARCHAR(50));"
        "INSERT INTO I15_HEADER (ID, IE015ID) VALUES (7, 'TAKEN')")));
    int kind = 15;
    EXPECT_EQ(GetNewDocND(*gArchiveDb, kind, 0, QStringLiteral("FREE")), QStringLiteral("FREE"));
    // Case is ignored in the comparison, so "taken" meets the header TAKEN. The greatest header ID
    // is 7, so the answer is 8, padded with zeros.
    EXPECT_EQ(GetNewDocND(*gArchiveDb, kind, 0, QStringLiteral("taken")), QStringLiteral("00000000000008"));
    // Gives 8 again, since no header was added in between: unlike the counted kinds, a number
    // handed out here is not used up until a header holds it.
    EXPECT_EQ(GetNewDocND(*gArchiveDb, kind), QStringLiteral("00000000000008"));
}

} // namespace
