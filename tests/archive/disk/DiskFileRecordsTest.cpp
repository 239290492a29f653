#include "archive/dbf/DbfTables.h"
#include "archive/disk/DiskFileRecords.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"

#include "support/DbfFixture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

// A set file read for its documents keeps its records as bytes (in memory,
// or left in the file): a document's records come as values only when looked
// up, in the file's order, the deleted ones never.
TEST(DiskFileRecordsTest, DocumentsAreLookedUpByAColumnOfTheKeptRecords)
{
    TempHome home;
    Database db;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("DISK.db")), create));
    const QByteArray image = DbfFixture::image({{"G07", 'C', 3, 0}, {"G32", 'N', 3, 0}, {"G33", 'C', 4, 0}},
                                               {" A    18413", " B    28482", "*A    39999", " A    4    "});
    const QString path = home.filePath(QStringLiteral("DOBL01.DBF"));
    DbfFixture::write(path, image + " A    59999"); // a record after the end byte is no record
    DbfFile file;
    ASSERT_TRUE(file.parse(image));
    auto structure = DbfTables::LoadRecordsIntoMemory(db, QStringLiteral("TEMP011"), file, path, Recordset::Dynaset, false);
    ASSERT_TRUE(structure);
    EXPECT_EQ(structure->recordCount(), 0);
    DbfFile layout = file.emptyCopy();

    mdlReadWrite::DiskFileRecords inMemory(file, *structure);
    mdlReadWrite::DiskFileRecords inFile(path, layout, *structure);
    for (mdlReadWrite::DiskFileRecords *records : {&inMemory, &inFile}) {
        auto a = records->rowsWhere(QStringLiteral("g07"), QStringLiteral("A"));
        ASSERT_TRUE(a);
        ASSERT_EQ(a->recordCount(), 2);
        EXPECT_EQ(a->valueAt(0, 1).toDouble(), 1.0);
        EXPECT_EQ(a->valueAt(0, 2).toString(), QStringLiteral("8413"));
        EXPECT_EQ(a->valueAt(1, 1).toDouble(), 4.0);
        EXPECT_TRUE(DbTypes::isNull(a->valueAt(1, 2)));
        EXPECT_EQ(a->fieldInfo(2).size, 4);
        EXPECT_EQ(records->rowsWhere(QStringLiteral("G07"), QStringLiteral("B"))->recordCount(), 1);
        EXPECT_EQ(records->rowsWhere(QStringLiteral("G07"), QStringLiteral("C"))->recordCount(), 0);
        EXPECT_FALSE(records->rowsWhere(QStringLiteral("G99"), QStringLiteral("A")));
        EXPECT_TRUE(PendingError::isSet());
        PendingError::clear();
    }
}
