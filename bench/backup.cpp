// Backup and restore of an archive of documents (ten goods rows each) against
// the command-line tools: "sqlite3 .backup" plus "zip -q" for the backup,
// "unzip -q" for the restore (ours also checks the copy and keeps the old
// archive before it replaces it). Processor time (this process's, or the
// tools' as children) and wall time; the goals are on processor time. Run:
//   bench/run-backup [documents]   (100000 by default; installs the tools when missing)
// The tools are skipped when they are not installed.
#include "BenchClock.h"

#include "archive/backup/BackupFiles.h"
#include "platform/zip/mdlZip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

namespace {

// A reading means something only as a difference from another reading of the same clock.
double seconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// User plus system time of the children that have ended and been waited for. std::system waits for
// its shell, so a tool's time is in the total once that call returns.
double childSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Both in seconds; cpu belongs to this process or to its children, depending on which of the two
// timers below filled it.
struct Timing
{
    double cpu = 0;
    double wall = 0;
};

// Work that returns false is reported on stderr but still gives a timing, so the figures count
// only when no such message was printed.
Timing timeOwn(const std::function<bool()> &work)
{
    const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall = seconds(CLOCK_MONOTONIC);
    if (!work())
        std::fprintf(stderr, "work failed\n");
    return {seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu, seconds(CLOCK_MONOTONIC) - wall};
}

// The counterpart of timeOwn for a shell command. The processor time comes from childSeconds,
// since this process's own clock does not include its children; it takes in the shell that starts
// the tool.
Timing timeTool(const std::string &command)
{
    const double cpu = childSeconds();
    const double wall = seconds(CLOCK_MONOTONIC);
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "failed: %s\n", command.c_str());
    return {childSeconds() - cpu, seconds(CLOCK_MONOTONIC) - wall};
}

