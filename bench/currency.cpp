// Currency rates: a rate archive of 1 and of 10 years (150 currencies a working
// day) in VRK.db. Loading one day's central-bank list of 150 rates into the
// archive (ReadValutaFromFile of daily.xml) and making them the workplace's
// rates (ReadCurrencyCourses), against a bare prepared INSERT ... ON CONFLICT
// of the same rows and a bare UPDATE of the list from them; each round loads
// ten days of its own, and the three are timed in turns, five rounds. And 100,000 conversions between the cached currencies
// against a bare multiply and the same rounding, with the firms database
// taken away while they run, so that a read of it would change the results.
// Processor time, medians.
#include "reference/currency/CurrencyDb.h"
#include "reference/currency/mdlValuta.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/db/Database.h"
#include "foundation/text/mdlDecimalInString.h"

#include "BenchClock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int kCurrencies = 150;
const int kConversions = 100000;
const int kDaysPerRun = 10; // each timed run loads ten days, so that one run is long enough to time

QString code(int i)
{
    return QStringLiteral("%1").arg(100 + i, 3, 10, QLatin1Char('0'));
}

QDate nextWorkingDay(QDate day)
{
    do
        day = day.addDays(1);
    while (day.dayOfWeek() > Qt::Friday);
    return day;
}

QString writeDailyList(const QString &folder, const QDate &day, int run)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><ValCurs Date=\""
        + day.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "\" name=\"Foreign Currency Market\">";
    for (int i = 0; i < kCurrencies; ++i)
        xml += "<Valute ID=\"R" + QByteArray::number(i) + "\"><NumCode>" + code(i).toLatin1() + "</NumCode><CharCode>XXX"
            "</CharCode><Nominal>1</Nominal><Name>Name</Name><Value>" + QByteArray::number(20 + i) + ","
            + QByteArray::number(1000 + run) + "</Value></Valute>";
    xml += "</ValCurs>";
    QDir(folder).mkpath(QString::number(run));
    const QString path = QDir(folder).filePath(QString::number(run) + QStringLiteral("/daily.xml"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(xml);
    return path;
}

struct Home
{
    QTemporaryDir dir;
    QDate lastDay;
    std::unique_ptr<Database> vrk = std::make_unique<Database>();
    std::unique_ptr<Database> nsi = std::make_unique<Database>();

    // The firms and reference databases of this home are the program's while one lives.
    struct Active
    {
        Home &home;
        explicit Active(Home &h) : home(h)
        {
            gVrkDb = std::move(home.vrk);
            gReferenceDb = std::move(home.nsi);
            gSystemDir = home.dir.path();
        }
        ~Active()
        {
            home.vrk = std::move(gVrkDb);
            home.nsi = std::move(gReferenceDb);
        }
    };

    explicit Home(int years)
    {
        const QString vrkPath = dir.filePath(QStringLiteral("VRK.db"));
        const QString nsiPath = dir.filePath(QStringLiteral("NSI.db"));
        SchemaTemplates::createFromScript(QStringLiteral("VRK"), vrkPath);
        SchemaTemplates::createFromScript(QStringLiteral("NSI"), nsiPath);
        vrk->open(vrkPath);
        nsi->open(nsiPath);
        gWorkPlace = QStringLiteral("01");
        Database *db = vrk.get();
        db->beginTrans();
        for (int i = 0; i < kCurrencies; ++i)
            CurrencyDb::run(db, QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, ABR, NPP, KOL, OKURS, DATA) "
                                               "VALUES ('01', ?, ?, 'XXX', ?, 1, 1, '2000-01-01 00:00:00')"),
                            {code(i), QStringLiteral("Валюта %1").arg(i), i});
        QDate day(2016, 1, 1);
        const QDate end = day.addYears(years);
        for (; day < end; day = nextWorkingDay(day))
            for (int i = 0; i < kCurrencies; ++i)
                CurrencyDb::run(db, QStringLiteral("INSERT INTO VALUTA (KOD, BUK, KOL, OKURS, DATA) VALUES (?, 'XXX', 1, ?, ?)"),
                                {code(i), 10.0 + i + day.day() / 100.0, day});
        db->commitTrans();
        lastDay = day;
        Active active(*this);
        mdlValuta::AddNewValuta(false);
    }

    int rows()
    {
        return CurrencyDb::scalar(vrk.get(), QStringLiteral("SELECT COUNT(*) FROM VALUTA")).toInt();
    }

    // The next days' lists, written before they are timed.
    QList<QPair<QString, QDate>> nextLists(int round)
    {
        QList<QPair<QString, QDate>> files;
        for (int i = 0; i < kDaysPerRun; ++i) {
            lastDay = nextWorkingDay(lastDay);
            files << qMakePair(writeDailyList(dir.path(), lastDay, round * kDaysPerRun + i), lastDay);
        }
        return files;
    }
};

