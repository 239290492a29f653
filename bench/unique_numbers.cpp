// The uniqueness check of a reference number (box 7) and of a blank number as leaving the
// box runs it, in archives of 10,000 and 100,000 declarations, beside the bare look-up of
// the same rows. The check stays flat in the archive's size through the columns' indexes.
#include "BenchArchive.h"

#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "foundation/errors/MessageSeam.h"
#include "rules/checks/UniqueValues.h"

#include <QTemporaryDir>

namespace {

constexpr int kChecks = 500;

bool fill(Database &db, int declarations)
{
    return db.executeScript(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO QENPRIM (ND, TypeQEN, G07, N_BLANK) SELECT printf('D%06d', i), 'ЭК', printf('R%06d', i), "
        "printf('B%06d', i) FROM n").arg(declarations));
}

// The program's check of kChecks free values of the column, in milliseconds.
double ours(const QString &column)
{
    return bench::medianMs([&] {
        for (int i = 0; i < kChecks; ++i) {
            QList<mdlEditAuto::UniqueValueItem> items {
                {column, QStringLiteral("X%1").arg(i), QStringLiteral("Номер"), 0, QString(), QString()}};
            mdlEditAuto::ReenterUniqueValues(*gArchiveDb, gcDeclEx, QStringLiteral("D000001"), items);
        }
    });
}

double bare(const QString &file, const char *column)
{
    const std::string sql = std::string("SELECT ND, TypeQEN FROM QENPRIM WHERE ") + column + " = ?1 AND NOT (ND = ?2)";
    return bench::bareMedianMs(file, [&](sqlite3 *raw) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr);
        for (int i = 0; i < kChecks; ++i) {
            const std::string value = "X" + std::to_string(i);
            sqlite3_bind_text(st, 1, value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, "D000001", -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    });
}

struct Sizes
{
    bench::Timing g07, blank;
};

Sizes measure(const QString &dir, int declarations)
{
    const QString file = dir + QStringLiteral("/QEN%1.db").arg(declarations);
    Sizes out;
    if (!bench::openFreshArchive(file, [&](Database &db) { return fill(db, declarations); }))
        return out;
    // The check looks the rows up: a number another declaration holds is a clash (its report answered OK).
    MessageSeam::setAnswerer([](const MessageSeam::Request &) { return MessageSeam::Answer {}; });
    if (mdlGoods::CheckUniqueFieldsInArchive(*gArchiveDb, gcDeclEx, QStringLiteral("D000001"),
                                             {{QStringLiteral("G07"), QStringLiteral("R000002"), QStringLiteral("Номер")}})
        != mdlGoods::Uniqueness::Clash)
        std::fprintf(stderr, "the check found no other declaration\n");
    MessageSeam::setAnswerer({});
    out.g07.ours = ours(QStringLiteral("G07"));
    out.blank.ours = ours(QStringLiteral("N_BLANK"));
    out.g07.bare = bare(file, "G07");
    out.blank.bare = bare(file, "N_BLANK");
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const Sizes small = measure(dir.path(), 10000);
    const Sizes large = measure(dir.path(), 100000);
    std::printf("%d checks of box 7: 10,000 declarations %.1f ms (bare %.1f ms), 100,000 %.1f ms (bare %.1f ms)\n",
                kChecks, small.g07.ours, small.g07.bare, large.g07.ours, large.g07.bare);
    std::printf("%d checks of the blank number: 10,000 declarations %.1f ms (bare %.1f ms), 100,000 %.1f ms (bare %.1f ms)\n",
                kChecks, small.blank.ours, small.blank.bare, large.blank.ours, large.blank.bare);
    bench::goal("box 7 unique, 100,000 declarations", large.g07.ours, large.g07.bare, 2.0);
    bench::goal("box 7 unique: 100,000 against 10,000 declarations", large.g07.ours, small.g07.ours, 1.2);
    bench::goal("blank number unique: 100,000 against 10,000 declarations", large.blank.ours, small.blank.ours, 1.2);
    return 0;
}
