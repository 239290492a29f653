// The firms window opened on a firm: 100,000 Russian firms in VRK.db (and a
// directory of 10,000 for the flatness). NewFirmForm loaded with the FirmID of
// the firm three quarters down the list by name, grid shown and the row
// current, against a bare QSqlQueryModel over the same list query, fetched
// until that firm's row and made current in a QTableView. Processor time,
// medians of five runs.
#include "reference/currency/CurrencyDb.h"
#include "reference/firms/NewFirmForm.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"

#include "BenchClock.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>
#include <memory>

namespace {

struct Directory
{
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> vrk = std::make_unique<Database>();
    int wantedId = 0;

    explicit Directory(int russian)
    {
        path = dir.filePath(QStringLiteral("VRK.db"));
        SchemaTemplates::createFromScript(QStringLiteral("VRK"), path);
        vrk->open(path);
        Database *db = vrk.get();
        db->beginTrans();
        for (int i = 0; i < russian; ++i)
            CurrencyDb::run(db, QStringLiteral("INSERT INTO RusFirm (Name, Adress, City, Street, INN, KPP, OKPO, WorkingID) "
                                               "VALUES (?1, ?2, 'Москва', ?3, ?4, '770101001', ?5, ?6)"),
                            {QStringLiteral("ООО \"Фирма %1\"").arg((i * 7919) % russian, 6, 10, QLatin1Char('0')),
                             QStringLiteral("Москва, ул. Ленина, %1").arg(i), QStringLiteral("ул. Ленина, %1").arg(i),
                             QStringLiteral("77%1").arg(i, 8, 10, QLatin1Char('0')),
                             QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), i % 64});
        db->commitTrans();
        wantedId = CurrencyDb::scalar(db, QStringLiteral("SELECT RusFirmID FROM RusFirm WHERE Name = ?"),
                                      {QStringLiteral("ООО \"Фирма %1\"").arg(russian * 3 / 4, 6, 10, QLatin1Char('0'))})
                       .toInt();
    }
};

double window(Directory &d)
{
    gVrkDb = std::move(d.vrk);
    const double ms = bench::timedMs([&] {
        NewFirmForm form;
        form.FirmID = d.wantedId;
        form.Load();
        form.show();
        QApplication::processEvents();
        Recordset *rs = form.data().recordset.get();
        if (!rs || rs->value(QStringLiteral("RusFirmId")).toInt() != d.wantedId)
            std::fprintf(stderr, "the window is not on the wanted firm\n");
        form.hide();
    });
    d.vrk = std::move(gVrkDb);
    return ms;
}

// An opening after the directory has changed, when the list's keys are read again.
double firstOpening(Directory &d)
{
    d.vrk->execute(QStringLiteral("UPDATE RusFirm SET Phone = Phone WHERE RusFirmId = 1"));
    return window(d);
}

QString bareSql()
{
    // The list query as SQLite runs it, the names' case ignored as the column declares.
    return QStringLiteral("SELECT Name, Adress, [Index], Region, City, Street, Phone, OKPO, INN, Code, SOATO, ITN, OGRN, "
                          "OKATO, KPP, TransprLicenseNo, TransprLicenseDate, RailStationCode, RailCode, WorkingID, "
                          "RusFirmId FROM RusFirm ORDER BY Name COLLATE NOCASE");
}

double bare(Directory &d)
{
    double ms = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(d.path);
        db.open();
        ms = bench::timedMs([&] {
            QSqlQueryModel model;
            QTableView view;
            view.resize(900, 560);
            model.setQuery(bareSql(), db);
            view.setModel(&model);
            view.show();
            const int key = 20;
            for (int r = 0;; ++r) {
                if (r >= model.rowCount()) {
                    if (!model.canFetchMore())
                        break;
                    model.fetchMore();
                }
                if (model.index(r, key).data().toInt() == d.wantedId) {
                    view.setCurrentIndex(model.index(r, 0));
                    break;
                }
            }
            QApplication::processEvents();
            view.setModel(nullptr);
        });
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Directory large(100000);
    Directory small(10000);
    // The sides take turns in every run, so a slow moment of the machine falls on all of them. The
    // window's first opening after a change of the directory reads the list's keys, as the bare model
    // reads its rows each time; opened again on the unchanged directory, it keeps them.
    std::vector<double> times[6];
    for (int run = 0; run < 5; ++run) {
        times[0].push_back(window(large));
        times[1].push_back(window(small));
        times[2].push_back(bare(large));
        times[3].push_back(bare(small));
        times[4].push_back(firstOpening(large));
        times[5].push_back(firstOpening(small));
    }
    const double windowLarge = bench::median(times[0]), windowSmall = bench::median(times[1]);
    const double bareLarge = bench::median(times[2]), bareSmall = bench::median(times[3]);
    const double firstLarge = bench::median(times[4]), firstSmall = bench::median(times[5]);
    std::printf("firms window on a firm, opened again: 100,000 firms %.2f ms, 10,000 firms %.2f ms\n", windowLarge,
                windowSmall);
    std::printf("first opening after a change of the directory: 100,000 firms %.2f ms, 10,000 firms %.2f ms (%.2f)\n",
                firstLarge, firstSmall, firstLarge / firstSmall);
    std::printf("bare QSqlQueryModel on the same firm: 100,000 firms %.2f ms, 10,000 firms %.2f ms\n", bareLarge,
                bareSmall);
    bench::goal("firms window on a firm, 100,000 firms (first opening)", firstLarge, bareLarge, 2.0);
    bench::goal("firms window, 100,000 against 10,000 firms", windowLarge, windowSmall, 1.2);
    return 0;
}
