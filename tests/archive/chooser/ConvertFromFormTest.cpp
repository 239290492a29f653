/*
 * Checks the three-button dialog that asks where to convert a document from: its captions per
 * journal kind and the index ShowModal returns. A script installed with setAnswerer runs inside
 * ShowModal and works the buttons, so it must be set before that call.
 */
#include "archive/chooser/ConvertFromForm.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(ConvertFromForm, TheSecondButtonFollowsTheJournal)
{
    const struct
    {
        int kind;
        const char *caption;
    } cases[] = {{9, "Из ВТТ"}, {10, "Из TIR"}, {9, "Из ВТТ"}}; // back from TIR to transit
    ConvertFromForm form;
    for (const auto &c : cases) {
        form.Load(c.kind);
        EXPECT_EQ(form.Command1[1]->text(), QString::fromUtf8(c.caption)) << c.kind;
    }
    EXPECT_EQ(form.Command1[0]->text(), QStringLiteral("Из ГТД"));
    EXPECT_EQ(form.Command1[2]->text(), QStringLiteral("Отмена"));
    // Index 2 is "Отмена", so a dialog in which nothing was pressed already reads as cancelled.
    EXPECT_EQ(form.ReturnedButton, 2);
}

TEST(ConvertFromForm, TheButtonPressedIsReturnedAndClosesTheDialog)
{
    for (int pressed = 0; pressed < 3; ++pressed) {
        ConvertFromForm::setAnswerer([pressed](ConvertFromForm &form) {
            form.show();
            form.Command1[pressed]->click();
            EXPECT_FALSE(form.isVisible());
        });
        ConvertFromForm form;
        EXPECT_EQ(form.ShowModal(), pressed);
    }
    // Esc closes it as "Отмена", also after an earlier choice
    ConvertFromForm::setAnswerer([](ConvertFromForm &form) {
        form.show();
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    });
    ConvertFromForm form;
    form.ReturnedButton = 0;
    EXPECT_EQ(form.ShowModal(), 2);
    // The answerer is static and outlives the test; the empty one stops later tests running this
    // script.
    ConvertFromForm::setAnswerer({});
}
