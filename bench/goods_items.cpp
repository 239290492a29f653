// Goods items of one transit declaration through the program's operations
// against the bare SQLite C API doing the same row work on the same schema:
// adding N items as copies of item 1 (each with its box 40 and 44 documents,
// presented documents and supplement, and a package row), removing items
// 2..N/2 with renumbering, saving the document under a new number, and
// joining the copy's items by commodity code. Processor time, the median of
// five runs of each side taking turns.
// Run by hand: bench/run-all goods_items
#include "../tests/documents/kinds/ArchiveSchema.h"
#include "../tests/support/TestDocumentHost.h"

#include "documents/kinds/DbSteps.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/GoodsTables.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "foundation/db/Database.h"
#include "foundation/db/JetFunctions.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "BenchClock.h"
#include "RawSqlite.h"

#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace {

using bench::Raw;
using bench::Value;
using bench::integer;
using bench::number;
using bench::text;

// An odd number of runs, so the median is a middle value and not the mean of two.
constexpr int kRuns = 5;

// Run by both sides before the clock starts: declaration D1 with one goods item and one row in
// five of its tables. The GTDDKD row has a NULL G32, so conditions on G32 never match it: removing
// and renumbering pass it by, while saving under a new number copies it because that filters by ND
// alone.
const char *const kSetup[] = {
    "INSERT INTO QENPRIM (ND, TypeQEN, G011, G022, G023, G05, G032) VALUES ('D1', 'ЭК', 'ЭК', 'sender', 'addr', 1, 1)",
    "INSERT INTO QENDOP (ND, G32, G031, G032, G33, G312, G3161, G35, G311) VALUES ('D1', 1, 1, 1, 'CODE1', 'goods', "
    "'ДОП', 1.5, '2')",
    "INSERT INTO GTD40 (ND, G32, G401) VALUES ('D1', 1, 'doc40')",
    "INSERT INTO GTD44 (ND, G32, G441) VALUES ('D1', 1, 'doc44')",
    "INSERT INTO GTDBACK (ND, G32, GRAPH_NO, TEXT) VALUES ('D1', 1, '31', 'supplement')",
    "INSERT INTO QenDopPresDocs (ND, G32, NPP, DOC) VALUES ('D1', 1, 1, 'pres')",
    "INSERT INTO GTDDKD (ND, G32, DOC) VALUES ('D1', NULL, 'dkd')",
};

// The item tables in the order the program walks them.
const char *const kItemTables[] = {"GTD40", "GTD44", "GTDBACK", "QENDOPPACK", "QenDopPresDocs", "GTDAVTO", "GTDDKD"};

// Sheet on which the item at this position stands: the first sheet holds one item, each further
// sheet three. Positions 2 to 4 give 2, position 5 gives 9 / 3 = 3. Called with the number of
// items, it gives the number of sheets, and a count of 0 still gives 1.
long long sheetOf(long long position) { return position <= 1 ? 1 : (position + 4) / 3; }

// Writes the sheet total for a document of count items into its items and its header. It opens no
// transaction, so the caller must hold one.
void rawSheets(Raw &raw, const std::string &nd, long long count)
{
    const long long sheets = sheetOf(count);
    // The NULL test is needed because NULL<>? is not true in SQL, so items without a total would
    // be missed. Items that already hold the right total are not rewritten.
    raw.exec("UPDATE QENDOP SET G032=? WHERE ND=? AND (G032 IS NULL OR G032<>?)", {sheets, nd, sheets});
    raw.exec("UPDATE QENPRIM SET G032=? WHERE ND=?", {sheets, nd});
}

