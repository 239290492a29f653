// The totals of a declaration's goods through the program's routines against the bare SQLite C
// API running the same statements: F9 on box 22 (the currency of the goods, their value per
// invoice currency converted at the archive rates), on box 35 (the gross weight written into the
// header row) and on box 5 (the number of items), and the grand totals of a TIR carnet through its
// three offices of destination (gross weight and value). 999 goods items in five invoice
// currencies, in an archive of 10,000 declarations; 99 items for the linearity. Processor time, the
// median of nine runs of each side taking turns, each run repeating the total 20 times.
// Run by hand: bench/run-all totals
#include "../tests/support/TestDocumentHost.h"

#include "rules/filling/mdlEditAutoFill.h"
#include "rules/totals/mdlTotal.h"

#include "reference/currency/CurrencyDb.h"

#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/BoundBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "BenchClock.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// An odd number of runs, so the median is a time that was really measured.
constexpr int kRuns = 9;
constexpr int kRepeats = 20;
constexpr int kArchive = 10000;
// Paired with kRates by position, so the two lists must keep the same order and length. The goods
// pick from this list with g % 5, and the loop filling VALUTA also counts to 5.
const char *const kCurrencies[] = {"840", "978", "826", "756", "156"};
const double kRates[] = {90, 100, 115, 102, 12.5};
// The same day appears as a QDate in the VALUTA rows and as 17.12.2026 in box G542. All three must
// be changed together.
const char *const kRateDate = "2026-12-17 00:00:00";

// The bare C API: one statement prepared once, bound, stepped.
class Raw
{
public:
    // Opens a connection of its own to the file, apart from the program's.
    explicit Raw(const QString &file)
    {
        sqlite3_open(file.toUtf8().constData(), &m_db);
        // Without the collation on this connection, SQLite could not compare texts in columns
        // declared with it.
        JetFunctions::registerTextCollation(m_db);
    }
    ~Raw()
    {
        // Statements have to be finalized before the close, because sqlite3_close refuses a
        // connection that still has some open.
        for (auto &s : m_statements)
            sqlite3_finalize(s.second);
        sqlite3_close(m_db);
    }
    // Prepares a text on first use and hands out the same statement after that, so repeated totals
    // do not pay for preparing. The search is linear, which suits the few texts used here. The
    // object keeps ownership, and callers only reset what they get.
    sqlite3_stmt *statement(const char *sql)
    {
        for (auto &s : m_statements)
            if (s.first == sql)
                return s.second;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "raw: %s: %s\n", sql, sqlite3_errmsg(m_db));
        // The key is stored as a string, so a text is recognised by its content and not by its
        // address.
        m_statements.emplace_back(sql, st);
        return st;
    }
    // Steps the statement with the number (and the values) bound; the rows' first two columns.
    std::vector<std::pair<std::string, double>> rows(const char *sql, const std::string &nd, const std::vector<double> &numbers = {})
    {
        sqlite3_stmt *st = statement(sql);
        // The numbers take the first parameters and the document number the last, so ND must be
        // the last question mark in the statement. In the update of G35_NTF the weight is
        // parameter 1 and ND parameter 2.
        int at = 1;
        for (double n : numbers)
            sqlite3_bind_double(st, at++, n);
        sqlite3_bind_text(st, at, nd.c_str(), int(nd.size()), SQLITE_TRANSIENT);
        std::vector<std::pair<std::string, double>> result;
        // Steps until no row is left. An UPDATE gives no row, so it is carried out by the first
        // step and the result is empty.
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char *text = sqlite3_column_text(st, 0);
            // A NULL in the first column becomes an empty string, as std::string cannot be made
            // from a null pointer.
            result.emplace_back(text ? reinterpret_cast<const char *>(text) : "", sqlite3_column_double(st, 1));
        }
        sqlite3_reset(st);
        return result;
    }
    // Returns the price of one unit of the currency, OKURS divided by the KOL units it is quoted
    // for, or -1 when no row is found. Both ends of the date range are bound to the same day, so
    // only a rate of that very day counts.
    double rate(const std::string &code)
    {
        sqlite3_stmt *st = statement("SELECT OKURS, KOL FROM VALUTA WHERE KOD = ? AND DATA >= ? AND DATA <= ? ORDER BY DATA DESC LIMIT 1");
        sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kRateDate, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, kRateDate, -1, SQLITE_STATIC);
        double coeff = -1;
        if (sqlite3_step(st) == SQLITE_ROW)
            coeff = sqlite3_column_double(st, 0) / sqlite3_column_double(st, 1);
        // One step leaves the statement standing on its row. The reset ends the read and lets the
        // next code be bound.
        sqlite3_reset(st);
        return coeff;
    }
    sqlite3 *db() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    std::vector<std::pair<std::string, sqlite3_stmt *>> m_statements;
};

