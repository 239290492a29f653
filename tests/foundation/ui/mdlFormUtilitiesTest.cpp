/*
 * Checks how forms save and restore their place, how they are kept inside the work area, how the
 * shared key preview treats Enter, Insert, paste and page keys, and a few container helpers.
 * Placement passes through the registry store in twips while the widgets are measured in pixels,
 * so expected values are converted on the way. The key tests send events to a small dialog with
 * FormKeyPreview installed and look at focus, text and caret. The overwrite mode is shared by the
 * whole program, so the key fixture switches it off after each test.
 */
#include "foundation/db/QENDeclarations.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/text/CodePage.h"
#include "foundation/ui/FormKeyPreview.h"
#include "foundation/ui/mdlAPIUtils.h"
#include "foundation/ui/mdlFormUtilities.h"

#include "support/TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QScrollBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kKey = QStringLiteral("Software\\ZAV\\QEN\\Test\\PlacedDialog");

// Each axis has its own factor, so widths and left edges go through twipsX, heights and tops
// through twipsY.
int twipsX(int px) { return qRound(px * mdlAPIUtils::TwipsPerPixelX()); }
int twipsY(int px) { return qRound(px * mdlAPIUtils::TwipsPerPixelY()); }

QRect workArea()
{
    // The available geometry leaves out panels and docks, so its corner need not be at 0, 0. The
    // tests below therefore add area.x() and area.y().
    return QGuiApplication::primaryScreen()->availableGeometry();
}

class FormPlacementTest : public ::testing::Test
{
protected:
    // The store is a single shared object. The temporary home is a member and exists before SetUp,
    // so the reload reads the new home and drops what an earlier test left.
    void SetUp() override { RegistryStore::instance().reload(); }
    TempHome home;
};

} // namespace

TEST_F(FormPlacementTest, ADialogReopensWhereAndAsLargeAsItWasClosed)
{
    {
        // The block ends this dialog before the second one starts, so the registry is the only way
        // the geometry can get across.
        QDialog first;
        first.setGeometry(120, 90, 330, 210);
        first.show();
        mdlFormUtilities::SaveFormPlacement(&first, kKey);
    }
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("Form_Width"), 0), twipsX(330));
    // The default of -1 tells a stored 0, the normal state, from a value that was never written.
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("Form_WindowState"), -1), 0);
    QDialog second;
    // Chosen to differ from the saved place in every number, so a restore that does nothing would
    // fail.
    second.setGeometry(10, 10, 100, 100);
    mdlFormUtilities::RestoreFormPlacement(&second, kKey);
    EXPECT_EQ(second.geometry(), QRect(120, 90, 330, 210));
}

TEST_F(FormPlacementTest, AMaximisedDialogComesBackMaximisedWithItsOwnSizeUnderneath)
{
    // 2 is the stored state for a maximised form.
    Registry().PutNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("Form_WindowState"), 2);
    Registry().PutNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("Form_Width"), 3000);
    QDialog dialog;
    dialog.resize(200, 150);
    mdlFormUtilities::RestoreFormPlacement(&dialog, kKey);
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
    // Leaving the maximised state uncovers the normal size, which must still be the one the dialog
    // had before the restore.
    dialog.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(dialog.size(), QSize(200, 150));
}

TEST_F(FormPlacementTest, ADialogTallerThanTheWorkAreaComesBackAsTallAsItAndCentred)
{
    const QRect area = workArea();
    Registry().PutNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("Form_WindowState"), 0);
    Registry().PutNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("Form_Width"), twipsX(area.width() / 2));
    // One and a half times the work area. In an area of 800 by 600 the stored size is 400 by 900,
    // and the dialog must come back 600 high, starting at the top edge.
    Registry().PutNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("Form_Height"), twipsY(area.height() * 3 / 2));
    QDialog dialog;
    dialog.setGeometry(area.x() + 5, area.y() + 5, 100, 100);
    mdlFormUtilities::RestoreFormPlacement(&dialog, kKey);
    const QRect got = dialog.geometry();
    EXPECT_EQ(got.height(), area.height());
    EXPECT_EQ(got.top(), area.top());
    // One pixel of tolerance, because halving an odd width and rounding through twips can each
    // shift the centre a little.
    EXPECT_NEAR(got.center().x(), area.center().x(), 1);
}

