// Descriptions of the file sets, the names of their files and key columns.
#include "DiskExchangeHome.h"

#include "archive/disk/DiskTemplates.h"
#include "archive/disk/mdlReadWriteDiskKeys.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "platform/dbf/DbfFile.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFile>

using namespace mdlReadWrite;

namespace {

// Gives each test its own database with an empty DiskFilesInfo table and an empty folder "disk",
// so the rows a test adds are all that describes the sets. Rows have to be added before
// InitDiskFilesInfo(&custom), which loads them; the lookups afterwards answer from what was
// loaded.
class DiskFileSetsTest : public DiskExchangeHome
{
protected:
    void SetUp() override
    {
        DiskExchangeHome::SetUp();
        openScratch(custom, QStringLiteral("custom.db"));
        ASSERT_TRUE(custom.executeScript(QStringLiteral(
            "CREATE TABLE DiskFilesInfo (ID1 SMALLINT, ID2 SMALLINT, DocName VARCHAR(100), NameKey VARCHAR(64), "
            "ExtKey VARCHAR(64), DefName VARCHAR(64), DefExt VARCHAR(16), Template VARCHAR(64))")));
        folder = home.filePath(QStringLiteral("disk"));
        QDir().mkpath(folder);
    }

    // Position (journal, file) becomes ID1 and ID2, and the name goes in twice: as DefName, and
    // behind "Файл " as the title that messages show. addRow(5, 2, "GOODS") thus describes
    // GOODS.DBF, titled "Файл GOODS". ExtKey and Template stay empty.
    void addRow(int journal, int file, const QString &name, const QString &nameKey = QString())
    {
        ASSERT_TRUE(custom.executeScript(QStringLiteral("INSERT INTO DiskFilesInfo VALUES (?1, ?2, ?3, ?4, '', ?5, "
                                                        "'DBF', '')"),
                                         {journal, file, QStringLiteral("Файл ") + name, nameKey, name}));
    }

    // The temporary QFile closes at the end of the statement and leaves an empty file, which is
    // enough where only presence and spelling count.
    void touch(const QString &name) { QFile(folder + QLatin1Char('/') + name).open(QIODevice::WriteOnly); }

    Database custom;
    QString folder;
};

// Three rows cover the three cases: a usable registry value wins over DefName, an unusable one
// falls back to it, and a row without a NameKey has no value to look up.
TEST_F(DiskFileSetsTest, ARegistryValueRenamesAFileOnlyWhenItsRowNamesOne)
{
    addRow(0, 1, QStringLiteral("DECL01"), QStringLiteral("Главный файл"));
    addRow(1, 1, QStringLiteral("DECL02"), QStringLiteral("Второй файл"));
    addRow(2, 1, QStringLiteral("DECL03"));
    const QString key = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\FILES_QEN"));
    Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("Главный файл"), QStringLiteral("MYDECL"));
    Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("Второй файл"), QStringLiteral("../../DECL02"));
    ASSERT_TRUE(InitDiskFilesInfo(&custom));
    EXPECT_TRUE(gDiskFilesReady);
    EXPECT_EQ(DiskFile(0, 1).DefName, "MYDECL");
    EXPECT_EQ(DiskFile(1, 1).DefName, "DECL02"); // a path is no file name
    EXPECT_EQ(DiskFile(2, 1).DefName, "DECL03");
    // The lookup goes by the effective name and ignores case here. The replaced default DECL01 no
    // longer leads to journal 0, and -1 means that no set has the file.
    EXPECT_EQ(GetJournalOfFile(QStringLiteral("mydecl")), 0);
    EXPECT_EQ(GetJournalOfFile(QStringLiteral("DECL01")), -1);

    // Written back, the effective name survives a table that names another.
    SaveDiskFileNames();
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("Главный файл"), QString()), "MYDECL");
}

// Journal 16 and file positions 0 and 13 lie outside the table. Such rows are skipped and do not
// fail the load, and asking for such a position yields an empty description.
TEST_F(DiskFileSetsTest, PairsOutsideTheTableAreNeverLoaded)
{
    addRow(16, 1, QStringLiteral("FAR"));
    addRow(3, 13, QStringLiteral("DEEP"));
    addRow(3, 0, QStringLiteral("ZERO"));
    ASSERT_TRUE(InitDiskFilesInfo(&custom));
    EXPECT_EQ(GetJournalOfFile(QStringLiteral("FAR")), -1);
    EXPECT_TRUE(DiskFile(3, 13).DefName.isEmpty());
    EXPECT_TRUE(DiskFile(3, 0).DefName.isEmpty());
}

