/*
 * Checks reading, writing and appending of DBF tables against images put together byte by byte.
 * The same sample image serves three ways: it is parsed into values, it is the expected output of
 * a table built through setValue, and it is damaged to see parsing refuse it. Cell encoding is
 * also tested directly through DbfFieldCodec, without a table. The default code page and the
 * pending error outlive a single call, so tests that change them put them back.
 */
#include "platform/dbf/DbfCodePage.h"
#include "platform/dbf/DbfFieldCodec.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfHelperLibrary.h"

#include "foundation/errors/PendingError.h"
#include "foundation/text/CodePage.h"

#include "support/DbfFixture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDateTime>

using DbfFixture::Column;

namespace {

// The widths add up to 30, and the deletion flag before them makes a record of 31 bytes. DAY
// starts at 1 + 10 + 6 + 5 = 22. The literals in sampleImage must keep to these widths, or every
// later cell shifts.
const QList<Column> kColumns = {
    {"NAME", 'C', 10, 0}, {"QTY", 'N', 6, 2}, {"RATE", 'F', 5, 0}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0},
};

// Cells are counted in bytes: a Cyrillic letter takes two in UTF-8 but one in 866, so texts are
// converted before they are padded to a column's width.
QByteArray text866(const char *utf8)
{
    return CodePage::toCp866(QString::fromUtf8(utf8));
}

// Two live records and a deleted one; the second has every cell blank.
QByteArray sampleImage()
{
    return DbfFixture::image(kColumns, {
        " " + text866("Чай ") + "      " + "  1.50" + "  -12" + "20261221" + "T",
        " " + QByteArray(10, ' ') + QByteArray(6, ' ') + QByteArray(5, ' ') + QByteArray(8, ' ') + "?",
        "*" + QByteArray("GONE      ") + "  2.00" + "    3" + "20260101" + "F",
    });
}

class DbfFileTest : public ::testing::Test
{
protected:
    // Sets the page used for tables whose language byte names none; TearDown forgets it so that
    // the next test does not inherit it.
    void SetUp() override { DbfCodePage::setDefaultPage(CodePage::Page::Cp866); }
    void TearDown() override { DbfCodePage::forgetDefaultPage(); }
    TempHome home;
};