TEST_F(FormPlacementTest, AnEmptySubKeyWritesAndReadsNothing)
{
    QDialog dialog;
    dialog.setGeometry(40, 40, 120, 80);
    mdlFormUtilities::SaveFormPlacement(&dialog, QString());
    QStringList names;
    // Had the save gone ahead with an empty sub-key, its values would be listed at the root of the
    // branch.
    EXPECT_EQ(Registry().EnumValues(HKEY_CURRENT_USER, QString(), names), 0);
    // Plants a maximised state just where a restore with an empty sub-key would look, so the
    // checks below can tell skipping from finding nothing.
    Registry().PutNumber(HKEY_CURRENT_USER, QString(), QStringLiteral("Form_WindowState"), 2);
    mdlFormUtilities::RestoreFormPlacement(&dialog, QString());
    EXPECT_FALSE(dialog.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(dialog.geometry(), QRect(40, 40, 120, 80));
}

TEST_F(FormPlacementTest, FittingLimitsTheSizeAndPullsTheFormBackIntoTheWorkArea)
{
    const QRect area = workArea();
    struct Case { QRect start; int height, width; QRect expected; };
    // A height or width of 0 keeps the present size. In a work area 800 wide that starts at 0, the
    // third form begins at 749 and would end at 849, so it is moved to 700. A size of twice the
    // area is cut down to the area itself.
    const Case cases[] = {
        {{area.x() + 10, area.y() + 20, 100, 80}, 0, 0, {area.x() + 10, area.y() + 20, 100, 80}},
        {{area.x() + 10, area.y() + 20, 100, 80}, twipsY(120), twipsX(150), {area.x() + 10, area.y() + 20, 150, 120}},
        {{area.right() - 50, area.bottom() - 40, 100, 80}, 0, 0,
         {area.x() + area.width() - 100, area.y() + area.height() - 80, 100, 80}},
        {{area.x() + 10, area.y() + 20, 100, 80}, twipsY(area.height() * 2), twipsX(area.width() * 2), area},
    };
    for (const Case &c : cases) {
        QDialog dialog;
        dialog.setGeometry(c.start);
        mdlFormUtilities::FitFormToWorkArea(&dialog, c.height, c.width);
        EXPECT_EQ(dialog.geometry(), c.expected) << c.start.x() << "," << c.height;
    }
}

TEST_F(FormPlacementTest, APlacedFormStaysInsideTheWorkArea)
{
    const QRect area = workArea();
    struct Case { QPoint at; QRect expected; };
    // A form past the right and bottom edges is moved back by just the overhang, and one past the
    // left and top edges goes to the corner. The size stays the same in all three cases.
    const Case cases[] = {
        {{area.x() + 10, area.y() + 20}, {area.x() + 10, area.y() + 20, 100, 80}},
        {{area.right() - 50, area.bottom() - 40}, {area.x() + area.width() - 100, area.y() + area.height() - 80, 100, 80}},
        {{area.x() - 30, area.y() - 30}, {area.x(), area.y(), 100, 80}},
    };
    for (const Case &c : cases) {
        QDialog dialog;
        dialog.setGeometry(0, 0, 100, 80);
        // The top comes before the left, and both are in twips.
        mdlFormUtilities::PlaceForm(&dialog, twipsY(c.at.y()), twipsX(c.at.x()));
        EXPECT_EQ(dialog.geometry(), c.expected) << c.at.x() << "," << c.at.y();
    }
}

TEST(GridSettingsRegistryPath, IsTheGridBranchOfTheProgramKey)
{
    // The path is only put together, not opened, so no temporary home is needed.
    EXPECT_EQ(mdlFormUtilities::GridSettingsRegistryPath(QStringLiteral("frmJournal"), QStringLiteral("7")),
              QStringLiteral("Software\\ZAV\\QEN\\Grid\\frmJournal\\7"));
}

namespace {

// A dialog with the shared key preview and boxes in tab order.
class KeyForm
{
public:
    // Creates the boxes in the order Enter should visit them, since Qt's tab order follows
    // creation. The preview is installed once they exist, and scrollForm lets the page keys scroll
    // the form.
    explicit KeyForm(bool scrollForm = false)
    {
        auto *layout = new QVBoxLayout(&form);
        first = new QLineEdit(&form);
        first->setObjectName(QStringLiteral("txtFirst"));
        memo = new QPlainTextEdit(&form);
        memo->setObjectName(QStringLiteral("txtMemo"));
        last = new QLineEdit(&form);
        last->setObjectName(QStringLiteral("txtLast"));
        // While this frame is visible, Enter stays in the box, as the tips case below shows.
        tips = new QWidget(&form);
        tips->setObjectName(QStringLiteral("FrameTips"));
        tips->hide();
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(memo), static_cast<QWidget *>(last), tips})
            layout->addWidget(w);
        FormKeyPreview::install(&form, scrollForm);
        form.show();
        // Qt gives the keyboard focus only within the active window; without this focusWidget()
        // would not return the box.
        QApplication::setActiveWindow(&form);
    }

    // Lets pending events run, so the focus has settled before a key is sent.
    void focus(QWidget *w)
    {
        w->setFocus();
        QApplication::processEvents();
    }

    // Owns the widgets below, which is why they are plain pointers.
    QDialog form;
    QLineEdit *first = nullptr;
    QPlainTextEdit *memo = nullptr;
    QLineEdit *last = nullptr;
    QWidget *tips = nullptr;
};

