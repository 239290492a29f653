/*
 * Checks the filtering and tidying of numbers typed by the user. Single keys are tested on their
 * code, whole texts by NormaliseNumericText, and NormaliseNumericControl applies the same tidying
 * to a line edit or label and writes the result back. The fixture runs its tests once with a comma
 * and once with a dot as decimal separator, set before a test and reset after it.
 */
#include "foundation/errors/MessageSeam.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "support/ScriptedAnswerer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace zavUtilities;

namespace {

class NumericControl : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override { mdlDecimalInString::SetLocaleDecimalSeparator(GetParam()); }
    void TearDown() override { mdlDecimalInString::SetLocaleDecimalSeparator(QString()); }
    QString withSep(const char *pattern) const
    {
        // An underscore in an expected text stands for the separator under test, so 12_5 means
        // 12,5 or 12.5.
        return QString::fromUtf8(pattern).replace(QLatin1Char('_'), GetParam());
    }
};

} // namespace

TEST(NumericKeys, DigitsSeparatorsMinusAndControlCodesOnly)
{
    for (int code : std::initializer_list<int>{0, 8, 13, 27, 31, '0', '5', '9', '.', ',', '-'})
        EXPECT_TRUE(IsNumericKey(code)) << code;
    // Look-alikes are refused: 0x2212 is the typographic minus and 0x0661 an Arabic-Indic digit. A
    // blank, code 32, lies just past the control codes that pass.
    for (int code : std::initializer_list<int>{-1, 32, 'a', 'e', '+', '/', ':', 0x2212, 0x0661, 0x0431, 0x110000})
        EXPECT_FALSE(IsNumericKey(code)) << code;
}

TEST(NumericKeys, CommaToDotForFilesAndQueries)
{
    EXPECT_EQ(CommaToDot(QStringLiteral("1,234,5.6")), QStringLiteral("1.234.5.6"));
    EXPECT_EQ(CommaToDot(QString()), QString());
}

TEST_P(NumericControl, TextIsTrimmedNormalisedOrReplacedByItsNumber)
{
    struct Case { const char *text; bool zeroIfEmpty; const char *expected; bool changed; };
    // Trimming, swapping the separator and filling in 0 do not count as a change; losing typed
    // characters does. 1,234.56 reads as 1.234 because the comma is taken as a decimal separator
    // and reading stops at the second one.
    const Case cases[] = {
        {"12.5", false, "12_5", false}, {" 12,5 ", false, "12_5", false}, {"12 кг", false, "12", true},
        {"", true, "0", false}, {"   ", true, "0", false}, {"", false, "", false},
        {"1,234.56", false, "1_234", true}, {"abc", true, "0", true}, {"-7", false, "-7", false},
        {"  -5 кг", false, "-5", true}, {"1e3", false, "1e3", false},
    };
    for (const Case &c : cases) {
        const NumericTextResult r = NormaliseNumericText(QString::fromUtf8(c.text), c.zeroIfEmpty);
        EXPECT_EQ(r.text, withSep(c.expected)) << c.text;
        EXPECT_EQ(r.changed, c.changed) << c.text;
        EXPECT_FALSE(r.overflow) << c.text;
    }
}

TEST_P(NumericControl, BoxesAndLabelsAreWrittenBack)
{
    QLineEdit box(QStringLiteral(" 12.5 "));
    bool changed = true;
    EXPECT_TRUE(NormaliseNumericControl(&box, false, changed));
    EXPECT_EQ(box.text(), withSep("12_5"));
    EXPECT_FALSE(changed);

    QLabel label(QStringLiteral("12 кг"));
    EXPECT_TRUE(NormaliseNumericControl(&label, false, changed));
    EXPECT_EQ(label.text(), QStringLiteral("12"));
    EXPECT_TRUE(changed);

    QLineEdit empty;
    EXPECT_TRUE(NormaliseNumericControl(&empty, true, changed));
    EXPECT_EQ(empty.text(), QStringLiteral("0"));

    // A control that is neither a box nor a label keeps its text, and it reports success just as a
    // null pointer does.
    QCheckBox other(QStringLiteral(" 12 кг"));
    EXPECT_TRUE(NormaliseNumericControl(&other, true, changed));
    EXPECT_EQ(other.text(), QStringLiteral(" 12 кг"));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(NormaliseNumericControl(nullptr, true, changed));
}

TEST_P(NumericControl, TheUsersChangeStaysAChangeAndATypoIsNeverZero)
{
    struct Case { const char *typed; bool modified; const char *shown; };
    const Case cases[] = {
        {" 12.5 ", true, "12_5"}, {"12 кг", true, "12"}, {"12.5", false, "12_5"},
        {"abc", true, "abc"}, {" - ", true, " - "}, {"abc", false, "abc"},
    };
    for (const Case &c : cases) {
        QLineEdit box(QString::fromUtf8(c.typed));
        // QLineEdit::setText clears the modified flag, so the flag has to be put back after the
        // tidied text is written. A text without a number stays as typed, although
        // NormaliseNumericText alone would turn abc into 0.
        box.setModified(c.modified);
        bool changed = true;
        EXPECT_TRUE(NormaliseNumericControl(&box, true, changed)) << c.typed;
        EXPECT_EQ(box.text(), withSep(c.shown)) << c.typed;
        EXPECT_EQ(box.isModified(), c.modified) << c.typed;
    }
    EXPECT_TRUE(HoldsNoNumber(QStringLiteral(" abc ")));
    EXPECT_FALSE(HoldsNoNumber(QStringLiteral("abc5")));
    EXPECT_FALSE(HoldsNoNumber(QStringLiteral("  ")));
    EXPECT_TRUE(NormaliseNumericText(QStringLiteral("-"), false).noNumber);
}

TEST_P(NumericControl, TooBigANumberIsRefusedWithAMessage)
{
    // Two answers for two messages, one from the box and one from the label. 1e309 and a number of
    // 400 nines both exceed the range of a double; the control is then set to 0 and the call
    // returns false.
    ScriptedAnswerer answers({MessageSeam::OK, MessageSeam::OK});
    QLineEdit box(QStringLiteral(" 1e309 "));
    bool changed = true;
    EXPECT_FALSE(NormaliseNumericControl(&box, false, changed));
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    EXPECT_FALSE(changed);

    QLabel label(QString(400, QLatin1Char('9')));
    EXPECT_FALSE(NormaliseNumericControl(&label, true, changed));
    EXPECT_EQ(label.text(), QStringLiteral("0"));

    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Слишком большое число введено! (1e309)"));
    EXPECT_EQ(answers.shown().at(0).style, int(MessageSeam::Exclamation));
    EXPECT_EQ(answers.unexpected(), 0);
}

// Test names may hold just letters, digits and underscores, so the separators are given names.
INSTANTIATE_TEST_SUITE_P(Separators, NumericControl,
                         ::testing::Values(QStringLiteral(","), QStringLiteral(".")),
                         [](const auto &info) { return info.param == QStringLiteral(",") ? "Comma" : "Dot"; });
