// The database layer against the bare SQLite C API, on the same schema, the
// same pragmas and the same data: inserts, reads, finds and translated
// statements. Run by hand: build/default/bench/bench_database [documents]
// (or through bench/run-all); each goal is printed as a GOAL line.
#include "BenchClock.h"
#include "foundation/db/Database.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"

#include <QCoreApplication>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

const int goodsPerDocument = 10;

const char *const schema[] = {
    "CREATE TABLE QENPRIM (Counter INTEGER PRIMARY KEY, ND VARCHAR(30), G07 DATETIME, G33 VARCHAR(10), "
    "G011 VARCHAR(2), G022 VARCHAR(150), G14 VARCHAR(150), G221 VARCHAR(3), G222 DOUBLE, G35 DOUBLE, "
    "PRIZ BOOLEAN)",
    "CREATE TABLE QENDOP (Counter INTEGER PRIMARY KEY, ND VARCHAR(30), G32 SMALLINT, G33 VARCHAR(10), "
    "G31 VARCHAR(250), G35 DOUBLE, G38 DOUBLE, G42 DOUBLE, G41 VARCHAR(3), G07 DATETIME)",
    "CREATE INDEX QENPRIM_ND ON QENPRIM (ND)",
    "CREATE INDEX QENDOP_ND ON QENDOP (ND)",
};

const char *const insertHeader =
    "INSERT INTO QENPRIM (ND, G07, G33, G011, G022, G14, G221, G222, G35, PRIZ) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
const char *const insertGood =
    "INSERT INTO QENDOP (ND, G32, G33, G31, G35, G38, G42, G41, G07) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

// One document's data: the values of the program, which both sides start from.
struct Header
{
    QVariantList values;
};

struct Good
{
    QVariantList values;
};

struct Data
{
    std::vector<Header> headers;
    std::vector<Good> goods;
};

std::string utf8(const QString &s)
{
    return s.toStdString();
}

QString ndOf(int doc)
{
    return QStringLiteral("10130010/211226/%1").arg(doc, 7, 10, QLatin1Char('0'));
}

Header makeHeader(int doc)
{
    Header h;
    const QDateTime g07(QDate(2026, 1, 1).addDays(doc % 365), QTime(9, doc % 60, 0));
    const QString texts[] = {ndOf(doc), QStringLiteral("%1").arg(8400000000LL + doc), QStringLiteral("ТТ"),
                             QStringLiteral("ООО «Отправитель %1», г. Минск").arg(doc),
                             QStringLiteral("ООО «Декларант», 123456, г. Москва, ул. Ленина, д. %1").arg(doc % 97),
                             QStringLiteral("RUB")};
    h.values = {texts[0], g07, texts[1], texts[2], texts[3], texts[4], texts[5], doc * 10.25, doc * 1.5, bool(doc % 2)};
    return h;
}

Good makeGood(int doc, int row)
{
    Good g;
    const QDateTime g07(QDate(2026, 1, 1).addDays(doc % 365), QTime(9, 0, 0));
    const QString texts[] = {ndOf(doc), QStringLiteral("%1").arg(8471300000LL + row * 101 + doc % 1000),
                             QStringLiteral("Товар %1: машины вычислительные портативные, масса не более 10 кг").arg(row),
                             QStringLiteral("796")};
    g.values = {texts[0], row, texts[1], texts[2], row * 2.5, row * 2.25, doc + row * 0.01, texts[3], g07};
    return g;
}

Data makeData(int documents, bool withGoods = true)
{
    Data d;
    for (int doc = 1; doc <= documents; ++doc) {
        d.headers.push_back(makeHeader(doc));
        for (int row = 1; withGoods && row <= goodsPerDocument; ++row)
            d.goods.push_back(makeGood(doc, row));
    }
    return d;
}

// Processor time of the process (bench/BenchClock.h): other programs running
// at the same time change it far less than they change the time on the clock.
double timed(const std::function<void()> &work)
{
    const double start = bench::cpuMs();
    work();
    return bench::cpuMs() - start;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void check(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "failed: %s: %d %s\n", what, PendingError::number(), qPrintable(PendingError::description()));
    std::exit(1);
}

