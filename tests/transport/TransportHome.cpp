/*
 * Gives a transport test its own archive, reference and transport databases inside a temporary
 * home. SetUp points the global directories there, creates the files from the schema scripts and
 * opens them through the same globals the program code uses. Helpers then run statements or read a
 * single value, and those for the transport database reopen it first if needed. TearDown closes
 * everything before the home goes away.
 */
#include "transport/TransportHome.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/system/AppFolders.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "support/ZavIni.h"

#include <QDir>

namespace {
QString s(const char *text) { return QString::fromUtf8(text); }
} // namespace

void TransportHome::SetUp()
{
    // The directories come first: ReopenTranspDatabase() below is given no path, and the later
    // steps build their file names from these globals.
    gArchiveDir = home.filePath(s("arc"));
    gTranspDir = home.filePath(s("transp"));
    QDir().mkpath(gArchiveDir);
    QDir().mkpath(gTranspDir);
    // A failed ASSERT leaves SetUp at once, and the test body is then not run.
    ASSERT_TRUE(SchemaTemplates::createFromScript(s("QEN"), gArchiveDir + s("/QEN.db")));
    ASSERT_TRUE(SchemaTemplates::createFromScript(s("NSI"), home.filePath(s("NSI.db"))));
    ASSERT_TRUE(SchemaTemplates::createFromScript(s("TRANSP"), gTranspDir + s("/TRANSP.db")));
    gArchiveDb = std::make_unique<Database>();
    ASSERT_TRUE(gArchiveDb->open(gArchiveDir + s("/QEN.db")));
    gReferenceDb = std::make_unique<Database>();
    ASSERT_TRUE(gReferenceDb->open(home.filePath(s("NSI.db"))));
    ASSERT_TRUE(QENDeclarations::ReopenTranspDatabase(false));
    // A station more than the reference ships, and a customs post of a Moscow station.
    ASSERT_TRUE(gReferenceDb->executeScript(s(
        "INSERT OR IGNORE INTO stations5 (KOD5, NewName, LandId, RoadId) VALUES ('16660', 'Смоленск', '20', '17');"
        "INSERT INTO gd_stan (KODSTAN, NAMESTAN, CODE) VALUES ('196806', 'Москва-Товарная-Павелецкая', '10299010');"
        "INSERT INTO KTAM1 (CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2) "
        "VALUES ('10299010', 'Т/П ТОВАРНЫЙ', 'ТАМОЖЕННЫЙ ПОСТ ТОВАРНЫЙ', 'МОСКВА, УЛ. ЛЕТНЯЯ, 1', '111-22-33', 'RU');")));
}

void TransportHome::TearDown()
{
    // The transport database is closed while its directory is still set; the files themselves
    // belong to home, which outlives this call.
    QENDeclarations::CloseTranspDatabase();
    gArchiveDb.reset();
    gReferenceDb.reset();
    gTranspDir.clear();
}

void TransportHome::archive(const QString &sql, const QVariantList &values)
{
    // ASSERT returns only from this helper: the test is marked as failed, but its next statements
    // still run.
    ASSERT_TRUE(gArchiveDb->executeScript(sql, values)) << sql.toStdString();
}

void TransportHome::transp(const QString &sql, const QVariantList &values)
{
    QENDeclarations::EnsureTranspDatabase(); // a command closes it when it ends
    ASSERT_TRUE(QENDeclarations::GetTranspDatabase()->executeScript(sql, values)) << sql.toStdString();
}

// A query that fails or finds no row gives an invalid QVariant, which callers see as 0 or an empty
// string after conversion.
static QVariant first(Database &db, const QString &sql, const QVariantList &values)
{
    const auto rs = Recordset::open(db, sql, Recordset::Snapshot, values);
    return rs && rs->hasCurrent() ? rs->value(0) : QVariant();
}

QVariant TransportHome::archiveValue(const QString &sql, const QVariantList &values)
{
    return first(*gArchiveDb, sql, values);
}

QVariant TransportHome::transpValue(const QString &sql, const QVariantList &values)
{
    // The command under test may have closed the database, so it is opened again before the
    // pointer is dereferenced.
    QENDeclarations::EnsureTranspDatabase();
    return first(*QENDeclarations::GetTranspDatabase(), sql, values);
}

void TransportHome::newDeclaration(const QString &nd)
{
    archive(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES (?1, 'ТР')"), {nd});
}

QString TransportHome::header(const QString &nd, const QString &column)
{
    // A column name cannot be bound as a parameter, so it is pasted into the text and must be a
    // plain column name; nd is bound.
    return archiveValue(s("SELECT ") + column + s(" FROM QENPRIM WHERE ND = ?"), {nd}).toString();
}

QStringList TransportHome::opened() const
{
    QStringList numbers;
    // Takes everything from the third word on, so a number containing spaces stays whole:
    // "OpenDocumentInJournal 1 ND-1" gives "ND-1".
    for (const QString &call : host.calls)
        if (call.startsWith(s("OpenDocumentInJournal ")))
            numbers << call.section(QLatin1Char(' '), 2);
    return numbers;
}

void TransportHome::installBorderStation()
{
    // The configuration directory must exist before the program is registered. The INI file then
    // names the TRANSP.db that SetUp created, so SetUp has to run first.
    QDir().mkpath(AppFolders::configDir());
    const QString folder = home.filePath(s("rolvex"));
    InstallMakerProgram(s("Rolvex"), folder);
    mdlINI::WriteIniString(s("Path"), gTranspDir + s("/TRANSP.db"), s("Database"), folder + s("/ROLVEX.INI"));
}
