/*
 * Checks the caret report that an indicator emits for a plain text box after a key release, a
 * mouse release or a change of the text, and the line functions of mdlApiTextBox. The tests put
 * the caret in place, trigger one of these events and read the last emitted signal back as a
 * Report. Positions and lengths count each line break as two characters, although the widget holds
 * one. Line numbers start at 1 and follow the wrapped lines on screen, while columns start at 0.
 */
#include "documents/boxes/TextEditorStateIndication.h"

#include "documents/boxes/mdlApiTextBox.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The members stand in the order of the arguments of Indicate, because last() fills them by
// position. A change in one needs the same change in the other.
struct Report
{
    int lineNumber, lineCount, colNumber, colCount, textPos, textLen, selLen;
};

Report last(const QSignalSpy &spy)
{
    // At least one signal must have been emitted, since last() on an empty list is not allowed.
    const QList<QVariant> a = spy.last();
    return {a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt(), a[5].toInt(), a[6].toInt()};
}

// Equal values for anchor and position place the caret without a selection; different ones select
// the text between them, with the caret at position.
void placeCaret(QPlainTextEdit &box, int anchor, int position)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

} // namespace

TEST(TextEditorStateIndication, ReportsTheCaretLineColumnAndSelection)
{
    QPlainTextEdit box;
    TextEditorStateIndication indicator;
    QSignalSpy spy(&indicator, &TextEditorStateIndication::Indicate);
    indicator.InitWithTextBox(&box);

    // The count of 1 afterwards also shows that attaching the box emitted nothing by itself.
    QTest::keyRelease(&box, Qt::Key_Shift);
    ASSERT_EQ(spy.count(), 1);
    Report r = last(spy);
    EXPECT_EQ(r.lineNumber, 1);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_EQ(r.colNumber, 0);
    EXPECT_EQ(r.colCount, 0);
    EXPECT_EQ(r.textPos, 0);
    EXPECT_EQ(r.textLen, 0);
    EXPECT_EQ(r.selLen, 0);

    box.setPlainText(QStringLiteral("ab\ncdefg"));
    // The widget counts a, b, the break and then c, d, e, so the caret stands at 6. One earlier
    // break adds 1 and gives 7, and the whole text of 8 becomes 9.
    placeCaret(box, 6, 6); // after "cde"
    QTest::keyRelease(&box, Qt::Key_Right);
    r = last(spy);
    EXPECT_EQ(r.lineNumber, 2);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_EQ(r.colNumber, 3);
    EXPECT_EQ(r.colCount, 5);
    EXPECT_EQ(r.textPos, 7); // the line break counts as CR LF
    EXPECT_EQ(r.textLen, 9);

    // The caret ends at 3, the start of the second line, so the column is 0 and the position is 3
    // + 1 = 4.
    placeCaret(box, 8, 3); // five characters selected leftwards
    // The event goes to the viewport, because that is the widget which receives the mouse in a
    // scroll area.
    QTest::mouseRelease(box.viewport(), Qt::LeftButton);
    r = last(spy);
    EXPECT_EQ(r.selLen, 5);
    EXPECT_EQ(r.textPos, 4);
    EXPECT_EQ(r.lineNumber, 2);
    EXPECT_EQ(r.colNumber, 0);

    const int before = spy.count();
    box.insertPlainText(QStringLiteral("x")); // every change of the text
    EXPECT_EQ(spy.count(), before + 1);
}

TEST(TextEditorStateIndication, ALaterBoxReplacesTheFirst)
{
    QPlainTextEdit first;
    QPlainTextEdit second;
    TextEditorStateIndication indicator;
    QSignalSpy spy(&indicator, &TextEditorStateIndication::Indicate);
    indicator.InitWithTextBox(&first);
    indicator.InitWithTextBox(&second);
    // This change must go unreported: attaching the second box has detached the first.
    first.setPlainText(QStringLiteral("abc"));
    EXPECT_EQ(spy.count(), 0);
    second.setPlainText(QStringLiteral("abcd"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(last(spy).textLen, 4);
}

TEST(TextEditorStateIndication, LinesAreCountedAsTheBoxWrapsThem)
{
    QPlainTextEdit box;
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.resize(120, 200);
    box.show();
    // The text is a single paragraph without line breaks, so every line beyond the first comes
    // from wrapping at the width of 120.
    box.setPlainText(QStringLiteral("word ").repeated(30).trimmed());
    QApplication::processEvents();
    const int lines = mdlApiTextBox::GetLineCount(&box);
    EXPECT_GT(lines, 1);
    // The line number passed in counts from 1, and the result is the position of the line's first
    // character. One position earlier must therefore belong to the line before.
    const int lastStart = mdlApiTextBox::LineIndex(&box, lines);
    EXPECT_GT(lastStart, 0);
    EXPECT_EQ(mdlApiTextBox::LineFromChar(&box, lastStart), lines);
    EXPECT_EQ(mdlApiTextBox::LineFromChar(&box, lastStart - 1), lines - 1);
    EXPECT_EQ(mdlApiTextBox::GetLine(&box, lines).size(), mdlApiTextBox::LineLength(&box, lines));

    // Positions and line numbers outside the text give 0 and no error, on both sides of the valid
    // range.
    EXPECT_EQ(mdlApiTextBox::LineFromChar(&box, -1), 0);
    EXPECT_EQ(mdlApiTextBox::LineIndex(&box, 0), 0);
    EXPECT_EQ(mdlApiTextBox::LineLength(&box, 0), 0);
    EXPECT_EQ(mdlApiTextBox::LineLength(&box, lines + 1), 0);
}