// ---- the bare C API ------------------------------------------------------

sqlite3 *rawOpen(const QString &file)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK, "sqlite3_open");
    sqlite3_busy_timeout(db, 2000);
    check(JetFunctions::registerTextCollation(db), "the text collation");
    for (const char *p : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"})
        check(sqlite3_exec(db, p, nullptr, nullptr, nullptr) == SQLITE_OK, p);
    return db;
}

void rawExec(sqlite3 *db, const char *sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
}

sqlite3_stmt *rawPrepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK, sql);
    return st;
}

void rawText(sqlite3_stmt *st, int index, const std::string &text)
{
    sqlite3_bind_text(st, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void rawRun(sqlite3_stmt *st)
{
    check(sqlite3_step(st) == SQLITE_DONE, "sqlite3_step");
    sqlite3_reset(st);
}

// The texts bound to a statement's parameters, encoded into buffers kept
// from row to row (SQLite reads them in place until the next bind).
struct RawTexts
{
    std::vector<std::string> buffers;
    std::string &of(int index)
    {
        if (size_t(index) > buffers.size())
            buffers.resize(size_t(index));
        return buffers[size_t(index - 1)];
    }
};

void rawBindText(sqlite3_stmt *st, int index, const QString &text, RawTexts &texts)
{
    std::string &utf8 = texts.of(index);
    QStringEncoder encoder(QStringEncoder::Utf8);
    utf8.resize(size_t(encoder.requiredSpace(text.size())));
    char *const start = utf8.data();
    const char *end = encoder.appendToBuffer(start, text);
    sqlite3_bind_text(st, index, start, int(end - start), SQLITE_STATIC);
}

// 'yyyy-mm-dd hh:mm:ss' written by its digits.
void rawBindDate(sqlite3_stmt *st, int index, const QDateTime &moment, RawTexts &texts)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    std::string &text = texts.of(index);
    text.assign("0000-00-00 00:00:00");
    auto put = [&text](size_t at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + size_t(i)] = char('0' + value % 10);
    };
    put(0, d.year(), 4);
    put(5, d.month(), 2);
    put(8, d.day(), 2);
    put(11, t.hour(), 2);
    put(14, t.minute(), 2);
    put(17, t.second(), 2);
    sqlite3_bind_text(st, index, text.data(), int(text.size()), SQLITE_STATIC);
}

// A value of the program bound as the table stores it: texts in UTF-8, dates
// as 'yyyy-mm-dd hh:mm:ss', Booleans as -1 and 0.
void rawBind(sqlite3_stmt *st, int index, const QVariant &v, RawTexts &texts)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        rawBindText(st, index, *static_cast<const QString *>(v.constData()), texts);
        break;
    case QMetaType::QDateTime:
        rawBindDate(st, index, *static_cast<const QDateTime *>(v.constData()), texts);
        break;
    case QMetaType::Bool:
        sqlite3_bind_int(st, index, v.toBool() ? -1 : 0);
        break;
    case QMetaType::Double:
        sqlite3_bind_double(st, index, v.toDouble());
        break;
    default:
        sqlite3_bind_int64(st, index, v.toLongLong());
    }
}

// One row from the values both sides start from.
void rawInsert(sqlite3_stmt *st, const QVariantList &values, RawTexts &texts)
{
    for (int i = 0; i < values.size(); ++i)
        rawBind(st, i + 1, values.at(i), texts);
    rawRun(st);
}

// Documents are written a hundred to a transaction, headers and their goods: the documents from
// first up to (not including) end, a whole number of transactions.
void rawInsertSome(sqlite3 *db, const Data &d, size_t first, size_t end)
{
    sqlite3_stmt *h = rawPrepare(db, insertHeader);
    sqlite3_stmt *g = rawPrepare(db, insertGood);
    RawTexts headerTexts, goodTexts;
    for (size_t doc = first; doc < end; ++doc) {
        if (doc % 100 == 0)
            rawExec(db, "BEGIN IMMEDIATE");
        rawInsert(h, d.headers[doc].values, headerTexts);
        for (size_t r = doc * goodsPerDocument; r < (doc + 1) * goodsPerDocument && r < d.goods.size(); ++r)
            rawInsert(g, d.goods[r].values, goodTexts);
        if (doc % 100 == 99 || doc + 1 == end)
            rawExec(db, "COMMIT");
    }
    sqlite3_finalize(h);
    sqlite3_finalize(g);
}

