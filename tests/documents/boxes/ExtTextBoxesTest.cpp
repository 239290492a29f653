/*
 * Checks a class that holds text boxes to a frame: a number of lines, a width for each and a total
 * length. A box is bound to a field name and attached, and comes under control once it is
 * registered with Add or AddByStrLen. From then on typing, leaving the box, LetText and Check fit
 * the text into the frame, and a text set from outside that does not fit is cut with a message.
 * Most calls find the box by field name. Key handling also depends on a process-wide idle flag,
 * which the fixture sets before each test.
 */
#include "foundation/ui/BoundBoxes.h"
#include "documents/boxes/clsFormExtTextBoxes.h"

#include "foundation/text/ReKeyPress.h"
#include "foundation/ui/mdlExtWndProcedure.h"
#include "foundation/ui/zavUtilitiesControls.h"
#include "support/ScriptedAnswerer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString NotAllFitted = QStringLiteral("Не весь текст поместился в графу после разбивки на строки "
                                            "(включено форматирование граф для печатного вида).");

// The widget keeps a break as one "\n", while the frame counts it as the two characters CR LF;
// comparisons of length need the latter.
QString crLf(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

class ExtTextBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flag outlives a test, and while it is false keys are swallowed, so each test starts
        // by setting it.
        SetReKeyPressIdle(true);
        form.resize(400, 300);
        g312 = addBox(QStringLiteral("G312"));
        g022 = addBox(QStringLiteral("G022"));
    }

    // Attaching alone sets no limits: until a test calls Add for it, the box counts as not
    // registered.
    QPlainTextEdit *addBox(const QString &field)
    {
        auto *box = new QPlainTextEdit(&form);
        BoundBoxes::bind(box, field);
        boxes.Attach(box);
        return box;
    }

    // A widget has the focus only in the active window, and the focus events must be delivered
    // before keys are sent.
    void showWithFocusOn(QWidget *box)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        box->setFocus();
        QApplication::processEvents();
    }

    ScriptedAnswerer answers;
    QWidget form;
    // Declared after form, so it is destroyed first, while the widgets it was given still exist.
    clsFormExtTextBoxes boxes;
    QPlainTextEdit *g312 = nullptr;
    QPlainTextEdit *g022 = nullptr;
};

} // namespace

TEST_F(ExtTextBoxesTest, ABoxOfThreeLinesOfTwentyRefusesTheSixtyFirstCharacter)
{
    // The full text just fits: 60 letters and two breaks of two characters make 64.
    boxes.Add(g312, 20, 64, 3, true);
    showWithFocusOn(g312);
    // No Enter is typed; the breaks are put in by the class as the lines fill up.
    QTest::keyClicks(g312, QString(60, QLatin1Char('a')));
    const QString full = crLf(g312);
    EXPECT_EQ(full.count(QLatin1Char('a')), 60);
    for (const QString &line : full.split(QStringLiteral("\r\n")))
        EXPECT_LE(line.size(), 20) << full.toStdString();
    EXPECT_EQ(boxes.LastReKeyPressResult(QStringLiteral("G312")), StringUtilities::KeyHandled);

    // The frame is full, so the key is refused and nothing already typed moves or disappears.
    QTest::keyClick(g312, Qt::Key_B);
    EXPECT_EQ(crLf(g312), full);
    EXPECT_EQ(boxes.LastReKeyPressResult(QStringLiteral("G312")), StringUtilities::KeyRefused);

    // a text put in that needs more lines is cut to the frame, with the warning
    boxes.LetText(QStringLiteral("G312"), QString(61, QLatin1Char('c')));
    EXPECT_EQ(answers.texts(), QStringList{NotAllFitted});
    EXPECT_EQ(crLf(g312).count(QLatin1Char('c')), 60);
}

TEST_F(ExtTextBoxesTest, AddByStrLenTakesTheTotalFromTheBoxLimit)
{
    auto *line = new QLineEdit(&form);
    BoundBoxes::bind(line, QStringLiteral("G082"));
    line->setMaxLength(100);
    // QPlainTextEdit has no maximum length of its own as QLineEdit does, so the limit is attached
    // as a property.
    g312->setProperty(mdlExtWndProcedure::MaxLengthProperty, 100);
    boxes.AddByStrLen(g312, 35, true);
    boxes.AddByStrLen(line, 35, true);
    EXPECT_EQ(boxes.activeCount(), 2);

    // Six characters repeated 40 times make 240, well over the limit of 100 in both boxes.
    const QString words = QStringLiteral("слово ").repeated(40);
    boxes.LetText(QStringLiteral("G312"), words);
    const QStringList lines = crLf(g312).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 3); // 100 / 35 rounded up
    for (const QString &l : lines)
        EXPECT_LE(l.size(), 35);
    // The breaks count towards the 100 as well, two characters each.
    EXPECT_LE(crLf(g312).size(), 100);
    EXPECT_EQ(answers.texts(), QStringList{NotAllFitted});

    boxes.LetText(QStringLiteral("G082"), words);
    EXPECT_LE(line->text().size(), 100);
}

