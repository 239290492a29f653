// What the journal migration takes from the disk exchange.
#include "DiskExchangeHome.h"

#include "archive/disk/mdlReadWriteMigration.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

using namespace mdlReadWrite;

namespace {

using MigrationSupportTest = DiskExchangeHome;

// Each case makes a database file, closes it and opens it again through the migration's own
// function. Only a stored 1 counts as done: a stored 0 gives false with the column present, and a
// table without the column gives false with missing set.
TEST_F(MigrationSupportTest, TheMarkIsOneOnlyWhenTheColumnExistsAndHoldsIt)
{
    const struct
    {
        const char *script;
        bool done;
        bool missing;
    } cases[] = {
        {"CREATE TABLE Config (Major SMALLINT, Migration2005 SMALLINT); INSERT INTO Config VALUES (1, 1)", true, false},
        {"CREATE TABLE Config (Major SMALLINT, Migration2005 SMALLINT); INSERT INTO Config VALUES (1, 0)", false, false},
        {"CREATE TABLE Config (Major SMALLINT); INSERT INTO Config VALUES (1)", false, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        // The counter gives m1.db, m2.db and m3.db, so CREATE TABLE Config never meets the table
        // of an earlier case.
        const QString path = home.filePath(QStringLiteral("m%1.db").arg(++n));
        {
            // The inner block ends the life of the creating Database before the same file is
            // opened for the migration.
            Database make;
            Database::Options create;
            create.create = true;
            ASSERT_TRUE(make.open(path, create));
            ASSERT_TRUE(make.executeScript(QLatin1String(c.script)));
        }
        std::unique_ptr<Database> db;
        ASSERT_TRUE(OpenDatabaseForMigration(path, QStringLiteral("архив"), db));
        // Starts as the opposite of the expected value, so the check below holds only if
        // GetMigrationFlag writes its argument whichever way the answer goes.
        bool missing = !c.missing;
        EXPECT_EQ(GetMigrationFlag(*db, missing), c.done);
        EXPECT_EQ(missing, c.missing);
    }
    std::unique_ptr<Database> none;
    EXPECT_FALSE(OpenDatabaseForMigration(home.filePath(QStringLiteral("none.db")), QStringLiteral("архив"), none));
    ASSERT_FALSE(answers.texts().isEmpty());
    EXPECT_EQ(answers.texts().last(), "Ошибка при миграции. Не удалось открыть базу данных архив");
}

TEST_F(MigrationSupportTest, VisibilitySettingsMoveToTheNewNamesOnce)
{
    kind = 5;
    const QString key = mdlRegistry::GetProgramKeyPath(QStringLiteral("VIS\\MDP TO Visibility"));
    clsRegistry &registry = Registry();
    registry.PutString(HKEY_CURRENT_USER, key, QStringLiteral("OLDA"), QStringLiteral("TFDD"));
    registry.PutString(HKEY_CURRENT_USER, key, QStringLiteral("OLDB"), QStringLiteral("DDDD")); // the default
    registry.PutString(HKEY_CURRENT_USER, key, QStringLiteral("SAME"), QStringLiteral("FFFF"));
    // The first old name differs in case from the stored OLDA and must still be found. In the last
    // pair the two names differ only in case, so the value has to survive the move.
    ConverterMaps maps {{}, {{"olda", "NEWA", true, true}, {"OLDB", "NEWB", true, true}, {"SAME", "same", true, true}}};
    MigrateVisibilitySettings(maps);
    const auto value = [&](const char *name) {
        return registry.GetValueAsString(HKEY_CURRENT_USER, key, QLatin1String(name), QStringLiteral("none"));
    };
    EXPECT_EQ(value("NEWA"), "TFDD");
    EXPECT_EQ(value("OLDA"), "none");
    EXPECT_EQ(value("NEWB"), "none");
    EXPECT_EQ(value("OLDB"), "DDDD");
    EXPECT_EQ(value("SAME"), "FFFF");
    EXPECT_TRUE(registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, QStringLiteral("Migrated2005"), false));

    // The first run left Migrated2005 set, so this new OLDA is not carried over: NEWA stays TFDD
    // instead of becoming FFFF.
    registry.PutString(HKEY_CURRENT_USER, key, QStringLiteral("OLDA"), QStringLiteral("FFFF"));
    MigrateVisibilitySettings(maps);
    EXPECT_EQ(value("NEWA"), "TFDD");
}

} // namespace