// Appends one copy of item 1 to D1 in a transaction of its own, so N items cost N-1 commits. The
// rows are copied inside the database by INSERT ... SELECT; the package rows come later from
// rawPackages.
void rawAdd(Raw &raw)
{
    // The count gives the sheet and the highest number gives the new item's number; the two differ
    // when the numbering has gaps.
    const auto counted = raw.exec("SELECT count(*), max(G32) FROM QENDOP WHERE ND=?", {std::string("D1")});
    const long long count = integer(counted[0][0]);
    const long long number = integer(counted[0][1]) + 1;
    // The row read here is not used: the insert below selects it again, so this line adds just the
    // cost of the read.
    raw.exec("SELECT * FROM QENDOP WHERE ND=? AND G32=?", {std::string("D1"), 1LL});
    const auto header = raw.exec("SELECT * FROM QENPRIM WHERE ND=?", {std::string("D1")});
    raw.exec("BEGIN IMMEDIATE");
    // For one item or more, (count + 2) / 3 + 1 equals sheetOf(count + 1): with 4 items present
    // both give 3. The new row gets the new sheet total at once, so it is right even when
    // rawSheets is skipped below.
    raw.exec("INSERT INTO QENDOP (ND, G32, G031, G032, G022, G023, G33, G312, G3160, G3161, G40, G441, G35, G38, G311, G315, "
             "G42) SELECT ?, ?, ?, ?, G022, G023, G33, G312, G3160, G3161, G40, G441, G35, G38, G311, G315, G42 FROM QENDOP "
             "WHERE ND=? AND G32=?",
             {std::string("D1"), number, (count + 2) / 3 + 1, sheetOf(count + 1), std::string("D1"), 1LL});
    // Index 10 relies on the column order of QENPRIM in the schema. The total changes when an item
    // starts a new sheet: going from 4 to 5 items raises it from 2 to 3, while going from 2 to 3
    // leaves it at 2 and the update of all items is skipped.
    if (integer(header[0][10]) != sheetOf(count + 1)) // G032
        rawSheets(raw, "D1", count + 1);
    raw.exec("UPDATE QENDOP SET G031=1 WHERE ND=? AND G32=1", {std::string("D1")});
    raw.exec("UPDATE QENPRIM SET G05=? WHERE ND=?", {count + 1, std::string("D1")});
    raw.exec("INSERT INTO GTD40 (ND, G32, G401) SELECT ?, ?, G401 FROM GTD40 WHERE ND=? AND G32=?",
             {std::string("D1"), number, std::string("D1"), 1LL});
    raw.exec("INSERT INTO GTD44 (ND, G32, G441) SELECT ?, ?, G441 FROM GTD44 WHERE ND=? AND G32=?",
             {std::string("D1"), number, std::string("D1"), 1LL});
    raw.exec("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DOC) SELECT ?, ?, NPP, LineNumber, DOC FROM "
             "QenDopPresDocs WHERE ND=? AND G32=?",
             {std::string("D1"), number, std::string("D1"), 1LL});
    // Takes just the rows of graph 31, unlike rawSaveAs, which copies the GTDBACK rows of all
    // graphs.
    raw.exec("INSERT INTO GTDBACK (ND, G32, GRAPH_NO, TEXT) SELECT ?, ?, GRAPH_NO, TEXT FROM GTDBACK WHERE ND=? AND "
             "G32=? AND (GRAPH_NO='31')",
             {std::string("D1"), number, std::string("D1"), 1LL});
    raw.exec("COMMIT");
}

// Gives items 1 to items one package row each. It must run after the adding, which leaves the
// numbers dense from 1.
void rawPackages(Raw &raw, int items)
{
    // One transaction around the loop, so the rows share a single commit; runProgram inserts its
    // packages the same way.
    raw.exec("BEGIN IMMEDIATE");
    for (long long i = 1; i <= items; ++i)
        raw.exec("INSERT INTO QENDOPPACK (ND, G32, PACK) VALUES (?, ?, ?)", {std::string("D1"), i, std::string("box")});
    raw.exec("COMMIT");
}

