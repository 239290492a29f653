// Start-up: the real program from its start to its shown main window (it is
// told to close again at once) against a bare Qt program that does what any
// start has to do (bench_startup_bare, of startup/bare.cpp, which links Qt
// Widgets and SQLite only): it opens the same four databases in the same
// journal mode, reads the settings file and shows a QMainWindow with a menu
// bar and a toolbar of the same items. Both run as child processes with
// their own HOME and XDG folders on the offscreen platform; the processor
// time each has spent when its main window is shown and painted (it writes
// it to a file, then closes) is the figure, the median of seven runs taking
// turns.
// The program is measured on a fresh home, on a used home (empty archive)
// and on a used home whose archive holds 100,000 documents (100,000 header
// rows, 1,000,000 goods rows), filled into the tables the first start made.
#include "BenchClock.h"

#include "foundation/db/Database.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "shell/settings/ConfigClass.h"
#include "shell/app/mdlMain.h"
#include "window/QENMDIFormMenus.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolBar>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

const int kRuns = 7;
const int kDocuments = 100000;
const int kGoodsPerDocument = 10;

// The items of the program's menu bar and toolbar, one a line, for the bare program to build: the
// program's own menus built into a window that is never shown.
void describeMenu(QTextStream &out, const QList<QAction *> &actions)
{
    for (QAction *action : actions) {
        if (action->menu()) {
            out << "sub\t" << action->text() << '\n';
            describeMenu(out, action->menu()->actions());
            out << "end\n";
        } else if (action->isSeparator()) {
            out << "line\n";
        } else {
            out << "item\t" << action->text() << '\t' << action->shortcut().toString(QKeySequence::PortableText) << '\n';
        }
    }
}

bool writeMenus(const QString &path)
{
    QMainWindow window;
    const QENMDIFormMenus::Items items = QENMDIFormMenus::Build(&window);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    for (QAction *top : window.menuBar()->actions()) {
        out << "menu\t" << top->text() << '\n';
        describeMenu(out, top->menu()->actions());
    }
    for (QAction *action : items.toolbar->actions()) {
        if (action->isSeparator())
            out << "gap\n";
        else if (items.toolbar->widgetForAction(action) == items.goodsPanel)
            out << "panel\n";
        else
            out << "button\t" << action->text() << '\t' << action->toolTip() << '\n';
    }
    return out.status() == QTextStream::Ok;
}

