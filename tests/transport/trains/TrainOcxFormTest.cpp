/*
 * Runs the train window against a transport database and an archive that the fixture fills for
 * each test. SetUp stores one train with five wagons, names it in the registry as the train in
 * processing and only then builds the form, so a test starts with train 7 loaded. The tests choose
 * wagons in the control's table, click the form's buttons or call CreateDecl, and then read the
 * wagon rows and the archive's QENDOP and QENPRIM rows to see what was written. Message boxes are
 * answered from a queue that has to be filled before the step that shows them.
 */
#include "transport/TransportHome.h"

#include "transport/trains/TrainOcxForm.h"

#include "archive/disk/mdlReadWriteRead.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "platform/rolvex/TrainControl.h"
#include "platform/rolvex/TrainState.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "support/ZavIni.h"
#include "transport/conversions/mdlReadWriteTrainInvoice.h"
#include "transport/links/mdlRolvex.h"

#include <QDir>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// A train of five wagons from Belarus to Russia over three waybills, at the border station's program.
class TrainDeclarations : public TransportHome
{
protected:
    // The order matters: the form takes up the remembered train when it loads, so the rows and the
    // registry number must be stored before it is built.
    void SetUp() override
    {
        TransportHome::SetUp();
        installBorderStation();
        ConfigClass::SmgsPackageName(false);
        transp(s("INSERT INTO TRAINS (DOC_ID, DOC_N, TRAIN, TRAIN_D, C_FROM_C, C_TO_C) VALUES (7, 'ПВ-7', '2002', "
                 "'2026-12-27', '112', '643')"));
        // Waybill С-1 holds wagons 1 and 3, С-2 holds 2 and 5, С-3 only 4. The wagons of С-2 carry
        // two different goods codes. The weights give each waybill its own sum: 60000 + 62000 =
        // 122000 for С-1 and 61000 + 51000 = 112000 for С-2.
        const struct { int id; const char *vagon, *code, *waybill; double gross; } rows[] = {
            {1, "52011111", "270112", "С-1", 60000}, {2, "52022222", "270112", "С-2", 61000},
            {3, "52033333", "270112", "С-1", 62000}, {4, "52044444", "440320", "С-3", 50000},
            {5, "52055555", "440320", "С-2", 51000}};
        for (const auto &w : rows)
            transp(s("INSERT INTO TRAINS_VAG (ID, DOC_ID, VAGON, G33_1, G33_2, G312, G35, g311, G442, SrcCountry, DstCountry, "
                     "SENDERNAME, RECEIVERNAME) VALUES (?, 7, ?, ?, ?, 'ГРУЗ', ?, 1, ?, '112', '643', 'ЗАВОД', 'ПРИЁМКА')"),
                   {w.id, s(w.vagon), s(w.code), s(w.code), w.gross, s(w.waybill)});
        // The number must equal the DOC_ID inserted above.
        Registry().PutNumber(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(s("MAIN\\TRAINDECL")), s("TrainInProcessId"), 7);
        QENDeclarations::CloseTranspDatabase();
        form = std::make_unique<TrainOcxForm>();
        form->show();
    }
    void TearDown() override
    {
        // The form goes before the train state it works with, and both go before the base class
        // tears down its part.
        form.reset();
        mdlRolvex::CloseTrainState();
        TransportHome::TearDown();
    }

    // The pointer is not checked, so this may be called only while a train state exists, that is
    // between SetUp and TearDown.
    Rolvex::TrainState &state() { return *mdlRolvex::GetTrainState(); }

    // Selects the control's rows of the wagons ids (none: no selection) and makes the first current.
    void select(const QList<int> &ids, int current)
    {
        QTableView *view = form->objTrainControl1->view();
        // This drops the selection but not the current index, so if no row has the id current, the
        // earlier current row stays.
        view->clearSelection();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const int id = view->model()->index(row, 0).data(Qt::UserRole).toInt();
            if (ids.contains(id))
                view->selectionModel()->select(view->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // NoUpdate moves the current row without selecting it. That lets select({}, 4) give a
            // current wagon with nothing selected.
            if (id == current)
                view->selectionModel()->setCurrentIndex(view->model()->index(row, 0), QItemSelectionModel::NoUpdate);
        }
    }