// Closes the gaps in the item numbers, taking the rows of the item tables along and setting the
// sheets. It works in two passes: a moved item first gets its new number negated, then all signs
// are turned at the end. With items 1, 50 and 51 left, 50 becomes -2 and 51 becomes -3, then 2 and
// 3. The document must hold no negative numbers beforehand, and the caller must hold the
// transaction.
void rawRenumber(Raw &raw, const std::string &nd)
{
    const auto rows = raw.exec("SELECT Counter, G32, G031 FROM QENDOP WHERE ND=? ORDER BY G32", {nd});
    bool moved = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const long long n = static_cast<long long>(i) + 1;
        const long long old = integer(rows[i][1]);
        // An item that keeps its number needs no change in the item tables, but its sheet may
        // still be out of date.
        if (old == n) {
            if (integer(rows[i][2]) != sheetOf(n))
                raw.exec("UPDATE QENDOP SET G031=? WHERE Counter=?", {sheetOf(n), rows[i][0]});
            continue;
        }
        // The item is found by Counter, its rows in the other tables by the old number. While
        // parked at -n, a moved row cannot match the positive old number of an item later in the
        // loop.
        raw.exec("UPDATE QENDOP SET G32=?, G031=? WHERE Counter=?", {-n, sheetOf(n), rows[i][0]});
        for (const char *t : kItemTables)
            raw.exec(std::string("UPDATE ") + t + " SET G32=? WHERE ND=? AND G32=?", {-n, nd, old});
        moved = true;
    }
    // With nothing parked, the sign updates over QENDOP and the seven item tables are spared.
    if (!moved)
        return;
    raw.exec("UPDATE QENDOP SET G32=-G32 WHERE ND=? AND G32<0", {nd});
    for (const char *t : kItemTables)
        raw.exec(std::string("UPDATE ") + t + " SET G32=-G32 WHERE ND=? AND G32<0", {nd});
}

// Deletes the items from..to, both ends included, with their rows in the item tables. It leaves a
// gap in the numbers, so callers run rawRenumber afterwards in the same transaction.
void rawRemove(Raw &raw, const std::string &nd, long long from, long long to)
{
    for (const char *t : kItemTables)
        raw.exec(std::string("DELETE FROM ") + t + " WHERE ND=? AND G32 BETWEEN ? AND ?", {nd, from, to});
    raw.exec("DELETE FROM QENDOP WHERE ND=? AND G32 BETWEEN ? AND ?", {nd, from, to});
}

void rawRemoveRange(Raw &raw, long long from, long long to)
{
    // Read before the delete, since the size of this list is the item count from which the
    // remaining number is worked out.
    const auto numbers = raw.exec("SELECT G32 FROM QENDOP WHERE ND=? AND G32 IS NOT NULL ORDER BY G32", {std::string("D1")});
    raw.exec("BEGIN IMMEDIATE");
    rawRemove(raw, "D1", from, to);
    rawRenumber(raw, "D1");
    raw.exec("SELECT * FROM QENPRIM WHERE ND=?", {std::string("D1")});
    // Holds when each number in the range exists. For 99 items the range is 2 to 49: 48 go, 51
    // remain, and sheetOf(51) = 55 / 3 = 18 sheets.
    const long long remaining = static_cast<long long>(numbers.size()) - (to - from + 1);
    rawSheets(raw, "D1", remaining);
    raw.exec("UPDATE QENPRIM SET G05=? WHERE ND=?", {remaining, std::string("D1")});
    raw.exec("COMMIT");
}

