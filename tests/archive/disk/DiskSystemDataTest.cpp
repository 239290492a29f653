// The file sets, layouts and converters shipped in the system data.
#include "DiskExchangeHome.h"

#include "archive/dbf/DbfTables.h"
#include "archive/disk/DiskTemplates.h"
#include "archive/disk/mdlReadWriteConverters.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "shell/app/UtilitiesShell.h"

#include <QSet>

#include <map>

using namespace mdlReadWrite;

namespace {

// Checks the shipped system data against the code that uses it, from file names down to the
// columns of the DBF files. The fixture names the declaration files and fills the file table with
// InitDiskFilesInfo, and the tests then ask by journal number and by file number, which starts at
// 1. Layouts are compared with an archive made from the QEN script. Converters are first looked up
// by name and loaded, then matched with the real columns of the template that is made for the same
// journal and file.
const QList<int> kJournalsWithSets = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// The archive tables whose columns each layout carries.
const std::map<QString, QStringList> kLayoutTables = {
    {"DECL", {"QENPRIM"}},
    {"DOBL", {"QENDOP"}},
    {"TIR", {"jTIR_XX"}},
    {"PGDS", {"jGDS_XX", "jPGDS6", "jGDS6"}},
    {"PRIL6", {"jPRIL6"}},
    {"TIR6", {"jTIR6"}},
    {"PRIL8", {"jPRIL8"}},
    {"PGDS8", {"jPGDS8"}},
    {"DBRHEAD", {"QENPRIM"}},
    {"DBRTOVAR", {"QENDOP"}},
    {"DBRTRANS", {"GTDDKD"}},
    {"DBRTECHD", {"GTD44"}},
    {"DBRDINFO", {"QENDOP"}},
};

// An I15_ layout has the name of its archive table, so it needs no entry in the map above. An
// unlisted name gives an empty list, which the layout test treats as a failure: a new layout has
// to be entered in kLayoutTables.
QStringList tablesOfLayout(const QString &map)
{
    if (map.startsWith(QLatin1String("I15_")))
        return {map};
    const auto it = kLayoutTables.find(map);
    return it == kLayoutTables.end() ? QStringList() : it->second;
}

class DiskSystemDataTest : public DiskExchangeHome
{
protected:
    void SetUp() override
    {
        DiskExchangeHome::SetUp();
        nameDeclarationFiles();
        ASSERT_TRUE(InitDiskFilesInfo());
    }
};

TEST_F(DiskSystemDataTest, EveryJournalHasItsOwnMainAndGoodsFiles)
{
    // The set drops duplicates, so its size tells whether two files share a name: 14 journals with
    // 2 files each and the 12 files of journal 15 make 40 different names.
    QSet<QString> names;
    for (int j : kJournalsWithSets) {
        SCOPED_TRACE(j);
        EXPECT_FALSE(DiskFile(j, 1).DefName.isEmpty());
        EXPECT_FALSE(DiskFile(j, 2).DefName.isEmpty());
        EXPECT_EQ(GetJournalOfFile(DiskFile(j, 1).DefName), j);
        EXPECT_EQ(DiskFile(j, 1).DefExt, "DBF");
        names << DiskFile(j, 1).DefName << DiskFile(j, 2).DefName;
    }
    for (int i = 1; i <= 12; ++i)
        names << DiskFile(15, i).DefName;
    EXPECT_EQ(names.size(), kJournalsWithSets.size() * 2 + 12) << "a file name serves two files";
    // Journal 4 is left out of kJournalsWithSets because it has no file set.
    EXPECT_TRUE(DiskFile(4, 1).DefName.isEmpty());
}

TEST_F(DiskSystemDataTest, EveryLayoutMakesAValidFileOfArchiveColumns)
{
    Database archive;
    openFromScript(archive, "QEN");
    // The migration maps (MIG_...) pair the columns of old and new archive tables and make no file.
    auto maps = Recordset::open(system, QStringLiteral("SELECT DISTINCT MapName FROM DiskFieldMaps WHERE Left(MapName, 4) <> 'MIG_'"),
                                Recordset::Snapshot);
    // The minimum count keeps the loop below from passing on an empty or half-filled
    // DiskFieldMaps.
    ASSERT_TRUE(maps && maps->recordCount() >= 20);
    for (maps->moveFirst(); !maps->isEOF(); maps->moveNext()) {
        const QString map = maps->value(0).toString();
        SCOPED_TRACE(map.toStdString());
        QList<DbfColumn> columns;
        EXPECT_TRUE(DiskTemplates::LayoutColumns(system, map, columns));
        const QStringList tables = tablesOfLayout(map);
        ASSERT_FALSE(tables.isEmpty());
        auto rows = Recordset::open(system, QStringLiteral("SELECT ArcField FROM DiskFieldMaps WHERE MapName = ? "
                                                           "AND ArcField IS NOT NULL"),
                                    Recordset::Snapshot, {map});
        // A layout that serves several tables must find its column in each of them: one of PGDS
        // has to exist in jGDS_XX, jPGDS6 and jGDS6 alike. Rows without an ArcField have no
        // archive column to look for.
        for (rows->moveFirst(); !rows->isEOF(); rows->moveNext())
            for (const QString &table : tables)
                EXPECT_TRUE(zavUtilitiesDB::FieldExists(rows->value(0).toString(), archive, table))
                    << rows->value(0).toString().toStdString() << " in " << table.toStdString();
    }
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(DiskSystemDataTest, EveryConverterTheJournalsAskForIsShippedAndNotEmpty)
{
    struct Case
    {
        int journal;
        int kind;
        int count;
        QList<bool> directions;
    };
    QList<Case> cases;
    // Journals 12 and 13 are asked for under kind 11, the others under their own number. The
    // declaration journal is tried with kinds 0 to 3 and for reading alone.
    for (int j : kJournalsWithSets)
        cases.append({j, j == 12 || j == 13 ? 11 : j, 2, {true, false}});
    cases.append({15, 15, 12, {true, false}});
    for (int k = 0; k <= 3; ++k)
        cases.append({kDeclarationJournal, k, 5, {false}});
    for (const Case &c : cases)
        for (bool direction : c.directions) {
            SCOPED_TRACE(testing::Message() << "journal " << c.journal << " writing " << direction);
            kind = c.kind;
            QStringList names;
            ASSERT_TRUE(GetConverterNames(direction, c.count, c.journal, names));
            // Names are taken from index 1. Five names are requested for the declaration journal
            // but two are loaded, min(5, 2); journal 15 has all twelve loaded.
            for (int i = 1; i <= std::min(c.count, c.journal == 15 ? 12 : 2); ++i) {
                ConverterMap map;
                EXPECT_TRUE(LoadConverterFieldMap(direction, names.at(i), map, nullptr)) << names.at(i).toStdString();
                EXPECT_FALSE(map.isEmpty()) << names.at(i).toStdString();
            }
        }
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DiskSystemDataTest, TemplatesHoldEveryColumnTheirConvertersWrite)
{
    gCheckFileFields = true;
    for (int j : {0, 5, 9, 11, 15}) {
        kind = j;
        QStringList names;
        const int count = j == 15 ? 12 : 2;
        ASSERT_TRUE(GetConverterNames(true, count, j, names));
        for (int i = 1; i <= count; ++i) {
            SCOPED_TRACE(testing::Message() << "journal " << j << " file " << i);
            const QString path = DiskTemplates::EnsureTemplate(j, i);
            ASSERT_FALSE(path.isEmpty());
            Database scratch;
            // Each template is loaded as table F, so each pair of journal and file gets a database
            // of its own, such as scratch15_12.db.
            openScratch(scratch, QStringLiteral("scratch%1_%2.db").arg(j).arg(i));
            ASSERT_TRUE(DbfTables::LoadDbfIntoTable(scratch, QStringLiteral("F"), path));
            auto file = Recordset::open(scratch, QStringLiteral("SELECT * FROM F"));
            ConverterMap map;
            // Here the converter is loaded against an open file, where the test above passes
            // nullptr, so that OutUsable of each pair can be held against the template's columns.
            ASSERT_TRUE(LoadConverterFieldMap(true, names.at(i), map, file.get()));
            for (const ConverterPair &pair : map)
                EXPECT_TRUE(pair.OutUsable) << pair.FieldOut.toStdString();
        }
    }
    gCheckFileFields = false;
    EXPECT_TRUE(answers.shown().isEmpty());
}

} // namespace