void rawInsertAll(sqlite3 *db, const Data &d)
{
    rawInsertSome(db, d, 0, d.headers.size());
}

// What a column holds, told once from its declared type, as a program on the
// C API would tell it to make its values.
enum class RawColumn { Plain, Date, Boolean };

RawColumn rawColumnOf(sqlite3_stmt *st, int c)
{
    const char *declared = sqlite3_column_decltype(st, c);
    if (declared && sqlite3_stricmp(declared, "DATETIME") == 0)
        return RawColumn::Date;
    if (declared && sqlite3_stricmp(declared, "BOOLEAN") == 0)
        return RawColumn::Boolean;
    return RawColumn::Plain;
}

// 'yyyy-mm-dd hh:mm:ss' read by its digits.
QDateTime rawDate(const unsigned char *t, int size)
{
    if (size != 19)
        return QDateTime();
    auto n = [t](int at, int digits) {
        int v = 0;
        for (int i = 0; i < digits; ++i)
            v = v * 10 + (t[at + i] - '0');
        return v;
    };
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)));
}

// A column's value as the program's value of its type: texts as QString,
// dates as QDateTime, Booleans as bool, numbers as they are.
QVariant rawValue(sqlite3_stmt *st, int c, RawColumn kind)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        if (kind == RawColumn::Boolean)
            return sqlite3_column_int64(st, c) != 0;
        return int(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, c);
    case SQLITE_TEXT: {
        const unsigned char *text = sqlite3_column_text(st, c);
        const int size = sqlite3_column_bytes(st, c);
        if (kind == RawColumn::Date)
            return rawDate(text, size);
        return QString::fromUtf8(reinterpret_cast<const char *>(text), size);
    }
    default:
        return QVariant();
    }
}

long long sumOf(const QVariant &v);

// Every row into memory, every field of every row read once and made into
// the value the program reads (as the recordset makes it).
long long rawReadAll(sqlite3 *db, const char *table)
{
    const std::string sql = std::string("SELECT rowid, * FROM ") + table;
    sqlite3_stmt *st = rawPrepare(db, sql.c_str());
    std::vector<std::vector<QVariant>> rows;
    const int columns = sqlite3_column_count(st);
    std::vector<RawColumn> kinds;
    for (int c = 0; c < columns; ++c)
        kinds.push_back(rawColumnOf(st, c));
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(rawValue(st, c, kinds[size_t(c)]));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    long long sum = 0;
    for (const auto &row : rows)
        for (const QVariant &v : row)
            sum += sumOf(v);
    return sum;
}

void rawStatements(sqlite3 *db, const std::vector<QString> &sqliteTexts)
{
    rawExec(db, "BEGIN IMMEDIATE");
    for (const QString &sql : sqliteTexts)
        rawExec(db, sql.toUtf8().constData());
    rawExec(db, "COMMIT");
}

// ---- the database layer --------------------------------------------------

void ourOpen(Database &db, const QString &file)
{
    Database::Options create;
    create.create = true;
    check(db.open(file, create), "Database::open");
}

void ourSchema(Database &db)
{
    for (const char *sql : schema)
        check(db.execute(QString::fromLatin1(sql)), sql);
}

void ourInsertAll(Database &db, const Data &d)
{
    const QString header = QString::fromLatin1(insertHeader);
    const QString good = QString::fromLatin1(insertGood);
    for (size_t doc = 0; doc < d.headers.size(); ++doc) {
        if (doc % 100 == 0)
            check(db.beginTrans(), "beginTrans");
        check(db.execute(header, d.headers[doc].values), "insert header");
        for (size_t r = doc * goodsPerDocument; r < (doc + 1) * goodsPerDocument && r < d.goods.size(); ++r)
            check(db.execute(good, d.goods[r].values), "insert good");
        if (doc % 100 == 99 || doc + 1 == d.headers.size())
            check(db.commitTrans(), "commitTrans");
    }
}

