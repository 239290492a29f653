/*
 * Checks writing a DBF file in batches from an in-memory recordset. The fixture makes an empty
 * file with split columns, loads it as a recordset, and the tests add rows, append them to the
 * writer and release them. One test compares the finished file with a single write of all the
 * rows, and the other shows a value too wide for its column ending the write.
 */
#include "archive/dbf/DbfRecordsWriter.h"
#include "archive/dbf/DbfTables.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"

#include "support/DbfFixture.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "ScratchDatabaseTest.h"

#include <gtest/gtest.h>

namespace {

using DbfFixture::Column;

// A split working copy written while its documents are added: each batch of
// records is written and forgotten, and the finished file is the one a write
// of all of them at once gives, the long text whole again.
class DbfRecordsWriterTest : public ScratchDatabaseTest
{
protected:
    QString path(const char *name) const { return home.filePath(QString::fromLatin1(name)); }

    // Writes a DBF with no records and loads it, so the recordset takes its columns from the file.
    // The file stays on disk and later serves as both the first and second path of the write.
    std::unique_ptr<Recordset> workingCopy(const char *name)
    {
        DbfFixture::write(path(name), DbfFixture::image(split, {}));
        DbfFile file;
        EXPECT_TRUE(file.load(path(name)));
        return DbfTables::LoadRecordsIntoMemory(db, QStringLiteral("TEMP1"), file, path(name), Recordset::Table);
    }

    static void add(Recordset &rows, const QString &text, const QVariant &number)
    {
        ASSERT_TRUE(rows.addNew());
        rows.setValue(QStringLiteral("G31"), text.left(255));
        rows.setValue(QStringLiteral("G31______1"), text.mid(255));
        rows.setValue(QStringLiteral("G32"), number);
        ASSERT_TRUE(rows.update());
    }

    // The two text columns hold 255 + 45 = 300 characters together, and the joined file stores
    // them as one column.
    const QList<Column> split = {{"G31", 'C', 255, 0}, {"G31______1", 'C', 45, 0}, {"G32", 'N', 3, 0}};
};

} // namespace

TEST_F(DbfRecordsWriterTest, BatchesWrittenAsTheyComeMakeTheWholeFile)
{
    const QString text = QString(255, QLatin1Char('a')) + QString(45, QLatin1Char('b'));
    auto whole = workingCopy("WHOLE.DBF");
    auto batched = workingCopy("TEMP1.DBF");
    DbfRecordsWriter writer;
    ASSERT_TRUE(writer.open(path("TEMP1.DBF"), path("TEMP1.DBF"), true));
    // Each document's records are written and forgotten in two batches.
    for (int document = 1; document <= 3; ++document) {
        for (const QString &value : {text, QStringLiteral("Ж")}) {
            for (int item = 0; item < document; ++item) {
                add(*whole, value, item);
                add(*batched, value, item);
            }
            ASSERT_TRUE(writer.append(*batched));
            // Must follow the append: it empties the recordset, so the next batch holds only new
            // rows.
            ASSERT_TRUE(batched->releaseRows());
            EXPECT_EQ(batched->recordCount(), 0);
        }
    }
    ASSERT_TRUE(writer.finish());
    ASSERT_TRUE(DbfTables::SaveRecordsToDbf(*whole, path("WHOLE.DBF"), path("WHOLE.DBF"), true));
    const QByteArray written = DbfFixture::read(path("TEMP1.DBF"));
    // Two values for each document, repeated 1, 2 and 3 times: 2 * (1 + 2 + 3) = 12.
    ASSERT_EQ(whole->recordCount(), 12);
    // Header, two descriptors (the split text counts as one), terminator, records and end mark. A
    // record is 1 flag byte + 300 text + 3 number = 304.
    EXPECT_EQ(written.size(), 32 + 2 * 32 + 1 + 12 * 304 + 1);
    EXPECT_TRUE(DbfFixture::read(path("WHOLE.DBF")) == written);
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(DbfRecordsWriterTest, AValueThatDoesNotFitStopsTheWrite)
{
    auto rows = workingCopy("TEMP1.DBF");
    DbfRecordsWriter writer;
    ASSERT_TRUE(writer.open(path("TEMP1.DBF"), path("TEMP1.DBF"), true));
    add(*rows, QStringLiteral("a"), 1);
    ASSERT_TRUE(writer.append(*rows));
    rows->releaseRows();
    add(*rows, QStringLiteral("b"), 2);
    // Five digits do not fit the three places of G32. This is the second row of its batch but the
    // third of the file, and the message gives 3, so the count runs on across appends.
    add(*rows, QStringLiteral("c"), 12345);
    EXPECT_FALSE(writer.append(*rows));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Запись 3 файла "))) << answers.texts().at(0).toStdString();
}
