/*
 * Gives the currency tests an environment of their own. The constructor creates two databases from
 * their scripts, opens them in the global pointers and resets the currency module; the destructor
 * closes the databases and clears that state again. In between, the helpers write rates straight
 * into the tables and read values back. As everything hangs on globals, two such homes must not be
 * alive at once.
 */
#include "reference/currency/CurrencyHome.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/mdlValuta.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/db/Database.h"
#include "foundation/registry/RegistryStore.h"

#include <QDir>

#include <gtest/gtest.h>

// The checks are EXPECT and not ASSERT because a fatal GoogleTest assertion cannot be used in a
// constructor. The clock is already fixed when the body runs, as m_home is initialised before it.
CurrencyHome::CurrencyHome(const QDate &today)
    : m_home(QDateTime(today, QTime(10, 30)))
{
    RegistryStore::instance().reload(); // the settings of this home, none of an earlier test
    const QString vrk = m_home.filePath(QStringLiteral("VRK.db"));
    const QString nsi = m_home.filePath(QStringLiteral("NSI.db"));
    EXPECT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("VRK"), vrk));
    EXPECT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), nsi));
    gVrkDb = std::make_unique<Database>();
    EXPECT_TRUE(gVrkDb->open(vrk));
    gReferenceDb = std::make_unique<Database>();
    EXPECT_TRUE(gReferenceDb->open(nsi));
    QDir(m_home.path()).mkpath(QStringLiteral("system"));
    gSystemDir = m_home.filePath(QStringLiteral("system"));
    gDosOlimDir = m_home.path();
    gWorkPlace = QStringLiteral("01");
    // The currency module keeps its state for the whole process, so what an earlier test left
    // behind is dropped, but only once the new databases are open.
    mdlValuta::ForgetValutaBin();
    mdlValuta::gCoursesDate = QDate();
    mdlValuta::AddNewValuta(false);
    mdlValuta::gValutaEURO().setCode(QStringLiteral("978"));
    mdlValuta::gValutaUSD().setCode(QStringLiteral("840"));
    mdlValuta::gValutaDoc().setCode(QStringLiteral("000"));
    mdlValuta::RefreshEuro();
}

CurrencyHome::~CurrencyHome()
{
    // The body of a destructor runs before the members are destroyed, so the database files are
    // closed before m_home goes.
    gVrkDb.reset();
    gReferenceDb.reset();
    mdlValuta::ForgetValutaBin();
    gWorkPlace.clear();
    RegistryStore::instance().reload();
}

Database &CurrencyHome::vrk() const
{
    return *gVrkDb;
}

void CurrencyHome::setToday(const QDate &today)
{
    // Moves only the clock; the databases and the loaded rates stay as they are.
    m_home.setNow(QDateTime(today, QTime(10, 30)));
}

void CurrencyHome::archive(const QString &code, const QDate &date, double rate, double kol, const QString &buk)
{
    // The rate is for kol units of the currency. An empty letter code is stored as NULL, not as an
    // empty string.
    EXPECT_TRUE(CurrencyDb::run(gVrkDb.get(), QStringLiteral("INSERT INTO VALUTA (KOD, BUK, KOL, OKURS, DATA) VALUES (?, ?, ?, ?, ?)"),
                                {code, buk.isEmpty() ? QVariant() : QVariant(buk), kol, rate, date}));
}

void CurrencyHome::setLocal(const QString &code, double rate, double kol, const QDate &date)
{
    // The code must already be in the list of workplace 01, since an UPDATE that matches no row
    // changes nothing.
    EXPECT_TRUE(CurrencyDb::run(gVrkDb.get(),
                                QStringLiteral("UPDATE VAL_LOCAL SET OKURS = ?, KOL = ?, DATA = ? WHERE KOD = ? AND WorkPlace = '01'"),
                                {rate, kol, date, code}));
    // The table was changed behind the module's back, so its currencies are refreshed here.
    mdlValuta::RefreshCurrencies();
}

int CurrencyHome::archiveRows(const QString &code) const
{
    // An empty code counts the whole archive.
    return code.isEmpty() ? value(QStringLiteral("SELECT COUNT(*) FROM VALUTA")).toInt()
                          : value(QStringLiteral("SELECT COUNT(*) FROM VALUTA WHERE KOD = ?"), {code}).toInt();
}

QVariant CurrencyHome::value(const QString &sql, const QVariantList &values) const
{
    return CurrencyDb::scalar(gVrkDb.get(), sql, values);
}
