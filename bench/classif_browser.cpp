// The classifier browser over 100,000 railway stations, opened with an
// initial text that puts it on a row three quarters down the list: from
// creating the window until its grid is painted on that row with the record
// count shown, against a bare QSqlQueryModel in a QTableView over the
// rows from the same row on, by the indexed range the program uses, with
// an indexed count of the rows before it and a COUNT(*) of the rows.
// Run by hand: bench_classif_browser (or bench/run-all classif_browser).
#include "BenchClock.h"

#include "foundation/db/Database.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/DirectorySettings.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kStations = 100000;
const char *const kSql = "SELECT KOD5, NewName, LandId, RoadId FROM stations5 ORDER BY KOD5";
const char *const kInitialText = "7350";

void fill(const QString &file)
{
    SchemaTemplates::createFromScript(QStringLiteral("NSI"), file);
    Database db;
    db.open(file);
    db.beginTrans();
    db.executeScript(QStringLiteral("DELETE FROM stations5"));
    for (int i = 0; i < kStations; ++i)
        db.executeScript(QStringLiteral("INSERT INTO stations5 (KOD5, NewName, LandId, RoadId) VALUES (?1, ?2, ?3, ?4)"),
                         {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("СТАНЦИЯ %1").arg((i * 7919) % kStations), QStringLiteral("20"),
                          QString::number(10 + i % 80)});
    db.commitTrans();
}

void browser()
{
    VrkInfoForm form;
    form.FormCaption = QStringLiteral("Станции");
    form.SQLStmt = QString::fromLatin1(kSql);
    form.InitialText = QString::fromLatin1(kInitialText);
    form.Load();
    form.resize(900, 600);
    form.show();
    form.grid()->viewport()->repaint();
    if (form.data().recordset->value(0).toString() != QLatin1String("73500"))
        std::fprintf(stderr, "the browser stands on the wrong row\n");
    form.hide();
}

// The bare model put on the same row by the indexed queries the program has at hand: the rows from the
// first code that begins with the text on, by the same range on the code's index, with an indexed count
// of the codes before it (the row's place) and a COUNT(*) of all the rows.
void bare(const QString &file)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(file);
        db.open();
        JetFunctions::registerOn(db); // the text columns compare in the program's collation
        const QString low = QString::fromLatin1(kInitialText);
        QSqlQuery before(db);
        before.prepare(QStringLiteral("SELECT COUNT(*) FROM stations5 WHERE KOD5 < ?1"));
        before.addBindValue(low);
        before.exec();
        const int place = before.next() ? before.value(0).toInt() : -1;
        QSqlQuery from(db);
        from.prepare(QStringLiteral("SELECT KOD5, NewName, LandId, RoadId FROM stations5 WHERE KOD5 >= ?1 ORDER BY KOD5"));
        from.addBindValue(low);
        from.exec();
        QSqlQueryModel model;
        model.setQuery(std::move(from));
        if (model.lastError().isValid())
            std::fprintf(stderr, "%s\n", qPrintable(model.lastError().text()));
        QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM (") + QString::fromLatin1(kSql) + QLatin1Char(')'), db);
        count.next();
        QTableView view;
        view.setModel(&model);
        view.resize(900, 600);
        view.show();
        view.setCurrentIndex(model.index(0, 0));
        view.viewport()->repaint();
        if (place < 0 || count.value(0).toInt() != kStations
            || !model.index(0, 0).data().toString().startsWith(QLatin1String(kInitialText)))
            std::fprintf(stderr, "the bare model found no row\n");
        view.hide();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    RegistryStore::instance().reload();
    gReferenceDir = dir.filePath(QStringLiteral("nsi"));
    QDir().mkpath(gReferenceDir);
    fill(Utilities::NsiDatabasePath());
    browser(); // warm the caches of both
    bare(Utilities::NsiDatabasePath());
    const double project = bench::medianMs(browser);
    const double baseline = bench::medianMs([] { bare(Utilities::NsiDatabasePath()); });
    std::printf("browser on %d stations: %.1f ms, bare model: %.1f ms\n", kStations, project, baseline);
    bench::goal("classifier browser, 100,000 stations, InitialText", project, baseline, 1.5);
    return 0;
}