TEST_F(DbfFileTest, ReadsHandMadeFileWithItsValuesNullsAndDeletionFlags)
{
    DbfFile file;
    QString reason;
    ASSERT_TRUE(file.parse(sampleImage(), &reason)) << reason.toStdString();
    ASSERT_EQ(file.columns().size(), 5);
    EXPECT_EQ(file.recordLength(), 31);
    EXPECT_EQ(file.columns().at(3).offset, 22);
    ASSERT_EQ(file.recordCount(), 3);

    EXPECT_EQ(file.value(0, 0).toString(), QStringLiteral("Чай"));
    EXPECT_DOUBLE_EQ(file.value(0, 1).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(file.value(0, 2).toDouble(), -12);
    EXPECT_EQ(file.value(0, 3).toDateTime(), QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
    EXPECT_EQ(file.value(0, 4), QVariant(true));
    // A blank cell must give a Null that still has a type: isValid() tells it from an empty
    // QVariant, which is null as well.
    for (int column = 0; column < 5; ++column) {
        const QVariant blank = file.value(1, column);
        EXPECT_TRUE(blank.isValid() && blank.isNull()) << column;
    }
    EXPECT_FALSE(file.isDeleted(0));
    EXPECT_TRUE(file.isDeleted(2));
    EXPECT_EQ(file.value(2, 4), QVariant(false));
}

// Number cells as other programs write them: blanks around, a comma, a sign;
// a cell that is not wholly a number ("*****" for one that did not fit) is Null.
TEST_F(DbfFileTest, NumberCellsAreReadWholeOrNotAtAll)
{
    struct Case { const char *cell; double value; bool isNull; };
    const Case cases[] = {
        {"   1.5", 1.5, false}, {"-12   ", -12, false}, {"    +7", 7, false}, {"  1,25", 1.25, false},
        {"   .5 ", 0.5, false}, {"  1e3 ", 1000, false}, {"******", 0, true}, {"  12 3", 0, true},
        {"     -", 0, true},    {"  +-5 ", 0, true},     {"   inf", 0, true}, {"  0x10", 0, true},
    };
    for (const Case &c : cases) {
        DbfFile file;
        // Each cell is exactly six characters, the width of QTY, after the space that marks a live
        // record.
        ASSERT_TRUE(file.parse(DbfFixture::image({{"QTY", 'N', 6, 2}}, {QByteArray(" ") + c.cell})));
        const QVariant value = file.value(0, 0);
        EXPECT_EQ(value.isNull(), c.isNull) << c.cell;
        if (!c.isNull) {
            EXPECT_DOUBLE_EQ(value.toDouble(), c.value) << c.cell;
        }
    }
}

TEST_F(DbfFileTest, WritesTheSameBytesAsTheHandMadeFile)
{
    DbfFile file = DbfFile::create({{"NAME", 'C', 10, 0}, {"QTY", 'N', 6, 2}, {"RATE", 'F', 5, 0},
                                    {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}},
                                   CodePage::Page::Cp866);
    const int first = file.appendBlankRecord();
    ASSERT_TRUE(file.setValue(first, 0, QStringLiteral("Чай")));
    // Rounded to the two decimals of QTY this gives "  1.50", the text in the sample.
    ASSERT_TRUE(file.setValue(first, 1, 1.499999));
    ASSERT_TRUE(file.setValue(first, 2, -12));
    ASSERT_TRUE(file.setValue(first, 3, QDate(2026, 12, 21)));
    ASSERT_TRUE(file.setValue(first, 4, true));
    // Left untouched: a new record must already hold blanks, and "?" in the logical column, to
    // match the second sample record.
    file.appendBlankRecord();
    const int gone = file.appendBlankRecord();
    ASSERT_TRUE(file.setValue(gone, 0, QStringLiteral("GONE")));
    // Text is converted by the column's type: "2" becomes "  2.00", and the date below becomes
    // 20260101.
    ASSERT_TRUE(file.setValue(gone, 1, QStringLiteral("2")));
    ASSERT_TRUE(file.setValue(gone, 2, 3));
    ASSERT_TRUE(file.setValue(gone, 3, QStringLiteral("01.01.2026")));
    ASSERT_TRUE(file.setValue(gone, 4, false));
    file.setDeleted(gone, true);

    // The whole image is compared, header and end byte included; hex makes a differing byte easy
    // to find in the failure message.
    EXPECT_EQ(file.toBytes().toHex(' '), sampleImage().toHex(' '));
}

TEST_F(DbfFileTest, LanguageByteChoosesTheCodePage)
{
    const QList<Column> columns = {{"NAME", 'C', 4, 0}};
    const QByteArray word1251 = CodePage::toCp1251(QStringLiteral("Клён"));
    // The first two cases set a fallback that contradicts the language byte, so they pass only if
    // the byte wins. The last two have no language byte and differ only in the fallback.
    struct Case { int languageByte; CodePage::Page fallback; QByteArray bytes; };
    const Case cases[] = {
        {0xC9, CodePage::Page::Cp866, word1251},
        {0x26, CodePage::Page::Cp1251, CodePage::toCp866(QStringLiteral("Клён"))},
        {0x00, CodePage::Page::Cp1251, word1251},
        {0x00, CodePage::Page::Cp866, CodePage::toCp866(QStringLiteral("Клён"))},
    };
    for (const Case &c : cases) {
        DbfCodePage::setDefaultPage(c.fallback);
        DbfFile file;
        ASSERT_TRUE(file.parse(DbfFixture::image(columns, {" " + c.bytes}, c.languageByte)));
        EXPECT_EQ(file.value(0, 0).toString(), QStringLiteral("Клён")) << c.languageByte;
    }

    DbfFile created = DbfFile::create({{"NAME", 'C', 4, 0}}, CodePage::Page::Cp1251);
    EXPECT_EQ(quint8(created.headerBytes().at(29)), 0xC9);
    created.appendBlankRecord();
    ASSERT_TRUE(created.setValue(0, 0, QStringLiteral("Клён")));
    // The record starts with its deletion flag, so the first cell is one byte in.
    EXPECT_EQ(QByteArray(created.record(0) + 1, 4), word1251);
}

TEST_F(DbfFileTest, TextFormsOfNumbersDatesAndLogicals)
{
    struct Case { DbfColumn column; QVariant value; const char *text; };
    const QVariant null;
    // Numbers are right-aligned and rounded half away from zero, so -2.25 with one decimal gives
    // -2.3. A negative that rounds to zero loses its sign, as -0.001 does. An empty value gives
    // blanks, or "?" in a logical column.
    const Case cases[] = {
        {{"N", 'N', 8, 2}, 1234.567, " 1234.57"},
        {{"N", 'N', 8, 2}, -0.001, "    0.00"},
        {{"N", 'N', 5, 0}, QStringLiteral("42,4"), "   42"},
        {{"N", 'N', 5, 0}, null, "     "},
        {{"N", 'F', 6, 1}, -2.25, "  -2.3"},
        {{"N", 'N', 8, 2}, 2.675, "    2.68"}, // 2.67499... in binary: rounded on its decimal text
        {{"N", 'N', 8, 2}, 0.1 + 0.2, "    0.30"},
        {{"N", 'N', 8, 2}, 1.5, "    1.50"},
        {{"N", 'N', 6, 0}, -7.0, "    -7"},
        {{"D", 'D', 8, 0}, QDateTime(QDate(1999, 2, 3), QTime(10, 0)), "19990203"},
        {{"D", 'D', 8, 0}, QStringLiteral(""), "        "},
        {{"L", 'L', 1, 0}, QStringLiteral("да"), "T"},
        {{"L", 'L', 1, 0}, 0, "F"},
        {{"L", 'L', 1, 0}, null, "?"},
        {{"C", 'C', 3, 0}, 7, "7  "},
    };
    for (const Case &c : cases) {
        // The x filling shows any byte that encode leaves unwritten, since the whole width is
        // compared.
        QByteArray cell(c.column.width, 'x');
        QString reason;
        ASSERT_TRUE(DbfFieldCodec::encode(c.value, c.column, CodePage::Page::Cp866, cell.data(), &reason))
            << c.text << reason.toStdString();
        EXPECT_EQ(cell, QByteArray(c.text)) << c.text;
    }
}

TEST_F(DbfFileTest, ValuesThatDoNotFitAreRefusedAndTheCellKept)
{
    struct Case { DbfColumn column; QVariant value; };
    // 123.4 with two decimals is "123.40", six characters for a width of five. The others are a
    // text that is no number, a day that does not exist, a word that is neither yes nor no, and
    // six letters for three places.
    const Case cases[] = {
        {{"N", 'N', 5, 2}, 123.4},
        {{"N", 'N', 5, 0}, QStringLiteral("abc")},
        {{"D", 'D', 8, 0}, QStringLiteral("31.02.2026")},
        {{"L", 'L', 1, 0}, QStringLiteral("может")},
        {{"C", 'C', 3, 0}, QStringLiteral("четыре")},
    };
    for (const Case &c : cases) {
        QByteArray cell(c.column.width, 'x');
        QString reason;
        EXPECT_FALSE(DbfFieldCodec::encode(c.value, c.column, CodePage::Page::Cp866, cell.data(), &reason))
            << c.value.toString().toStdString();
        // A refusal must come before the first byte is written, so that the old value survives
        // whole.
        EXPECT_EQ(cell, QByteArray(c.column.width, 'x'));
        EXPECT_TRUE(reason.startsWith(QStringLiteral("Поле "))) << reason.toStdString();
    }
}

TEST_F(DbfFileTest, DamagedImagesAreRefused)
{
    // The cut at 20 bytes falls inside the fixed 32-byte part of the header, the one at 100 inside
    // the column descriptions that follow it. The word at offset 8 is the header length and the
    // one at 10 the record length.
    const QByteArray good = sampleImage();
    QByteArray zeroRecordLength = good;
    DbfFixture::putWord(zeroRecordLength, 10, 0);
    QByteArray shortRecordLength = good;
    DbfFixture::putWord(shortRecordLength, 10, 12); // the columns need 31
    QByteArray headerPastEnd = good;
    DbfFixture::putWord(headerPastEnd, 8, 60000);
    // A record count above the records there is read as far as the data holds (DbfRecordSpanTest).
    const QByteArray images[] = {good.left(20), good.left(100), zeroRecordLength, shortRecordLength, headerPastEnd};
    for (const QByteArray &image : images) {
        DbfFile file;
        EXPECT_FALSE(file.parse(image)) << image.size();
    }
    DbfFile file;
    EXPECT_TRUE(file.parse(good.left(good.size() - 1))) << "the end byte is not required";
}

TEST_F(DbfFileTest, LoadTellsMissingAndDamagedFilesApart)
{
    DbfFile file;
    EXPECT_FALSE(file.load(home.filePath("none.dbf")));
    // A missing file and an unreadable one leave different error numbers, and the second also
    // names the file in its message. The error stays pending until cleared, hence the clear at the
    // end.
    EXPECT_EQ(PendingError::number(), 53);
    DbfFixture::write(home.filePath("bad.dbf"), "garbage");
    EXPECT_FALSE(file.load(home.filePath("bad.dbf")));
    EXPECT_EQ(PendingError::number(), 62);
    EXPECT_EQ(PendingError::description(), DbfFile::formatMessage(home.filePath("bad.dbf")));
    PendingError::clear();
}

// Appending rewrites the target: one whose header counts fewer records than
// it holds would lose the others, so it is left as it is and the reason told.
TEST_F(DbfFileTest, AppendLeavesATargetThatDisagreesWithItsHeaderAsItIs)
{
    const QList<Column> columns = {{"ND", 'C', 2, 0}};
    const QString target = home.filePath("DECL01.DBF");
    const QString source = home.filePath("TEMP1.DBF");
    // Two records are stored but the header counts one, so the message must speak of one more
    // record.
    const QByteArray uncounted = DbfFixture::image(columns, {" 01", " 02"}, 0x26, 1);
    DbfFixture::write(target, uncounted);
    DbfFixture::write(source, DbfFixture::image(columns, {" 03"}));
    EXPECT_EQ(DbfHelper::library().DbfAppendFrom(source, target, QString(), QString()), 2);
    EXPECT_TRUE(PendingError::description().contains(QStringLiteral("есть ещё записей: 1")))
        << PendingError::description().toStdString();
    PendingError::clear();
    EXPECT_EQ(DbfFixture::read(target), uncounted);

    // The same append with a true count succeeds, which shows that the count alone caused the
    // refusal: two records and one make three.
    DbfFixture::write(target, DbfFixture::image(columns, {" 01", " 02"}));
    EXPECT_EQ(DbfHelper::library().DbfAppendFrom(source, target, QString(), QString()), 0);
    DbfFile appended;
    ASSERT_TRUE(appended.load(target));
    EXPECT_EQ(appended.recordCount(), 3);
}

} // namespace
