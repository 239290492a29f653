#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "foundation/db/Recordset.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFile>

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
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join('|').toStdString();
    gExternalArchiveDir = kept;
}

} // namespace
