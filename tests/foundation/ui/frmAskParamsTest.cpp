/*
 * Checks a dialog that asks for a list of parameters, one labelled text box per row. The lists of
 * names, tips, length limits and values are filled first, Load builds the rows from them, and OK
 * stores the texts for RetValue. InputBox wraps this for a single value with an optional rule.
 * Parameters whose name contains the word for date get a calendar and a date check, the others a
 * classifier lookup. The calendar, the classifier and the message boxes are replaced by recorders
 * or scripted answers.
 */
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/frmAskParams.h"

#include "foundation/text/DateUtilities.h"
#include "foundation/ui/CalendarForm.h"
#include "foundation/ui/ClassifierCalls.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class frmAskParamsTest : public ::testing::Test
{
protected:
    void TearDown() override { frmAskParams::setAnswerer({}); }
    TempHome home;
};

} // namespace

TEST_F(frmAskParamsTest, InputBoxRefusesValuesAgainstItsRuleAndNamesTheLabel)
{
    struct Case { QVariant rule; const char *typed; bool accepted; const char *message; };
    // In the pattern each # stands for one digit. A list accepts a value that matches one of its
    // patterns, whatever the case: "бык" fits "Б*". An empty list therefore refuses everything,
    // while an invalid QVariant or an empty string means no rule at all. Empty and blank input is
    // named in words in the message, as it could not be seen in quotes.
    const Case cases[] = {
        {QStringLiteral("####"), "12a4", false, "В \"Код (4 цифры)\" введено недопустимое значение \"12a4\". Исправьте."},
        {QStringLiteral("####"), "", false, "В \"Код (4 цифры)\" введено недопустимое значение пустое значение. Исправьте."},
        {QStringLiteral("####"), "   ", false, "В \"Код (4 цифры)\" введено недопустимое значение пробел. Исправьте."},
        {QStringLiteral("####"), "1234", true, ""},
        {QStringList {QStringLiteral("A*"), QStringLiteral("Б*")}, "бык", true, ""},
        {QStringList {QStringLiteral("A*"), QStringLiteral("Б*")}, "вол", false, "В \"Код (4 цифры)\" введено недопустимое значение \"вол\". Исправьте."},
        {QStringList {}, "что угодно", false, "В \"Код (4 цифры)\" введено недопустимое значение \"что угодно\". Исправьте."},
        {QVariant(), "", true, ""},
        {QString(), "любое", true, ""},
    };
    for (const Case &c : cases) {
        bool stayedOpen = false;
        frmAskParams::setAnswerer([&](frmAskParams &f) {
            // Rows count from 1; slot 0 of Text1 holds no parameter.
            f.Text1.at(1)->setText(QString::fromUtf8(c.typed));
            f.OKButton->click();
            // A refused OK leaves the dialog open with its result unchanged, so Cancel is then
            // needed to let InputBox return.
            stayedOpen = f.result() != QDialog::Accepted;
            if (stayedOpen)
                f.CancelButton->click();
        });
        ScriptedAnswerer answers;
        // A start value that no row types shows whether a refused or cancelled dialog leaves the
        // caller's variable alone.
        QString value = QStringLiteral("0000");
        const bool ok = InputBox(value, QString(), QString(), QStringLiteral("Код"), 10, QStringLiteral("4 цифры"), c.rule);
        EXPECT_EQ(ok, c.accepted) << c.typed;
        EXPECT_EQ(stayedOpen, !c.accepted) << c.typed;
        EXPECT_EQ(value, c.accepted ? QString::fromUtf8(c.typed) : QStringLiteral("0000"));
        EXPECT_EQ(answers.texts().join(QString()), QString::fromUtf8(c.message)) << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(answers.shown().value(0).style, 48);
        }
    }
}

