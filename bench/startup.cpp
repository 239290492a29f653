// Start-up: the real program from its start to its shown main window (it is
// told to close again at once), on a fresh home, on a home that has been used
// once (empty archive) and on a home whose archive holds 100,000 documents
// (100,000 header rows, 1,000,000 goods rows), against a bare Qt program that
// only opens a QMainWindow. Every case runs as a child process with its own
// temporary HOME and XDG folders on the offscreen platform; each is run
// several times and the median is printed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

const int kRuns = 7;
const int kDocuments = 100000;
const int kGoodsPerDocument = 10;
const char *const kBareSwitch = "--bare";

// The bare program: a main window, shown, and the end as soon as it is.
int runBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}

QString zilmorPath()
{
    // build/<preset>/bench/bench_startup -> build/<preset>/src/app/zilmor
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../src/app/zilmor"));
}

struct Home
{
    QTemporaryDir dir;

    Home()
    {
        for (const char *sub : {"config", "data", "cache"})
            QDir().mkpath(dir.filePath(QLatin1String(sub)));
        QDir().mkpath(dir.filePath(QStringLiteral("run")));
        QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZILMOR_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
        return env;
    }

    QString archivePath() const { return dir.filePath(QStringLiteral("data/zilmor/QEN.db")); }
};

// One child run; its wall-clock ms, or -1 when it failed or did not end.
double runChild(const QString &program, const QStringList &arguments, const Home &home)
{
    QProcess child;
    child.setProcessEnvironment(home.environment());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s ended with %d\n", qPrintable(program), child.exitCode());
        return -1;
    }
    return ms;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeRuns(const std::function<double()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const double ms = run();
        if (ms < 0)
            return -1;
        times.push_back(ms);
    }
    return median(times);
}

bool exec(QSqlQuery &query, const QString &sql)
{
    if (query.exec(sql))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(query.lastError().text()));
    return false;
}

bool createTables(QSqlQuery &q)
{
    return exec(q, QStringLiteral("CREATE TABLE QENPRIM (Counter INTEGER PRIMARY KEY, ND TEXT, DocId INTEGER, "
                                  "G011 TEXT, G07 TEXT, G021 TEXT, G022 TEXT, G081 TEXT, DateCreate TEXT, "
                                  "Status INTEGER)"))
        && exec(q, QStringLiteral("CREATE TABLE QENDOP (Counter INTEGER PRIMARY KEY, ND TEXT, G32 INTEGER, "
                                  "G33 TEXT, G31 TEXT, G35 REAL, G38 REAL, G42 REAL, G45 REAL, G46 REAL)"));
}

bool fillHeaders(QSqlQuery &q)
{
    if (!q.prepare(QStringLiteral("INSERT INTO QENPRIM VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    for (int d = 1; d <= kDocuments; ++d) {
        const QVariantList row = {d, QStringLiteral("10130010/%1").arg(d, 7, 10, QLatin1Char('0')), d % 9,
                                  QStringLiteral("ТР"), QStringLiteral("10130010"),
                                  QStringLiteral("ООО \"Отправитель %1\"").arg(d % 977),
                                  QStringLiteral("Москва, ул. Первая, %1").arg(d % 101),
                                  QStringLiteral("ООО \"Получатель %1\"").arg(d % 613),
                                  QStringLiteral("2024-%1-15").arg(d % 12 + 1, 2, 10, QLatin1Char('0')), d % 16};
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row[i]);
        if (!q.exec())
            return false;
    }
    return true;
}

bool fillGoods(QSqlQuery &q)
{
    if (!q.prepare(QStringLiteral("INSERT INTO QENDOP VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    int counter = 0;
    for (int d = 1; d <= kDocuments; ++d) {
        const QString nd = QStringLiteral("10130010/%1").arg(d, 7, 10, QLatin1Char('0'));
        for (int g = 1; g <= kGoodsPerDocument; ++g) {
            const QVariantList row = {++counter, nd, g, QStringLiteral("84%1").arg(counter % 100000000, 8, 10, QLatin1Char('0')),
                                      QStringLiteral("Товар номер %1, в упаковке").arg(counter % 5000),
                                      1.5 * g, 1.25 * g, 100.0 * g, 99.5 * g, 0.01 * g};
            for (int i = 0; i < row.size(); ++i)
                q.bindValue(i, row[i]);
            if (!q.exec())
                return false;
        }
    }
    return true;
}

// The two document tables with their rows, in the archive a first run made.
bool fillArchive(const QString &path)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = createTables(q) && db.transaction() && fillHeaders(q) && fillGoods(q) && db.commit()
                && exec(q, QStringLiteral("CREATE INDEX QENPRIM_ND ON QENPRIM (ND)"))
                && exec(q, QStringLiteral("CREATE INDEX QENDOP_ND ON QENDOP (ND, G32)"));
            if (!ok)
                std::fprintf(stderr, "filling the archive: %s\n", qPrintable(q.lastError().text()));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    ::sync(); // the timed starts must not pay for writing the filled pages back
    return ok;
}

void printRow(const char *name, double ms, double bare)
{
    if (ms < 0)
        std::printf("%-34s   failed\n", name);
    else
        std::printf("%-34s %8.1f ms   %5.2f x bare\n", name, ms, ms / bare);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], kBareSwitch) == 0)
        return runBare(argc, argv);

    QCoreApplication app(argc, argv);
    const QString zilmor = zilmorPath();
    if (!QFileInfo(zilmor).isExecutable()) {
        std::fprintf(stderr, "no program at %s\n", qPrintable(zilmor));
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();

    Home bareHome;
    runChild(self, {QLatin1String(kBareSwitch)}, bareHome); // warms the caches
    const double bare = timeRuns([&] { return runChild(self, {QLatin1String(kBareSwitch)}, bareHome); });

    const double fresh = timeRuns([&] {
        Home home;
        return runChild(zilmor, {}, home);
    });

    Home used;
    runChild(zilmor, {}, used);
    const double empty = timeRuns([&] { return runChild(zilmor, {}, used); });

    Home big;
    runChild(zilmor, {}, big);
    QElapsedTimer fill;
    fill.start();
    if (!fillArchive(big.archivePath()))
        return 1;
    std::printf("archive of %d documents and %d goods rows filled in %.1f s (%.0f MB)\n", kDocuments,
                kDocuments * kGoodsPerDocument, double(fill.elapsed()) / 1000.0,
                double(QFileInfo(big.archivePath()).size()) / 1e6);
    runChild(zilmor, {}, big); // the first start on the filled archive reads it from disk once
    const double full = timeRuns([&] { return runChild(zilmor, {}, big); });

    std::printf("\nstart-up to the shown main window, median of %d runs\n", kRuns);
    printRow("bare Qt program (QMainWindow)", bare, bare);
    printRow("zilmor, fresh home", fresh, bare);
    printRow("zilmor, used home, empty archive", empty, bare);
    printRow("zilmor, 100,000-document archive", full, bare);
    if (empty > 0 && full > 0)
        std::printf("100,000-document archive / empty archive: %.2f\n", full / empty);
    std::printf("goal: at most 1.50 x bare, and no growth with the archive's size\n");
    return 0;
}
