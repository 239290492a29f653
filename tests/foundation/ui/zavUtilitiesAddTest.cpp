/*
 * Drives real Qt widgets through focus changes and key presses to pin down what the hooks
 * installed by ConnectFocusHooks do, then checks helpers for largest and smallest values, control
 * names and folder lookup. The focus tests share a fixture whose teardown puts the global settings
 * and the reminder state back, so a test may change them freely. HookedForm supplies the small
 * form, and its focus helper moves the focus and runs the event loop before a result is read.
 * Settings have to be changed before the focus move they are meant to affect.
 */
#include "foundation/ui/BoundBoxes.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/ClassifierCalls.h"
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/mdlColors.h"
#include "foundation/ui/zavUtilitiesAdd.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class FocusHooksTest : public ::testing::Test
{
protected:
    // The settings outlive a test, so a leftover value would change the next one. The classifier
    // pointer is cleared because it may refer to a local of the test body, which is already
    // destroyed here.
    void TearDown() override
    {
        setClassifierCalls(nullptr);
        gAlwaysUpCase = false;
        gSelectTextOnFocus = false;
        gChecking = false;
        zavUtilitiesAdd::ResetReminder();
    }
    TempHome home;
};

struct HookedForm
{
    HookedForm()
    {
        // The layout and controls are children of form, so Qt deletes them with it.
        auto *layout = new QVBoxLayout(&form);
        form.setObjectName(QStringLiteral("frmTest"));
        box = new QLineEdit(&form);
        box->setObjectName(QStringLiteral("txtG31"));
        other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("txtG33"));
        check = new QCheckBox(&form);
        check->setObjectName(QStringLiteral("chkFlag_2"));
        layout->addWidget(box);
        layout->addWidget(other);
        layout->addWidget(check);
        zavUtilitiesAdd::ConnectFocusHooks(&form);
        form.show();
        // Qt gives a widget the keyboard focus only while its window is active; otherwise setFocus
        // is merely remembered and no focus event arrives.
        QApplication::setActiveWindow(&form);
    }
    static void focus(QWidget *w)
    {
        w->setFocus();
        QApplication::processEvents();
    }
    QWidget form;
    QLineEdit *box = nullptr;
    QLineEdit *other = nullptr;
    QCheckBox *check = nullptr;
};

} // namespace

TEST_F(FocusHooksTest, ABoxSelectsItsWholeTextWhenTheSettingAsksOrTheTextIsANumber)
{
    struct Case { const char *text; bool setting; bool selected; };
    // Numbers such as "-7" are selected even with the setting off, and other text only with it on.
    // The empty text has nothing to select, so the last row expects false despite the setting.
    const Case cases[] = {{"125", false, true}, {"-7", false, true}, {"Москва", false, false},
                          {"Москва", true, true}, {"", true, false}};
    for (const Case &c : cases) {
        gSelectTextOnFocus = c.setting;
        HookedForm f;
        f.box->setText(QString::fromUtf8(c.text));
        // The focus goes elsewhere first, so that the next line is a real arrival with the text
        // already in place.
        HookedForm::focus(f.other);
        HookedForm::focus(f.box);
        EXPECT_EQ(f.box->hasSelectedText(), c.selected) << c.text;
    }
}

TEST_F(FocusHooksTest, TypedLettersBecomeCapitalsWhenTheSettingAsks)
{
    gAlwaysUpCase = true;
    HookedForm f;
    HookedForm::focus(f.box);
    QTest::keyClicks(f.box, QStringLiteral("ab"));
    // Switched off while the box still has the focus, hence the trip to the other box and back
    // before typing again. "AB" is no number and selection is off, so "c" is added to it instead
    // of replacing it.
    gAlwaysUpCase = false;
    HookedForm::focus(f.other);
    HookedForm::focus(f.box);
    QTest::keyClicks(f.box, QStringLiteral("c"));
    EXPECT_EQ(f.box->text(), QStringLiteral("ABc"));
}

