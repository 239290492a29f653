/*
 * Checks that the last document number of each journal and the current journal's id survive in the
 * registry store. Values are written, the store is reloaded as if the program had started again,
 * and they are read back. Reading back alone would not prove that anything had left memory.
 */
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "shell/app/UtilitiesLastDocument.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

TEST(LastDocument, JournalsKeepTheirLastNumbers)
{
    TempHome home;
    RegistryStore::instance().reload();
    ScriptedAnswerer answers;
    EXPECT_EQ(Utilities::GetLastNd(0), QString());
    Utilities::SaveLastNd(0, QStringLiteral("X"));
    Utilities::SaveLastNd(5, QStringLiteral("10005020/211226/0000001"));
    // Both calls must be ignored without a message, and reading kind 4 later gives an empty
    // number.
    Utilities::SaveLastNd(4, QStringLiteral("nothing"));   // a kind without a number
    Utilities::SaveLastNd(-1, QStringLiteral("nothing"));
    RegistryStore::instance().reload();                     // as after a restart
    EXPECT_EQ(Utilities::GetLastNd(0), QStringLiteral("X"));
    EXPECT_EQ(Utilities::GetLastNd(5), QStringLiteral("10005020/211226/0000001"));
    EXPECT_EQ(Utilities::GetLastNd(4), QString());
    EXPECT_EQ(Utilities::LastNdValueName(14), QStringLiteral("Последний ND_Pmtt таможня назначения"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST(LastDocument, JournalIdReadsItsLeadingNumber)
{
    TempHome home;
    RegistryStore::instance().reload();
    EXPECT_EQ(ReadJournalId(-1), -1); // first start: nothing stored
    // Text is read up to the first character that is no digit, so "7abc" gives 7, and text without
    // a leading number gives 0, not the default. For "  12345" the last digit is lost and 1234
    // comes out. The default of -1 is returned only while nothing is stored.
    struct Case { const char *stored; int id; };
    const Case cases[] = {{"7abc", 7}, {"  12345", 1234}, {"", 0}, {"abc", 0}, {"15", 15}};
    for (const Case &c : cases) {
        Registry().PutString(HKEY_CURRENT_USER, QStringLiteral("Software\\ZAV\\QEN\\MAIN\\ND"), QStringLiteral("JournalId"),
                             QString::fromLatin1(c.stored));
        EXPECT_EQ(ReadJournalId(-1), c.id) << c.stored;
    }
    WriteJournalId(8);
    EXPECT_EQ(ReadJournalId(-1), 8);
}
