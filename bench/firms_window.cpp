// The firms window opened on a firm: 100,000 Russian firms in VRK.db (and a
// directory of 10,000 for the flatness). NewFirmForm loaded with the FirmID of
// the firm three quarters down the list by name, grid shown and the row
// current, against a bare QSqlQueryModel in a QTableView over the same
// list from that firm on, by the indexed queries the program has at hand,
// with an indexed count of the firms before it. Processor time, medians of
// five runs.
#include "reference/currency/CurrencyDb.h"
#include "reference/firms/NewFirmForm.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/Recordset.h"

#include "BenchClock.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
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

// The list query as SQLite runs it: by name in the column's own collation, along its index; from the
// wanted firm's name on.
const char *const kBareSql = "SELECT Name, Adress, [Index], Region, City, Street, Phone, OKPO, INN, Code, SOATO, ITN, "
                             "OGRN, OKATO, KPP, TransprLicenseNo, TransprLicenseDate, RailStationCode, RailCode, "
                             "WorkingID, RusFirmId FROM RusFirm WHERE Name >= ?1 ORDER BY Name";

// The bare model put on the firm by the indexed queries the program has at hand: its name by its key,
// the rows from that name on along the list's index, and how many names come before it (its place).
double bare(Directory &d)
{
    double ms = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(d.path);
        db.open();
        JetFunctions::registerOn(db); // the names compare in the program's collation
        ms = bench::timedMs([&] {
            QSqlQuery name(db);
            name.prepare(QStringLiteral("SELECT Name FROM RusFirm WHERE RusFirmId = ?1"));
            name.addBindValue(d.wantedId);
            const QVariant wanted = name.exec() && name.next() ? name.value(0) : QVariant();
            QSqlQuery before(db);
            before.prepare(QStringLiteral("SELECT COUNT(*) FROM RusFirm WHERE Name < ?1"));
            before.addBindValue(wanted);
            const int place = before.exec() && before.next() ? before.value(0).toInt() : -1;
            QSqlQuery from(db);
            from.prepare(QString::fromLatin1(kBareSql));
            from.addBindValue(wanted);
            from.exec();
            QSqlQueryModel model;
            QTableView view;
            view.resize(900, 560);
            model.setQuery(std::move(from));
            view.setModel(&model);
            view.show();
            view.setCurrentIndex(model.index(0, 0));
            QApplication::processEvents();
            if (place < 0 || model.index(0, 20).data().toInt() != d.wantedId)
                std::fprintf(stderr, "the bare model is not on the wanted firm\n");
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
