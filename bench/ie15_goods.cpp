// The goods window of the IE015 declaration over an archive made from the
// program's schema (offscreen): walking every goods item of a declaration of
// 999 items, the six lower grids and the party boxes following each move,
// side by side with bare prepared statements reading the same rows (the goods
// row and the six tables' rows of the item); and the same for 99 items, to
// show the work of one move does not grow with the goods.
// Run by hand: bench/run-all ie15_goods
#include "BareStatement.h"
#include "BenchClock.h"
#include "../tests/support/TestDocumentHost.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "forms/ie15/IE15CargoForm.h"
#include "forms/ie15/IE15Grid.h"
#include "foundation/db/Database.h"
#include "foundation/grid/TDBGrid.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

const char *const kItemTables[] = {"I15_CONT", "I15_PACK", "I15_DOC", "I15_ADMIN_REF", "I15_SPEC_COND", "I15_CARGO_SENS"};
constexpr int kRuns = 5;

QString numberOf(int d) { return QStringLiteral("%1").arg(d, 14, 10, QLatin1Char('0')); }

void exec(sqlite3 *db, const QByteArray &sql) { sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr); }

// Declaration 1 has 999 goods items, declaration 2 has 99; each item has one row in each of its six tables.
void fill(sqlite3 *db)
{
    exec(db, "BEGIN");
    for (int d = 1; d <= 2; ++d) {
        const int items = d == 1 ? 999 : 99;
        const QByteArray nd = numberOf(d).toUtf8();
        exec(db, "INSERT INTO I15_HEADER (IE015ID) VALUES ('" + nd + "')");
        for (int i = 1; i <= items; ++i) {
            const QByteArray n = QByteArray::number(i);
            exec(db, "INSERT INTO I15_CARGO (IE015ID, ITEMNUMBER, COMCODE, GOODSDESC, GROSSMASS, CNORNAME) VALUES ('" + nd
                         + "', " + n + ", '8703231981', 'Товар " + n + "', 100.5, 'Отправитель')");
            for (const char *table : kItemTables)
                exec(db, QByteArray("INSERT INTO ") + table + " (IE015ID, ITEMNUMBER) VALUES ('" + nd + "', " + n + ")");
        }
    }
    exec(db, "COMMIT");
}

struct Walk
{
    double window = 0; // per move, ms
    double bare = 0;
    bool followed = true;
};

Walk walk(int declaration, int items)
{
    const QString nd = numberOf(declaration);
    TestDocumentHost host(15, nd);
    CurrentDocument::OpenSession(15, nd);
    Walk w;
    {
        IE15CargoForm form(nd, false);
        form.resize(1200, 900);
        form.show();
        QApplication::processEvents();
        TDBGrid *goods = form.grid(IE15CargoForm::Goods)->grid();
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run) {
            goods->setRow(0);
            times.push_back(bench::timedMs([&] {
                for (int i = 1; i < items; ++i)
                    goods->setRow(i);
            }) / (items - 1));
            w.followed = w.followed && form.shownItem() == items
                && form.grid(IE15CargoForm::RiskCodes)->rowCount() == 1;
        }
        w.window = bench::median(times);
        form.close();
    }
    // Of one move, the session's reading of the six tables alone.
    if (DocumentSession *session = CurrentDocument::Session()) {
        const double reads = bench::timedMs([&] {
            for (int i = 1; i <= items; ++i)
                for (int t = DocumentSession::IE015Containers; t <= DocumentSession::IE015RiskCodes; ++t)
                    session->readDocumentRows(DocumentSession::SubTable(t), QStringLiteral("ITEMNUMBER"), i);
        }) / items;
        std::printf("%d items: of one move, the session's reading of the six tables %.3f ms\n", items, reads);
    }
    sqlite3 *db = gArchiveDb->handle();
    bench::Bare goodsRow(db, "SELECT rowid, * FROM I15_CARGO WHERE IE015ID = ?1 AND ITEMNUMBER = ?2");
    std::vector<std::unique_ptr<bench::Bare>> rows;
    for (const char *table : kItemTables)
        rows.push_back(std::make_unique<bench::Bare>(db, QStringLiteral("SELECT rowid, * FROM ") + QLatin1String(table)
                                                             + QStringLiteral(" WHERE IE015ID = ?1 AND ITEMNUMBER = ?2 ORDER BY ID")));
    std::vector<double> bare;
    for (int run = 0; run < kRuns; ++run)
        bare.push_back(bench::timedMs([&] {
            for (int i = 2; i <= items; ++i) {
                goodsRow.text(1, nd).number(2, i).run();
                for (const auto &r : rows)
                    r->text(1, nd).number(2, i).run();
            }
        }) / (items - 1));
    w.bare = bench::median(bare);
    CurrentDocument::CloseSession();
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("QEN.db"));
    if (!SchemaTemplates::createFromScript(QStringLiteral("QEN"), path))
        return 2;
    gArchiveDb = std::make_unique<Database>();
    if (!gArchiveDb->open(path, {false, false, true}))
        return 2;
    fill(gArchiveDb->handle());

    const Walk large = walk(1, 999);
    const Walk small = walk(2, 99);
    std::printf("one move among 999 items: window %.3f ms, bare %.3f ms; among 99 items: window %.3f ms, bare %.3f ms\n",
                large.window, large.bare, small.window, small.bare);
    bench::goal("IE15CargoForm, one move of 999 items (6 grids read again)", large.window, large.bare, 2.0);
    bench::goal("IE15CargoForm, one move: 999 against 99 items", large.window, small.window, 1.5);
    gArchiveDb.reset();
    return large.followed && small.followed ? 0 : 1;
}
