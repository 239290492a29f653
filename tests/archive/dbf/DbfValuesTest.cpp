/*
 * Checks the field helpers for DBF data: whether a number fits its column, how a file's structure
 * is read, and how long text is kept in several columns. The structure test works on raw header
 * bytes, including a header with spare room and one cut short. The long text tests share a table
 * whose base columns are followed by numbered parts, and write to it between edit and update.
 */
#include "archive/dbf/DbfUtilities.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"

#include "support/DbfFixture.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "ScratchDatabaseTest.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

TEST(DbfCheckFieldValue, NumbersMustFitTheIntegerPlaces)
{
    // G38 has 10 characters, less 2 decimals and the point, which leaves 7 for the integer part. A
    // minus sign takes one of them, so 1234567 fits while -1234567 needs 8 and does not.
    const QList<clsDbfFieldInfo> fields = {{QStringLiteral("G38"), QLatin1Char('N'), 10, 2},
                                           {QStringLiteral("G32"), QLatin1Char('N'), 5, 0},
                                           {QStringLiteral("G31"), QLatin1Char('C'), 5, 0}};
    struct Case { const char *name; QVariant value; bool fits; };
    // The name is matched without regard to case. Nulls, text columns, unknown columns and numbers
    // for a column without decimals all pass here. Text with a decimal comma is checked as a
    // number: "12345678,5" has eight integer digits.
    const Case cases[] = {
        {"g38", 1234567, true},      {"G38", 12345678, false}, {"G38", -1234567, false}, {"G38", -123456, true},
        {"G38", 0.5, true},          {"G38", 0, true},         {"G38", QVariant(QMetaType::fromType<double>()), true},
        {"G32", 123456789, true},    {"G31", 123456789, true}, {"NONE", 123456789, true},
        {"G38", QStringLiteral("12345678,5"), false},
    };
    ScriptedAnswerer answers;
    for (const Case &c : cases)
        EXPECT_EQ(DbfUtilities::DbfCheckFieldValue(QString::fromLatin1(c.name), c.value, fields, false, QString()),
                  c.fits)
            << c.name << " " << c.value.toString().toStdString();
    EXPECT_TRUE(answers.texts().isEmpty());

    // The fourth argument turns the message on; the calls above passed false and showed nothing.
    // The last one is the caption put before the column name.
    EXPECT_FALSE(DbfUtilities::DbfCheckFieldValue(QStringLiteral("G38"), 12345678, fields, true, QStringLiteral("Вес")));
    EXPECT_EQ(answers.texts(),
              QStringList {QStringLiteral("Поле Вес (G38 N10.2) не допускает сохранения значения 12345678")});
}

TEST(DbfStructure, DescriptorsAreReadUpToTheTerminator)
{
    TempHome home;
    ScriptedAnswerer answers;
    QByteArray image = DbfFixture::image({{"G31", 'C', 88, 2}, {"G32", 'N', 10, 2}, {"G07", 'D', 8, 0}}, {});
    // Offset 32 * 4 + 1 = 129 is just past the header, three descriptors and the terminator.
    image.insert(32 * 4 + 1, QByteArray(263, '\0')); // room after the terminator, as some programs leave
    // The word at offset 8 is the header length, which must cover the added room: 129 + 263 = 392.
    DbfFixture::putWord(image, 8, 32 * 4 + 1 + 263);
    DbfFixture::write(home.filePath("A.DBF"), image);

    QList<clsDbfFieldInfo> fields;
    ASSERT_TRUE(DbfUtilities::ReadDbfFieldsInfo(home.filePath("A.DBF"), fields));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields.at(0).Name, QStringLiteral("G31"));
    // The descriptor has width 88 and decimals 2, which for a text column means 2 * 256 + 88 = 600
    // characters and no decimals.
    EXPECT_EQ(fields.at(0).Width, 600);
    EXPECT_EQ(fields.at(0).Dec, 0);
    EXPECT_EQ(fields.at(1).TypeChar, QLatin1Char('N'));
    EXPECT_EQ(fields.at(1).Width, 10);
    EXPECT_EQ(fields.at(1).Dec, 2);

    QList<QList<clsDbfFieldInfo>> files;
    DbfUtilities::InitDbfFilesFieldsInfo({home.filePath("A.DBF"), home.filePath("NONE.DBF")}, files);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0).size(), 3);
    // A file that cannot be read keeps an empty entry, so the results stay in step with the list
    // of paths.
    EXPECT_TRUE(files.at(1).isEmpty());
    EXPECT_TRUE(answers.texts().isEmpty());

    QBuffer cut;
    // Keeps the whole 32-byte header but only 10 bytes of the first descriptor.
    cut.setData(image.left(32 + 10));
    cut.open(QIODevice::ReadOnly);
    DbfHeaderInfo header;
    ASSERT_TRUE(DbfUtilities::ReadDbfHeader(cut, header));
    // The count comes from the header length and is only an upper limit: (392 - 33) / 32 gives 11,
    // though the file has three columns. Reading must therefore stop at the terminator.
    EXPECT_EQ(header.FieldCount, 11);
    clsDbfFieldInfo field;
    EXPECT_FALSE(DbfUtilities::ReadFieldDescriptor(cut, field));
}

