/*
 * Exercises the text helpers of zavUtilities: list building and splitting, filtering, yes/no
 * parsing, code page repair, base 36, scrambling and NUL-filled buffers. The tests touch no files
 * and are independent of each other. Many run a table of inputs through one helper. Where a helper
 * changes its argument, the test passes a copy and checks both the returned value and the text
 * left behind.
 */
#include "foundation/text/zavUtilitiesStrings.h"

#include "foundation/errors/PendingError.h"
#include "foundation/text/CodePage.h"
#include "support/ScriptedAnswerer.h"

#include <QSize>

#include <gtest/gtest.h>

using namespace zavUtilities;

namespace {

// A text whose characters have the given ANSI codes.
QString fromCodes(std::initializer_list<int> codes)
{
    QString text;
    for (int code : codes)
        text += CodePage::ansiChar(code);
    return text;
}

} // namespace

// Case folding has to cover Cyrillic as well as Latin letters, but a trailing blank still makes
// two texts different.
TEST(zavUtilitiesStrings, SameTextIgnoreCase)
{
    EXPECT_TRUE(SameTextIgnoreCase("ООО Ромашка", "ооо РОМАШКА"));
    EXPECT_TRUE(SameTextIgnoreCase("", ""));
    EXPECT_FALSE(SameTextIgnoreCase("ООО Ромашка", "ООО Ромашка "));
}

TEST(zavUtilitiesStrings, SupressDropsACaptionWithoutValue)
{
    ScriptedAnswerer answers({1});
    // One empty part, whether an invalid QVariant or a null QString, empties the whole result, so
    // a caption such as "Тел. " is not printed without its number.
    EXPECT_EQ(Supress({QStringLiteral("Тел. "), QVariant()}), "");
    EXPECT_EQ(Supress({QStringLiteral("Тел. "), QStringLiteral("123")}), "Тел. 123");
    EXPECT_EQ(Supress({QStringLiteral("Тел. "), QString(), QStringLiteral("123")}), "");
    EXPECT_EQ(Supress({QStringLiteral("№ "), 5}), "№ 5");
    EXPECT_EQ(Supress({}), "");
    EXPECT_TRUE(answers.texts().isEmpty());

    // A QSize has no text form. The parts joined before it, "ab", are returned, "c" is no longer
    // reached, and one message reports the failure with no error left pending.
    EXPECT_EQ(Supress({QStringLiteral("a"), QStringLiteral("b"), QVariant::fromValue(QSize(1, 2)), QStringLiteral("c")}),
              "ab");
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Ошибка 13 Supress():")))
        << answers.texts().at(0).toStdString();
    EXPECT_FALSE(PendingError::isSet());
}

TEST(zavUtilitiesStrings, AppendToList)
{
    struct Case { QString list, item, sep; bool unique; int compare; bool appended; QString after; };
    // The fourth value asks for uniqueness and the fifth selects the comparison: 0 is exact, 1
    // ignores case. An empty item is refused in every row that has one, and the first item of an
    // empty list gets no separator before it.
    const Case cases[] = {
        {"A,B", "A", ",", true, 0, false, "A,B"},
        {"A,B", "", ",", false, 0, false, "A,B"},
        {"", "", ",", false, 0, false, ""},
        {"A,B", "A", ",", false, 0, true, "A,B,A"},
        {"AB,C", "A", ",", true, 0, true, "AB,C,A"},       // a part of an item is no item
        {"a,B", "A", ",", true, 1, false, "a,B"},
        {"a,B", "A", ",", true, 0, true, "a,B,A"},
        {"", "X", ";", true, 0, true, "X"},
        {"A", "A", "", true, 0, true, "AA"},               // no separator: nothing to be unique by
    };
    for (const Case &c : cases) {
        QString list = c.list;
        EXPECT_EQ(AppendToList(list, c.item, c.sep, c.unique, c.compare), c.appended) << c.list.toStdString();
        EXPECT_EQ(list, c.after) << c.list.toStdString();
    }
    const QString list = QStringLiteral("a");
    // AppendedList returns the new text and leaves its argument alone; by default it compares
    // exactly, so "A" is not a duplicate of "a".
    EXPECT_EQ(AppendedList(list, "A", ",", true), "a,A");
    EXPECT_EQ(AppendedList(list, "a", ",", true), "a");
    EXPECT_EQ(list, "a");
}