void addRecord(Recordset &rs, const QStringList &names, const QVariantList &values)
{
    check(rs.addNew(), "addNew");
    for (int i = 0; i < names.size(); ++i)
        check(rs.setValue(names.at(i), values.at(i)), "setValue");
    check(rs.update(), "update");
}

// The documents from first up to (not including) end, as the raw side writes them.
void ourAddNewSome(Database &db, const Data &d, size_t first, size_t end)
{
    const QStringList headerNames = QStringLiteral("ND G07 G33 G011 G022 G14 G221 G222 G35 PRIZ").split(QLatin1Char(' '));
    const QStringList goodNames = QStringLiteral("ND G32 G33 G31 G35 G38 G42 G41 G07").split(QLatin1Char(' '));
    auto headers = Recordset::open(db, QStringLiteral("SELECT * FROM QENPRIM WHERE Counter = 0"));
    auto goods = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP WHERE Counter = 0"));
    check(headers && goods, "Recordset::open");
    for (size_t doc = first; doc < end; ++doc) {
        if (doc % 100 == 0)
            check(db.beginTrans(), "beginTrans");
        addRecord(*headers, headerNames, d.headers[doc].values);
        for (size_t r = doc * goodsPerDocument; r < (doc + 1) * goodsPerDocument; ++r)
            addRecord(*goods, goodNames, d.goods[r].values);
        if (doc % 100 == 99 || doc + 1 == end) {
            check(db.commitTrans(), "commitTrans");
            // as the import from a disk does: the added rows need not stay in memory
            headers->releaseRows();
            goods->releaseRows();
        }
    }
}

long long sumOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().size();
    case QMetaType::QDateTime: return v.toDateTime().date().day();
    case QMetaType::Bool: return v.toBool();
    default: return v.toLongLong();
    }
}

long long ourReadAll(Database &db, const QString &table, int type)
{
    auto rs = Recordset::open(db, table, type);
    check(bool(rs), "Recordset::open");
    long long sum = 0;
    const int fields = rs->fieldCount();
    for (; !rs->isEOF(); rs->moveNext())
        for (int i = 0; i < fields; ++i)
            sum += sumOf(rs->value(i));
    return sum;
}

void ourStatements(Database &db, const std::vector<QString> &jetTexts)
{
    check(db.beginTrans(), "beginTrans");
    for (const QString &sql : jetTexts)
        check(db.execute(sql), "execute");
    check(db.commitTrans(), "commitTrans");
}

// ---- statement texts ----------------------------------------------------

// Jet texts and the SQLite texts they stand for; `kinds` distinct texts in all.
void statementTexts(int count, int kinds, int salt, std::vector<QString> &jet, std::vector<QString> &sqlite)
{
    for (int i = 0; i < count; ++i) {
        const int n = salt + i % kinds;
        jet.push_back(QStringLiteral("UPDATE [QENPRIM] SET G35 = Nz(G35, 0) + 1, PRIZ = TRUE "
                                     "WHERE Counter = %1 AND G07 < #12/31/2030# AND G221 Like 'RU*'").arg(n));
        sqlite.push_back(QStringLiteral("UPDATE QENPRIM SET G35 = coalesce(G35, 0) + 1, PRIZ = -1 "
                                        "WHERE Counter = %1 AND G07 < '2030-12-31 00:00:00' AND G221 LIKE 'RU%'").arg(n));
    }
}

double translateOnly(int count, int kinds, int salt)
{
    return timed([&] {
        for (int i = 0; i < count; ++i)
            JetSql::translate(QStringLiteral("SELECT TOP 5 ND, Format(G07, 'dd.mm.yyyy') AS D FROM QENPRIM "
                                             "WHERE ND Like '1013*' AND G07 >= #01/01/2026# AND Counter > %1 "
                                             "ORDER BY [G07] DESC").arg(salt + i % kinds));
    });
}

// ---- the table -----------------------------------------------------------

