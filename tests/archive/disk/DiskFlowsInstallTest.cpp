/*
 * Runs the disk write command and the document chooser from end to end against a test archive.
 * Documents are inserted with SQL, the chooser is answered either by a preset answerer or through
 * its own widgets, and the results are read from the folder, the returned lists and the recorded
 * messages. The answerer, the write steps, the paths and the decimal separator are shared by the
 * whole process, so what a test changes has to be put back.
 */
#include "DiskSetHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/chooser/ChoiceDocFormSelection.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/mdlDecimalInString.h"
#include "window/QENMDIForm.h"
#include "window/mdlButtons.h"
#include "shell/settings/DirectorySettings.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

namespace {

class DiskFlowsInstallTest : public DiskSetHome
{
protected:
    const DialogSeam::ModalRun modalRun; // the chooser is answered through its widgets
    void SetUp() override
    {
        DiskSetHome::SetUp();
        gArchiveDir = home.path();
    }
    void TearDown() override
    {
        // A replaced step may hold a lambda that captures this fixture, so the defaults must
        // return before the fixture is destroyed.
        mdlButtons::diskWriteSteps() = mdlButtons::DiskWriteSteps {};
        gDiskPath.clear();
        gArchiveDir.clear();
        DiskSetHome::TearDown();
    }

    // Selects rows as a user would, through the grid's bookmarks. The form must have loaded its
    // recordset; a number that is not in it is passed over silently.
    static void mark(ChoiceDocForm &form, const QStringList &numbers)
    {
        Recordset *rs = form.data().recordset.get();
        const int field = rs->fieldIndex(QStringLiteral("ND"));
        for (int row = 0; row < rs->recordCount(); ++row)
            if (numbers.contains(rs->valueAt(row, field).toString()))
                form.grid()->SelBookmarksAdd(rs->bookmarkAt(row));
    }
};

TEST_F(DiskFlowsInstallTest, TheWriteCommandWritesTheChosenDocumentsAsTheDbfSet)
{
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "INSERT INTO QENPRIM (ND, TypeQEN, G011) VALUES ('A1', 'ЭК', 'ЭК'), ('A2', 'ЭК', 'ЭК');"
        "INSERT INTO QENDOP (ND, G32) VALUES ('A1', 1), ('A2', 1);")));
    ChoiceDocForm::setAnswerer([](ChoiceDocForm &chooser) {
        chooser.Choice = QStringLiteral("A1");
        chooser.SelectedND = {QStringLiteral("A1"), QStringLiteral("A2")};
    });
    // The guard clears the answerer even when an ASSERT leaves the test early, so later tests get
    // the real chooser.
    const auto noAnswerer = qScopeGuard([] { ChoiceDocForm::setAnswerer({}); });
    mdlButtons::diskWriteSteps().ShowCustDbfParams = [this](const QString &, CustDbfParamsDialog::CustDbfParams &params) {
        params.FilesDir = folder;
        return true;
    };
    QStringList nds;
    // The first call fills nds with the chosen numbers and the second writes them; if the choice
    // fails, nothing is written.
    ASSERT_TRUE(mdlButtons::WriteDocuments_Before(nds) && mdlButtons::WriteToDisk(nds, false, false));
    EXPECT_EQ(QDir(gDiskPath).absolutePath(), QDir(folder).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(inFolder(QStringLiteral("DECL01.DBF"))));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Запись на диск завершена"));
    // The chooser's selection is what an XML write would work through.
    EXPECT_EQ(ChoiceDocFormSelection::lastSelectedNds(), (QStringList {QStringLiteral("A1"), QStringLiteral("A2")}));
}

TEST_F(DiskFlowsInstallTest, TheChooserHandsBackTheMarkedNumbersTheirValuesAndItsJournal)
{
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "INSERT INTO QENPRIM (ND, TypeQEN, G011) VALUES ('A1', 'ЭК', 'ЭК'), ('A2', 'ЭК', 'ЭК'), ('A3', 'ЭК', 'ЭК');")));
    // The timer is queued before ChooseDocuments blocks and fires inside the chooser's own event
    // loop, when the form is the active modal widget. Queued after the call, it would come too
    // late.
    QTimer::singleShot(0, [this] {
        auto *form = qobject_cast<ChoiceDocForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        mark(*form, {QStringLiteral("A1"), QStringLiteral("A3")});
        form->AcceptChoice();
    });
    int kind = 0;
    QList<QVariantMap> values;
    ASSERT_TRUE(mdlButtons::ChooseDocuments(0, kind, false, values, {QStringLiteral("ND")}));
    EXPECT_EQ(kind, 0);
    QStringList numbers;
    for (const QVariantMap &row : values)
        numbers << row.value(QStringLiteral("ND")).toString();
    // The order of the returned rows is not part of what is checked.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList {QStringLiteral("A1"), QStringLiteral("A3")}));

    QTimer::singleShot(0, [] { qobject_cast<ChoiceDocForm *>(QApplication::activeModalWidget())->CancelChoice(); });
    // The old entry shows that a cancelled choice empties the list and does not leave it as it
    // was.
    QStringList nds {QStringLiteral("old")};
    EXPECT_FALSE(mdlButtons::ChooseDocumentNds(0, kind, false, nds));
    EXPECT_TRUE(nds.isEmpty());
}

// E1 and E2 add up to weight 1,5 + 2 = 3,5 and cost 10 + 20 = 30. Containers are counted by the
// commas in G3161: "A,B" gives 2 and "C" gives 1, so 3. E3 stays unmarked, and its values of 100
// would show in any total that took it in.
TEST_F(DiskFlowsInstallTest, TheChoosersSummaryAddsUpTheMarkedExportDocuments)
{
    mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "INSERT INTO jPRIL8 (ND) VALUES ('E1'), ('E2'), ('E3');"
        "INSERT INTO jPGDS8 (ND, G32, G35, G38, G45, G3161) VALUES ('E1', 1, 1.5, 1, 10, 'A,B'),"
        " ('E2', 1, 2, 2, 20, 'C'), ('E3', 1, 100, 100, 100, 'D');")));
    QENMDIForm main;
    main.setDocId(11);
    ChoiceDocForm form;
    form.nTypeArcDoc = 11;
    form.Load();
    ASSERT_TRUE(form.isJournalLoaded());
    QAction *summary = form.serviceAction(QStringLiteral("Сводка по выделенным"));
    ASSERT_NE(summary, nullptr);
    // With nothing marked yet, the action answers with a message and no totals.
    summary->trigger();
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Нет выбранных деклараций для сводки."));
    mark(form, {QStringLiteral("E1"), QStringLiteral("E2")});
    summary->trigger();
    // The separator goes back before the checks; the summary text was already built with the
    // comma.
    mdlDecimalInString::SetLocaleDecimalSeparator(QString());
    const QString text = answers.texts().last();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Сводка по данным декларациям (2)\r\n\r\nВес брутто: \t3,5\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("стоимость: \t30\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("контейнеров*: \t3\r\n"))) << text.toStdString();
}

} // namespace
