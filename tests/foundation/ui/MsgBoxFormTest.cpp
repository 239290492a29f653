/*
 * Checks the message box form: which buttons and icon a style gives, how it closes, and how its
 * text is laid out. A test fills in the public fields first and then calls load, which builds the
 * form from them. Pressing a button or closing the form leaves the answer in iResult, and the
 * check box state goes back into the field it came from.
 */
#include "foundation/ui/MsgBoxForm.h"
#include "support/ScriptedAnswerer.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
// Lists the numbers of the visible buttons from left to right, by sorting on x. isVisibleTo
// answers as if the form were shown, so this works straight after load. The buttons are numbered
// from 1 to 7.
QList<int> visibleButtons(const MsgBoxForm &form)
{
    QList<std::pair<int, int>> byLeft;
    for (int number = 1; number <= 7; ++number)
        if (form.cmdButton[number]->isVisibleTo(&form))
            byLeft.append({form.cmdButton[number]->x(), number});
    std::sort(byLeft.begin(), byLeft.end());
    QList<int> numbers;
    for (const auto &entry : byLeft)
        numbers.append(entry.second);
    return numbers;
}

// Returns 0 when no visible button is the default.
int defaultButton(const MsgBoxForm &form)
{
    for (int number = 1; number <= 7; ++number)
        if (form.cmdButton[number]->isVisibleTo(&form) && form.cmdButton[number]->isDefault())
            return number;
    return 0;
}
} // namespace

TEST(MsgBoxForm, ShowsTheButtonsOfTheSetWithTheirDefault)
{
    // The style is a sum of button set, icon and default position. 274 is 2 + 16 + 256: set 2
    // gives buttons 3, 4 and 5, 16 gives icon 0, and 256 makes the second button, 4, the default.
    // Asking for a third default in a set of two falls back to the first, and the unknown set 7
    // shows button 1 alone.
    const struct { int style; QList<int> buttons; int def; int icon; } cases[] = {
        {16, {1}, 1, 0},
        {1 + 32 + 256, {1, 2}, 2, 1},
        {274, {3, 4, 5}, 4, 0},
        {2 + 512, {3, 4, 5}, 5, -1},
        {3 + 48, {6, 7, 2}, 6, 2},
        {4 + 64 + 512, {6, 7}, 6, 3},
        {21, {4, 2}, 4, 0},
        {7, {1}, 1, -1},
    };
    for (const auto &c : cases) {
        MsgBoxForm form;
        form.iStyle = static_cast<qint16>(c.style);
        form.NoAddInfo = true;
        form.strMainInfo = QStringLiteral("Текст");
        form.load();
        EXPECT_EQ(visibleButtons(form), c.buttons) << c.style;
        EXPECT_EQ(defaultButton(form), c.def) << c.style;
        // An icon of -1 matches no index, so the four pictures must then be hidden.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(form.pctStyle[i]->isVisibleTo(&form), i == c.icon) << c.style << " icon " << i;
        EXPECT_FALSE(form.cmdAddInfo->isVisibleTo(&form));
        EXPECT_FALSE(form.chkNoMsgInFuture->isVisibleTo(&form));
    }
}

