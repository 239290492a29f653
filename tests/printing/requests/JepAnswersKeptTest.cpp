#include "JepRequestsHome.h"

#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

// The options a report asks for every goods item are answered from what was
// read before only for as long as the settings stay as they were.
TEST_F(JepRequestsHome, AnOptionChangedBetweenRequestsIsReadAnew)
{
    const QVariantList option = {QStringLiteral("HKCU"), QStringLiteral("MAIN\\ПЕЧАТЬ"),
                                 QStringLiteral("PrintTypeCode40"), QStringLiteral("0")};
    EXPECT_EQ(ask(QStringLiteral("GetRegString"), option).value, QStringLiteral("0"));
    EXPECT_EQ(ask(QStringLiteral("GetRegString"), option).value, QStringLiteral("0"));
    Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ПЕЧАТЬ")),
                         QStringLiteral("PrintTypeCode40"), QStringLiteral("1"));
    EXPECT_EQ(ask(QStringLiteral("GetRegString"), option).value, QStringLiteral("1"));
    // another default is another question
    QVariantList otherDefault = option;
    otherDefault[2] = QStringLiteral("NotThere");
    EXPECT_EQ(ask(QStringLiteral("GetRegString"), otherDefault).value, QStringLiteral("0"));
    otherDefault[3] = QStringLiteral("7");
    EXPECT_EQ(ask(QStringLiteral("GetRegString"), otherDefault).value, QStringLiteral("7"));
}

// The answer file is written over in place: a shorter text leaves nothing of the longer one.
TEST_F(JepRequestsHome, AShorterAnswerFileKeepsNothingOfTheLongerOne)
{
    const FakeCall longer = ask(QStringLiteral("RemakeText"), {QStringLiteral("первая вторая третья четвертая"), 10});
    const FakeCall shorter = ask(QStringLiteral("RemakeText"), {QStringLiteral("одна"), 10});
    ASSERT_EQ(longer.value, shorter.value);
    EXPECT_EQ(answerFileLines(shorter.value.toString()), QStringList {QStringLiteral("одна")});
}

// A text the ANSI code page holds goes in it; a letter it lacks sends the whole text as UTF-8,
// never as "?".
TEST_F(JepRequestsHome, AnAnswerFileKeepsLettersTheAnsiCodePageLacks)
{
    const FakeCall cyrillic = ask(QStringLiteral("RemakeText"), {QStringLiteral("ООО Ромашка №1"), 100});
    EXPECT_EQ(answerFileLines(cyrillic.value.toString()), QStringList {QStringLiteral("ООО Ромашка №1")});
    const FakeCall foreign = ask(QStringLiteral("RemakeText"), {QStringLiteral("Häfele Straße, Ромашка"), 100});
    EXPECT_EQ(answerFileLines(foreign.value.toString()), QStringList {QStringLiteral("<UTF-8>Häfele Straße, Ромашка")});
}
