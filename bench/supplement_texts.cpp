// The supplement texts of every goods item of a 999-goods declaration, as the
// printing asks for them, against the bare SQLite C API running the same
// statements (prepared once, bound per item; the document's list of other
// graphs read once) on the same file and reading their rows without composing
// anything.
// Run by hand: build/default/bench/bench_supplement_texts
#include "BenchClock.h"

#include "documents/session/DocumentHost.h"
#include "rules/texts/MakeStrings.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Item numbers run from 1 to this count in fill, in the timed loop and in runRaw. The goal's label
// in main spells out 999, so a new count needs a new label.
constexpr int kItems = 999;

// The texts are asked for by item number alone, so the document comes from this host: D1, the one
// fill writes and the raw statements name. There is no window behind it, hence the null area and
// menu, and the stop button reads as not pressed.
class Host : public DocumentHost
{
public:
    int DocId() const override { return 0; }
    void setDocId(int) override {}
    QString ND() const override { return QStringLiteral("D1"); }
    void setND(const QString &) override {}
    void ShowDocument() override {}
    void OpenDocumentInJournal(int, const QString &) override {}
    QMdiArea *documentArea() const override { return nullptr; }
    QMenu *editMenu() const override { return nullptr; }
    bool StopButtonPressed() const override { return false; }
    void StopButtonRelease() override {}
    void StopButtonHide() override {}
};

