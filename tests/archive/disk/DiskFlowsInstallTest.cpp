#include "DiskSetHome.h"

#include "archive/disk/DiskFlowsInstall.h"
#include "foundation/ui/FileDialogSeam.h"
#include "shell/app/MainWindowServices.h"

#include <QFileInfo>
#include <QWidget>

namespace {

class DiskFlowsInstallTest : public DiskSetHome
{
protected:
    void TearDown() override
    {
        FileDialogSeam::setFolderPicker({});
        MainServices().WriteDocumentsToDisk = {};
        MainServices().ReadDocsFromDisk = {};
        MainServices().ChooseDocumentNds = {};
        MainServices().ActiveDocumentForm = {};
        MainServices().SaveCurrentDocument = {};
        gDiskPath.clear();
        DiskSetHome::TearDown();
    }
};

TEST_F(DiskFlowsInstallTest, TheWriteCommandWritesTheChosenDocumentsIntoThePickedFolder)
{
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "INSERT INTO QENPRIM (ND, TypeQEN, G011) VALUES ('A1', 'ЭК', 'ЭК'), ('A2', 'ЭК', 'ЭК');"
        "INSERT INTO QENDOP (ND, G32) VALUES ('A1', 1), ('A2', 1);")));
    installDiskFlows();
    int chooserPurpose = -1;
    MainServices().ChooseDocumentNds = [&](int purpose, int, bool) {
        chooserPurpose = purpose;
        return QStringList {QStringLiteral("A1"), QStringLiteral("A2")};
    };
    QString asked;
    FileDialogSeam::setFolderPicker([&](const QString &title, const QString &) {
        asked = title;
        return folder;
    });
    ASSERT_TRUE(MainServices().WriteDocumentsToDisk());
    EXPECT_EQ(chooserPurpose, 1);
    EXPECT_EQ(asked, QStringLiteral("Записать на диск"));
    EXPECT_EQ(QDir(gDiskPath).absolutePath(), QDir(folder).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(inFolder(QStringLiteral("DECL01.DBF"))));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Запись на диск завершена"));

    // Cancelling the folder writes nothing.
    FileDialogSeam::setFolderPicker([](const QString &, const QString &) { return QString(); });
    const int shown = int(answers.texts().size());
    EXPECT_FALSE(MainServices().WriteDocumentsToDisk());
    EXPECT_EQ(answers.texts().size(), shown);
}

TEST_F(DiskFlowsInstallTest, WithADocumentOpenOnlyThatDocumentIsSavedAndWritten)
{
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('A1', 'ЭК'), ('A2', 'ЭК');")));
    CurrentDocument::Source source;
    source.docId = [] { return 0; };
    source.nd = [] { return QStringLiteral("A2"); };
    CurrentDocument::setSource(source);
    installDiskFlows();
    QWidget form;
    int saved = 0;
    MainServices().ActiveDocumentForm = [&](int) { return &form; };
    MainServices().SaveCurrentDocument = [&] { ++saved; };
    MainServices().ChooseDocumentNds = [](int, int, bool) -> QStringList {
        ADD_FAILURE() << "the chooser was opened";
        return {};
    };
    FileDialogSeam::setFolderPicker([&](const QString &, const QString &) { return folder; });
    ASSERT_TRUE(MainServices().WriteDocumentsToDisk());
    EXPECT_EQ(saved, 1);
    Database scratch;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(scratch.open(home.filePath(QStringLiteral("check.db")), create));
    ASSERT_TRUE(DbfTables::LoadDbfIntoTable(scratch, QStringLiteral("T"), inFolder(QStringLiteral("DECL01.DBF"))));
    auto rs = Recordset::open(scratch, QStringLiteral("T"));
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->value(QStringLiteral("G07")).toString().trimmed(), QStringLiteral("A2"));
}

TEST_F(DiskFlowsInstallTest, TheReadCommandReadsTheChoiceIntoTheArchive)
{
    DbfFixture::write(inFolder(QStringLiteral("DECL01.DBF")),
                      DbfFixture::image(mainColumns(), {mainRecord(QStringLiteral("R1"), "20261220", QStringLiteral("ЭК"), "1", "F", QString(), "1")}));
    DbfFixture::write(inFolder(QStringLiteral("DOBL01.DBF")), DbfFixture::image(goodsColumns(), {}));
    installDiskFlows();
    MainWindowServices::DiskChoice choice;
    choice.numbers = {QStringLiteral("R1")};
    choice.database = folder;
    choice.fileTitle = QStringLiteral("DECL01.DBF");
    MainServices().ReadDocsFromDisk(choice);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G07 FROM QENPRIM")).toString(), QStringLiteral("R1"));
    EXPECT_TRUE(answers.texts().last().startsWith(QStringLiteral("Документы с диска скопированы в архив под номерами:")));
}

} // namespace
