/*
 * Drives four small dialogs without a person at the screen: a message list, a password prompt, a
 * progress window and a count box. For the modal ones an installed answerer receives the dialog,
 * sets its controls and clicks a button, and the test then reads what came back. Message boxes
 * raised on the way are recorded by ScriptedAnswerer, so their texts and styles can be checked.
 * The answerer, printer and password hooks are static, so the fixture clears them after each test.
 */
#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/ProcForm.h"
#include "foundation/ui/ProcessForm.h"
#include "foundation/ui/frmListMessages.h"
#include "foundation/ui/frmPassword.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include "foundation/ui/PagePrinter.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class SmallDialogsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Several of the installed lambdas capture test locals by reference; left in place they
        // would refer to dead variables once the test body has returned.
        frmListMessages::setAnswerer({});
        frmListMessages::setPrinter({});
        frmPassword::setAnswerer({});
        frmPassword::setPasswordCheck({});
        ProcForm::setAnswerer({});
    }
    TempHome home;
};

void caretOnLine(QPlainTextEdit *text, int line, int column)
{
    // Lines count from 0 and the cursor starts at the beginning of the block, so a column longer
    // than the line would carry the caret into the next one.
    QTextCursor cursor(text->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    text->setTextCursor(cursor);
}

} // namespace

TEST_F(SmallDialogsTest, ShowMessagesReturnsTheLineOfTheCaret)
{
    struct Case { int line, column; bool doubleClick; const char *chosen; };
    const Case cases[] = {{1, 3, false, "Графа 2: пусто"}, {0, 0, false, "Графа 1: неверно"},
                          {2, 5, false, "последняя"}, {1, 0, true, "Графа 2: пусто"}};
    for (const Case &c : cases) {
        // Starts as true so that the check below also fails when the answerer was never called.
        bool printShown = true;
        frmListMessages::setAnswerer([&](frmListMessages &f) {
            printShown = !f.cmdPrint->isHidden();
            caretOnLine(f.Text1, c.line, c.column);
            if (c.doubleClick)
                QTest::mouseDClick(f.Text1->viewport(), Qt::LeftButton, {}, f.Text1->cursorRect().center());
            else
                f.cmdOK->click();
        });
        const QString chosen = ShowMessages(
            {QStringLiteral("Графа 1: неверно"), QStringLiteral("Графа 2: пусто"), QStringLiteral("последняя")}, false,
            QStringLiteral("Ошибки"));
        EXPECT_EQ(chosen, QString::fromUtf8(c.chosen)) << c.line;
        EXPECT_FALSE(printShown);
    }
    // Offset 4 falls inside "bc", which occupies offsets 3 and 4 after "a\r\n". An offset past the
    // end gives the last line, and a negative one on an empty text gives an empty string.
    EXPECT_EQ(frmListMessages::LineAt(QStringLiteral("a\r\nbc\r\nd"), 4), QStringLiteral("bc"));
    EXPECT_EQ(frmListMessages::LineAt(QStringLiteral("a\r\nbc\r\nd"), 99), QStringLiteral("d"));
    EXPECT_EQ(frmListMessages::LineAt(QString(), -5), QString());
}

TEST_F(SmallDialogsTest, PrintingTheListGoesToAPdfWithoutAPrinter)
{
    frmListMessages f;
    f.setWindowTitle(QStringLiteral("Ошибки"));
    // 130 characters without a space, more than the 120 expected in the first printed line, so the
    // print job has to break the text itself.
    f.Text1->setPlainText(QString(130, QLatin1Char('x')));
    ScriptedAnswerer answers;
    f.cmdPrint->click();
    const QStringList files = QDir(PagePrinter::pdfFolder()).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("Ошибки-")));
    EXPECT_GT(QFileInfo(PagePrinter::pdfFolder() + QLatin1Char('/') + files.first()).size(), 500);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Принтер не установлен. Документ сохранён в файл ")));
    EXPECT_EQ(answers.shown().first().style, 64);

    frmListMessages::PrintJob printed;
    frmListMessages::setPrinter([&](const frmListMessages::PrintJob &job) {
        printed = job;
        return true;
    });
    // The same button now hands its job to the hook. The heading is the window title in capitals
    // after a tab, and the job is copied so that it can be read after the click.
    f.cmdPrint->click();
    EXPECT_EQ(printed.heading, QStringLiteral("\tОШИБКИ\r\n\r\n"));
    EXPECT_EQ(printed.body.section(QStringLiteral("\r\n"), 0, 0).size(), 120);
    EXPECT_EQ(printed.fontName, f.Text1->font().family());
}

