/*
 * Exercises the program's own folder dialog: moving through folders, creating one, confirming,
 * cancelling and remembering the window's place. Answerers act as the user while ShowModal runs,
 * some tests skip the modal run and call Load before pressing a button, and a second dialog,
 * frmAskParams, is answered to supply the name of a new folder. The last test plugs the dialog
 * into FileDialogSeam and reaches it through BrowseForFolder.
 */
#include "foundation/registry/RegistryStore.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/FileChoice.h"
#include "foundation/ui/FileDialogSeam.h"
#include "foundation/ui/FolderDialogForm.h"
#include "foundation/ui/frmAskParams.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The tests share a small tree under root: Export with a subfolder 2026, and Архив.
class FolderDialogFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store is a single instance for the process, so it is reloaded before a dialog is
        // opened instead of carrying on with what an earlier test had loaded.
        RegistryStore::instance().reload();
        root = home.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Архив")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Export/2026")));
    }
    void TearDown() override
    {
        FolderDialogForm::setAnswerer({});
        frmAskParams::setAnswerer({});
        FileDialogSeam::setFolderPicker({});
    }

    // The answerer has to be set before ShowModal, which returns once it has closed the dialog.
    // The result is read from the shared member form, so a test can check it after the call.
    FolderDialogForm &open(FolderDialogForm::Answerer answer)
    {
        FolderDialogForm::setAnswerer(std::move(answer));
        form.InitDir = root + QLatin1Char('/');
        form.ShowModal();
        return form;
    }

    static QStringList entries(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    }

    // The name is captured by value because the answerer runs later, when the New button is
    // pressed and this function has already returned.
    static void answerNewFolder(const QString &name)
    {
        frmAskParams::setAnswerer([name](frmAskParams &f) {
            f.Text1.at(1)->setText(name);
            f.OKButton->click();
        });
    }

    TempHome home;
    QString root;
    FolderDialogForm form;
};

} // namespace

TEST_F(FolderDialogFormTest, OpensAtTheStartFolderAndEnterWithoutASelectionChoosesIt)
{
    QStringList shown;
    QString caption;
    open([&](FolderDialogForm &f) {
        shown = entries(f.Dir1);
        caption = f.windowTitle();
        f.Dir1->setFocus();
        // No row is selected, so Enter accepts the folder being shown instead of opening an entry.
        // OutDir ends in a slash, while the caption shows the path without one.
        QTest::keyClick(f.Dir1, Qt::Key_Return);
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral(".."), QStringLiteral("Export"), QStringLiteral("Архив")}));
    EXPECT_EQ(caption, QStringLiteral("Выбор папки: ") + root);
    EXPECT_TRUE(form.OK);
    EXPECT_EQ(form.OutDir, root + QLatin1Char('/'));
}