struct Files
{
    explicit Files(const QTemporaryDir &dir) : m_dir(dir) {}
    ~Files() { closeRaw(); }

    // Fresh, empty files for both sides.
    void fresh(const QString &tag)
    {
        closeRaw();
        ourOpen(ours, m_dir.filePath(QStringLiteral("ours-") + tag + QStringLiteral(".db")));
        ourSchema(ours);
        raw = rawOpen(m_dir.filePath(QStringLiteral("raw-") + tag + QStringLiteral(".db")));
        // the same schema: its texts under the text collation, as the database layer declares them
        for (const char *sql : schema)
            rawExec(raw, JetSql::translate(QString::fromLatin1(sql)).sql.toUtf8().constData());
    }
    void closeRaw()
    {
        if (raw)
            sqlite3_close(raw);
        raw = nullptr;
    }

    const QTemporaryDir &m_dir;
    Database ours;
    sqlite3 *raw = nullptr;
};

constexpr int kRuns = 5;

// Both sides run in turn, five times; the medians.
struct Pair
{
    double ours = 0, raw = 0;
};

Pair medians(const std::function<void(int)> &ours, const std::function<void(int)> &raw)
{
    std::vector<double> a, b;
    for (int run = 0; run < kRuns; ++run) {
        a.push_back(timed([&] { ours(run); }));
        b.push_back(timed([&] { raw(run); }));
    }
    return {median(a), median(b)};
}

// The run whose ratio is the worst of five: a goal that must hold in each run.
// Inside a run the two sides take turns part by part (a table each), so a slow
// moment of the shared machine falls on both.
Pair worst(const std::vector<std::function<void()>> &ours, const std::vector<std::function<void()>> &raw)
{
    Pair out;
    for (int run = 0; run < kRuns; ++run) {
        Pair p;
        for (size_t part = 0; part < ours.size(); ++part) {
            p.ours += timed(ours[part]);
            p.raw += timed(raw[part]);
        }
        if (run == 0 || p.ours / p.raw > out.ours / out.raw)
            out = p;
    }
    return out;
}


// Headers only, the document numbers stored out of their order: the row of
// document d is not the d-th row of the table.
Data makeScrambledHeaders(int documents)
{
    Data d;
    for (int i = 0; i < documents; ++i)
        d.headers.push_back(makeHeader(1 + int((qint64(i) * 4999) % documents)));
    return d;
}

// As a save writes between two look-ups: one header changed, through each
// side's own connection (kept keys and counts of the recordsets go stale).
void saveOne(Files &f, int documents, int run)
{
    const int counter = 1 + (run * 31) % documents;
    check(f.ours.execute(QStringLiteral("UPDATE QENPRIM SET G35 = G35 + 1 WHERE Counter = ?"), {counter}), "update");
    const std::string sql = "UPDATE QENPRIM SET G35 = G35 + 1 WHERE Counter = " + std::to_string(counter);
    rawExec(f.raw, sql.c_str());
}

// One look-up of a document by its number as a program on the C API does it at
// once: the SELECT prepared, run and ended.
long long rawFindOnce(sqlite3 *db, int doc)
{
    sqlite3_stmt *st = rawPrepare(db, "SELECT rowid FROM QENPRIM WHERE ND = ?1");
    rawText(st, 1, utf8(ndOf(doc)));
    const long long rowid = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return rowid;
}

long long ourFindOnce(Recordset &rs, int doc)
{
    check(rs.findFirst(QStringLiteral("ND = '") + ndOf(doc) + QLatin1Char('\'')), "findFirst");
    return rs.noMatch() ? 0 : rs.value(0).toLongLong();
}

// The finds of 1000 documents, the first on a recordset just opened after a
// save, the others on the same recordset; each side's figures are medians of
// the first finds and of the rest, over twenty recordsets in each of five runs.
struct FindTimes
{
    double firstOurs = 0, firstRaw = 0, ours = 0, raw = 0;
    long long check = 0;
};