    // Gives the matching wagons in id order as "ID:VAGON_STATUS:DKD_ID", parted by spaces; a wagon
    // without a declaration reads "4:0:". The condition goes into the SQL as it stands. No match
    // gives an empty string, and so does a recordset that could not be opened.
    QString wagons(const char *where = "1 = 1")
    {
        QENDeclarations::EnsureTranspDatabase();
        auto rs = Recordset::open(*QENDeclarations::GetTranspDatabase(),
                                  s("SELECT ID, VAGON_STATUS, DKD_ID FROM TRAINS_VAG WHERE ") + s(where) + s(" ORDER BY ID"),
                                  Recordset::Snapshot);
        QStringList out;
        for (; rs && !rs->isEOF(); rs->moveNext())
            out << QStringLiteral("%1:%2:%3").arg(rs->value(0).toInt()).arg(rs->value(1).toInt()).arg(rs->value(2).toString());
        QENDeclarations::CloseTranspDatabase();
        return out.join(QLatin1Char(' '));
    }

    // Opens and closes the transport database around the one query. An empty result means that the
    // wagon has no declaration number.
    QString dkdOf(int id)
    {
        QENDeclarations::EnsureTranspDatabase();
        const QString nd = transpValue(s("SELECT DKD_ID FROM TRAINS_VAG WHERE ID = ?"), {id}).toString();
        QENDeclarations::CloseTranspDatabase();
        return nd;
    }

    ScriptedAnswerer answers;
    std::unique_ptr<TrainOcxForm> form;
};

} // namespace

// The train in processing comes back at load, and its commit and a new start follow the frames and
// the setting that remembers it.
TEST_F(TrainDeclarations, TheFramesFollowTheTrainInProcessing)
{
    ASSERT_TRUE(form->loaded());
    ASSERT_TRUE(form->objTrainControl1);
    EXPECT_TRUE(form->framesEnabled());
    EXPECT_TRUE(form->cmdCreateDecl_0->isEnabled());
    const QString key = mdlRegistry::GetProgramKeyPath(s("MAIN\\TRAINDECL"));
    state().CommitTrain();
    EXPECT_FALSE(form->cmdCreateDecl_0->isEnabled());
    // The default of -1 tells a missing value from the stored 0 that a commit must leave.
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, s("TrainInProcessId"), -1), 0);
    state().StartTrain(7);
    EXPECT_TRUE(form->cmdCreateDecl_0->isEnabled());
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, s("TrainInProcessId"), -1), 7);
}

