// Spreading the extra expenses over every goods row of a declaration as the
// goods list's "Дополнительные расходы" does (transport by gross weight, added to
// the invoice values through the list's own recordset, the totals read before
// and after), against the bare SQLite C API reading the same rows, computing
// the same shares and writing one UPDATE per row in one transaction on the same
// file. Run for 99 and for 999 goods items.
// Run by hand: build/default/bench/bench_extra_expenses
#include "BenchArchive.h"

#include "rules/expenses/clsExtraExpenses.h"
#include "rules/expenses/mdlExpenses.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/MainGridClass.h"

#include <QTemporaryDir>
#include <QWidget>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>

namespace {

const QString kNd = QStringLiteral("10210000/191226/0000001");
const double kTransport = 9990;

bool fill(Database &db, int items)
{
    bool ok = db.execute(QStringLiteral("INSERT INTO QENPRIM (ND) VALUES (?)"), {kNd}) && db.beginTrans();
    for (int i = 1; ok && i <= items; ++i)
        ok = db.execute(QStringLiteral("INSERT INTO QENDOP (ND, G32, G35, G42) VALUES (?, ?, ?, 100)"),
                        {kNd, i, 5 + i % 11});
    return ok && db.commitTrans();
}

// The goods list's totals: the sums of the document's goods, read again when asked.
class Totals : public mdlExpenses::GoodsTotals
{
public:
    explicit Totals(Database &db) : m_db(db) {}
    void refresh() override
    {
        auto rs = Recordset::open(m_db, QStringLiteral("SELECT SUM(G35), SUM(G42) FROM QENDOP WHERE ND=?"),
                                  Recordset::Snapshot, {kNd});
        m_weight = rs ? rs->value(0) : QVariant();
        m_value = rs ? rs->value(1) : QVariant();
    }
    QVariant total(const QString &name) const override
    {
        return name == QLatin1String("TotalG35") ? m_weight : m_value;
    }

private:
    Database &m_db;
    QVariant m_weight;
    QVariant m_value;
};

double round2(double value) { return std::round(value * 100) / 100; }

void sums(sqlite3 *db, const QByteArray &nd, double &weight, double &value)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT SUM(G35), SUM(G42) FROM QENDOP WHERE ND = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, nd.constData(), int(nd.size()), SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) {
        weight = sqlite3_column_double(st, 0);
        value = sqlite3_column_double(st, 1);
    }
    sqlite3_finalize(st);
}

void distributeBare(sqlite3 *db)
{
    const QByteArray nd = kNd.toUtf8();
    double weight = 0, value = 0;
    sums(db, nd, weight, value);
    const double rate = weight != 0 ? kTransport / weight : 0;
    sqlite3_stmt *read = nullptr;
    sqlite3_stmt *write = nullptr;
    sqlite3_prepare_v2(db, "SELECT G32, G35, G42 FROM QENDOP WHERE ND = ?1 ORDER BY G32", -1, &read, nullptr);
    sqlite3_prepare_v2(db, "UPDATE QENDOP SET G42 = ?3 WHERE ND = ?1 AND G32 = ?2", -1, &write, nullptr);
    sqlite3_bind_text(read, 1, nd.constData(), int(nd.size()), SQLITE_STATIC);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
        const double share = round2(rate * sqlite3_column_double(read, 1));
        sqlite3_bind_text(write, 1, nd.constData(), int(nd.size()), SQLITE_STATIC);
        sqlite3_bind_int(write, 2, sqlite3_column_int(read, 0));
        sqlite3_bind_double(write, 3, round2(sqlite3_column_double(read, 2) + share));
        if (sqlite3_step(write) != SQLITE_DONE)
            std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(db));
        sqlite3_reset(write);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sums(db, nd, weight, value);
}

bench::Timing measure(int items)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("QEN.db"));
    bench::Timing t;
    if (!bench::openFreshArchive(file, [items](Database &db) { return fill(db, items); }))
        return t;
    QWidget window;
    MainGridClass grid;
    Totals totals(*gArchiveDb);
    auto rows = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENDOP WHERE ND=? ORDER BY G32"),
                                Recordset::Dynaset, {kNd});
    const mdlExpenses::GoodsList goods {&window, rows.get(), &grid, &totals, nullptr, QString()};
    t.ours = bench::medianMs([&] {
        clsExtraExpenses expenses;
        expenses.ExpMode = 2;
        expenses.Transport = kTransport;
        mdlExpenses::DistributeExpenses(expenses, goods);
    }, 9);
    rows.reset();
    t.bare = bench::bareMedianMs(file, [](sqlite3 *raw) { distributeBare(raw); });
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    return bench::goodsMain(argc, argv, "extra expenses spread over the goods rows", measure);
}
