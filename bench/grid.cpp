// A grid over 10,000 and 100,000 rows against a bare QSqlQueryModel + QTableView
// on the same query: first page shown, jump to the last row, sort by a column;
// the best of five runs of each. And type-ahead as the grid runs it against
// the bare indexed query that gives the same first row in the grid's order,
// in three states: a grid that holds every row in the searched column's
// order, a grid as it opens (its first page read) and a grid sorted by
// another column; processor time, medians of five runs.
// Run by hand: bench_grid (offscreen is fine).
#include "BenchClock.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "foundation/db/Field.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double ms(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

// The table as the program's schema scripts declare it: texts under the text collation.
void fill(const QString &file, int rows)
{
    Database db;
    Database::Options create;
    create.create = true;
    db.open(file, create);
    db.executeScript(QStringLiteral("CREATE TABLE QENDOP (Counter INTEGER PRIMARY KEY, ND VARCHAR(30) COLLATE JETNOCASE, "
                                    "G32 INTEGER, G33 VARCHAR(10) COLLATE JETNOCASE, G31 TEXT COLLATE JETNOCASE, "
                                    "G38 DOUBLE, G42 DOUBLE); CREATE INDEX QENDOP_ND ON QENDOP (ND)"));
    db.beginTrans();
    for (int i = 0; i < rows; ++i)
        db.executeScript(QStringLiteral("INSERT INTO QENDOP (ND, G32, G33, G31, G38, G42) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                         {QStringLiteral("10005020/211226/%1").arg(i, 7, 10, QLatin1Char('0')), i % 999 + 1,
                          QStringLiteral("87032319%1").arg(i % 100, 2, 10, QLatin1Char('0')),
                          QStringLiteral("ТОВАР НОМЕР %1").arg(i), i * 1.5, i * 2.25});
    db.commitTrans();
}

struct Figures
{
    double open = 0, last = 0, sort = 0;

    // The best of several runs: the machine's other work only ever adds time.
    void keepBest(const Figures &run, bool first)
    {
        open = first ? run.open : std::min(open, run.open);
        last = first ? run.last : std::min(last, run.last);
        sort = first ? run.sort : std::min(sort, run.sort);
    }
};

constexpr int kRuns = 5;
constexpr int kTypeAheads = 1000;
// A thousand type-aheads take a few milliseconds: each timed run repeats them
// this many times on both sides, and the figures are of one thousand.
constexpr int kRepeats = 20;

Figures ours(const QString &file, int rows)
{
    Figures f;
    Database db;
    db.open(file);
    DataControl data {&db, QStringLiteral("SELECT * FROM QENDOP"), nullptr};
    TDBGrid grid;
    grid.resize(1000, 700);
    f.open = ms([&] {
        data.recordset = Recordset::open(db, data.recordSource, Recordset::Dynaset);
        grid.setDataSource(&data);
        grid.show();
    });
    f.last = ms([&] { grid.setRow(rows - 1); });
    f.sort = ms([&] {
        data.recordSource = QStringLiteral("SELECT * FROM QENDOP ORDER BY G31 DESC");
        data.recordset = Recordset::open(db, data.recordSource, Recordset::Dynaset);
        grid.setDataSource(&data);
    });
    return f;
}

Figures bare(const QString &file, int rows)
{
    Figures f;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(file);
        db.open();
        QSqlQueryModel model;
        QTableView view;
        view.resize(1000, 700);
        f.open = ms([&] {
            model.setQuery(QStringLiteral("SELECT * FROM QENDOP"), db);
            view.setModel(&model);
            view.show();
        });
        f.last = ms([&] {
            while (model.canFetchMore())
                model.fetchMore();
            view.scrollToBottom();
            view.setCurrentIndex(model.index(rows - 1, 0));
        });
        f.sort = ms([&] { model.setQuery(QStringLiteral("SELECT * FROM QENDOP ORDER BY G31 DESC"), db); });
        view.setModel(nullptr);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return f;
}

// The texts typed: a document number's prefix each, found somewhere in the rows.
QStringList typedTexts(int rows)
{
    QStringList out;
    for (int i = 0; i < kTypeAheads; ++i)
        out << QStringLiteral("10005020/211226/%1").arg((i * 7919) % rows, 7, 10, QLatin1Char('0')).left(16 + 1 + i % 7);
    return out;
}

// Type-ahead as the grid runs it over a grid that shows all its rows: the
// criterion for the text, the find, the grid's current row following.
struct TypeAheadOurs
{
    Database db;
    std::unique_ptr<DataControl> data;
    TDBGrid grid;
    QStringList texts;