TEST_F(DiskFileSetsTest, AMissingTableIsReportedAndLeavesTheSetsEmpty)
{
    addRow(0, 1, QStringLiteral("DECL01"));
    // This first load has to succeed, so that the failing one below has something to clear.
    ASSERT_TRUE(InitDiskFilesInfo(&custom));
    Database empty;
    openScratch(empty, QStringLiteral("empty.db"));
    EXPECT_FALSE(InitDiskFilesInfo(&empty));
    EXPECT_FALSE(gDiskFilesReady);
    EXPECT_TRUE(DiskFile(0, 1).DefName.isEmpty());
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains("при инициализации системы записи на диск."));
    EXPECT_TRUE(answers.texts().first().contains("проверьте файл SYSQEN.MDB."));
}

// The rows leave position 3 free. Reading closes the gap, so EXTRA moves from position 4 to index
// 3; writing keeps the positions, so index 3 is the empty one. Index 0 is unused in both lists.
TEST_F(DiskFileSetsTest, ReadingNamesTheFilesOfASetDenselyAndWritingByPosition)
{
    addRow(5, 1, QStringLiteral("MAIN"));
    addRow(5, 2, QStringLiteral("GOODS"));
    addRow(5, 4, QStringLiteral("EXTRA"));
    ASSERT_TRUE(InitDiskFilesInfo(&custom));
    touch(QStringLiteral("MAIN.DBF"));
    touch(QStringLiteral("goods.dbf")); // another program's spelling
    touch(QStringLiteral("EXTRA.DBF"));

    int journal = -2;
    int count = 0;
    QStringList names, paths;
    QString dir = folder;
    ASSERT_TRUE(InitFileNamesOnRead(QStringLiteral("main"), journal, names, dir, paths, count));
    EXPECT_EQ(journal, 5);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(names, (QStringList {"", "MAIN", "GOODS", "EXTRA"}));
    // The path keeps the spelling found in the folder, while the name list keeps the one from the
    // table.
    EXPECT_EQ(paths.at(2), folder + "/goods.dbf");
    EXPECT_TRUE(dir.endsWith('/'));

    // The read appended a slash to dir, so the write starts again from the plain folder.
    dir = folder;
    ASSERT_TRUE(InitFileNamesOnWrite(3, 5, dir, paths));
    // Position 3 has neither name nor extension, so only the dot between them is left after the
    // folder.
    EXPECT_EQ(paths, (QStringList {"", folder + "/MAIN.DBF", folder + "/GOODS.DBF", folder + "/."}));
    EXPECT_TRUE(answers.shown().isEmpty());
}

// The four refusals match the four messages in order: a file of the set is absent from the folder,
// no set has the name, journal 6 has no file at position 1, and a count of 0 leaves no main file.
TEST_F(DiskFileSetsTest, ReadingAndWritingRefuseWhatTheSetsDoNotName)
{
    addRow(5, 1, QStringLiteral("MAIN"));
    addRow(5, 2, QStringLiteral("GOODS"));
    addRow(6, 2, QStringLiteral("ORPHAN"));
    ASSERT_TRUE(InitDiskFilesInfo(&custom));
    touch(QStringLiteral("MAIN.DBF"));

    int journal = 0, count = 0;
    QStringList names, paths;
    QString dir = folder;
    EXPECT_FALSE(InitFileNamesOnRead(QStringLiteral("MAIN"), journal, names, dir, paths, count));
    EXPECT_FALSE(InitFileNamesOnRead(QStringLiteral("UNKNOWN"), journal, names, dir, paths, count));
    EXPECT_FALSE(InitFileNamesOnWrite(2, 6, dir, paths));
    EXPECT_FALSE(InitFileNamesOnWrite(0, 5, dir, paths));
    EXPECT_EQ(answers.texts(), (QStringList {"Не найден файл Файл GOODS\r\n" + folder + "/GOODS.DBF.",
                                             "Незнакомое имя файла UNKNOWN",
                                             "Ошибка: не определено имя главного файла",
                                             "Ошибка: не определено имя главного файла"}));
}

// No file is created in the folder, yet the read succeeds with all five names. The names come from
// the globals that nameDeclarationFiles sets, and the fixture's TearDown restores them.
TEST_F(DiskFileSetsTest, TheDeclarationProgramsSetIsNamedByItsSettingsAndNotChecked)
{
    nameDeclarationFiles();
    addRow(0, 1, QStringLiteral("DBRHEAD2"));
    ASSERT_TRUE(InitDiskFilesInfo(&custom));

    EXPECT_EQ(GetJournalOfFile(QStringLiteral("DBRTOVAR")), kDeclarationJournal);
    EXPECT_EQ(GetJournalOfFile(QStringLiteral("dbrhead")), -1); // compared exactly
    EXPECT_EQ(GetGoodsFileName(QStringLiteral("DBRHEAD")), "DBRTOVAR");
    int journal = 0, count = 0;
    QStringList names, paths;
    QString dir = folder;
    ASSERT_TRUE(InitFileNamesOnRead(QStringLiteral("DBRHEAD"), journal, names, dir, paths, count));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(names.mid(1), (QStringList {"DBRHEAD", "DBRTOVAR", "DBRTRANS", "DBRTECHD", "DBRDINFO"}));
    EXPECT_EQ(paths.at(4), folder + "/DBRTECHD.DBF");
}

