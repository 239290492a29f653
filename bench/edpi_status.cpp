// The preliminary-information status over an archive of 10,000 and 100,000 transit declarations, every
// second one with a status row: the journal with its status columns read whole through the program's
// recordset, against the same journal without the status join on a bare statement; and the caption's
// status of one document, asked for a thousand documents, against the two bare look-ups it stands for.
// Run by hand: bench_edpi_status (or bench/run-all edpi_status).
#include "BareStatement.h"
#include "BenchClock.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/edpi/EdPiStatus.h"
#include "archive/edpi/mdlEdPiStatus.h"
#include "foundation/db/Database.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "shell/commands/SchemaTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The same index always gives the same number, so the look-ups can rebuild a key without storing
// it: nd(42) is 10005020/281226/00/000042.
QString nd(int i)
{
    return QStringLiteral("10005020/281226/00/%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Inserts a declaration and one goods row per index, all in one transaction, which keeps SQLite
// from committing every row separately.
void fill(Database &db, int documents)
{
    db.beginTrans();
    for (int i = 0; i < documents; ++i) {
        // The measured look-up of edpistatus builds this text again from the index; the two
        // formats must stay the same, or the bare query would find no rows.
        const QString guid = QStringLiteral("%1-0000-0000-0000-000000000000").arg(i, 8, 10, QLatin1Char('0'));
        db.executeScript(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, DeclGuid, G022, IsTemplate) VALUES (?1, ?2, ?3, ?4, 0)"),
                         {nd(i), QStringLiteral("ТР"), guid, QStringLiteral("ООО ОТПРАВИТЕЛЬ %1").arg(i % 500)});
        db.executeScript(QStringLiteral("INSERT INTO QENDOP (ND, G32, G3160) VALUES (?1, 1, ?2)"),
                         {nd(i), QStringLiteral("АВТОМОБИЛИ %1").arg(i)});
        // Odd documents stay without a status row, so the journal's left join meets both matches
        // and gaps.
        if (i % 2 == 0)
            db.executeScript(QStringLiteral("INSERT INTO edpistatus (DeclGuid, AimDocId, RegId, Actn, Step) "
                                            "VALUES (?1, ?1, ?2, 100, 777)"),
                             {guid, QStringLiteral("REG%1").arg(i)});
    }
    db.commitTrans();
}

// Median times in milliseconds for one archive size. A figure that could not be taken stays 0, as
// qsqlQuery does when its connection fails to open.
struct Figures
{
    double journal = 0; // ours, with the status columns
    double bare = 0;    // the same without the join, bare
    double bareJoined = 0; // the same with the join, bare
    double qsqlQuery = 0;  // the same without the join through a bare QSqlQuery (the driver's own values)
    double page = 0;     // ours, the first page and the count
    double barePage = 0;
    double captions = 0;
    double bareCaptions = 0;
};

// Builds a new archive in the folder and times each reading on it. The timed blocks only read, so
// their order does not change the data.
Figures measure(const QString &folder, int documents)
{
    const QString file = folder + QStringLiteral("/QEN.db");
    SchemaTemplates::createFromScript(QStringLiteral("QEN"), file);
    Database db;
    db.open(file);
    fill(db, documents);
    ChoiceDocForm::JournalQuery query;
    query.kind = 2;
    const QString withStatus = ChoiceDocForm::BuildJournalSql(query);
    QString without = withStatus;
    // Both replacements look for the exact text that BuildJournalSql produces. If that text
    // changes, replace finds nothing and raises no error, and the query called bare would still
    // contain the join; keep these strings in step with it.
    without.replace(QStringLiteral("EdPiStatus.*, "), QString());
    without.replace(QStringLiteral(" LEFT JOIN EdPiStatus ON QENPRIM.DeclGuid = EdPiStatus.DeclGuid"), QString());
    const QString step = QStringLiteral("Step");
    Figures figures;
    figures.journal = bench::medianMs([&] {
        auto rs = Recordset::open(db, withStatus, Recordset::Snapshot);
        // The row count is asked for first because it bounds the loop. Each row then gives up one
        // field, Step, which comes from the joined status table.
        const int rows = rs->recordCount();
        const int field = rs->fieldIndex(step);
        for (int row = 0; row < rows; ++row)
            rs->valueAt(row, field);
    });
    // A bare statement goes straight to SQLite, so the journal's Jet text has to be translated
    // first; Recordset gets it untranslated.
    bench::Bare bare(db.handle(), JetSql::translate(without).sql);
    figures.bare = bench::medianMs([&] { bare.run(); });
    bench::Bare bareJoined(db.handle(), JetSql::translate(withStatus).sql);
    figures.bareJoined = bench::medianMs([&] { bareJoined.run(); });
    {
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-qsql"));
        qdb.setDatabaseName(file);
        // SQLite functions belong to one connection, so those the translated query may call have
        // to be registered on this second one too.
        if (qdb.open() && JetFunctions::registerOn(qdb)) {
            QSqlQuery q(qdb);
            // Forward only, so that Qt does not keep the rows already passed and the figure shows
            // reading without a cache.
            q.setForwardOnly(true);
            q.prepare(JetSql::translate(without).sql);
            figures.qsqlQuery = bench::medianMs([&] {
                q.exec();
                while (q.next())
                    for (int c = 0, n = q.record().count(); c < n; ++c)
                        q.value(c);
            });
        }
    }
    // Must stay outside the block above: Qt requires that no QSqlDatabase or QSqlQuery object
    // still uses a connection when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("bench-qsql"));
    // what the window reads before it shows: the first 256 rows and the count of all
    figures.page = bench::medianMs([&] {
        auto rs = Recordset::open(db, withStatus, Recordset::Snapshot);
        const int field = rs->fieldIndex(step);
        for (int row = 0; row < 256; ++row)
            rs->valueAt(row, field);
        rs->recordCount();
    });
    const QString bareSql = JetSql::translate(without).sql;
    figures.barePage = bench::medianMs([&] {
        SqliteStatement page(db.handle(), bareSql);
        // The empty body is intended: stepping alone fetches the row. The loop ends after 256
        // rows, or sooner if the result is shorter.
        for (int row = 0; row < 256 && page.step(); ++row) {
        }
        SqliteStatement count(db.handle(), QStringLiteral("SELECT COUNT(*) FROM (") + bareSql + QStringLiteral(")"));
        count.step();
    });
    figures.captions = bench::medianMs([&] {
        // Spreads 1,000 look-ups evenly over the archive: the stride is 10 for 10,000 documents
        // and 100 for 100,000. Both are even, so each document asked for has a status row. Fewer
        // than 1,000 documents would give a stride of 0 and ask for the first one every time.
        for (int i = 0; i < 1000; ++i)
            mdlEdPiStatus::GetDocEdPiStatus(nd(i * (documents / 1000)), 2, &db)->StatusCaption();
    });
    bench::Bare guid(db.handle(), "SELECT DeclGuid FROM QENPRIM WHERE ND = ?1");
    bench::Bare row(db.handle(), "SELECT * FROM edpistatus WHERE DeclGuid = ?1");
    figures.bareCaptions = bench::medianMs([&] {
        for (int i = 0; i < 1000; ++i) {
            const int n = i * (documents / 1000);
            // Runs the two queries one after the other for each document. The second gets its key
            // computed from the index and not from the result of the first, so the pair measures
            // only the queries.
            guid.text(1, nd(n)).run();
            row.text(1, QStringLiteral("%1-0000-0000-0000-000000000000").arg(n, 8, 10, QLatin1Char('0'))).run();
        }
    });
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Each size needs its own folder, because measure always names its database QEN.db.
    QDir().mkpath(dir.filePath(QStringLiteral("10k")));
    QDir().mkpath(dir.filePath(QStringLiteral("100k")));
    const Figures small = measure(dir.filePath(QStringLiteral("10k")), 10000);
    const Figures large = measure(dir.filePath(QStringLiteral("100k")), 100000);
    for (const auto &[name, f] : {std::pair {"10,000", small}, std::pair {"100,000", large}})
        std::printf("%s documents: journal with status read whole %.1f ms (bare without the join %.1f ms, bare with it "
                    "%.1f ms, a bare QSqlQuery without it %.1f ms); first page and count %.1f ms (bare without the join "
                    "%.1f ms); 1,000 captions %.1f ms (bare %.1f ms)\n",
                    name, f.journal, f.bare, f.bareJoined, f.qsqlQuery, f.page, f.barePage, f.captions, f.bareCaptions);
    bench::goal("journal with the status columns, first page and count, 100,000 documents, vs bare without the join",
                large.page, large.barePage, 1.5);
    bench::goal("journal with the status columns read whole, 100,000 documents, vs bare without the join",
                large.journal, large.bare, 1.5);
    // Tests that the time grows in proportion to the archive: if 10,000 documents take 20 ms, the
    // 100,000 are compared with 200 ms.
    bench::goal("journal with the status columns read whole: 100,000 against ten times 10,000", large.journal,
                small.journal * 10, 1.5);
    bench::goal("status of 1,000 documents for the caption, 100,000 documents, vs the two bare look-ups",
                large.captions, large.bareCaptions, 3);
    return 0;
}