double timedMs(const std::function<void()> &work)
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

// Ten days' lists through the program, each then made current.
double loadingMs(Home &home, int round)
{
    const auto files = home.nextLists(round);
    Home::Active active(home);
    return timedMs([&] {
        for (const auto &[path, date] : files) {
            mdlValuta::ReadValutaFromFile(path, date);
            mdlValuta::ReadCurrencyCourses(date, false);
        }
    });
}

// The same rows by bare statements: the upsert of each rate, and one update of the list.
double bareMs(Home &home, int round)
{
    QList<QDate> days;
    for (int i = 0; i < kDaysPerRun; ++i)
        days << (home.lastDay = nextWorkingDay(home.lastDay));
    Home::Active active(home);
    Database *db = gVrkDb.get();
    return timedMs([&] {
        for (const QDate &date : days) {
            db->beginTrans();
            for (int i = 0; i < kCurrencies; ++i)
                CurrencyDb::run(db, QStringLiteral("INSERT INTO VALUTA (KOD, BUK, KOL, OKURS, DATA) VALUES (?1, ?2, ?3, ?4, ?5) "
                                                   "ON CONFLICT (KOD, DATA) DO UPDATE SET OKURS = excluded.OKURS"),
                                {code(i), QStringLiteral("XXX"), 1, 20.0 + i + round / 1000.0, date});
            db->commitTrans();
            CurrencyDb::run(db, QStringLiteral("UPDATE VAL_LOCAL SET DATA = v.DATA, OKURS = v.OKURS, KOL = v.KOL FROM VALUTA v "
                                               "WHERE v.KOD = VAL_LOCAL.KOD AND v.DATA = ? AND VAL_LOCAL.WorkPlace = '01'"),
                            {date});
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Home tenYears(10);
    Home oneYear(1);
    std::printf("archive of 10 years: %d rows, of 1 year: %d rows\n", tenYears.rows(), oneYear.rows());
    // the three are timed in turns, five rounds, so that the machine's load falls on all alike
    std::vector<double> ten, one, bare;
    for (int round = 0; round < 5; ++round) {
        ten.push_back(loadingMs(tenYears, round));
        one.push_back(loadingMs(oneYear, round));
        bare.push_back(bareMs(tenYears, round));
    }

    // conversions between the dollar and a currency of the document, both held in memory
    double converting = 0;
    double multiplying = 0;
    {
        Home::Active active(tenYears);
        mdlValuta::gValutaUSD().setCode(code(0));
        mdlValuta::gValutaDoc().setCode(code(1));
        const double a = mdlValuta::gValutaUSD().Coeff();
        const double b = mdlValuta::gValutaDoc().Coeff();
        std::unique_ptr<Database> away = std::move(gVrkDb); // a database read would now answer coefficient 1
        double checksum = 0;
        converting = bench::medianMs([&] {
            for (int i = 0; i < kConversions; ++i) {
                double from = 0;
                double to = 0;
                checksum += mdlValuta::ConvertValuta(100.0 + i, code(0), code(1), from, to, 2, QString());
            }
        });
        double bareSum = 0;
        multiplying = bench::medianMs([&] {
            for (int i = 0; i < kConversions; ++i)
                bareSum += mdlDecimalInString::RoundTo((100.0 + i) * a / b, 2).toDouble();
        });
        gVrkDb = std::move(away);
        std::printf("conversions: %s\n", qAbs(checksum - bareSum) < 1e-6 * qAbs(bareSum) ? "same results" : "DIFFERENT results");
    }
    bench::goal("100,000 ConvertValuta between cached currencies", converting, multiplying, 3.0);
    bench::goal("10 days of 150 rates each into a 10-year archive and current", median(ten), median(bare), 2.0);
    bench::goal("the same into a 10-year archive against a 1-year one", median(ten), median(one), 1.2);
    return 0;
}