// The shell's "command -v" exits with 0 when it finds the name; its output is thrown away.
bool hasTool(const char *name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Ends the program on an error, so nothing is measured on an archive whose tables or commit
// failed.
void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

// An archive in WAL mode as the program keeps it, with varied texts and numbers.
void makeArchive(const QString &file, int documents)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    // Has to come before BEGIN: SQLite does not change to or from WAL inside a transaction. The
    // mode is stored in the file and holds for later connections.
    exec(db, "PRAGMA journal_mode = WAL");
    exec(db, "CREATE TABLE QENPRIM (Counter INTEGER PRIMARY KEY, ND VARCHAR(30), G07 DATETIME, G022 VARCHAR(150), "
             "G14 VARCHAR(150), G221 VARCHAR(3), G222 DOUBLE, G35 DOUBLE)");
    exec(db, "CREATE TABLE QENDOP (Counter INTEGER PRIMARY KEY, ND VARCHAR(30), G32 SMALLINT, G33 VARCHAR(10), "
             "G31 VARCHAR(250), G35 DOUBLE, G38 DOUBLE, G42 DOUBLE, G41 VARCHAR(3))");
    exec(db, "CREATE INDEX QENPRIM_ND ON QENPRIM (ND)");
    exec(db, "CREATE INDEX QENDOP_ND ON QENDOP (ND)");
    // One transaction for all the rows: without it each insert would commit by itself, 1,100,000
    // times for 100000 documents.
    exec(db, "BEGIN");
    sqlite3_stmt *header = nullptr;
    sqlite3_stmt *good = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO QENPRIM (ND, G07, G022, G14, G221, G222, G35) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                       -1, &header, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO QENDOP (ND, G32, G33, G31, G35, G38, G42, G41) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                       -1, &good, nullptr);
    unsigned seed = 12345;
    // A linear congruential generator that relies on unsigned arithmetic wrapping around. With the
    // fixed seed, each run with the same document count gets the same values.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int d = 0; d < documents; ++d) {
        // Joins a header to its goods rows and differs for each document: d = 0 gives
        // 10210000/191226/1000000, d = 1 ends in 1000001.
        const std::string nd = "10210000/191226/" + std::to_string(1000000 + d);
        const std::string firm = "ООО \"Грузоперевозчик " + std::to_string(next() % 5000) + "\", г. Москва, ул. Ленина, д. "
            + std::to_string(next() % 200);
        // SQLITE_TRANSIENT makes SQLite copy the text, as nd and firm die with this pass of the
        // loop while the binding stays. The literals below live as long as the program, so
        // SQLITE_STATIC spares the copy.
        sqlite3_bind_text(header, 1, nd.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(header, 2, "2026-12-19 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 3, firm.c_str(), -1, SQLITE_TRANSIENT);
        // These Cyrillic letters take two bytes each in UTF-8, so an offset of 4 skips two whole
        // letters and the text does not begin in the middle of one.
        sqlite3_bind_text(header, 4, firm.c_str() + 4, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(header, 5, "643", -1, SQLITE_STATIC);
        sqlite3_bind_double(header, 6, double(next() % 1000000) / 100);
        sqlite3_bind_double(header, 7, double(next() % 100000) / 10);
        sqlite3_step(header);
        // A statement must be reset before it can be bound again. The old values stay bound, which
        // does no harm as every parameter is set anew for each row.
        sqlite3_reset(header);
        for (int g = 1; g <= 10; ++g) {
            // The sum lies between 8400000000 and 8499999998, so the code has ten digits whatever
            // the generator gives. It does not fit 32 bits; the literal's size makes the addition
            // 64-bit.
            const std::string code = std::to_string(8400000000u + next() % 99999999u);
            const std::string text = "Станки металлорежущие, модель " + std::to_string(next() % 90000) + ", новые, "
                + std::to_string(next() % 50) + " шт.";
            sqlite3_bind_text(good, 1, nd.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(good, 2, g);
            sqlite3_bind_text(good, 3, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(good, 4, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(good, 5, double(next() % 100000) / 10);
            sqlite3_bind_double(good, 6, double(next() % 100000) / 10);
            sqlite3_bind_double(good, 7, double(next() % 10000000) / 100);
            sqlite3_bind_text(good, 8, "156", -1, SQLITE_STATIC);
            sqlite3_step(good);
            sqlite3_reset(good);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(good);
    exec(db, "COMMIT");
    // With the statements finalized this closes the only connection, which moves the WAL's content
    // into the main file, so the size printed by main covers all the rows.
    sqlite3_close(db);
}

// A null peer leaves out the tools' columns and the ratios. A ratio is ours over theirs: 3 s
// against 2 s prints 1.50, and below 1 we are faster.
void report(const char *what, const Timing &ours, const Timing *peer)
{
    std::printf("%-34s ours cpu %7.3f s wall %7.3f s", what, ours.cpu, ours.wall);
    if (peer)
        std::printf("   tools cpu %7.3f s wall %7.3f s   ratio cpu %.2f wall %.2f", peer->cpu, peer->wall,
                    ours.cpu / peer->cpu, ours.wall / peer->wall);
    std::printf("\n");
}

// Single quotes keep spaces in a path from splitting it into several shell arguments.
std::string quoted(const QString &path) { return "'" + path.toStdString() + "'"; }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("QEN.db"));
    makeArchive(archive, documents);
    std::printf("%d documents, %d goods rows, archive %.1f MB\n", documents, documents * 10,
                double(QFileInfo(archive).size()) / 1e6);

    QDir().mkpath(dir.filePath(QStringLiteral("ours")));
    const QString copy = dir.filePath(QStringLiteral("ours/QEN.db"));
    const QString zip = dir.filePath(QStringLiteral("ours/qen_db.zip"));
    QString error;
    // onlineCopy reports success as 0, the ZIP functions as mdlZip::Success; each lambda turns its
    // own convention into the bool that timeOwn expects.
    const Timing ourCopy = timeOwn([&] { return BackupFiles::onlineCopy(archive, copy, nullptr, error) == 0; });
    const Timing ourZip = timeOwn([&] { return mdlZip::ZipFiles(zip, {copy}, false) == mdlZip::Success; });
    // The restore below reads the ZIP file, so the loose copy is no longer needed once it is
    // packed.
    QFile::remove(copy);
    const Timing ourBackup {ourCopy.cpu + ourZip.cpu, ourCopy.wall + ourZip.wall};
    const QString work = dir.filePath(QStringLiteral("work"));
    QDir().mkpath(work);
    const Timing ourUnzip = timeOwn([&] {
        // The cast comes before the shift because 16 << 30 = 17179869184 does not fit an int.
        return mdlZip::UnzipArchive(zip, work, false, {{QStringLiteral("QEN.db")}, qint64(16) << 30}) == mdlZip::Success;
    });
    const Timing ourCheck = timeOwn([&] { return BackupFiles::passesIntegrityCheck(work + QStringLiteral("/QEN.db")); });
    // Changes the file at the archive's own path, so it comes after the unpacked file has been
    // checked and after our own backup has been taken.
    const Timing ourReplace = timeOwn([&] { return BackupFiles::replaceArchive(archive, work + QStringLiteral("/QEN.db"), error); });
    std::printf("zip %.1f MB\n", double(QFileInfo(zip).size()) / 1e6);

    // All or nothing: with one tool missing none is run, and neither the comparison nor the goal
    // lines are printed.
    const bool tools = hasTool("sqlite3") && hasTool("zip") && hasTool("unzip");
    Timing toolBackup;
    Timing toolUnzip;
    if (tools) {
        QDir().mkpath(dir.filePath(QStringLiteral("tools")));
        const QString toolCopy = dir.filePath(QStringLiteral("tools/QEN.db"));
        const QString toolZip = dir.filePath(QStringLiteral("tools/qen_db.zip"));
        // The tools copy the archive as replaceArchive has left it, not the file makeArchive
        // wrote. The inner single quotes are passed on to sqlite3, which parses the .backup
        // argument itself.
        const Timing a = timeTool("sqlite3 " + quoted(archive) + " \".backup " + quoted(toolCopy) + "\"");
        // -j stores the file without its folders, so the entry is plain QEN.db.
        const Timing b = timeTool("zip -q -j " + quoted(toolZip) + " " + quoted(toolCopy));
        toolBackup = {a.cpu + b.cpu, a.wall + b.wall};
        QDir().mkpath(dir.filePath(QStringLiteral("tools/out")));
        // -o overwrites without asking, so the timed command cannot stop to wait for an answer.
        toolUnzip = timeTool("unzip -q -o " + quoted(toolZip) + " -d " + quoted(dir.filePath(QStringLiteral("tools/out"))));
        report("copy (online backup)", ourCopy, &a);
        report("pack", ourZip, &b);
    } else {
        std::printf("sqlite3, zip or unzip missing: the tools are skipped\n");
    }
    report("backup (copy + pack)", ourBackup, tools ? &toolBackup : nullptr);
    report("restore: unpack", ourUnzip, tools ? &toolUnzip : nullptr);
    report("restore: integrity check", ourCheck, nullptr);
    report("restore: keep old + replace", ourReplace, nullptr);
    // Three steps of ours stand against the tools' unpacking alone, so the check and the
    // replacement count wholly on our side of the ratio.
    const Timing ourRestore {ourUnzip.cpu + ourCheck.cpu + ourReplace.cpu, ourUnzip.wall + ourCheck.wall + ourReplace.wall};
    report("restore (unpack + check + replace)", ourRestore, tools ? &toolUnzip : nullptr);
    if (tools) {
        // The timings are in seconds and goal prints milliseconds, hence the factor. The limit is
        // a ratio: 1.2 s against 1.0 s gives 1.20 and meets 1.5, while 1.6 s does not.
        bench::goal("backup: online copy + zip vs sqlite3 .backup + zip", ourBackup.cpu * 1000, toolBackup.cpu * 1000, 1.5);
        bench::goal("restore: unpack, check, keep old, replace vs unzip", ourRestore.cpu * 1000, toolUnzip.cpu * 1000, 1.5);
    }
    return 0;
}
