/*
 * Runs the key handling of a masked text box, first as plain functions and then on real widgets.
 * The plain half takes a text, a caret and a key and returns the new edit with a swallowed flag;
 * character codes go through ApplyKeyPress, keys such as Delete through ApplyKeyDown. The widget
 * half reads and writes a line edit or the current cell of a table and leaves read-only ones
 * alone. In a mask, # is a digit place, a blank takes other characters too, and the rest is fixed
 * text.
 */
#include "foundation/text/mdlMaskEdit.h"

#include "foundation/text/CodePage.h"
#include "foundation/text/DateBoxFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace mdlMaskEdit;

namespace {

// Ten places: digits at 0, 1, 3, 4 and 6 to 9, fixed dots at 2 and 5. The expected carets below
// follow from these positions.
const QString Mask = QStringLiteral("##.##.####");
const QString Empty = QStringLiteral("  .  .    ");

// The edit before a key, the key, and the text, caret and swallowed flag expected after it. Carets
// count from 0, so 10 is behind the last place.
struct KeyCase
{
    const char *text;
    int selStart;
    int selLength;
    int key;
    const char *newText;
    int newCaret;
    bool swallowed;
};

MaskEdit editOf(const KeyCase &c)
{
    return MaskEdit{QString::fromUtf8(c.text), c.selStart, c.selLength};
}

// A swallowed key must also leave nothing selected. A key that passes may keep its selection,
// because the control still has to act on it, as Ctrl+C does with its two selected characters.
void expectOutcome(const MaskKeyOutcome &out, const KeyCase &c)
{
    EXPECT_EQ(out.edit.text, QString::fromUtf8(c.newText)) << c.text << " key " << c.key;
    EXPECT_EQ(out.edit.selStart, c.newCaret) << c.text << " key " << c.key;
    EXPECT_EQ(out.swallowed, c.swallowed) << c.text << " key " << c.key;
    if (c.swallowed) {
        EXPECT_EQ(out.edit.selLength, 0) << c.text << " key " << c.key;
    }
}

} // namespace

TEST(MaskEdit, EmptyFittedAndTrimmedTexts)
{
    EXPECT_EQ(EmptyMaskText(Mask), Empty);
    EXPECT_EQ(EmptyMaskText(QStringLiteral("# -#")), QStringLiteral("  - "));
    struct Case { const char *text; const char *fitted; const char *trimmed; };
    // Fitting writes the mask's fixed characters over whatever stands there, so 01/02/2024 gets
    // its dots, and pads a short text. Trimming empties a text equal to the empty mask; otherwise
    // it drops just the trailing blanks, which is why a text two blanks short of the empty mask
    // keeps its dots.
    const Case cases[] = {
        {"", "  .  .    ", ""},
        {"  .  .    ", "  .  .    ", ""},
        {"01.0", "01.0 .    ", "01.0"},
        {"25.12.    ", "25.12.    ", "25.12."},
        {"01/02/2024", "01.02.2024", "01/02/2024"},
        {"ab.cd.efgh", "ab.cd.efgh", "ab.cd.efgh"},         // free places keep what they hold
        {"01.02.2024 10:30", "01.02.2024 10:30", "01.02.2024 10:30"}, // never cut
        {"  .  .  ", "  .  .    ", "  .  ."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ApplyMaskToText(QString::fromUtf8(c.text), Mask), QString::fromUtf8(c.fitted)) << c.text;
        EXPECT_EQ(TrimMaskText(QString::fromUtf8(c.text), Mask), QString::fromUtf8(c.trimmed)) << c.text;
    }
}

// The forward search counts places from 0 and the backward one from 1, so both can be given the
// caret as it stands. Both answer -1 when no free place is left in their direction.
TEST(MaskEdit, FreePlacesAndFittingCharacters)
{
    EXPECT_EQ(NextFreePlace(Mask, 0), 0);
    EXPECT_EQ(NextFreePlace(Mask, 2), 3);
    EXPECT_EQ(NextFreePlace(Mask, 10), -1);
    EXPECT_EQ(NextFreePlace(QStringLiteral("#. "), 1), 2); // a blank is a free place too
    // 1-based, going left from the character left of the caret
    EXPECT_EQ(PreviousFreePlace(Mask, 3), 2);
    EXPECT_EQ(PreviousFreePlace(Mask, 4), 4);
    EXPECT_EQ(PreviousFreePlace(Mask, 0), -1);
    EXPECT_EQ(PreviousFreePlace(QStringLiteral("..#"), 2), -1);
    EXPECT_TRUE(CharFitsMask('7', QLatin1Char('#')));
    EXPECT_FALSE(CharFitsMask('a', QLatin1Char('#')));
    EXPECT_FALSE(CharFitsMask(CodePage::ansiCode(QChar(u'Д')), QLatin1Char('#')));
    EXPECT_TRUE(CharFitsMask('a', QLatin1Char(' ')));
}

