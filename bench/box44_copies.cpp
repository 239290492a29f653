// Copying the box 44 rows of goods item 1 (five documents) to every other item
// of a declaration, as filling box 44 from item 1 does: the copy routine once per
// item inside one transaction, against the bare SQLite C API running the same
// DELETE and INSERT ... SELECT (prepared once, bound per item) in one
// transaction on the same file, with the archive's foreign keys checked on
// both sides. Run for 99 and for 999 goods items.
// Run by hand: build/default/bench/bench_box44_copies
#include "BenchArchive.h"

#include "rules/copies/SubTableCopies.h"

#include "foundation/db/Database.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

const QString kNd = QStringLiteral("10210000/191226/0000001");

bool fill(Database &db, int items)
{
    bool ok = db.execute(QStringLiteral("INSERT INTO QENPRIM (ND) VALUES (?)"), {kNd}) && db.beginTrans();
    for (int i = 1; ok && i <= items; ++i)
        ok = db.execute(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES (?, ?)"), {kNd, i});
    for (int d = 1; ok && d <= 5; ++d)
        ok = db.execute(QStringLiteral("INSERT INTO GTD44 (ND, G32, DOC_NUM, G441, G442, G443) "
                                       "VALUES (?, 1, ?, '02015', ?, '2026-12-01 00:00:00')"),
                        {kNd, QString::number(d), QStringLiteral("CMR-%1").arg(d)});
    return ok && db.commitTrans();
}

void copyBare(sqlite3 *db, int items)
{
    sqlite3_stmt *remove = nullptr;
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM GTD44 WHERE ND = ?1 AND G32 = ?2", -1, &remove, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO GTD44 (ND, G32, DOC_NUM, G441, G442, G443, G444, G445, G446, G447) "
                       "SELECT ?1, ?2, DOC_NUM, G441, G442, G443, G444, G445, G446, G447 FROM GTD44 "
                       "WHERE ND = ?1 AND G32 = 1",
                       -1, &insert, nullptr);
    const QByteArray nd = kNd.toUtf8();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 2; i <= items; ++i)
        for (sqlite3_stmt *st : {remove, insert}) {
            sqlite3_bind_text(st, 1, nd.constData(), int(nd.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 2, i);
            if (sqlite3_step(st) != SQLITE_DONE)
                std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(db));
            sqlite3_reset(st);
        }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(remove);
    sqlite3_finalize(insert);
}

bench::Timing measure(int items)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("QEN.db"));
    bench::Timing t;
    if (!bench::openFreshArchive(file, [items](Database &db) { return fill(db, items); }))
        return t;
    bool ok = true;
    t.ours = bench::medianMs([&] {
        gArchiveDb->beginTrans();
        for (int i = 2; i <= items; ++i)
            ok = mdlEditAuto::CopyGTD44(kNd, 1, kNd, i) && ok;
        gArchiveDb->commitTrans();
    }, 9);
    if (!ok)
        std::fprintf(stderr, "a copy failed\n");
    t.bare = bench::bareMedianMs(file, [items](sqlite3 *raw) { copyBare(raw, items); });
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    return bench::goodsMain(argc, argv, "box 44 rows of item 1 copied to the other items", measure);
}
