#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "foundation/ui/frmAskParams.h"
#include "forms/declaration/TdFormGeneral.h"
#include "window/QENMDIForm.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// The document windows a user sees in the main window, by what they show: the
// number of the document, or "<empty>" for a window left without one.
QStringList shownWindows(QENMDIForm &window)
{
    QStringList shown;
    for (QMdiSubWindow *sub : window.mdiArea()->subWindowList())
        if (sub->isVisible())
            shown << (sub->widget() && sub->widget()->isVisible() ? sub->widget()->property("ND").toString()
                                                                   : QStringLiteral("<empty>"));
    return shown;
}

bool shownWith(const ScriptedAnswerer &answers, const QString &part)
{
    for (const QString &text : answers.texts())
        if (text.contains(part))
            return true;
    return false;
}

} // namespace

class DocumentWindowClosing : public ProgramHome
{
protected:
    bool menuShown(const char *name) { return window().item(QString::fromLatin1(name))->isVisible(); }
};

// "Создать резервную копию" puts the open declaration away while the archive is
// packed and opens it again afterwards: no empty window is left, and the
// document's menus are there as before.
TEST_F(DocumentWindowClosing, TheBackupOpensTheDocumentAgainInItsOwnWindow)
{
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    ASSERT_EQ(shownWindows(window()), QStringList {nd});
    // The user works with the declaration filling the main window.
    auto *sub = qobject_cast<QMdiSubWindow *>(declarationForm()->parentWidget());
    ASSERT_TRUE(sub);
    sub->showMaximized();
    settle();

    frmAskParams::setAnswerer([](frmAskParams &form) { form.OKButton->click(); });
    trigger("mnuArcBackupMake");
    frmAskParams::setAnswerer({});
    settle();

    EXPECT_TRUE(shownWith(answers, QStringLiteral("Резервная копия создана"))) << answers.texts().join('|').toStdString();
    EXPECT_EQ(shownWindows(window()), QStringList {nd});
    for (const char *name : {"mnuEdit", "mnuWindows", "mnuFileSave"})
        EXPECT_TRUE(menuShown(name)) << name;
    EXPECT_TRUE(window().windowTitle().contains(nd)) << window().windowTitle().toStdString();
}

// Without an open document the backup opens nothing afterwards.
TEST_F(DocumentWindowClosing, TheBackupWithoutADocumentOpensNone)
{
    const QString nd = newDocument(0);
    closeDocumentWindows();
    frmAskParams::setAnswerer([](frmAskParams &form) { form.OKButton->click(); });
    trigger("mnuArcBackupMake");
    frmAskParams::setAnswerer({});
    settle();
    EXPECT_TRUE(shownWindows(window()).isEmpty()) << shownWindows(window()).join(',').toStdString();
    EXPECT_FALSE(menuShown("mnuEdit"));
}

// The open document deleted in the journal chooser, then "Отмена": its window
// goes with it, the caption no longer names it, and nothing complains that it is missing.
TEST_F(DocumentWindowClosing, TheDeletedOpenDocumentTakesItsWindowAlong)
{
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    ASSERT_TRUE(window().windowTitle().contains(nd));

    answers.push(MessageSeam::Yes); // "Удалить записи?"
    const bool shown = answerChooser("mnuFileOpen_3", [&](ChoiceDocForm &chooser) {
        Recordset *rs = chooser.data().recordset.get();
        const int field = rs ? rs->fieldIndex(QStringLiteral("ND")) : -1;
        for (int row = 0; field >= 0 && row < rs->recordCount(); ++row)
            if (rs->valueAt(row, field).toString() == nd)
                chooser.grid()->setRow(row);
        auto *remove = chooser.findChild<QPushButton *>(QStringLiteral("cmdDelete"));
        ASSERT_TRUE(remove && remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        settle();
    }, false);
    ASSERT_TRUE(shown);
    settle();

    EXPECT_EQ(count(QStringLiteral("SELECT ND FROM QENPRIM WHERE ND=?"), {nd}), 0);
    EXPECT_FALSE(shownWith(answers, QStringLiteral("отсутствует в журнале"))) << answers.texts().join('|').toStdString();
    EXPECT_TRUE(shownWindows(window()).isEmpty()) << shownWindows(window()).join(',').toStdString();
    EXPECT_FALSE(window().windowTitle().contains(nd)) << window().windowTitle().toStdString();
    EXPECT_FALSE(menuShown("mnuEdit"));

    // "Открыть последний" no longer looks for it: the journal's chooser comes up.
    EXPECT_TRUE(answerChooser("mnuFileOpen_1", [](ChoiceDocForm &) {}, false));
    EXPECT_FALSE(shownWith(answers, QStringLiteral("отсутствует в журнале"))) << answers.texts().join('|').toStdString();
}

// The "Документ" menu offers the commands of an open document by one rule, at
// the start as after a document was closed.
TEST_F(DocumentWindowClosing, TheDocumentCommandsAreOfferedOnlyWithADocument)
{
    const char *const ofADocument[] = {"mnuFileSave", "mnuFileSaveAs", "mnuFileMoveInJournal", "mnuFilePrintSetup",
                                       "mnuFilePrint"};
    for (const char *name : ofADocument)
        EXPECT_FALSE(menuShown(name)) << "at start: " << name;
    newDocument(0);
    for (const char *name : ofADocument)
        EXPECT_TRUE(menuShown(name)) << "with a declaration: " << name;
    closeDocumentWindows();
    for (const char *name : ofADocument)
        EXPECT_FALSE(menuShown(name)) << "after closing: " << name;
}
