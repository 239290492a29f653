// The firms directory: 100,000 Russian firms, 20,000 foreign firms and
// 10,000 individuals in VRK.db (and a directory of 10,000 Russian firms for
// the flatness). Recognising a known firm by INN and KPP (SaveRusFirm in
// look-up mode) against the bare indexed SELECT of its row, and storing a new
// firm (SaveRusFirm in save mode, no questions) against a bare INSERT of the
// same values. Processor time, medians of five runs of 500 firms each.
#include "reference/currency/CurrencyDb.h"
#include "reference/firms/mdlFirmsService.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/StatementCache.h"

#include "BenchClock.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>
#include <memory>

namespace {

// Each measure handles this many firms in one timing, so the printed milliseconds are for the
// whole batch, not for one firm.
const int kBatch = 500;

// Pads the number to eight digits after 77, giving ten characters: 42 becomes 7700000042. Each
// filled firm thus has its own INN, while all of them share one KPP.
QString inn(int i) { return QStringLiteral("77%1").arg(i, 8, 10, QLatin1Char('0')); }

struct Directory
{
    // Declared before the connection, so it is destroyed after it: the database closes before its
    // directory is removed.
    QTemporaryDir dir;
    // Empty while an Active holds the connection, so the bare measures, which use it directly,
    // must run when no Active is alive.
    std::unique_ptr<Database> vrk = std::make_unique<Database>();
    // Shared by newFirms and bareInserts and never turned back, so no stored firm repeats an
    // earlier one. Over five runs the large directory gains 5,000 firms and the small one 2,500.
    int nextNew = 0;

    explicit Directory(int russian)
    {
        const QString path = dir.filePath(QStringLiteral("VRK.db"));
        SchemaTemplates::createFromScript(QStringLiteral("VRK"), path);
        vrk->open(path);
        Database *db = vrk.get();
        // One transaction covers all three tables, which spares a commit for every row.
        db->beginTrans();
        for (int i = 0; i < russian; ++i)
            CurrencyDb::run(db, QStringLiteral("INSERT INTO RusFirm (Name, Adress, City, Street, INN, KPP, OKPO, WorkingID) "
                                               "VALUES (?1, ?2, 'Москва', ?3, ?4, '770101001', ?5, 16)"),
                            {QStringLiteral("ООО \"Фирма %1\"").arg(i), QStringLiteral("Москва, ул. Ленина, %1").arg(i),
                             QStringLiteral("ул. Ленина, %1").arg(i), inn(i), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))});
        // The other tables scale with the Russian firms: 100,000 bring 20,000 foreign firms and
        // 10,000 individuals, and 10,000 bring 2,000 and 1,000.
        for (int i = 0; i < russian / 5; ++i)
            CurrencyDb::run(db, QStringLiteral("INSERT INTO InoFirm (Name, CountryCode, Country, City) VALUES (?1, 'DE', 'ГЕРМАНИЯ', 'Берлин')"),
                            {QStringLiteral("Firma %1 GmbH").arg(i)});
        for (int i = 0; i < russian / 10; ++i)
            CurrencyDb::run(db, QStringLiteral("INSERT INTO Individuals (Name, PassportNumber, DocCode) VALUES (?1, ?2, '21')"),
                            {QStringLiteral("Иванов %1").arg(i), QString::number(100000 + i)});
        db->commitTrans();
    }

    // Lends the connection to the global gVrkDb for the time of a measure and gives it back in the
    // destructor. The move replaces whatever the global held, so two of these must not overlap.
    struct Active
    {
        Directory &d;
        explicit Active(Directory &directory) : d(directory) { gVrkDb = std::move(d.vrk); }
        ~Active() { d.vrk = std::move(gVrkDb); }
    };
};

// Name, INN and KPP must match what the constructor wrote for the same number, or the look-up
// would be for a firm the directory does not hold.
FirmInfo known(int i)
{
    FirmInfo firm;
    firm.Name = QStringLiteral("ООО \"Фирма %1\"").arg(i);
    firm.INN = inn(i);
    firm.KPP = QStringLiteral("770101001");
    return firm;
}

double lookUps(Directory &d, int count)
{
    // Made outside the timed work, so handing the connection over is not counted.
    Directory::Active active(d);
    return bench::timedMs([&] {
        bool dontCheck = false;
        for (int k = 0; k < kBatch; ++k) {
            // The step 7919 is prime and shares no factor with either directory size, so the 500
            // firms are all different and spread over the table. With 100,000 firms, k = 13 gives
            // 102947 and so firm 2947.
            FirmInfo firm = known((k * 7919) % count);
            mdlFirmsService::SaveRusFirm(firm, false, false, dontCheck);
        }
    });
}

