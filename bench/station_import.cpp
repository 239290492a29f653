// The import of the railway stations' customs bodies: a gd_stan.dbf of 100,000 rows (and one of 10,000 for
// the growth) read and put in place of the reference database's table, against GDAL's ogr2ogr converting the
// same file into an SQLite table (when it is installed: bench/run-station-import installs gdal-bin) and
// against the bare SQLite insert of the same rows in one transaction. Processor time, the median of five runs
// (of ogr2ogr, the processor time of its process).
// Run by hand: bench/run-station-import, or build/default/bench/bench_station_import.
#include "reference/stations/ImportStationsGdstan.h"

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"

#include "platform/dbf/DbfFile.h"

#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"

#include "BenchClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

// The processor time of the child processes ended and waited for so far, in milliseconds.
double childrenCpuMs()
{
    rusage usage {};
    // RUSAGE_CHILDREN takes in a child once it has ended and been waited for, so a caller reads
    // the total before the start and after the wait; the difference is that one child's time.
    getrusage(RUSAGE_CHILDREN, &usage);
    auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

QString writeGdstan(const QString &folder, int rows)
{
    QDir(folder).mkpath(QStringLiteral("."));
    DbfFile file = DbfFile::create({{QStringLiteral("KODSTAN"), 'C', 6}, {QStringLiteral("NAMESTAN"), 'C', 40},
                                    {QStringLiteral("CODE"), 'C', 8}},
                                   CodePage::Page::Cp866);
    file.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        const int row = file.appendBlankRecord();
        // The codes run on from 100000 and keep six digits: row 0 gets 100000, row 99,999 gets
        // 199999. No code comes twice below 900,000 rows.
        file.setValue(row, 0, QStringLiteral("%1").arg(100000 + i % 900000, 6, 10, QLatin1Char('0')));
        file.setValue(row, 1, QStringLiteral("Станция %1").arg(i));
        file.setValue(row, 2, QStringLiteral("10%1000").arg(100 + i % 800));
    }
    const QString path = folder + QStringLiteral("/gd_stan.dbf");
    if (!file.save(path))
        std::printf("the file %s could not be written\n", qPrintable(path));
    return path;
}

// Loading the file is timed together with the replacing. From the second run on, the table already
// holds the rows of the run before, so replacing those is part of the figure too.
double importMs(const QString &dbf)
{
    return bench::medianMs([&] {
        DbfFile file;
        if (!file.load(dbf) || !StationsImport::ReplaceFromFile(*gReferenceDb, file, dbf))
            std::printf("the import failed\n");
    });
}

// The file is read inside the timing here as in importMs, so the two figures differ in how the
// rows get into the database.
double bareInsertMs(const QString &dbf, const QString &target)
{
    return bench::medianMs([&] {
        // Each run makes its database anew; on a file left by the run before, CREATE TABLE would
        // fail because gd_stan exists.
        QFile::remove(target);
        Database db;
        db.open(target, Database::Options {false, false, true});
        DbfFile file;
        file.load(dbf);
        db.executeScript(QStringLiteral("CREATE TABLE gd_stan (KODSTAN VARCHAR(6), NAMESTAN VARCHAR(40), CODE VARCHAR(8))"));
        // Without a transaction around the loop SQLite would commit after each row, and the figure
        // would be that of 100,000 commits.
        db.beginTrans();
        SqliteStatement insert(db.handle(), QStringLiteral("INSERT INTO gd_stan VALUES (?1, ?2, ?3)"));
        for (int row = 0; row < file.recordCount(); ++row) {
            for (int i = 0; i < 3; ++i)
                insert.bind(i + 1, file.value(row, i));
            insert.step();
            // A statement that was stepped has to be reset before the next row's values can be
            // bound.
            insert.reset();
        }
        db.commitTrans();
    });
}

// The work is done in another process, so its time is taken from childrenCpuMs and not from
// bench::medianMs.
double ogrMs(const QString &ogr2ogr, const QString &dbf, const QString &target)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QFile::remove(target);
        QProcess process;
        const double before = childrenCpuMs();
        // The option -gt unlimited puts all rows into one transaction, as bareInsertMs does.
        process.start(ogr2ogr, {QStringLiteral("-f"), QStringLiteral("SQLite"), target, dbf, QStringLiteral("-nln"),
                                QStringLiteral("gd_stan"), QStringLiteral("-gt"), QStringLiteral("unlimited")});
        // Waits without a time limit: the child has to be ended and collected before its time is
        // in the total read below.
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            std::printf("ogr2ogr failed: %s\n", process.readAllStandardError().constData());
        times.push_back(childrenCpuMs() - before);
    }
    return bench::median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    gReferenceDir = dir.path();
    if (!SchemaTemplates::createFromScript(QStringLiteral("NSI"), Utilities::NsiDatabasePath())
        || !Utilities::OpenNsiDatabase()) {
        std::printf("the reference database could not be made\n");
        return 1;
    }
    const QString small = writeGdstan(dir.filePath(QStringLiteral("small")), 10000);
    const QString large = writeGdstan(dir.filePath(QStringLiteral("large")), 100000);

    const double import10k = importMs(small);
    const double import100k = importMs(large);
    const double bare100k = bareInsertMs(large, dir.filePath(QStringLiteral("bare.db")));
    std::printf("import: 10,000 rows %.1f ms, 100,000 rows %.1f ms; bare SQLite insert of 100,000 rows %.1f ms\n",
                import10k, import100k, bare100k);
    bool held = false;
    const double compaction = bench::timedMs([&] { StationsImport::Compact(*gReferenceDb, held); });
    std::printf("compaction of the reference database after it: %.1f ms\n", compaction);

    const QString ogr2ogr = QStandardPaths::findExecutable(QStringLiteral("ogr2ogr"));
    if (ogr2ogr.isEmpty()) {
        std::printf("ogr2ogr not found (bench/run-station-import installs gdal-bin): the bare insert is the baseline\n");
        bench::goal("gd_stan.dbf import of 100,000 rows vs the bare SQLite insert", import100k, bare100k, 1.5);
    } else {
        const double ogr100k = ogrMs(ogr2ogr, large, dir.filePath(QStringLiteral("ogr.db")));
        std::printf("GDAL ogr2ogr into SQLite: 100,000 rows %.1f ms\n", ogr100k);
        bench::goal("gd_stan.dbf import of 100,000 rows vs ogr2ogr", import100k, ogr100k, 1.0);
    }
    // Growth in step with the rows would make the large file take ten times as long as the small
    // one: with 20 ms for 10,000 rows the baseline is 200 ms, while quadratic growth would come to
    // 2000 ms.
    bench::goal("gd_stan.dbf import: 100,000 rows vs ten times 10,000", import100k, 10 * import10k, 1.3);
    // dir removes the temporary folder when main ends, so the database in it is let go first.
    gReferenceDb.reset();
    return 0;
}
