/*
 * Pins the exact wording of an error text and shows that reporting a pending error also uses it
 * up. The pending error outlives a test, so the first test clears what it set and the second
 * starts with none.
 */
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "support/ScriptedAnswerer.h"

#include <gtest/gtest.h>

TEST(ErrorHandle, FormatsTheNormalAndThePlainText)
{
    PendingError::set(3022, QStringLiteral("Дубликат"));
    EXPECT_EQ(ErrorHandle::FormatErrorText(QStringLiteral("при сохранении")),
              QStringLiteral("Ошибка 3022 при сохранении:\n\nДубликат\n"));
    EXPECT_EQ(ErrorHandle::FormatErrorText(), QStringLiteral("Ошибка 3022 :\n\nДубликат\n"));
    // A text of the caller's own takes the place of number 3022 and its description.
    EXPECT_EQ(ErrorHandle::FormatErrorText(QStringLiteral("место"), QStringLiteral("Своё"), true),
              QStringLiteral("Своё\r\nместо"));
    PendingError::clear();
}

TEST(ErrorHandle, ShowPendingErrorReportsOnceAndClears)
{
    ScriptedAnswerer answers;
    // Nothing is pending yet, so this shows no box and the one counted below is that of error 53.
    ErrorHandle::ShowPendingError(QStringLiteral("нигде"));
    PendingError::set(53, QStringLiteral("Нет файла"));
    ErrorHandle::ShowPendingError(QStringLiteral("при чтении"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown().at(0).style, 16);
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Ошибка 53 при чтении:\n\nНет файла\n"));
    EXPECT_FALSE(PendingError::isSet());
}