class FormKeysTest : public ::testing::Test
{
protected:
    // The mode outlives the form, so a test that ends in overwrite mode would change how typing
    // works in the next one.
    void TearDown() override
    {
        QENDeclarations::SetOverwriteMode(false);
    }
    TempHome home;
};


// Types text as the keyboard would, letters of any script.
void typeText(QWidget *w, const QString &text)
{
    // A click is a press and a release. The key code is unknown, so the text alone says which
    // character was typed.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

TEST_F(FormKeysTest, EnterMovesToTheNextBoxExceptWhereTheBoxNeedsIt)
{
    struct Case { const char *name; QString memoText; bool tipsShown; Qt::KeyboardModifiers mods; bool fromMemo; bool moves; };
    // Enter moves on from a line box and from an empty multi-line box. It stays where it has a use
    // of its own: in a multi-line box with text, with the tips list open, or together with Shift.
    const Case cases[] = {
        {"single-line box", QString(), false, Qt::NoModifier, false, true},
        {"empty multi-line box", QString(), false, Qt::NoModifier, true, true},
        {"multi-line box with text", QStringLiteral("строка"), false, Qt::NoModifier, true, false},
        {"tips list shown", QString(), true, Qt::NoModifier, false, false},
        {"Shift+Enter", QString(), false, Qt::ShiftModifier, false, false},
    };
    for (const Case &c : cases) {
        KeyForm f;
        f.memo->setPlainText(c.memoText);
        // Puts the caret behind the text, so the line break lands at the end as expected below.
        f.memo->moveCursor(QTextCursor::End);
        f.tips->setVisible(c.tipsShown);
        QWidget *from = c.fromMemo ? static_cast<QWidget *>(f.memo) : f.first;
        QWidget *next = c.fromMemo ? static_cast<QWidget *>(f.last) : f.memo;
        f.focus(from);
        QTest::keyClick(from, Qt::Key_Return, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), c.moves ? next : from) << c.name;
        // Staying is not enough here: the key must have reached the box and broken the line, not
        // have been swallowed.
        if (c.fromMemo && !c.moves) {
            EXPECT_EQ(f.memo->toPlainText(), c.memoText + QLatin1Char('\n')) << c.name;
        }
    }
}

