#include "foundation/text/CodePage.h"

#include <gtest/gtest.h>

using namespace CodePage;

TEST(CodePage, AnsiCodesOfCyrillicLetters)
{
    struct Case { char16_t ch; int cp1251; int cp866; };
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
    EXPECT_EQ(toCp866(QStringLiteral("€")), QByteArray("?"));
    EXPECT_EQ(character(300), QChar(0xFFFD));
    EXPECT_EQ(character(-1), QChar(0xFFFD));
}

TEST(CodePage, RoundTripOfMixedText)
{
    const QString text = QStringLiteral("Грузовая таможенная декларация № 10702020/211226/0001234 «Ёлка»");
    EXPECT_EQ(fromCp1251(toCp1251(text)), text);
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
