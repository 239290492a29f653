// The disk exchange of a journal of declarations: 1,000 transit declarations
// with 20 goods items each, every box of the exchange layouts filled, written
// as a DBF file set and read back into new archive numbers; the same rows
// converted to dBASE by GDAL's ogr2ogr as the peer (when it is installed).
// Each figure comes with its processor time (the peer's from its processes)
// and is the best of BENCH_RUNS runs (3 unless set).
// Run by hand: bench/run-disk-exchange, or build/ci/bench/bench_disk_exchange [documents...];
// with BENCH_SIZES set the sizes of the written set files are listed too.
#include "../tests/support/TestDocumentHost.h"

#include "archive/disk/mdlReadWriteRead.h"
#include "archive/disk/mdlReadWriteWrite.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"
#include "platform/dbf/DbfFile.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <sys/resource.h>

namespace {

// Used for the rows filled in, for the value of G05 and for the expected row count after reading,
// so the three stay in agreement.
const int goodsPerDocument = 20;

// One row of DiskFieldMaps: a DBF field with its type and size, and the archive column it is
// paired with. The arc name may be empty, and inTable drops such entries.
struct MapColumn
{
    QString dbf;
    char type;
    int width;
    int decimals;
    QString arc;
};

// Reads one named layout in its Ord order, which becomes the field order of the template file. The
// type is the first character of DbfType, so that text must not be empty.
QList<MapColumn> layout(Database &system, const QString &name)
{
    QList<MapColumn> columns;
    auto rs = Recordset::open(system, QStringLiteral("SELECT DbfField, DbfType, DbfWidth, DbfDecimals, ArcField FROM DiskFieldMaps"
                                                     " WHERE MapName = '%1' ORDER BY Ord").arg(name), Recordset::Snapshot);
    for (bool more = rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext())
        columns.append({rs->value(0).toString(), rs->value(1).toString().at(0).toLatin1(), rs->value(2).toInt(),
                        rs->value(3).toInt(), rs->value(4).toString()});
    return columns;
}

// Saves a DBF file that has the layout's fields and no records. All the columns go in, also those
// without an archive column, unlike the filtered lists used to fill the archive.
void writeTemplate(const QList<MapColumn> &columns, const QString &path)
{
    QList<DbfColumn> dbf;
    for (const MapColumn &c : columns)
        dbf.append({c.dbf, c.type, c.width, c.decimals});
    DbfFile::create(dbf, CodePage::Page::Cp866).save(path);
}

// Makes a repeatable value from the document and item numbers, so that each run stores the same
// data. Header fields are asked for with g = 0.
QVariant sample(const MapColumn &c, int d, int g)
{
    switch (c.type) {
    case 'N':
        // Whole numbers stay within 1 to 9 and so fit a field one digit wide: g = 8 gives 9, g = 9
        // gives 1 and g = 20 gives 3. With decimals, g = 20 gives 21.5.
        return c.decimals > 0 ? QVariant(1.5 + g) : QVariant(g % 9 + 1);
    case 'D':
        // The remainder by 28 keeps the day valid for any document count: d = 27 gives day 28, and
        // d = 28 starts again at 01.
        return QStringLiteral("2026-12-%1 00:00:00").arg(1 + d % 28, 2, 10, QLatin1Char('0'));
    case 'L':
        // True is stored as -1, the way Jet databases store it.
        return (d + g) % 2 ? -1 : 0;
    default:
        // Cut to the width of the field, and to 40 characters at most in wider ones, so long text
        // boxes are filled but not to their full length.
        return QStringLiteral("Значение %1 %2").arg(d).arg(g).left(qMin(c.width, 40));
    }
}

// The archive columns of the layout that the table has, skipping the key.
QList<MapColumn> inTable(Database &db, const QString &table, const QList<MapColumn> &columns)
{
    // The condition is never true, so no rows are fetched; the recordset serves only to tell which
    // fields the table has.
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0"), Recordset::Snapshot);
    QList<MapColumn> present;
    QStringList seen;
    for (const MapColumn &c : columns)
        if (!c.arc.isEmpty() && rs->hasField(c.arc) && c.arc.compare(QStringLiteral("ND"), Qt::CaseInsensitive) != 0
            && c.arc.compare(QStringLiteral("G32"), Qt::CaseInsensitive) != 0 && !seen.contains(c.arc.toUpper())) {
            seen.append(c.arc.toUpper());
            present.append(c);
        }
    return present;
}

// Fills both archive tables and appends to the two lists in step: entry d of numbers and entry d
// of regNumbers belong to the same declaration. Writing to disk later selects by the first list,
// reading back by the second.
void fillArchive(Database &db, int documents, const QList<MapColumn> &header, const QList<MapColumn> &goods,
                 QStringList &numbers, QStringList &regNumbers)
{
    QStringList names, marks;
    for (const MapColumn &c : header) {
        names.append(c.arc);
        // The name is appended first, so size() is already 1 for the first column and its mark is
        // ?4, following the three fixed values ND, TypeQEN and G07.
        marks.append(QStringLiteral("?%1").arg(names.size() + 3));
    }
    QStringList goodsNames, goodsMarks;
    for (const MapColumn &c : goods) {
        goodsNames.append(c.arc);
        // Only ND and G32 come before these columns, so the first mark is ?3.
        goodsMarks.append(QStringLiteral("?%1").arg(goodsNames.size() + 2));
    }
    // One transaction around all the inserts; otherwise SQLite would commit each row separately
    // and the filling would take far longer.
    db.executeScript(QStringLiteral("BEGIN"));
    SqliteStatement head(db.handle(), QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G07, %1) VALUES (?1, ?2, ?3, %2)")
                                          .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    SqliteStatement item(db.handle(), QStringLiteral("INSERT INTO QENDOP (ND, G32, %1) VALUES (?1, ?2, %2)")
                                          .arg(goodsNames.join(QLatin1Char(',')), goodsMarks.join(QLatin1Char(','))));
    for (int d = 0; d < documents; ++d) {
        // The two numbers differ in form: d = 12 gives 10210000/211226/00/00012 here and
        // 10210000/211226/0000012 for G07.
        const QString nd = QStringLiteral("10210000/211226/00/%1").arg(d, 5, 10, QLatin1Char('0'));
        const QString g07 = QStringLiteral("10210000/211226/%1").arg(d, 7, 10, QLatin1Char('0'));
        numbers.append(nd);
        regNumbers.append(g07);
        QVariantList values = {nd, QStringLiteral("ЭК"), g07};
        for (const MapColumn &c : header)
            values.append(c.arc.compare(QStringLiteral("G05"), Qt::CaseInsensitive) == 0 ? QVariant(goodsPerDocument)
                                                                                       : sample(c, d, 0));
        head.bindAll(values);
        head.step();
        // SQLite takes no new bindings on a statement that has been stepped until it is reset, so
        // this has to come before the next bindAll.
        head.reset();
        for (int g = 1; g <= goodsPerDocument; ++g) {
            QVariantList row = {nd, g};
            for (const MapColumn &c : goods)
                row.append(sample(c, d, g));
            item.bindAll(row);
            item.step();
            item.reset();
        }
    }
    db.executeScript(QStringLiteral("COMMIT"));
}

// Exports a query as the peer's input. The heading is written when the first row arrives, so a
// query without rows leaves an empty file.
void writeCsv(Database &db, const QString &sql, const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QTextStream out(&file);
    SqliteStatement st(db.handle(), sql);
    bool first = true;
    while (st.step()) {
        QStringList cells;
        if (first) {
            for (int i = 0; i < st.columnCount(); ++i)
                cells.append(st.columnName(i).left(10));
            out << cells.join(QLatin1Char(',')) << '\n';
            cells.clear();
            first = false;
        }
        for (int i = 0; i < st.columnCount(); ++i)
            cells.append(QLatin1Char('"') + st.value(i).toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'));
        out << cells.join(QLatin1Char(',')) << '\n';
    }
}

// Processor seconds of this process, and of the programs it ran and waited for:
// on a busy machine they tell more than the clock.
double ownCpu()
{
    // This clock adds up the time of all threads of the process, so the figure can exceed the
    // elapsed time when work runs in parallel.
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double childrenCpu()
{
    // The system counts a child here only after it has ended and been waited for, and the total
    // never goes back. Callers therefore take the difference of two readings around completed
    // runs.
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Returns the elapsed seconds of one program, its start-up included. A non-zero exit code is only
// printed, and the time is returned all the same, so look for the message before using the figure.
double run(const QString &program, const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    // -1 waits without a time limit; the default of 30 seconds could cut off a large conversion.
    // The wait also brings the child's time into childrenCpu.
    process.waitForFinished(-1);
    if (process.exitCode() != 0)
        std::printf("  %s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
    return double(timer.nsecsElapsed()) / 1e9;
}

// The figures of one run: write, its cpu, read, its cpu, and the same of the peer.
struct Figures
{
    double values[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    void keepBest(const Figures &run, bool first)
    {
        // Each of the eight figures is reduced on its own, so the best time and the best processor
        // time may come from different runs. The first run is copied, because the initial zeros
        // would win every minimum.
        for (int i = 0; i < 8; ++i)
            values[i] = first ? run.values[i] : std::min(values[i], run.values[i]);
    }
};

// Does one complete run in a new temporary folder with new databases. Reading back adds rows to
// the archive, so reusing it would make later runs larger than the first.
Figures benchmark(int documents, const QString &ogr2ogr)
{
    Figures figures;
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString exchange = dir.filePath(QStringLiteral("exchange"));
    QDir().mkpath(program);
    QDir().mkpath(exchange);
    AppFolders::setProgramDir(program);
    // The templates of the set live with the system data.
    gSystemDir = program + QLatin1Char('/');

    SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), dir.filePath(QStringLiteral("SYSQEN.db")));
    Database system;
    system.open(dir.filePath(QStringLiteral("SYSQEN.db")));
    // Registers the address of a local object, which has to be withdrawn before this function
    // returns.
    AppDatabases::setSystem(&system);
    const QList<MapColumn> header = layout(system, QStringLiteral("DECL"));
    const QList<MapColumn> goods = layout(system, QStringLiteral("DOBL"));
    // The extension 400 is the same text that main passes to Initialize as the version; change the
    // two together.
    writeTemplate(header, program + QStringLiteral("/DECL01.400"));
    writeTemplate(goods, program + QStringLiteral("/DOBL01.400"));

    SchemaTemplates::createFromScript(QStringLiteral("QEN"), dir.filePath(QStringLiteral("QEN.db")));
    gArchiveDb = std::make_unique<Database>();
    gArchiveDb->open(dir.filePath(QStringLiteral("QEN.db")));
    QStringList numbers, regNumbers;
    fillArchive(*gArchiveDb, documents, inTable(*gArchiveDb, QStringLiteral("QENPRIM"), header),
                inTable(*gArchiveDb, QStringLiteral("QENDOP"), goods), numbers, regNumbers);

    // Started only now, so that creating and filling the databases stays out of the figures.
    QElapsedTimer timer;
    timer.start();
    double cpu = ownCpu();
    mdlReadWrite::WriteDocsToDisk(numbers, exchange, true);
    const double write = double(timer.nsecsElapsed()) / 1e9;
    const double writeCpu = ownCpu() - cpu;
    if (qEnvironmentVariableIsSet("BENCH_SIZES"))
        for (const QFileInfo &file : QDir(exchange).entryInfoList(QDir::Files))
            std::printf("  %s %lld bytes\n", qPrintable(file.fileName()), file.size());
    timer.restart();
    cpu = ownCpu();
    mdlReadWrite::ReadDocsFromDisk(regNumbers, exchange, QStringLiteral("DECL01.DBF"));
    const double read = double(timer.nsecsElapsed()) / 1e9;
    const double readCpu = ownCpu() - cpu;
    SqliteStatement count(gArchiveDb->handle(), QStringLiteral("SELECT COUNT(*) FROM QENDOP"));
    count.step();
    // Reading adds the declarations under new numbers next to the originals, so the goods rows
    // must double: 1,000 documents have 20,000 before and 40,000 after. A difference is reported
    // but does not stop the run; the timings are already taken.
    if (count.value(0).toInt() != 2 * documents * goodsPerDocument)
        std::printf("  %d goods rows in the archive, not %d\n", count.value(0).toInt(), 2 * documents * goodsPerDocument);
    figures.values[0] = write;
    figures.values[1] = writeCpu;
    figures.values[2] = read;
    figures.values[3] = readCpu;

    if (!ogr2ogr.isEmpty()) {
        // The archive holds the originals and the copies by now. The limit gives the peer as many
        // declarations as were written above, the first ones by Counter.
        writeCsv(*gArchiveDb, QStringLiteral("SELECT * FROM QENPRIM WHERE ND IN (SELECT ND FROM QENPRIM ORDER BY Counter LIMIT %1)").arg(documents),
                 dir.filePath(QStringLiteral("decl.csv")));
        writeCsv(*gArchiveDb, QStringLiteral("SELECT * FROM QENDOP WHERE ND IN (SELECT ND FROM QENPRIM ORDER BY Counter LIMIT %1)").arg(documents),
                 dir.filePath(QStringLiteral("dobl.csv")));
        const QString peer = dir.filePath(QStringLiteral("peer"));
        QDir().mkpath(peer);
        double children = childrenCpu();
        // The sum of two conversions, one per table, each with its own process start and the
        // parsing of its CSV file.
        const double gdalWrite = run(ogr2ogr, {QStringLiteral("-f"), QStringLiteral("ESRI Shapefile"), QStringLiteral("-lco"),
                                               QStringLiteral("ENCODING=CP866"), peer, dir.filePath(QStringLiteral("decl.csv"))})
                                 + run(ogr2ogr, {QStringLiteral("-f"), QStringLiteral("ESRI Shapefile"), QStringLiteral("-lco"),
                                                 QStringLiteral("ENCODING=CP866"), peer, dir.filePath(QStringLiteral("dobl.csv"))});
        const double gdalWriteCpu = childrenCpu() - children;
        if (qEnvironmentVariableIsSet("BENCH_SIZES"))
            for (const QFileInfo &file : QDir(peer).entryInfoList(QDir::Files))
                std::printf("  peer %s %lld bytes\n", qPrintable(file.fileName()), file.size());
        children = childrenCpu();
        // The peer reads the DBF files that WriteDocsToDisk left in the exchange folder, not its
        // own output, so both sides read the same input.
        const double gdalRead = run(ogr2ogr, {QStringLiteral("-f"), QStringLiteral("CSV"), dir.filePath(QStringLiteral("back1.csv")),
                                              exchange + QStringLiteral("/DECL01.DBF")})
                                + run(ogr2ogr, {QStringLiteral("-f"), QStringLiteral("CSV"), dir.filePath(QStringLiteral("back2.csv")),
                                                exchange + QStringLiteral("/DOBL01.DBF")});
        const double gdalReadCpu = childrenCpu() - children;
        figures.values[4] = gdalWrite;
        figures.values[5] = gdalWriteCpu;
        figures.values[6] = gdalRead;
        figures.values[7] = gdalReadCpu;
    }
    // Closed here because the pointer is global and would otherwise keep the database open after
    // its temporary folder is deleted.
    gArchiveDb.reset();
    AppDatabases::setSystem(nullptr);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // Set before the application object and the settings code run, so that paths taken from these
    // variables lead into the temporary folder and not into the user's own configuration.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QCoreApplication app(argc, argv);
    // Answers each message request with OK, so that an unattended run does not stop to wait for a
    // person.
    MessageSeam::setAnswerer([](const MessageSeam::Request &) { return MessageSeam::Answer {MessageSeam::OK}; });
    gCustomCode = QStringLiteral("10210000");
    gWorkPlace = QStringLiteral("01");
    gCustVerDost = std::make_unique<clsCustProgVer>();
    gCustVerDost->Initialize(QStringLiteral("ДОСТ"), QStringLiteral("DOST_VERSIONS"), QStringLiteral("400"), QStringLiteral("Bench"));
    TestDocumentHost host {0}; // the main window: the declarations' journal, no document
    // An empty path means the program is not there. It makes benchmark skip the peer and leaves
    // out the peer's line in the report.
    const QString ogr2ogr = QStandardPaths::findExecutable(QStringLiteral("ogr2ogr"));
    if (ogr2ogr.isEmpty())
        std::printf("ogr2ogr not found: no GDAL peer (bench/run-disk-exchange installs gdal-bin)\n");
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(std::atoi(argv[i]));
    if (sizes.isEmpty())
        sizes = {250, 500, 1000};
    // A busy machine slows single runs down at random: each figure is the best of several runs.
    const int runs = qEnvironmentVariableIsSet("BENCH_RUNS") ? qMax(1, qEnvironmentVariableIntValue("BENCH_RUNS")) : 3;
    std::printf("best of %d runs each\n", runs);
    for (int documents : sizes) {
        Figures best;
        for (int run = 0; run < runs; ++run)
            best.keepBest(benchmark(documents, ogr2ogr), run == 0);
        const double *v = best.values;
        std::printf("%5d documents, %d goods each: write %.3f s (cpu %.3f s), read %.3f s (cpu %.3f s)\n", documents,
                    goodsPerDocument, v[0], v[1], v[2], v[3]);
        if (!ogr2ogr.isEmpty())
            std::printf("      GDAL ogr2ogr peer: write %.3f s (cpu %.3f s), read %.3f s (cpu %.3f s)\n", v[4], v[5], v[6],
                        v[7]);
    }
    return 0;
}