// Prints an error and goes on with the next statement. sqlite3_free accepts the null pointer left
// by a statement that succeeded.
void exec(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        std::fprintf(stderr, "setup: %s\n", error);
    sqlite3_free(error);
}

// The archive: 10,000 declarations of three items, the declarations "D99" and "D999" and the TIR
// carnets "T99" and "T999", their goods in the five currencies and, on the carnets, three offices.
void fillArchive(sqlite3 *db)
{
    // One transaction for all inserts; otherwise each of the tens of thousands of rows would be a
    // commit of its own.
    exec(db, "BEGIN");
    // The kind column and its value come from the program, so the headers carry the mark it uses
    // itself. The value goes into the SQL without quotes added here and must already be a valid
    // literal.
    const std::string kind = mdlGoods::DocumentKindFieldName(0).toStdString();
    const std::string filter = mdlGoods::KindFilterValue(0).toStdString();
    for (int d = 0; d < kArchive; ++d) {
        const std::string nd = "A" + std::to_string(d);
        exec(db, "INSERT INTO QENPRIM (ND, " + kind + ") VALUES ('" + nd + "', " + filter + ")");
        for (int g = 1; g <= 3; ++g)
            exec(db, "INSERT INTO QENDOP (ND, G32, G42, InvcCostCode, G35, G311) VALUES ('" + nd + "', " + std::to_string(g)
                         + ", 10, '840', 1.5, '1')");
    }
    for (int items : {99, 999}) {
        const std::string d = "D" + std::to_string(items);
        const std::string t = "T" + std::to_string(items);
        exec(db, "INSERT INTO QENPRIM (ND, " + kind + ") VALUES ('" + d + "', " + filter + ")");
        exec(db, "INSERT INTO jTIR_XX (ND) VALUES ('" + t + "')");
        // Item 1 gets currency 978, value 101.25 and weight 1.125; item 5 starts the currencies
        // again with 840. The endings .25 and .125 are exact in binary, so the sums gather no
        // rounding error.
        for (int g = 1; g <= items; ++g) {
            const std::string n = std::to_string(g);
            const std::string currency = kCurrencies[g % 5];
            const std::string value = std::to_string(100 + g % 37) + ".25";
            const std::string weight = std::to_string(g % 11) + ".125";
            exec(db, "INSERT INTO QENDOP (ND, G32, G42, InvcCostCode, G35, G311) VALUES ('" + d + "', " + n + ", " + value
                         + ", '" + currency + "', " + weight + ", '2')");
            // The same value, currency and weight as in the declaration, plus an office: items 1,
            // 2 and 3 go to offices 2, 3 and 1. Three offices and five currencies share no factor,
            // so all 15 pairs occur.
            exec(db, "INSERT INTO jGDS_XX (ND, G32, N_RECEIVER, G42, G221, G35) VALUES ('" + t + "', " + n + ", "
                         + std::to_string(g % 3 + 1) + ", " + value + ", '" + currency + "', " + weight + ")");
        }
    }
    exec(db, "COMMIT");
    // Run after the filling, so the statistics for SQLite's query planner describe the full
    // tables. The connections used for measuring are opened later.
    exec(db, "ANALYZE");
}

