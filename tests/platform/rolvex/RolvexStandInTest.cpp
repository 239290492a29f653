/*
 * Runs the Rolvex train state, its control and the package form against a small SQL database in a
 * temporary home. The fixture creates the database before each test, and install() then registers
 * the program and points its INI file at a database path, so a test can choose a working one, a
 * missing one or no installation. Results of marking are read back through a separate connection,
 * which shows what was really stored.
 */
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/system/AppFolders.h"
#include "platform/rolvex/DocumentFactory.h"
#include "platform/rolvex/RolvexProgram.h"
#include "platform/rolvex/TrainControl.h"
#include "platform/rolvex/TrainState.h"
#include "support/TempHome.h"
#include "support/ZavIni.h"

#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A border station's database: train 7 with two waybills, one wagon already held.
const char *const stationData =
    "CREATE TABLE TRAINS (DOC_ID INTEGER PRIMARY KEY, DOC_N TEXT, TRAIN TEXT, TRAIN_D DATETIME);"
    "CREATE TABLE TRAINS_VAG (ID INTEGER PRIMARY KEY, DOC_ID INTEGER, VAGON TEXT, G442 TEXT, DocPackageId INTEGER,"
    " VAGON_STATUS SMALLINT DEFAULT 0, DKD_ID TEXT, ModifiedDate DATETIME);"
    "CREATE TABLE SMGS (DOC_ID INTEGER PRIMARY KEY, DOC_N TEXT);"
    "CREATE TABLE InvoicePrim (ND TEXT, NPP INTEGER, InvoiceNo TEXT);"
    "CREATE TABLE Package (ID INTEGER PRIMARY KEY, Name TEXT);"
    "CREATE TABLE PackageContent (ID INTEGER PRIMARY KEY, Package_ID INTEGER, DOC_ID TEXT, doc_type SMALLINT);"
    "INSERT INTO TRAINS VALUES (7, 'ПВ-7', '2402', '2026-12-20'), (8, 'ПВ-8', '2404', '2026-12-21');"
    "INSERT INTO TRAINS_VAG (ID, DOC_ID, VAGON, G442, VAGON_STATUS, DKD_ID) VALUES"
    " (1, 7, '52001', 'С-1', 0, NULL), (2, 7, '52002', 'С-2', 0, 'ND-9'), (3, 7, '52003', 'С-1', NULL, NULL),"
    " (4, 7, '52004', 'С-2', 2, 'ND-9'), (5, 8, '61000', 'С-1', 0, NULL);"
    "INSERT INTO SMGS VALUES (5, 'СМГС-5');"
    "INSERT INTO InvoicePrim VALUES ('INV-1', 1, '17/26');"
    "INSERT INTO Package VALUES (3, 'Пакет поезда 2402');"
    "INSERT INTO PackageContent (Package_ID, DOC_ID, doc_type) VALUES (3, '5', 1), (3, 'INV-1', 2), (4, 'x', 2);";

class RolvexStandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is made first because the settings written later need a place to go.
        QDir().mkpath(AppFolders::configDir());
        Database db;
        Database::Options create;
        // The file does not exist yet, so opening must be allowed to create it.
        create.create = true;
        ASSERT_TRUE(db.open(dbPath, create) && db.executeScript(s(stationData)));
    }

    void install(const QString &databasePath)
    {
        const QString folder = home.filePath(QStringLiteral("rolvex"));
        InstallMakerProgram(QStringLiteral("Rolvex"), folder);
        mdlINI::WriteIniString(QStringLiteral("Path"), databasePath, QStringLiteral("Database"), folder + QStringLiteral("/ROLVEX.INI"));
    }

    QString status(Database &db, int id)
    {
        // Joining with NULL would make the whole text NULL, hence the Coalesce calls: untouched
        // wagon 3 reads "/" and wagon 2 reads "0/ND-9".
        return zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT Coalesce(VAGON_STATUS, '') || '/' || Coalesce(DKD_ID, '') "
                                                                 "FROM TRAINS_VAG WHERE ID = %1").arg(id)).toString();
    }

    TempHome home;
    // Built from home, so it must be declared after it.
    QString dbPath = home.filePath(QStringLiteral("station.db"));
};

TEST_F(RolvexStandIn, NotInstalledOrOnAWrongDatabaseItSaysWhy)
{
    EXPECT_FALSE(Rolvex::IsInstalled());
    EXPECT_EQ(Rolvex::CreateTrainState(), nullptr);
    EXPECT_EQ(PendingError::number(), Rolvex::kCannotCreate);
    EXPECT_EQ(Rolvex::CreateDocumentFactory(), nullptr);
    // The pending error outlasts the call that raised it; clearing it ties each number checked to
    // the step just before.
    PendingError::clear();
    install(home.filePath(QStringLiteral("missing.db")));
    auto state = Rolvex::CreateTrainState();
    // A wrong database path does not stop the object from being created; the failure comes only
    // with OpenState().
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->OpenState());
    EXPECT_EQ(PendingError::number(), Rolvex::kFail);
    EXPECT_FALSE(state->IsStateOpen());
    PendingError::clear();
    // A train cannot be opened while the state is closed, and this has an error number of its own.
    EXPECT_FALSE(state->OpenTrain(7));
    EXPECT_EQ(PendingError::number(), 91);
    PendingError::clear();
}

