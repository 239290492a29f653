#include "ProgramHome.h"

#include "forms/declaration/TdFormGeneral.h"
#include "window/QENMDIForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

QLineEdit *boxIn(QWidget *form, const char *name)
{
    return form ? form->findChild<QLineEdit *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

// F9 on box 7 of a new declaration writes its number in the customs program's form, the date part
// with this year in full; the number is saved.
TEST_F(ProgramHome, F9OnBox7WritesTheNumberInTheCustomsProgramsForm)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(nd.contains(QStringLiteral("/191226/"))) << nd.toStdString();
    TdFormGeneral *form = declarationForm();
    ASSERT_TRUE(form);
    QLineEdit *g07 = boxIn(form, "RefNumber");
    ASSERT_TRUE(g07);
    g07->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    settle();
    QString expected = nd;
    expected.replace(QStringLiteral("/191226/"), QStringLiteral("/20261219/"));
    EXPECT_EQ(g07->text(), expected);
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G07 FROM QENPRIM WHERE ND=?"), {nd}).toString(), expected);
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}