// A form of the boxes the totals read and write.
struct TotalsForm
{
    // Sets the document's kind and number as properties and makes a bound line edit for each
    // field. fields must contain G542, as its box is used at the end without a test.
    TotalsForm(int kind, const QString &nd, const QStringList &fields)
    {
        form.setProperty("DocId", kind);
        form.setProperty("ND", nd);
        form.setProperty("IsActivated", true);
        for (const QString &field : fields) {
            // The box is a child of the form, which deletes it; the hash only keeps a plain
            // pointer for finding it by field name.
            auto *box = new QLineEdit(&form);
            box->setObjectName(QStringLiteral("txt") + field);
            BoundBoxes::bind(box, field);
            boxes.insert(field, box);
        }
        // The three check boxes stay unchecked and are not kept in the hash.
        for (const char *name : {"OnlyOneGds", "Onlyonegd2", "Onlyonegd3"}) {
            auto *check = new QCheckBox(&form);
            check->setObjectName(QStringLiteral("chk") + QLatin1String(name));
            BoundBoxes::bind(check, QLatin1String(name));
        }
        boxes.value(QStringLiteral("G542"))->setText(QStringLiteral("17.12.2026"));
    }
    // A QWidget cannot be copied, so neither can this struct, and main holds its forms through
    // unique_ptr.
    QWidget form;
    QHash<QString, QLineEdit *> boxes;
};

// The boxes for the declaration's three F9 totals. G221_BUK holds the target currency, which main
// sets to 978.
const QStringList kDeclarationBoxes {QStringLiteral("G542"), QStringLiteral("G221_BUK"), QStringLiteral("G222"),
                                     QStringLiteral("G42"), QStringLiteral("InvcCostCode"), QStringLiteral("G05"),
                                     QStringLiteral("G35_NTF")};
const QStringList kTirBoxes {QStringLiteral("G542"), QStringLiteral("N_RECEIVER"), QStringLiteral("G42"), QStringLiteral("G221"),
                             QStringLiteral("G35_NTF"), QStringLiteral("G35_NTFR"), QStringLiteral("G35_NTFS"),
                             QStringLiteral("G35_NTFT"), QStringLiteral("G222"), QStringLiteral("G222_NTFR"),
                             QStringLiteral("G222_NTFS"), QStringLiteral("G222_NTFT")};

// --- the bare side: the statements the routines run, bound and stepped ---

// The groups' sums in the target currency at the archive's rates; a group's code follows its last "|".
double bareConverted(Raw &raw, const std::vector<std::pair<std::string, double>> &groups, const std::string &target)
{
    // Looked up once for all groups, since the target is the same for each.
    const double targetCoeff = raw.rate(target);
    double total = 0;
    for (const auto &[key, sum] : groups) {
        // "2|840" gives "840". A key without the bar also works: rfind returns npos, adding 1
        // wraps to 0, and the whole key is the code.
        const std::string code = key.substr(key.rfind('|') + 1);
        // A group already in the target currency is added as it is, without a look-up. Others go
        // through the coefficients: with 90 for the group and 100 for the target, a sum of 200
        // adds 180.
        total += code == target ? sum : sum * raw.rate(code) / targetCoeff;
    }
    return total;
}

// The first statement only passes over the currencies and its rows are dropped. The second sums
// the value per currency, leaving out empty and zero values, and the sums are converted into 978,
// the currency set in the declaration's box.
double bareCost(Raw &raw, const std::string &nd)
{
    raw.rows("SELECT InvcCostCode AS G221_BUK FROM QENDOP WHERE ND = ? GROUP BY InvcCostCode", nd);
    const auto groups = raw.rows("SELECT InvcCostCode, SUM(G42) AS SUMMA FROM QENDOP WHERE ND = ? AND (G42 IS NOT NULL) "
                                 "AND G42 <> 0 GROUP BY InvcCostCode",
                                 nd);
    return bareConverted(raw, groups, "978");
}