// The waybills of a train in the order of their first wagons; marking touches only what it names.
TEST_F(RolvexStandIn, WaybillsAreWalkedAndTheirWagonsMarkedPassed)
{
    install(dbPath);
    auto state = Rolvex::CreateTrainState();
    ASSERT_TRUE(state && state->OpenState());
    EXPECT_EQ(state->TrainNumber(), s("Без номера"));
    EXPECT_FALSE(state->IsTrainOpened());
    ASSERT_TRUE(state->OpenTrain(7));
    EXPECT_EQ(state->TrainNumber(), s("2402"));
    EXPECT_EQ(state->Wagons().size(), 4);
    EXPECT_EQ(state->CurrentWaybill(), s("С-1"));
    // Wagons 1 and 3 share the first waybill although wagon 2 stands between them.
    EXPECT_EQ(state->CurrentWaybillWagonIds(), QList<int>({1, 3}));
    ASSERT_TRUE(state->MarkWaybillPassed(s("ND-1")));
    ASSERT_TRUE(state->NextWaybill());
    EXPECT_EQ(state->CurrentWaybillWagonIds(), QList<int>({2, 4}));
    // On the last waybill the call returns false and stays there, so the current one is still
    // readable.
    EXPECT_FALSE(state->NextWaybill());
    EXPECT_EQ(state->CurrentWaybill(), s("С-2"));
    // This goes by the declaration number already stored on wagons 2 and 4, not by the current
    // waybill.
    ASSERT_TRUE(state->MarkDeclarationPassed(s("ND-9")));
    // Goes back to the first waybill, so the walk can start again.
    state->AfterLastWaybill();
    EXPECT_EQ(state->CurrentWaybill(), s("С-1"));
    // Wagon 5 belongs to train 8, not the open one: the id alone decides. The apostrophe must
    // reach the database as part of the value and not end an SQL string.
    ASSERT_TRUE(state->MarkWagonPassed(5, s("ND-'5")));

    Database db;
    ASSERT_TRUE(db.open(dbPath));
    EXPECT_EQ(status(db, 1), s("1/ND-1"));
    // Wagon 3 started with a NULL status, which must count as not held.
    EXPECT_EQ(status(db, 3), s("1/ND-1"));
    EXPECT_EQ(status(db, 2), s("1/ND-9"));
    EXPECT_EQ(status(db, 4), s("2/ND-9")) << "a held wagon stays held";
    EXPECT_EQ(status(db, 5), s("1/ND-'5"));
    // Wagons 1, 2, 3 and 5 carry a date. The held wagon 4 must not be stamped either, since
    // nothing about it changed.
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, s("SELECT Count(*) FROM TRAINS_VAG WHERE ModifiedDate IS NOT NULL")).toInt(), 4);
}

// The control's own buttons open and close a train; several rows can be selected.
TEST_F(RolvexStandIn, TheControlOpensAndClosesTheTrainAndGivesItsSelectedWagons)
{
    install(dbPath);
    auto state = Rolvex::CreateTrainState();
    ASSERT_TRUE(state && state->OpenState());
    Rolvex::TrainControl control;
    // The control gets a plain pointer. The state is declared first and so outlives it.
    control.AttachState(state.get());
    QSignalSpy started(state.get(), &Rolvex::TrainState::OnStartTrain);
    QSignalSpy committed(state.get(), &Rolvex::TrainState::OnCommitTrain);
    EXPECT_FALSE(control.closeButton()->isEnabled());
    // The list is searched by the document id stored with each entry, not by the train number
    // shown.
    control.trainChoice()->setCurrentIndex(control.trainChoice()->findData(7));
    control.openButton()->click();
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(state->IsTrainOpened());
    QAbstractItemModel *model = control.view()->model();
    ASSERT_EQ(model->rowCount(), 4);
    // The fourth row is wagon 4, whose status 2 is shown as held.
    EXPECT_EQ(model->index(3, 3).data().toString(), s("Задержан"));
    QItemSelectionModel *selection = control.view()->selectionModel();
    selection->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(model->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current row without touching the selection. The current row sets the
    // state's wagon, while SelectedRows() gives both ids.
    selection->setCurrentIndex(model->index(3, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(control.SelectedRows(), QList<int>({2, 4}));
    EXPECT_EQ(state->CurrentWagonId(), 4);
    control.closeButton()->click();
    EXPECT_EQ(committed.count(), 1);
    EXPECT_FALSE(state->IsTrainOpened());
    // The same model object stays in use and is emptied when the train closes.
    EXPECT_EQ(model->rowCount(), 0);
    control.AttachState(nullptr);
    EXPECT_FALSE(control.openButton()->isEnabled());
}

TEST_F(RolvexStandIn, ThePackageFormListsThePackagesDocuments)
{
    install(dbPath);
    QStringList shown;
    bool found = false;
    // The answerer gets the form in place of a user, and copies what it needs because the form may
    // not last beyond the call.
    Rolvex::PackageForm::setAnswerer([&](Rolvex::PackageForm &form) {
        found = form.found();
        for (int row = 0; row < form.documents()->rowCount(); ++row)
            shown << form.documents()->item(row, 0)->text() + QLatin1Char(' ') + form.documents()->item(row, 2)->text();
    });
    auto factory = Rolvex::CreateDocumentFactory();
    ASSERT_NE(factory, nullptr);
    factory->Initialize(dbPath);
    EXPECT_TRUE(factory->ShowPackageForm(3, false));
    EXPECT_TRUE(found);
    // Type 1 is looked up in SMGS and type 2 in InvoicePrim, so the list shows their numbers
    // instead of the stored ids "5" and "INV-1". The document of package 4 must not appear.
    EXPECT_EQ(shown, QStringList({s("СМГС СМГС-5"), s("Инвойс 17/26")}));
    factory->Initialize(home.filePath(QStringLiteral("none.db")));
    EXPECT_FALSE(factory->ShowPackageForm(3, false));
    EXPECT_EQ(PendingError::number(), Rolvex::kFail);
    PendingError::clear();
    // The answerer refers to local variables of this test, so it has to be removed before they go.
    Rolvex::PackageForm::setAnswerer({});
}

} // namespace
