// The goods list window of a declaration of N goods items, each with five
// sub-table rows (boxes 40 and 44, the box 31 supplement, a package and a
// presented document), against the bare SQLite C API doing the same row work
// on the same schema: opening the list offscreen (the items renumbered
// densely with their rows, the descriptions tidied, the totals read), 100
// weights edited in the grid, the items joined by commodity code, items 2 to
// N/2 removed, and the closing that writes the goods count and the sheets.
// Processor time, the median of five runs of each side taking turns.
// Run by hand: bench/run-all goods_list
#include "forms/declaration/DeclGoodsForm.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBGrid.h"
#include "rules/totals/FormGetTotals.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include "BenchClock.h"
#include "RawSqlite.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

using bench::integer;
using bench::number;
using bench::Raw;
using bench::text;
using bench::Value;

// Odd, so the median is one middle value.
constexpr int kRuns = 5;
// An upper limit: the list of 99 items has just 99 rows to edit, and both sides stop there.
constexpr int kEdited = 100;
const std::string kNd = "D1";

// Processor milliseconds of the five steps, in the order in which they run.
struct Times
{
    double open = 0, edit = 0, join = 0, remove = 0, close = 0;
    double total() const { return open + edit + join + remove + close; }
};

// Items numbered 2, 4, 6 ... (so that opening renumbers them) whose codes repeat every 4/5 of the list.
int codePeriod(int items) { return std::max(1, items * 4 / 5); }

// Writes the starting data, the same for both sides and outside the timing. With 99 items the code
// period is 79, so items 80 to 99 repeat the codes C0 to C19 and joining leaves 79; with 999 items
// the period is 799 and 200 items are merged away.
void fill(Raw &raw, int items)
{
    raw.exec("BEGIN");
    raw.exec("INSERT INTO QENPRIM (ND, TypeQEN, G542, G221, G06, G222) VALUES (?, 'ТР', '2026-12-21 00:00:00', '978', 0, 0)",
             {kNd});
    for (long long i = 1; i <= items; ++i) {
        const long long g32 = 2 * i;
        // The line break and the extra spaces in the description give the tidying work on each
        // item.
        raw.exec("INSERT INTO QENDOP (ND, G32, G33, G312, G311, G35, NETTO, G42, G45) VALUES (?, ?, ?, ?, '1', 1, 1, 1, 1)",
                 {kNd, g32, "C" + std::to_string((i - 1) % codePeriod(items)),
                  "Товар\r\n  " + std::to_string(i) + "  "});
        raw.exec("INSERT INTO GTD40 (ND, G32, G401) VALUES (?, ?, 'ДТ')", {kNd, g32});
        raw.exec("INSERT INTO GTD44 (ND, G32, G441) VALUES (?, ?, 'CMR')", {kNd, g32});
        raw.exec("INSERT INTO GTDBACK (ND, G32, GRAPH_NO, TEXT) VALUES (?, ?, '31', 'продолжение')", {kNd, g32});
        raw.exec("INSERT INTO QENDOPPACK (ND, G32, NPP, G318, G314) VALUES (?, ?, 1, 'CT', 10)", {kNd, g32});
        raw.exec("INSERT INTO QenDopPresDocs (ND, G32, NPP, DocNum) VALUES (?, ?, 1, 'ИНВ')", {kNd, g32});
    }
    raw.exec("COMMIT");
}

// --- the bare C API ---

long long sheetOf(long long item) { return (item + 4) / 3; }

// Items numbered 1..n in the order of their numbers; the sub-table rows follow through the keys' cascades.
void rawRenumber(Raw &raw)
{
    // Read in full before any update, so the loop walks the old order while the numbers change.
    // The caller must hold the transaction.
    const auto rows = raw.exec("SELECT Counter, G32, G031 FROM QENDOP WHERE ND=? ORDER BY G32", {kNd});
    bool moved = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const long long n = static_cast<long long>(i) + 1;
        // Both the number and the sheet must be right for an item to be skipped; an item with just
        // a wrong sheet also takes the way through -n.
        if (integer(rows[i][1]) == n && integer(rows[i][2]) == sheetOf(n))
            continue;
        // Parked at -n, a moved item cannot take the number of one not yet reached. In the
        // starting data, items 2, 4, 6 become -1, -2, -3.
        raw.exec("UPDATE QENDOP SET G32=?, G031=? WHERE Counter=?", {-n, sheetOf(n), rows[i][0]});
        moved = true;
    }
    // Turns the parked numbers positive. Left out when nothing moved, as there are then no
    // negative numbers to turn.
    if (moved)
        raw.exec("UPDATE QENDOP SET G32=-G32 WHERE ND=? AND G32<0", {kNd});
}

