// bench/BenchArchive.h
#pragma once
#include "BenchClock.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace bench {

// The program's time and the bare C API's over the same rows, in milliseconds.
struct Timing
{
    double ours = 0;
    double bare = 0;
};

// The archive's text collation as a plain byte comparison: enough for the bare side's keys.
inline int byteCompare(void *, int n1, const void *a, int n2, const void *b)
{
    const int c = std::memcmp(a, b, size_t(std::min(n1, n2)));
    return c != 0 ? c : n1 - n2;
}

// A fresh archive file from its script, open as the program's archive and filled by fill.
inline bool openFreshArchive(const QString &file, const std::function<bool(Database &)> &fill)
{
    if (!SchemaTemplates::createFromScript(QStringLiteral("QEN"), file))
        return false;
    gArchiveDb = std::make_unique<Database>();
    if (gArchiveDb->open(file) && fill(*gArchiveDb))
        return true;
    std::fprintf(stderr, "the archive could not be filled\n");
    return false;
}

// A document window's benchmark runs offscreen with the user's folders in dir (set before the
// application is made), and its archive is a fresh file there from the script, open as the program's.
inline void offscreenHome(const QTemporaryDir &dir)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, dir.path().toLocal8Bit());
}
inline void openArchiveIn(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("QEN.db"));
    SchemaTemplates::createFromScript(QStringLiteral("QEN"), path);
    gArchiveDb = std::make_unique<Database>();
    gArchiveDb->open(path, {false, false, true});
}

// The archive file through the bare C API, its foreign keys checked as the program checks them.
inline sqlite3 *openBare(const QString &file)
{
    sqlite3 *raw = nullptr;
    sqlite3_open(file.toUtf8().constData(), &raw);
    sqlite3_create_collation(raw, "JETNOCASE", SQLITE_UTF8, nullptr, byteCompare);
    sqlite3_exec(raw, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    return raw;
}

// The bare side's median time on the archive file, the program's archive closed first.
inline double bareMedianMs(const QString &file, const std::function<void(sqlite3 *)> &work)
{
    gArchiveDb.reset();
    sqlite3 *raw = openBare(file);
    const double ms = medianMs([&] { work(raw); }, 9);
    sqlite3_close(raw);
    return ms;
}

// A work measured at 99 and at 999 goods items: within 1.5 times the bare side, and linear in the items.
inline void goodsGoals(const char *work, const std::function<Timing(int)> &measure)
{
    const Timing small = measure(99);
    const Timing large = measure(999);
    std::printf("%s: 99 items %.1f ms (bare %.1f ms), 999 items %.1f ms (bare %.1f ms)\n", work, small.ours,
                small.bare, large.ours, large.bare);
    goal((std::string(work) + ", 999 items").c_str(), large.ours, large.bare, 1.5);
    goal((std::string(work) + ": 999 items against ten times 99").c_str(), large.ours, small.ours * 999 / 99, 1.5);
}

// The main of such a benchmark: the widgets offscreen, the work measured and its goals printed.
inline int goodsMain(int argc, char **argv, const char *work, const std::function<Timing(int)> &measure)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    goodsGoals(work, measure);
    return 0;
}

} // namespace bench