TEST_F(FormKeysTest, ArrowKeysAndTheKeypadEnterLeaveOrMoveAsTheyShould)
{
    KeyForm f;
    f.focus(f.first);
    QTest::keyClick(f.first, Qt::Key_Down);
    QTest::keyClick(f.first, Qt::Key_Up);
    // A single-line box has no line above or below, yet the arrows must not carry the focus away.
    EXPECT_EQ(QApplication::focusWidget(), f.first);
    // The keypad key has a code and a modifier of its own, and both must be accepted like Return.
    QTest::keyClick(f.first, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.memo);
}

TEST_F(FormKeysTest, EnterOnAButtonPressesItInsteadOfMovingOn)
{
    KeyForm f;
    auto *button = new QPushButton(QStringLiteral("OK"), &f.form);
    // Added after the preview was installed, so keys from later children have to be handled as
    // well.
    f.form.layout()->addWidget(button);
    button->setFocusPolicy(Qt::StrongFocus);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    f.focus(button);
    QTest::keyClick(button, Qt::Key_Return);
    // Exactly one click, so the key is not acted on twice on its way through the button, the
    // preview and the dialog.
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormKeysTest, InsertSwitchesTheOverwriteModeUnlessShiftIsHeld)
{
    QString caption;
    // The hook receives the new caption at each switch and writes it to a local by reference.
    QENDeclarations::setInsOwrCaptionHook([&](const QString &text) { caption = text; });
    QENDeclarations::SetOverwriteMode(false);
    KeyForm f;
    f.focus(f.first);
    QTest::keyClick(f.first, Qt::Key_Insert);
    EXPECT_TRUE(QENDeclarations::IsOverwriteMode());
    EXPECT_EQ(caption, QStringLiteral("ЗАМ"));
    QTest::keyClick(f.first, Qt::Key_Insert, Qt::ShiftModifier);
    // Shift+Insert is a usual key for pasting, so it must leave the mode as it is.
    EXPECT_TRUE(QENDeclarations::IsOverwriteMode());
    QTest::keyClick(f.first, Qt::Key_Insert);
    EXPECT_FALSE(QENDeclarations::IsOverwriteMode());
    EXPECT_EQ(caption, QStringLiteral("ВСТ"));
    // Must be cleared before the test ends: TearDown sets the mode again after caption is gone,
    // and the hook would write to it.
    QENDeclarations::setInsOwrCaptionHook({});
}

TEST_F(FormKeysTest, OverwriteModeReplacesTheCharacterAfterTheCaretForItsCodesOnly)
{
    struct Case { QString text; int caret; int selLength; QString typed; bool overwrite; QString expected; int caretAfter; };
    // With the caret before a character, that character gives way; at the end of the text the
    // typed one is added. The letters ё and Ё push the text along instead of replacing. With a
    // selection only the selected part goes: "abcd" with "ab" selected becomes "xcd", and the c is
    // not lost as well.
    const Case cases[] = {
        {QStringLiteral("АБ"), 0, 0, QStringLiteral("Б"), true, QStringLiteral("ББ"), 1},
        {QStringLiteral("АБ"), 2, 0, QStringLiteral("В"), true, QStringLiteral("АБВ"), 3},
        {QStringLiteral("АБ"), 0, 0, QStringLiteral("ё"), true, QStringLiteral("ёАБ"), 1},
        {QStringLiteral("АБ"), 0, 0, QStringLiteral("Ё"), true, QStringLiteral("ЁАБ"), 1},
        {QStringLiteral("abc"), 1, 0, QStringLiteral("x"), true, QStringLiteral("axc"), 2},
        {QStringLiteral("abc"), 1, 0, QStringLiteral("x"), false, QStringLiteral("axbc"), 2},
        {QStringLiteral("abcd"), 0, 2, QStringLiteral("x"), true, QStringLiteral("xcd"), 1},
    };
    for (const Case &c : cases) {
        QENDeclarations::SetOverwriteMode(c.overwrite);
        KeyForm f;
        f.focus(f.first);
        f.first->setText(c.text);
        // Has to follow setText, which moves the caret to the end and drops any selection.
        f.first->setSelection(c.caret, c.selLength);
        if (c.selLength == 0)
            f.first->setCursorPosition(c.caret);
        typeText(f.first, c.typed);
        EXPECT_EQ(f.first->text(), c.expected) << c.text.toStdString() << " + " << c.typed.toStdString();
        EXPECT_EQ(f.first->cursorPosition(), c.caretAfter) << c.text.toStdString();
    }
}