// The name is TEMP, the workplace and a counter: with 071 and 072 taken, workplace 07 gets
// TEMP073.
TEST_F(DiskFileSetsTest, WorkingCopiesTakeTheFirstFreeNumberOfTheWorkplace)
{
    gWorkPlace = QStringLiteral("07");
    touch(QStringLiteral("TEMP071.DBF"));
    touch(QStringLiteral("TEMP072.DBF"));
    EXPECT_EQ(MakeTempDbfName(folder), folder + "/TEMP073.DBF");
    // The inherited TearDown does not reset this global, so the test clears it itself.
    gWorkPlace.clear();
}

TEST_F(DiskFileSetsTest, ATemplateIsMadeFromItsLayoutOnceAndABadLayoutIsRefused)
{
    ASSERT_TRUE(InitDiskFilesInfo());
    const QString path = DiskTemplates::EnsureTemplate(0, 2);
    // The file has no extension here, but the dot stays in its name.
    ASSERT_EQ(path, gSystemDir + "DOBL01.");
    DbfFile file;
    ASSERT_TRUE(file.load(path));
    EXPECT_EQ(file.recordCount(), 0);
    ASSERT_GT(file.columns().size(), 40);
    EXPECT_EQ(file.columns().at(0).name, "ND");
    const int g32 = file.columnIndex(QStringLiteral("G32"));
    ASSERT_GE(g32, 0);
    EXPECT_EQ(file.columns().at(g32).type, 'N');

    // An existing template is kept as it is.
    QFile::resize(path, 10);
    // Cut to 10 bytes, the file is no longer a readable table; the unchanged size shows that it
    // was not made anew.
    EXPECT_EQ(DiskTemplates::EnsureTemplate(0, 2), path);
    EXPECT_EQ(QFileInfo(path).size(), 10);

    // TOOLONGNAME has 11 characters, one more than a DBF field name can hold.
    ASSERT_TRUE(system.executeScript(QStringLiteral(
        "INSERT INTO DiskFieldMaps VALUES ('BAD', 1, 'TOOLONGNAME', 'C', 10, 0, NULL)")));
    EXPECT_FALSE(DiskTemplates::MakeTemplate(system, QStringLiteral("BAD"), gSystemDir + "BAD.DBF"));
    EXPECT_EQ(answers.texts(), QStringList {"Ошибка в описании файла BAD: поле TOOLONGNAME"});
    EXPECT_FALSE(QFile::exists(gSystemDir + "BAD.DBF"));
}

// These functions work from the journal number alone, so no fixture or loaded sets are needed. The
// text "-1" stands for no such column. The key column can exist without a number column: journals
// 3, 4 and 17 have one, while journal -1 has an empty key.
TEST(DiskKeyColumns, EachJournalNamesItsNumberSheetAndKeyColumns)
{
    struct Row
    {
        int kind;
        const char *number;
        const char *sheet;
        const char *key;
    };
    const Row rows[] = {
        {0, "G07", "", "G07"},         {2, "G07", "", "G07"},        {3, "-1", "-1", "G07"},
        {5, "N_MDP", "W_LIST_NO", "N_MDP"}, {8, "N_MDP", "W_LIST_NO", "N_MDP"}, {9, "G07", "", "G07"},
        {10, "N_MDP", "G_LIST_NO", "N_MDP"}, {11, "G07", "", "G07"},     {14, "G07", "", "G07"},
        {15, "IE015ID", "", "IE015ID"}, {50, "ND", "", "ND"},         {-1, "-1", "-1", ""},
        {4, "-1", "-1", "N_MDP"},      {17, "-1", "-1", "N_MDP"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(GetJournalNumberField(r.kind), QLatin1String(r.number));
        EXPECT_EQ(GetJournalSheetField(r.kind), QLatin1String(r.sheet));
        EXPECT_EQ(GetDiskKeyField(r.kind), QLatin1String(r.key));
    }
    // Journal 1 gets an index file named after the table with the extension NTX; journal 5 gets
    // none.
    EXPECT_EQ(GetDiskIndexFileName(1, QStringLiteral("DECL02.DBF")), "DECL02.NTX");
    EXPECT_EQ(GetDiskIndexFileName(5, QStringLiteral("TIR_EK.DBF")), "");
}

} // namespace