TEST(zavUtilitiesStrings, Splitting)
{
    QStringList items = {"old"};
    // Slot 0 stays an empty filler and the items start at 1, so three items make a list of four.
    // The earlier contents are discarded, and an empty part between separators is kept.
    EXPECT_EQ(SplitToArray(items, "a;;b", ";"), 3);
    EXPECT_EQ(items, QStringList({"", "a", "", "b"}));
    EXPECT_EQ(SplitToArray(items, "", ";"), 0);
    EXPECT_EQ(items, QStringList({""}));
    // With no separator the whole text is a single item.
    EXPECT_EQ(SplitToArray(items, "a;b", ""), 1);
    EXPECT_EQ(items, QStringList({"", "a;b"}));

    QStringList appended = {"x"};
    // Unlike SplitToArray this one keeps what the list already holds, skips empty parts and uses
    // no filler slot; it returns how many items were added.
    EXPECT_EQ(SplitAppend("a;;b;", ";", appended, 0), 2);
    EXPECT_EQ(appended, QStringList({"x", "a", "b"}));
    QStringList fresh;
    // The last argument 1 makes the separator match in either case, so both "X" and "x" split the
    // text.
    EXPECT_EQ(SplitAppend("aXbxc", "x", fresh, 1), 3);
    EXPECT_EQ(fresh, QStringList({"a", "b", "c"}));
    EXPECT_EQ(SplitAppend("", ";", fresh, 0), 0);
    EXPECT_EQ(fresh.size(), 3);

    QVariantList values;
    // The filler in slot 0 is an invalid QVariant here. "1,5" stays text and is not turned into a
    // number, and the closing separator yields a last empty item.
    EXPECT_EQ(SplitToVariantArray("1,5;2;", ";", values), 3);
    EXPECT_EQ(values, QVariantList({QVariant(), "1,5", "2", ""}));
    EXPECT_EQ(SplitToVariantArray("a<>b", "<>", values), 2);    // a longer separator is skipped whole
    EXPECT_EQ(values, QVariantList({QVariant(), "a", "b"}));
    EXPECT_EQ(SplitToVariantArray("", ";", values), 0);
    EXPECT_EQ(values, QVariantList({QVariant()}));
}

TEST(zavUtilitiesStrings, PunctuationFilters)
{
    EXPECT_EQ(FilterCharacters("ООО \"Ромашка\", г. Москва!"), "ОООРомашкагМосква");
    // With a third argument each character of the set is replaced instead of dropped; an empty set
    // changes nothing.
    EXPECT_EQ(FilterCharacters("a-b c", "- ", "_"), "a_b_c");
    EXPECT_EQ(FilterCharacters("a\tb", "", "_"), "a\tb");
    EXPECT_EQ(FilterCharacters("(a)", StringUtilities::DefaultPunctuation), "(a");   // "(" is not in the set

    EXPECT_TRUE(SameTextIgnoringPunctuation("ООО \"Ромашка\"", "ооо ромашка."));
    EXPECT_FALSE(SameTextIgnoringPunctuation("ООО Ромашка", "ООО Ромашки"));
    EXPECT_TRUE(SameTextIgnoringPunctuation("a-b", "A B", "- "));

    // The position counts from 1 in the filtered text: "гМоскваулЛенина" has the match at 2,
    // though "Москва" starts at 4 in the original. 0 means not found.
    EXPECT_EQ(FindIgnoringPunctuation("г. Москва, ул. Ленина", "москва ул"), 2);
    EXPECT_EQ(FindIgnoringPunctuation("г. Москва", "Тверь"), 0);
    EXPECT_EQ(FindIgnoringPunctuation("", "a"), 0);
    EXPECT_EQ(FindIgnoringPunctuation("...", "a"), 0);
}

