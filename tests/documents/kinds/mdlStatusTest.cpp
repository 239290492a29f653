/*
 * Checks how a document's print and write counters are kept in one Status number, and how the
 * check of the external archive picks its documents by them. Rows go into QENPRIM by plain SQL,
 * the mdlStatus functions then work on them by document number, and the results are read back by
 * the functions or straight from the table. Calls without a number go through the global
 * gCurrentND, so that state has to be set before them and cleared after each test.
 */
#include "../../shell/commands/ArchiveTestHome.h"

#include "support/TestDocumentHost.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlStatus.h"
#include "foundation/db/SqliteStatement.h"

namespace {

// The current journal is the declaration journal, whose header table is QENPRIM.
class mdlStatusTest : public ArchiveTestHome
{
protected:
    // The current number is a global that outlives the fixture; left set, it would be the document
    // a later test's call without a number acts on.
    void TearDown() override
    {
        gCurrentND.clear();
        ArchiveTestHome::TearDown();
    }

    TestDocumentHost host {0}; // the main window: the current kind
    // The default date lies on the day the archive check asks for, so a row drops out by date only
    // when a test passes another one. A failed insert ends only this helper, and the calling test
    // runs on.
    void addDocument(const QString &nd, const QVariant &status, const QString &external = QString(),
                     const QString &date = QStringLiteral("2026-12-21 00:00:00"))
    {
        ASSERT_TRUE(gArchiveDb->executeScript(
            QStringLiteral("INSERT INTO QENPRIM (ND, Status, ExternalND, G542) VALUES (?1, ?2, ?3, ?4)"),
            {nd, status, external, date}));
    }
    // Reads the column by SQL of its own, so a wrong write can't be hidden by an equally wrong
    // getter. A missing row gives -100, which can't be confused with the -1 the getters report.
    int stored(const QString &nd)
    {
        SqliteStatement st(gArchiveDb->handle(), QStringLiteral("SELECT Status FROM QENPRIM WHERE ND = ?1"));
        st.bind(1, nd);
        return st.step() ? st.value(0).toInt() : -100;
    }
};

// The low two bits count writes and the next two prints, each stopping at 3. A print thus adds 4:
// 0xA1 becomes 0xA5. A negative kind clears its own counter, while kind 0 clears the whole number,
// upper bits included.
TEST(mdlStatusBits, EachKindChangesOnlyItsCounter)
{
    struct Case
    {
        int old;
        int kind;
        int expected;
    } cases[] = {
        {0x0D, 1, 0x0E},  // printed 3, written 1 -> written 2
        {0xF3, 1, 0xF3},  // written stays at 3, upper bits kept
        {0xF3, -1, 0xF0}, // written cleared
        {0x0C, 2, 0x0C},  // printed stays at 3
        {0xA1, 2, 0xA5},
        {0xAD, -2, 0xA1},
        {0xFF, 0, 0x00},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlStatus::NextStatus(c.old, c.kind), c.expected) << c.old << " kind " << c.kind;
}

TEST_F(mdlStatusTest, CountersOfAStoredDocument)
{
    const QString nd = QStringLiteral("10210000/211226/0100001");
    // A null status has to count as zero: five prints then stop at 3 (0x0C), and one write makes
    // it 0x0D.
    addDocument(nd, DbTypes::null());
    for (int i = 0; i < 5; ++i)
        mdlStatus::UpdateDocStatus(2, nd);
    mdlStatus::UpdateDocStatus(1, nd);
    EXPECT_EQ(stored(nd), 0x0D);
    EXPECT_EQ(mdlStatus::GetPrintedCount(nd), 3);
    EXPECT_EQ(mdlStatus::GetWrittenCount(nd), 1);
    EXPECT_EQ(mdlStatus::GetPrintedWrittenCount(nd), 1);

    gCurrentND = nd; // no number: the current document
    mdlStatus::UpdateDocStatus(0);
    EXPECT_EQ(mdlStatus::GetDocStatus(), 0);
    EXPECT_EQ(mdlStatus::GetPrintedWrittenCount(nd), 0);
}

TEST_F(mdlStatusTest, AMissingDocumentChangesAndReportsNothing)
{
    // A neighbour with a valid status shows that an update for an unknown number doesn't land on
    // another row.
    addDocument(QStringLiteral("10210000/211226/0100001"), 5);
    const QString missing = QStringLiteral("10210000/211226/0100009");
    mdlStatus::UpdateDocStatus(1, missing);
    EXPECT_EQ(stored(QStringLiteral("10210000/211226/0100001")), 5);
    EXPECT_EQ(mdlStatus::GetDocStatus(missing), -1);
    EXPECT_EQ(mdlStatus::GetWrittenCount(missing), -1);
    EXPECT_EQ(mdlStatus::GetPrintedCount(missing), -1);
    EXPECT_EQ(mdlStatus::GetPrintedWrittenCount(missing), -1);
    EXPECT_EQ(mdlStatus::GetExternalNd(missing), QString());
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(mdlStatusTest, ExternalArchiveCheckListsPrintedAndWrittenDocumentsOfTheWorkplace)
{
    // 8-digit and 5-digit codes: the workplace is found after the last "/"
    addDocument(QStringLiteral("10210000/211226/0100003"), 0x05);
    addDocument(QStringLiteral("03900/211226/0100007"), 0x05);
    addDocument(QStringLiteral("10210000/211226/0100004"), 0x05, QStringLiteral(" E1 ")); // already copied
    addDocument(QStringLiteral("10210000/211226/0100005"), 0x04);                         // never written
    addDocument(QStringLiteral("10210000/211226/0200006"), 0x05);                         // another workplace
    addDocument(QStringLiteral("10210000/201226/0100002"), 0x05, QString(), QStringLiteral("2026-12-20 00:00:00"));
    EXPECT_EQ(mdlStatus::GetExternalNd(QStringLiteral("10210000/211226/0100004")), QStringLiteral("E1"));

    const QDate day(2026, 12, 21);
    // No workplace is passed, yet 01 is used, as the title shows. Both numbers have 01 after the
    // last slash, and they come in text order, not in the order of insertion.
    EXPECT_EQ(mdlStatus::CheckExternalArchive(false, QString(), day, day),
              QStringLiteral("('03900/211226/0100007','10210000/211226/0100003')"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown().first().title,
              QStringLiteral("Результаты проверки архива за период с 21.12.2026 по 21.12.2026. Рабочее место 01. "));
    EXPECT_TRUE(answers.shown().first().text.startsWith(
        QStringLiteral("Документы со следующими внутренними номерами отсутствуют во внешнем архиве:")));
    EXPECT_TRUE(answers.shown().first().text.contains(QString(20, QLatin1Char(' ')) + QStringLiteral("03900/211226/0100007")));

    // With nothing to list the result is an empty string, not an empty pair of brackets, and a
    // message still appears.
    EXPECT_EQ(mdlStatus::CheckExternalArchive(false, QStringLiteral("03"), day, day), QString());
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Все документы присутствуют во внешнем архиве."));
    // With the first argument true the list is returned without a message, so the count of shown
    // messages stays at 2.
    EXPECT_EQ(mdlStatus::CheckExternalArchive(true, QStringLiteral("01"), QDate(2026, 12, 20), QDate(2026, 12, 20)),
              QStringLiteral("('10210000/201226/0100002')"));
    EXPECT_EQ(answers.shown().size(), 2);
}

} // namespace
