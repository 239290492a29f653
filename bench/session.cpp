// The open document's session over an archive of 10,000 declarations made
// from the program's schema (offscreen), side by side with bare prepared
// statements on the same rows: opening a declaration of 999 goods items
// into its form, saving after one changed box, saving after a change in
// every goods item; and the same for a declaration of 99 items, to show the
// work grows with the goods and nothing else.
// Run by hand: bench/run-all session
#include "BareStatement.h"
#include "BenchClock.h"
#include "../tests/support/TestDocumentHost.h"

#include <algorithm>
#include <vector>

#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/ArchiveSessions.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

const int kSavesPerRun = 50;
// A few milliseconds are too short to time steadily: the opening and the saving of
// every item are repeated, on both sides alike, and the time of one is given.
constexpr int kRepeatsPerRun = 20;
constexpr int kRuns = 7;


constexpr int kDeclarations = 10000;
constexpr int kOtherItems = 2; // the goods items of each other declaration

QString ndOf(int i) { return QStringLiteral("10005000/211226/07/%1").arg(i, 5, 10, QLatin1Char('0')); }

using bench::Bare;

void exec(sqlite3 *db, const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Declarations 1 and 2 have 999 and 99 goods items with one presented document each;
// every other declaration has two items.
void fill(sqlite3 *db)
{
    exec(db, "BEGIN");
    Bare header(db, "INSERT INTO QENPRIM (ND, TypeQEN, G07, G022, G06, G032) VALUES (?1, 'ТР', 'REG', 'sender', 5, ?2)");
    Bare goods(db, "INSERT INTO QENDOP (ND, G32, G031, G032, G33, G312) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    Bare docs(db, "INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum) VALUES (?1, ?2, 1, 1, 2011, ?3)");
    for (int d = 1; d <= kDeclarations; ++d) {
        const int items = d == 1 ? 999 : d == 2 ? 99 : kOtherItems;
        const QString nd = ndOf(d);
        header.text(1, nd).number(2, (items + 4) / 3).run();
        for (int i = 1; i <= items; ++i) {
            goods.text(1, nd).number(2, i).number(3, (i + 4) / 3).number(4, (items + 4) / 3);
            goods.text(5, QStringLiteral("84%1").arg(i, 8, 10, QLatin1Char('0'))).text(6, QStringLiteral("Товар %1").arg(i));
            goods.run();
            if (d <= 2)
                docs.text(1, nd).number(2, i).text(3, QStringLiteral("N%1").arg(i)).run();
        }
    }
    exec(db, "COMMIT");
}

struct Figures
{
    double open = 0, bareOpen = 0, saveOne = 0, bareSaveOne = 0, saveAll = 0, bareSaveAll = 0;
};

// One timed run of each figure for one declaration.
Figures measure(TdFormGeneral &form, DocumentSession &session, QString &currentNd, int declaration, int items,
                bool describe)
{
    sqlite3 *db = gArchiveDb->handle();
    const QString nd = ndOf(declaration);
    currentNd = nd;
    Figures f;
    f.open = bench::timedMs([&] {
        for (int k = 0; k < kRepeatsPerRun; ++k) {
            session.load(ArchiveSessions::KindRecord(2), nd);
            form.DataRefresh();
        }
    }) / kRepeatsPerRun;
    if (describe) {
        const double load = bench::medianMs([&] { session.load(ArchiveSessions::KindRecord(2), nd); });
        const double show = bench::medianMs([&] { form.DataRefresh(); });
        std::printf("%d items: of the opening, the session's load %.2f ms, the form's showing %.2f ms\n", items, load,
                    show);
    }
    Bare header(db, "SELECT rowid, * FROM QENPRIM WHERE TypeQEN = ?1 AND ND = ?2");
    Bare goods(db, "SELECT rowid, * FROM QENDOP WHERE ND = ?1 ORDER BY G32");
    Bare docs(db, "SELECT rowid, * FROM QenDopPresDocs WHERE ND = ?1 AND G32 = 1 ORDER BY LineNumber, NPP");
    Bare drivers(db, "SELECT rowid, * FROM QenCarrierDrivers WHERE ND = ?1 ORDER BY NPP");
    f.bareOpen = bench::timedMs([&] {
        for (int k = 0; k < kRepeatsPerRun; ++k) {
            header.text(1, QStringLiteral("ТР")).text(2, nd).run();
            goods.text(1, nd).run();
            docs.text(1, nd).run();
            drivers.text(1, nd).run();
        }
    }) / kRepeatsPerRun;

    auto *box = qobject_cast<QLineEdit *>(form.control(QStringLiteral("Gr06")));
    int typed = 10;
    sqlite3_int64 headerRow = 0;
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid FROM QENPRIM WHERE ND = ?1", -1, &st, nullptr);
        const QByteArray utf8 = nd.toUtf8();
        sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            headerRow = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    Bare update(db, "UPDATE QENPRIM SET G06 = ?1, MODIFIED_D = '2026-12-27 00:00:00' WHERE rowid = ?2");
    // The transaction's statements are kept prepared too, as the program keeps its own.
    Bare begin(db, "BEGIN");
    Bare commit(db, "COMMIT");
    // The box is typed into outside the timing: the bare side types nothing either. Fifty saves a
    // run, so that one run is long enough to time. The two sides take turns save by save, each save
    // timed on its own, and which side goes first alternates: the second finds the row in the cache.
    double spent = 0, bareSpent = 0;
    auto save = [&] {
        const double start = bench::cpuMs();
        form.OnSave();
        spent += bench::cpuMs() - start;
    };
    auto bareSave = [&] {
        const double start = bench::cpuMs();
        begin.run();
        update.number(1, ++typed).number(2, headerRow).run();
        commit.run();
        bareSpent += bench::cpuMs() - start;
    };
    for (int k = 0; k < kSavesPerRun; ++k) {
        box->setText(QString::number(++typed));
        box->setModified(true);
        if (k % 2 == 0) {
            save();
            bareSave();
        } else {
            bareSave();
            save();
        }
    }
    f.saveOne = spent / kSavesPerRun;
    f.bareSaveOne = bareSpent / kSavesPerRun;

    Recordset &rows = *session.goods();
    int round = 0;
    f.saveAll = bench::timedMs([&] {
        for (int k = 0; k < kRepeatsPerRun; ++k) {
            ++round;
            for (int i = 0; i < rows.recordCount(); ++i)
                session.setGoodsValue(rows.bookmarkAt(i), QStringLiteral("G312"),
                                      QStringLiteral("Товар %1 / %2").arg(i + 1).arg(round));
            session.save();
        }
    }) / kRepeatsPerRun;
    std::vector<sqlite3_int64> goodsRows;
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid FROM QENDOP WHERE ND = ?1 ORDER BY G32", -1, &st, nullptr);
        const QByteArray utf8 = nd.toUtf8();
        sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            goodsRows.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
    }
    Bare updateGoods(db, "UPDATE QENDOP SET G312 = ?1 WHERE rowid = ?2");
    Bare stamp(db, "UPDATE QENPRIM SET MODIFIED_D = '2026-12-27 00:00:00' WHERE rowid = ?1");
    f.bareSaveAll = bench::timedMs([&] {
        for (int k = 0; k < kRepeatsPerRun; ++k) {
            ++round;
            begin.run();
            for (size_t i = 0; i < goodsRows.size(); ++i)
                updateGoods.text(1, QStringLiteral("Товар %1 / %2").arg(i + 1).arg(round)).number(2, goodsRows[i]).run();
            stamp.number(1, headerRow).run();
            commit.run();
        }
    }) / kRepeatsPerRun;
    if (int(goodsRows.size()) != items)
        std::printf("the declaration has %d goods items, not %d!\n", int(goodsRows.size()), items);
    return f;
}

