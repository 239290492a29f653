/*
 * Covers choosing files and folders through zavUtilities, with the dialogs replaced by pickers set
 * on FileDialogSeam. A picker records what it was asked and returns a prepared answer; the tests
 * check how the request is translated on the way in and how the answer is joined, completed with a
 * slash or rejected on the way out. An empty answer stands for a cancelled dialog throughout.
 */
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/FileChoice.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Provides a real, writable folder for the tests that check access to the disk.
class FileChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = home.filePath(QStringLiteral("work"));
        QDir().mkpath(root);
    }
    // Pickers are process-wide and those set in the tests refer to local variables by reference,
    // so they must be removed before another test can call them.
    void TearDown() override
    {
        FileDialogSeam::setFolderPicker({});
        FileDialogSeam::setFilesPicker({});
    }

    TempHome home;
    QString root;
};

} // namespace

TEST_F(FileChoiceTest, OpenMultiSelectJoinsTheChosenNamesAndSplitsThemBack)
{
    QString seenFilter;
    bool seenMulti = false;
    // The picker captures this list by reference, so assigning to it later changes the answer
    // without setting a new picker.
    QStringList chosen = {root + QStringLiteral("/a.xml"), root + QStringLiteral("/b.xml")};
    FileDialogSeam::setFilesPicker([&](const QString &, const QString &, const QString &filter, bool multi) {
        seenFilter = filter;
        seenMulti = multi;
        return chosen;
    });
    FileDialogSeam::OpenRequest dialog;
    dialog.Filter = QStringLiteral("Документы|*.xml;*.XML|Все файлы|*.*");
    ASSERT_TRUE(zavUtilities::ShowOpenMultiSelect(dialog));
    // The comparison requires all bits of the mask to be set by the call and ignores other flags.
    EXPECT_EQ(dialog.Flags & 0x280200, 0x280200);
    EXPECT_EQ(dialog.MaxFileSize, 32767);
    EXPECT_TRUE(seenMulti);
    // Pairs split by "|" become Qt's form: patterns move into brackets with spaces for semicolons,
    // filters are joined by ";;", and *.* turns into a plain *.
    EXPECT_EQ(seenFilter, QStringLiteral("Документы (*.xml *.XML);;Все файлы (*)"));
    // Several files are packed into one string as the folder followed by bare names, with a zero
    // character between them; splitting puts the folder back before each name.
    EXPECT_EQ(dialog.FileName, root + QChar(0) + QStringLiteral("a.xml") + QChar(0) + QStringLiteral("b.xml"));
    EXPECT_EQ(zavUtilities::SplitMultiSelectFileNames(dialog.FileName), chosen);

    // A single choice must survive the same round trip and come back as one full path.
    chosen = {root + QStringLiteral("/only.xml")};
    ASSERT_TRUE(zavUtilities::ShowOpenMultiSelect(dialog));
    EXPECT_EQ(zavUtilities::SplitMultiSelectFileNames(dialog.FileName), chosen);

    chosen = {};
    EXPECT_FALSE(zavUtilities::ShowOpenMultiSelect(dialog));
    // A cancel also empties FileName, so the choice from the previous call cannot be taken for a
    // new one.
    EXPECT_EQ(dialog.FileName, QString());
}

TEST_F(FileChoiceTest, OpenMultiSelectAsksForFewerFilesWhenTheNamesDoNotFit)
{
    ScriptedAnswerer answers;
    QStringList many;
    // Each name has 36 characters and needs a separator, so 1000 of them take about 37000, more
    // than the limit of 32767.
    for (int n = 0; n < 1000; ++n)
        many.append(root + QStringLiteral("/a_rather_long_document_name_%1.xml").arg(n, 4, 10, QLatin1Char('0')));
    FileDialogSeam::setFilesPicker([&](const QString &, const QString &, const QString &, bool) { return many; });
    FileDialogSeam::OpenRequest dialog;
    EXPECT_FALSE(zavUtilities::ShowOpenMultiSelect(dialog));
    EXPECT_EQ(dialog.FileName, QString());
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Попробуйте выбрать меньшее количество файлов.")});
}

// The second call finds the prepared answers used up and gets an empty string, which stands for a
// cancel. It also shows the defaults: an empty start becomes the system folder, and the first
// call, given no title, gets the standard one.
TEST_F(FileChoiceTest, BrowseForFolderGivesTheChosenFolderOrNothing)
{
    QStringList titles, starts;
    QStringList answers = {root + QStringLiteral("/Chosen")};
    FileDialogSeam::setFolderPicker([&](const QString &title, const QString &start) {
        titles.append(title);
        starts.append(start);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    EXPECT_EQ(zavUtilities::BrowseForFolder(QStringLiteral("/start")), root + QStringLiteral("/Chosen/"));
    EXPECT_EQ(zavUtilities::BrowseForFolder(QString(), QStringLiteral("Папка архива")), QString());
    EXPECT_EQ(titles, QStringList({QStringLiteral("Выбор папки"), QStringLiteral("Папка архива")}));
    EXPECT_EQ(starts, QStringList({QStringLiteral("/start"), zavUtilities::SystemDirectory()}));
}

// The folder that does not exist cannot take a file, so the user is told its name and asked again;
// the second answer, an existing folder, is accepted. The picker has exactly two answers, so a
// third request would take from an empty list.
TEST_F(FileChoiceTest, BrowseForFolderWithWriteCheckAsksAgainForAFolderThatTakesNoFile)
{
    ScriptedAnswerer boxes;
    const QString missing = root + QStringLiteral("/nowhere");
    QStringList answers = {missing, root};
    FileDialogSeam::setFolderPicker([&](const QString &, const QString &) { return answers.takeFirst(); });
    EXPECT_EQ(zavUtilities::BrowseForFolder(QStringLiteral("/start"), QString(), true), root + QLatin1Char('/'));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Диск защищен от записи или нет доступа на запись (")
                                          + missing + QStringLiteral("/)")});
}

// The old text of the box is the start folder. The chosen folder gets its closing slash but keeps
// its letters as they are, and a cancel leaves the box unchanged. MixedCase is not created on disk
// here, and the choice is still taken.
TEST_F(FileChoiceTest, PickFolderIntoControlWritesTheFolderKeepingItsCase)
{
    QLineEdit box;
    box.setText(QStringLiteral("/Old/Place/"));
    QString start;
    QString answer = root + QStringLiteral("/MixedCase");
    FileDialogSeam::setFolderPicker([&](const QString &, const QString &from) {
        start = from;
        return answer;
    });
    EXPECT_TRUE(zavUtilities::PickFolderIntoControl(&box, false));
    EXPECT_EQ(start, QStringLiteral("/Old/Place/"));
    EXPECT_EQ(box.text(), root + QStringLiteral("/MixedCase/"));
    answer.clear();
    EXPECT_FALSE(zavUtilities::PickFolderIntoControl(&box, false));
    EXPECT_EQ(box.text(), root + QStringLiteral("/MixedCase/"));
    EXPECT_FALSE(zavUtilities::PickFolderIntoControl(nullptr, false));
}

// With no screen to show a dialog on and no picker set, the seam has to return at once as if
// cancelled; waiting for a user would hang the run.
TEST(FileDialogSeam, OffscreenWithoutAPickerAnswersCancelled)
{
    EXPECT_EQ(FileDialogSeam::pickFolder(QStringLiteral("Выбор папки"), QStringLiteral("/")), QString());
    EXPECT_EQ(FileDialogSeam::pickOpenFiles(QStringLiteral("Открыть"), QStringLiteral("/"), QString(), true), QStringList());
}