// Turns line breaks into spaces, squeezes runs of spaces into one and trims both ends: "Товар",
// CR, LF, two spaces, "7", two spaces becomes "Товар 7". Going byte by byte does not harm
// Cyrillic, because in UTF-8 the bytes of a multi-byte character never equal CR, LF or space.
std::string tidy(const std::string &description)
{
    std::string out;
    for (char c : description) {
        const char ch = c == '\r' || c == '\n' ? ' ' : c;
        // An empty result counts like a preceding space, which is what trims the start.
        if (ch == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += ch;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The row work of opening the list: header, renumbering, tidying, then the reads of the list and
// its totals. Renumbering and tidying are two separate transactions.
void rawOpen(Raw &raw)
{
    raw.exec("SELECT * FROM QENPRIM WHERE ND=?", {kNd});
    raw.exec("BEGIN");
    rawRenumber(raw);
    raw.exec("COMMIT");
    const auto rows = raw.exec("SELECT Counter, G312 FROM QENDOP WHERE ND=? ORDER BY G32", {kNd});
    raw.exec("BEGIN");
    for (const auto &row : rows) {
        const std::string tidied = tidy(text(row[1]));
        // Writes back just the descriptions that tidying changed.
        if (tidied != text(row[1]))
            raw.exec("UPDATE QENDOP SET G312=? WHERE Counter=?", {tidied, row[0]});
    }
    raw.exec("COMMIT");
    // The results of this read and the next are dropped; they stand for fetching the rows and
    // totals.
    raw.exec("SELECT * FROM QENDOP WHERE ND=? ORDER BY G32", {kNd});
    raw.exec("SELECT sum(G311), sum(G35), sum(NETTO), sum(G42) FROM QENDOP WHERE ND=?", {kNd});
}

// Runs without BEGIN, so SQLite commits each update by itself, as editWeights on the other side
// also updates row by row.
void rawEdit(Raw &raw)
{
    const auto rows = raw.exec("SELECT Counter FROM QENDOP WHERE ND=? ORDER BY G32 LIMIT ?", {kNd, (long long)kEdited});
    for (const auto &row : rows)
        raw.exec("UPDATE QENDOP SET G35=?, NETTO=? WHERE Counter=?", {2.0, 2.0, row[0]});
}

// Merges items of equal code into the lowest-numbered one, deletes the rest, renumbers and reads
// the list again. There is no test for an empty code, since fill gives each item one.
void rawJoin(Raw &raw)
{
    const auto rows = raw.exec("SELECT G32, G33, G312, G311, G35, NETTO, G42, G45 FROM QENDOP WHERE ND=? ORDER BY G32",
                               {kNd});
    // Remembers the order in which codes first appear; the map alone would give them sorted.
    std::vector<std::string> codes;
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string code = text(rows[i][1]);
        if (!groups.count(code))
            codes.push_back(code);
        groups[code].push_back(i);
    }
    raw.exec("BEGIN");
    for (const std::string &code : codes) {
        const auto &g = groups[code];
        if (g.size() < 2)
            continue;
        std::string description;
        double sums[5] {};
        for (size_t r : g) {
            description += (description.empty() ? "" : " ") + text(rows[r][2]);
            // sums[k] belongs to column 3 + k of the select above: G311, G35, NETTO, G42, G45.
            // Changing the column order there means changing the update below too.
            for (int k = 0; k < 5; ++k)
                sums[k] += number(rows[r][3 + k]);
        }
        raw.exec("UPDATE QENDOP SET G312=?, G311=?, G35=?, NETTO=?, G42=?, G45=? WHERE ND=? AND G32=?",
                 {description.substr(0, 1000), std::to_string(sums[0]), sums[1], sums[2], sums[3], sums[4], kNd,
                  rows[g[0]][0]});
        // Starts at 1 because g[0] is the item that stays. Deleting by number works here because
        // renumbering waits until all groups are done.
        for (size_t i = 1; i < g.size(); ++i)
            raw.exec("DELETE FROM QENDOP WHERE ND=? AND G32=?", {kNd, rows[g[i]][0]});
    }
    rawRenumber(raw);
    raw.exec("COMMIT");
    raw.exec("SELECT * FROM QENDOP WHERE ND=? ORDER BY G32", {kNd});
}

// Removes items 2 to last inclusive, closes the gap and reads the list again. For the 99-item run
// last is 49, so 48 of the 79 joined items go and 31 stay.
void rawRemove(Raw &raw, long long last)
{
    raw.exec("BEGIN");
    raw.exec("DELETE FROM QENDOP WHERE ND=? AND G32 BETWEEN 2 AND ?", {kNd, last});
    rawRenumber(raw);
    raw.exec("COMMIT");
    raw.exec("SELECT * FROM QENDOP WHERE ND=? ORDER BY G32", {kNd});
}

// Writes the goods count and sheet total to the header and the total to the items: 31 items give
// 35 / 3 = 11 sheets.
void rawClose(Raw &raw)
{
    const long long count = integer(raw.exec("SELECT count(*) FROM QENDOP WHERE ND=?", {kNd})[0][0]);
    raw.exec("BEGIN");
    raw.exec("UPDATE QENPRIM SET G05=?, G032=?, G221=? WHERE ND=?", {count, sheetOf(count), std::string("978"), kNd});
    // fill sets no G032, and NULL<>? is not true, so without the NULL test such items would be
    // passed over.
    raw.exec("UPDATE QENDOP SET G032=? WHERE ND=? AND (G032 IS NULL OR G032<>?)", {sheetOf(count), kNd, sheetOf(count)});
    raw.exec("COMMIT");
}

// The steps must keep this order, as each one works on the rows the one before it left.
Times runRaw(const QString &archive, int items)
{
    Raw raw(archive.toStdString());
    fill(raw, items);
    Times t;
    t.open = bench::timedMs([&] { rawOpen(raw); });
    t.edit = bench::timedMs([&] { rawEdit(raw); });
    t.join = bench::timedMs([&] { rawJoin(raw); });
    t.remove = bench::timedMs([&] { rawRemove(raw, items / 2); });
    t.close = bench::timedMs([&] { rawClose(raw); });
    return t;
}

// --- the program ---

void editWeights(DeclGoodsForm &list)
{
    // Plays a user's edit on each row: move to the cell, emit the signals around the edit by hand
    // so that connected handlers run, set the text, and update the row. Column 7 must be the same
    // in all four calls.
    TDBGrid *grid = list.GridGoods;
    const int rows = std::min(kEdited, list.goods()->recordCount());
    for (int row = 0; row < rows; ++row) {
        grid->setRow(row);
        grid->setCol(7);
        int key = 0;
        bool cancel = false;
        Q_EMIT grid->BeforeColEdit(7, key, cancel);
        grid->Columns(7).setText(QStringLiteral("2"));
        Q_EMIT grid->AfterColEdit(7);
        grid->Update();
    }
}

// Selects items 2 to last and removes the selection. Positions count from 0, so position 1 is item
// 2 and position last - 1 is item last, the same range as in rawRemove. The second condition stops
// at the end of a shorter list.
void removeItems(DeclGoodsForm &list, int last)
{
    Recordset *rows = list.goods();
    for (int position = 1; position < last && position < rows->recordCount(); ++position)
        list.GridGoods->SelBookmarksAdd(rows->bookmarkAt(position));
    list.RemoveGoods();
}

Times runProgram(const QString &archive, int items)
{
    {
        // The block closes this connection before the program opens the same file.
        Raw raw(archive.toStdString());
        fill(raw, items);
    }
    // The form is given no database, just a document number, so the global archive is opened
    // before it is built.
    gArchiveDb = std::make_unique<Database>();
    gArchiveDb->open(archive, {false, false, true});
    Times t;
    {
        // The inner block destroys the form before the database is reset.
        DeclGoodsForm list;
        // Set before Form_Load, which has no argument to tell it the document.
        list.CurND = QString::fromStdString(kNd);
        t.open = bench::timedMs([&] { list.Form_Load(); });
        t.edit = bench::timedMs([&] { editWeights(list); });
        t.join = bench::timedMs([&] { list.JoinGoods(); });
        t.remove = bench::timedMs([&] { removeItems(list, items / 2); });
        // A list without a recordset gives -1, which the check below reports like any other wrong
        // count.
        const int left = list.goods() ? list.goods()->recordCount() : -1;
        // The joined items less the removed ones: 79 - 48 = 31 for 99 items, 799 - 498 = 301 for
        // 999. A mismatch means the two sides did different work and their times do not compare.
        if (left != codePeriod(items) - (items / 2 - 1))
            std::fprintf(stderr, "program: %d items left\n", left);
        t.close = bench::timedMs([&] { list.Form_Unload(); });
    }
    gArchiveDb.reset();
    return t;
}

// The median is taken step by step, so total() of the result adds up medians that may stem from
// different runs.
Times medianOf(const std::vector<Times> &runs)
{
    Times m;
    for (double Times::*part : {&Times::open, &Times::edit, &Times::join, &Times::remove, &Times::close}) {
        std::vector<double> times;
        for (const Times &t : runs)
            times.push_back(t.*part);
        m.*part = bench::median(times);
    }
    return m;
}

void print(const char *what, int items, const Times &t)
{
    std::printf("%-8s %4d items: open %7.1f  edit %6.1f  join %7.1f  remove %7.1f  close %6.1f  total %8.1f ms\n", what,
                items, t.open, t.edit, t.join, t.remove, t.close, t.total());
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede QApplication, which picks the platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nobody sits at an offscreen run, so questions are answered in code: Yes to messages here, No
    // to the totals form on the next line. Both answerers must be in place before the first
    // runProgram.
    MessageSeam::setAnswerer([](const MessageSeam::Request &) { return MessageSeam::Answer {MessageSeam::Yes}; });
    FormGetTotals::setAnswerer([](FormGetTotals &question) { question.cmdNo->click(); });
    QTemporaryDir folder;
    // The empty archive is built once and copied for each side and run, which keeps the schema
    // work out of the times.
    const QString schema = folder.filePath(QStringLiteral("QEN-empty.db"));
    if (!SchemaTemplates::createFromScript(QStringLiteral("QEN"), schema)) {
        std::fprintf(stderr, "no archive schema\n");
        return 1;
    }
    // Holds the program's medians by item count for the comparison of the two sizes after the
    // loop.
    std::map<int, Times> program;
    for (int items : {99, 999}) {
        std::vector<Times> ours, bare;
        for (int run = 0; run < kRuns; ++run) {
            // The sides take turns run after run, so a slow moment of the machine falls on both.
            for (const char *side : {"program", "raw"}) {
                // Side, size and run make the name unique, for instance program-99-0.db. That
                // matters because QFile::copy does not overwrite an existing file.
                const QString file = folder.filePath(QStringLiteral("%1-%2-%3.db").arg(QLatin1String(side)).arg(items).arg(run));
                QFile::copy(schema, file);
                (side[0] == 'p' ? ours : bare).push_back(side[0] == 'p' ? runProgram(file, items) : runRaw(file, items));
            }
        }
        const Times a = medianOf(ours), b = medianOf(bare);
        program[items] = a;
        print("program", items, a);
        print("raw", items, b);
        std::printf("the list's own opening and closing: %.0f ms\n", a.open + a.close);
        const QByteArray of = " of " + QByteArray::number(items) + " goods items against the bare C API";
        // Compares the totals, not the single steps, so a slow step can be offset by a fast one.
        bench::goal(("the goods list: open, edit 100 weights, join, remove, close" + of).constData(), a.total(),
                    b.total(), 2.0);
    }
    // Ten times 99 is 990, close to 999, so if the time grows in line with the number of items the
    // two figures are nearly equal; faster growth shows as a ratio well above 1.
    bench::goal("the goods list of 999 items against ten times 99 items", program[999].total(), 10 * program[99].total(),
                1.5);
    return 0;
}