// A fitting character goes on the first free place at or after the caret, and the caret then moves
// to the next free one. Typing 5 at caret 1 fills place 1, passes the dot at 2 and stops at 3.
TEST(MaskEdit, TypedCharactersOverwriteTheFreePlaces)
{
    const KeyCase cases[] = {
        {"", 0, 0, '2', "2 .  .    ", 1, true},
        {"2 .  .    ", 1, 0, '5', "25.  .    ", 3, true},          // the caret skips the dot
        {"25.12.201 ", 9, 0, '5', "25.12.2015", 10, true},         // last place: caret at the end
        {"25.12.2015", 10, 0, '7', "25.12.2015", 10, true},        // beyond the mask
        {"12.  .    ", 2, 0, '3', "12.3 .    ", 4, true},          // caret on a dot: next free place
        {"12.  .    ", 2, 0, '.', "12.  .    ", 3, true},          // typing the dot steps over it
        {"12.  .    ", 3, 0, 'x', "12.  .    ", 3, true},          // a letter writes nothing
        {"12.  .    ", 2, 0, 'x', "12.  .    ", 3, true},          // ...and moves onto the free place
        {"25.12.2015", 0, 10, '3', "3 .  .    ", 1, true},         // whole text selected: typed anew
        {"25.12.2015", 0, 2, '3', "35.12.2015", 1, true},          // part selected: just overwrites
        {"25.12.2015", 3, 0, CodePage::ansiCode(QChar(u'Ё')), "25.12.2015", 3, true},
        {"25.12.2015", 3, 0, 13, "25.12.2015", 3, true},           // Enter, Ctrl+X ... do nothing
        {"25.12.2015", 3, 0, 24, "25.12.2015", 3, true},
        {"25.12.2015", 3, 2, KeyAsciiCopy, "25.12.2015", 3, false}, // Ctrl+C passes
    };
    for (const KeyCase &c : cases)
        expectOutcome(ApplyKeyPress(editOf(c), Mask, c.key), c);

    // a blank place takes any character
    const MaskKeyOutcome free = ApplyKeyPress(MaskEdit{QString(), 0, 0}, QStringLiteral(" -#"), 'A');
    // Place 1 holds the fixed dash, so after writing place 0 the caret goes on to 2.
    EXPECT_EQ(free.edit.text, QStringLiteral("A- "));
    EXPECT_EQ(free.edit.selStart, 2);
    // no mask: the key goes on untouched
    EXPECT_FALSE(ApplyKeyPress(MaskEdit{QStringLiteral("ab"), 1, 0}, QString(), 'x').swallowed);
}

