#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/frmAskParams.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

// Marks the row of the number in the journal chooser.
void chooseNumber(ChoiceDocForm &chooser, const QString &nd)
{
    Recordset *rs = chooser.data().recordset.get();
    const int field = rs ? rs->fieldIndex(QStringLiteral("ND")) : -1;
    for (int row = 0; field >= 0 && row < rs->recordCount(); ++row)
        if (rs->valueAt(row, field).toString() == nd)
            chooser.grid()->setRow(row);
}

using ExternalArchive = ProgramHome;

// "Создать" makes the external archive, "Записать во внешний архив" copies the
// declaration there and "Прочитать из внешнего архива" brings it back as a new
// document; the copies name each other in ExternalND.
TEST_F(ExternalArchive, ADeclarationGoesIntoANewExternalArchiveAndComesBack)
{
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    closeDocumentWindows();
    const QString folder = home.filePath(QStringLiteral("ext")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString kept = gExternalArchiveDir;
    gExternalArchiveDir = folder;

    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    trigger("mnuExtArcServ_0");
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("QEN.db"))) << answers.texts().join('|').toStdString();
    EXPECT_EQ(answers.texts().last(), u("Внешний архив создан."));

    answers.push(MessageSeam::OK);
    EXPECT_TRUE(answerChooser("mnuExternalLocal_0", [&](ChoiceDocForm &chooser) { chooseNumber(chooser, nd); }));
    const QString external = stored(QStringLiteral("SELECT ExternalND FROM QENPRIM WHERE ND = ?"), {nd}).toString();
    ASSERT_FALSE(external.isEmpty()) << answers.texts().join('|').toStdString();
    EXPECT_EQ(answers.texts().last(), u("Декларации записаны во внешний архив под номерами:\n") + external);

    answers.push(MessageSeam::OK);
    EXPECT_TRUE(answerChooser("mnuArcExternalExchange_1", [&](ChoiceDocForm &chooser) { chooseNumber(chooser, external); }));
    EXPECT_EQ(count(QStringLiteral("SELECT ND FROM QENPRIM WHERE ExternalND = ? AND ND <> ?"), {external, nd}), 1)
        << answers.texts().join('|').toStdString();
    // The window goes on to the copy read.
    EXPECT_EQ(count(QStringLiteral("SELECT ND FROM QENPRIM WHERE ND = ? AND ExternalND = ?"), {gLastAddedNd, external}), 1);
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join('|').toStdString();
    gExternalArchiveDir = kept;
}

} // namespace

namespace {

using Migration2005 = ProgramHome;

// "Рабочий архив" of the migration menu copies the old journals of a
// pre-2005 archive into the current ones, once, after a backup.
TEST_F(Migration2005, TheMenuMigratesTheOldJournalsOfTheWorkingArchiveOnce)
{
    QString script = SchemaTemplates::scriptFor(QStringLiteral("QEN_2004"));
    script = script.mid(script.indexOf(QStringLiteral("CREATE TABLE TIR_EK")));
    script = script.left(script.indexOf(QStringLiteral("INSERT INTO Config")));
    ASSERT_TRUE(gArchiveDb->executeScript(script));
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("UPDATE Config SET Migration2005 = 0")));
    for (int item : {1, 2})
        ASSERT_TRUE(gArchiveDb->executeScript(
            QStringLiteral("INSERT INTO TIR_EK (ND, G32, G312) VALUES ('10210000/010104/0100012', ?1, 'ЧАЙ')"), {item}));
    gArchiveDb->schemaChanged();

    frmAskParams::setAnswerer([](frmAskParams &form) { form.OKButton->click(); });
    answers.push(MessageSeam::OK);
    trigger("mnuMigrate2005Arc");
    settle();
    frmAskParams::setAnswerer({});
    EXPECT_TRUE(answers.texts().contains(u("Рабочий архив.\nМиграция завершена.")))
        << answers.texts().join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT ND FROM jTIR_XX WHERE ND = '10210000/010104/0100001'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ND FROM jGDS_XX")), 2);
    EXPECT_EQ(stored(QStringLiteral("SELECT Migration2005 FROM Config")).toInt(), 1);

    // again from the menu, confirmed: nothing is added twice
    answers.push(MessageSeam::Yes);
    trigger("mnuMigrate2005Arc");
    settle();
    EXPECT_EQ(count(QStringLiteral("SELECT ND FROM jTIR_XX")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ND FROM jGDS_XX")), 2);
}

} // namespace
