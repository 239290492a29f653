/*
 * Tests the import of a station table from an outside gd_stan.dbf into the reference database,
 * driven through real files in a temporary home. The fixture builds an NSI database from the
 * program's script, opens it as the global gReferenceDb and points the settings at an "outer"
 * folder; writeGdstan then puts a file there for the import to find. What the import did is read
 * back from three places: the table itself, the checksum kept in the settings, and the messages a
 * ScriptedAnswerer caught. The answerer has to exist before the call whose messages it is to
 * record.
 */
#include "reference/stations/ImportStationsGdstan.h"

#include "reference/currency/CurrencyDb.h"

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/DirectorySettings.h"

#include "platform/dbf/DbfFile.h"

#include "foundation/db/Database.h"
#include "foundation/registry/RegistryStore.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Plain UTF-8 literals; writeGdstan turns them into QString, and the file itself is written in
// code page 866.
struct Station
{
    const char *kodstan;
    const char *name;
    const char *code;
};

// A gd_stan.dbf as the railway's file gives it.
// extra: one more column after CODE (a second CODE is a damaged header that only the table refuses).
void writeGdstan(const QString &path, const QList<Station> &rows, bool withCode = true, const QString &extra = {})
{
    // The order fixes the column numbers used below: KODSTAN is 0, NAMESTAN is 1 and CODE, when
    // present, is 2. The extra column comes last and gets no values, so its cells stay blank.
    QList<DbfColumn> columns {{QStringLiteral("KODSTAN"), 'C', 6}, {QStringLiteral("NAMESTAN"), 'C', 40}};
    if (withCode)
        columns << DbfColumn {QStringLiteral("CODE"), 'C', 8};
    if (!extra.isEmpty())
        columns << DbfColumn {extra, 'C', 8};
    DbfFile file = DbfFile::create(columns, CodePage::Page::Cp866);
    for (const Station &s : rows) {
        const int row = file.appendBlankRecord();
        file.setValue(row, 0, QString::fromUtf8(s.kodstan));
        file.setValue(row, 1, QString::fromUtf8(s.name));
        if (withCode)
            file.setValue(row, 2, QString::fromUtf8(s.code));
    }
    // A failed ASSERT leaves just this helper; the calling test goes on and is still reported as
    // failed.
    ASSERT_TRUE(file.save(path));
}

class StationsImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry store is one instance for the whole process, so it is read anew for this
        // test's home, and once more in TearDown so that the next test does not start from these
        // settings.
        RegistryStore::instance().reload();
        QDir(home.path()).mkpath(QStringLiteral("nsi"));
        QDir(home.path()).mkpath(QStringLiteral("outer"));
        gReferenceDir = home.filePath(QStringLiteral("nsi"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), Utilities::NsiDatabasePath()));
        ASSERT_TRUE(Utilities::OpenNsiDatabase());
        outer = home.filePath(QStringLiteral("outer"));
        ConfigClass::GdstanOuterPath(outer);
        // With no checksum recorded, no file counts as imported yet; otherwise a start-up import
        // could take the test's file for one already read.
        ConfigClass::GdstanOuterCrc(QString());
    }

    void TearDown() override
    {
        // The global would outlive the fixture. It is released here, while home, a member
        // destroyed after TearDown, still exists.
        gReferenceDb.reset();
        RegistryStore::instance().reload();
    }

    QString file() const { return outer + QStringLiteral("/gd_stan.dbf"); }

    // The condition goes into the SQL as it is given; without one the whole table is counted.
    int rows(const QString &where = QString())
    {
        return CurrencyDb::scalar(gReferenceDb.get(), QStringLiteral("SELECT COUNT(*) FROM gd_stan")
                                                          + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
            .toInt();
    }

    TempHome home;
    QString outer;
    // The first two rows share one station code with two customs offices, so KODSTAN is not unique
    // and both rows must survive the import. The view's KOD has five digits: 999990 is found there
    // as 99999.
    const QList<Station> stations {{"941500", "Забайкальск", "10612050"},
                                   {"941500", "Забайкальск", "10612000"},
                                   {"999990", "Новая", "10702000"}};
};