// Copies D1 to D2 in one transaction: header, items, then the other tables. Item numbers and
// sheets are carried over as they stand, so no renumbering follows.
void rawSaveAs(Raw &raw)
{
    // Looks whether the new number is taken; the answer is not used here, as each run starts from
    // a fresh database without D2.
    raw.exec("SELECT count(*) FROM QENPRIM WHERE ND=?", {std::string("D2")});
    raw.exec("SELECT * FROM QENPRIM WHERE TypeQEN='ЭК' AND ND=?", {std::string("D1")});
    raw.exec("BEGIN IMMEDIATE");
    // The four nullptr values go to DeclGuid, DeclContractNum, DeclContractDate and
    // DeclAccountsNum, which the copy does not take from the source.
    raw.exec("INSERT INTO QENPRIM (ND, TypeQEN, DeclGuid, G542, G07, G011, G032, G05, OnlyOneGds, G022, G023, G082, G083, "
             "DeclContractNum, DeclContractDate, DeclAccountsNum, G14) SELECT ?, ?, ?, G542, G07, G011, G032, G05, "
             "OnlyOneGds, G022, G023, G082, G083, ?, ?, ?, G14 FROM QENPRIM WHERE ND=?",
             {std::string("D2"), std::string("ЭК"), nullptr, nullptr, nullptr, nullptr, std::string("D1")});
    raw.exec("INSERT INTO QENDOP (ND, G32, G031, G032, G33, G312, G022, G023, G3160, G3161, G40, G441, G35, G38, G311, "
             "G315, G42) SELECT ?, G32, G031, G032, G33, G312, G022, G023, G3160, G3161, G40, G441, G35, G38, G311, G315, "
             "G42 FROM QENDOP WHERE ND=?",
             {std::string("D2"), std::string("D1")});
    // Each statement takes the new number first and the source number second; the loop below binds
    // them in that order.
    const char *const copies[] = {
        "INSERT INTO QENBACK (ND, TEXT) SELECT ?, TEXT FROM QENBACK WHERE ND=?",
        "INSERT INTO GTD40 (ND, G32, G401) SELECT ?, G32, G401 FROM GTD40 WHERE ND=?",
        "INSERT INTO GTD44 (ND, G32, G441) SELECT ?, G32, G441 FROM GTD44 WHERE ND=?",
        "INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DOC) SELECT ?, G32, NPP, LineNumber, DOC FROM "
        "QenDopPresDocs WHERE ND=?",
        "INSERT INTO QenCarrierDrivers (ND, NAME) SELECT ?, NAME FROM QenCarrierDrivers WHERE ND=?",
        "INSERT INTO GTDAVTO (ND, G32, VIN) SELECT ?, G32, VIN FROM GTDAVTO WHERE ND=?",
        "INSERT INTO GTDBACK (ND, G32, GRAPH_NO, TEXT) SELECT ?, G32, GRAPH_NO, TEXT FROM GTDBACK WHERE ND=?",
        "INSERT INTO GTDDKD (ND, G32, DOC) SELECT ?, G32, DOC FROM GTDDKD WHERE ND=?",
        "INSERT INTO QENDOPPACK (ND, G32, PACK) SELECT ?, G32, PACK FROM QENDOPPACK WHERE ND=?",
    };
    for (const char *sql : copies)
        raw.exec(sql, {std::string("D2"), std::string("D1")});
    raw.exec("COMMIT");
}