// "на накладную" with wagons of two waybills selected: a declaration of each waybill, whose wagons
// alone are passed with its number; the current wagon's declaration is then to be opened.
TEST_F(TrainDeclarations, PerWaybillEachSelectedWaybillGetsItsDeclaration)
{
    form->optCreatingScope_0->setChecked(true);
    // One wagon from each of С-1 and С-2. Wagons 2 and 3 are not selected and must still be taken
    // along by their waybills, while wagon 4 of С-3 must be left alone.
    select({1, 5}, 1);
    form->cmdCreateDecl_0->click();
    const QString first = dkdOf(1);
    const QString second = dkdOf(2);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(wagons(), QStringLiteral("1:1:%1 2:1:%2 3:1:%1 4:0: 5:1:%2").arg(first, second));
    // The weight sums show that each declaration took the goods of its own waybill's wagons and no
    // others.
    EXPECT_DOUBLE_EQ(archiveValue(s("SELECT Sum(G35) FROM QENDOP WHERE ND = ?"), {first}).toDouble(), 122000);
    EXPECT_DOUBLE_EQ(archiveValue(s("SELECT Sum(G35) FROM QENDOP WHERE ND = ?"), {second}).toDouble(), 112000);
    EXPECT_FALSE(form->isVisible()) << "the current wagon's declaration is opened";
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// "на вагон" with no selected row: one declaration of the current wagon, only that wagon passed.
// Built again with the box ticked, it keeps its number and the old rows go; a rebuild that fails
// keeps the old declaration; a declaration another workplace holds is not touched.
TEST_F(TrainDeclarations, PerWagonTheCurrentWagonAndItsRebuildUnderTheSameNumber)
{
    form->optCreatingScope_1->setChecked(true);
    select({}, 4);
    form->cmdCreateDecl_0->click();
    const QString nd = dkdOf(4);
    ASSERT_FALSE(nd.isEmpty());
    // No wagon but 4 may have been marked as passed.
    EXPECT_EQ(wagons("ID <> 4 AND VAGON_STATUS = 1"), QString());

    // The marker text tells old rows from new ones: a rebuild takes the goods name from the wagon
    // again, so ГРУЗ must come back.
    archive(s("UPDATE QENDOP SET G312 = 'СТАРЫЙ ТОВАР' WHERE ND = ?"), {nd});
    QENDeclarations::OpenTranspDatabaseFile(gTranspDir + s("/TRANSP.db"), true);
    auto rows = mdlReadWrite::OpenChosenWagons(*QENDeclarations::GetTranspDatabase(), {4});
    ASSERT_TRUE(rows && rows->hasCurrent());
    EXPECT_TRUE(form->CreateDecl(*rows, true, QString(), true));
    EXPECT_EQ(dkdOf(4), nd);
    // One header under the number shows that the rebuild replaced the declaration and did not add
    // a second.
    EXPECT_EQ(archiveValue(s("SELECT Count(*) FROM QENPRIM WHERE ND = ?"), {nd}).toInt(), 1);
    EXPECT_EQ(archiveValue(s("SELECT G312 FROM QENDOP WHERE ND = ?"), {nd}).toString(), s("ГРУЗ"));

    archive(s("UPDATE QENDOP SET G312 = 'СТАРЫЙ ТОВАР' WHERE ND = ?"), {nd});
    // The trigger makes every insert of a header fail, which breaks the rebuild partway. The
    // marker text must survive it.
    archive(s("CREATE TRIGGER no_headers BEFORE INSERT ON QENPRIM BEGIN SELECT RAISE(ABORT, 'запрещено'); END"));
    gArchiveDb->schemaChanged();
    // The answers are queued beforehand because the failing rebuild shows message boxes.
    for (int i = 0; i < 4; ++i)
        answers.push(MessageSeam::OK);
    EXPECT_FALSE(form->CreateDecl(*rows, true, QString(), true));
    EXPECT_TRUE(answers.texts().contains(s("Не удалось создать новую декларацию.")))
        << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(archiveValue(s("SELECT G312 FROM QENDOP WHERE ND = ?"), {nd}).toString(), s("СТАРЫЙ ТОВАР"))
        << "the old declaration stays whole";
    archive(s("DROP TRIGGER no_headers"));
    gArchiveDb->schemaChanged();

    // A lock row of workplace 77 on the same number must stop the rebuild with exactly one
    // message, which names that workplace.
    archive(s("INSERT INTO NET_LOCKS (WorkPlace, DocId, ND) VALUES ('77', 1, ?)"), {nd});
    const int shown = int(answers.texts().size());
    answers.push(MessageSeam::OK);
    EXPECT_FALSE(form->CreateDecl(*rows, true, QString(), true));
    ASSERT_EQ(answers.texts().size(), shown + 1);
    EXPECT_TRUE(answers.texts().last().contains(s("'77'"))) << answers.texts().last().toStdString();
    EXPECT_EQ(archiveValue(s("SELECT G312 FROM QENDOP WHERE ND = ?"), {nd}).toString(), s("СТАРЫЙ ТОВАР"));
    QENDeclarations::CloseTranspDatabase();
}

// What the window refuses: no wagon, a write of wagons of which one has no declaration, the last waybill.
TEST_F(TrainDeclarations, TheRefusalsOfTheWindowAreSaid)
{
    // Nothing has been created yet, so neither selected wagon has a declaration to write.
    select({1, 2}, 1);
    answers.push(MessageSeam::OK);
    form->cmdWriteDecl->click();
    answers.push(MessageSeam::OK);
    form->cmdWaybillNext->click();
    // There are three waybills and the current wagon is on the first, so two clicks move on and
    // only the third is refused. One queued answer is therefore enough.
    form->cmdWaybillNext->click();
    form->cmdWaybillNext->click();
    EXPECT_EQ(answers.texts(), (QStringList {s("Отсутствует номер транзитной декларации."), s("Последняя накладная.")}));
}