TEST_F(FormKeysTest, OverwriteModeKeepsTheLineBreakOfAMultiLineBox)
{
    QENDeclarations::SetOverwriteMode(true);
    KeyForm f;
    f.focus(f.memo);
    f.memo->setPlainText(QStringLiteral("ab\ncd"));
    QTextCursor cursor = f.memo->textCursor();
    // Position 2 is just after the b, so the next character is the line break. Replacing it would
    // join the two lines into "abxcd".
    cursor.setPosition(2);
    f.memo->setTextCursor(cursor);
    typeText(f.memo, QStringLiteral("x"));
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("abx\ncd"));
}

TEST(FormKeyCodes, OverwriteCodesAreTheCodePageLettersAndSigns)
{
    // The samples lie on both sides of the borders: 31 and 32, 126 and 127, 144 to 147, 191 and
    // 192. 168 and 184 are Ё and ё in Windows-1251, outside the block of the other Russian letters
    // that starts at 192, which is why those two insert instead of overwriting.
    const std::pair<int, bool> cases[] = {{31, false}, {32, true},  {126, true}, {127, false}, {144, false},
                                          {145, true}, {146, true}, {147, false}, {160, true}, {168, false},
                                          {184, false}, {191, false}, {192, true}, {255, true}, {13, false}};
    for (const auto &[code, overwrites] : cases)
        EXPECT_EQ(mdlFormUtilities::IsOverwriteKey(code), overwrites) << code;
}