TEST_F(StationsImportTest, TheOuterFileReplacesTheTableAndTheViewsReadIt)
{
    writeGdstan(file(), stations);
    ScriptedAnswerer answers;
    EXPECT_TRUE(mdlInfo::ImportStationsGdstan(true, false));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Импорт gd_stan.dbf выполнен.")});
    // Three rows, not three added to those the script put in: the import replaces the table's
    // contents.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(CurrencyDb::scalar(gReferenceDb.get(),
                                 QStringLiteral("SELECT [Код страны таможни] FROM [gd_stations customs] WHERE KOD = '99999'")),
              QVariant(QStringLiteral("RU")));
    EXPECT_FALSE(ConfigClass::GdstanOuterCrc().isEmpty());
    // The caller goes on working through the global connection, so the import must leave it set
    // and open.
    EXPECT_TRUE(gReferenceDb && gReferenceDb->isOpen());
}

TEST_F(StationsImportTest, NumberColumnsOfCodesKeepTheirLeadingZeros)
{
    // A numeric column cannot hold a leading zero: station 034406 comes as 34406. Padded back to
    // six digits it gives KOD 03440; unpadded, its first five digits would be 34406 and the
    // look-up would miss. The file also has no NAMESTAN, which does not stop the import.
    DbfFile dbf = DbfFile::create({{QStringLiteral("KODSTAN"), 'N', 6}, {QStringLiteral("CODE"), 'N', 8}}, CodePage::Page::Cp866);
    const int row = dbf.appendBlankRecord();
    dbf.setValue(row, 0, 34406);
    dbf.setValue(row, 1, 10206000);
    ASSERT_TRUE(dbf.save(file()));
    ScriptedAnswerer answers;
    ASSERT_TRUE(mdlInfo::ImportStationsGdstan(false, false));
    EXPECT_EQ(CurrencyDb::scalar(gReferenceDb.get(), QStringLiteral("SELECT [Код таможни] FROM [gd_stations customs] WHERE KOD = '03440'")),
              QVariant(QStringLiteral("10206000")));
}

TEST_F(StationsImportTest, StartUpImportsAFileOnceTheSettingsButtonEveryTime)
{
    writeGdstan(file(), stations);
    ScriptedAnswerer answers;
    EXPECT_TRUE(mdlInfo::ImportStationsGdstan(true, true));
    // The file is the same as at the first call, so start-up returns false and says nothing. The
    // two messages counted below belong to the first and the third call.
    EXPECT_FALSE(mdlInfo::ImportStationsGdstan(true, true));
    EXPECT_TRUE(mdlInfo::ImportStationsGdstan(true, false));
    EXPECT_EQ(answers.shown().size(), 2);
    // A changed file is imported at start-up again.
    writeGdstan(file(), stations.mid(0, 1));
    EXPECT_TRUE(mdlInfo::ImportStationsGdstan(true, true));
    EXPECT_EQ(rows(), 1);
}

TEST_F(StationsImportTest, AFileThatCannotBeImportedKeepsTheOldTable)
{
    writeGdstan(file(), stations);
    {
        ScriptedAnswerer answers;
        ASSERT_TRUE(mdlInfo::ImportStationsGdstan(false, false));
    }
    // Kept to compare with after each failure: were a refused file's checksum recorded, start-up
    // would take that file for an imported one.
    const QString crc = ConfigClass::GdstanOuterCrc();
    const struct { const char *what; std::function<void(const QString &)> make; } cases[] = {
        {"damaged", [](const QString &path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 23 bytes in all, less than the 32-byte fixed part of a DBF header, so the file ends
             // before its column list could begin.
             f.write(QByteArray("\x03\x7e\x0c", 3) + QByteArray(20, '\xff'));
         }},
        {"without CODE", [this](const QString &path) { writeGdstan(path, stations, false); }},
        {"CODE twice", [this](const QString &path) { writeGdstan(path, stations, true, QStringLiteral("CODE")); }},
    };
    for (const auto &c : cases) {
        c.make(file());
        ScriptedAnswerer answers;
        EXPECT_FALSE(mdlInfo::ImportStationsGdstan(true, false)) << c.what;
        EXPECT_EQ(answers.shown().size(), 1) << c.what; // the reason, never "выполнен"
        EXPECT_EQ(rows(), 3) << c.what;
        EXPECT_EQ(rows(QStringLiteral("KODSTAN = '999990'")), 1) << c.what;
        EXPECT_EQ(ConfigClass::GdstanOuterCrc(), crc) << c.what;
        // No working table may be left behind by a failed import, whichever step it failed at.
        EXPECT_FALSE(gReferenceDb->tableExists(QStringLiteral("gd_stan_import"))) << c.what;
    }
}

