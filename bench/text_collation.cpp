// Texts compared without regard to case (JETNOCASE) against SQLite's byte
// order, on the same rows: indexed look-ups, a full sort, building an index
// and a scan comparing every row. Run by hand: build/default/bench/bench_text_collation [rows]
#include "foundation/db/Database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

// Returns the smallest processor time of three runs. Time spent waiting does not count, and the
// smallest figure is the one least disturbed by other work. As work runs three times, it must be
// able to repeat itself on the same data.
double cpuMs(const std::function<void()> &work)
{
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const std::clock_t start = std::clock();
        work();
        best = std::min(best, double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC);
    }
    return best;
}

// Stops the whole run on an error, since figures taken on a half-made table would mean nothing.
void exec(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), error);
        std::exit(1);
    }
}

// Names of firms, half Cyrillic, half Latin, in mixed case.
std::vector<std::string> names(int rows)
{
    const char *const stems[] = {"ООО Ромашка", "ЗАО Вектор-Ёлка", "ИП Петров", "Trans Logistic", "Baltic Cargo",
                                 "ОАО Северсталь", "Nord Express", "ТД Жуков и сыновья"};
    std::vector<std::string> out;
    // The stems take turns and the number jumps by 7919 modulo rows, so the names do not arrive in
    // sorted order. With 200000 rows, name 1 is the second stem with 7919 and name 2 the third
    // with 15838, and no number comes twice.
    for (int i = 0; i < rows; ++i)
        out.push_back(std::string(stems[i % 8]) + " " + std::to_string((i * 7919) % rows));
    return out;
}

// Returns the first column of the first row, or -1 when the statement gives no row. The timed
// callers drop the value and need only the work done.
sqlite3_int64 scalar(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    sqlite3_int64 value = -1;
    if (sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
}

struct Figures
{
    double lookUps, sort, index, scan;
};

// Makes a table of its own for the collation and fills it before anything is timed. The order of
// the timings matters: the index is built first and stays in place for the look-ups at the end.
Figures measure(sqlite3 *db, const char *collation, const std::vector<std::string> &rows)
{
    const std::string table = std::string("T_") + collation;
    exec(db, "CREATE TABLE " + table + " (NAME VARCHAR(255) COLLATE " + collation + ")");
    exec(db, "BEGIN");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO " + table + " VALUES (?1)").c_str(), -1, &insert, nullptr);
    for (const std::string &name : rows) {
        // SQLITE_STATIC makes SQLite read the text where it lies, without a copy. The strings in
        // rows stay unchanged until the statement is done with them.
        sqlite3_bind_text(insert, 1, name.c_str(), int(name.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    Figures f {};
    f.index = cpuMs([&] {
        // Each of the three runs must build the index anew, so the one left by the run before is
        // dropped first, and that cost is part of the figure.
        exec(db, "DROP INDEX IF EXISTS " + table + "_NAME");
        exec(db, "CREATE INDEX " + table + "_NAME ON " + table + " (NAME)");
    });
    // NOT INDEXED bars the index just built, which already holds the names in order.
    f.sort = cpuMs([&] { scalar(db, "SELECT count(*) FROM (SELECT NAME FROM " + table + " NOT INDEXED ORDER BY NAME)"); });
    // The bound is in small letters, so the two collations count different rows. In byte order
    // every stem starts with a capital, which comes before the small Cyrillic letter, and nothing
    // matches.
    f.scan = cpuMs([&] { scalar(db, "SELECT count(*) FROM " + table + " NOT INDEXED WHERE NAME > 'ип петров 5'"); });
    sqlite3_stmt *find = nullptr;
    sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table + " WHERE NAME = ?1").c_str(), -1, &find, nullptr);
    f.lookUps = cpuMs([&] {
        for (size_t i = 0; i < 20000; ++i) {
            // Steps of 104729 spread the look-ups over the table: with 200000 rows they take rows
            // 0, 104729, 9458 and so on. rows must not be empty, as its size is the divisor.
            const std::string &name = rows[(i * 104729) % rows.size()];
            sqlite3_bind_text(find, 1, name.c_str(), int(name.size()), SQLITE_STATIC);
            sqlite3_step(find);
            // A statement must be reset before the next name can be bound to it.
            sqlite3_reset(find);
        }
    });
    sqlite3_finalize(find);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 200000;
    QTemporaryDir dir;
    Database db;
    Database::Options create;
    create.create = true;
    // JETNOCASE is not built into SQLite, so the connection comes from Database and its handle is
    // used for both collations.
    if (!db.open(dir.filePath(QStringLiteral("texts.db")), create))
        return 1;
    const std::vector<std::string> data = names(rows);
    const Figures binary = measure(db.handle(), "BINARY", data);
    const Figures jet = measure(db.handle(), "JETNOCASE", data);
    std::printf("%d rows of firm names (Cyrillic and Latin); processor time, best of 3 runs\n\n", rows);
    std::printf("%-44s %10s %10s %7s\n", "work", "JETNOCASE", "BINARY", "ratio");
    const struct { const char *name; double jet, binary; } lines[] = {
        {"20000 look-ups by name on the index, ms", jet.lookUps, binary.lookUps},
        {"sort of every name (no index), ms", jet.sort, binary.sort},
        {"building the index, ms", jet.index, binary.index},
        {"scan comparing every name, ms", jet.scan, binary.scan},
    };
    // A ratio above 1 means that JETNOCASE took longer than the byte order.
    for (const auto &l : lines)
        std::printf("%-44s %10.1f %10.1f %7.2f\n", l.name, l.jet, l.binary, l.jet / l.binary);
    return 0;
}
