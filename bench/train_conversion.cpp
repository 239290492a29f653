// Declarations from the wagons of a train transfer statement against bound
// QtSql statements writing the same headers, goods and transport-means rows
// in one transaction: a train of 400 wagons (60 commodity codes, 40 waybills)
// into one declaration, and into one declaration per wagon. Processor time,
// the median of five runs of each side; the one declaration also of a train
// of 200 wagons, to show that the work grows with the wagons alone.
// Run by hand: bench/run-all train_conversion
#include "../tests/support/TestDocumentHost.h"

#include "foundation/db/Database.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/QENDeclarations.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "transport/conversions/mdlReadWriteTrain.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "BenchClock.h"
#include "BenchConversion.h"

#include <sqlite3.h>

#include <cstdio>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

void fillTrain(Database &transp, int wagons)
{
    transp.beginTrans();
    transp.executeScript(s("INSERT INTO TRAINS (DOC_ID, DOC_N, TRAIN, C_FROM_C, C_TO_C) VALUES (1, 'ПВ-1', '2002', '112', '643')"));
    for (int i = 0; i < wagons; ++i)
        transp.executeScript(s("INSERT INTO TRAINS_VAG (ID, DOC_ID, VAGON, CONT, G33_1, G33_2, G312, G35, g311, G442, "
                               "SrcCountry, DstCountry, SENDERNAME, RECEIVERNAME) VALUES (?1, 1, ?2, ?3, ?4, ?4, ?5, ?6, ?7, ?8, "
                               "'112', '643', 'ЗАВОД', 'ПОЛУЧАТЕЛЬ')"),
                             {i + 1, QString::number(52000000 + i), i % 4 == 0 ? QVariant(s("MSKU%1").arg(1000000 + i)) : QVariant(),
                              QString::number(270100 + i % 60), s("ГРУЗ %1").arg(i % 60), 60000 + i, 1 + i % 3,
                              s("С-%1").arg(i % 40)});
    transp.commitTrans();
}

QList<qint32> ids(int wagons)
{
    QList<qint32> list;
    for (int i = 1; i <= wagons; ++i)
        list << i;
    return list;
}

// The rows the conversion wrote, as the baseline writes them again.
struct Rows
{
    QStringList nds;
    QList<QSqlRecord> goods, means;
};

Rows rowsOf(const QString &file)
{
    Rows rows;
    QSqlDatabase db = bench::openSql(s("read"), file);
    QSqlQuery headers(s("SELECT ND FROM QENPRIM ORDER BY ND"), db);
    while (headers.next())
        rows.nds << headers.value(0).toString();
    QSqlQuery goods(s("SELECT ND, G32, G33, G312, G35, G311, G3161, G3160, G442 FROM QENDOP ORDER BY ND, G32"), db);
    while (goods.next())
        rows.goods << goods.record();
    QSqlQuery means(s("SELECT ND, NGR, VIDTRANS, NTRANS FROM GTDDKD ORDER BY Counter"), db);
    while (means.next())
        rows.means << means.record();
    db.close();
    return rows;
}

void insertAll(QSqlDatabase &db, const QString &sql, const QList<QSqlRecord> &records)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QSqlRecord &r : records) {
        for (int i = 0; i < r.count(); ++i)
            q.addBindValue(r.value(i));
        if (!q.exec())
            std::fprintf(stderr, "baseline: %s\n", qPrintable(q.lastError().text()));
    }
}

// The baseline: the same rows into a fresh archive with bound statements, in one transaction.
void baseline(const QString &file, const Rows &rows)
{
    QSqlDatabase db = bench::openSql(s("base"), file);
    db.transaction();
    QSqlQuery header(db);
    header.prepare(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES (?, 'ИМ')"));
    for (const QString &nd : rows.nds) {
        header.addBindValue(nd);
        header.exec();
    }
    insertAll(db, s("INSERT INTO QENDOP (ND, G32, G33, G312, G35, G311, G3161, G3160, G442) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              rows.goods);
    insertAll(db, s("INSERT INTO GTDDKD (ND, NGR, VIDTRANS, NTRANS) VALUES (?, ?, ?, ?)"), rows.means);
    db.commit();
    db.close();
}

void openProgram(const bench::Home &home, int wagons)
{
    bench::openConversionHome(home);
    SchemaTemplates::createFromScript(s("VRK"), home.dir.filePath(s("VRK.db")));
    gVrkDb = std::make_unique<Database>();
    gVrkDb->open(home.dir.filePath(s("VRK.db")));
    fillTrain(*QENDeclarations::GetTranspDatabase(), wagons);
}

void closeProgram()
{
    QENDeclarations::CloseTranspDatabase();
    gArchiveDb.reset();
    gVrkDb.reset();
}

// The processor time of the conversion of a train of wagons and of the baseline writing its rows.
void measure(int wagons, bool perWagon, double &projectMs, double &baselineMs)
{
    std::vector<double> project, base;
    for (int run = 0; run < 5; ++run) {
        bench::Home home;
        openProgram(home, wagons);
        const QList<qint32> chosen = ids(wagons);
        bool done = false;
        project.push_back(bench::timedMs([&] { done = mdlReadWrite::ConvertTRainDocToQen(chosen, QString(), QString(), perWagon); }));
        closeProgram();
        const Rows rows = rowsOf(home.archive());
        bench::Home other;
        SchemaTemplates::createFromScript(s("QEN"), other.archive());
        base.push_back(bench::timedMs([&] { baseline(other.archive(), rows); }));
        QSqlDatabase::removeDatabase(s("read"));
        QSqlDatabase::removeDatabase(s("base"));
        if (run == 0)
            std::fprintf(stderr, "%d wagons%s: %s, %lld declarations, %lld goods rows, %lld transport means\n", wagons,
                         perWagon ? " one per wagon" : "", done ? "done" : "FAILED", (long long)rows.nds.size(),
                         (long long)rows.goods.size(), (long long)rows.means.size());
    }
    projectMs = bench::median(project);
    baselineMs = bench::median(base);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDocumentHost host(1);
    double oneMs = 0, oneBase = 0, halfMs = 0, halfBase = 0, eachMs = 0, eachBase = 0;
    measure(400, false, oneMs, oneBase);
    measure(200, false, halfMs, halfBase);
    measure(400, true, eachMs, eachBase);
    bench::goal("train of 400 wagons (60 codes, 40 waybills) into one declaration", oneMs, oneBase, 5.0);
    bench::goal("train of 400 wagons into one declaration per wagon", eachMs, eachBase, 5.0);
    bench::goal("400 wagons against 200 wagons into one declaration (linear: about 2)", oneMs, halfMs, 2.5);
    return 0;
}
