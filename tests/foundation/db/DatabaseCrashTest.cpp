/*
 * Kills a separate writer process at random moments and checks that the database it leaves behind
 * holds whole documents only. Each round starts the writer on the same file, waits until its
 * output reports a few more committed documents, kills it, then opens the file and checks journal
 * mode, integrity and contents. The highest reported number is carried from round to round, so the
 * file keeps growing on top of earlier crashes. The suite runs once for each journal kind.
 */
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "support/TempHome.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

// The rows checkDatabase expects in QENDOP for each DocNo, with as many different G32 values.
const int goodsPerDocument = 20;

void createSchema(const QString &file)
{
    Database db;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(file, create));
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TABLE QENPRIM (Counter INTEGER PRIMARY KEY, DocNo INTEGER NOT NULL, ND VARCHAR(30), G07 DATETIME)")));
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TABLE QENDOP (Counter INTEGER PRIMARY KEY, DocNo INTEGER NOT NULL, G32 SMALLINT, "
        "G31 VARCHAR(250), G38 DOUBLE)")));
    // Being unique, the index refuses a second header with the same DocNo.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE UNIQUE INDEX QENPRIM_DocNo ON QENPRIM (DocNo)")));
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE INDEX QENDOP_DocNo ON QENDOP (DocNo)")));
}

// The highest document number the writer has reported as committed.
int lastReported(const QByteArray &output)
{
    const QList<QByteArray> lines = output.split('\n');
    // Searched from the end, because the last piece need not be a number: "7\n8\n" splits into
    // "7", "8" and an empty piece, and gives 8.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (bool ok = false; lines.at(i).toInt(&ok), ok)
            return lines.at(i).toInt();
    return 0;
}

// Runs the writer until it has committed `documents` more documents, then kills it
// some microseconds later; gives the writer's whole output.
QByteArray runAndKill(const QString &file, int reportedBefore, int documents, int delayUs)
{
    QProcess writer;
    // The shared setting lives in this process only, so the writer has to be told of it by an
    // argument.
    QStringList arguments {file};
    if (Database::sharedOnNetwork())
        arguments << QStringLiteral("--shared");
    writer.start(QStringLiteral(ZILMOR_DB_CRASH_WRITER), arguments);
    if (!writer.waitForStarted(5000))
        return QByteArray();
    QByteArray output;
    // Also ends when the writer stops by itself; the exit status check below then fails.
    while (lastReported(output) < reportedBefore + documents && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(5000);
        output += writer.readAllStandardOutput();
    }
    // Moves the kill to some point in the work that follows the last report seen.
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    writer.kill();
    writer.waitForFinished(5000);
    // Numbers printed between the last read and the kill are still in the pipe. They count as
    // committed, and without them the upper bound in checkDatabase would be too low.
    output += writer.readAllStandardOutput();
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().constData();
    return output;
}

QList<QVariantList> rows(Database &db, const char *sql)
{
    QList<QVariantList> out;
    SqliteStatement st(db.handle(), QString::fromLatin1(sql));
    while (st.step()) {
        QVariantList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c);
        out << row;
    }
    // The loop ends both after the last row and on an error; only this tells the two apart.
    EXPECT_FALSE(st.failed()) << sql;
    return out;
}

// Every document is whole or absent, the ones reported committed are all there,
// and the file is sound.
void checkDatabase(const QString &file, int reported)
{
    Database db;
    ASSERT_TRUE(db.open(file));
    EXPECT_EQ(rows(db, "PRAGMA journal_mode").first().first().toString(),
              Database::sharedOnNetwork() ? QStringLiteral("delete") : QStringLiteral("wal"));
    // SQLite answers with the single row "ok" for a sound file, or with a row for each problem. By
    // now it has had to recover from the kill, from the WAL or from the rollback journal.
    const QList<QVariantList> integrity = rows(db, "PRAGMA integrity_check");
    ASSERT_EQ(integrity.size(), 1);
    EXPECT_EQ(integrity.first().first().toString(), QStringLiteral("ok"));

    const QList<QVariantList> headers = rows(db, "SELECT DocNo FROM QENPRIM ORDER BY DocNo");
    // With 7 documents reported, 7 or 8 headers are accepted, and the loop below wants them
    // numbered from 1 without a gap.
    ASSERT_GE(headers.size(), reported);
    ASSERT_LE(headers.size(), reported + 1); // the last one may have been committed but not yet reported
    for (int i = 0; i < headers.size(); ++i)
        ASSERT_EQ(headers.at(i).first().toInt(), i + 1);

    const QList<QVariantList> goods = rows(db,
        "SELECT DocNo, Count(*), Count(DISTINCT G32) FROM QENDOP GROUP BY DocNo ORDER BY DocNo");
    ASSERT_EQ(goods.size(), headers.size()); // no goods without their header, no header without goods
    for (int i = 0; i < goods.size(); ++i) {
        EXPECT_EQ(goods.at(i).at(0).toInt(), i + 1);
        EXPECT_EQ(goods.at(i).at(1).toInt(), goodsPerDocument) << "document " << i + 1;
        EXPECT_EQ(goods.at(i).at(2).toInt(), goodsPerDocument) << "document " << i + 1;
    }
}

// Run with the local journal (WAL) and with the journal of a shared archive.
class DatabaseCrashTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { Database::setSharedOnNetwork(GetParam()); }
    // The setting is static and would otherwise reach the tests that run later in the same
    // process.
    void TearDown() override { Database::setSharedOnNetwork(false); }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Journals, DatabaseCrashTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "SharedArchive" : "LocalWal"; });

TEST_P(DatabaseCrashTest, AKilledWriterLeavesOnlyWholeDocuments)
{
    TempHome home;
    const QString file = home.filePath(QStringLiteral("QEN.db"));
    createSchema(file);
    // Traced on failure, so the same counts and delays can be drawn again, though the moment of
    // the kill still depends on the machine.
    const unsigned seed = std::random_device {}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    int reported = 0;
    // A failed ASSERT leaves only the helper it stands in, so the loop has to look for it before
    // going on.
    for (int round = 0; round < 50 && !HasFatalFailure(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int documents = std::uniform_int_distribution<int>(1, 4)(random);
        const int delayUs = std::uniform_int_distribution<int>(0, 1500)(random);
        // A writer that did not start or printed nothing gives 0; the maximum keeps the count of
        // earlier rounds.
        reported = std::max(reported, lastReported(runAndKill(file, reported, documents, delayUs)));
        checkDatabase(file, reported);
    }
    // Each of the 50 rounds waits for at least one more document.
    EXPECT_GE(reported, 50);
}