TEST(MsgBoxForm, CloseBoxFollowsTheButtonSet)
{
    // Closing answers 2 where the set contains button 2, and 1 where button 1 stands alone. Sets 2
    // and 4 have neither, so the form refuses to close and iResult stays 0.
    const struct { int style; bool closes; int result; } cases[] = {
        {0, true, 1}, {1, true, 2}, {2, false, 0}, {3, true, 2}, {4, false, 0}, {5, true, 2},
    };
    for (const auto &c : cases) {
        MsgBoxForm form;
        form.iStyle = static_cast<qint16>(c.style);
        form.load();
        form.show();
        EXPECT_EQ(form.close(), c.closes) << c.style;
        EXPECT_EQ(form.isVisible(), !c.closes) << c.style;
        EXPECT_EQ(form.iResult, c.result) << c.style;
        // A form that refused to close must still go away through one of its own buttons: 3 in set
        // 2, 7 in set 4.
        if (form.isVisible())
            form.cmdButton[c.style == 2 ? 3 : 7]->click();
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(MsgBoxForm, ButtonPressGivesNumberAndCheckBoxState)
{
    MsgBoxForm form;
    form.iStyle = 4;
    form.CheckBoxVisible = true;
    // Serves as input and output: load ticks the box from it, and the button press writes the
    // box's state back.
    form.CheckBoxChecked = true;
    form.CheckBoxCaption = QStringLiteral("Больше не спрашивать");
    form.AddInfoCaption = QStringLiteral("Подробно");
    form.load();
    EXPECT_TRUE(form.chkNoMsgInFuture->isChecked());
    EXPECT_EQ(form.chkNoMsgInFuture->text(), QStringLiteral("Больше не спрашивать"));
    EXPECT_EQ(form.cmdAddInfo->text(), QStringLiteral("Подробно"));
    EXPECT_TRUE(form.cmdAddInfo->isVisibleTo(&form));
    EXPECT_GT(form.cmdAddInfo->x(), form.cmdButton[7]->x());
    EXPECT_GT(form.chkNoMsgInFuture->y(), form.cmdAddInfo->y());
    EXPECT_GE(form.height(), form.chkNoMsgInFuture->geometry().bottom());
    form.show();
    // Changed after load, so the final check cannot pass on the initial value.
    form.chkNoMsgInFuture->setChecked(false);
    form.cmdButton[7]->click();
    EXPECT_EQ(form.iResult, 7);
    EXPECT_FALSE(form.CheckBoxChecked);
}

TEST(MsgBoxForm, DetailsButtonShowsTheDetailsOrNoData)
{
    // Stands ready before the first click, since the details appear as a message that it answers
    // and records.
    ScriptedAnswerer answers;
    MsgBoxForm form;
    form.load();
    form.cmdAddInfo->click();
    // Set after load and still shown, so the text is read at the moment of the click.
    form.strAddInfo = QStringLiteral("Ошибка 3260");
    form.cmdAddInfo->click();
    EXPECT_EQ(answers.texts(), QStringList({QStringLiteral("Нет данных."), QStringLiteral("Ошибка 3260")}));
    EXPECT_EQ(answers.shown().at(0).style, 64);
}

TEST(MsgBoxForm, LongTextIsWrappedAndWidensTheForm)
{
    MsgBoxForm small;
    small.iStyle = 2;
    small.NoAddInfo = true;
    small.strMainInfo = QStringLiteral("Коротко");
    small.load();

    MsgBoxForm wide;
    wide.iStyle = 2;
    wide.NoAddInfo = true;
    // The run of 300 has no spaces to break at and is cut at 110 characters: 110, 110 and 80. The
    // word after the line feed makes the fourth line.
    wide.strMainInfo = QString(300, QLatin1Char('x')) + QStringLiteral("\nконец");
    wide.load();
    const QStringList lines = wide.lblMainInfo->text().split(QStringLiteral("\r\n"));
    // Stops the test here if the count is wrong, as the indexing below would run out of range.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0).size(), 110);
    EXPECT_EQ(lines.at(3), QStringLiteral("конец"));
    EXPECT_GT(wide.width(), small.width());
    EXPECT_GE(wide.width(), wide.lblMainInfo->geometry().right());
    // the three buttons stand in one row, 60 twips (4 pixels) left of centre
    const int left = wide.cmdButton[3]->x();
    // Moving the row 4 pixels left of centre takes 4 from the left gap and adds 4 to the right
    // one, so the gaps differ by 8.
    const int right = wide.width() - 1 - wide.cmdButton[5]->geometry().right();
    EXPECT_NEAR(right - left, 8, 2);
    EXPECT_EQ(wide.cmdButton[3]->y(), wide.cmdButton[5]->y());
}
