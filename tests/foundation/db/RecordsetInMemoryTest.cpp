/*
 * Exercises adding, editing, deleting, finding and filtering on a recordset built from field
 * descriptions and appended rows instead of a query. The fixture gives each test the same three
 * rows, and the expected positions and counts follow from their order. The first test also checks
 * that the database behind the recordset stays without tables.
 */
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// Working copies of files are recordsets held in memory: the database only
// evaluates criteria and must not see a table or a row.
class RecordsetInMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("DISK.db")), create));
        // The declared types set the limits that setValue enforces later, such as four characters
        // for G33.
        fields = {DbTypes::fromDeclaredType(QStringLiteral("G07"), QStringLiteral("VARCHAR(19)")),
                  DbTypes::fromDeclaredType(QStringLiteral("G32"), QStringLiteral("DOUBLE")),
                  DbTypes::fromDeclaredType(QStringLiteral("G33"), QStringLiteral("VARCHAR(4)"))};
        rs = Recordset::inMemory(db, QStringLiteral("TEMP011"), fields);
        const QList<QVector<QVariant>> rows = {{QStringLiteral("A"), 1.0, QStringLiteral("8413")},
                                               {QStringLiteral("B"), 1.0, QStringLiteral("8482")},
                                               {QStringLiteral("A"), 2.0, QStringLiteral("8482")}};
        for (const QVector<QVariant> &row : rows)
            rs->appendRow(row);
    }

    TempHome home;
    Database db;
    QList<DbTypes::FieldInfo> fields;
    // Declared last, so it is destroyed before the database it was created with.
    std::unique_ptr<Recordset> rs;
};

} // namespace

TEST_F(RecordsetInMemoryTest, AddsEditsAndDeletesOnlyItsOwnRows)
{
    ASSERT_TRUE(rs->isInMemory());
    EXPECT_EQ(rs->recordCount(), 3);
    ASSERT_TRUE(rs->addNew());
    ASSERT_TRUE(rs->setValue(QStringLiteral("G07"), QStringLiteral("C")));
    // Eight characters do not fit VARCHAR(4). The refusal leaves G33 Null and the record still
    // being added, so the update below succeeds.
    EXPECT_FALSE(rs->setValue(QStringLiteral("G33"), QStringLiteral("84139100"))); // wider than its column
    PendingError::clear();
    ASSERT_TRUE(rs->setValue(QStringLiteral("G32"), QStringLiteral("3")));
    ASSERT_TRUE(rs->update());
    // The update does not by itself promise that the new row is current, so go to it by its
    // bookmark before reading and editing.
    ASSERT_TRUE(rs->setBookmark(rs->lastModified()));
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toDouble(), 3.0);
    EXPECT_TRUE(DbTypes::isNull(rs->value(QStringLiteral("G33"))));
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(rs->setValue(QStringLiteral("G33"), QStringLiteral("9999")));
    ASSERT_TRUE(rs->update());
    ASSERT_TRUE(rs->moveFirst());
    ASSERT_TRUE(rs->deleteRecord());
    // Three rows, one added and one deleted: B, A and C remain, so C's G33 is at row 2 and B has
    // moved up to row 0.
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(rs->valueAt(2, 2).toString(), QStringLiteral("9999"));
    EXPECT_EQ(rs->valueAt(0, 0).toString(), QStringLiteral("B"));
    EXPECT_TRUE(db.tableNames().isEmpty());
}

TEST_F(RecordsetInMemoryTest, FindsAndFilters)
{
    ASSERT_TRUE(rs->findFirst(QStringLiteral("G33 = '8482' AND G32 > 1")));
    EXPECT_FALSE(rs->noMatch());
    // Row 1 has the right G33 but its G32 is 1, not above it; row 2 is the first to meet both
    // conditions.
    EXPECT_EQ(rs->absolutePosition(), 2);
    rs->setFilter(QStringLiteral("G33 = '8482'"));
    // The filter is applied by opening a second recordset, which holds the two rows with 8482.
    auto filtered = rs->openFiltered();
    ASSERT_TRUE(filtered);
    EXPECT_EQ(filtered->recordCount(), 2);
}
