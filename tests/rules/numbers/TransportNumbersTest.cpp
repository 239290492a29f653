/*
 * Checks the validation of container numbers, wagon numbers and TIR carnet series. The
 * single-number checks return a result, the list checks collect messages joined by a given
 * separator, and the outermost checks show those messages in one box. ScriptedAnswerer records the
 * boxes, so the tests compare exact texts and also prove that valid input stays silent.
 */
#include "rules/numbers/TransportNumbers.h"

#include "support/ScriptedAnswerer.h"

#include <gtest/gtest.h>

namespace {

// By the ISO 6346 weights MSKU300000 sums to 24 + 60 + 84 + 256 + 48 = 472, which leaves 10 when
// divided by 11 and so takes check digit 0. Lower case is accepted. A wrong character is reported
// only when the length is 11.
TEST(ContainerNumbers, EachNumberIsCheckedByItsIsoCheckDigit)
{
    const struct
    {
        const char *number;
        const char *message; // nullptr: valid
    } cases[] = {
        {"CSQU3054383", nullptr},
        {"csqu3054383", nullptr},
        {"MSKU3000000", nullptr}, // the digit sum leaves 10: check digit 0
        {"MSKU3000001", "опечатка в номере контейнера MSKU3000001 (не сходится сумма цифр)"},
        {"CSQU3054384", "опечатка в номере контейнера CSQU3054384 (не сходится сумма цифр)"},
        {"CSQU 054383", "опечатка \" \" в номере контейнера CSQU 054383"},
        {"CSQU-054383", "опечатка \"-\" в номере контейнера CSQU-054383"},
        {"CSQU305438", "неверная длина номера контейнера CSQU305438 (требуется 11 знаков без пробелов, тире и подобных)"},
        {"", "пропущен номер контейнера?"},
    };
    for (const auto &c : cases) {
        QString message;
        // The result must be true exactly when no message is expected, and the message must then
        // stay empty.
        EXPECT_EQ(Utilities::CheckContainerNumber(QString::fromUtf8(c.number), message), c.message == nullptr)
            << c.number;
        EXPECT_EQ(message, c.message ? QString::fromUtf8(c.message) : QString()) << c.number;
    }
}

TEST(ContainerNumbers, AListIsWarnedOfOnceWithTheMessagesOfTheWrongNumbersInTextOrder)
{
    QString messages;
    // Empty entries between commas are skipped and spaces around a number are ignored.
    EXPECT_TRUE(Utilities::CheckContainerList(QStringLiteral(" CSQU3054383 , ,MSKU3000000"), messages, QStringLiteral("|")));
    EXPECT_EQ(messages, QString());
    EXPECT_FALSE(Utilities::CheckContainerList(QStringLiteral("ABC, CSQU3054383,CSQU3054384"), messages,
                                               QStringLiteral("|")));
    EXPECT_EQ(messages, QStringLiteral("неверная длина номера контейнера ABC (требуется 11 знаков без пробелов, тире и "
                                       "подобных)|опечатка в номере контейнера CSQU3054384 (не сходится сумма цифр)"));

    // Created only now because the list checks above show no box, while CheckContainerNumbers
    // does.
    ScriptedAnswerer answers;
    EXPECT_TRUE(Utilities::CheckContainerNumbers(QStringLiteral("CSQU3054383")));
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_FALSE(Utilities::CheckContainerNumbers(QStringLiteral("CSQU3054383, ABC")));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Проверка: \nневерная длина номера контейнера ABC")));
}

TEST(WagonNumbers, EachRunOfDigitsIsOneWagonNumber)
{
    // Digits are weighted 2, 1, 2, 1 and so on, and the digits of each product are added. 5200120
    // gives 1 + 2 + 0 + 0 + 2 + 2 + 0 = 7, so the last digit must be 3 to reach 10.
    EXPECT_TRUE(Utilities::WagonCheckDigitOk(QStringLiteral("52001203")));
    EXPECT_TRUE(Utilities::WagonCheckDigitOk(QStringLiteral("24012346")));
    EXPECT_FALSE(Utilities::WagonCheckDigitOk(QStringLiteral("52001204")));
    EXPECT_FALSE(Utilities::WagonCheckDigitOk(QStringLiteral("5200120")));
    QString messages;
    EXPECT_TRUE(Utilities::CheckWagonList(QStringLiteral("52001203, 24012346"), messages, QStringLiteral("|")));
    // A slash and a space separate numbers as well as a comma. The runs have 8, 7 and 9 digits,
    // one for each kind of message.
    EXPECT_FALSE(Utilities::CheckWagonList(QStringLiteral("52001204/2401234 520012031"), messages, QStringLiteral("|")));
    EXPECT_EQ(messages, QStringLiteral("ошибка в номере вагона 52001204|менее 8 знаков в номере вагона 2401234|"
                                       "более 8 знаков в номере вагона 520012031"));
}

TEST(WagonNumbers, OnlyRailTransportOrNoModeIsChecked)
{
    // Spaces around the mode are ignored, and an empty mode is checked like rail.
    for (const char *mode : {"20", " 20 ", ""}) {
        ScriptedAnswerer answers;
        EXPECT_FALSE(Utilities::CheckWagonNumbers(QStringLiteral("52001204"), QString::fromLatin1(mode))) << mode;
        ASSERT_EQ(answers.texts().size(), 1) << mode;
        EXPECT_EQ(answers.texts().first(), QStringLiteral("Проверка: \nошибка в номере вагона 52001204"));
    }
    // The 2 shows that the whole mode is compared, not just its first digit.
    for (const char *mode : {"30", "2", "10"}) {
        ScriptedAnswerer answers;
        EXPECT_TRUE(Utilities::CheckWagonNumbers(QStringLiteral("52001204"), QString::fromLatin1(mode))) << mode;
        EXPECT_TRUE(answers.texts().isEmpty()) << mode;
    }
}

TEST(TirSeries, ACarnetAbove24HasASeriesAndAnyOtherNone)
{
    const QString wanted = QStringLiteral("Серия МДП заполняется, число из двух первых цифр номера больше 24.");
    const QString unwanted = QStringLiteral("Серия МДП НЕ заполняется, число из двух первых цифр номера НЕ больше 24.");
    const struct
    {
        const char *number, *series;
        QString warning;
    } cases[] = {
        {"25123456", "", wanted},   {"25123456", "XE", QString()}, {"24123456", "XE", unwanted},
        {"24123456", " ", QString()}, {"", "", QString()},         {"", "XE", QString()},
        // A number that cannot be read counts as 0: no series.
        {"AB123456", "XE", unwanted}, {"AB123456", "", QString()},
    };
    // 24 itself is not above the limit, so 24123456 with XE is warned about. A series of spaces
    // counts as empty, and without a number there is no warning at all.
    for (const auto &c : cases) {
        ScriptedAnswerer answers;
        Utilities::CheckTirSeries(QString::fromLatin1(c.number), QString::fromLatin1(c.series));
        // Comparing the whole list also catches a second, unexpected message.
        EXPECT_EQ(answers.texts(), c.warning.isEmpty() ? QStringList() : QStringList {c.warning})
            << c.number << " / " << c.series;
    }
}

} // namespace
