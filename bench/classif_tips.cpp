// One keystroke's tip search in the customs-office box (the office in force
// whose short name begins with the typed text) over 5,000 offices, against the
// bare indexed SELECT of the first short name from the text on, same rows,
// same connection. Run by hand: build/default/bench/bench_classif_tips [offices]
#include "BenchClock.h"

#include "reference/tips/mdlClassificatorTips.h"

#include "foundation/db/Database.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// fill() picks a stem with i % 20 while keystrokes() walks the whole array, so the literal 20
// there has to equal the number of entries here. A stem beyond it would be typed without any
// office behind it.
const char *const kStems[] = {"Шереметьевская", "Балтийская", "Псковская", "Смоленская", "Брянская",
                              "Калининградская", "Владивостокская", "Читинская", "Бурятская", "Алтайская",
                              "Новосибирская", "Омская", "Оренбургская", "Самарская", "Ростовская",
                              "Краснодарская", "Мурманская", "Карельская", "Выборгская", "Курская"};

// The database call is evaluated as the argument, so it runs in a release build too, which an
// assert would not guarantee.
void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "%s failed\n", what);
        std::exit(1);
    }
}

// The offices: 20 regions of 250 houses and posts each, a few of them closed.
void fill(Database &db, int offices)
{
    check(db.executeScript(QStringLiteral(
              "CREATE TABLE KTAM1 (Counter INTEGER PRIMARY KEY, CODE VARCHAR(8) COLLATE JETNOCASE,"
              " KODT VARCHAR(5) COLLATE JETNOCASE, NAM1T VARCHAR(50) COLLATE JETNOCASE,"
              " NamT VARCHAR(150) COLLATE JETNOCASE, DATAS DATETIME);"
              "CREATE INDEX KTAM1_NAM1T ON KTAM1 (NAM1T)")),
          "schema");
    check(db.beginTrans(), "begin");
    for (int i = 0; i < offices; ++i) {
        const QString stem = QString::fromUtf8(kStems[i % 20]);
        const int house = i / 20;
        // Ten neighbouring houses share one short name, so the index on NAM1T holds duplicates.
        // For i = 4321 the stem is number 1 and house is 216, which gives "Балтийская 21" and the
        // code 10010216.
        const QString short1 = stem + QStringLiteral(" ") + QString::number(house / 10);
        const QString code = QStringLiteral("10%1%2").arg(i % 20, 2, 10, QLatin1Char('0')).arg(house, 4, 10, QLatin1Char('0'));
        // Row 0 and then each 97th row get a closing date, 52 of 5,000. The others keep NULL in
        // DATAS.
        const QVariant closed = i % 97 == 0 ? QVariant(QStringLiteral("2001-01-01 00:00:00")) : QVariant();
        check(db.executeScript(QStringLiteral("INSERT INTO KTAM1 VALUES (?, ?, NULL, ?, ?, ?)"),
                               {i + 1, code, short1, QStringLiteral("Таможенный пост ") + short1 + QStringLiteral("-")
                                                          + QString::number(house), closed}),
              "insert");
    }
    check(db.commitTrans(), "commit");
}

// What the user types, keystroke by keystroke: growing prefixes of the names, and misses.
QStringList keystrokes()
{
    QStringList texts;
    for (const char *stem : kStems) {
        const QString name = QString::fromUtf8(stem) + QStringLiteral(" 1");
        // The prefixes run over the trailing " 1" as well, so the last ones are full short names.
        // The 20 names give 248 texts and the misses below add 6.
        for (int n = 1; n <= name.size(); ++n)
            texts << name.left(n).toLower();
    }
    for (const char *miss : {"Щ", "Щука", "Ёж", "Zz", "_алт", "100%"})
        texts << QString::fromUtf8(miss);
    return texts;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int offices = argc > 1 ? std::atoi(argv[1]) : 5000;
    QTemporaryDir dir;
    Database db;
    check(db.open(dir.filePath(QStringLiteral("NSI.db")), Database::Options {false, false, true}), "open");
    fill(db, offices);
    const QStringList texts = keystrokes();

    int found = 0;
    const double project = bench::medianMs([&] {
        for (const QString &t : texts)
            found += mdlClassificatorTips::FindOffice(db, t).isEmpty() ? 0 : 1;
    });

    sqlite3_stmt *st = nullptr;
    // Prepared on the program's own connection because NAM1T is declared with JETNOCASE, and
    // SQLite needs that collation registered to compare and sort by it. There is no prefix test
    // here, so a miss may still return a row and the two counts may differ.
    check(sqlite3_prepare_v2(db.handle(),
                             "SELECT Counter, NAM1T, NamT, CODE, KODT FROM KTAM1 WHERE NAM1T >= ?1 ORDER BY NAM1T LIMIT 1",
                             -1, &st, nullptr) == SQLITE_OK,
          "prepare");
    std::vector<std::string> upper;
    for (const QString &t : texts)
        upper.push_back(t.toUpper().toStdString());
    int bare = 0;
    const double baseline = bench::medianMs([&] {
        for (const std::string &t : upper) {
            // SQLITE_STATIC makes no copy, which holds because the strings in upper are neither
            // changed nor freed before the statement is finalized.
            sqlite3_bind_text(st, 1, t.c_str(), int(t.size()), SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) {
                // The row as the caller gets it: its texts read out.
                for (int c = 1; c < 5; ++c)
                    bare += sqlite3_column_text(st, c) ? 0 : 0;
                bare += sqlite3_column_int(st, 0) > 0 ? 1 : 0;
            }
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // next text depends on this.
            sqlite3_reset(st);
        }
    });
    sqlite3_finalize(st);

    const double perKey = project / texts.size();
    // Both counters add up over the repeated runs, so dividing by 5 gives the count of one pass as
    // long as medianMs runs its body five times.
    std::printf("%d offices, %lld keystrokes: tip search %.4f ms a keystroke, bare indexed SELECT %.4f ms (%d tips, %d rows)\n",
                offices, static_cast<long long>(texts.size()), perKey, baseline / texts.size(), found / 5, bare / 5);
    bench::goal("office tips of 254 keystrokes, 5,000 offices (vs bare SELECT)", project, baseline, 2.0);
    bench::goal("one keystroke's office tip, 5,000 offices (vs 5 ms)", perKey, 5.0, 1.0);
    return 0;
}
