/*
 * Runs the wagon list window of a train statement, with its status and telegram dialogs, against
 * databases seeded before a test. The fixture stores two statements and four wagons and makes
 * statement 7 current, and a form built afterwards loads that statement's rows. A modal dialog is
 * answered by a static callback that has to be installed before the command that opens it. Results
 * are then read from the form's recordset, from the grid model's colours, or from the transport
 * and archive databases.
 */
#include "transport/trains/TrainDocVagonsForm.h"

#include "archive/disk/mdlReadWriteRead.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/frmAskParams.h"
#include "shell/settings/ConfigClass.h"
#include "transport/TransportHome.h"
#include "transport/trains/RailTlgForm.h"
#include "transport/trains/TrainDeclarationWriter.h"
#include "transport/trains/VagonStatusForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The main window's disk write in small: the groups it was given.
struct RecordingWriter : TrainDeclarationWriter
{
    // The object is its own registration: it fills the global slot when built and empties it when
    // destroyed, so it must be alive while a write command runs, and two must not overlap.
    RecordingWriter() { setTrainDeclarationWriter(this); }
    ~RecordingWriter() override { setTrainDeclarationWriter(nullptr); }
    void GroupNdsByJournal(const QStringList &Nds, QList<QStringList> &Groups, QList<int> &Journals) override
    {
        // The whole list becomes one group with one journal number, so the two output lists keep
        // equal lengths.
        Groups = {Nds};
        Journals = {1};
    }
    bool WriteToDisk(const QStringList &Nds, bool, bool) override
    {
        // One entry is added per call, so the size of written counts calls, not declarations.
        written << Nds;
        return true;
    }
    QList<QStringList> written;
};

class TrainDocVagons : public TransportHome
{
protected:
    void SetUp() override
    {
        TransportHome::SetUp();
        // The store is one shared instance that outlives a test, so it is read again here, before
        // a form can use values from an earlier test.
        RegistryStore::instance().reload();
        // Statement 7 is the one shown, and 8 exists so that a search can leave the current
        // statement. Wagon 1 keeps status, emptiness and declaration number at NULL to cover
        // unknown values, while wagons 2 and 3 share declaration ND-1.
        transp(s("INSERT INTO TRAINS (DOC_ID, DOC_N, TRAIN, TRAIN_D) VALUES (7, 'ПВ-7', '2002', '2026-12-27'), "
                 "(8, 'ПВ-8', '2004', '2026-12-28')"));
        // Wagon 4 of another statement carries a number with Jet's wildcard characters.
        transp(s("INSERT INTO TRAINS_VAG (ID, DOC_ID, VAGON, G33_2, G312, G35, g311, G442, SrcCountry, DstCountry, "
                 "VAGON_STATUS, ISEMPTY, DKD_ID) VALUES "
                 "(1, 7, '52011111', '270112', 'УГОЛЬ', 100, 1, 'С-1', '112', '643', NULL, NULL, NULL), "
                 "(2, 7, '52022222', '270112', 'УГОЛЬ', 200, 2, 'С-2', '112', '428', 1, 0, 'ND-1'), "
                 "(3, 7, '52033333', '270112', 'УГОЛЬ', 300, 3, 'С-3', '112', '643', 0, 1, 'ND-1'), "
                 "(4, 8, '5201*#?', '270112', 'УГОЛЬ', 400, 4, 'С-4', '112', '643', 2, 0, NULL)"));
        // The form is given no statement by its constructor, so this must be set before one is
        // built. The wagon is reset to 0, which is no seeded ID.
        ConfigClass::TrainDocId(7);
        ConfigClass::TrainVagonId(0);
    }
    void TearDown() override
    {
        // The callbacks are static and several capture a test's locals by reference, so one left
        // behind would reach into a finished stack frame.
        OptionsDialog::setAnswerer({});
        frmAskParams::setAnswerer({});
        VagonStatusForm::setAnswerer({});
        RailTlgForm::setAnswerer({});
        TransportHome::TearDown();
    }