TEST_F(SmallDialogsTest, PasswordPromptStaysOpenOnAWrongPassword)
{
    frmPassword::setPasswordCheck([](const QString &typed, const QString &stored) { return typed == stored; });
    frmPassword form;
    form.Pass = QStringLiteral("СЕКРЕТ");
    form.show();
    ScriptedAnswerer answers;
    form.Text1->setText(QStringLiteral("неверный"));
    form.Command1_0->click();
    EXPECT_TRUE(form.isCancel);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Набранный пароль входа неверен. Повторите.")});
    EXPECT_EQ(form.Text1->selectedText(), QStringLiteral("неверный"));
    // The installed check compares case-sensitively, so "Секрет" can match the stored "СЕКРЕТ"
    // only because the form turns the typed text into capitals first.
    form.Text1->setText(QStringLiteral("Секрет"));
    form.Command1_0->click();
    EXPECT_FALSE(form.isCancel);
    EXPECT_FALSE(form.isVisible());

    // Cancel, and a prompt with no check installed, never let in.
    frmPassword::setAnswerer([](frmPassword &f) { f.Command1_1->click(); });
    frmPassword cancelled;
    cancelled.ShowModal();
    EXPECT_TRUE(cancelled.isCancel);
    frmPassword::setPasswordCheck({});
    // The typed text equals the stored password, so only the absent check can refuse it. The
    // second button then ends the modal call, which the first one left open.
    frmPassword::setAnswerer([](frmPassword &f) {
        f.Text1->setText(QStringLiteral("СЕКРЕТ"));
        f.Command1_0->click();
        f.Command1_1->click();
    });
    frmPassword unchecked;
    unchecked.Pass = QStringLiteral("СЕКРЕТ");
    unchecked.ShowModal();
    EXPECT_TRUE(unchecked.isCancel);
}

TEST_F(SmallDialogsTest, ProgressWindowAsksBeforeItStops)
{
    ProcessForm form;
    form.show();
    struct Case { int key; int answer; bool stopped; };
    const Case cases[] = {{Qt::Key_Escape, MessageSeam::No, false}, {Qt::Key_Return, MessageSeam::Yes, true}};
    // Both keys ask the same question, and only the answer Yes ticks chkStop. The window stays
    // open either way: the tick is the stop request, not the closing of the form.
    for (const Case &c : cases) {
        form.chkStop->setChecked(false);
        ScriptedAnswerer answers({c.answer});
        QTest::keyClick(&form, Qt::Key(c.key));
        EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Прервать выполнение?")});
        EXPECT_EQ(answers.shown().value(0).style, 36);
        EXPECT_EQ(form.chkStop->isChecked(), c.stopped);
        EXPECT_TRUE(form.isVisible());
    }
    form.chkStop->setChecked(false);
    form.chkStop->setEnabled(false);
    ScriptedAnswerer none;
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(none.shown().isEmpty());
    EXPECT_FALSE(form.chkStop->isChecked());
}

TEST_F(SmallDialogsTest, ProcedureCountReadsTheNumberAtTheStartOfTheBox)
{
    struct Case { qint16 before; const char *shown; const char *typed; qint16 after; };
    // Zero and negative counts are shown as an empty box. Reading takes the leading number and
    // ignores the rest: "12 шт" gives 12, "abc" gives 0, 2.5 rounds to 3, and 99999999 is held at
    // 32767, the largest qint16.
    const Case cases[] = {{0, "", "12 шт", 12}, {5, "5", "", 0}, {-3, "", "2.5", 3}, {1, "1", "abc", 0},
                          {1, "1", "99999999", 32767}};
    for (const Case &c : cases) {
        QString shown;
        ProcForm::setAnswerer([&](ProcForm &f) {
            shown = f.txtCount->text();
            f.txtCount->setText(QString::fromUtf8(c.typed));
            f.chkDbl->setChecked(true);
            f.cmdOK->click();
        });
        ProcForm form;
        form.CountDocs = c.before;
        form.ShowModal();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(form.CountDocs, c.after) << c.typed;
        EXPECT_TRUE(form.IsDblProc);
        EXPECT_FALSE(form.ToChkVagons);
    }
    EXPECT_EQ(ProcForm().windowTitle(), QStringLiteral("Расчет процедур"));
}