// Every item has a vehicle, a previous document, a presented document and two supplement texts.
bool fill(Database &db)
{
    bool ok = db.execute(QStringLiteral("INSERT INTO QENPRIM (ND, G183) VALUES ('D1', '3')"));
    // One transaction holds the rows that follow. ok carries the first failure through, so later
    // steps are skipped and the commit is not reached.
    ok = ok && db.beginTrans();
    for (int i = 1; ok && i <= kItems; ++i) {
        const QVariantList item {i};
        // Six rows an item, 5,994 for 999 items. The last insert makes two rows and therefore
        // needs the number twice; the others take this one-value list.
        ok = db.execute(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES ('D1', ?)"), item)
          && db.execute(QStringLiteral("INSERT INTO GTDAVTO (ND, G32, NUD, MODEL, ID, YEAR) VALUES ('D1', ?, '77 AA', 'MODEL', 'VIN0001', 2020)"), item)
          && db.execute(QStringLiteral("INSERT INTO GTD40 (ND, G32, DocCode, G402, G403) VALUES ('D1', ?, '09023', 'N1', '3')"), item)
          && db.execute(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, DocCode, DocNum, Appendixed) VALUES ('D1', ?, 1, 3001, 'K-1', -1)"), item)
          && db.execute(QStringLiteral("INSERT INTO GTDBACK (ND, G32, GRAPH_NO, Text) VALUES ('D1', ?, '31', 'text 31'), ('D1', ?, '33', 'text 33')"), {i, i});
    }
    for (int v = 0; ok && v < 3; ++v)
        ok = db.execute(QStringLiteral("INSERT INTO GTDDKD (ND, NGR, NTRANS) VALUES ('D1', '18', ?)"), {QStringLiteral("A%1BC77").arg(v)});
    return ok && db.commitTrans();
}

// The graphs without a step of their own, read once for the document.
const char *const kOtherGraphs =
    "SELECT GRAPH_NO FROM GTDBACK WHERE ND = 'D1' AND GRAPH_NO NOT IN ('18','21','53','31','40','44','D') AND "
    "GRAPH_NO IS NOT NULL GROUP BY GRAPH_NO";

// The statements of one item, as the composition runs them.
const std::vector<std::string> kStatements = {
    "UPDATE GTDAVTO SET G32 = 1 WHERE ND = 'D1' AND G32 IS NULL",
    "UPDATE GTD40 SET G32 = 1 WHERE ND = 'D1' AND G32 IS NULL",
    "UPDATE GTD44 SET G32 = 1 WHERE ND = 'D1' AND G32 IS NULL",
    "UPDATE GTDBACK SET G32 = 1 WHERE ND = 'D1' AND G32 IS NULL",
    "SELECT * FROM GTDAVTO WHERE ND = 'D1' AND G32 = ?1",
    "SELECT * FROM GTDBACK WHERE ND = 'D1' AND G32 = ?1 AND instr(GRAPH_NO, '31') > 0",
    "SELECT * FROM GTD40 WHERE ND = 'D1' AND G32 = ?1",
    "SELECT * FROM GTDBACK WHERE ND = 'D1' AND G32 = ?1 AND instr(GRAPH_NO, '40') > 0",
    "SELECT * FROM QenDopPresDocs WHERE ND = 'D1' AND G32 = ?1 AND DocNum IS NOT NULL AND DocNum <> '' AND Appendixed "
    "ORDER BY NPP, Counter",
    "SELECT * FROM GTDBACK WHERE ND = 'D1' AND G32 = ?1 AND instr(GRAPH_NO, '33') > 0",
};

// The archive's text collation, as a plain byte comparison: enough for the bare side's keys.
int byteCompare(void *, int n1, const void *a, int n2, const void *b)
{
    const int common = std::min(n1, n2);
    const int c = std::memcmp(a, b, size_t(common));
    // When the common part is equal, the shorter text comes first: '31' against '310' gives 2 - 3
    // = -1. Without this, a text and its longer continuation would count as the same key.
    return c != 0 ? c : n1 - n2;
}

void runRaw(sqlite3 *db)
{
    // A collation belongs to one connection, and SQLite cannot prepare statements that need an
    // unknown one, so it is registered before the loop below.
    sqlite3_create_collation(db, "JETNOCASE", SQLITE_UTF8, nullptr, byteCompare);
    std::vector<sqlite3_stmt *> statements;
    for (const std::string &sql : kStatements) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "raw: %s: %s\n", sql.c_str(), sqlite3_errmsg(db));
        statements.push_back(st);
    }
    long long cells = 0;
    sqlite3_stmt *graphs = nullptr;
    sqlite3_prepare_v2(db, kOtherGraphs, -1, &graphs, nullptr);
    // Of the graphs fill writes, 31 is shut out by the query and 33 is left, so this reads one
    // row.
    while (graphs && sqlite3_step(graphs) == SQLITE_ROW)
        cells += sqlite3_column_bytes(graphs, 0);
    sqlite3_finalize(graphs);
    for (int i = 1; i <= kItems; ++i) {
        for (sqlite3_stmt *st : statements) {
            if (!st)
                continue;
            // The four UPDATE statements have no parameter and run as they are; the six SELECT
            // statements get the item number.
            if (sqlite3_bind_parameter_count(st) > 0)
                sqlite3_bind_int(st, 1, i);
            // An UPDATE is done at its first step and gives no row. fill sets G32 in the rows it
            // adds, so these find nothing to change there, but their search is still timed.
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    cells += sqlite3_column_bytes(st, c);
            sqlite3_reset(st);
        }
    }
    for (sqlite3_stmt *st : statements)
        sqlite3_finalize(st);
    if (cells < 0)
        std::printf("%lld\n", cells);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("QEN.db"));
    if (!SchemaTemplates::createFromScript(QStringLiteral("QEN"), file))
        return 1;
    gArchiveDb = std::make_unique<Database>();
    if (!gArchiveDb->open(file) || !fill(*gArchiveDb)) {
        std::fprintf(stderr, "the archive could not be filled\n");
        return 1;
    }
    Host host;
    setDocumentHost(&host);
    qsizetype characters = 0;
    const double ours = bench::medianMs([&] {
        characters = 0;
        for (int i = 1; i <= kItems; ++i)
            characters += MakeStrings::AppendixText(short(i)).size();
    });
    // host lives on main's stack, so its address is withdrawn once the timing is over. The
    // program's own database object is let go as well before the raw connection opens the file.
    setDocumentHost(nullptr);
    gArchiveDb.reset();

    sqlite3 *raw = nullptr;
    sqlite3_open(file.toUtf8().constData(), &raw);
    // Opening the file is outside the timing, but each run prepares and finalizes its statements
    // anew.
    const double bare = bench::medianMs([&] { runRaw(raw); });
    sqlite3_close(raw);

    std::printf("supplement texts of %d goods items: %.1f ms (%.3f ms an item, %lld characters); bare statements %.1f ms\n",
                kItems, ours, ours / kItems, static_cast<long long>(characters), bare);
    // The program's side also composes the texts, which the bare side does not, and the factor
    // leaves room for that: with 50 ms bare, four times is 200 ms.
    bench::goal("supplement texts of 999 goods items", ours, bare, 4.0);
    return 0;
}
