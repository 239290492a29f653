/*
 * Checks pasting, copying, control lookup, the length tip and font comparison on live widgets. The
 * paste fixture opens a temporary database with one table, holds its recordset in a DataControl
 * and binds line edits to its fields, so the field behind a box can decide what a paste writes.
 * Paste and copy act on the control that has the focus, so the tests prepare text, selection,
 * focus and clipboard before the call. The tests outside the fixture use bare widgets and no
 * database.
 */
#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/zavUtilitiesControls.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class PasteTest : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp makes the framework skip the test body, so the tests can use
    // data.recordset without checking it.
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        // One column for each kind of field the paste cases tell apart: number, text, date and
        // boolean.
        ASSERT_TRUE(db.execute(QStringLiteral(
            "CREATE TABLE QENDOP (Counter INTEGER PRIMARY KEY AUTOINCREMENT, G38 DOUBLE, G31 VARCHAR(10), "
            "G07 DATETIME, Done BOOLEAN)")));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO QENDOP (G38) VALUES (1)")));
        data.database = &db;
        data.recordset = Recordset::open(db, QStringLiteral("QENDOP"));
        ASSERT_TRUE(data.recordset);
        form.show();
    }

    // An empty field name gives an unbound box. The form owns each box, so callers do not delete
    // it.
    QLineEdit *box(const QString &field)
    {
        auto *b = new QLineEdit(&form);
        if (!field.isEmpty())
            BoundBoxes::bind(b, field, &data); // as the document forms bind their boxes
        b->show();
        return b;
    }

    // Members are destroyed in reverse order: the form with its bound boxes goes first, then the
    // recordset holder, the database and the folder of its file. Reordering them would leave boxes
    // or the recordset outliving what they refer to.
    TempHome home;
    Database db;
    DataControl data;
    QWidget form;
};

} // namespace

TEST_F(PasteTest, BoundFieldDecidesWhatAPasteMayWrite)
{
    struct Case
    {
        QString field;
        QString before;
        int selStart;
        int selLength;
        QString clip;
        QString expected;
        int caret;
        int messages;
    };
    // "12а" is refused whole because of its letter, while "25" after "1" gives "125". "AB" has
    // room for 8 of the 12 pasted characters, so the text is cut at 10 with one message. The date
    // is rewritten in full, but the caret stands at 6, the length of "1.2.25". 31 February and the
    // boolean field leave the box empty. In the unbound box "мир" is replaced, and the caret ends
    // at 7 + 4 = 11.
    const Case cases[] = {
        {QStringLiteral("G38"), QString(), 0, 0, QStringLiteral("12а"), QString(), 0, 0},
        {QStringLiteral("G38"), QStringLiteral("1"), 1, 0, QStringLiteral("25"), QStringLiteral("125"), 3, 0},
        {QStringLiteral("G31"), QStringLiteral("AB"), 2, 0, QStringLiteral("CDEFGHIJKLMN"), QStringLiteral("ABCDEFGHIJ"),
         10, 1},
        {QStringLiteral("G07"), QString(), 0, 0, QStringLiteral("1.2.25"), QStringLiteral("01.02.2025"), 6, 0},
        {QStringLiteral("G07"), QString(), 0, 0, QStringLiteral("31.02.2025"), QString(), 0, 0},
        {QStringLiteral("Done"), QString(), 0, 0, QStringLiteral("1"), QString(), 0, 0},
        {QString(), QStringLiteral("Привет мир"), 7, 3, QStringLiteral("там!"), QStringLiteral("Привет там!"), 11, 0},
    };
    for (const Case &c : cases) {
        // A new answerer for each row keeps the message count to that row.
        ScriptedAnswerer answers;
        QLineEdit *b = box(c.field);
        if (c.field == QLatin1String("G31"))
            b->setMaxLength(10);
        b->setText(c.before);
        b->setSelection(c.selStart, c.selLength);
        // The default focus reason leaves the selection alone, whereas arriving by Tab would
        // select the whole text and spoil the prepared range.
        b->setFocus();
        QApplication::processEvents();
        // Without this a paste could land in another box and the later checks would mislead.
        ASSERT_EQ(QApplication::focusWidget(), b);
        QApplication::clipboard()->setText(c.clip);
        zavUtilities::PasteIntoActiveControl();
        EXPECT_EQ(b->text(), c.expected) << c.field.toStdString() << " " << c.clip.toStdString();
        // After a refused paste the caret stays where setSelection put it, so the caret column has
        // meaning only when the text changed.
        if (b->text() != c.before) {
            EXPECT_EQ(b->cursorPosition(), c.caret) << c.clip.toStdString();
        }
        EXPECT_EQ(answers.shown().size(), c.messages) << c.clip.toStdString();
        if (c.messages) {
            EXPECT_EQ(answers.texts().first(), QStringLiteral("Не весь текст поместился в графу."));
        }
    }
}