TEST_F(StationsImportTest, AMissingFileIsToldAndNothingChanges)
{
    // SetUp makes the outer folder but puts no file into it, so the path is set and the file is
    // absent.
    ScriptedAnswerer answers;
    EXPECT_FALSE(mdlInfo::ImportStationsGdstan(true, false));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Не найден файл ")));
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("(см. меню Конфигурация, Классификаторы)")));
    // 12 is the number of rows the NSI script itself puts into gd_stan; the folder test below
    // expects the same number after going back.
    EXPECT_EQ(rows(), 12);
}

TEST_F(StationsImportTest, ClearingTheFolderAsksBeforeGoingBackToTheProgramsOwnTable)
{
    writeGdstan(file(), stations);
    {
        ScriptedAnswerer answers;
        ASSERT_TRUE(mdlInfo::ImportStationsGdstan(false, false));
    }
    ConfigClass::GdstanOuterPath(QString());
    {
        // Cancel leaves the imported three rows in place.
        ScriptedAnswerer answers({MessageSeam::Cancel});
        EXPECT_FALSE(mdlInfo::ImportStationsGdstan(true, true));
        EXPECT_EQ(answers.shown().size(), 1);
        EXPECT_EQ(rows(), 3);
    }
    {
        ScriptedAnswerer answers({MessageSeam::OK});
        // False here too, although the table has changed: going back to the program's own rows is
        // not an import. The row count and the emptied checksum tell the two answers apart.
        EXPECT_FALSE(mdlInfo::ImportStationsGdstan(true, true));
        EXPECT_EQ(rows(), 12);
        EXPECT_TRUE(ConfigClass::GdstanOuterCrc().isEmpty());
    }
    // Back on the own table nothing is asked any more.
    ScriptedAnswerer answers;
    mdlInfo::ImportStationsGdstan(true, true);
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(StationsImportTest, CompactionIsSkippedSilentlyWhileAnotherWorkstationHoldsTheDatabase)
{
    writeGdstan(file(), stations);
    // The timeout is set for the whole process, not for one connection. The short wait keeps the
    // blocked compaction from holding up the test, and the last line sets 2000 ms for the tests
    // that follow.
    Database::setBusyTimeoutMs(50);
    Database other;
    ASSERT_TRUE(other.open(Utilities::NsiDatabasePath()));
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without a change to any row, which is
    // enough to keep another connection from compacting the file.
    ASSERT_TRUE(other.executeScript(QStringLiteral("BEGIN IMMEDIATE")));
    {
        ScriptedAnswerer answers;
        // Starts as the opposite of what is expected, here and in the second call, so the checks
        // prove that Compact writes the flag in both outcomes.
        bool held = false;
        EXPECT_FALSE(StationsImport::Compact(*gReferenceDb, held));
        EXPECT_TRUE(held);
        EXPECT_TRUE(answers.shown().isEmpty());
    }
    other.executeScript(QStringLiteral("COMMIT"));
    bool held = true;
    EXPECT_TRUE(StationsImport::Compact(*gReferenceDb, held));
    EXPECT_FALSE(held);
    Database::setBusyTimeoutMs(2000);
}

} // namespace