// Merges the items that share a commodity code into the first of them, adding up places and
// amounts, then removes the others and renumbers. Here all items descend from item 1 and carry
// CODE1, so D2 shrinks to a single item.
void rawJoin(Raw &raw, const std::string &nd)
{
    const auto rows = raw.exec("SELECT G32, G33, G312, G311, G315, G35, G42 FROM QENDOP WHERE ND=? AND G32 IS NOT NULL "
                               "ORDER BY G32",
                               {nd});
    // Keeps the codes in the order of first appearance, which the sorted map would lose.
    std::vector<std::string> codes;
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string code = text(rows[i][1]);
        // Items without a code join no group, so they are neither merged nor removed.
        if (code.empty())
            continue;
        if (!groups.count(code))
            codes.push_back(code);
        groups[code].push_back(i);
    }
    raw.exec("BEGIN IMMEDIATE");
    std::vector<long long> removed;
    for (const std::string &code : codes) {
        const auto &g = groups[code];
        if (g.size() < 2)
            continue;
        std::string description;
        double places = 0, g315 = 0, g35 = 0, g42 = 0;
        for (size_t r : g) {
            if (!description.empty())
                description += ' ';
            description += text(rows[r][2]);
            places += number(rows[r][3]);
            g315 += number(rows[r][4]);
            g35 += number(rows[r][5]);
            g42 += number(rows[r][6]);
        }
        // The rows were read in number order, so g[0] is the lowest number of the group and the
        // item that stays. The description is cut at 1000 bytes: 501 times "goods" with spaces
        // between makes 3005.
        raw.exec("UPDATE QENDOP SET G312=?, G311=?, G315=?, G35=?, G42=? WHERE ND=? AND G32=?",
                 {description.substr(0, 1000), std::to_string(places), g315, g35, g42, nd, rows[g[0]][0]});
        for (size_t i = 1; i < g.size(); ++i)
            removed.push_back(integer(rows[g[i]][0]));
    }
    // The numbers were gathered group by group; sorting brings neighbours together so the loop can
    // delete them as ranges. For example 2, 3, 4, 7 becomes the ranges 2 to 4 and 7 to 7.
    std::sort(removed.begin(), removed.end());
    for (size_t i = 0; i < removed.size();) {
        size_t j = i;
        while (j + 1 < removed.size() && removed[j + 1] == removed[j] + 1)
            ++j;
        rawRemove(raw, nd, removed[i], removed[j]);
        i = j + 1;
    }
    // Has to wait until the last range is deleted, because the removed numbers were read before
    // any change.
    rawRenumber(raw, nd);
    rawSheets(raw, nd, static_cast<long long>(rows.size() - removed.size()));
    raw.exec("COMMIT");
}

// Processor milliseconds of the four timed operations of one run, or their medians.
struct Times
{
    double create = 0, remove = 0, saveAs = 0, join = 0;
    double total() const { return create + remove + saveAs + join; }
};

// Runs the bare side in a new file. The steps build on each other: removal works on the items just
// added, the copy takes what removal left, and the join works on the copy D2.
Times runRaw(const QString &folder, int items)
{
    Raw raw((folder + QStringLiteral("/raw.db")).toStdString());
    raw.script(kArchiveSchema);
    for (const char *sql : kSetup)
        raw.exec(sql);
    Times t;
    // Taken after the schema and the setup rows, which therefore do not count in the figures.
    double start = bench::cpuMs();
    for (int i = 2; i <= items; ++i)
        rawAdd(raw);
    rawPackages(raw, items);
    t.create = bench::cpuMs() - start;
    start = bench::cpuMs();
    rawRemoveRange(raw, 2, items / 2);
    t.remove = bench::cpuMs() - start;
    start = bench::cpuMs();
    rawSaveAs(raw);
    t.saveAs = bench::cpuMs() - start;
    start = bench::cpuMs();
    rawJoin(raw, "D2");
    t.join = bench::cpuMs() - start;
    return t;
}

