#include "ProgramHome.h"

#include "forms/declaration/TdFormGeneral.h"
#include "window/QENMDIForm.h"

#include "foundation/ui/BoundBoxes.h"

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

namespace {

QLineEdit *boundBox(QWidget *form, const char *field)
{
    for (QLineEdit *line : form->findChildren<QLineEdit *>())
        if (BoundBoxes::column(line) == QLatin1String(field) && line->isVisible())
            return line;
    return nullptr;
}

} // namespace

// F9 on box 53 of a declaration whose destination station is served by one customs house writes
// the house and its name; the office is saved.
TEST_F(ProgramHome, F9OnBox53FindsTheOfficeOfDestinationFromTheStation)
{
    const QString nd = newDocument(0);
    TdFormGeneral *form = declarationForm();
    ASSERT_TRUE(form);
    for (const auto &[field, typed] : {std::pair {"G17C_ABC2", "RU"}, std::pair {"RAILWAYST", "984708"}}) {
        QLineEdit *box = boundBox(form, field);
        ASSERT_TRUE(box) << field;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    QLineEdit *g531 = boundBox(form, "G531");
    ASSERT_TRUE(g531);
    g531->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    settle();
    EXPECT_EQ(g531->text(), QStringLiteral("10716000"));
    EXPECT_EQ(boundBox(form, "G53")->text(), QString::fromUtf8("Уссурийская таможня"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G531 FROM QENPRIM WHERE ND=?"), {nd}).toString(), QStringLiteral("10716000"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}
