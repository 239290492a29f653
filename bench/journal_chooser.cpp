// The journal chooser over a journal of 10,000 and 100,000 transit
// declarations (one goods item each, every tenth with a preliminary-information
// status): opening the window until its first page is painted, against the
// bare journal query read through SQLite. Run by hand: bench_journal_chooser.
#include "archive/chooser/ChoiceDocForm.h"
#include "foundation/db/Database.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/DirectorySettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Runs the work once and returns wall time in fractional milliseconds: 2,500,000 ns comes back as
// 2.5.
double ms(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// The best of three runs.
double best(const std::function<void()> &work)
{
    // The start value lies far above a real run time, so the first run replaces it.
    double figure = 1e12;
    for (int i = 0; i < 3; ++i)
        figure = std::min(figure, ms(work));
    return figure;
}

// For each document this writes one QENPRIM row and one QENDOP row sharing its ND, and for every
// tenth an edpistatus row sharing its DeclGuid. 10,000 documents thus give 10,000, 10,000 and
// 1,000 rows.
void fill(const QString &file, int documents)
{
    SchemaTemplates::createFromScript(QStringLiteral("QEN"), file);
    Database db;
    db.open(file);
    // One transaction spans the whole loop; without it SQLite would commit after each insert and
    // filling 100,000 documents would take far longer.
    db.beginTrans();
    for (int i = 0; i < documents; ++i) {
        // Padding to five digits keeps the numbers equally long and distinct: 42 ends in 00042,
        // and the last of 100,000 in 99999.
        const QString nd = QStringLiteral("10005020/211226/00/%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString guid = i % 10 == 0 ? QStringLiteral("guid-%1").arg(i) : QString();
        db.executeScript(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, DeclGuid, N_BLANK, G07, G022, G082, IsTemplate) "
                                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 0)"),
                         {nd, QStringLiteral("ТР"), guid.isEmpty() ? QVariant() : QVariant(guid),
                          QStringLiteral("Б%1").arg(i), QStringLiteral("10005020/211226/%1").arg(i),
                          QStringLiteral("ООО ОТПРАВИТЕЛЬ %1").arg(i % 500), QStringLiteral("ПОЛУЧАТЕЛЬ %1").arg(i % 700)});
        db.executeScript(QStringLiteral("INSERT INTO QENDOP (ND, G32, G3160, G312) VALUES (?1, 1, ?2, ?3)"),
                         {nd, QStringLiteral("8703231900"), QStringLiteral("АВТОМОБИЛИ ЛЕГКОВЫЕ %1").arg(i)});
        if (!guid.isEmpty())
            db.executeScript(QStringLiteral("INSERT INTO edpistatus (DeclGuid, RegId, Actn, Step) VALUES (?1, ?2, 100, 777)"),
                             {guid, QStringLiteral("REG%1").arg(i)});
    }
    db.commitTrans();
}

// The journal query as SQLite runs it: its first page of 256 rows with the
// count of all rows (what a window with a record counter needs at least),
// and every row read.
struct Bare
{
    double firstPage = 0;
    double allRows = 0;
};

// Kind 2 matches the nTypeArcDoc that chooser() sets. Building and translating the SQL and opening
// the database happen before the clock starts, so the figures hold the statements alone.
Bare bare(const QString &file)
{
    ChoiceDocForm::JournalQuery query;
    query.kind = 2;
    const QString sql = JetSql::translate(ChoiceDocForm::BuildJournalSql(query)).sql;
    Database db;
    db.open(file);
    // A negative limit reads to the end. The limit is tested before step(), so read(256) does not
    // fetch a 257th row. The statement is created inside, so its cost counts in each run.
    const auto read = [&](int limit) {
        SqliteStatement st(db.handle(), sql);
        int rows = 0;
        while ((limit < 0 || rows < limit) && st.step())
            ++rows;
        return rows;
    };
    Bare figures;
    figures.firstPage = best([&] {
        read(256);
        // The journal query becomes a subquery, so the count covers exactly its rows; sql must
        // therefore not end in a semicolon.
        SqliteStatement count(db.handle(), QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(")"));
        count.step();
    });
    figures.allRows = best([&] { read(-1); });
    return figures;
}

// The window until its first page is painted, and until its record counter
// also shows the count of all rows.
struct Chooser
{
    double firstPage = 0;
    double withCount = 0;
};

// Each pass builds a new form, with the clock started before its constructor, so construction,
// loading and showing are all counted. The two minimums are kept separately and may come from
// different passes.
Chooser chooser()
{
    Chooser figures;
    figures.firstPage = 1e12;
    figures.withCount = 1e12;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        ChoiceDocForm form;
        form.PurposeOfSelection = ChoiceDocForm::PurposeOpen;
        form.nTypeArcDoc = 2;
        form.resize(1000, 700);
        form.Load();
        form.show();
        // repaint() paints at once, where update() would only queue the painting until the event
        // loop runs.
        form.grid()->viewport()->repaint();
        figures.firstPage = std::min(figures.firstPage, t.nsecsElapsed() / 1e6);
        // Handles the events still queued. The clock is not restarted, so withCount includes the
        // first page's time.
        QCoreApplication::processEvents();
        figures.withCount = std::min(figures.withCount, t.nsecsElapsed() / 1e6);
        form.hide();
    }
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    // A platform set by the caller is kept. The variable must be set before QApplication is
    // constructed, which picks the platform plugin.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // Settings and data go to the temporary folder, not the user's own, so these are set before
    // the registry store is reloaded.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    RegistryStore::instance().reload();
    std::printf("%-10s %12s %12s %14s %16s %12s %14s\n", "documents", "bare page", "bare all", "chooser page",
                "chooser counted", "page ratio", "counted ratio");
    double previous = 0;
    for (int documents : {10000, 100000}) {
        const QString folder = dir.filePath(QString::number(documents));
        // SQLite creates a missing database file but not its folder.
        QDir().mkpath(folder);
        fill(folder + QStringLiteral("/QEN.db"), documents);
        // chooser() takes no path, so the archive folder is put into this global before it runs.
        gArchiveDir = folder;
        const Bare b = bare(folder + QStringLiteral("/QEN.db"));
        const Chooser c = chooser();
        std::printf("%-10d %12.1f %12.1f %14.1f %16.1f %12.2f %14.2f\n", documents, b.firstPage, b.allRows,
                    c.firstPage, c.withCount, c.firstPage / b.firstPage, c.withCount / b.firstPage);
        // Zero marks the first pass, which has nothing to compare with. With 40 ms and then 44 ms,
        // the second pass prints 1.10.
        if (previous > 0)
            std::printf("chooser first page 100k / 10k: %.2f\n", c.firstPage / previous);
        previous = c.firstPage;
    }
    return 0;
}