// Erasing leaves a blank instead of closing the gap, so the digits behind it keep their places.
// Backspace at caret 3 finds the dot on its left, blanks place 1 and puts the caret there; Delete
// blanks the free place at or after the caret and steps past it.
TEST(MaskEdit, DeleteAndBackspaceBlankAPlace)
{
    const KeyCase cases[] = {
        {"25.12.2015", 0, 0, KeyDelete, " 5.12.2015", 1, true},
        {"25.12.2015", 1, 0, KeyDelete, "2 .12.2015", 3, true},     // caret moves past the dot
        {"25.12.2015", 2, 0, KeyDelete, "25. 2.2015", 4, true},     // on a dot: the next free place
        {"25.12.2015", 9, 0, KeyDelete, "25.12.201 ", 10, true},
        {"25.12.2015", 10, 0, KeyDelete, "25.12.2015", 10, true},   // no free place right of the caret
        {"25.12.2015", 3, 0, KeyBack, "2 .12.2015", 1, true},       // the dot is skipped
        {"25.12.2015", 0, 0, KeyBack, "25.12.2015", 0, true},
        {"25.12", 5, 0, KeyBack, "25.1 .    ", 4, true},            // a short text is fitted first
        {"25.12.2015", 0, 10, KeyBack, "  .  .    ", 0, true},
        {"25.12.2015", 0, 10, KeyDelete, "  .  .    ", 0, true},
        {"  .  .    ", 4, 0, KeyBack, "  .  .    ", 4, true},       // the empty text stays
        {"", 0, 0, KeyDelete, "", 0, true},
        {"25.12.2015", 4, 0, 37, "25.12.2015", 4, false},            // other keys pass
        {"25.12.2015", 4, 0, KeyInsert, "25.12.2015", 4, false},     // plain Insert passes
        {"25.12.2015", 4, 0, KeyRight, "25.12.2015", 4, false},      // Right outside a grid passes
    };
    for (const KeyCase &c : cases)
        expectOutcome(ApplyKeyDown(editOf(c), Mask, c.key, 0), c);
    // Shift+Delete erases like Delete
    expectOutcome(ApplyKeyDown(MaskEdit{QStringLiteral("25.12.2015"), 0, 0}, Mask, KeyDelete, ShiftKey),
                  KeyCase{"25.12.2015", 0, 0, KeyDelete, " 5.12.2015", 1, true});
}

TEST(MaskEdit, RightInAGridCellJumpsOverTheBlankRest)
{
    struct Case { const char *text; int caret; int newCaret; };
    // With nothing but blanks and fixed characters ahead, the caret goes to the end, 10; with 12
    // still ahead, as at caret 2, it stays. The key is let through either way.
    const Case cases[] = {{"  .  .    ", 0, 10}, {"25.12.    ", 6, 10}, {"25.12.    ", 2, 2}};
    for (const Case &c : cases) {
        const MaskKeyOutcome out =
            ApplyKeyDown(MaskEdit{QString::fromUtf8(c.text), c.caret, 0}, Mask, KeyRight, 0, QString(), true);
        EXPECT_FALSE(out.swallowed) << c.text;
        EXPECT_EQ(out.edit.selStart, c.newCaret) << c.text;
    }
}

TEST(MaskEdit, PastingSpreadsTheTextOverTheMask)
{
    struct Case { const char *text; int selStart; int selLength; const char *clipboard; const char *pasted; };
    // A paste is taken when the text is blank or wholly selected; otherwise the key is swallowed
    // and the text stays. The pasted digits fill the free places in order, so 0101 ends up as day
    // and month.
    const Case cases[] = {
        {"", 0, 0, "01012015", "01.01.2015"},               // bare digits never overwrite the dots
        {"  .  .    ", 0, 0, "05.03.2020", "05.03.2020"},
        {"25.12.2015", 0, 10, "0101", "01.01.    "},      // wholly selected; short text padded
        {"", 0, 0, "01.01.2015 12:00", "01.01.2015"},     // cut to the mask
        {"", 0, 0, "ab", "ab.  .    "},                   // the digit places are not checked
        {"25.12.2015", 0, 0, "01012015", "25.12.2015"},   // a date not selected: nothing
        {"25.12.2015", 0, 5, "01012015", "25.12.2015"},
    };
    for (const Case &c : cases) {
        const MaskEdit before{QString::fromUtf8(c.text), c.selStart, c.selLength};
        const MaskKeyOutcome out = ApplyKeyPress(before, Mask, KeyAsciiPaste, QString::fromUtf8(c.clipboard));
        EXPECT_TRUE(out.swallowed) << c.clipboard;
        EXPECT_EQ(out.edit.text, QString::fromUtf8(c.pasted)) << c.text << " + " << c.clipboard;
        // Shift+Insert comes in as a key-down and not as a character, so this second way in must
        // give the same text as Ctrl+V.
        const MaskKeyOutcome shiftInsert =
            ApplyKeyDown(before, Mask, KeyInsert, ShiftKey, QString::fromUtf8(c.clipboard));
        EXPECT_EQ(shiftInsert.edit.text, out.edit.text) << c.clipboard;
    }
    EXPECT_EQ(ApplyPaste(MaskEdit{QString(), 0, 0}, Mask, QStringLiteral("01012015")).selStart, 0);
}

