/*
 * Drives the conversion of a train statement into a customs declaration from the menu through its
 * windows, then compares the archive with the transport database. The fixture stores one train,
 * and createFromCoalWagons answers first the statement chooser and then the wagon window it leads
 * to. One test follows a successful run until the registration number is written back to the
 * wagons. The other cancels while a second connection holds the archive, and expects both
 * databases to be as they were.
 */
#include "TransportDocumentsHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "forms/declaration/TdFormGeneral.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "transport/trains/TrainDocVagonsForm.h"
#include "window/QENMDIForm.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

// The program with a transport-documents file holding one train from Belarus: three wagons of coal
// (two waybills) and one of timber.
class TrainDocumentsRoad : public TransportDocumentsHome
{
protected:
    void SetUp() override
    {
        TransportDocumentsHome::SetUp();
        // Wagons 1 and 3 share waybill С-1, so merging the coal has to list a repeated waybill
        // once. Wagon 4 differs in G33_2, the column the selection goes by, and shows whether an
        // unmarked wagon is left alone.
        transpRows(u(
            "INSERT INTO TRAINS (DOC_ID, DOC_N, TRAIN, TRAIN_D, C_FROM_C, C_TO_C) VALUES (7, 'ПВ-7', '2002', '2026-12-18', "
            "'112', '643');"
            "INSERT INTO TRAINS_VAG (ID, DOC_ID, VAGON, G33_1, G33_2, G312, G35, g311, G442, SrcCountry, DstCountry, "
            "RECEIVERNAME, DstStationCode) VALUES "
            "(1, 7, '52011111', '270112', '270112', 'УГОЛЬ КАМЕННЫЙ', 60000, 1, 'С-1', '112', '643', 'ООО ПРИЁМКА', '196806'),"
            "(2, 7, '52022222', '270112', '270112', 'УГОЛЬ КАМЕННЫЙ', 61000, 2, 'С-2', '112', '643', 'ООО ПРИЁМКА', '196806'),"
            "(3, 7, '52033333', '270112', '270112', 'УГОЛЬ КАМЕННЫЙ', 62500, 3, 'С-1', '112', '643', 'ООО ПРИЁМКА', '196806'),"
            "(4, 7, '52044444', '440320', '440320', 'ЛЕС', 50000, 1, 'С-9', '112', '643', 'ООО ПРИЁМКА', '196806');"));
    }
    void TearDown() override
    {
        TrainDocVagonsForm::setAnswerer({});
        // One test lowers the timeout to 50 ms and does not raise it itself. TearDown also runs
        // after a failed ASSERT, so the next test starts with 2000 again.
        Database::setBusyTimeoutMs(2000);
        TransportDocumentsHome::TearDown();
    }

    // "Конвертировать из передаточной ведомости": statement 7 chosen, and in "Вагоны" the coal
    // wagons marked for one declaration and "Создать ТД" pressed. False when the window did not show.
    bool createFromCoalWagons()
    {
        bool shown = false;
        // Set before the menu is triggered, because the wagon window opens while answerChooser is
        // still running.
        TrainDocVagonsForm::setAnswerer([&shown](TrainDocVagonsForm &form) {
            shown = true;
            Recordset *rs = form.data().recordset.get();
            for (int row = 0; row < rs->recordCount(); ++row)
                if (rs->valueAt(row, rs->fieldIndex(u("G33_2"))).toString() == u("270112"))
                    form.grid()->SelBookmarksAdd(rs->bookmarkAt(row));
            // With the box cleared the marked wagons go into a single declaration, which the
            // before + 1 check relies on.
            form.findChild<QCheckBox *>(u("chkCreateOneDeclPerOneVag"))->setChecked(false);
            form.findChild<QPushButton *>(u("cmdCreateDoc"))->click();
        });
        const bool chosen = answerChooser("mnuFromTrainDoc", [](ChoiceDocForm &chooser) {
            Recordset *rs = chooser.data().recordset.get();
            for (int row = 0; row < rs->recordCount(); ++row)
                if (rs->valueAt(row, rs->fieldIndex(u("DOC_ID"))).toInt() == 7)
                    chooser.grid()->setRow(row);
        });
        return chosen && shown;
    }
};

