/*
 * Checks the requests that work on text and numbers and those that report the run's own values.
 * Each test sends requests by name through ask and compares both the kind of the answer and its
 * value, so an integer, a string and no answer are told apart. The recorded boxes show whether a
 * request also put up a message.
 */
#include "JepRequestsHome.h"

using Put = FakeCall::Put;

using JepTextRequestsTest = JepRequestsHome;

// A match answers -1 and a mismatch 0. The pattern must cover the whole text, so "abc" fails
// against "ab", while "*" also matches an empty text.
TEST_F(JepTextRequestsTest, LikeComparesLettersExactly)
{
    struct Case { const char *text, *pattern; int expected; };
    const Case cases[] = {
        {"abc", "a?c", -1},   {"ABC", "abc", 0},     {"Товар", "Т*", -1},   {"товар", "Т*", 0},
        {"a1", "a#", -1},     {"ab", "a#", 0},       {"b", "[!a-c]", 0},    {"d", "[!a-c]", -1},
        {"x", "[xyz]", -1},   {"abc", "ab", 0},      {"", "*", -1},
    };
    for (const Case &c : cases) {
        const FakeCall call = ask(QStringLiteral("Like"), {QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)});
        EXPECT_EQ(call.kind, Put::Int) << c.text << " " << c.pattern;
        EXPECT_EQ(call.value, c.expected) << c.text << " " << c.pattern;
    }
    EXPECT_TRUE(boxes->texts().isEmpty());
    // An unclosed bracket gets no answer but one box. The check above that no box was shown before
    // makes the count of 1 belong to this call.
    EXPECT_EQ(ask(QStringLiteral("Like"), {QStringLiteral("a"), QStringLiteral("[a")}).kind, Put::None);
    ASSERT_EQ(boxes->texts().size(), 1);
    EXPECT_TRUE(boxes->texts().at(0).contains(QStringLiteral("DoLike")));
}

TEST_F(JepTextRequestsTest, NumbersAreRoundedAndWritten)
{
    // The double nearest 2.675 lies slightly below it, so rounding its exact binary value would
    // give 2.67; 2.68 is expected.
    EXPECT_EQ(ask(QStringLiteral("Round"), {2.675, 2}).value, 2.68);
    // Halves go away from zero; rounding to even would give -2.
    EXPECT_EQ(ask(QStringLiteral("Round"), {-2.5, 0}).value, -3.0);
    EXPECT_EQ(ask(QStringLiteral("Round"), {2.5, 0}).kind, Put::Float);
    // The fraction is dropped, not rounded: 21.7 is written as twenty-one.
    EXPECT_EQ(ask(QStringLiteral("NumberToString"), {21.7}).value, QStringLiteral("двадцать один"));
    EXPECT_EQ(ask(QStringLiteral("UCase"), {QStringLiteral("ёж abc")}).value, QStringLiteral("ЁЖ ABC"));
}

TEST_F(JepTextRequestsTest, CargoesOnPageAndRemakeTextAnswer)
{
    const FakeCall cargoes = ask(QStringLiteral("DtsCargoesOnPage"), {QStringLiteral("x")});
    EXPECT_EQ(cargoes.kind, Put::Int);
    EXPECT_EQ(cargoes.value, 0);

    // The answer is the path of a file holding the wrapped text. With a width of 9, "один два "
    // fills the first line exactly, its space included; "три четыре" would take 10, so it is
    // split.
    const FakeCall remade = ask(QStringLiteral("RemakeText"), {QStringLiteral("один два три четыре"), 9});
    ASSERT_EQ(remade.kind, Put::Str);
    EXPECT_EQ(answerFileLines(remade.value.toString()),
              QStringList({QStringLiteral("один два "), QStringLiteral("три "), QStringLiteral("четыре")}));
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(JepTextRequestsTest, TheRunsOwnValues)
{
    // The requests hold a pointer to this job since SetUp, so values set now are the ones they
    // answer with.
    job.Title = QStringLiteral("Транзитная декларация");
    job.ReportId = 17;
    job.ToWindow = true;
    job.FormFile = QStringLiteral("TD.LYD");
    struct Case { const char *name; Put kind; QVariant value; };
    const Case cases[] = {
        {"GetDocTitle", Put::Str, QStringLiteral("Транзитная декларация")},
        {"GetReportId", Put::Int, 17},
        {"GetToWin", Put::Int, 1},
        {"GetDirectToPrn", Put::Int, 0},
        {"GetStepNumber", Put::Int, 1},
        {"GetPage", Put::Int, 0},
        {"GetBreak", Put::Int, 1},
        {"IsFieldVisible", Put::Int, 1},
        {"GetHostId", Put::Str, QStringLiteral("QEN")},
        {"GetND", Put::Str, QStringLiteral("10000000/211226/0000001")},
        {"CalcGTD", Put::Str, QStringLiteral("01")},
        {"CheckTime", Put::None, QVariant()},
        {"GetPages", Put::Str, QString()}, // no page chosen: the run is cancelled
        {"SetStatus", Put::None, QVariant()},
        {"GetPathToRpt", Put::Str, reports->GetJEPPath(QStringLiteral("RPT"))},
        {"GetLYDName", Put::Str, reports->GetJEPPath(QStringLiteral("LYD"), true) + QStringLiteral("TD.LYD")},
    };
    for (const Case &c : cases) {
        const FakeCall call = ask(QLatin1String(c.name), {QStringLiteral("10000000/211226/0000001")});
        // The kind separates an empty string, as GetPages answers, from no answer at all, as with
        // CheckTime.
        EXPECT_EQ(call.kind, c.kind) << c.name;
        EXPECT_EQ(call.value, c.value) << c.name;
    }
    EXPECT_TRUE(boxes->texts().isEmpty());
}