// The same rules reached through real key events. The order of the steps matters, because the text
// left by one is the start of the next.
TEST(MaskEdit, ADateBoxTypedThroughItsKeys)
{
    QWidget form;
    auto *box = new QLineEdit(&form);
    box->setObjectName(QStringLiteral("tDate"));
    DateBoxFilter::install(box);
    form.show();
    box->setFocus();

    // Eight digits are enough, as the caret steps over the dots by itself.
    QTest::keyClicks(box, QStringLiteral("25122015"));
    EXPECT_EQ(box->text(), QStringLiteral("25.12.2015"));
    EXPECT_EQ(box->cursorPosition(), 10);

    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("25.12.201 "));
    box->setCursorPosition(3);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("2 .12.201 "));
    EXPECT_EQ(box->cursorPosition(), 1);
    QTest::keyClick(box, Qt::Key_Delete); // the place is blank already; the caret moves on
    EXPECT_EQ(box->text(), QStringLiteral("2 .12.201 "));
    EXPECT_EQ(box->cursorPosition(), 3);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("2 . 2.201 "));
    EXPECT_EQ(box->cursorPosition(), 4);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier); // cutting would close the gaps
    EXPECT_EQ(box->text(), QStringLiteral("2 . 2.201 "));

    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), Empty);

    QApplication::clipboard()->setText(QStringLiteral("01012015"));
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("01.01.2015"));

    // Enter still reaches the box (and so the form's default button)
    QSignalSpy entered(box, &QLineEdit::returnPressed);
    // The key table swallows code 13, so returnPressed firing here shows that the installed filter
    // lets Return through.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);
}

TEST(MaskEdit, ReadOnlyControlsAreLeftAlone)
{
    QLineEdit locked(QStringLiteral("01.0"));
    locked.setReadOnly(true);
    QWidget form;
    QLineEdit hidden(QStringLiteral("01"), &form);
    hidden.hide();
    QLineEdit open(QStringLiteral("01"), &form);
    // The form is not shown, yet the open box counts as editable, so it is the explicit hide()
    // that makes its neighbour read-only.
    EXPECT_TRUE(IsMaskReadOnly(&locked));
    EXPECT_TRUE(IsMaskReadOnly(&hidden));
    EXPECT_FALSE(IsMaskReadOnly(&open));

    int key = '5';
    MaskKeyPress(&locked, Mask, key);
    EXPECT_EQ(key, '5');
    MaskKeyDownDelete(&locked, Mask);
    MaskKeyDownDelete(&hidden, Mask);
    EXPECT_EQ(locked.text(), QStringLiteral("01.0"));
    EXPECT_EQ(hidden.text(), QStringLiteral("01"));

    QStandardItemModel model(1, 2);
    model.setItem(0, 1, new QStandardItem(QStringLiteral("01")));
    QTableView grid;
    grid.setModel(&model);
    // A grid is judged by its current cell and its edit triggers: hiding that cell's column or
    // switching the triggers off makes it read-only.
    grid.setCurrentIndex(model.index(0, 1));
    EXPECT_FALSE(IsMaskReadOnly(&grid));
    grid.setColumnHidden(1, true);
    EXPECT_TRUE(IsMaskReadOnly(&grid));
    grid.setColumnHidden(1, false);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(IsMaskReadOnly(&grid));
}

// MaskKeyDownDelete erases nothing here: it fits the text to the mask and keeps the caret.
// MaskKeyDownNoDelete drops the trailing blanks, so 25.1 gains a blank, a dot and four blanks and
// then loses those four.
TEST(MaskEdit, RefreshFillsOrTrimsTheText)
{
    QLineEdit box(QStringLiteral("25.1"));
    box.setCursorPosition(2);
    MaskKeyDownDelete(&box, Mask);
    EXPECT_EQ(box.text(), QStringLiteral("25.1 .    "));
    EXPECT_EQ(box.cursorPosition(), 2);
    MaskKeyDownNoDelete(&box, Mask);
    EXPECT_EQ(box.text(), QStringLiteral("25.1 ."));
    box.setText(Empty);
    MaskKeyDownNoDelete(&box, Mask);
    EXPECT_EQ(box.text(), QString());

    QStandardItemModel model(1, 1);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("7")));
    QTableView grid;
    grid.setModel(&model);
    grid.setCurrentIndex(model.index(0, 0));
    MaskKeyDownDelete(&grid, Mask);
    EXPECT_EQ(model.item(0, 0)->text(), QStringLiteral("7 .  .    "));
}