// Reads the header's flag, sums the weight and writes it back to the header. The constants 0 and
// '' fill the column that is not needed, because rows() returns a text first and a number second.
void bareWeight(Raw &raw, const std::string &nd)
{
    raw.rows("SELECT OnlyOneGds, 0 FROM QENPRIM WHERE ND = ?", nd);
    const auto sum = raw.rows("SELECT '', SUM(G35) FROM QENDOP WHERE ND = ?", nd);
    // An aggregate without GROUP BY returns exactly one row even for no goods, so at(0) is valid
    // there, and the NULL sum is then read as 0.
    raw.rows("UPDATE QENPRIM SET G35_NTF = ? WHERE ND = ?", nd, {sum.at(0).second});
}

void bareCount(Raw &raw, const std::string &nd)
{
    raw.rows("SELECT '', COUNT(*) FROM QENDOP WHERE ND = ?", nd);
}

// The weight is summed per office, the value per office and currency, which makes up to 15 groups.
// bareConverted drops the office from the key and adds everything into one total, as only the work
// is of interest here.
void bareOffices(Raw &raw, const std::string &nd)
{
    raw.rows("SELECT N_RECEIVER, SUM(G35) FROM jGDS_XX WHERE ND = ? GROUP BY N_RECEIVER", nd);
    const auto groups = raw.rows("SELECT N_RECEIVER || '|' || G221, SUM(G42) FROM jGDS_XX WHERE ND = ? AND (G42 IS NOT NULL) "
                                 "AND G42 <> 0 GROUP BY N_RECEIVER, G221",
                                 nd);
    bareConverted(raw, groups, "840");
}

// --- the program's side ---

void f9(TotalsForm &f, const char *field)
{
    mdlEditAuto::AutoFillGrafa(&f.form, QLatin1String(field), false);
}

// Runs the weight over the offices first and then the value; the box passed in tells the routine
// which one. total is handed to both calls and not read afterwards.
void officeTotals(TotalsForm &f)
{
    double total = 0;
    mdlTotal::AutoTotalReceivers(&f.form, f.boxes.value(QStringLiteral("G35_NTF")), total);
    mdlTotal::AutoTotalReceivers(&f.form, f.boxes.value(QStringLiteral("G222")), total);
}

