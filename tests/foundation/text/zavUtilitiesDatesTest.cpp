/*
 * Checks how a date is put together in the order the system pattern asks for, and how a time typed
 * into a box is tidied or refused. The date function gets its parts, pattern and separator as
 * arguments, so the results don't depend on the machine. The time function rewrites the box in
 * place or leaves it alone and shows a message.
 */
#include "foundation/text/zavUtilitiesDates.h"

#include "support/ScriptedAnswerer.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace zavUtilities;

TEST(zavUtilitiesDates, DateInTheWorkstationsOrder)
{
    // The pattern sets order and width: "dd" keeps 05, "d" gives 5, and "yy" gives 20 unless
    // longYear asks for 2020. An empty pattern works like d.M.yy. Empty parts still leave both
    // separators.
    struct Case { const char *d, *m, *y; bool longYear; const char *pattern, *sep, *text; };
    const Case cases[] = {
        {"05", "03", "2020", false, "dd.mm.yy", ".", "05.03.20"},
        {"05", "03", "2020", false, "M/d/yyyy", "/", "3/5/2020"},
        {"05", "03", "2020", true, "dd.mm.yy", ".", "05.03.2020"},
        {"05", "03", "2020", false, "yyyy-MM-dd", "-", "2020-03-05"},
        {"05", "03", "2020", false, "d.M.yy", ".", "5.3.20"},
        {"15", "10", "2020", false, "d.M.yy", ".", "15.10.20"},
        {"05", "03", "2020", false, "", ".", "5.3.20"},
        {"", "", "", false, "dd.mm.yy", ".", ".."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DateTextInSystemOrder(QString::fromLatin1(c.d), QString::fromLatin1(c.m),
                                        QString::fromLatin1(c.y), c.longYear,
                                        QString::fromLatin1(c.pattern), QString::fromLatin1(c.sep)),
                  QString::fromLatin1(c.text)) << c.pattern;
    }
}

TEST(zavUtilitiesDates, TimeBoxesAreRewrittenOrRefused)
{
    const QString refusal = QStringLiteral("Неверно задано время. Должно быть ЧЧ:MM");
    struct Case { const char *text; const char *after; bool refused; };
    // A missing hour or minute becomes 00, so "7" turns into 07:00, and an empty box is accepted.
    // Non-Latin digits are refused, as is a number too long for an integer. Refused text stays in
    // the box for the user to correct.
    const Case cases[] = {
        {"9:5", "09:05", false},     {"23:59", "23:59", false}, {"7", "07:00", false},
        {":30", "00:30", false},     {"", "", false},
        {"9.5", "9.5", true},        {"12:34:56", "12:34:56", true}, {"24:00", "24:00", true},
        {"9:60", "9:60", true},      {" 9:05", " 9:05", true},     {"٩:٥", "٩:٥", true},
        {"99999999999999999999:1", "99999999999999999999:1", true},
    };
    for (const Case &c : cases) {
        // A new answerer for each case, so that only this case's messages are counted.
        ScriptedAnswerer answers;
        QLineEdit box(QString::fromUtf8(c.text));
        NormaliseTimeControl(&box);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.after)) << c.text;
        EXPECT_EQ(answers.texts(), c.refused ? QStringList{refusal} : QStringList()) << c.text;
        if (c.refused) {
            EXPECT_EQ(answers.shown().first().style, int(MessageSeam::Exclamation));
        }
    }
    // A null box is ignored.
    NormaliseTimeControl(nullptr);
}