// The same steps in the same order as runRaw, through the program's own functions. A failed step
// is just reported on stderr and its time still enters the figures, so the error output has to be
// read with them.
Times runProgram(const QString &folder, int items)
{
    // The calls below that are given no database depend on this global, so it is set first and
    // reset once the last step is timed.
    gArchiveDb = std::make_unique<Database>();
    Database &db = *gArchiveDb;
    db.open(folder + QStringLiteral("/program.db"), {false, false, true});
    db.executeScript(QString::fromUtf8(kArchiveSchema));
    for (const char *sql : kSetup)
        db.executeScript(QString::fromUtf8(sql));
    TestDocumentHost host {gcDeclEx, QStringLiteral("D1")}; // the main window: the document, no session open
    mdlGoods::SetAddMethod(3);

    Times t;
    double start = bench::cpuMs();
    for (int i = 2; i <= items; ++i)
        if (!mdlGoods::AddGoodsItemBy(3, {1, QStringLiteral("D1")}))
            std::fprintf(stderr, "add failed\n");
    db.beginTrans();
    for (int i = 1; i <= items; ++i)
        db.execute(QStringLiteral("INSERT INTO QENDOPPACK (ND, G32, PACK) VALUES (?, ?, ?)"),
                   {QStringLiteral("D1"), i, QStringLiteral("box")});
    db.commitTrans();
    t.create = bench::cpuMs() - start;
    start = bench::cpuMs();
    if (!mdlGoods::RemoveCargo(false, 2, qint16(items / 2), 0))
        std::fprintf(stderr, "remove failed\n");
    t.remove = bench::cpuMs() - start;
    start = bench::cpuMs();
    if (mdlGoods::SaveDocumentAs(QStringLiteral("D1"), QStringLiteral("D2"), true).isEmpty())
        std::fprintf(stderr, "save as failed\n");
    t.saveAs = bench::cpuMs() - start;
    start = bench::cpuMs();
    {
        // The block ends the transaction object before the time is taken and before the database
        // is reset. commit() is not tried when the join fails.
        DbSteps::Transaction transaction(db, true);
        if (!GoodsTables::JoinByCode(db, gcDeclEx, QStringLiteral("D2"), QString()).ok || !transaction.commit())
            std::fprintf(stderr, "join failed\n");
    }
    t.join = bench::cpuMs() - start;
    gArchiveDb.reset();
    return t;
}

// Takes the median of each operation separately, so the four values may come from different runs
// and total() of the result is a sum of medians.
Times medianOf(const std::vector<Times> &runs)
{
    // Picks one operation's time out of all runs through a pointer to member.
    auto of = [&](double Times::*part) {
        std::vector<double> times;
        for (const Times &t : runs)
            times.push_back(t.*part);
        return bench::median(times);
    };
    Times m;
    for (double Times::*part : {&Times::create, &Times::remove, &Times::saveAs, &Times::join})
        m.*part = of(part);
    return m;
}

void print(const char *what, int items, const Times &t)
{
    std::printf("%-8s %4d items: create %8.1f  remove+renumber %7.1f  save as %6.1f  join %6.1f  total %8.1f ms\n", what,
                items, t.create, t.remove, t.saveAs, t.join, t.total());
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, since that is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int items : {99, 999}) {
        // The sides take turns run after run, so a slow moment of the machine falls on both.
        std::vector<Times> ours, bare;
        for (int run = 0; run < kRuns; ++run) {
            // New folders in each run, so both sides start from empty databases; they are deleted
            // at the end of the pass.
            QTemporaryDir program;
            QTemporaryDir raw;
            ours.push_back(runProgram(program.path(), items));
            bare.push_back(runRaw(raw.path(), items));
        }
        const Times a = medianOf(ours), b = medianOf(bare);
        print("program", items, a);
        print("raw", items, b);
        // A ratio above 1 means the program used more processor time than the bare side.
        std::printf("ratio    %4d items: create %8.2f  remove+renumber %7.2f  save as %6.2f  join %6.2f  total %8.2f\n",
                    items, a.create / b.create, a.remove / b.remove, a.saveAs / b.saveAs, a.join / b.join,
                    a.total() / b.total());
        const QByteArray of = " of " + QByteArray::number(items) + " goods items against the bare C API";
        // The joined text is a temporary that lives until the end of the full expression, so
        // constData() stays valid during the call.
        bench::goal(("adding" + of).constData(), a.create, b.create, 1.5);
        bench::goal(("removing half and renumbering" + of).constData(), a.remove, b.remove, 1.5);
        bench::goal(("saving as a new number" + of).constData(), a.saveAs, b.saveAs, 1.5);
        bench::goal(("joining by commodity code" + of).constData(), a.join, b.join, 1.5);
    }
    return 0;
}
