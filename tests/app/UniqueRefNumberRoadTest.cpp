/*
 * Checks the uniqueness rule for box 7 with two declarations in one archive. The first stores R1;
 * the second types R1 too, and leaving the box brings one message and then a dialog, where the
 * answerer gives R2. The answerer has to be in place before the Tab key that opens the dialog.
 */
#include "ProgramHome.h"

#include "foundation/ui/frmAskParams.h"
#include "shell/app/ConfigForm.h"

#include <QCheckBox>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// With the correctness check on, a reference number that another declaration holds:
// leaving box 7 says so and asks for a new one in "Ввод уникального значения"; the
// one typed there is stored.
TEST_F(ProgramHome, ADuplicateReferenceNumberAsksForAUniqueOne)
{
    changeSettings([](ConfigForm &form) { form.Check1[1]->setChecked(true); }); // "- корректность"
    const QString first = newDocument(0);
    ASSERT_TRUE(declarationForm());
    type(box<QLineEdit>("RefNumber"), QStringLiteral("R1"));
    // Closing without "cmdSave" is enough to store R1, and it must be in the archive before the
    // second declaration can clash with it.
    closeDocumentWindows();
    ASSERT_EQ(stored(QStringLiteral("SELECT G07 FROM QENPRIM WHERE ND=?"), {first}).toString(), QStringLiteral("R1"));

    QStringList titles;
    frmAskParams::setAnswerer([&](frmAskParams &dialog) {
        titles << dialog.windowTitle();
        dialog.Text1.at(1)->setText(QStringLiteral("R2"));
        dialog.OKButton->click();
    });
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    QLineEdit *refNumber = box<QLineEdit>("RefNumber");
    type(refNumber, QStringLiteral("R1"));
    // Counting from here leaves out earlier messages, so exactly one new text must come from
    // leaving the box.
    const qsizetype before = answers.texts().size();
    QTest::keyClick(refNumber, Qt::Key_Tab);
    settle();
    frmAskParams::setAnswerer({});
    EXPECT_EQ(titles, QStringList {QStringLiteral("Ввод уникального значения")});
    ASSERT_EQ(answers.texts().size(), before + 1);
    EXPECT_TRUE(answers.texts().last().contains(QStringLiteral("R1 уже содержится в другой декларации.")))
        << answers.texts().last().toStdString();
    EXPECT_EQ(refNumber->text(), QStringLiteral("R2"));
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G07 FROM QENPRIM WHERE ND=?"), {nd}).toString(), QStringLiteral("R2"));
    // The first declaration must keep R1: only the newcomer is renumbered.
    EXPECT_EQ(stored(QStringLiteral("SELECT G07 FROM QENPRIM WHERE ND=?"), {first}).toString(), QStringLiteral("R1"));
}