TEST_F(FormKeysTest, CtrlVPastesIntoATextBoxButGoesToTheDateBoxHandlerInADateBox)
{
    KeyForm f;
    auto *date = new QLineEdit(&f.form);
    // The name is what sets this box apart from the plain one, as both are of the same class.
    date->setObjectName(QStringLiteral("tDate_0"));
    date->setText(QStringLiteral("01.02.2026"));
    // A child added to a form already on screen stays hidden until it is shown, and a hidden box
    // cannot take the focus.
    date->show();
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    f.focus(f.first);
    QTest::keyClick(f.first, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.first->text(), QStringLiteral("xyz"));
    f.focus(date);
    // At the start of the text an ordinary paste would give "xyz01.02.2026", so an unchanged date
    // shows that the box's own paste was held back.
    date->setCursorPosition(0);
    QTest::keyClick(date, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(date->text(), QStringLiteral("01.02.2026"));
}

TEST_F(FormKeysTest, PageKeysScrollADocumentFormOnly)
{
    // A form whose boxes sit on a frame taller than its scrolling area, as a document form's do.
    const auto scrolledForm = [](KeyForm &f) {
        auto *area = new QScrollArea(&f.form);
        auto *frame = new QWidget;
        frame->setObjectName(QStringLiteral("Frame"));
        // 3000 high in an area of 300, so a page down has somewhere to go.
        frame->setFixedSize(200, 3000);
        area->setWidget(frame);
        area->setFixedSize(220, 300);
        f.form.layout()->addWidget(area);
        // The scroll range is worked out when the layout runs; before that the bar could not move
        // and the test would prove nothing.
        QApplication::processEvents();
        return area->verticalScrollBar();
    };
    {
        KeyForm dialog(false);
        QScrollBar *bar = scrolledForm(dialog);
        dialog.focus(dialog.first);
        QTest::keyClick(dialog.first, Qt::Key_PageDown);
        // The same keys and the same frame, but without the scrollForm flag, so the bar must stay
        // at the top.
        EXPECT_EQ(bar->value(), 0);
    }
    KeyForm document(true);
    QScrollBar *bar = scrolledForm(document);
    document.focus(document.first);
    QTest::keyClick(document.first, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    // Starts from the very bottom, so page up is bound to have room. Only the direction is
    // checked, not the length of a page.
    bar->setValue(bar->maximum());
    QTest::keyClick(document.first, Qt::Key_PageUp);
    EXPECT_LT(bar->value(), bar->maximum());
}

TEST(FormUtilities, ContainersArraysAndButtonRows)
{
    QWidget form;
    auto *frame = new QWidget(&form);
    frame->setObjectName(QStringLiteral("Frame_2"));
    auto *inner = new QWidget(frame);
    inner->setObjectName(QStringLiteral("picInner"));
    auto *box = new QLineEdit(inner);
    box->setObjectName(QStringLiteral("txtG1"));
    // The box lies two levels below the container, so the whole chain of parents is searched. The
    // name is compared without regard to case, and -1 accepts any index, while 2 has to equal the
    // number after the underscore.
    EXPECT_TRUE(mdlFormUtilities::IsInsideContainer(box, QStringLiteral("frame"), -1));
    EXPECT_TRUE(mdlFormUtilities::IsInsideContainer(box, QStringLiteral("Frame"), 2));
    EXPECT_FALSE(mdlFormUtilities::IsInsideContainer(box, QStringLiteral("Frame"), 1));
    // A container does not count as being inside itself.
    EXPECT_FALSE(mdlFormUtilities::IsInsideContainer(frame, QStringLiteral("Frame"), -1));

    // Index 0 is a named box. Index 1 is null, index 2 a widget without an object name and index 3
    // lies past the end, and all three count as missing.
    const QList<QWidget *> array{box, nullptr, new QWidget(&form)};
    EXPECT_TRUE(mdlFormUtilities::ControlArrayIndexExists(array, 0));
    EXPECT_FALSE(mdlFormUtilities::ControlArrayIndexExists(array, 1));
    EXPECT_FALSE(mdlFormUtilities::ControlArrayIndexExists(array, 2));
    EXPECT_FALSE(mdlFormUtilities::ControlArrayIndexExists(array, 3));

    mdlFormUtilities::EnableContainer(frame, false);
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(inner->isEnabled());

    const int tppY = qRound(mdlAPIUtils::TwipsPerPixelY());
    auto addButton = [&](int x, int y, int w, bool visible) {
        auto *b = new QPushButton(&form);
        b->setGeometry(x, y, w, 20);
        // The form is never shown, so isVisible() is false for all four buttons. Only the explicit
        // hiding sets the third one apart.
        b->setVisible(visible);
    };
    addButton(0, 100, 80, true);
    addButton(90, 100, 60, true);
    addButton(160, 100, 70, false);
    addButton(0, 200, 50, true);
    // Only the two buttons at top 100 that are not hidden count: 80 + 60 is 140 pixels. The hidden
    // one of 70 and the one at top 200 are left out. At 15 twips a pixel the result is 2100 + 90 +
    // 240 + 120, which is 2550.
    EXPECT_EQ(mdlFormUtilities::ButtonRowWidth(&form, 100 * tppY, 90, 120),
              qRound(140 * mdlAPIUtils::TwipsPerPixelX()) + 90 + 240 + 120);
}
