#include "ProgramHome.h"

#include "shell/app/ConfigForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

QString boxText(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        return text->toPlainText();
    return QString();
}

} // namespace

// With the correctness check on, leaving a container or a wagon box with a wrong check digit
// warns, and the box keeps what was typed: it is saved as it stands.
TEST_F(ProgramHome, AWrongContainerOrWagonNumberIsWarnedOfAndKeptAsTyped)
{
    changeSettings([](ConfigForm &form) { form.Check1[1]->setChecked(true); }); // "- корректность"
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    const struct
    {
        const char *box, *typed, *warning;
    } cases[] = {
        {"tGoods_8", "CSQU3054384", "Проверка: \nопечатка в номере контейнера CSQU3054384 (не сходится сумма цифр)"},
        {"Gr18_0", "52001204", "Проверка: \nошибка в номере вагона 52001204"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QWidget *box = control(c.box);
        type(box, u(c.typed));
        const qsizetype before = answers.texts().size();
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        EXPECT_EQ(answers.texts().mid(before), QStringList {u(c.warning)});
        EXPECT_EQ(boxText(box), u(c.typed));
    }
    const qsizetype warned = answers.texts().size();
    // A right number says nothing.
    type(control("tGoods_8"), QStringLiteral("CSQU3054383"));
    QTest::keyClick(control("tGoods_8"), Qt::Key_Tab);
    settle();
    EXPECT_EQ(answers.texts().size(), warned) << answers.texts().join(QLatin1Char('|')).toStdString();
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G3161 FROM QENDOP WHERE ND=?"), {nd}).toString(), u("CSQU3054383"));
    EXPECT_EQ(stored(QStringLiteral("SELECT G181 FROM QENPRIM WHERE ND=?"), {nd}).toString(), u("52001204"));
}