    // Reads the rows in recordset order, which is also the order of the positions that mark()
    // takes. Without a recordset the list is empty.
    QStringList wagons(TrainDocVagonsForm &form)
    {
        QStringList list;
        Recordset *rs = form.data().recordset.get();
        for (int i = 0; rs && i < rs->recordCount(); ++i)
            list << rs->valueAt(i, rs->fieldIndex(s("VAGON"))).toString();
        return list;
    }
    // findChild gives null when name or type does not match, and callers use the result directly,
    // so the names must equal the form's object names.
    template <class W> W *child(QWidget &form, const char *name) { return form.findChild<W *>(QLatin1String(name)); }
    // Positions are zero-based rows, unlike goToWagon(), which takes the wagon's ID: in the
    // unfiltered list {0, 2} marks wagons 1 and 3. New marks add to those already set.
    void mark(TrainDocVagonsForm &form, const QList<int> &positions)
    {
        for (const int p : positions)
            form.grid()->SelBookmarksAdd(form.data().recordset->bookmarkAt(p));
    }
};

TEST_F(TrainDocVagons, TheListOfTheStatementFollowsItsFiltersAndCaption)
{
    TrainDocVagonsForm form;
    EXPECT_EQ(wagons(form), (QStringList {s("52011111"), s("52022222"), s("52033333")}));
    EXPECT_EQ(form.windowTitle(), s("Вагоны - Поезд №2002 от 27.12.2026 по №ПВ-7"));
    EXPECT_EQ(child<QLabel>(form, "lblRecCount")->text(), s("Запись 1 : Всего 3"));
    EXPECT_EQ(child<QLabel>(form, "lblStatus")->text(), s("Не обработан")) << "an empty status counts as 0";

    // Wagon 1 with a NULL status and wagon 3 with 0 both stay, and wagon 2 with 1 drops out.
    child<QCheckBox>(form, "chkVagonFilter_0")->setChecked(true);
    EXPECT_EQ(wagons(form), (QStringList {s("52011111"), s("52033333")}));
    child<QCheckBox>(form, "chkVagonFilter_1")->setChecked(true);
    EXPECT_FALSE(child<QCheckBox>(form, "chkVagonFilter_0")->isChecked()) << "the two status filters exclude each other";
    EXPECT_EQ(wagons(form), QStringList {s("52022222")});
    // The status filter goes off first, so that the next result shows the emptiness filter alone:
    // ISEMPTY is NULL, 0 and 1, and wagons 1 and 2 remain.
    child<QCheckBox>(form, "chkVagonFilter_1")->setChecked(false);
    child<QCheckBox>(form, "chkOnlyNotEmptyVagons")->setChecked(true);
    EXPECT_EQ(wagons(form), (QStringList {s("52011111"), s("52022222")})) << "an unknown ISEMPTY counts as loaded";
    // The emptiness filter is still on, so the choice is between wagons 1 and 2, and only wagon 2
    // has a status of 1 and a declaration number.
    child<QCheckBox>(form, "chkOnlyProcessedRecords")->setChecked(true);
    EXPECT_EQ(wagons(form), QStringList {s("52022222")});
}

TEST_F(TrainDocVagons, TheWagonFilterCoversEveryStatementAndTypedWildcardsStandForThemselves)
{
    TrainDocVagonsForm form;
    // The text matches anywhere in the number, as 2022 does inside 52022222. Read as wildcards, *
    // and #? would fit all four wagons, but taken literally they fit only wagon 4. The last case
    // finds wagons of both statements.
    for (const auto &[typed, expected] : {std::pair {s("2022"), QStringList {s("52022222")}},
                                          std::pair {s("*"), QStringList {s("5201*#?")}},
                                          std::pair {s("#?"), QStringList {s("5201*#?")}},
                                          std::pair {s("5201"), QStringList {s("52011111"), s("5201*#?")}}}) {
        frmAskParams::setAnswerer([typed](frmAskParams &box) {
            box.Text1.at(1)->setText(typed);
            box.OKButton->click();
        });
        form.mnuVagonFilter_Click();
        EXPECT_EQ(wagons(form), expected) << typed.toStdString();
        EXPECT_EQ(form.windowTitle(), s("Фильтр по вагону №") + typed);
        // Rows may now come from different trains, so the train column has to be shown.
        EXPECT_TRUE(form.grid()->Columns(form.columnOf(s("TRAIN"))).Visible());
    }
    // The last pass left wagons of statements 7 and 8 in the list. Opening the train makes 8
    // current, drops the wagon filter's rows and hides the train column again.
    form.mnuOpenTrainFromFilter_Click();
    EXPECT_EQ(ConfigClass::TrainDocId(), 8);
    EXPECT_EQ(wagons(form), QStringList {s("5201*#?")});
    EXPECT_FALSE(form.grid()->Columns(form.columnOf(s("TRAIN"))).Visible());
}

