// Writing declarations (twenty goods items each) into the external archive and
// reading them back, against one INSERT ... SELECT per table over ATTACH of the
// same rows. Processor time of this process. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/default/bench/bench_external_archive [documents]   (1000 by default)
// Half the documents are copied too, to show that the time grows with their number.
// Each figure is the median of five runs, the three measures taking turns.
#include "BenchClock.h"

#include "archive/external/mdlExternalArc.h"
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/MessageSeam.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

const int kGoods = 20;
const int kRuns = 5;

// Fills both tables in one transaction and returns the document numbers in the order written,
// which the copy later takes as its selection. The counter is padded to five digits, so document 7
// becomes 10210000/191226/0100007.
QStringList fillWorkingArchive(Database &db, int documents)
{
    QStringList nds;
    db.beginTrans();
    for (int d = 1; d <= documents; ++d) {
        const QString nd = QStringLiteral("10210000/191226/01%1").arg(d, 5, 10, QLatin1Char('0'));
        nds << nd;
        db.executeScript(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G07, G022) VALUES (?1, '0', 'МОСКВА', "
                                        "'ООО ОТПРАВИТЕЛЬ')"),
                         {nd});
        for (int g = 1; g <= kGoods; ++g)
            db.executeScript(QStringLiteral("INSERT INTO QENDOP (ND, G32, G312, G33, G35) "
                                            "VALUES (?1, ?2, 'ТОВАР ОПИСАНИЕ', '8471300000', 12.5)"),
                             {nd, g});
    }
    db.commitTrans();
    return nds;
}

// Auto-increment columns are left out so that the destination numbers its own rows, and Status is
// skipped whatever its case. The names come back quoted, and baseline relies on that when it looks
// for the quoted ND.
QString columnList(Database &db, const QString &table)
{
    QStringList names;
    for (const auto &field : db.columns(table))
        if (!field.autoIncrement && field.name.compare(QLatin1String("Status"), Qt::CaseInsensitive) != 0)
            names << SqliteStatement::quotedName(field.name);
    return names.join(QLatin1Char(','));
}

// Steps the statement to its end and drops the rows, so it serves for statements that return none
// as well as for those that do.
bool run(Database &db, const QString &sql)
{
    SqliteStatement st(db.handle(), sql);
    while (st.step()) {
    }
    return st.isValid() && !st.failed();
}