QString zilmorPath()
{
    // Another build of the program may be timed against the same baseline (before and after a change).
    const QString other = qEnvironmentVariable("ZILMOR_PROGRAM");
    if (!other.isEmpty())
        return other;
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
        markVersionSeen();
    }

    QStringList environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZILMOR_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZILMOR_SHOWN_CPU_FILE"), shownFile());
        return env.toStringList();
    }

    // This version has run here before. A new version's first start opens the latest-changes help page,
    // which the offscreen platform cannot open: the program would tell "Ошибка HtmlHelp" and end.
    // And the user has answered what a first start asks, which no one answers on the offscreen platform:
    // the customs post worked with, and the archive's backup (made today). Unanswered, every start would
    // build the question's dialog again.
    void markVersionSeen() const
    {
        const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        RegistryStore::instance().reload();
        Utilities::StoreRunningVersion();
        Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\USER")),
                             QStringLiteral("CustomCode"), QStringLiteral("10130010"));
        ConfigClass::LastBackupText(QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));
        if (hadConfig)
            qputenv("XDG_CONFIG_HOME", config);
        else
            qunsetenv("XDG_CONFIG_HOME");
        RegistryStore::instance().reload();
    }

    QString shownFile() const { return dir.filePath(QStringLiteral("run/shown-cpu-ms")); }

    QString archivePath() const { return dir.filePath(QStringLiteral("data/zilmor/QEN.db")); }

    // The databases and the settings file a start left in this home.
    QStringList startFiles() const
    {
        QStringList files;
        QDirIterator it(dir.path(), {QStringLiteral("*.db"), QStringLiteral("registry.reg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }
};

// One child run: its processor time in ms up to its shown main window, or -1 when it failed.
double runChild(const QString &program, const QStringList &arguments, const Home &home)
{
    std::vector<QByteArray> args {QFile::encodeName(program)};
    for (const QString &a : arguments)
        args.push_back(QFile::encodeName(a));
    std::vector<QByteArray> env;
    for (const QString &e : home.environment())
        env.push_back(e.toLocal8Bit());
    std::vector<char *> argv, envp;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QFile::remove(home.shownFile());
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with %d\n", argv[0], WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return -1;
    }
    QFile shown(home.shownFile());
    bool read = shown.open(QIODevice::ReadOnly);
    const double ms = read ? shown.readAll().toDouble(&read) : -1;
    if (!read)
        std::fprintf(stderr, "%s told no processor time up to its shown window\n", argv[0]);
    return read ? ms : -1;
}

// The median of each start when they take turns, run after run; -1 for a start that failed.
std::vector<double> timeInTurns(const std::vector<std::function<double()>> &starts)
{
    std::vector<std::vector<double>> times(starts.size());
    for (int i = 0; i < kRuns; ++i)
        for (size_t s = 0; s < starts.size(); ++s)
            times[s].push_back(starts[s]());
    std::vector<double> medians;
    for (const std::vector<double> &t : times)
        medians.push_back(*std::min_element(t.begin(), t.end()) < 0 ? -1 : bench::median(t));
    return medians;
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
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool step(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    return false;
}

bool insertRows(sqlite3 *db, const char *sql, int count, const std::function<void(sqlite3_stmt *, int)> &bind)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        return false;
    }
    bool ok = true;
    for (int i = 1; ok && i <= count; ++i) {
        bind(st, i);
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return ok;
}

void bindText(sqlite3_stmt *st, int index, const QByteArray &text)
{
    sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QByteArray numberOf(int document)
{
    return "10130010/" + QByteArray::number(document).rightJustified(7, '0');
}

// Documents and their goods, added to the tables of the archive the first start made; the program's own
// connection adds the collation its text columns are declared with.
bool fillArchive(const QString &path)
{
    Database archive;
    if (!archive.open(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return false;
    }
    sqlite3 *db = archive.handle();
    const bool ok = step(db, "BEGIN")
        && insertRows(db, "INSERT INTO QENPRIM (Counter, ND, TypeQEN, Status, G011, G07, G022, G081, MODIFIED_D) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      kDocuments,
                      [](sqlite3_stmt *st, int d) {
                          sqlite3_bind_int(st, 1, d);
                          bindText(st, 2, numberOf(d));
                          bindText(st, 3, QByteArray::number(d % 9));
                          sqlite3_bind_int(st, 4, d % 16);
                          bindText(st, 5, "ТР");
                          bindText(st, 6, "10130010");
                          bindText(st, 7, "ООО \"Отправитель " + QByteArray::number(d % 977) + '"');
                          bindText(st, 8, "ООО \"Получатель " + QByteArray::number(d % 613) + '"');
                          bindText(st, 9, "2024-" + QByteArray::number(d % 12 + 1).rightJustified(2, '0')
                                              + "-15 00:00:00");
                      })
        && insertRows(db, "INSERT INTO QENDOP (Counter, ND, G32, G33, G312, G42) VALUES (?, ?, ?, ?, ?, ?)",
                      kDocuments * kGoodsPerDocument,
                      [](sqlite3_stmt *st, int c) {
                          const int document = (c - 1) / kGoodsPerDocument + 1;
                          const int item = (c - 1) % kGoodsPerDocument + 1;
                          sqlite3_bind_int(st, 1, c);
                          bindText(st, 2, numberOf(document));
                          sqlite3_bind_int(st, 3, item);
                          bindText(st, 4, "84" + QByteArray::number(c).rightJustified(8, '0'));
                          bindText(st, 5, "Товар номер " + QByteArray::number(c % 5000) + ", в упаковке");
                          sqlite3_bind_double(st, 6, 100.0 * item);
                      })
        && step(db, "COMMIT") && step(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    archive.close();
    ::sync(); // the timed starts must not pay for writing the filled pages back
    return ok;
}

void printRow(const char *name, double ms, double bare)
{
    if (ms < 0)
        std::printf("%-38s   failed\n", name);
    else
        std::printf("%-38s %8.1f ms   %5.2f x bare\n", name, ms, ms / bare);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString zilmor = zilmorPath();
    if (!QFileInfo(zilmor).isExecutable()) {
        std::fprintf(stderr, "no program at %s\n", qPrintable(zilmor));
        return 1;
    }
    const QString bareProgram = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("bench_startup_bare"));
    if (!QFileInfo(bareProgram).isExecutable()) {
        std::fprintf(stderr, "no bare program at %s\n", qPrintable(bareProgram));
        return 1;
    }

    const double fresh = timeRuns([&] {
        Home home;
        return runChild(zilmor, {}, home);
    });

    Home used;
    runChild(zilmor, {}, used);
    // The bare program opens the very files the program opens in the used home.
    const QStringList files = used.startFiles();
    std::printf("the bare program opens: %s\n", qPrintable(files.join(QLatin1String(", "))));
    const QString menus = used.dir.filePath(QStringLiteral("run/items.menus"));
    if (!writeMenus(menus)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(menus));
        return 1;
    }
    const QStringList bareArguments = QStringList {menus} + files;
    runChild(bareProgram, bareArguments, used); // warms the caches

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

    // The three starts take turns in every run, so a slow moment of the shared machine falls on all of them.
    const std::vector<double> turns = timeInTurns({
        [&] { return runChild(bareProgram, bareArguments, used); },
        [&] { return runChild(zilmor, {}, used); },
        [&] { return runChild(zilmor, {}, big); },
    });
    const double bare = turns[0], empty = turns[1], full = turns[2];

    std::printf("\nstart-up to the shown main window, processor time, median of %d runs\n", kRuns);
    printRow("bare Qt program (databases, settings)", bare, bare);
    printRow("zilmor, fresh home", fresh, bare);
    printRow("zilmor, used home, empty archive", empty, bare);
    printRow("zilmor, 100,000-document archive", full, bare);
    if (empty > 0 && full > 0)
        std::printf("100,000-document archive / empty archive: %.2f\n", full / empty);
    if (bare <= 0 || empty < 0 || full < 0)
        return 1;
    bench::goal("start-up, used home, 100,000 documents", full, bare, 1.5);
    // No growth with the archive: the full archive's start against the empty one's.
    bench::goal("start-up, 100,000 documents against empty archive", full, empty, 1.1);
    return 0;
}
