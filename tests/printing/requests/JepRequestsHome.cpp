/*
 * Builds the print environment the request tests run in and puts the process back afterwards.
 * SetUp saves the global settings and the current folder, lays out a print folder and databases
 * under the temporary home, and makes the requests over the report object and the job. A test then
 * fills the databases with run, hands recordsets to the job with bind, sends requests with ask and
 * reads written results with answerFileLines.
 */
#include "JepRequestsHome.h"

#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/text/CodePage.h"
#include "printing/requests/JepRequests.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFile>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// EXPECT is used because ASSERT needs a function that returns void; a failed open is recorded and
// the database is still returned.
std::unique_ptr<Database> openNew(const QString &path)
{
    auto db = std::make_unique<Database>();
    Database::Options create;
    create.create = true;
    EXPECT_TRUE(db->open(path, create));
    return db;
}

} // namespace

void JepRequestsHome::SetUp()
{
    RegistryStore::instance().reload();
    // Saved before the first ASSERT: TearDown runs even when SetUp fails, and it writes these
    // values back.
    m_savedCurrent = QDir::currentPath();
    m_savedWorkPlace = gWorkPlace;
    m_savedFullYear = gFullYear;
    m_savedCode = gPrintAddrCountryCode;
    m_savedName = gPrintAddrCountryName;
    gWorkPlace = QStringLiteral("01");
    gFullYear = false;
    gPrintAddrCountryCode = false;
    gPrintAddrCountryName = false;
    // Answer files go to the RPT folder of this print folder.
    jepFolder = home.filePath(QStringLiteral("JEP")) + QLatin1Char('/');
    for (const char *folder : {"OUT32", "RES/FJEPL/RPT", "RES/FJEPL/SYSTEM", "RES/LYD"})
        ASSERT_TRUE(QDir().mkpath(jepFolder + QLatin1String(folder)));
    writeFile(jepFolder + QStringLiteral("OUT32/JEP32.DLL"), "[Engine]\r\nVersion=1\r\n");
    QDir::setCurrent(home.path());

    ASSERT_TRUE(data.open(home.filePath(QStringLiteral("data.db")), Database::Options {false, false, true}));
    gReferenceDb = openNew(home.filePath(QStringLiteral("NSI.db")));
    gVrkDb = openNew(home.filePath(QStringLiteral("VRK.db")));

    reports = std::make_unique<JEPReportClass>();
    reports->setExtJEPDirectory(jepFolder);
    requests = MakeJepRequests(*reports, &job);
    boxes.emplace();
}

void JepRequestsHome::TearDown()
{
    // The requests were made from the report object and a pointer to the job, so they go before
    // the report object.
    boxes.reset();
    requests.reset();
    reports.reset();
    gVrkDb.reset();
    gReferenceDb.reset();
    data.close();
    PendingError::clear();
    QDir::setCurrent(m_savedCurrent);
    gWorkPlace = m_savedWorkPlace;
    gFullYear = m_savedFullYear;
    gPrintAddrCountryCode = m_savedCode;
    gPrintAddrCountryName = m_savedName;
}

FakeCall JepRequestsHome::ask(const QString &name, const QVariantList &args)
{
    FakeCall call(name, args);
    requests->Request(call);
    // A request must report done exactly once, even when it gives no answer; the answer itself may
    // be missing but not doubled.
    EXPECT_EQ(call.done, 1) << name.toStdString();
    EXPECT_LE(call.puts, 1) << name.toStdString();
    return call;
}

QStringList JepRequestsHome::answerFileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no file ") + path + QLatin1Char('>')};
    const QByteArray bytes = f.readAll();
    const QByteArray utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
    QStringList lines = (bytes.startsWith(utf8Mark) ? QStringLiteral("<UTF-8>") + QString::fromUtf8(bytes.mid(3))
                                                    : CodePage::fromCp1251(bytes))
                            .split(QStringLiteral("\r\n"));
    // Text ending in CR LF leaves an empty last piece: "a\r\nb\r\n" gives a, b and "", and the ""
    // is dropped. Without the final CR LF a marker line is added, so a comparison with the
    // expected lines fails.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    else
        lines.append(QStringLiteral("<no CR LF at the end>"));
    return lines;
}

void JepRequestsHome::bind(int n, const QString &select)
{
    // The count only grows: bind(2) followed by bind(1) leaves it at 2.
    if (job.count() < n)
        job.setCount(n);
    auto rs = Recordset::open(data, select, Recordset::Snapshot);
    ASSERT_TRUE(rs && rs->isOpen()) << select.toStdString();
    job.setRows(n, std::move(rs));
}

void JepRequestsHome::run(Database &db, const QString &sql) { ASSERT_TRUE(db.executeScript(sql)) << sql.toStdString(); }
