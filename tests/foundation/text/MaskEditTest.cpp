#include "foundation/text/mdlMaskEdit.h"

#include "foundation/text/CodePage.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace mdlMaskEdit;

namespace {

const QString Mask = QStringLiteral("##.##.####");

struct KeyCase
{
    const char *text;
    int selStart;
    int selLength;
    int key;
    const char *clipboard;
    const char *newText;
    int newCaret;
    int newSelLength;
    bool swallowed;
};

void expectOutcome(const MaskKeyOutcome &out, const KeyCase &c)
{
    EXPECT_EQ(out.edit.text, QString::fromUtf8(c.newText)) << c.text << " key " << c.key;
    EXPECT_EQ(out.edit.selStart, c.newCaret) << c.text << " key " << c.key;
    EXPECT_EQ(out.edit.selLength, c.newSelLength) << c.text << " key " << c.key;
    EXPECT_EQ(out.swallowed, c.swallowed) << c.text << " key " << c.key;
}

MaskEdit editOf(const KeyCase &c)
{
    return MaskEdit{QString::fromUtf8(c.text), c.selStart, c.selLength};
}

} // namespace

TEST(MaskEdit, EmptyMaskLayingOverAndRemoving)
{
    EXPECT_EQ(EmptyMask(Mask), QStringLiteral("  .  .    "));
    struct Case { const char *text; const char *laid; const char *removed; };
    const Case cases[] = {
        {"", "  .  .    ", ""},
        {"  .  .    ", "  .  .    ", ""},
        {"01.0", "01.0 .    ", "01.0"},
        {"01.02.24  ", "01.02.24  ", "01.02.24"},
        {"01.02.2024 10:30", "01.02.2024", "01.02.2024 10:30"},
        {"  .  .  ", "  .  .    ", "  .  ."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LayOverMask(QString::fromUtf8(c.text), Mask), QString::fromUtf8(c.laid)) << c.text;
        EXPECT_EQ(RemoveEmptyMask(QString::fromUtf8(c.text), Mask), QString::fromUtf8(c.removed)) << c.text;
    }
    EXPECT_EQ(LayOverMask(QString(10000, QLatin1Char('x')), Mask).size(), Mask.size());
}

TEST(MaskEdit, TypedCharactersFillTheDigitPlaces)
{
    const int cyrillicDe = CodePage::ansiCode(QChar(u'Д'));
    const KeyCase cases[] = {
        {"", 0, 0, '1', "", "1 .  .    ", 1, 0, true},
        {"1 .  .    ", 1, 0, '2', "", "12.  .    ", 3, 0, true},        // steps over the separator
        {"12.  .    ", 2, 0, '3', "", "12.3 .    ", 4, 0, true},        // caret on a separator
        {"12.  .    ", 2, 0, '.', "", "12.  .    ", 3, 0, true},        // typing the separator steps over it
        {"21.12.2026", 10, 0, '5', "", "21.12.2026", 10, 0, true},      // no place left
        {"21.12.2026", 0, 5, '3', "", "3 .  .2026", 1, 0, true},        // over a selection
        {"21.12.2026", 0, 5, 'a', "", "21.12.2026", 0, 5, true},        // a letter leaves the selection
        {"21.12.2026", 3, 0, cyrillicDe, "", "21.12.2026", 3, 0, true},
        {"21.12.2026", 3, 0, ' ', "", "21.12.2026", 3, 0, true},
        {"21.12.2026", 3, 0, 13, "", "21.12.2026", 3, 0, false},        // Enter passes
        {"21.12.2026", 3, 0, 300, "", "21.12.2026", 3, 0, false},
        {"", 0, 0, KeyAsciiPaste, "05.03.2020", "05.03.2020", 10, 0, true},
        {"21.12.2026", 0, 10, KeyAsciiPaste, "05.03.2020", "05.03.2020", 10, 0, true},
        {"21.12.2026", 3, 0, KeyAsciiPaste, "07", "21.07.2026", 6, 0, true},
        {"", 0, 0, KeyAsciiPaste, "", "  .  .    ", 0, 0, true},
    };
    for (const KeyCase &c : cases) {
        const MaskKeyOutcome out = ApplyKeyPress(editOf(c), Mask, c.key, QString::fromUtf8(c.clipboard));
        expectOutcome(out, c);
    }
}

