/*
 * Drives the page selection dialog as a user would and checks the string it returns, the messages
 * for wrong numbers and the state it keeps between calls. PagesForm::setAnswerer installs a
 * callback that acts on the form while ask runs, so no person is needed. answerPages wraps that
 * sequence for one showing and returns what was seen on the way, while ScriptedAnswerer collects
 * the message boxes raised meanwhile.
 */
#include "support/ScriptedAnswerer.h"

#include "printing/pages/PagesForm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// What was seen during one showing. firstOkClosed tells an accepted entry from one that kept the
// dialog open and had to be cancelled.
struct Answered
{
    QString caption;
    QString total;
    bool firstOkClosed = false;
};

// Shows the dialog for count pages; the user types text (nothing typed:
// "все" is left chosen, unless numbers is set) and presses "ОК"; when the
// dialog stays open the user presses "Отмена".
Answered answerPages(PagesForm &form, short count, const QString &text, bool numbers, QString &answer)
{
    Answered seen;
    PagesForm::setAnswerer([&](PagesForm &f) {
        seen.caption = f.windowTitle();
        seen.total = f.lblPagesTotal->text();
        // A click without typing is enough to choose "номера", which is how the case with an empty
        // text under that choice is reached.
        if (numbers)
            QTest::mouseClick(f.txtPages, Qt::LeftButton);
        if (!text.isEmpty())
            QTest::keyClicks(f.txtPages, text);
        f.cmdOK->click();
        // The result has to be read before the cancel click below, which would replace it.
        seen.firstOkClosed = f.result() == QDialog::Accepted;
        if (!seen.firstOkClosed)
            f.cmdCancel->click();
    });
    answer = form.ask(count, QStringLiteral("Опись. Страницы"));
    // The callback holds references to seen and to the arguments of this call, so it must be
    // removed before they go out of scope.
    PagesForm::setAnswerer({});
    return seen;
}

TEST(PagesFormTest, TheAnswerListsThePagesWithCommasAtBothEnds)
{
    struct Case
    {
        short count;
        const char *text;
        bool numbers;
        const char *answer;
    };
    // Blanks around a number are dropped and duplicates stay, so " 2 , 2 " gives ",2,2,". An empty
    // item between commas is skipped. A backward range such as 5-3 is no error: the dialog closes
    // and the answer is empty, without even the outer commas.
    const Case cases[] = {
        {4, "", false, ",1,2,3,4,"},
        {6, "1,3,5-6", false, ",1,3,5,6,"}, // typing chooses "номера"
        {6, " 2 , 2 ", false, ",2,2,"},
        {6, "5-3", false, ""},               // no page at all
        {6, "1,,4", false, ",1,4,"},
        {3, "", true, ",1,2,3,"},            // "номера" with nothing typed: every page
        {0, "", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedAnswerer boxes;
        PagesForm form;
        QString answer;
        const Answered seen = answerPages(form, c.count, QString::fromUtf8(c.text), c.numbers, answer);
        EXPECT_TRUE(seen.firstOkClosed);
        EXPECT_EQ(answer, QString::fromUtf8(c.answer));
        EXPECT_EQ(form.PagesString, answer);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
    }
}

TEST(PagesFormTest, AWrongNumberIsNamedAndTheDialogStaysOpen)
{
    // The first two texts break the upper bound of 6, the others are not page numbers. An open
    // range has an empty side, so "3-" and "-2" are both reported with '' as the number, unlike
    // the empty list item that is skipped.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("7"), QStringLiteral("Номер в данном случае не должен превышать 6")},
        {QStringLiteral("2-9"), QStringLiteral("Номер в данном случае не должен превышать 6")},
        {QStringLiteral("0"), QStringLiteral("Номер '0' указан неверно.")},
        {QStringLiteral("1.5"), QStringLiteral("Номер '1.5' указан неверно.")},
        {QStringLiteral("1,x"), QStringLiteral("Номер 'x' указан неверно.")},
        {QStringLiteral("3-"), QStringLiteral("Номер '' указан неверно.")},
        {QStringLiteral("-2"), QStringLiteral("Номер '' указан неверно.")},
    };
    for (const auto &[text, message] : cases) {
        SCOPED_TRACE(text.toStdString());
        // One OK is queued for the one message expected; the comparison of texts below would show
        // a second box.
        ScriptedAnswerer boxes({MessageSeam::OK});
        PagesForm form;
        QString answer;
        const Answered seen = answerPages(form, 6, text, false, answer);
        EXPECT_FALSE(seen.firstOkClosed);
        EXPECT_EQ(boxes.texts(), QStringList {message});
        // Only bits 4 to 6 of the style are compared, so the other bits of the box do not matter
        // here.
        EXPECT_EQ(boxes.shown().first().style & 0x70, MessageSeam::Exclamation);
        EXPECT_EQ(answer, QString()); // then cancelled
    }
}

TEST(PagesFormTest, CaptionTotalAndChoiceOfTheDialog)
{
    PagesForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Страницы"));
    EXPECT_TRUE(form.optPages[0]->isChecked());
    EXPECT_EQ(form.optPages[0]->text(), QStringLiteral("все"));
    EXPECT_EQ(form.optPages[1]->text(), QStringLiteral("номера"));
    EXPECT_EQ(form.lblPagesTotal->text(), QString());
    EXPECT_EQ(form.lblHint->text(), QStringLiteral("Введите номера и/или диапазоны страниц, разделенные запятыми. Например: 1,3,5-12"));

    QString answer;
    // Typing moves the choice to "номера" by itself, hence the answer ",2," although numbers is
    // false.
    Answered seen = answerPages(form, 12, QStringLiteral("2"), false, answer);
    EXPECT_EQ(seen.caption, QStringLiteral("Опись. Страницы"));
    EXPECT_EQ(seen.total, QStringLiteral("(12)"));
    EXPECT_EQ(answer, QStringLiteral(",2,"));

    // The dialog kept loaded keeps the user's choice; "все" ignores the text;
    // a click into the text chooses "номера".
    EXPECT_TRUE(form.optPages[1]->isChecked());
    bool clickChose = false;
    PagesForm::setAnswerer([&clickChose](PagesForm &f) {
        f.optPages[0]->setChecked(true);
        QTest::mouseClick(f.txtPages, Qt::LeftButton);
        // Noted before the choice is put back to "все". The text still holds the 2 typed earlier,
        // yet with "все" chosen the answer for three pages is ",1,2,3,".
        clickChose = f.optPages[1]->isChecked();
        f.optPages[0]->setChecked(true);
        f.cmdOK->click();
    });
    EXPECT_EQ(form.ask(3, QStringLiteral("Опись. Страницы")), QStringLiteral(",1,2,3,"));
    EXPECT_TRUE(clickChose);

    // Closed without a button: nothing to print, even after an earlier answer.
    PagesForm::setAnswerer([](PagesForm &f) { f.reject(); });
    EXPECT_EQ(form.ask(3, QStringLiteral("Опись. Страницы")), QString());
    PagesForm::setAnswerer({});
    seen = answerPages(form, 0, QString(), false, answer);
    // With no pages the total is left blank rather than shown as "(0)".
    EXPECT_EQ(seen.total, QString());
}

} // namespace