// The same rows there and back with one INSERT ... SELECT per table.
void baseline(const QString &working, const QString &external)
{
    // The first pass goes out to the external archive, the second comes back. Each pass opens the
    // destination as the main database and attaches the source as src, so unqualified table names
    // mean the destination.
    for (const auto &[from, to] : {std::pair {working, external}, std::pair {external, working}}) {
        Database db;
        db.open(to);
        run(db, QStringLiteral("ATTACH DATABASE '%1' AS src").arg(from));
        run(db, QStringLiteral("BEGIN"));
        // Only the way out clears the destination. On the way back the working archive still holds
        // the original documents, and the copies are added beside them.
        if (from == working) {
            run(db, QStringLiteral("DELETE FROM QENPRIM"));
        }
        for (const char *table : {"QENPRIM", "QENDOP"}) {
            // The list is read from the destination and used for the source too, which works
            // because prepare creates both files from the same QEN template.
            const QString cols = columnList(db, QLatin1String(table));
            QString select = cols;
            // Only the SELECT side changes: the column is still ND, but its value gains a leading
            // R. Document 10210000/191226/0100001 returns as R10210000/191226/0100001 and stays
            // apart from its original.
            if (from == external)
                select.replace(QStringLiteral("\"ND\""), QStringLiteral("'R' || \"ND\""));
            run(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM src.%1").arg(QLatin1String(table), cols, select));
        }
        run(db, QStringLiteral("COMMIT"));
        // DETACH has to follow COMMIT, since SQLite will not detach a database that an open
        // transaction is still using.
        run(db, QStringLiteral("DETACH DATABASE src"));
    }
}

// One run's own pair of archives. The temporary directory goes with this object, so a connection
// to the files should be closed before it is destroyed.
struct Home
{
    QTemporaryDir dir;
    QString working;
    QString external;
    QStringList nds;
};

// Sets the global directories before asking for the archive paths, and makes the directories first
// because SQLite does not create them. It leaves gArchiveDb open on the filled working archive.
// Callers start their clock after this.
void prepare(Home &home, int documents)
{
    gArchiveDir = home.dir.filePath(QStringLiteral("work")) + QLatin1Char('/');
    gExternalArchiveDir = home.dir.filePath(QStringLiteral("ext")) + QLatin1Char('/');
    QDir().mkpath(gArchiveDir);
    QDir().mkpath(gExternalArchiveDir);
    home.working = Utilities::WorkingArchivePath();
    home.external = Utilities::ExternalArchivePath();
    SchemaTemplates::createFromScript(QStringLiteral("QEN"), home.working);
    SchemaTemplates::createFromScript(QStringLiteral("QEN"), home.external);
    gArchiveDb = std::make_unique<Database>();
    gArchiveDb->open(home.working);
    home.nds = fillWorkingArchive(*gArchiveDb, documents);
}

// Write and read back through the program's copy; the processor time in milliseconds.
double programCopy(int documents)
{
    Home home;
    prepare(home, documents);
    const double start = bench::cpuMs();
    mdlExternalArc::OpenExternalArc(false);
    mdlExternalArc::CopySelectedDocuments(0, 0, home.nds);
    QStringList copies;
    // The selection for the return trip is read from the external archive itself, and this reading
    // is part of the measured time.
    SqliteStatement st(mdlExternalArc::gExternalArchiveDb->handle(), QStringLiteral("SELECT ND FROM QENPRIM ORDER BY ND"));
    while (st.step())
        copies << st.value(0).toString();
    mdlExternalArc::CopySelectedDocuments(1, 0, copies);
    mdlExternalArc::CloseExternalArc();
    const double ms = bench::cpuMs() - start;
    SqliteStatement check(gArchiveDb->handle(), QStringLiteral("SELECT COUNT(*) FROM QENDOP"));
    check.step();
    // The working archive should now hold the originals and their copies: 1000 documents of 20
    // goods give 40000 rows. The check runs after the clock has stopped, and a mismatch is only
    // reported.
    if (check.value(0).toInt() != documents * kGoods * 2)
        std::fprintf(stderr, "the copy is incomplete: %d goods rows\n", check.value(0).toInt());
    gArchiveDb.reset();
    return ms;
}

double baselineCopy(int documents)
{
    Home home;
    prepare(home, documents);
    // The baseline opens its own connections, so the global one is closed first, outside the
    // measured time.
    gArchiveDb.reset();
    const double start = bench::cpuMs();
    baseline(home.working, home.external);
    return bench::cpuMs() - start;
}

// Takes a copy, so sorting leaves the caller's order alone. Five times give the element at index
// 2; the list must not be empty.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen by the caller is kept. This must come before QApplication, which reads the
    // variable when it is constructed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int documents = argc > 1 ? std::atoi(argv[1]) : 1000;
    gWorkPlace = QStringLiteral("01");
    gCustomCode = QStringLiteral("10210000");
    gExtArcDeleteOld = true;
    MessageSeam::setAnswerer([](const MessageSeam::Request &) { return MessageSeam::Answer {}; });

    // The runs of the three measures take turns, so that a change of the machine's load meets them alike.
    std::vector<double> halves;
    std::vector<double> wholes;
    std::vector<double> bases;
    for (int i = 0; i < kRuns; ++i) {
        halves.push_back(programCopy(documents / 2));
        wholes.push_back(programCopy(documents));
        bases.push_back(baselineCopy(documents));
    }
    const double half = median(halves);
    const double whole = median(wholes);
    const double base = median(bases);
    std::printf("external archive: %d documents %.0f ms, %d documents %.0f ms (x%.2f for twice the documents)\n",
                documents / 2, half, documents, whole, half > 0 ? whole / half : 0);
    bench::goal("external archive: write and read back 1,000 declarations of 20 goods", whole, base, 3.0);
    // The reference is double the half-size time, so growth in step with the number gives a ratio
    // of 1: 40 ms for half and 80 ms for the whole.
    bench::goal("external archive: twice the documents take about twice the time", whole, 2 * half, 1.25);
    return 0;
}
