// The outside programs of the transport documents as a user meets them in the main window:
// the station map from the focused box, the border station's package of a declaration.
#include "ProgramHome.h"

#include "foundation/db/Database.h"
#include "foundation/registry/mdlINI.h"
#include "platform/rolvex/DocumentFactory.h"
#include "platform/stalmap/StalmapApplication.h"
#include "shell/settings/DirectorySettings.h"
#include "support/ZavIni.h"
#include "transport/links/mdlRolvex.h"
#include "window/QENMDIForm.h"

#include <QAction>
#include <QTableWidget>

namespace {

using TransportLinksRoad = ProgramHome;

TEST_F(TransportLinksRoad, TheStationMapShowsTheStationOfTheFocusedBox)
{
    const QString folder = home.filePath(u("stalmap"));
    InstallMakerProgram(u("Stalmap"), folder);
    mdlINI::WriteIniString(u("Path"), Utilities::NsiDatabasePath(), u("Data"), folder + u("/STALMAP.INI"));
    newDocument(0);
    QWidget *station = control("tRailwayStation_0");
    ASSERT_NE(station, nullptr);
    // Which station box is on screen varies, and keys need a visible one, so a hidden box 0 gives
    // way to box 2.
    if (!station->isVisible())
        station = control("tRailwayStation_2");
    type(station, u("196800"));
    // No Tab is sent after typing, so the station box still has the focus when the command looks
    // for its code.
    trigger("mnuStalmap");
    Stalmap::StationWindow *map = Stalmap::Application::window();
    ASSERT_NE(map, nullptr) << answers.texts().join(u("|")).toStdString();
    EXPECT_EQ(map->code(), u("196800"));
    EXPECT_EQ(map->name(), u("Москва-Товарная-Павелецкая"));
    EXPECT_EQ(map->country(), u("RU"));
    delete map;
}

// The package button of a declaration built from a border-station package shows the package's documents.
TEST_F(TransportLinksRoad, ThePackageButtonShowsThePackageOfItsDeclaration)
{
    const QString transp = home.filePath(u("TRANSP.db"));
    {
        // The inner block ends this connection's life before the program is given the path of the
        // file.
        Database db;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(transp, create));
        // The rows form one chain: package 12 holds a content row with DOC_ID '5' and doc_type 1,
        // which leads to SMGS row 5 and its number СМГС-5, the text expected at the end.
        ASSERT_TRUE(db.executeScript(u("CREATE TABLE TRAINS_VAG (ID INTEGER PRIMARY KEY, DOC_ID INTEGER);"
                                       "CREATE TABLE SMGS (DOC_ID INTEGER PRIMARY KEY, DOC_N TEXT);"
                                       "CREATE TABLE InvoicePrim (ND TEXT, NPP INTEGER, InvoiceNo TEXT);"
                                       "CREATE TABLE Package (ID INTEGER PRIMARY KEY, Name TEXT);"
                                       "CREATE TABLE PackageContent (ID INTEGER PRIMARY KEY, Package_ID INTEGER, DOC_ID TEXT, doc_type SMALLINT);"
                                       "INSERT INTO SMGS VALUES (5, 'СМГС-5'); INSERT INTO Package VALUES (12, 'Пакет 12');"
                                       "INSERT INTO PackageContent (Package_ID, DOC_ID, doc_type) VALUES (12, '5', 1);")));
    }
    const QString folder = home.filePath(u("rolvex"));
    InstallMakerProgram(u("Rolvex"), folder);
    mdlINI::WriteIniString(u("Path"), transp, u("Database"), folder + u("/ROLVEX.INI"));
    const QString nd = newDocument(0);
    // These two globals tie the new declaration to package 12. They are set before
    // MDIForm_Activate is called by hand, because the button's visibility is checked after that
    // call.
    mdlRolvex::gDocPackageNd() = nd;
    mdlRolvex::gDocPackageId() = 12;
    window().MDIForm_Activate();
    QStringList listed;
    // The answerer runs while the command is being carried out and copies column 2 of each row,
    // the document number. It holds a reference to the local list, so it must be removed before
    // this test returns.
    Rolvex::PackageForm::setAnswerer([&listed](Rolvex::PackageForm &form) {
        for (int row = 0; row < form.documents()->rowCount(); ++row)
            listed << form.documents()->item(row, 2)->text();
    });
    QAction *button = window().item(u("cmdFromTrainDoc_2"));
    EXPECT_TRUE(button->isVisible());
    trigger("cmdFromTrainDoc_2");
    Rolvex::PackageForm::setAnswerer({});
    // The globals are reset before the remaining checks, so that later tests do not find a
    // declaration still tied to package 12.
    mdlRolvex::gDocPackageNd().clear();
    mdlRolvex::gDocPackageId() = 0;
    EXPECT_EQ(listed, QStringList {u("СМГС-5")});
    EXPECT_EQ(mdlRolvex::GetTrainState(), nullptr) << "the state is left as it was found";
}

} // namespace
