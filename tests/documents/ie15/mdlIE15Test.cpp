/*
 * Checks the helpers for I15_HEADER and I15_CARGO records: choosing a free document number,
 * finding a taken one, copying the parties from header to cargo, and packing two tax codes into
 * one field. The database tests run on an archive built from the QEN schema script in a temporary
 * home, and each fills in the header rows it needs. The tax code test works on strings alone and
 * needs no fixture.
 */
#include "documents/ie15/mdlIE15.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "shell/commands/SchemaTemplates.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

class IE015NumbersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file has to be created from the script before it can be opened as the archive.
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), home.filePath(QStringLiteral("QEN.db"))));
        ASSERT_TRUE(archive.open(home.filePath(QStringLiteral("QEN.db"))));
    }

    // The ID is given explicitly because the tests depend on its value, both for the next number
    // and for leaving a row out.
    void addHeader(int id, const QString &number)
    {
        ASSERT_TRUE(archive.executeScript(QStringLiteral("INSERT INTO I15_HEADER (ID, IE015ID) VALUES (?1, ?2)"), {id, number}));
    }

    // Declared before the archive, so it is destroyed after it and the database is closed before
    // its directory goes.
    TempHome home;
    ScriptedAnswerer answers;
    Database archive;
};

TEST_F(IE015NumbersTest, NewNumbersFollowTheGreatestIdAndSkipTakenOnes)
{
    EXPECT_EQ(mdlIE15::NextIE015Number(archive), QStringLiteral("00000000000001"));
    // The greatest ID is 9, which makes 10 the first candidate. Row 3 already carries that number,
    // so the search moves on to 11. The result is padded with zeros to 14 digits.
    for (int id = 1; id <= 9; ++id)
        addHeader(id, id == 3 ? QStringLiteral("00000000000010") : QStringLiteral("N%1").arg(id));
    EXPECT_EQ(mdlIE15::NextIE015Number(archive), QStringLiteral("00000000000011"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(IE015NumbersTest, ATakenNumberIgnoresCaseAndTheAskingRow)
{
    addHeader(5, QStringLiteral("abc"));
    EXPECT_TRUE(mdlIE15::IE015NumberTaken(archive, QStringLiteral("ABC")));
    // The third argument names the row that is asking; its own number does not count as taken.
    EXPECT_FALSE(mdlIE15::IE015NumberTaken(archive, QStringLiteral("ABC"), 5));
    EXPECT_FALSE(mdlIE15::IE015NumberTaken(archive, QStringLiteral("ABD")));
}

TEST_F(IE015NumbersTest, TheConsignorAndConsigneeAreCopiedBetweenRecords)
{
    ASSERT_TRUE(archive.executeScript(QStringLiteral("INSERT INTO I15_HEADER (ID, IE015ID, CNORNAME, CNORCITY, CNEECNTRY,"
                                                     " PRCPNAME) VALUES (1, 'A', 'Янтарь', 'Калининград', 'LT', 'Перевозчик')")));
    ASSERT_TRUE(archive.executeScript(QStringLiteral("INSERT INTO I15_CARGO (IE015ID, ITEMNUMBER) VALUES ('A', 1)")));
    auto header = Recordset::open(archive, QStringLiteral("SELECT * FROM I15_HEADER"));
    auto cargo = Recordset::open(archive, QStringLiteral("SELECT * FROM I15_CARGO"));
    // The cargo record must be in edit mode before the copy, and the copy is stored only by the
    // update() that follows.
    ASSERT_TRUE(header && header->moveFirst() && cargo && cargo->moveFirst() && cargo->edit());
    mdlIE15::CopyConsignorConsignee(*header, *cargo, true);
    ASSERT_TRUE(cargo->update());
    // In SQL a NULL operand makes the whole concatenation NULL, so a match proves that all three
    // columns were filled. The names arrive in capitals.
    SqliteStatement st(archive.handle(), QStringLiteral("SELECT CNORNAME || '|' || CNORCITY || '|' || CNEECNTRY FROM I15_CARGO"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("ЯНТАРЬ|КАЛИНИНГРАД|LT"));
}

TEST(IE015TaxCodesTest, InnAndKppAreJoinedAndSplitAtTheBackslash)
{
    EXPECT_EQ(mdlIE15::JoinInnKpp(QString(), QString()), QString());
    // With one code missing the backslash stays, so a later split can tell which of the two it
    // was. With both missing the result is empty.
    EXPECT_EQ(mdlIE15::JoinInnKpp(QStringLiteral("7707083893"), QString()), QStringLiteral("7707083893\\"));
    EXPECT_EQ(mdlIE15::JoinInnKpp(QString(), QStringLiteral("390601001")), QStringLiteral("\\390601001"));
    const char *const cases[][3] = {
        {"3906000001\\390601001", "3906000001", "390601001"},
        {"\\390601001", "", "390601001"},
        {"7707083893\\", "7707083893", ""},
        {"3906000001", "3906000001", ""}, // no backslash: the INN alone
        {"\\", "", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        // Both outputs start with a leftover value, to show that a missing part is overwritten
        // with an empty string and not skipped.
        QString inn = QStringLiteral("old");
        QString kpp = QStringLiteral("old");
        mdlIE15::SplitInnKpp(QString::fromLatin1(c[0]), inn, kpp);
        EXPECT_EQ(inn, QString::fromLatin1(c[1])) << c[0];
        EXPECT_EQ(kpp, QString::fromLatin1(c[2])) << c[0];
    }
    // The field name is not always the prefix plus TINID: CNOR follows that pattern and ACNSEE
    // does not.
    EXPECT_EQ(mdlIE15::PartyTaxField(QStringLiteral("ACNSEE")), QStringLiteral("AUTHCNSEE"));
    EXPECT_EQ(mdlIE15::PartyTaxField(QStringLiteral("CNOR")), QStringLiteral("CNORTINID"));
}

} // namespace