TEST_F(TrainDocVagons, TheStatusOfMarkedWagonsChangesAfterTheRowsQuestion)
{
    TrainDocVagonsForm form;
    mark(form, {0, 2});
    // Both callbacks are in place before the command, because the status dialog and the question
    // about the rows open inside that one call.
    VagonStatusForm::setAnswerer([](VagonStatusForm &dialog) {
        dialog.option(2)->setChecked(true);
        dialog.details()->setText(s("досмотр"));
        dialog.cmdOK_Click();
    });
    int asked = 0;
    OptionsDialog::setAnswerer([&asked](OptionsDialog &dialog) {
        ++asked;
        dialog.Option1.at(0)->setChecked(true); // every marked row
        dialog.OKButton->click();
    });
    form.cmdChangeStatus_Click();

    EXPECT_EQ(asked, 1);
    // Wagon 4 has status 2 from the start, so the status alone would not prove the change; the
    // details text and the statement number keep it out.
    EXPECT_EQ(transpValue(s("SELECT group_concat(ID) FROM TRAINS_VAG WHERE VAGON_STATUS = 2 AND "
                            "VAGON_STATUS_DETAILS = 'досмотр' AND ModifiedDate IS NOT NULL AND DOC_ID = 7"))
                  .toString(),
              s("1,3"));
    // The status column is painted by the status.
    const int column = form.columnOf(s("VAGON_STATUS"));
    // Row 1 is wagon 2, which was not marked and still has status 1, shown as white on blue. Its
    // column 0 has the row colour instead, chosen by the countries 112 and 428.
    GridRecordModel *model = form.grid()->recordModel();
    EXPECT_EQ(model->data(model->index(1, column), Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(model->data(model->index(1, column), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_EQ(model->data(model->index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 192))
        << "a wagon that neither leaves nor enters Russia";
}

TEST_F(TrainDocVagons, OneMarkedRowChangesWithoutTheQuestion)
{
    TrainDocVagonsForm form;
    mark(form, {0});
    VagonStatusForm::setAnswerer([](VagonStatusForm &dialog) {
        // The option's index is the code that gets stored, so option 4 must come back as
        // VAGON_STATUS 4.
        dialog.option(4)->setChecked(true);
        dialog.cmdOK_Click();
    });
    int asked = 0;
    // This callback only counts, so a question that did appear would show up as asked being 1.
    OptionsDialog::setAnswerer([&asked](OptionsDialog &) { ++asked; });
    form.cmdChangeStatus_Click();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(transpValue(s("SELECT VAGON_STATUS FROM TRAINS_VAG WHERE ID = 1")).toInt(), 4);
}

TEST_F(TrainDocVagons, AWaybillChangedByF4ReachesTheGoodsOfTheWagonsDeclaration)
{
    newDeclaration(s("ND-1"));
    // Both goods start with the waybill of wagon 2. Wagon 3 names the same declaration but has
    // another waybill.
    archive(s("INSERT INTO QENDOP (ND, G32, G442) VALUES ('ND-1', 1, 'С-2'), ('ND-1', 2, 'С-2')"));
    TrainDocVagonsForm form;
    ASSERT_TRUE(form.goToWagon(2));
    // EditCurrentColumn() works on the grid's current row and column, so both are chosen first.
    form.grid()->setCol(form.columnOf(s("G442")));
    // The callback stays installed and also answers the second edit below.
    frmAskParams::setAnswerer([](frmAskParams &box) {
        box.Text1.at(1)->setText(s("С-22"));
        box.OKButton->click();
    });
    form.EditCurrentColumn();
    EXPECT_EQ(transpValue(s("SELECT G442 FROM TRAINS_VAG WHERE ID = 2")).toString(), s("С-22"));
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM QENDOP WHERE ND = 'ND-1' AND G442 = 'С-22'")).toInt(), 2);

    // A wagon without a declaration changes only its own row.
    ASSERT_TRUE(form.goToWagon(1));
    form.grid()->setCol(form.columnOf(s("G442")));
    form.EditCurrentColumn();
    EXPECT_EQ(transpValue(s("SELECT G442 FROM TRAINS_VAG WHERE ID = 1")).toString(), s("С-22"));
    // The count stays at 2 because wagon 1 has no declaration number that could lead to any goods.
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM QENDOP WHERE G442 = 'С-22'")).toInt(), 2);
}

TEST_F(TrainDocVagons, OneDeclarationPerMarkedWagonKeepsTheWindowAndReloadsIt)
{
    TrainDocVagonsForm form;
    child<QCheckBox>(form, "chkCreateOneDeclPerOneVag")->setChecked(true);
    // These are wagons 1 and 3, one without a declaration number and one with ND-1.
    mark(form, {0, 2});
    ScriptedAnswerer answers({MessageSeam::OK}); // wagon 3 has a declaration already
    form.cmdCreateDoc_Click();

    EXPECT_EQ(answers.texts().size(), 1);
    // ND-1 has no header in this test's archive, so the two rows counted are the new declarations.
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM QENPRIM")).toInt(), 2);
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(form.result(), 0) << "the window stays";
    const QString nd = transpValue(s("SELECT DKD_ID FROM TRAINS_VAG WHERE ID = 1")).toString();
    EXPECT_NE(nd, transpValue(s("SELECT DKD_ID FROM TRAINS_VAG WHERE ID = 3")).toString());
    // The label follows the current row, so the form is moved to wagon 1 before its new status is
    // read.
    ASSERT_TRUE(form.goToWagon(1));
    EXPECT_EQ(child<QLabel>(form, "lblStatus")->text(), s("Пропущен"));
}

TEST_F(TrainDocVagons, CreatingWithoutAWagonDeclarationNeedsNoQuestionAndClosesTheWindow)
{
    TrainDocVagonsForm form;
    ASSERT_TRUE(form.goToWagon(1));
    // No reply is scripted, since wagon 1 has no declaration number to ask about.
    ScriptedAnswerer answers;
    form.cmdCreateDoc_Click();
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(opened(), QStringList {gLastAddedNd});
    // The fixture set this to 0, so 1 shows that the command stored the wagon it worked on.
    EXPECT_EQ(ConfigClass::TrainVagonId(), 1);
}

TEST_F(TrainDocVagons, WritingTwoWagonsOfOneDeclarationWritesItOnce)
{
    RecordingWriter writer;
    TrainDocVagonsForm form;
    // Rows 1 and 2 are wagons 2 and 3, both with ND-1, so the number must be merged before it
    // reaches the writer.
    mark(form, {1, 2});
    form.cmdWriteDoc_Click();
    EXPECT_EQ(writer.written, QList<QStringList> {QStringList {s("ND-1")}});

    // Marks add up, so wagon 3 would otherwise stay marked in the second part.
    form.grid()->clearSelBookmarks();
    mark(form, {0, 1});
    ScriptedAnswerer answers({MessageSeam::OK});
    form.cmdWriteDoc_Click();
    EXPECT_EQ(answers.texts(), QStringList {s("Не все отмеченные вагоны имеют номер транзитной декларации.")});
    // One wagon without a number stops the whole command: wagon 2 has ND-1, yet no second call was
    // recorded.
    EXPECT_EQ(writer.written.size(), 1);
}

TEST_F(TrainDocVagons, TheSampleBoxTakesTheWagonsDeclarationAndColoursItsRows)
{
    TrainDocVagonsForm form;
    ASSERT_TRUE(form.goToWagon(1));
    {
        // The message appears inside setChecked(), so the reply has to be scripted before the box
        // is ticked. With no sample to take, the box clears itself.
        ScriptedAnswerer answers({MessageSeam::OK});
        child<QCheckBox>(form, "chkCreatePerSample")->setChecked(true);
        EXPECT_EQ(answers.texts(), QStringList {s("Нет образца: для вагона не заполнен номер транзитной декларации.")});
        EXPECT_FALSE(child<QCheckBox>(form, "chkCreatePerSample")->isChecked());
    }
    ASSERT_TRUE(form.goToWagon(3));
    child<QCheckBox>(form, "chkCreatePerSample")->setChecked(true);
    EXPECT_EQ(form.sampleNd(), s("ND-1"));
    GridRecordModel *model = form.grid()->recordModel();
    // Wagon 3 is the current row and turns plain yellow. Wagon 2 shares ND-1, and its usual blue
    // part of 192 becomes 255 - 192 = 63.
    EXPECT_EQ(model->data(model->index(2, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
    EXPECT_EQ(model->data(model->index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 63))
        << "the foreign row's blue part is inverted";
}

TEST_F(TrainDocVagons, TheStatusDialogStartsAnUnknownCodeAsNotProcessed)
{
    VagonStatusForm dialog;
    // 7 stands for a code without an option: the dialog falls back to option 0, and OK then writes
    // 0 over the 7.
    dialog.iStatus = 7;
    VagonStatusForm::setAnswerer([](VagonStatusForm &d) { d.cmdOK_Click(); });
    dialog.ShowModal();
    EXPECT_TRUE(dialog.option(0)->isChecked());
    EXPECT_EQ(dialog.iStatus, 0);
}

TEST_F(TrainDocVagons, TheTelegramListNarrowsToTheExpeditorThatHasTelegrams)
{
    transp(s("INSERT INTO TRAINS_CONF_OF_PAYMENT (DOC_ID, DOC_NO, EXPEDITORID) VALUES (1, 'Т-1', 10), (2, 'Т-2', 20), "
             "(3, 'Т-3', 10)"));
    struct Case
    {
        qint32 expeditor;
        int rows;
        bool boxEnabled;
    };
    // Expeditor 10 has two telegrams, so the list narrows and the box is enabled. With 0, or with
    // 30, which has no telegrams, all three rows stay and the box is disabled.
    for (const Case &c : {Case {0, 3, false}, Case {10, 2, true}, Case {30, 3, false}}) {
        RailTlgForm dialog;
        dialog.ExpeditorId = c.expeditor;
        // Starting values that no case expects together, so a callback that never ran is noticed.
        int rows = -1;
        bool enabled = true;
        RailTlgForm::setAnswerer([&](RailTlgForm &d) {
            rows = d.data().recordset->recordCount();
            enabled = d.allExpeditors()->isEnabled();
            d.cmdOK_Click();
        });
        dialog.ShowModal();
        EXPECT_EQ(rows, c.rows) << c.expeditor;
        EXPECT_EQ(enabled, c.boxEnabled) << c.expeditor;
        EXPECT_TRUE(dialog.OK);
    }
    // The telegram answers its own expeditor.
    RailTlgForm dialog;
    // Only the telegram is given; expeditor 20 has to come from its row.
    dialog.TlgId = 2;
    RailTlgForm::setAnswerer([](RailTlgForm &d) { d.cmdOK_Click(); });
    dialog.ShowModal();
    EXPECT_EQ(dialog.TlgId, 2);
    EXPECT_EQ(dialog.ExpeditorId, 20);
}

TEST_F(TrainDocVagons, OKOnAnEmptyTelegramListAnswersNothing)
{
    RailTlgForm dialog;
    // No telegram is seeded here, so OK has no row to take and the flag must stay false.
    RailTlgForm::setAnswerer([](RailTlgForm &d) { d.cmdOK_Click(); });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.OK);
}

} // namespace