TEST_F(PasteTest, LockedBoxesTakeNoPasteAndCopyTakesTheSelection)
{
    QLineEdit *locked = box(QString());
    locked->setText(QStringLiteral("код"));
    locked->setReadOnly(true);
    locked->setFocus();
    QApplication::processEvents();
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    zavUtilities::PasteIntoActiveControl();
    EXPECT_EQ(locked->text(), QStringLiteral("код"));

    QLineEdit *source = box(QString());
    zavUtilities::SetTextAndSelect(source, QStringLiteral("Брест-Москва"));
    EXPECT_EQ(source->selectedText(), QStringLiteral("Брест-Москва"));
    // "Брест-" is six characters long, so the selection starting at 6 covers exactly "Москва".
    source->setSelection(6, 6);
    source->setFocus();
    QApplication::processEvents();
    zavUtilities::CopySelectedText();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Москва"));
}

TEST_F(PasteTest, BoundRecordsetNeedsAnOpenRecordsetWithTheField)
{
    EXPECT_EQ(zavUtilities::GetBoundRecordset(box(QStringLiteral("G31"))), data.recordset.get());
    EXPECT_EQ(zavUtilities::GetBoundRecordset(box(QStringLiteral("G99"))), nullptr);
    EXPECT_EQ(zavUtilities::GetBoundRecordset(box(QString())), nullptr);
    // Bound while the recordset is open, so that closing it is the sole difference from the first
    // check.
    QLineEdit *bound = box(QStringLiteral("G31"));
    data.recordset->close();
    EXPECT_EQ(zavUtilities::GetBoundRecordset(bound), nullptr);
}

TEST(ControlsTest, ControlsAreFoundByNameFieldAndTag)
{
    QWidget form;
    auto add = [&form](const QString &name, const QString &field, const QString &tag) {
        auto *ctrl = new QLineEdit(&form);
        ctrl->setObjectName(name);
        // Bound by field name alone, with no DataControl: the lookups below need just the name.
        BoundBoxes::bind(ctrl, field);
        ctrl->setProperty("Tag", tag);
        return ctrl;
    };
    QLineEdit *first = add(QStringLiteral("tExporter_1"), QStringLiteral("G021"), QStringLiteral("F5"));
    QLineEdit *second = add(QStringLiteral("tExporter_2"), QStringLiteral("G022"), QStringLiteral("#Tovar#"));
    QLineEdit *other = add(QStringLiteral("txtG31"), QString(), QStringLiteral("F5"));
    // The "_1" suffix is an index and not part of the name. Property names are accepted in any of
    // the spellings used here, and an unknown one yields an empty string.
    EXPECT_EQ(zavUtilities::ControlPropertyText(first, QStringLiteral("name")), QStringLiteral("tExporter"));
    EXPECT_EQ(zavUtilities::ControlPropertyText(second, QStringLiteral("DataField")), QStringLiteral("G022"));
    EXPECT_EQ(zavUtilities::ControlPropertyText(other, QStringLiteral("TAG")), QStringLiteral("F5"));
    EXPECT_EQ(zavUtilities::ControlPropertyText(other, QStringLiteral("Caption")), QString());

    using List = QList<QWidget *>;
    EXPECT_EQ(zavUtilities::FindControlsByProperty(&form, QStringLiteral("NAME"), {QStringLiteral("tExporter")}, true,
                                                   0, false),
              (List {first, second}));
    // A control is listed once for each value it matches. With case ignored, "f5" and "F5" both
    // match, so first and other appear twice, and the empty value adds nothing.
    EXPECT_EQ(zavUtilities::FindControlsByProperty(&form, QStringLiteral("TAG"),
                                                   {QStringLiteral("f5"), QString(), QStringLiteral("F5")}, true, 0,
                                                   false),
              (List {first, first, other, other}));
    // The last argument turns on case-sensitive comparison, so "f5" no longer matches "F5".
    EXPECT_EQ(zavUtilities::FindControlsByProperty(&form, QStringLiteral("TAG"), {QStringLiteral("f5")}, true, 0, true),
              List {});
    // With false as the fourth argument the controls whose value differs are returned. The one
    // with an empty field is left out, which leaves second.
    EXPECT_EQ(zavUtilities::FindControlsByProperty(&form, QStringLiteral("DATAFIELD"), {QStringLiteral("G021")}, false,
                                                   0, false),
              List {second});
}

TEST(ControlsTest, CharCountTipAndFonts)
{
    QLineEdit box;
    box.setText(QStringLiteral("Минск"));
    zavUtilities::ShowCharCountTip(&box);
    EXPECT_EQ(box.toolTip(), QStringLiteral("Сейчас символов в графе: 5"));
    // An empty box must lose the old tip and not report zero characters.
    box.clear();
    zavUtilities::ShowCharCountTip(&box);
    EXPECT_EQ(box.toolTip(), QString());

    QFont source(QStringLiteral("DejaVu Sans"), 11);
    source.setBold(true);
    source.setItalic(true);
    source.setUnderline(true);
    QFont target(QStringLiteral("DejaVu Serif"), 8);
    // Set on the target alone, to show that copying also clears attributes the source lacks.
    target.setStrikeOut(true);
    EXPECT_FALSE(zavUtilities::SameFont(&source, &target));
    zavUtilities::CopyFont(source, target);
    EXPECT_TRUE(zavUtilities::SameFont(&source, &target));
    EXPECT_EQ(target.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(target.strikeOut());
    // One differing attribute is enough to make the fonts unequal, and so is a null pointer.
    target.setItalic(false);
    EXPECT_FALSE(zavUtilities::SameFont(&source, &target));
    EXPECT_FALSE(zavUtilities::SameFont(&source, nullptr));
}