    TypeAheadOurs(const QString &file, int rows)
    {
        db.open(file);
        data = std::make_unique<DataControl>(DataControl {&db, QStringLiteral("SELECT * FROM QENDOP"), nullptr});
        grid.resize(1000, 700);
        data->recordset = Recordset::open(db, data->recordSource, Recordset::Dynaset);
        grid.setDataSource(data.get());
        grid.show();
        grid.setRow(rows - 1);
        texts = typedTexts(rows);
    }
    void run()
    {
        const Field nd(*data->recordset, QStringLiteral("ND"));
        for (int k = 0; k < kRepeats; ++k) {
            for (const QString &text : texts) {
                data->recordset->findFirst(mdlGrid::TypeAheadCriteria(nd, text, false));
                grid.followRecordset();
            }
        }
    }
};

// A bare indexed prefix query of the C API over the same file and index.
struct TypeAheadBare
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    std::vector<std::pair<std::string, std::string>> texts;
    long long sum = 0;

    TypeAheadBare(const QString &file, int rows)
    {
        sqlite3_open(file.toUtf8().constData(), &db);
        JetFunctions::registerTextCollation(db);
        sqlite3_prepare_v2(db, "SELECT rowid FROM QENDOP WHERE ND >= ?1 AND ND < ?2 LIMIT 1", -1, &st, nullptr);
        for (const QString &t : typedTexts(rows))
            texts.emplace_back(t.toStdString(), (t + QString::fromUcs4(U"\U0010FFFF", 1)).toStdString());
    }
    ~TypeAheadBare()
    {
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    void run()
    {
        for (int k = 0; k < kRepeats; ++k) {
            for (const auto &[low, high] : texts) {
                sqlite3_bind_text(st, 1, low.data(), int(low.size()), SQLITE_STATIC);
                sqlite3_bind_text(st, 2, high.data(), int(high.size()), SQLITE_STATIC);
                if (sqlite3_step(st) == SQLITE_ROW)
                    sum += sqlite3_column_int64(st, 0);
                sqlite3_reset(st);
            }
        }
    }
};

// The grid's query in the two orders a first keystroke meets, and the bare query's ORDER BY for each.
struct Order
{
    const char *name, *gridSql, *bareOrder;
};
const Order kTableOrder {"grid as it opens", "SELECT * FROM QENDOP", "rowid"};
const Order kOtherColumn {"grid sorted by another column", "SELECT * FROM QENDOP ORDER BY G31 DESC", "G31 DESC"};

// Grids opened one after another: each has only its first page read when its first text is typed.
constexpr int kFreshGrids = 20;

// The first keystroke on grids just opened, each on a connection of its own (the program keeps nothing of
// an earlier grid over the same query): the criterion for the text, the find, the grid's current row
// following. The processor time of one keystroke; the counters of the rows found are added to found.
double firstKeystrokesOurs(const QString &file, const Order &order, const QStringList &texts, QList<qint64> &found)
{
    double spent = 0;
    for (const QString &text : texts) {
        Database db;
        db.open(file);
        DataControl data {&db, QString::fromLatin1(order.gridSql), nullptr};
        TDBGrid grid;
        grid.resize(1000, 700);
        data.recordset = Recordset::open(db, data.recordSource, Recordset::Dynaset);
        grid.setDataSource(&data);
        grid.show();
        QCoreApplication::processEvents();
        const Field nd(*data.recordset, QStringLiteral("ND"));
        spent += bench::timedMs([&] {
            data.recordset->findFirst(mdlGrid::TypeAheadCriteria(nd, text, false));
            grid.followRecordset();
        });
        found << (data.recordset->noMatch() ? -1 : data.recordset->value(QStringLiteral("Counter")).toLongLong());
    }
    return spent / texts.size();
}

