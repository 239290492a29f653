#include "ProgramHome.h"

#include "archive/dbf/DbWiewForm.h"
#include "foundation/db/Database.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/DbfFixture.h"

#include <QDir>
#include <QListWidget>

namespace {

QStringList entries(DbWiewForm &form, const char *list)
{
    QStringList texts;
    auto *widget = form.findChild<QListWidget *>(QString::fromLatin1(list));
    for (int i = 0; widget && i < widget->count(); ++i)
        texts << widget->item(i)->text();
    return texts;
}

} // namespace

// "Просмотр на диске" lists the files of a journal's set under their
// descriptions beside the folder's other files, and shows the columns of the
// goods file of a declaration with their meanings from the system data.
TEST_F(ProgramHome, TheDiskViewerNamesTheSetsFilesAndTheirColumns)
{
    const QString folder = home.filePath(QStringLiteral("exchange"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray record = " 0000000001" + QByteArray("8458110000") + QByteArray("STANKI").leftJustified(20, ' ');
    DbfFixture::write(folder + QStringLiteral("/DOBL01.DBF"),
                      DbfFixture::image({{"ND", 'C', 10, 0}, {"G33", 'C', 10, 0}, {"G312", 'C', 20, 0}}, {record}));
    DbfFixture::write(folder + QStringLiteral("/OTHER.DBF"), DbfFixture::image({{"NAME", 'C', 4, 0}}, {" abcd"}));
    {
        Database system;
        ASSERT_TRUE(system.open(Utilities::SystemDatabasePath()));
        ASSERT_TRUE(system.executeScript(
            QStringLiteral("INSERT INTO ARM_TI_Translation (FILENAME, FieldName, Translation) VALUES (?1, ?2, ?3)"),
            {QStringLiteral("DOBL"), QStringLiteral("G33"), u("Код товара")}));
    }
    ASSERT_FALSE(newDocument(0).isEmpty());
    closeDocumentWindows();
    gDiskPath = folder + QLatin1Char('/');

    QStringList files;
    QStringList fields;
    DbWiewForm::setAnswerer([&](DbWiewForm &form) {
        files = entries(form, "lstFiles");
        fields = entries(form, "lstFields");
        form.CloseView();
    });
    trigger("mnuFileDiskView");
    DbWiewForm::setAnswerer({});
    EXPECT_EQ(files, QStringList({u("ВТТ ЭК: товары (DOBL01.DBF)"), QStringLiteral("OTHER.DBF")}));
    EXPECT_EQ(fields, QStringList({QStringLiteral("ND"), u("G33 (Код товара)"), QStringLiteral("G312")}));
    EXPECT_EQ(gDiskPath, folder + QLatin1Char('/'));
    gDiskPath.clear();
}
