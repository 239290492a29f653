/*
 * Checks how message boxes are answered without a user, by script first and by a fallback once no
 * script is left, and that a pending error stays set until it is cleared. A ScriptedAnswerer in
 * scope takes the boxes that MsgBox raises and records their texts.
 */
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "support/ScriptedAnswerer.h"

#include <gtest/gtest.h>

TEST(MessageSeam, ScriptedAnswersReachTheCallerInOrder)
{
    ScriptedAnswerer answers({MessageSeam::Retry, MessageSeam::Cancel});
    EXPECT_EQ(MsgBox(QStringLiteral("Первый"), 21), MessageSeam::Retry);
    EXPECT_EQ(MsgBox(QStringLiteral("Второй"), 21), MessageSeam::Cancel);
    EXPECT_EQ(answers.texts(), QStringList({QStringLiteral("Первый"), QStringLiteral("Второй")}));
    EXPECT_EQ(answers.unexpected(), 0);
}

TEST(MessageSeam, UnscriptedBoxGetsItsDefaultButton)
{
    ScriptedAnswerer answers;
    EXPECT_EQ(MsgBox(QStringLiteral("Выход из программы ?"), 4 + 32 + 256), MessageSeam::No);
    EXPECT_EQ(MsgBox(QStringLiteral("?"), 274), MessageSeam::Abort); // never an endless retry
    // The script above answered the same style 21 with Retry. Without a script it gets Cancel, so
    // a caller that loops on Retry comes to an end.
    EXPECT_EQ(MsgBox(QStringLiteral("?"), 21), MessageSeam::Cancel);
    EXPECT_EQ(answers.unexpected(), 3);
}

TEST(PendingError, StaysUntilCleared)
{
    PendingError::set(3022, QStringLiteral("Дубликат"));
    EXPECT_TRUE(PendingError::isSet());
    EXPECT_EQ(PendingError::number(), 3022);
    PendingError::clear();
    EXPECT_FALSE(PendingError::isSet());
    EXPECT_TRUE(PendingError::description().isEmpty());
}