TEST_F(frmAskParamsTest, BuildsOneRowPerParameterWithItsValueAndLimits)
{
    frmAskParams f;
    f.cParams = {QStringLiteral("Номер"), QStringLiteral("Дата отправки")};
    f.cParamsTips = {QString(), QStringLiteral("дд.мм.гггг")};
    f.cParamsMaxLength = {5, 10};
    f.RetCollection = {QStringLiteral("12"), QStringLiteral("01.02.2025")};
    // Load reads the lists set above, entry by entry in parallel, so they have to be complete
    // before it is called.
    f.Load();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Уточните следующие сведения"));
    EXPECT_EQ(f.lblPreface, nullptr);
    // Two parameters give three entries, because of the unused slot 0.
    ASSERT_EQ(f.Text1.size(), 3);
    EXPECT_EQ(f.Label1.at(1)->text(), QStringLiteral("Номер"));
    EXPECT_EQ(f.Label1.at(2)->text(), QStringLiteral("Дата отправки (дд.мм.гггг)"));
    EXPECT_EQ(f.Text1.at(1)->maxLength(), 5);
    EXPECT_EQ(f.Text1.at(1)->text(), QStringLiteral("12"));
    EXPECT_EQ(f.Text1.at(1)->cursorPosition(), 2);
    // The box is bound to the bare parameter name; the tip in brackets belongs to the label alone.
    EXPECT_EQ(BoundBoxes::column(f.Text1.at(2)), QStringLiteral("Дата отправки"));
    f.Text1.at(1)->setText(QStringLiteral("77"));
    f.OKButton->click();
    EXPECT_TRUE(f.IsOK);
    // The lookup by name ignores case: the parameter was declared as "Номер".
    EXPECT_EQ(f.RetValue(QStringLiteral("номер")), QStringLiteral("77"));
    EXPECT_EQ(f.RetValue(QStringLiteral("Дата отправки")), QStringLiteral("01.02.2025"));

    frmAskParams titled;
    titled.sPreface = QStringLiteral("Вводные слова");
    titled.cParams = {QStringLiteral("Имя")};
    titled.Load();
    // The standard title asking for details is used only when there is no preface; with one, the
    // preface label carries the introduction.
    EXPECT_NE(titled.windowTitle(), QStringLiteral("Уточните следующие сведения"));
    ASSERT_NE(titled.lblPreface, nullptr);
    EXPECT_EQ(titled.lblPreface->text(), QStringLiteral("Вводные слова"));
}