TEST(zavUtilitiesStrings, TextToBooleanNormalisesTheCallersText)
{
    struct Case { QString text; bool value; QString after; };
    // Blanks at the ends are trimmed and the text is put in upper case before it is compared with
    // the known words. Otherwise a leading number decides: "12abc" counts as 12 and is true, "0.5"
    // is true because the fraction is not cut off, and "abc" is false. A tab is not trimmed, so
    // "\tда" matches no word.
    const Case cases[] = {
        {" да ", true, "ДА"}, {"Yes", true, "YES"}, {"on", true, "ON"}, {"True", true, "TRUE"},
        {"истина", true, "ИСТИНА"}, {"нет", false, "НЕТ"}, {"no", false, "NO"}, {"Off", false, "OFF"},
        {"false", false, "FALSE"}, {"ложь", false, "ЛОЖЬ"}, {"   ", false, ""}, {"2", true, "2"},
        {"0", false, "0"}, {"abc", false, "ABC"}, {"-1", true, "-1"}, {"0.5", true, "0.5"},
        {"00", false, "00"}, {"12abc", true, "12ABC"}, {"да!", false, "ДА!"}, {"\tда", false, "\tДА"},
    };
    for (const Case &c : cases) {
        QString text = c.text;
        EXPECT_EQ(TextToBoolean(text), c.value) << c.text.toStdString();
        EXPECT_EQ(text, c.after) << c.text.toStdString();
    }
}

