/*
 * Checks document locking within one process, playing several workstations by changing gWorkPlace
 * between calls on the same archive. A lock is one NET_LOCKS row per workplace, so most tests act
 * through NetUtils and then compare the rows and the recorded message boxes. Answers for boxes
 * that ask something are pushed before the call that shows them. The last test replaces both the
 * connection and the answerer to meet a busy archive.
 */
#include "ArchiveTestHome.h"

#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/MessageSeam.h"
#include "shell/commands/NetUtils.h"

namespace {

const QString A = QStringLiteral("10210000/211226/0100001");
const QString B = QStringLiteral("10210000/211226/0100002");

class NetUtilsTest : public ArchiveTestHome
{
protected:
    // Takes a lock as another workstation would: gWorkPlace is switched for the one call and then
    // put back. The expected result is the workplace itself, which is how LockDocument reports
    // success.
    void lockAt(const QString &workPlace, int docId, const QString &nd)
    {
        const QString own = gWorkPlace;
        gWorkPlace = workPlace;
        ASSERT_EQ(NetUtils::LockDocument(docId, nd), workPlace);
        gWorkPlace = own;
    }
};

TEST_F(NetUtilsTest, OneRowPerWorkplaceFollowsTheOpenDocument)
{
    EXPECT_EQ(NetUtils::LockDocument(0, A), QStringLiteral("01"));
    // Locking the same document again succeeds and adds no row; locking B next replaces the row
    // instead of adding a second.
    EXPECT_EQ(NetUtils::LockDocument(0, A), QStringLiteral("01"));
    EXPECT_EQ(lockRows(), QStringList {QStringLiteral("01 0 ") + A});
    EXPECT_EQ(NetUtils::LockDocument(0, B), QStringLiteral("01"));
    EXPECT_EQ(lockRows(), QStringList {QStringLiteral("01 0 ") + B});
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(NetUtilsTest, ADocumentHeldElsewhereIsRefusedAndItsHolderNamed)
{
    lockAt(QStringLiteral("03"), 0, A);
    // A refusal returns the holder's id, so the caller compares the result with its own workplace
    // to learn whether it has the lock.
    EXPECT_EQ(NetUtils::LockDocument(0, A), QStringLiteral("03"));
    // GetLockOwner has three outcomes: the holder's id, an empty string when nobody holds the
    // document, and nullopt when the table cannot be read.
    EXPECT_EQ(NetUtils::GetLockOwner(0, A), std::optional<QString>(QStringLiteral("03")));
    EXPECT_FALSE(NetUtils::TakeDocument(0, A, true));
    // Exactly one text, so LockDocument and GetLockOwner stay silent about a held document and
    // only TakeDocument reports it.
    ASSERT_EQ(answers.texts(),
              QStringList {QStringLiteral("Документ № ") + A + QStringLiteral(" занят пользователем на рабочем месте '03'.")});
    EXPECT_EQ(answers.shown().first().style, MessageSeam::Information);
    EXPECT_EQ(lockRows(), QStringList {QStringLiteral("03 0 ") + A}); // nothing written for the refused one

    // the same number in another journal is another document
    EXPECT_EQ(NetUtils::GetLockOwner(5, A), std::optional<QString>(QString()));
    EXPECT_TRUE(NetUtils::TakeDocument(5, A, true));
    EXPECT_EQ(answers.shown().size(), 1);
}

TEST_F(NetUtilsTest, ClosingThePreviousWindowKeepsTheLockJustTaken)
{
    ASSERT_TRUE(NetUtils::TakeDocument(0, A, true));
    ASSERT_TRUE(NetUtils::TakeDocument(0, B, true)); // opening B, then A's window closes
    // The single row of workplace 01 already names B. Freeing must match the document as well as
    // the workplace, or this late call would drop B's lock; finding nothing to free still counts
    // as success.
    EXPECT_TRUE(NetUtils::FreeDocumentLock(0, A));
    EXPECT_EQ(lockRows(), QStringList {QStringLiteral("01 0 ") + B});
    gWorkPlace = QStringLiteral("02");
    EXPECT_FALSE(NetUtils::TakeDocument(0, B, false));
    gWorkPlace = QStringLiteral("01");
    EXPECT_TRUE(NetUtils::FreeDocumentLock(0, B));
    EXPECT_TRUE(lockRows().isEmpty());
}

TEST_F(NetUtilsTest, FreeingAndUnlocking)
{
    lockAt(QStringLiteral("01"), 0, A);
    lockAt(QStringLiteral("03"), 0, B);
    EXPECT_TRUE(NetUtils::FreeOwnLocks());
    // Only the row of workplace 01 is gone; the lock of 03 is not its own.
    EXPECT_EQ(lockRows(), QStringList {QStringLiteral("03 0 ") + B});

    // With true, UnlockArchive asks first, and No leaves the table as it was.
    answers.push(MessageSeam::No);
    NetUtils::UnlockArchive(true);
    EXPECT_EQ(lockRows().size(), 1);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown().first().style, MessageSeam::YesNo + MessageSeam::Question);

    answers.push(MessageSeam::Yes);
    NetUtils::UnlockArchive(true);
    EXPECT_TRUE(lockRows().isEmpty());
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Разблокировка завершена"));

    lockAt(QStringLiteral("03"), 0, B);
    // With false there is no question, and the lock of another workplace goes too.
    NetUtils::UnlockArchive(false);
    EXPECT_TRUE(lockRows().isEmpty());
    // Four boxes in all: the question answered No, the question answered Yes, its closing message,
    // and the closing message of the unasked unlock.
    EXPECT_EQ(answers.shown().size(), 4);
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Разблокировка завершена"));
}

TEST_F(NetUtilsTest, AnUnusableLockTableIsAFailureNotAFreeDocument)
{
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("DROP TABLE NET_LOCKS")));
    gArchiveDb->schemaChanged();
    answers.push(MessageSeam::Cancel); // the error box of the lock
    // An empty result is neither the own workplace nor a holder, so it stands for failure.
    EXPECT_EQ(NetUtils::LockDocument(0, A), QString());
    EXPECT_FALSE(NetUtils::TakeDocument(0, A, true)); // gives up at the default answer
    EXPECT_EQ(NetUtils::GetLockOwner(0, A), std::nullopt);
    NetUtils::UnlockArchive(false);
    // The failure must not be told as a document in use, nor as an unlock that was completed.
    for (const QString &text : answers.texts()) {
        EXPECT_FALSE(text.contains(QStringLiteral("занят пользователем"))) << text.toStdString();
        EXPECT_NE(text, QStringLiteral("Разблокировка завершена"));
    }
    EXPECT_EQ(answers.shown().size(), 4);
}