class DbfLongTextTest : public ScratchDatabaseTest
{
protected:
    void SetUp() override
    {
        ScratchDatabaseTest::SetUp();
        // GB1 and its two parts hold 3 * 255 = 765 characters. G32 comes straight after them with
        // a part of its own, so the end of one text borders on the start of another.
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE T (ND VARCHAR(10), GB1 VARCHAR(255), GB1______1 VARCHAR(255), "
                                              "GB1______2 VARCHAR(255), G32 VARCHAR(5), G32______1 VARCHAR(255))")));
        // Text left in the last part shows whether a later write clears it or a refused one keeps
        // it.
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (ND, GB1______2) VALUES ('1', 'old tail')")));
        rs = Recordset::open(db, QStringLiteral("T"));
        ASSERT_TRUE(rs && rs->isOpen());
    }

    std::unique_ptr<Recordset> rs;

};

TEST_F(DbfLongTextTest, TextIsSpreadOverTheBaseAndItsPartsAndJoinedBack)
{
    // 255 + 255 + 90 = 600 characters, which fills two columns and part of the third.
    const QString text = QString(255, QLatin1Char('a')) + QString(255, QLatin1Char('b')) + QString(90, QLatin1Char('c'));
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(DbfUtilities::SetLongFieldValue(rs.get(), QStringLiteral("gb1"), text));
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->value(QStringLiteral("GB1")).toString().size(), 255);
    EXPECT_EQ(rs->value(QStringLiteral("GB1______2")).toString(), QString(90, QLatin1Char('c')));
    EXPECT_EQ(DbfUtilities::GetLongFieldValue(rs.get(), QStringLiteral("GB1")), text);
    EXPECT_TRUE(DbfUtilities::IsSpreadField(rs.get(), QStringLiteral("GB1")));
    EXPECT_FALSE(DbfUtilities::IsSpreadField(rs.get(), QStringLiteral("ND")));

    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(DbfUtilities::SetLongFieldValue(rs.get(), QStringLiteral("GB1"), QString(100, QLatin1Char('x'))));
    ASSERT_TRUE(rs->update());
    // A shorter text must clear the parts it no longer reaches, or the old "b" and "c" runs would
    // be joined to it on reading.
    EXPECT_TRUE(rs->value(QStringLiteral("GB1______1")).isNull());
    EXPECT_EQ(DbfUtilities::GetLongFieldValue(rs.get(), QStringLiteral("GB1")), QString(100, QLatin1Char('x')));
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(DbfLongTextTest, TooLongTextIsRefusedWithAMessage)
{
    ASSERT_TRUE(rs->edit());
    // One character over the 765 that the three columns hold.
    EXPECT_FALSE(DbfUtilities::SetLongFieldValue(rs.get(), QStringLiteral("GB1"), QString(766, QLatin1Char('a'))));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("765")));
    ASSERT_TRUE(rs->update());
    // The refusal comes before any column is changed, so even a completed update leaves the old
    // text.
    EXPECT_EQ(DbfUtilities::GetLongFieldValue(rs.get(), QStringLiteral("GB1")), QStringLiteral("old tail"));

    // Ends any editing, so that even a text that would fit is refused.
    rs->cancelUpdate();
    EXPECT_FALSE(DbfUtilities::SetLongFieldValue(rs.get(), QStringLiteral("GB1"), QStringLiteral("x")))
        << "not being edited";
}

TEST_F(DbfLongTextTest, PartsOfAnotherBaseEndTheText)
{
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE T SET G32 = 'abc', G32______1 = 'def'")));
    // The UPDATE went past the recordset, which has to read its rows again to see it.
    ASSERT_TRUE(rs->requery());
    // The parts are joined even though "abc" does not fill its five characters.
    EXPECT_EQ(DbfUtilities::GetLongFieldValue(rs.get(), QStringLiteral("G32")), QStringLiteral("abcdef"));
    // ND has no parts; the column after it belongs to GB1 and must not be added.
    EXPECT_EQ(DbfUtilities::GetLongFieldValue(rs.get(), QStringLiteral("ND")), QStringLiteral("1"));
}

} // namespace