TEST_F(frmAskParamsTest, DateParametersByName)
{
    struct Case { const char *name; bool date; };
    // "дата" has to stand as a word of its own, in any case and at any place in the name. A letter
    // or digit right after it rules the name out, as in "Датаномер" and "Дата1", while a space, a
    // colon or an underscore ends the word.
    const Case cases[] = {
        {"Дата отправки", true}, {"Датаномер", false}, {"дата", true}, {"Дата1", false},
        {"Начальная дата:", true}, {"Номер", false}, {"", false}, {"ДАТА_ВЫПУСКА", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frmAskParams::IsDateParameter(QString::fromUtf8(c.name)), c.date) << c.name;
}

// F4 (not Shift+F4) and a double click open the calendar in a date box, the classifier elsewhere.
TEST_F(frmAskParamsTest, PickersFillTheBoxAndGiveItTheFocusBack)
{
    struct Picked { QWidget *form; bool fromForm; bool toForm; QString objectName; };
    struct Pickers : ClassifierCalls
    {
        void checkBox(QWidget *, QWidget *) override {}
        void callByName(QWidget *form, bool fromForm, bool toForm, const QString &name) override
        {
            picked << Picked {form, fromForm, toForm, name};
        }
        QList<Picked> picked;
    } pickers;
    // The recorder is a local object registered by pointer, so it is unregistered at the end of
    // the test.
    setClassifierCalls(&pickers);
    QList<Picked> &classifiers = pickers.picked;
    QString chosenDay;
    CalendarForm::setAnswerer([&](CalendarForm &c) {
        c.ChooseDay(5, true);
        chosenDay = c.DateResult;
    });
    enum Gesture { F4, ShiftF4, DoubleClick };
    struct Case { const char *param; int maxLength; const char *context; Gesture gesture; bool longYear; const char *objectName; };
    // The classifier is asked for ";;" plus the parameter name, and a context is added after an
    // underscore: "Станция" with "ЖД" gives ";;Станция_ЖД". With Shift held, F4 must open neither
    // picker.
    const Case cases[] = {
        {"Дата выпуска", 10, "", F4, true, ""},
        {"Дата выпуска", 8, "", DoubleClick, true, ""}, // a date box shows the full year once it has the focus
        {"Дата выпуска", 10, "", ShiftF4, false, ""},
        {"Станция", 0, "", F4, false, ";;Станция"},
        {"Станция", 0, "ЖД", DoubleClick, false, ";;Станция_ЖД"},
        {"Станция", 0, "ЖД", ShiftF4, false, ""},
    };
    for (const Case &c : cases) {
        classifiers.clear();
        chosenDay.clear();
        frmAskParams f;
        f.cParams = {QStringLiteral("Номер"), QString::fromUtf8(c.param)};
        f.cParamsMaxLength = {0, c.maxLength};
        f.sClassifContextId = QString::fromUtf8(c.context);
        f.Load();
        f.show();
        QApplication::setActiveWindow(&f);
        QLineEdit *box = f.Text1.at(2);
        // The focus starts in the other box, so finding it in the tested one afterwards shows that
        // the picker put it there.
        f.Text1.at(1)->setFocus();
        if (c.gesture == DoubleClick)
            QTest::mouseDClick(box, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_F4, c.gesture == ShiftF4 ? Qt::ShiftModifier : Qt::NoModifier);
        const bool opened = c.gesture != ShiftF4;
        const bool date = frmAskParams::IsDateParameter(f.cParams.at(1));
        // chosenDay is cleared for each row, so a text in it means that the calendar was opened in
        // this very row.
        EXPECT_EQ(!chosenDay.isEmpty(), opened && date) << c.param << c.gesture;
        if (opened && date) {
            EXPECT_EQ(box->text(), c.longYear ? DateUtilities::DateVariantToText(chosenDay) : chosenDay);
            EXPECT_EQ(box->text().size(), c.longYear ? 10 : 8);
            EXPECT_EQ(f.focusWidget(), box);
        } else if (!opened) {
            EXPECT_TRUE(box->text().isEmpty());
        }
        // Stops the test on a wrong count, since the checks below read the first recorded call.
        ASSERT_EQ(classifiers.size(), opened && !date ? 1 : 0) << c.param << c.gesture;
        if (!classifiers.isEmpty()) {
            EXPECT_EQ(classifiers.at(0).form, &f);
            EXPECT_TRUE(classifiers.at(0).fromForm && classifiers.at(0).toForm);
            EXPECT_EQ(classifiers.at(0).objectName, QString::fromUtf8(c.objectName));
            EXPECT_EQ(f.focusWidget(), box);
        }
    }
    setClassifierCalls(nullptr);
    CalendarForm::setAnswerer({});
}

// A date box is checked and written in full when the user leaves it for another box of the dialog.
TEST_F(frmAskParamsTest, ADateBoxIsCheckedOnLeaving)
{
    struct Case { const char *typed; const char *left; const char *message; };
    // A two-digit year is written out in full on leaving, so "01.02.25" becomes "01.02.2025". 31
    // February does not exist: the message appears and the box is emptied.
    const Case cases[] = {
        {"01.02.25", "01.02.2025", ""},
        {"31.02.2025", "", "Неверная дата в графе Дата"},
    };
    for (const Case &c : cases) {
        ScriptedAnswerer answers;
        frmAskParams f;
        f.cParams = {QStringLiteral("Дата выпуска"), QStringLiteral("Номер")};
        f.Load();
        f.show();
        QApplication::setActiveWindow(&f);
        QLineEdit *date = f.Text1.at(1);
        date->setFocus();
        QApplication::processEvents();
        date->setText(QString::fromUtf8(c.typed));
        f.Text1.at(2)->setFocus();
        // Lets the change of focus and whatever it queued take effect before the text and the
        // messages are read.
        QApplication::processEvents();
        EXPECT_EQ(answers.texts().join(QString()), QString::fromUtf8(c.message)) << c.typed;
        // An emptied box may still show the dots and underscores of an input mask. The expression
        // is anchored at both ends, so it removes a text made of these alone and leaves a real
        // date untouched.
        EXPECT_EQ(date->text().trimmed().remove(QRegularExpression(QStringLiteral("^[._ ]+$"))), QString::fromUtf8(c.left))
            << c.typed;
    }
}
