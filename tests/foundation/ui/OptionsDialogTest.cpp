/*
 * Checks the dialog that offers a choice between options, both through GetOptionFromOptionsDialog
 * and by filling in an OptionsDialog directly. A static answerer stands in for the user: it
 * receives the open dialog, looks at it and presses a button. The result is then the tag or the
 * index of the chosen option, or a separate value for Cancel. When the dialog is used directly,
 * its variables must be set before Load, which builds the controls from them.
 */
#include "foundation/ui/OptionsDialog.h"

#include "support/TempHome.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OptionsDialogTest : public ::testing::Test
{
protected:
    // The answerer is static and may hold references to a test's local variables, so it must not
    // outlive the test.
    void TearDown() override { OptionsDialog::setAnswerer({}); }
    TempHome home;
};

// Returns -1 when no option is checked.
int checkedIndex(const OptionsDialog &d)
{
    for (int i = 0; i < d.Option1.size(); ++i)
        if (d.Option1.at(i)->isChecked())
            return i;
    return -1;
}

} // namespace

TEST_F(OptionsDialogTest, OpensOnTheInitialChoiceAndReturnsTagOrIndex)
{
    struct Case { bool returnTag; bool initByTag; QVariant init; int opened; bool cancel; QVariant result; };
    // An initial tag or index that matches nothing, such as "zz" or 7, opens on the first option.
    // Cancel gives an empty string when tags are asked for and -1 when indexes are.
    const Case cases[] = {
        {true, true, QStringLiteral("2"), 1, false, QStringLiteral("2")},
        {true, true, QStringLiteral("b3"), 2, false, QStringLiteral("B3")}, // tags compared without case
        {true, true, QStringLiteral("zz"), 0, false, QStringLiteral("1")},
        {false, false, 2, 2, false, 2},
        {false, false, 7, 0, false, 0},
        {true, true, QStringLiteral("2"), 1, true, QString()},
        {false, false, 1, 1, true, -1},
    };
    for (const Case &c : cases) {
        // Starts at -2 because checkedIndex can return -1; if the answerer never ran, the value
        // would still show it.
        int opened = -2;
        QStringList captions;
        OptionsDialog::setAnswerer([&](OptionsDialog &d) {
            opened = checkedIndex(d);
            for (QRadioButton *o : d.Option1)
                captions << o->text();
            (c.cancel ? d.CancelButton : d.OKButton)->click();
        });
        captions.clear();
        // The -1 is the answer for Cancel in index mode; the tag cases show that it is not used
        // there.
        const QVariant result = GetOptionFromOptionsDialog(c.returnTag, 3, QStringLiteral("Один\tДва\tТри"), QString(),
                                                           QString(), -1, QStringLiteral("1\t2\tB3"), c.initByTag,
                                                           c.init);
        EXPECT_EQ(opened, c.opened) << c.init.toString().toStdString();
        EXPECT_EQ(result, c.result) << c.init.toString().toStdString();
        EXPECT_EQ(captions, (QStringList {QStringLiteral("Один"), QStringLiteral("Два"), QStringLiteral("Три")}));
    }
}

TEST_F(OptionsDialogTest, BuildsCaptionsPrologCheckBoxAndButtonsFromItsVariables)
{
    OptionsDialog d;
    d.iOptionCount = 2;
    d.sOptionCaptions = QStringLiteral("Первый\tВторой\tс табуляцией");
    // There are fewer tags than options, so choosing the second one must give an empty tag.
    d.sOptionTags = QStringLiteral("a");
    d.sProlog = QStringLiteral("  Вводные слова ");
    // Asks for the check box to be shown; after OK the same variable holds its state.
    d.NoDlgInFuture = true;
    d.Load();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Сделайте выбор"));
    ASSERT_EQ(d.Option1.size(), 2);
    EXPECT_EQ(d.Option1.at(1)->text(), QStringLiteral("Второй\tс табуляцией")); // the last item takes the rest
    EXPECT_EQ(d.Option1.at(1)->objectName(), QStringLiteral("Option1_1"));
    EXPECT_EQ(d.lblProlog->text(), QStringLiteral("Вводные слова"));
    // isHidden reports explicit hiding only, so it is meaningful although this test never shows
    // the dialog.
    EXPECT_FALSE(d.lblProlog->isHidden());
    EXPECT_FALSE(d.chkNoDlgInFuture->isHidden());
    EXPECT_TRUE(d.CancelButton->isHidden()); // CancelMode 0
    d.Option1.at(1)->setChecked(true);
    d.chkNoDlgInFuture->setChecked(true);
    d.OKButton->click();
    EXPECT_EQ(d.iOption, 1);
    EXPECT_EQ(d.sTag, QString());
    EXPECT_TRUE(d.NoDlgInFuture);

    OptionsDialog plain;
    plain.Load();
    EXPECT_TRUE(plain.lblProlog->isHidden());
    EXPECT_TRUE(plain.chkNoDlgInFuture->isHidden());
    EXPECT_EQ(plain.Option1.size(), 1);
}

TEST_F(OptionsDialogTest, DoubleClickChoosesAndTheCheckBoxComesBack)
{
    bool noDialog = false;
    OptionsDialog::setAnswerer([](OptionsDialog &d) {
        d.chkNoDlgInFuture->setChecked(true);
        // Double-clicking the third option both selects it and accepts the dialog, with no press
        // of OK.
        QTest::mouseDClick(d.Option1.at(2), Qt::LeftButton);
    });
    const QVariant result = GetOptionFromOptionsDialog(false, 3, QStringLiteral("a\tb\tc"), QStringLiteral("Выбор"),
                                                       QString(), 0, QString(), false, QVariant(), QString(), &noDialog);
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(noDialog);

    // Offscreen with no answerer the dialog is not left waiting: it closes as Cancel.
    OptionsDialog::setAnswerer({});
    // Set to true first, so the final check proves that Cancel writes false into it.
    noDialog = true;
    EXPECT_EQ(GetOptionFromOptionsDialog(false, 2, QStringLiteral("a\tb"), QString(), QString(), 5, QString(), false,
                                         1, QString(), &noDialog),
              5);
    EXPECT_FALSE(noDialog);
}
