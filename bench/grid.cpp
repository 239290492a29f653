// A grid over 10,000 and 100,000 rows against a bare QSqlQueryModel + QTableView
// on the same query: first page shown, jump to the last row, sort by a column,
// find a value as type-ahead does; the best of five runs of each. Run by
// hand: bench_grid (offscreen is fine).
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
    double open = 0, last = 0, sort = 0, find = 0;

    // The best of several runs: the machine's other work only ever adds time.
    void keepBest(const Figures &run, bool first)
    {
        open = first ? run.open : std::min(open, run.open);
        last = first ? run.last : std::min(last, run.last);
        sort = first ? run.sort : std::min(sort, run.sort);
        find = first ? run.find : std::min(find, run.find);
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
    const QString wanted = QStringLiteral("10005020/211226/%1").arg(rows * 3 / 4, 7, 10, QLatin1Char('0'));
    f.find = ms([&] {
        // The criterion the grid's type-ahead builds for the typed text.
        data.recordset->findFirst(mdlGrid::TypeAheadCriteria(Field(*data.recordset, QStringLiteral("ND")), wanted, false));
        grid.followRecordset();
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
        const QString wanted = QStringLiteral("10005020/211226/%1").arg(rows * 3 / 4, 7, 10, QLatin1Char('0'));
        f.find = ms([&] {
            for (int r = 0;; ++r) {
                if (r >= model.rowCount()) {
                    if (!model.canFetchMore())
                        break;
                    model.fetchMore();
                }
                if (model.index(r, 1).data().toString().startsWith(wanted)) {
                    view.setCurrentIndex(model.index(r, 1));
                    break;
                }
            }
        });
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
            {"sort by a column", a.sort, b.sort}, {"find by type-ahead", a.find, b.find},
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
    return 0;
}