TEST_F(NetUtilsTest, RetryAfterABusyArchiveTakesTheLock)
{
    // A short wait makes the blocked lock fail quickly. It is set before both connections below
    // are opened, and put back to 2000 at the end because it is a static setting shared with later
    // tests.
    Database::setBusyTimeoutMs(50);
    const QString file = gArchiveDb->fileName();
    gArchiveDb = std::make_unique<Database>();
    ASSERT_TRUE(gArchiveDb->open(file));
    Database other;
    ASSERT_TRUE(other.open(file));
    ASSERT_TRUE(other.beginTrans()); // another workstation writes
    int boxes = 0;
    // The writer lets go while the box is open, so the Retry finds the archive free. One box
    // therefore means one failed try followed by one that worked.
    MessageSeam::setAnswerer([&](const MessageSeam::Request &) {
        ++boxes;
        other.rollback();
        return MessageSeam::Answer {MessageSeam::Retry};
    });
    const QString result = NetUtils::LockDocument(0, A);
    // The answerer refers to local variables of this test and must be removed before they go.
    MessageSeam::setAnswerer({});
    Database::setBusyTimeoutMs(2000);
    EXPECT_EQ(result, QStringLiteral("01"));
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(lockRows(), QStringList {QStringLiteral("01 0 ") + A});
}

} // namespace