TEST(MaskEdit, DeleteBackspaceAndMinusKeepTheSeparators)
{
    const KeyCase cases[] = {
        {"21.12.2026", 0, 0, KeyDelete, "", " 1.12.2026", 0, 0, true},
        {"21.12.2026", 2, 0, KeyDelete, "", "21.12.2026", 2, 0, true},
        {"21.12.2026", 3, 3, KeyDelete, "", "21.  .2026", 3, 0, true},
        {"21.12.2026", 3, 0, KeyBack, "", "2 .12.2026", 1, 0, true},
        {"21.12.2026", 0, 0, KeyBack, "", "21.12.2026", 0, 0, true},
        {"21.12.2026", 0, 10, KeyBack, "", "  .  .    ", 0, 0, true},
        {"21.12", 5, 0, KeyBack, "", "21.1 .    ", 4, 0, true},
        {"21.12.2026", 4, 0, KeyMinus, "", "21.12.2026", 4, 0, true},
        {"21.12.2026", 4, 0, KeySubtract, "", "21.12.2026", 4, 0, true},
        {"  .  .    ", 0, 0, KeyInsert, "05.03.2020", "05.03.2020", 10, 0, true},
        {"21.12.2026", 4, 0, 37, "", "21.12.2026", 4, 0, false},       // arrow keys pass
        {"21.12.2026", 4, 0, KeyInsert, "", "21.12.2026", 4, 0, false}, // plain Insert passes
    };
    for (const KeyCase &c : cases) {
        const int shift = c.key == KeyInsert && c.clipboard[0] ? ShiftKey : 0;
        expectOutcome(ApplyKeyDown(editOf(c), Mask, c.key, shift, QString::fromUtf8(c.clipboard)), c);
    }
    const MaskKeyOutcome cut = ApplyKeyDown(MaskEdit{QStringLiteral("21.12.2026"), 0, 10}, Mask,
                                            KeyDelete, ShiftKey);
    EXPECT_FALSE(cut.swallowed); // Shift+Delete cuts as usual
}

TEST(MaskEdit, ShowingTheMaskInABox)
{
    QLineEdit box;
    box.setText(QStringLiteral("01.0"));
    box.setCursorPosition(2);
    MaskKeyDownDelete(&box, Mask);
    EXPECT_EQ(box.text(), QStringLiteral("01.0 .    "));
    EXPECT_EQ(box.cursorPosition(), 2);

    MaskKeyDownNoDelete(&box, Mask);
    EXPECT_EQ(box.text(), QStringLiteral("01.0 ."));

    box.setReadOnly(true);
    MaskKeyDownDelete(&box, Mask);
    EXPECT_EQ(box.text(), QStringLiteral("01.0 ."));
    int key = '5';
    MaskKeyPress(&box, Mask, key);
    EXPECT_EQ(key, '5');
    EXPECT_EQ(box.text(), QStringLiteral("01.0 ."));

    QWidget form;
    QLineEdit hidden(&form);
    hidden.hide();
    hidden.setText(QStringLiteral("01"));
    MaskKeyDownDelete(&hidden, Mask);
    EXPECT_EQ(hidden.text(), QStringLiteral("01"));
}

TEST(MaskEdit, KeysOnABoxChangeItsTextAndCaret)
{
    QLineEdit box;
    box.setMaxLength(8);
    box.setText(QStringLiteral("21.12"));
    box.setCursorPosition(3);
    int key = '0';
    MaskKeyPress(&box, Mask, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(box.text(), QStringLiteral("21.02.    "));
    EXPECT_EQ(box.cursorPosition(), 4);
    EXPECT_EQ(box.maxLength(), 10);

    int code = KeyBack, shift = 0;
    MaskKeyDown(&box, Mask, code, shift);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(box.text(), QStringLiteral("21. 2.    "));
    EXPECT_EQ(box.cursorPosition(), 3);
}