TEST_F(FolderDialogFormTest, EnterOrADoubleClickOnAnEntryOpensIt)
{
    open([&](FolderDialogForm &f) {
        // Row 0 is the way up and the folders follow it: row 1 is Export here, and 2026 once
        // Export is open.
        f.Dir1->setCurrentRow(1);
        QTest::keyClick(f.Dir1, Qt::Key_Return);
        EXPECT_EQ(f.currentFolder(), root + QStringLiteral("/Export"));
        const QPoint at = f.Dir1->visualItemRect(f.Dir1->item(1)).center();
        // A Qt view takes a double click as such if the last press hit the same item, so a plain
        // click at that point goes first.
        QTest::mouseClick(f.Dir1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.Dir1->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(f.currentFolder(), root + QStringLiteral("/Export/2026"));
        // Going up from 2026 returns to Export, and the OK button then gives that folder, not the
        // selected row.
        f.Dir1->setCurrentRow(0);
        QTest::keyClick(f.Dir1, Qt::Key_Return);
        f.OKButton->click();
    });
    EXPECT_EQ(form.OutDir, root + QStringLiteral("/Export/"));
}

// Names are compared without regard to case, so архив clashes with Архив even on a disk that would
// allow both, and the message shows the name as it was typed. An empty name makes nothing and says
// nothing.
TEST_F(FolderDialogFormTest, ANewFolderIsMadeAndEnteredUnlessItsNameExistsInAnyCase)
{
    struct Case { QString name; QString message; bool made; };
    const Case cases[] = {
        {QStringLiteral("Новая папка"), QString(), true},
        {QStringLiteral("архив"), QStringLiteral("Каталог ") + root + QStringLiteral("/архив уже существует!"), false},
        {QStringLiteral("EXPORT"), QStringLiteral("Каталог ") + root + QStringLiteral("/EXPORT уже существует!"), false},
        {QString(), QString(), false},
    };
    for (const Case &c : cases) {
        ScriptedAnswerer answers;
        answerNewFolder(c.name);
        FolderDialogForm dialog;
        dialog.InitDir = root;
        // Load fills the dialog without a modal loop, so the test can press the button directly.
        dialog.Load();
        // The folders are counted anew each time, because the one made in the first case stays on
        // disk for the later cases.
        const qsizetype before = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        dialog.NewButton->click();
        EXPECT_EQ(answers.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name.toStdString();
        EXPECT_EQ(dialog.currentFolder(), c.made ? root + QLatin1Char('/') + c.name : root) << c.name.toStdString();
        EXPECT_EQ(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), before + (c.made ? 1 : 0));
    }
}

// Joined to root, this name would create a folder beside it, in the temporary home. The dialog
// must report an error, create nothing there and stay where it is.
TEST_F(FolderDialogFormTest, ANameThatLeadsOutOfTheFolderIsNotMade)
{
    ScriptedAnswerer answers;
    answerNewFolder(QStringLiteral("../вне"));
    FolderDialogForm dialog;
    dialog.InitDir = root;
    dialog.Load();
    dialog.NewButton->click();
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Ошибка №")));
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("вне"))));
    EXPECT_EQ(dialog.currentFolder(), root);
}

// The place is remembered after a cancel too. A second object is used so that the geometry has to
// come from what was stored and not from the first form.
TEST_F(FolderDialogFormTest, TheDialogReopensWhereItWasClosed)
{
    open([](FolderDialogForm &f) {
        f.setGeometry(70, 60, 420, 310);
        f.CancelButton->click();
    });
    EXPECT_FALSE(form.OK);
    FolderDialogForm again;
    FolderDialogForm::setAnswerer([](FolderDialogForm &f) { f.CancelButton->click(); });
    again.InitDir = root;
    again.ShowModal();
    EXPECT_EQ(again.geometry(), QRect(70, 60, 420, 310));
}

TEST_F(FolderDialogFormTest, TheProgramsFolderChoiceGoesThroughThisDialog)
{
    // The call goes from BrowseForFolder through the seam to pickFolder, which opens the dialog
    // with the given title and start folder.
    FileDialogSeam::setFolderPicker(&FolderDialogForm::pickFolder);
    QString caption;
    FolderDialogForm::setAnswerer([&](FolderDialogForm &f) {
        caption = f.windowTitle();
        // Row 2 of the sorted list is Архив; Enter opens it, and OK then returns it with a closing
        // slash.
        f.Dir1->setCurrentRow(2);
        QTest::keyClick(f.Dir1, Qt::Key_Return);
        f.OKButton->click();
    });
    EXPECT_EQ(zavUtilities::BrowseForFolder(root, QStringLiteral("Папка обмена")), root + QStringLiteral("/Архив/"));
    EXPECT_EQ(caption, QStringLiteral("Папка обмена: ") + root);
    // A cancel has to travel back the same way and reach the caller as an empty string.
    FolderDialogForm::setAnswerer([](FolderDialogForm &f) { f.CancelButton->click(); });
    EXPECT_TRUE(zavUtilities::BrowseForFolder(root).isEmpty());
}
