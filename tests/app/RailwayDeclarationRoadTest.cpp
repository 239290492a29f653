// The railway declaration window of the border-station button, as a broker works a train in it.
#include "ProgramHome.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/mdlINI.h"
#include "platform/rolvex/TrainControl.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "support/ZavIni.h"
#include "transport/links/mdlRolvex.h"
#include "transport/trains/TrainOcxForm.h"
#include "window/QENMDIForm.h"

#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// The fixture lays out a train database and a Rolvex program folder under the temporary home, and
// joins the two through ROLVEX.INI. The test then reads the outcome back from the train database
// itself, not from the window.
class RailwayDeclarationRoad : public ProgramHome
{
protected:
    // The border-station program is installed before the program starts, as on a broker's machine.
    void SetUp() override
    {
        const QString folder = home.filePath(u("transp"));
        QDir().mkpath(folder);
        transpFile = folder + u("/TRANSP.db");
        ASSERT_TRUE(SchemaTemplates::createFromScript(u("TRANSP"), transpFile));
        Database transp;
        ASSERT_TRUE(transp.open(transpFile));
        // G442 groups the four wagons of train 7 into three waybills: С-1 holds wagons 1 and 3,
        // С-2 holds wagon 2 and С-3 holds wagon 4. A waybill with two wagons is needed to show
        // that marking one of them takes the other along.
        ASSERT_TRUE(transp.executeScript(u(
            "INSERT INTO TRAINS (DOC_ID, DOC_N, TRAIN, C_FROM_C, C_TO_C) VALUES (7, 'ПВ-7', '2002', '112', '643');"
            "INSERT INTO TRAINS_VAG (ID, DOC_ID, VAGON, G33_1, G33_2, G312, G35, g311, G442, SrcCountry, DstCountry, "
            "SENDERNAME, RECEIVERNAME) VALUES "
            "(1, 7, '52011111', '270112', '270112', 'УГОЛЬ', 60000, 1, 'С-1', '112', '643', 'ЗАВОД', 'ПРИЁМКА'),"
            "(2, 7, '52022222', '440320', '440320', 'ЛЕС', 50000, 1, 'С-2', '112', '643', 'ЗАВОД', 'ПРИЁМКА'),"
            "(3, 7, '52033333', '270112', '270112', 'УГОЛЬ', 61000, 1, 'С-1', '112', '643', 'ЗАВОД', 'ПРИЁМКА'),"
            "(4, 7, '52044444', '440320', '440320', 'ЛЕС', 52000, 1, 'С-3', '112', '643', 'ЗАВОД', 'ПРИЁМКА')")));
        const QString rolvex = home.filePath(u("rolvex"));
        InstallMakerProgram(u("Rolvex"), rolvex);
        // The Database entry of the Path section leads from the Rolvex folder to the seeded file.
        // It is written before ProgramHome::SetUp(), because the installation has to be complete
        // when the program starts.
        mdlINI::WriteIniString(u("Path"), transpFile, u("Database"), rolvex + u("/ROLVEX.INI"));
        ProgramHome::SetUp();
        gTranspDir = folder;
    }
    void TearDown() override
    {
        // The answerer holds references to locals of the finished test body, so it is dropped
        // before anything else is taken down.
        TrainOcxForm::setAnswerer({});
        mdlRolvex::CloseTrainState();
        gTranspDir.clear();
        ProgramHome::TearDown();
    }

    // Gives each wagon as "id:status:declaration number", read through a fresh connection. A NULL
    // status turns into 0 and a NULL number into an empty string, so an untouched wagon 4 reads
    // "4:0:".
    QStringList wagons()
    {
        Database transp;
        EXPECT_TRUE(transp.open(transpFile));
        auto rs = Recordset::open(transp, u("SELECT ID, VAGON_STATUS, DKD_ID FROM TRAINS_VAG ORDER BY ID"), Recordset::Snapshot);
        QStringList out;
        for (; rs && !rs->isEOF(); rs->moveNext())
            out << QStringLiteral("%1:%2:%3").arg(rs->value(0).toInt()).arg(rs->value(1).toInt()).arg(rs->value(2).toString());
        return out;
    }

    QString transpFile;
};

} // namespace

// The train is opened in the border station's control, the wagons of two waybills are selected and
// "Новая" "на накладную" makes a declaration of each waybill; their wagons are passed with its number,
// the wagon of the third waybill is left, and the declaration of the wagon marked last opens.
TEST_F(RailwayDeclarationRoad, EachSelectedWaybillBecomesADeclarationAndItsWagonsArePassed)
{
    // Both flags start at the opposite of the expected value, so the checks below fail if the
    // answerer never runs or leaves early at its ASSERT.
    bool enabledBefore = true;
    bool enabledAfter = false;
    TrainOcxForm::setAnswerer([&](TrainOcxForm &form) {
        form.show();
        settle();
        Rolvex::TrainControl *control = form.objTrainControl1;
        ASSERT_TRUE(control);
        enabledBefore = form.cmdCreateDecl_0->isEnabled();
        // The choice is looked up by its item data, the DOC_ID 7 of the seeded train, not by the
        // text shown.
        control->trainChoice()->setCurrentIndex(control->trainChoice()->findData(7));
        QTest::mouseClick(control->openButton(), Qt::LeftButton);
        settle();
        enabledAfter = form.cmdCreateDecl_0->isEnabled();
        QTableView *view = control->view();
        // Select without Clear adds each row to the selection, so row 1 is marked last. Wagon 3
        // also belongs to С-1 but is deliberately not selected.
        for (int row : {0, 1}) // the wagons of С-1 and С-2
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseClick(form.optCreatingScope_0, Qt::LeftButton);
        QTest::mouseClick(form.cmdCreateDecl_0, Qt::LeftButton);
        settle();
    });
    trigger("cmdFromTrainDoc_1");
    settle();
    EXPECT_FALSE(enabledBefore) << "no train open yet";
    EXPECT_TRUE(enabledAfter);
    const QStringList rows = wagons();
    ASSERT_EQ(rows.size(), 4);
    const QString first = rows.at(0).section(QLatin1Char(':'), 2);
    const QString second = rows.at(1).section(QLatin1Char(':'), 2);
    ASSERT_FALSE(first.isEmpty()) << answers.texts().join(u("|")).toStdString();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    // Wagon 3 carries the number of the first declaration although only wagon 1 of its waybill was
    // marked.
    EXPECT_EQ(rows, (QStringList {u("1:1:") + first, u("2:1:") + second, u("3:1:") + first, u("4:0:")}));
    EXPECT_EQ(count(u("SELECT ND FROM QENPRIM WHERE ND IN (?, ?)"), {first, second}), 2);
    // The weights of both С-1 wagons are summed: 60000 + 61000 = 121000.
    EXPECT_DOUBLE_EQ(stored(u("SELECT Sum(G35) FROM QENDOP WHERE ND = ?"), {first}).toDouble(), 121000);
    EXPECT_EQ(window().ND(), second) << "the wagon marked last is the current one, and its declaration opens";
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(u("|")).toStdString();
}