TEST_F(ExtTextBoxesTest, EndDeleteAndCtrlEnterAreHandledByTheBox)
{
    boxes.Add(g312, 10, 40, 3, false); // lines padded with blanks
    showWithFocusOn(g312);
    g312->setPlainText(QStringLiteral("abc def   \nijk       "));

    QTextCursor cursor = g312->textCursor();
    // The first line takes positions 0 to 9 and its break position 10, so the second starts at 11;
    // 12 is behind "i" and 14 behind "ijk".
    cursor.setPosition(12); // second line, after "i"
    g312->setTextCursor(cursor);
    QTest::keyClick(g312, Qt::Key_End);
    EXPECT_EQ(g312->textCursor().position(), 14); // after "ijk", the line's blanks dropped
    EXPECT_EQ(crLf(g312), QStringLiteral("abc def   \r\nijk"));

    QTest::keyClick(g312, Qt::Key_Home);
    QTest::keyClick(g312, Qt::Key_End, Qt::ShiftModifier); // left to the box: selects
    EXPECT_EQ(g312->textCursor().selectedText(), QStringLiteral("ijk"));

    // Setting the position also drops the selection, so Delete takes just the "i"; the padding of
    // the first line stays.
    cursor.setPosition(11);
    g312->setTextCursor(cursor);
    QTest::keyClick(g312, Qt::Key_Delete);
    EXPECT_EQ(crLf(g312), QStringLiteral("abc def   \r\njk"));

    // Ctrl+Enter is swallowed: no line is added.
    QTest::keyClick(g312, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(crLf(g312), QStringLiteral("abc def   \r\njk"));

    // OnKeyDown takes the code by reference. An unchanged 40 together with false leaves the key to
    // the widget.
    int code = 40, shift = 0; // any other key: not the box's
    EXPECT_FALSE(boxes.OnKeyDown(code, shift, QStringLiteral("G312")));
    EXPECT_EQ(code, 40);
    EXPECT_EQ(boxes.LastReKeyPressResult(QStringLiteral("G312")), 0);
}

TEST_F(ExtTextBoxesTest, WithoutATotalLengthEveryKeyPasses)
{
    // With a total of 0 the width is ignored too: 40 letters stay on one line although 10 are
    // given.
    boxes.Add(g312, 10, 0, 3, true);
    showWithFocusOn(g312);
    QTest::keyClicks(g312, QString(40, QLatin1Char('z')));
    EXPECT_EQ(g312->toPlainText(), QString(40, QLatin1Char('z')));
    EXPECT_EQ(boxes.LastReKeyPressResult(QStringLiteral("G312")), StringUtilities::NoTotalLength);
}

TEST_F(ExtTextBoxesTest, DisabledBoxesAreLeftAloneUntilEnabled)
{
    boxes.Add(g312, 5, 5, 1, true);
    boxes.Add(g022, 5, 5, 1, true);
    showWithFocusOn(g312);
    // A disabled box moves from the active to the disabled count, and typing is no longer limited
    // to its five characters.
    boxes.Disable(g312);
    EXPECT_EQ(boxes.activeCount(), 1);
    EXPECT_EQ(boxes.disabledCount(), 1);
    EXPECT_FALSE(boxes.IsTextBoxInClass(QStringLiteral("G312")));
    QTest::keyClicks(g312, QStringLiteral("1234567"));
    EXPECT_EQ(g312->toPlainText(), QStringLiteral("1234567"));
    boxes.Check(); // a disabled box is not checked
    EXPECT_TRUE(answers.texts().isEmpty());

    boxes.Enable(g312);
    EXPECT_TRUE(boxes.IsTextBoxInClass(QStringLiteral("G312")));
    // The seven characters typed while disabled are removed, so that the limit is seen at work
    // from an empty box: "6" and "7" are refused.
    g312->clear();
    QTest::keyClicks(g312, QStringLiteral("1234567"));
    EXPECT_EQ(g312->toPlainText(), QStringLiteral("12345"));
}

TEST_F(ExtTextBoxesTest, FieldNamesAreExactExceptInTheMembershipQuestion)
{
    boxes.Add(g312, 5, 5, 1, true);
    // Upper and lower case are equal for this question only, and the name must still be complete.
    EXPECT_TRUE(boxes.IsTextBoxInClass(QStringLiteral("g312")));
    EXPECT_FALSE(boxes.IsTextBoxInClass(QStringLiteral("G31")));
    // With "g312" the box is not found: the text is not set, and the two handlers below return
    // false.
    boxes.LetText(QStringLiteral("g312"), QStringLiteral("abc"));
    EXPECT_EQ(g312->toPlainText(), QString());
    EXPECT_FALSE(boxes.OnLostFocus(QStringLiteral("g312")));
    int key = 'a';
    EXPECT_FALSE(boxes.OnKeyPress(key, QStringLiteral("g312")));
    boxes.LetText(QStringLiteral("G312"), QStringLiteral("abc"));
    EXPECT_EQ(g312->toPlainText(), QStringLiteral("abc"));
}

TEST_F(ExtTextBoxesTest, CheckAndLeavingReframeTheText)
{
    auto *label = new QLabel(&form);
    BoundBoxes::bind(label, QStringLiteral("G083"));
    // At a width of 4, "aaa bbb" becomes "aaa " and "bbb"; the blank stays at the end of its line.
    boxes.Add(g312, 4, 20, 2, true);
    boxes.Add(label, 4, 20, 2, true);
    g312->setPlainText(QStringLiteral("aaa bbb"));
    // The label would need three lines of the two allowed, so "eee" is lost. It causes the only
    // message, as the text of G312 fits.
    label->setText(QStringLiteral("ccc ddd eee"));
    boxes.Check();
    EXPECT_EQ(crLf(g312), QStringLiteral("aaa \r\nbbb"));
    EXPECT_EQ(label->text(), QStringLiteral("ccc \r\nddd "));
    EXPECT_EQ(answers.texts(), QStringList{NotAllFitted});

    showWithFocusOn(g312);
    // Setting the text directly does not frame it; that happens when the focus moves to the other
    // box.
    g312->setPlainText(QStringLiteral("xx yy"));
    g022->setFocus(); // leaving the box
    QApplication::processEvents();
    EXPECT_EQ(crLf(g312), QStringLiteral("xx \r\nyy"));
}

TEST_F(ExtTextBoxesTest, EditDeletesOrPastesInTheFocusedBox)
{
    boxes.Add(g312, 10, 30, 3, true);
    showWithFocusOn(g312);
    g312->setPlainText(QStringLiteral("abc"));
    QTextCursor cursor = g312->textCursor();
    cursor.setPosition(0);
    g312->setTextCursor(cursor);
    // 1 deletes the character behind the cursor and 0 pastes the clipboard. The cursor stays at 0
    // after the deletion, so "zz" lands in front of "bc".
    EXPECT_TRUE(boxes.Edit(1));
    EXPECT_EQ(g312->toPlainText(), QStringLiteral("bc"));
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    EXPECT_TRUE(boxes.Edit(0));
    EXPECT_EQ(g312->toPlainText(), QStringLiteral("zzbc"));

    g022->setFocus(); // a box that is not registered
    QApplication::processEvents();
    EXPECT_FALSE(boxes.Edit(1));
}

TEST_F(ExtTextBoxesTest, AKeyArrivingWhileAnotherIsHandledIsDropped)
{
    boxes.Add(g312, 10, 30, 3, true);
    g312->setPlainText(QStringLiteral("abc"));
    // Stands for a key that is still being handled. The new one is reported as handled and its
    // code set to 0, so it never reaches the text.
    SetReKeyPressIdle(false);
    int key = 'x';
    EXPECT_TRUE(boxes.OnKeyPress(key, QStringLiteral("G312")));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(g312->toPlainText(), QStringLiteral("abc"));
    SetReKeyPressIdle(true);
    // The first call has zeroed the variable, so it must be set again.
    key = 'x';
    boxes.OnKeyPress(key, QStringLiteral("G312"));
    EXPECT_EQ(key, 'x'); // let through to the box
}

// The keys of punctuation are no editing keys: "." is no Delete, "#" no End, "$" no Home.
TEST_F(ExtTextBoxesTest, PunctuationIsTypedAsItStands)
{
    // The longer text has 29 characters, 31 with "a" and "b", so at a width of 40 no break gets
    // into the comparison.
    boxes.Add(g312, 40, 120, 3, true);
    showWithFocusOn(g312);
    // Some of these characters share their code with a Windows editing key: "." is 46 like Delete,
    // "#" 35 like End and "$" 36 like Home.
    const QString punctuation = QStringLiteral(". , - ! \" $ % & ' ( ) / ; # :");
    for (const QString &typed : {punctuation, QStringLiteral("г. Москва")}) {
        SCOPED_TRACE(typed.toStdString());
        g312->setPlainText(QStringLiteral("ab"));
        QTextCursor cursor = g312->textCursor();
        // With the cursor between "a" and "b", a jump to either end or a deleted "b" would show in
        // the result.
        cursor.setPosition(1);
        g312->setTextCursor(cursor);
        for (const QChar c : typed) {
            // a character as the keyboard sends it: Qt's key is the character in capitals
            const int key = c.unicode() < 128 ? int(QTest::asciiToKey(char(c.unicode()))) : int(c.toUpper().unicode());
            // The character travels as the event's text, because the key code alone does not tell
            // small letters from capitals.
            QTest::sendKeyEvent(QTest::Click, g312, Qt::Key(key), QString(c), Qt::NoModifier);
        }
        EXPECT_EQ(g312->toPlainText(), QStringLiteral("a") + typed + QStringLiteral("b"));
    }
}