TEST_F(FocusHooksTest, ActiveColoursOnlyInADocumentWindowNormalColoursOnLeaving)
{
    const QColor active = mdlColors::ToQColor(mdlColors::GetPaletteColor(0));
    const QColor normal = mdlColors::ToQColor(mdlColors::GetPaletteColor(2));
    // With equal colours the comparisons below would prove nothing.
    ASSERT_NE(active, normal);
    auto back = [](const QWidget *w) { return w->palette().color(w->backgroundRole()); };
    {
        // A form outside an MDI area does not get the active colour on entry, but leaving its box
        // still sets the normal one.
        HookedForm dialog;
        HookedForm::focus(dialog.box);
        EXPECT_NE(back(dialog.box), active);
        HookedForm::focus(dialog.other);
        EXPECT_EQ(back(dialog.box), normal);
    }
    QMdiArea area;
    auto *document = new QWidget;
    document->setObjectName(QStringLiteral("frmDocument"));
    auto *box = new QLineEdit(document);
    box->setObjectName(QStringLiteral("txtG1"));
    auto *next = new QLineEdit(document);
    next->setObjectName(QStringLiteral("txtG2"));
    zavUtilitiesAdd::ConnectFocusHooks(document);
    // The area wraps the widget in a subwindow and takes ownership of it, so it is not deleted
    // here.
    area.addSubWindow(document);
    area.show();
    QApplication::setActiveWindow(&area);
    HookedForm::focus(box);
    EXPECT_EQ(back(box), active);
    HookedForm::focus(next);
    EXPECT_EQ(back(box), normal);
    EXPECT_EQ(back(next), active);
}

TEST_F(FocusHooksTest, TheChangedBoxIsCheckedOnLeavingWhenAutomaticCheckIsOn)
{
    struct CheckedBoxes : ClassifierCalls
    {
        void checkBox(QWidget *, QWidget *control) override { names.append(control->objectName()); }
        void callByName(QWidget *, bool, bool, const QString &) override {}
        QStringList names;
    } classifiers;
    setClassifierCalls(&classifiers);
    QStringList &checked = classifiers.names;
    bool &checking = gChecking;
    checking = false;
    HookedForm f;
    HookedForm::focus(f.box);
    QTest::keyClicks(f.box, QStringLiteral("1"));
    HookedForm::focus(f.other);
    // Typing "1" with checking off records nothing but leaves the modified flag set. Clearing it
    // makes the next visit one without a change, so only the later "2" adds a name.
    f.box->setModified(false);
    checking = true;
    HookedForm::focus(f.box);
    HookedForm::focus(f.other);
    HookedForm::focus(f.box);
    QTest::keyClicks(f.box, QStringLiteral("2"));
    HookedForm::focus(f.other);
    EXPECT_EQ(checked, (QStringList{QStringLiteral("txtG31")}));
}

TEST_F(FocusHooksTest, TheReminderShowsOnceUntilAControlOtherThanATextBoxLosesTheFocus)
{
    bool warn = true;
    ScriptedAnswerer answers({1});
    HookedForm f;
    f.box->setProperty("Tag", QStringLiteral("F5"));
    f.other->setProperty("Tag", QStringLiteral("F5 #Tovar#"));
    f.box->setText(QStringLiteral("текст"));
    HookedForm::focus(f.box);
    // The caret is placed mid-text to show that the message leaves it there.
    f.box->setCursorPosition(3);
    zavUtilitiesAdd::WarnPrintOnlyEdit(warn);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("НАПОМИНАНИЕ  Текст этой графы")));
    EXPECT_EQ(answers.shown().first().checkBoxCaption, QStringLiteral("Не показывать это предупреждение в дальнейшем"));
    EXPECT_EQ(f.box->cursorPosition(), 3);
    // Going from one text box to another keeps the reminder marked as shown, so the count stays at
    // 1. Leaving the check box below clears that mark, and the next call shows a second message.
    HookedForm::focus(f.other);
    zavUtilitiesAdd::WarnPrintOnlyEdit(warn);
    EXPECT_EQ(answers.shown().size(), 1);
    HookedForm::focus(f.check);
    HookedForm::focus(f.other);
    answers.push(1, true);
    zavUtilitiesAdd::WarnPrintOnlyEdit(warn);
    EXPECT_EQ(answers.shown().size(), 2);
    EXPECT_FALSE(warn);
}