// Medians of both sides taking turns.
std::pair<double, double> compare(const std::function<void()> &project, const std::function<void()> &bare)
{
    std::vector<double> p;
    std::vector<double> b;
    for (int run = 0; run < kRuns; ++run) {
        // Each entry is the time of kRepeats calls, so the medians returned are for 20 totals and
        // not for one. The goals compare such figures only with each other.
        p.push_back(bench::timedMs([&] { for (int i = 0; i < kRepeats; ++i) project(); }));
        b.push_back(bench::timedMs([&] { for (int i = 0; i < kRepeats; ++i) bare(); }));
    }
    return {bench::median(p), bench::median(b)};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Any message is printed and answered with No, so the run does not wait for a user who is not
    // there.
    MessageSeam::setAnswerer([](const MessageSeam::Request &r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return MessageSeam::Answer {MessageSeam::No};
    });
    QTemporaryDir dir;
    const QString qen = dir.filePath(QStringLiteral("QEN.db"));
    const QString vrk = dir.filePath(QStringLiteral("VRK.db"));
    if (!SchemaTemplates::createFromScript(QStringLiteral("QEN"), qen) || !SchemaTemplates::createFromScript(QStringLiteral("VRK"), vrk)) {
        std::fprintf(stderr, "no schema\n");
        return 1;
    }
    {
        // The inner block closes this connection before the program opens the same file.
        Raw setup(qen);
        fillArchive(setup.db());
    }
    gArchiveDb = std::make_unique<Database>();
    gVrkDb = std::make_unique<Database>();
    if (!gArchiveDb->open(qen) || !gVrkDb->open(vrk))
        return 1;
    // KOL is 1, so OKURS is directly the price of one unit, taken from the same position in kRates
    // as the code in kCurrencies.
    for (int c = 0; c < 5; ++c)
        CurrencyDb::run(gVrkDb.get(), QStringLiteral("INSERT INTO VALUTA (KOD, KOL, OKURS, DATA) VALUES (?, 1, ?, ?)"),
                        {QLatin1String(kCurrencies[c]), kRates[c], QDate(2026, 12, 17)});
    Raw raw(qen);

    // One total to measure: the program's routine and the bare statements, each called with the
    // number of items that picks the declaration or carnet.
    struct Row
    {
        const char *name;
        std::function<void(int items)> project;
        std::function<void(int items)> bare;
    };
    // Keyed by the number of items, 99 or 999. The forms are made once, so building them is not
    // part of any figure.
    std::map<int, std::unique_ptr<TotalsForm>> declarations;
    std::map<int, std::unique_ptr<TotalsForm>> carnets;
    for (int items : {99, 999}) {
        declarations[items] = std::make_unique<TotalsForm>(gcDeclEx, QStringLiteral("D%1").arg(items), kDeclarationBoxes);
        // The target currency must be the one bareCost converts into, or the two sides would do
        // different work.
        declarations[items]->boxes.value(QStringLiteral("G221_BUK"))->setText(QStringLiteral("978"));
        carnets[items] = std::make_unique<TotalsForm>(gcTirEx, QStringLiteral("T%1").arg(items), kTirBoxes);
    }
    TestDocumentHost host(gcDeclEx, QStringLiteral("D999"));
    // The lambdas hold the forms, the host and the raw connection by reference, so those must be
    // declared first and outlive the table. The weight total first points the host at its
    // declaration; since 999 is measured last, the host ends on D999 again.
    const Row rows[] = {
        {"F9 on G222 (value, 5 currencies)", [&](int n) { f9(*declarations[n], "G222"); },
         [&](int n) { bareCost(raw, "D" + std::to_string(n)); }},
        {"F9 on G35_NTF (gross weight)", [&](int n) { host.nd = QStringLiteral("D%1").arg(n); f9(*declarations[n], "G35_NTF"); },
         [&](int n) { bareWeight(raw, "D" + std::to_string(n)); }},
        {"F9 on G05 (items)", [&](int n) { f9(*declarations[n], "G05"); }, [&](int n) { bareCount(raw, "D" + std::to_string(n)); }},
        {"TIR office totals (weight, value)", [&](int n) { officeTotals(*carnets[n]); },
         [&](int n) { bareOffices(raw, "T" + std::to_string(n)); }},
    };
    for (const Row &row : rows) {
        std::map<int, double> project;
        for (int items : {99, 999}) {
            const auto [p, b] = compare([&] { row.project(items); }, [&] { row.bare(items); });
            // Only the program's time is kept for both sizes, for the check on growth after the
            // loop.
            project[items] = p;
            // The comparison with the bare side is judged at the large size alone. The run with 99
            // items serves the growth check.
            if (items == 999) {
                bench::goal((std::string(row.name) + ", 999 items x20").c_str(), p, b, 1.5);
            }
        }
        // linear in the goods: 999 items cost at most ten times 99 items (1.5 times that allowed)
        bench::goal((std::string(row.name) + ", 999 vs 10 x 99 items").c_str(), project[999], 10 * project[99], 1.5);
    }
    // Shows what the last calls left in the boxes, so a total that came out empty or wrong can be
    // seen beside the times.
    std::printf("declaration D999: G222 %s, G05 %s; carnet T999: G35_NTF %s, G222 %s\n",
                qPrintable(declarations[999]->boxes.value(QStringLiteral("G222"))->text()),
                qPrintable(declarations[999]->boxes.value(QStringLiteral("G05"))->text()),
                qPrintable(carnets[999]->boxes.value(QStringLiteral("G35_NTF"))->text()),
                qPrintable(carnets[999]->boxes.value(QStringLiteral("G222"))->text()));
    gArchiveDb.reset();
    gVrkDb.reset();
    return 0;
}
