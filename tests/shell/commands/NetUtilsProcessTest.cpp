// Workstations in separate processes sharing one archive file.
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "support/TempHome.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The same number that SetUp builds for i = 1, so it has a row in QENPRIM.
const QString A = QStringLiteral("10210000/211226/0000001");

class NetUtilsProcessTest : public ::testing::Test
{
protected:
    // Lays out the archive before a worker exists. The connection is local to this method, so the
    // fixture itself keeps none while the workers run.
    void SetUp() override
    {
        Database db;
        ASSERT_TRUE(db.open(archive, Database::Options {false, false, true}));
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE NET_LOCKS (WorkPlace VARCHAR(2) NOT NULL, DocId SMALLINT, ND VARCHAR(50));"
            "CREATE UNIQUE INDEX NET_LOCKS_WorkPlace ON NET_LOCKS (WorkPlace);"
            "CREATE TABLE HOLDERS (ND VARCHAR(50) NOT NULL PRIMARY KEY, WorkPlace VARCHAR(2));"
            "CREATE TABLE QENPRIM (ND VARCHAR(50), Counter INTEGER DEFAULT 0);")));
        // The literal 00 and five padded digits make the seven-digit tail: i = 3 gives
        // 10210000/211226/0000003.
        for (int i = 0; i < kDocuments; ++i)
            ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO QENPRIM (ND, Counter) VALUES (?1, 0)"),
                                         {QStringLiteral("10210000/211226/00%1").arg(i, 5, 10, QLatin1Char('0'))}));
    }

    // The archive path goes in front of the given arguments. The call returns without waiting, so
    // a worker that could not start shows only at the caller's first wait.
    std::unique_ptr<QProcess> start(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(QStringLiteral(ZILMOR_LOCK_WORKER));
        process->setArguments(QStringList {archive} + arguments);
        process->start();
        return process;
    }

    // Gives the first column of the first row, or -1 when there is no row, which keeps a failed
    // query apart from a count of 0. EXPECT is used because ASSERT cannot return from a function
    // with a result.
    int count(const QString &sql)
    {
        Database db;
        EXPECT_TRUE(db.open(archive));
        SqliteStatement st(db.handle(), sql);
        return st.step() ? st.value(0).toInt() : -1;
    }

    // Both the number of rows made by SetUp and the last argument of the stress workers, so the
    // two stay in step.
    static constexpr int kDocuments = 6;
    TempHome home;
    // Built from home, which therefore has to be declared before it.
    QString archive = home.filePath(QStringLiteral("QEN.db"));
};

TEST_F(NetUtilsProcessTest, ASecondWorkstationRefusesTheDocumentTheFirstHolds)
{
    auto first = start({QStringLiteral("01"), QStringLiteral("hold"), A});
    // The first worker's line shows that the lock is held. Without this wait the second could
    // start early and win the document.
    ASSERT_TRUE(first->waitForReadyRead(10000));
    ASSERT_EQ(first->readLine().trimmed(), QByteArray("taken"));

    auto second = start({QStringLiteral("02"), QStringLiteral("take"), A});
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(second->readAllStandardOutput())
                    .contains(QStringLiteral(" занят пользователем на рабочем месте '01'.")));

    first->closeWriteChannel(); // the first closes the document
    ASSERT_TRUE(first->waitForFinished(10000));
    EXPECT_EQ(first->exitCode(), 0);

    // The very command refused above now succeeds, and the empty lock table shows that a worker
    // doing "take" leaves no row behind when it ends.
    auto again = start({QStringLiteral("02"), QStringLiteral("take"), A});
    ASSERT_TRUE(again->waitForFinished(10000));
    EXPECT_EQ(again->exitCode(), 0) << again->readAllStandardOutput().constData();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM NET_LOCKS")), 0);
}

TEST_F(NetUtilsProcessTest, EightWorkstationsNeverHoldOneDocumentTogether)
{
    const int seconds = qEnvironmentVariableIsSet("ZILMOR_LOCK_STRESS_SECONDS")
        ? qEnvironmentVariableIntValue("ZILMOR_LOCK_STRESS_SECONDS")
        : 10;
    std::vector<std::unique_ptr<QProcess>> workers;
    // All eight start before the first wait below, so their runs overlap. They are workplaces 01
    // to 08, each with its own number from 1001 to 1008.
    for (int i = 1; i <= 8; ++i)
        workers.push_back(start({QStringLiteral("0%1").arg(i), QStringLiteral("stress"), QString::number(seconds * 1000),
                                 QString::number(1000 + i), QString::number(kDocuments)}));
    int taken = 0;
    int refused = 0;
    for (auto &worker : workers) {
        // A minute beyond the stress time covers start-up and the last work of a slow worker.
        ASSERT_TRUE(worker->waitForFinished(seconds * 1000 + 60000));
        const QString out = QString::fromUtf8(worker->readAllStandardOutput());
        EXPECT_EQ(worker->exitCode(), 0) << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("violation:"))) << out.toStdString();
        // The output ends with a newline, so the last section is empty and section -2 is the last
        // full line. Its second and fourth words are the counts of taken and refused documents.
        const QString summary = out.section(QLatin1Char('\n'), -2, -2);
        taken += summary.section(QLatin1Char(' '), 1, 1).toInt();
        refused += summary.section(QLatin1Char(' '), 3, 3).toInt();
    }
    EXPECT_GT(taken, 100);
    EXPECT_GT(refused, 0); // the workstations did meet on documents
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM NET_LOCKS")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM HOLDERS")), 0);
    // The counters start at 0 and must add up to the documents taken. Two holders writing over
    // each other's count would leave the sum short.
    EXPECT_EQ(count(QStringLiteral("SELECT sum(Counter) FROM QENPRIM")), taken);
}

} // namespace
