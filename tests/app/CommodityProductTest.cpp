#include "ProgramHome.h"

#include "forms/declaration/TdFormGeneral.h"
#include "window/QENMDIForm.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/DialogSeam.h"
#include "reference/commodity/RJChooseCodeForm.h"
#include "reference/commodity/RJOrderTextForm.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "shell/app/ConfigForm.h"
#include "shell/settings/DirectorySettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The list of the programs installed with the program, as the build installs it beside its program
// folder (<build>/share/zav/ZAV.INI, which lists the build's "Тельмир").
QString builtProgramList()
{
    const QString test = AppFolders::programDir();
    AppFolders::setProgramDir(QString());
    const QString list = QDir::cleanPath(AppFolders::programDir() + QStringLiteral("/../zav/ZAV.INI"));
    AppFolders::setProgramDir(test);
    return list;
}

// A fresh home on a machine where the program was installed with its commodity reference: the test's
// program folder has the build's list of installed programs beside it, as an installed program has.
class InstalledCommodityReference : public ProgramHome
{
protected:
    void SetUp() override
    {
        const QString folder = QDir::cleanPath(AppFolders::programDir() + QStringLiteral("/../zav"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(builtProgramList(), folder + QStringLiteral("/ZAV.INI")));
        ProgramHome::SetUp();
    }

    void TearDown() override
    {
        DialogSeam::Answerers<RJChooseCodeForm>::install({});
        DialogSeam::Answerers<RJOrderTextForm>::install({});
        ProgramHome::TearDown();
    }
};

QTreeWidgetItem *lineOf(QTreeWidget *tree, const QString &code)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == code)
            return *it;
    }
    return nullptr;
}

} // namespace

// A fresh install points at the installed reference: F4 on box 33 opens the chooser with the nomenclature's
// sections, chapters and headings; the code chosen under its heading lands in the box and in the archive.
TEST_F(InstalledCommodityReference, F4OnBox33OpensTheChooserAndTheChosenCodeIsSaved)
{
    EXPECT_TRUE(mdlRJDeclarations::RJInstalled(false)) << gRJPath.toStdString();
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *code = box<QLineEdit>("tTnvedCode");
    type(code, QStringLiteral("8471"));
    QString shownOn, headingName, underHeading;
    int sections = 0;
    DialogSeam::Answerers<RJChooseCodeForm>::install([&](RJChooseCodeForm &chooser) {
        shownOn = chooser.tvCodes->currentItem() ? chooser.tvCodes->currentItem()->text(0) : QString();
        sections = chooser.tvCodes->topLevelItemCount();
        QTreeWidgetItem *heading = lineOf(chooser.tvCodes, QStringLiteral("8471"));
        QTreeWidgetItem *line = lineOf(chooser.tvCodes, QStringLiteral("8471300000"));
        if (heading)
            headingName = heading->text(1);
        if (line && line->parent())
            underHeading = line->parent()->text(0);
        if (line)
            chooser.tvCodes->setCurrentItem(line);
        chooser.accept();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    settle();
    EXPECT_EQ(answers.texts(), QStringList());
    EXPECT_EQ(sections, 21);
    EXPECT_EQ(shownOn, QStringLiteral("8471")); // the chooser stands on the heading typed
    EXPECT_TRUE(headingName.startsWith(u("Вычислительные машины и их блоки"))) << headingName.toStdString();
    EXPECT_EQ(underHeading, QStringLiteral("8471"));
    EXPECT_EQ(code->text(), QStringLiteral("8471300000"));
    QTest::keyClick(code, Qt::Key_Tab);
    settle();
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G33 FROM QENDOP WHERE ND = ?"), {nd}).toString(), QStringLiteral("8471300000"));
}

// "Найти" of the reference's folder finds the installed reference: on the program's own copy it offers it,
// and the folder it finds is taken.
TEST_F(InstalledCommodityReference, FindInTheSettingsFindsTheInstalledReference)
{
    const QString installed = gRJPath;
    gRJPath = gSystemDir;
    answers.push(MessageSeam::Yes);
    QString found;
    bool enabled = false;
    changeSettings([&](ConfigForm &form) {
        form.txtPaths[4]->setText(gSystemDir);
        enabled = form.cmdFindRJIstallPath->isEnabled();
        form.cmdFindRJIstallPath->click();
        found = form.txtPaths[4]->text();
    });
    EXPECT_TRUE(enabled);
    ASSERT_FALSE(answers.texts().isEmpty());
    EXPECT_TRUE(answers.texts().first().startsWith(u("Обнаружен установленный справочник \"Тельмир\" (путь: ")))
        << answers.texts().first().toStdString();
    EXPECT_EQ(QDir(found).canonicalPath(), QDir(installed).canonicalPath());
}

// The goods description texts of a code come from the installed reference.
TEST_F(InstalledCommodityReference, TheDescriptionOfACodeIsFound)
{
    EXPECT_FALSE(mdlRJDeclarations::GetTnvedDescription(QStringLiteral("0901210001")).isEmpty());
    QString text;
    DialogSeam::Answerers<RJOrderTextForm>::install([&text](RJOrderTextForm &form) {
        text = form.txtDocuments->toPlainText();
        form.reject();
    });
    mdlRJDeclarations::ShowOrderText(QStringLiteral("0901210001"), nullptr);
    settle();
    EXPECT_TRUE(text.contains(u("Кофе"))) << text.toStdString();
}
