/*
 * Checks the conversion between Unicode and the single-byte pages 1251 and 866, first on chosen
 * letters and whole strings, then on all 256 bytes against iconv. Both directions are tested,
 * because a byte must come back unchanged after decoding and encoding.
 */
#include "foundation/text/CodePage.h"

#include <gtest/gtest.h>

#include <iconv.h>

using namespace CodePage;

TEST(CodePage, AnsiCodesOfCyrillicLetters)
{
    struct Case { char16_t ch; int cp1251; int cp866; };
    // The first letter is the Cyrillic А and the last the Latin A; they look alike but have
    // different codes.
    const Case cases[] = {
        {u'А', 192, 128}, {u'Я', 223, 159}, {u'а', 224, 160}, {u'я', 255, 239},
        {u'Ё', 168, 240}, {u'ё', 184, 241}, {u'№', 185, 252}, {u'A', 65, 65},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(code(QChar(c.ch), Page::Cp1251), c.cp1251) << int(c.ch);
        EXPECT_EQ(code(QChar(c.ch), Page::Cp866), c.cp866) << int(c.ch);
        EXPECT_EQ(character(c.cp1251, Page::Cp1251), QChar(c.ch));
        EXPECT_EQ(character(c.cp866, Page::Cp866), QChar(c.ch));
    }
}

TEST(CodePage, UnmappableBecomesQuestionMark)
{
    EXPECT_EQ(ansiCode(QChar(0x4E2D)), 63);
    // The euro sign exists in 1251 but not in 866, so the page decides the result.
    EXPECT_EQ(toCp866(QStringLiteral("€")), QByteArray("?"));
    // Codes outside 0 to 255 give the replacement character instead of wrapping round to a valid
    // byte.
    EXPECT_EQ(character(300), QChar(0xFFFD));
    EXPECT_EQ(character(-1), QChar(0xFFFD));
}

TEST(CodePage, RoundTripOfMixedText)
{
    const QString text = QStringLiteral("Грузовая таможенная декларация № 10702020/211226/0001234 «Ёлка»");
    EXPECT_EQ(fromCp1251(toCp1251(text)), text);
    // This text has no angle quotes because page 866 lacks them and they would come back as
    // question marks.
    const QString dos = QStringLiteral("ДЕКЛАРАЦИЯ ёЁ 123");
    EXPECT_EQ(fromCp866(toCp866(dos)), dos);
    EXPECT_EQ(toCp1251(text).size(), text.size());
}

TEST(CodePage, UnassignedByteOf1251RoundTrips)
{
    const QByteArray bytes("\x98", 1);
    const QString text = CodePage::decode(bytes, CodePage::Page::Cp1251);
    EXPECT_EQ(text, QString(QChar(0x98)));
    EXPECT_EQ(CodePage::encode(text, CodePage::Page::Cp1251), bytes);
}

// The compiled-in pages read every byte as glibc's iconv reads it; an unassigned byte stands for the
// control of its number. Every character the page has is written back as its byte.
TEST(CodePage, EveryByteReadsAsIconvReadsIt)
{
    struct Case { const char *name; Page page; };
    for (const Case &c : {Case {"CP1251", Page::Cp1251}, Case {"CP866", Page::Cp866}}) {
        // Naming the byte order keeps iconv from putting a byte order mark before the character,
        // which would break the two-byte check below.
        iconv_t cd = iconv_open("UTF-16LE", c.name);
        ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << c.name;
        for (int b = 0; b < 256; ++b) {
            char in[1] = {static_cast<char>(b)};
            char out[4] = {};
            char *inPtr = in, *outPtr = out;
            size_t inLeft = 1, outLeft = sizeof out;
            // Resets the converter, so a byte that failed leaves no state for the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const bool read = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && outLeft == 2;
            // The casts to unsigned char prevent sign extension. For А the bytes 0x10 and 0x04
            // combine to 0x0410.
            const char16_t expected = read ? char16_t(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8))
                                           : char16_t(b);
            EXPECT_EQ(character(b, c.page).unicode(), expected) << c.name << ' ' << b;
            EXPECT_EQ(decode(QByteArray(1, static_cast<char>(b)), c.page), QString(QChar(expected))) << c.name << ' ' << b;
            EXPECT_EQ(code(QChar(expected), c.page), b) << c.name << ' ' << b;
        }
        iconv_close(cd);
    }
}