// The bare indexed query that gives the first row in the grid's order, once on a fresh connection each.
double firstKeystrokesBare(const QString &file, const Order &order, const QStringList &texts, QList<qint64> &found)
{
    const QByteArray sql = QByteArray("SELECT Counter FROM QENDOP WHERE ND >= ?1 AND ND < ?2 ORDER BY ") + order.bareOrder
        + " LIMIT 1";
    double spent = 0;
    for (const QString &text : texts) {
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        JetFunctions::registerTextCollation(db);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); // the schema, read at open
        const std::string low = text.toStdString();
        const std::string high = (text + QString::fromUcs4(U"\U0010FFFF", 1)).toStdString();
        qint64 counter = -1;
        spent += bench::timedMs([&] {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
            sqlite3_bind_text(st, 1, low.data(), int(low.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, high.data(), int(high.size()), SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                counter = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        });
        found << counter;
        sqlite3_close(db);
    }
    return spent / texts.size();
}

// Medians of the first keystrokes in one order over both sizes: 10,000 rows mine and bare, 100,000 rows
// mine and bare. A grid that stands on another row than the bare query's is told and fails the bench.
std::vector<double> firstKeystrokes(const QTemporaryDir &dir, const Order &order, bool &sameRows)
{
    std::vector<double> times[4];
    for (int run = 0; run < kRuns; ++run) {
        int side = 0;
        for (int rows : {10000, 100000}) {
            const QString file = dir.filePath(QStringLiteral("grid%1.db").arg(rows));
            const QStringList texts = typedTexts(rows).mid(run * kFreshGrids, kFreshGrids);
            QList<qint64> mine, theirs;
            times[side++].push_back(firstKeystrokesOurs(file, order, texts, mine));
            times[side++].push_back(firstKeystrokesBare(file, order, texts, theirs));
            if (mine != theirs) {
                std::fprintf(stderr, "%s, %d rows: the grid stands on other rows than the bare query gives\n",
                             order.name, rows);
                sameRows = false;
            }
        }
    }
    return {bench::median(times[0]), bench::median(times[1]), bench::median(times[2]), bench::median(times[3])};
}

void firstKeystrokeGoals(const Order &order, const std::vector<double> &t)
{
    const QByteArray name = QByteArray("type-ahead, first key, ") + order.name;
    bench::goal((name + ", 10000 rows").constData(), t[0], t[1], 3.0);
    bench::goal((name + ", 100000 rows").constData(), t[2], t[3], 3.0);
    bench::goal((name + ", 100000 rows against 10000").constData(), t[2], t[0], 1.3);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("%-8s %-28s %10s %10s %7s\n", "rows", "work", "grid ms", "bare ms", "ratio");
    double open10k = 0;
    for (int rows : {10000, 100000}) {
        const QString file = dir.filePath(QStringLiteral("grid%1.db").arg(rows));
        fill(file, rows);
        Figures a, b;
        for (int run = 0; run < kRuns; ++run) {
            a.keepBest(ours(file, rows), run == 0);
            b.keepBest(bare(file, rows), run == 0);
        }
        const struct { const char *name; double mine, theirs; } lines[] = {
            {"first page shown", a.open, b.open}, {"jump to the last row", a.last, b.last},
            {"sort by a column", a.sort, b.sort},
        };
        for (const auto &l : lines)
            std::printf("%-8d %-28s %10.1f %10.1f %7.2f\n", rows, l.name, l.mine, l.theirs, l.mine / l.theirs);
        if (rows == 10000)
            open10k = a.open;
        else
            std::printf("opening 100,000 rows / 10,000 rows: %.2f (goal: within 1.2)\n", a.open / open10k);
    }
    std::printf("goal: at most 1.5 x the bare model for the first page and the jump\n");
    // The four sides take turns in every run, so a slow moment of the machine falls on all of them.
    TypeAheadOurs ours10(dir.filePath(QStringLiteral("grid10000.db")), 10000);
    TypeAheadOurs ours100(dir.filePath(QStringLiteral("grid100000.db")), 100000);
    TypeAheadBare bare10(dir.filePath(QStringLiteral("grid10000.db")), 10000);
    TypeAheadBare bare100(dir.filePath(QStringLiteral("grid100000.db")), 100000);
    std::vector<double> times[4];
    for (int run = 0; run < kRuns; ++run) {
        times[0].push_back(bench::timedMs([&] { ours10.run(); }) / kRepeats);
        times[1].push_back(bench::timedMs([&] { bare10.run(); }) / kRepeats);
        times[2].push_back(bench::timedMs([&] { ours100.run(); }) / kRepeats);
        times[3].push_back(bench::timedMs([&] { bare100.run(); }) / kRepeats);
    }
    if (bare10.sum <= 0 || bare100.sum <= 0)
        std::fprintf(stderr, "the bare type-ahead found nothing\n");
    bench::goal("grid type-ahead x1000, 10000 rows", bench::median(times[0]), bench::median(times[1]), 1.5);
    bench::goal("grid type-ahead x1000, 100000 rows", bench::median(times[2]), bench::median(times[3]), 1.5);
    bench::goal("grid type-ahead x1000, 100000 rows against 10000", bench::median(times[2]), bench::median(times[0]), 1.2);
    bool sameRows = true;
    for (const Order *order : {&kTableOrder, &kOtherColumn}) {
        const std::vector<double> t = firstKeystrokes(dir, *order, sameRows);
        std::printf("%s, first key: 10,000 rows %.3f ms (bare %.3f), 100,000 rows %.3f ms (bare %.3f)\n", order->name,
                    t[0], t[1], t[2], t[3]);
        firstKeystrokeGoals(*order, t);
    }
    return sameRows ? 0 : 1;
}