FindTimes findTimes(Files &f, int documents, int finds)
{
    const int recordsets = 20;
    std::vector<double> firstOurs, firstRaw, restOurs, restRaw;
    FindTimes out;
    long long checkRaw = 0;
    for (int run = 0; run < kRuns; ++run) {
        double ours = 0, raw = 0;
        for (int k = 0; k < recordsets; ++k) {
            const int salt = (run * recordsets + k) * finds;
            auto doc = [&](int i) { return 1 + int((qint64(salt + i) * 7919) % documents); };
            saveOne(f, documents, salt);
            auto rs = Recordset::open(f.ours, QStringLiteral("QENPRIM"));
            check(bool(rs), "Recordset::open");
            firstOurs.push_back(timed([&] { out.check += ourFindOnce(*rs, doc(0)); }));
            firstRaw.push_back(timed([&] { checkRaw += rawFindOnce(f.raw, doc(0)); }));
            ours += timed([&] {
                for (int i = 1; i < finds; ++i)
                    out.check += ourFindOnce(*rs, doc(i));
            });
            raw += timed([&] {
                sqlite3_stmt *st = rawPrepare(f.raw, "SELECT rowid FROM QENPRIM WHERE ND = ?1");
                for (int i = 1; i < finds; ++i) {
                    rawText(st, 1, utf8(ndOf(doc(i))));
                    if (sqlite3_step(st) == SQLITE_ROW)
                        checkRaw += sqlite3_column_int64(st, 0);
                    sqlite3_reset(st);
                }
                sqlite3_finalize(st);
            });
        }
        restOurs.push_back(ours / recordsets);
        restRaw.push_back(raw / recordsets);
    }
    if (out.check != checkRaw)
        std::fprintf(stderr, "finds differ: %lld against %lld\n", out.check, checkRaw);
    check(out.check == checkRaw, "the finds of both sides give the same rows");
    out.firstOurs = median(firstOurs);
    out.firstRaw = median(firstRaw);
    out.ours = median(restOurs);
    out.raw = median(restRaw);
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;
    // A second argument runs one part alone: add, read, find or statements.
    const std::string part = argc > 2 ? argv[2] : "";
    auto runs = [&part](const char *name) { return part.empty() || part == name; };
    const int finds = 1000;
    const int statements = 1000;
    QTemporaryDir dir;
    const Data data = makeData(documents);
    Files files(dir);
    std::printf("%d headers, %zu goods rows; processor time, median of %d runs\n", documents, data.goods.size(), kRuns);

    // Inside each run the sides take turns five hundred documents at a time, so a slow moment of
    // the shared machine falls on both.
    std::vector<double> addOurs, addRaw;
    const size_t slice = 500;
    for (int run = 0; run < kRuns && runs("add"); ++run) {
        files.fresh(QStringLiteral("add%1").arg(run));
        double ours = 0, raw = 0;
        for (size_t first = 0; first < data.headers.size(); first += slice) {
            const size_t end = std::min(first + slice, data.headers.size());
            ours += timed([&] { ourAddNewSome(files.ours, data, first, end); });
            raw += timed([&] { rawInsertSome(files.raw, data, first, end); });
        }
        addOurs.push_back(ours);
        addRaw.push_back(raw);
    }
    if (runs("add"))
        bench::goal("Recordset addNew/update, headers and goods rows", median(addOurs), median(addRaw), 1.3);

    files.fresh(QStringLiteral("read"));
    const double insOurs = timed([&] { ourInsertAll(files.ours, data); });
    const double insRaw = timed([&] { rawInsertAll(files.raw, data); });
    std::printf("insert, Database::execute with values: %.1f ms, C API %.1f ms (%.2f)\n", insOurs, insRaw, insOurs / insRaw);

    Database &ours = files.ours;
    sqlite3 *raw = files.raw;
    long long checkOurs = 0, checkRaw = 0;
    const std::vector<std::function<void()>> rawRead {
        [&] { checkRaw += rawReadAll(raw, "QENPRIM"); },
        [&] { checkRaw += rawReadAll(raw, "QENDOP"); },
    };
    if (runs("read")) {
        const Pair dynaset = worst({[&] { checkOurs += ourReadAll(ours, QStringLiteral("QENPRIM"), Recordset::Dynaset); },
                                    [&] { checkOurs += ourReadAll(ours, QStringLiteral("QENDOP"), Recordset::Dynaset); }},
                                   rawRead);
        bench::goal("recordset read of every field, dynaset (worst of 5 runs)", dynaset.ours, dynaset.raw, 1.3);
        const Pair snapshot = worst(
            {[&] { checkOurs += ourReadAll(ours, QStringLiteral("SELECT * FROM QENPRIM"), Recordset::Snapshot); },
             [&] { checkOurs += ourReadAll(ours, QStringLiteral("SELECT * FROM QENDOP"), Recordset::Snapshot); }},
            rawRead);
        bench::goal("recordset read of every field, snapshot (worst of 5 runs)", snapshot.ours, snapshot.raw, 1.3);
    }

    // The finds of a journal or a grid: the same table at two sizes, the
    // documents stored out of their numbers' order (as an archive fills over
    // the years and takes other workstations' documents), in files of their own.
    if (runs("find")) {
        const int bigDocuments = documents * goodsPerDocument;
        Files small(dir), big(dir);
        small.fresh(QStringLiteral("find10"));
        big.fresh(QStringLiteral("find100"));
        for (Files *f : {&small, &big}) {
            const int n = f == &small ? documents : bigDocuments;
            const Data findData = makeScrambledHeaders(n);
            ourInsertAll(f->ours, findData);
            rawInsertAll(f->raw, findData);
        }
        const FindTimes find10 = findTimes(small, documents, finds);
        const FindTimes find100 = findTimes(big, bigDocuments, finds);
        const std::string rows10 = std::to_string(documents), rows100 = std::to_string(bigDocuments);
        bench::goal(("first findFirst on a freshly opened recordset, " + rows10 + " rows").c_str(), find10.firstOurs,
                    find10.firstRaw, 5.0);
        bench::goal(("first findFirst on a freshly opened recordset, " + rows100 + " rows").c_str(), find100.firstOurs,
                    find100.firstRaw, 5.0);
        bench::goal(("first findFirst, " + rows100 + " rows against " + rows10).c_str(), find100.firstOurs,
                    find10.firstOurs, 1.2);
        bench::goal(("findFirst x1000 after the first, " + rows10 + " rows").c_str(), find10.ours, find10.raw, 2.0);
        bench::goal(("findFirst x1000 after the first, " + rows100 + " rows").c_str(), find100.ours, find100.raw, 2.0);
        bench::goal(("findFirst x1000 after the first, " + rows100 + " rows against " + rows10).c_str(), find100.ours,
                    find10.ours, 1.2);
        checkOurs += find10.check + find100.check;
    }

    // Distinct texts are new in every run; the repeated ones are the same ten throughout.
    auto texts = [&](int kinds, int salt, bool jet) {
        std::vector<QString> j, q;
        statementTexts(statements, kinds, salt, j, q);
        return jet ? j : q;
    };
    if (runs("statements")) {
        const Pair distinct = medians([&](int run) { ourStatements(ours, texts(statements, 1 + run * statements, true)); },
                                      [&](int run) { rawStatements(raw, texts(statements, 1 + run * statements, false)); });
        bench::goal("1000 distinct Jet statements", distinct.ours, distinct.raw, 1.5);
        const Pair repeated = medians([&](int) { ourStatements(ours, texts(10, 5001, true)); },
                                      [&](int) { rawStatements(raw, texts(10, 5001, false)); });
        std::printf("1000 Jet statements, 10 texts repeated: %.1f ms, C API %.1f ms\n", repeated.ours, repeated.raw);
        const double trDistinct = bench::medianMs([&] { static int run = 0; translateOnly(statements, statements, 100000 + run++ * statements); });
        const double trRepeated = bench::medianMs([&] { translateOnly(statements, 10, 200000); });
        std::printf("translation alone, 1000 texts: distinct %.1f ms, repeated (cached) %.1f ms\n", trDistinct, trRepeated);
    }
    std::printf("checks: %lld %lld\n", checkOurs, checkRaw);
    return 0;
}
