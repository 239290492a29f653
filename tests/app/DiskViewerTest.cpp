/*
 * Two tests write small DBF files into an "exchange" folder under the test's home directory, drive
 * the program through its menu, and compare the captions it shows with exact texts. The windows
 * are handled by callbacks installed before the menu item is triggered, which copy what is shown
 * into local lists. The expectations run after the menu command returns, on those copies, so no
 * window has to be open by then. Callbacks are reset after use because they are not tied to one
 * test.
 */
#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/disk/DbWiewForm.h"
#include "foundation/db/Database.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/UtilitiesSettings.h"
#include "foundation/ui/FileDialogSeam.h"
#include "support/DbfFixture.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTimer>

namespace {

// A list name that is not found gives an empty result rather than a crash, so the mismatch
// surfaces in the caller's comparison.
QStringList entries(DbWiewForm &form, const char *list)
{
    QStringList texts;
    auto *widget = form.findChild<QListWidget *>(QString::fromLatin1(list));
    for (int i = 0; widget && i < widget->count(); ++i)
        texts << widget->item(i)->text();
    return texts;
}

// A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
void translate(const char *file, const char *field, const char *meaning)
{
    Database system;
    ASSERT_TRUE(system.open(Utilities::SystemDatabasePath()));
    ASSERT_TRUE(system.executeScript(
        QStringLiteral("INSERT INTO ARM_TI_Translation (FILENAME, FieldName, Translation) VALUES (?1, ?2, ?3)"),
        {QString::fromLatin1(file), QString::fromLatin1(field), QString::fromUtf8(meaning)}));
}

} // namespace

// "Просмотр на диске" lists the files of a journal's set under their
// descriptions beside the folder's other files, and shows the columns of the
// goods file of a declaration with the meanings the system data ships.
TEST_F(ProgramHome, TheDiskViewerNamesTheSetsFilesAndTheirColumns)
{
    const QString folder = home.filePath(QStringLiteral("exchange"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The leading space is the DBF mark of a record that is not deleted. The fields follow without
    // separators, so each must fill its width: 1 + 10 + 10 + 20 = 41 bytes, with "STANKI" padded
    // by 14 spaces.
    const QByteArray record = " 0000000001" + QByteArray("8458110000") + QByteArray("STANKI").leftJustified(20, ' ');
    DbfFixture::write(folder + QStringLiteral("/DOBL01.DBF"),
                      DbfFixture::image({{"ND", 'C', 10, 0}, {"G33", 'C', 10, 0}, {"G312", 'C', 20, 0}}, {record}));
    DbfFixture::write(folder + QStringLiteral("/OTHER.DBF"), DbfFixture::image({{"NAME", 'C', 4, 0}}, {" abcd"}));
    ASSERT_FALSE(newDocument(0).isEmpty());
    closeDocumentWindows();
    gDiskPath = folder + QLatin1Char('/');

    QStringList files;
    QStringList fields;
    // The callback writes to this test's locals by reference, so it must be removed before they go
    // out of scope.
    DbWiewForm::setAnswerer([&](DbWiewForm &form) {
        files = entries(form, "lstFiles");
        fields = entries(form, "lstFields");
        form.CloseView();
    });
    trigger("mnuFileDiskView");
    DbWiewForm::setAnswerer({});
    EXPECT_EQ(files, QStringList({u("ВТТ ЭК: товары (DOBL01.DBF)"), QStringLiteral("OTHER.DBF")}));
    // A column without a meaning keeps its bare name, as ND does here.
    EXPECT_EQ(fields, QStringList({QStringLiteral("ND"), u("G33 (Код товара)"), u("G312 (Описание товара)")}));
    EXPECT_EQ(gDiskPath, folder + QLatin1Char('/'));
    // The path is global and would otherwise carry over into later tests.
    gDiskPath.clear();
}

// "Прочитать с диска" shows the documents of a main file under the meanings
// of its columns, the archive number under "Внутренний номер".
TEST_F(ProgramHome, TheDocumentsOfAFileReadFromDiskAreListedUnderTheirColumnsMeanings)
{
    const QString folder = home.filePath(QStringLiteral("exchange"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/DECL01.DBF");
    DbfFixture::write(file, DbfFixture::image({{"ND", 'C', 10, 0}, {"G07", 'C', 10, 0}, {"G022", 'C', 10, 0}},
                                              {" 0000000001" + QByteArray("1021000001") + QByteArray("VEKTOR    ")}));
    // This meaning differs from the "Внутренний номер" expected below, so that caption cannot come
    // from this row.
    translate("DECL01", "ND", "Номер в файле");
    ASSERT_FALSE(newDocument(0).isEmpty());
    closeDocumentWindows();

    FileDialogSeam::setFilesPicker([file](const QString &, const QString &, const QString &, bool) {
        return QStringList {file};
    });
    QStringList captions;
    const bool shown = answerChooser("mnuFileDiskRead", [&captions](ChoiceDocForm &chooser) {
        for (int i = 0; i < chooser.grid()->ColumnCount(); ++i)
            if (chooser.grid()->Columns(i).Visible())
                captions << chooser.grid()->Columns(i).Caption();
    }, false);
    EXPECT_TRUE(shown) << "the journal chooser was not shown";
    FileDialogSeam::setFilesPicker({});
    EXPECT_TRUE(captions.contains(u("G022 (Наименование отправителя)"))) << captions.join(u("|")).toStdString();
    EXPECT_TRUE(captions.contains(u("G07 (Справочный номер)")));
    EXPECT_TRUE(captions.contains(u("Внутренний номер")));
}