Figures medians(const std::vector<Figures> &runs)
{
    auto of = [&](double Figures::*field) {
        std::vector<double> times;
        for (const Figures &f : runs)
            times.push_back(f.*field);
        return bench::median(times);
    };
    Figures m;
    for (double Figures::*field : {&Figures::open, &Figures::bareOpen, &Figures::saveOne, &Figures::bareSaveOne,
                                   &Figures::saveAll, &Figures::bareSaveAll})
        m.*field = of(field);
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir; // settings and data of this run stay in here
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    gWorkPlace = QStringLiteral("07");
    const QString path = dir.filePath(QStringLiteral("QEN.db"));
    SchemaTemplates::createFromScript(QStringLiteral("QEN"), path);
    gArchiveDb = std::make_unique<Database>();
    gArchiveDb->open(path, {false, false, true});
    fill(gArchiveDb->handle());

    TestDocumentHost host {2, ndOf(1)}; // the main window: the declaration measured is the current one
    QString &currentNd = host.nd;
    DocumentSession *session = CurrentDocument::OpenSession(2, currentNd);
    auto form = std::make_unique<TdFormGeneral>();
    form->resize(800, 600);
    form->show();
    form->Form_Activate();

    // Both declarations take turns, run after run, and each figure is the median of its runs: a slow moment
    // of the shared machine falls on both sides and both sizes.
    std::vector<Figures> largeRuns, smallRuns;
    for (int run = 0; run < kRuns; ++run) {
        largeRuns.push_back(measure(*form, *session, currentNd, 1, 999, run == 0));
        smallRuns.push_back(measure(*form, *session, currentNd, 2, 99, run == 0));
    }
    const Figures large = medians(largeRuns);
    const Figures small = medians(smallRuns);
    std::printf("                               999 items            99 items\n");
    std::printf("                           session     bare     session     bare  (ms)\n");
    std::printf("opening into the form     %8.2f %8.2f    %8.2f %8.2f\n", large.open, large.bareOpen, small.open,
                small.bareOpen);
    std::printf("saving one changed box    %8.2f %8.2f    %8.2f %8.2f\n", large.saveOne, large.bareSaveOne,
                small.saveOne, small.bareSaveOne);
    std::printf("saving every goods item   %8.2f %8.2f    %8.2f %8.2f\n", large.saveAll, large.bareSaveAll,
                small.saveAll, small.bareSaveAll);
    bench::goal("session: opening 999 items into the form against bare SELECTs", large.open, large.bareOpen, 1.5);
    bench::goal("session: saving one changed box against one bare UPDATE and COMMIT", large.saveOne, large.bareSaveOne,
                1.5);
    bench::goal("session: saving 999 changed items against 999 bare UPDATEs", large.saveAll, large.bareSaveAll, 1.5);
    const double scale = 999.0 / 99.0;
    bench::goal("session: opening 999 items against 99 items times 999/99", large.open, small.open * scale, 1.5);
    bench::goal("session: saving 999 items against 99 items times 999/99", large.saveAll, small.saveAll * scale, 1.5);
    form->close();
    form.reset();
    CurrentDocument::CloseSession();
    gArchiveDb.reset();
    return 0;
}