double bareSelects(Directory &d, int count)
{
    Database &db = *d.vrk;
    // A missing KPP compares as an empty string, and of several matching rows the one with the
    // highest RusFirmID is taken.
    const QString sql = QStringLiteral("SELECT * FROM RusFirm WHERE INN = ?1 AND IFNULL(KPP, '') = ?2 ORDER BY RusFirmID DESC LIMIT 1");
    return bench::timedMs([&] {
        for (int k = 0; k < kBatch; ++k) {
            // Takes the same firms in the same order as lookUps, and the SQL text stays constant
            // so that the statement cache can serve it again on every pass.
            StatementCache::Lease st(db.statements(), db.handle(), sql);
            st->bindAll({inn((k * 7919) % count), QStringLiteral("770101001")});
            // Every column is read and discarded, so the bare side also pays for fetching the
            // row's values and not just for finding it.
            if (st->step())
                for (int c = 0; c < st->columnCount(); ++c)
                    (void)st->value(c);
        }
    });
}

// The INN starts with 69 where the filled firms have 77, so a fresh firm never matches one of
// them: number 7 gets 6900000007.
FirmInfo fresh(int i)
{
    FirmInfo firm;
    firm.Name = QStringLiteral("АО \"Новая %1\"").arg(i);
    firm.Address = QStringLiteral("Тверь, ул. Мира, %1").arg(i);
    firm.City = QStringLiteral("Тверь");
    firm.Street = QStringLiteral("ул. Мира, %1").arg(i);
    firm.INN = QStringLiteral("69%1").arg(i, 8, 10, QLatin1Char('0'));
    firm.KPP = QStringLiteral("690101001");
    firm.WorkingId = 32;
    return firm;
}

double newFirms(Directory &d)
{
    Directory::Active active(d);
    return bench::timedMs([&] {
        bool dontCheck = false;
        for (int k = 0; k < kBatch; ++k) {
            FirmInfo firm = fresh(d.nextNew++);
            // Both flags are true here, where lookUps passes false for both, so this call stores
            // the firm.
            mdlFirmsService::SaveRusFirm(firm, true, true, dontCheck);
        }
    });
}

double bareInserts(Directory &d)
{
    Database &db = *d.vrk;
    const QString sql = QStringLiteral("INSERT INTO RusFirm (Name, Adress, City, Street, INN, KPP, WorkingID) "
                                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    // No transaction is opened around the loop, so each INSERT commits by itself under SQLite's
    // autocommit.
    return bench::timedMs([&] {
        for (int k = 0; k < kBatch; ++k) {
            // Built inside the timed work, as in newFirms, so both sides carry the same cost of
            // composing the strings.
            const FirmInfo firm = fresh(d.nextNew++);
            StatementCache::Lease st(db.statements(), db.handle(), sql);
            st->bindAll({firm.Name, firm.Address, firm.City, firm.Street, firm.INN, firm.KPP, int(firm.WorkingId)});
            st->step();
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Both directories are filled once, before any timing, and serve all five runs. The stores
    // make them grow, but the look-ups keep to the firms filled here.
    Directory large(100000);
    Directory small(10000);
    // The sides take turns in every run, so a slow moment of the machine falls on all of them.
    std::vector<double> times[6];
    for (int run = 0; run < 5; ++run) {
        times[0].push_back(lookUps(large, 100000));
        times[1].push_back(lookUps(small, 10000));
        times[2].push_back(bareSelects(large, 100000));
        times[3].push_back(newFirms(large));
        times[4].push_back(newFirms(small));
        times[5].push_back(bareInserts(large));
    }
    const double lookLarge = bench::median(times[0]), lookSmall = bench::median(times[1]), selectLarge = bench::median(times[2]);
    const double addLarge = bench::median(times[3]), addSmall = bench::median(times[4]), insertLarge = bench::median(times[5]);
    std::printf("%d look-ups: 100,000 firms %.2f ms, 10,000 firms %.2f ms, bare SELECT %.2f ms\n", kBatch, lookLarge,
                lookSmall, selectLarge);
    std::printf("%d new firms: 100,000 firms %.2f ms, 10,000 firms %.2f ms, bare INSERT %.2f ms\n", kBatch, addLarge,
                addSmall, insertLarge);
    bench::goal("a known firm by INN and KPP, 100,000 firms", lookLarge, selectLarge, 2.0);
    bench::goal("a new firm stored, 100,000 firms", addLarge, insertLarge, 2.0);
    // Ten times the firms should cost a look-up about the same, so the small directory's time is
    // the reference here and for the stores below.
    bench::goal("look-up, 100,000 against 10,000 firms", lookLarge, lookSmall, 1.2);
    bench::goal("new firm, 100,000 against 10,000 firms", addLarge, addSmall, 1.2);
    return 0;
}