TEST_F(FocusHooksTest, AGoodsBoxOfBox27NeverShowsTheReminder)
{
    bool warn = true;
    ScriptedAnswerer answers;
    HookedForm f;
    f.box->setProperty("Tag", QStringLiteral("F5"));
    // The tag is the same as in the previous test; the bound field makes the difference. No
    // message appears, yet the reminder counts as shown afterwards.
    BoundBoxes::bind(f.box, QStringLiteral("G27_1"));
    HookedForm::focus(f.box);
    zavUtilitiesAdd::WarnPrintOnlyEdit(warn);
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_TRUE(zavUtilitiesAdd::ReminderShown());
}

TEST(zavUtilitiesAdd, MaxAndMinCompareLaterValuesAsWholeNumbers)
{
    EXPECT_FALSE(zavUtilitiesAdd::MaxOf({}).isValid());
    EXPECT_EQ(zavUtilitiesAdd::MaxOf({3, 7, 5}).toInt(), 7);
    EXPECT_EQ(zavUtilitiesAdd::MinOf({3, 7, -5}).toInt(), -5);
    // 70000 does not win here: the result is 4, the larger of the other two. In the next line text
    // order would favour "2", but comparing by number returns "10", still as a string.
    EXPECT_EQ(zavUtilitiesAdd::MaxOf({3, 70000, 4}).toInt(), 4);
    EXPECT_EQ(zavUtilitiesAdd::MaxOf({QStringLiteral("2"), QStringLiteral("10")}).toString(), QStringLiteral("10"));
}

TEST(zavUtilitiesAdd, ControlPathNameJoinsFormControlAndIndex)
{
    // The form is declared before its boxes, so they are destroyed first and detach themselves; in
    // the other order the form would delete stack objects.
    QWidget form;
    form.setObjectName(QStringLiteral("frmTIR"));
    QLineEdit box(&form);
    box.setObjectName(QStringLiteral("tExporter_12"));
    QLineEdit plain(&form);
    plain.setObjectName(QStringLiteral("txtG1"));
    EXPECT_EQ(zavUtilitiesAdd::ControlPathName(&box), QStringLiteral("frmTIRtExporter(12)"));
    EXPECT_EQ(zavUtilitiesAdd::ControlPathName(&plain), QStringLiteral("frmTIRtxtG1"));
}

TEST(zavUtilitiesAdd, TheSiblingFolderIsFoundBesideTheProgramsFolder)
{
    TempHome home;
    // A successful lookup also changes the process's current folder, so it is saved here and put
    // back before the checks.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("prog/share"))));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("prog/COMMON"))));
    AppFolders::setProgramDir(home.filePath(QStringLiteral("prog/share")));
    const QString found = zavUtilitiesAdd::FindSiblingDirectory(QStringLiteral("COMMON"));
    const QString current = QDir::currentPath();
    const QString missing = zavUtilitiesAdd::FindSiblingDirectory(QStringLiteral("NONE"));
    AppFolders::setProgramDir(QString());
    QDir::setCurrent(saved);
    // The result ends in a slash and currentPath does not, so one is added for each comparison.
    EXPECT_EQ(found, QDir(home.filePath(QStringLiteral("prog/COMMON"))).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(current + QLatin1Char('/'), found);
    EXPECT_TRUE(missing.isEmpty());
}