TEST(zavUtilitiesStrings, LatinLookalikesKeepTheirCase)
{
    struct Case { QString text, expected; };
    const Case cases[] = {
        {"BEeKkMHOoPpCcTXx", "ВЕеКкМНОоРрСсТХх"},
        {"PУБ", "РУБ"},
        {"py6", "рy6"},                       // "y" is not among them
        {"bmht", "bmht"},                    // no lower-case look-alikes for these
        {"EUR USD", "ЕUR USD"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LatinToCyrillicLookalikes(c.text), c.expected) << c.text.toStdString();
}

TEST(zavUtilitiesStrings, DosToWinTextByCodes)
{
    // Codes 128 to 175 move up by 64 and 224 to 239 by 16, which closes the gap that DOS leaves
    // inside the lower-case letters: 175 gives 239 and 224 gives 240. Codes 176 to 223 between
    // them stay as they are.
    struct Case { int dos; int win; };
    const Case cases[] = {
        {128, 192}, {159, 223}, {160, 224}, {175, 239}, {224, 240}, {239, 255},
        {240, 168}, {241, 184},             // Ё and ё are kept
        {176, 176}, {223, 223}, {242, 242}, {255, 255}, {65, 65}, {127, 127},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DosToWinText(fromCodes({c.dos})), fromCodes({c.win})) << c.dos;

    // The DOS bytes are deliberately read with the Windows code page, which produces the garbled
    // text that the helper has to repair.
    const QByteArray dosBytes = CodePage::toCp866(QStringLiteral("Ёлка и ёж, ПРИВЕТ 123"));
    EXPECT_EQ(DosToWinText(CodePage::fromCp1251(dosBytes)), QStringLiteral("Ёлка и ёж, ПРИВЕТ 123"));
    // "€" is code 136 here, the DOS "И"; a character outside the code page stays.
    EXPECT_EQ(DosToWinText(QStringLiteral("中€")), QStringLiteral("中И"));
}

TEST(zavUtilitiesStrings, Base36)
{
    struct Case { qint32 n; QString text; };
    // The smallest 32-bit number is written as a subtraction because 2147483648 does not fit an
    // int literal. Its digits without the minus, "ZIK0ZK", are one past the largest value and are
    // refused below.
    const Case cases[] = {
        {0, "0"}, {35, "Z"}, {36, "10"}, {1295, "ZZ"}, {46656, "1000"},
        {2147483647, "ZIK0ZJ"}, {-36, "-10"}, {-2147483647 - 1, "-ZIK0ZK"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ToBase36(c.n), c.text) << c.n;
        EXPECT_EQ(FromBase36(c.text), c.n) << c.n;
    }
    // Lower-case digits are accepted, while a blank or a foreign letter makes the whole text 0.
    // Callers cannot tell that 0 from a real "0".
    EXPECT_EQ(FromBase36("zz"), 1295);
    EXPECT_EQ(FromBase36(""), 0);
    EXPECT_EQ(FromBase36("1 0"), 0);
    EXPECT_EQ(FromBase36("ЯЯ"), 0);
    EXPECT_EQ(FromBase36("ZIK0ZK"), 0);          // beyond the 32-bit range
    // Twenty digits exceed even 64 bits, so the range has to be checked while reading, not only at
    // the end.
    EXPECT_EQ(FromBase36("ZZZZZZZZZZZZZZZZZZZZ"), 0);
}

TEST(zavUtilitiesStrings, ScrambleTextIsItsOwnInverse)
{
    // The numbers fit an exclusive or of each code with its position counted from 1: 65 with 1, 2
    // and 3 gives 64, 67 and 66. Applying it twice therefore restores the text.
    EXPECT_EQ(ScrambleText(fromCodes({65, 65, 65})), fromCodes({64, 67, 66}));
    EXPECT_EQ(ScrambleText(fromCodes({192, 193})), fromCodes({193, 195}));
    EXPECT_EQ(ScrambleText(""), "");

    // Each code occurs twice, 256 places apart, so positions above 255 are covered too. Code 152
    // has no character in the Windows Cyrillic page and is added as a raw QChar.
    QString everyCode;
    for (int round = 0; round < 2; ++round)
        for (int code = 0; code < 256; ++code)
            everyCode += code == 152 ? QChar(0x98) : CodePage::ansiChar(code);
    // A character outside the code page and a surrogate pair come first; they must survive both
    // passes without changing the length.
    const QString mixed = QStringLiteral("Пароль中😀?") + everyCode;
    const QString once = ScrambleText(mixed);
    EXPECT_NE(once, mixed);
    EXPECT_EQ(once.size(), mixed.size());
    EXPECT_EQ(ScrambleText(once), mixed);
}

TEST(zavUtilitiesStrings, SmallNumberTexts)
{
    EXPECT_EQ(NumberOrEmptyText(0.0), "");
    EXPECT_EQ(NumberOrEmptyText(-0.0), "");
    EXPECT_EQ(NumberOrEmptyText(12.5), "12.5");
    EXPECT_EQ(NumberOrEmptyText(-3), "-3");
    // The sum is stored as slightly more than 0.3, and the text must not show that binary
    // remainder.
    EXPECT_EQ(NumberOrEmptyText(0.1 + 0.2), "0.3");

    struct Case { qint64 n; int last; };
    // The results equal the last two characters of the decimal text read as a number: "09" gives
    // 9, "-5" keeps its sign, and "-115" leaves "15".
    const Case cases[] = {{2024, 24}, {2009, 9}, {7, 7}, {0, 0}, {-5, -5}, {-115, 15}};
    for (const Case &c : cases)
        EXPECT_EQ(LastTwoDigits(c.n), c.last) << c.n;
}

TEST(zavUtilitiesStrings, NulBuffers)
{
    QString buffer = QStringLiteral("old");
    // The old contents are replaced by the given number of NUL characters, not extended; a
    // negative length gives an empty text.
    MakeNullBuffer(buffer, 4);
    EXPECT_EQ(buffer, QString(4, QChar(0)));
    MakeNullBuffer255(buffer);
    EXPECT_EQ(buffer.size(), 255);
    EXPECT_EQ(buffer.count(QChar(0)), 255);
    MakeNullBuffer(buffer, -1);
    EXPECT_EQ(buffer, "");

    const QString fromSystem = QStringLiteral("C:\\TEMP") + QChar(0) + QStringLiteral("junk") + QChar(0) + QChar(0);
    QString cut = fromSystem;
    // CutAtNull changes its argument, so it gets a copy; the helpers after it return a new text.
    // They stop at the first NUL, except TrimTrailingNulls, which removes only those at the end
    // and keeps the one before "junk".
    CutAtNull(cut);
    EXPECT_EQ(cut, "C:\\TEMP");
    EXPECT_EQ(TrimAtNull(fromSystem), "C:\\TEMP");
    EXPECT_EQ(TextBeforeNull(fromSystem), "C:\\TEMP");
    EXPECT_EQ(TrimTrailingNulls(fromSystem), QStringLiteral("C:\\TEMP") + QChar(0) + QStringLiteral("junk"));
    EXPECT_EQ(TrimAtNull("abc"), "abc");
    EXPECT_EQ(TrimTrailingNulls(QString(3, QChar(0))), "");
}