TEST_F(TrainDocumentsRoad, ThreeCoalWagonsBecomeOneGoodsItemAndTheirDeclarationsNumberComesBack)
{
    const int before = number(u("SELECT COUNT(*) FROM QENPRIM"));
    ASSERT_TRUE(createFromCoalWagons());

    ASSERT_EQ(number(u("SELECT COUNT(*) FROM QENPRIM")), before + 1) << answers.texts().join(u("|")).toStdString();
    const QString nd = window().ND();
    ASSERT_NE(declarationForm(), nullptr) << "the new declaration is open";
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM QENDOP WHERE ND = ?"), {nd}), 1);
    // 60000 + 61000 + 62500 = 183500; the timber's 50000 would show here if it were taken in.
    EXPECT_DOUBLE_EQ(stored(u("SELECT G35 FROM QENDOP WHERE ND = ?"), {nd}).toDouble(), 183500);
    EXPECT_EQ(stored(u("SELECT G311 FROM QENDOP WHERE ND = ?"), {nd}).toString(), u("6"));
    EXPECT_EQ(stored(u("SELECT G442 FROM QENDOP WHERE ND = ?"), {nd}).toString(), u("С-1,С-2"));
    EXPECT_EQ(stored(u("SELECT G181 FROM QENPRIM WHERE ND = ?"), {nd}).toString(), u("52011111,52022222,52033333"));
    EXPECT_EQ(transpValue(u("SELECT group_concat(ID) FROM TRAINS_VAG WHERE VAGON_STATUS = 1 AND DKD_ID = '") + nd + u("'"))
                  .toString(),
              u("1,2,3"));
    // COALESCE lets a wagon whose status was never written count as 0.
    EXPECT_EQ(transpValue(u("SELECT COALESCE(VAGON_STATUS, 0) FROM TRAINS_VAG WHERE ID = 4")).toInt(), 0);

    // Box 7 typed and the declaration closed: the wagons learn its registration number.
    auto *g07 = declarationForm()->findChild<QLineEdit *>(u("RefNumber"));
    ASSERT_TRUE(g07);
    type(g07, u("10210000/191226/0000123\t"));
    closeDocumentWindows();
    EXPECT_EQ(stored(u("SELECT G07 FROM QENPRIM WHERE ND = ?"), {nd}).toString(), u("10210000/191226/0000123"));
    // There is no filter by ID, so 3 of the four stored wagons also proves that the timber did not
    // get the number.
    EXPECT_EQ(transpValue(u("SELECT COUNT(*) FROM TRAINS_VAG WHERE DKD_NO = '10210000/191226/0000123'")).toInt(), 3);
}

TEST_F(TrainDocumentsRoad, CancelAtAnArchiveHeldByAnotherWorkstationLeavesNoDeclarationAndNoWagonMarked)
{
    const int before = number(u("SELECT COUNT(*) FROM QENPRIM"));
    const int goods = number(u("SELECT COUNT(*) FROM QENDOP"));
    Database::setBusyTimeoutMs(50);
    // A second connection to the same archive file plays the other workstation; its open
    // transaction is what the program runs into.
    Database other;
    ASSERT_TRUE(other.open(gArchiveDb->fileName()));
    ASSERT_TRUE(other.beginTrans());
    answers.push(MessageSeam::Cancel);
    // True is still expected: the helper reports that the windows were shown and answered, not
    // that a declaration was made.
    ASSERT_TRUE(createFromCoalWagons());
    other.rollback();

    EXPECT_TRUE(answers.texts().join(u("|")).contains(u("занята другим пользователем")))
        << answers.texts().join(u("|")).toStdString();
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM QENPRIM")), before);
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM QENDOP")), goods);
    // Either mark alone would tie a wagon to a declaration that does not exist, so both columns
    // are checked.
    EXPECT_EQ(transpValue(u("SELECT COUNT(*) FROM TRAINS_VAG WHERE VAGON_STATUS = 1 OR DKD_ID IS NOT NULL")).toInt(), 0);
}

} // namespace
