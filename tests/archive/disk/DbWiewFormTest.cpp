/*
 * Drives the DBF viewer window over real files in a temporary folder and checks what it lists,
 * shows, asks and saves. The fixture sets the global disk path and the system database first,
 * because the window builds its file list and opens the first file while it is being constructed.
 * A test then selects a row of lstFiles and calls OpenSelectedFile; leaving or closing an edited
 * file raises the save question, so the scripted answer has to be pushed before that step. Results
 * are read from the widgets or from the DBF on disk.
 */
#include "archive/disk/DbWiewForm.h"

#include "platform/dbf/DbfFile.h"

#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/frmListMessages.h"

#include "support/DbfFixture.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Cycles through the alphabet so that a lost or misplaced part of a long column shows as a break
// in the sequence. 600 characters are 23 full alphabets and two more letters, so the text ends in
// "ab".
QByteArray letters(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += char('a' + i % 26);
    return text;
}

class DbWiewFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(home.path()).mkdir(QStringLiteral("disk"));
        QDir(home.path()).mkdir(QStringLiteral("sys"));
        // The trailing slash matters: the tests append file names directly to this string, and the
        // window's DiskFileName is compared with the result.
        folder = home.filePath(QStringLiteral("disk")) + QLatin1Char('/');
        gSystemDir = home.filePath(QStringLiteral("sys"));
        gDiskPath = folder;
        gWorkPlace = QStringLiteral("00");
        // The descriptions of the journals' disk sets come from the system database.
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), home.filePath(QStringLiteral("SYSQEN.db"))));
        ASSERT_TRUE(system.open(home.filePath(QStringLiteral("SYSQEN.db"))));
        AppDatabases::setSystem(&system);
    }
    // The global pointer is reset here because the database it points to is a member of the
    // fixture and is destroyed right after this step.
    void TearDown() override
    {
        AppDatabases::setSystem(nullptr);
        gDiskPath.clear();
    }

    void writeFiles()
    {
        // A record is one deletion mark followed by the fixed-width fields: a space, then 001,
        // abcd, 11, 22 and 33.
        DbfFixture::write(folder + "A.DBF", DbfFixture::image({{"ND", 'C', 3, 0}, {"NAME", 'C', 4, 0}, {"G33", 'C', 2, 0},
                                                               {"G34", 'C', 2, 0}, {"G35", 'C', 2, 0}},
                                                              {" 001abcd112233"}));
        // A character column wider than 255 keeps the high byte of its width in the decimals byte:
        // 2 * 256 + 88 = 600. The record is therefore the deletion mark, 600 letters and the three
        // characters of G32.
        DbfFixture::write(folder + "BIG.DBF",
                          DbfFixture::image({{"G31", 'C', 88, 2}, {"G32", 'N', 3, 0}}, {" " + letters(600) + "  1"}));
    }

    QListWidget *list(DbWiewForm &form, const char *name)
    {
        return form.findChild<QListWidget *>(QString::fromLatin1(name));
    }

    // Shows the entry of the file list and edits G32 of the first record.
    void openAndEdit(DbWiewForm &form, int entry)
    {
        list(form, "lstFiles")->setCurrentRow(entry);
        form.OpenSelectedFile();
        auto *grid = form.findChild<TDBGrid *>(QStringLiteral("tdbgData"));
        Recordset *rs = grid->recordset();
        ASSERT_TRUE(rs && rs->edit());
        ASSERT_TRUE(rs->setValue(QStringLiteral("G32"), 9));
        ASSERT_TRUE(rs->update());
        // The edit went through the recordset and not through the grid, so the grid's signal is
        // emitted by hand. Column 3 is G32, because the three parts of G31 occupy columns 0 to 2.
        Q_EMIT grid->AfterColEdit(3);
    }

    TempHome home;
    ScriptedAnswerer answers;
    Database system;
    QString folder;
};

TEST_F(DbWiewFormTest, FolderWithoutDataFilesShowsTheSingleEntry)
{
    DbWiewForm form;
    ASSERT_EQ(list(form, "lstFiles")->count(), 1);
    EXPECT_EQ(list(form, "lstFiles")->item(0)->text(), DbWiewForm::emptyFolderEntry());
    // The placeholder can be selected like a file, but opening it must leave the file name empty
    // and raise no message.
    list(form, "lstFiles")->setCurrentRow(0);
    form.OpenSelectedFile();
    EXPECT_TRUE(form.DiskFileName.isEmpty());
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(DbWiewFormTest, LongColumnIsShownInPartsAndSavedWholeWhenAnsweredYes)
{
    writeFiles();
    DbWiewForm form;
    ASSERT_EQ(list(form, "lstFiles")->count(), 2);
    // Nothing has been selected yet: the constructor itself has opened the first entry.
    EXPECT_EQ(form.DiskFileName, folder + "A.DBF");
    openAndEdit(form, 1);
    EXPECT_EQ(form.DiskFileName, folder + "BIG.DBF");
    QStringList fields;
    for (int i = 0; i < list(form, "lstFields")->count(); ++i)
        fields << list(form, "lstFields")->item(i)->text();
    EXPECT_EQ(fields, (QStringList {QStringLiteral("G31"), QStringLiteral("G31______1"), QStringLiteral("G31______2"),
                                    QStringLiteral("G32")}));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblCounter"))->text(), QStringLiteral("Запись 1 : Всего 1"));

    // The answer is queued before the other file is opened, since OpenSelectedFile asks about the
    // edited one before it moves on.
    answers.push(MessageSeam::Yes);
    list(form, "lstFiles")->setCurrentRow(0);
    form.OpenSelectedFile();
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Сохранить изменения в файле на диске ?")});
    DbfFile saved;
    ASSERT_TRUE(saved.load(folder + "BIG.DBF"));
    ASSERT_EQ(saved.columns().size(), 2);
    // One column of 600 and not three: the parts exist only in the view and are joined again when
    // the file is saved. The edited 9 replaces the 1 the fixture wrote.
    EXPECT_EQ(saved.columns().at(0).width, 600);
    EXPECT_EQ(saved.value(0, 0).toString().toLatin1(), letters(600));
    EXPECT_EQ(saved.value(0, 1).toInt(), 9);
}

// A file of a journal's disk set comes first, under the set's description of it.
TEST_F(DbWiewFormTest, TheFilesOfTheDiskSetsComeFirstUnderTheirDescriptions)
{
    writeFiles();
    DbfFixture::write(folder + "decl01.dbf", DbfFixture::image({{"G07", 'C', 8, 0}}, {" 0000001"}));
    DbWiewForm form;
    ASSERT_EQ(list(form, "lstFiles")->count(), 3);
    const QString first = list(form, "lstFiles")->item(0)->text();
    EXPECT_TRUE(first.endsWith(QStringLiteral(" (decl01.dbf)"))) << first.toStdString();
    // Being longer than the bare suffix proves that a description was found; its wording is left
    // to the system database.
    EXPECT_GT(first.size(), QStringLiteral(" (decl01.dbf)").size());
    EXPECT_EQ(list(form, "lstFiles")->item(1)->text(), QStringLiteral("A.DBF"));
    EXPECT_EQ(list(form, "lstFiles")->item(2)->text(), QStringLiteral("BIG.DBF"));
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(DbWiewFormTest, AnsweringNoLeavesTheFileUnchanged)
{
    writeFiles();
    // The whole file is compared byte by byte, so even a rewrite with equal values but a different
    // header would be noticed.
    const QByteArray before = DbfFixture::read(folder + "BIG.DBF");
    DbWiewForm form;
    openAndEdit(form, 1);
    answers.push(MessageSeam::No);
    list(form, "lstFiles")->setCurrentRow(0);
    form.OpenSelectedFile();
    EXPECT_EQ(DbfFixture::read(folder + "BIG.DBF"), before);
    EXPECT_FALSE(form.isChanged());
}

TEST_F(DbWiewFormTest, ClosingSavesTheShownFileAndKeepsTheFolder)
{
    writeFiles();
    DbfFixture::write(folder + "EMPTY.DBF", DbfFixture::image({{"ND", 'C', 3, 0}}, {}));
    DbWiewForm form;
    // The entries are A.DBF, BIG.DBF and EMPTY.DBF, so row 2 is the file with columns but no
    // records.
    list(form, "lstFiles")->setCurrentRow(2);
    form.OpenSelectedFile();
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblCounter"))->text(), QStringLiteral("Файл не содержит записей"));
    openAndEdit(form, 1);
    // Emptied after the file was opened, so that the folder found at the end can only have been
    // put back by closing the window.
    gDiskPath.clear();
    answers.push(MessageSeam::Yes);
    form.close();
    DbfFile saved;
    ASSERT_TRUE(saved.load(folder + "BIG.DBF"));
    EXPECT_EQ(saved.value(0, 1).toInt(), 9);
    EXPECT_EQ(gDiskPath, folder);
}

TEST_F(DbWiewFormTest, TypingInTheFieldListFindsAField)
{
    writeFiles();
    DbWiewForm form;
    QListWidget *fields = list(form, "lstFields");
    // The fields are ND, NAME, G33, G34 and G35. The search ignores case and stops at the first
    // match, so "g3" lands on G33; Return then goes on to the next match.
    QTest::keyClicks(fields, QStringLiteral("g3"));
    EXPECT_EQ(fields->currentItem()->text(), QStringLiteral("G33"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblFastSearch"))->text(), QStringLiteral("g3"));
    QTest::keyClick(fields, Qt::Key_Return);
    EXPECT_EQ(fields->currentItem()->text(), QStringLiteral("G34"));
    // G34 has index 3 of 0 to 4, one of the last two entries, so Return stays there although G35
    // also matches.
    QTest::keyClick(fields, Qt::Key_Return);
    EXPECT_EQ(fields->currentItem()->text(), QStringLiteral("G34")) << "nothing on one of the last two entries";
    // One Backspace for each typed character empties the search text; otherwise the next letter
    // would be appended to "g3". The "a" then finds NAME, which shows that a match may lie inside
    // a name.
    QTest::keyClick(fields, Qt::Key_Backspace);
    QTest::keyClick(fields, Qt::Key_Backspace);
    QTest::keyClicks(fields, QStringLiteral("a"));
    EXPECT_EQ(fields->currentItem()->text(), QStringLiteral("NAME"));
}

} // namespace


namespace {

TEST(DbWiewFormLayout, FlexibleControlTakesWhatRemains)
{
    QWidget parent;
    QWidget a(&parent), b(&parent), c(&parent);
    a.setGeometry(0, 5, 100, 20);
    b.setGeometry(0, 5, 50, 20);
    c.setGeometry(0, 5, 70, 20);
    // Controls are placed from 10 with gaps of 30 inside a width of 500, and the one at index 1
    // stretches. It gets 500 - 100 - 70 - 2 * 30 = 270, which puts the third at 140 + 270 + 30 =
    // 440. Top and height are kept.
    DbWiewForm::LayoutControls(false, 30, 10, 500, 1, {&a, &b, &c});
    EXPECT_EQ(a.geometry(), QRect(10, 5, 100, 20));
    EXPECT_EQ(b.geometry(), QRect(140, 5, 500 - 100 - 70 - 60, 20));
    EXPECT_EQ(c.geometry(), QRect(140 + 270 + 30, 5, 70, 20));

    // Here 150 - 100 - 70 - 60 is negative. The start of 0 would have moved the first control, so
    // its unchanged left edge of 10 shows that nothing was applied.
    DbWiewForm::LayoutControls(false, 30, 0, 150, 1, {&a, &b, &c});
    EXPECT_EQ(a.geometry(), QRect(10, 5, 100, 20)) << "nothing remains: nothing moves";
}

// A file whose header counts more records than it holds and with a number
// cell that is no number is shown with what it holds; the viewer lists both
// under the name of the file on disk, not of its working copy.
TEST_F(DbWiewFormTest, WhatAFileHoldsThatCannotBeReadIsListedWhenItIsShown)
{
    // The last argument is the record count put into the header, 3 against the two records given.
    // In the second record G32 holds "2x ", which is reported trimmed.
    DbfFixture::write(folder + "A.DBF", DbfFixture::image({{"ND", 'C', 3, 0}, {"G32", 'N', 3, 0}},
                                                          {" 001  1", " 0022x "}, 0x26, 3));
    QStringList listed;
    // Installed before the window exists, because the first file is read during construction, and
    // removed right after it, because the callback holds a reference to a local list.
    frmListMessages::setAnswerer([&](frmListMessages &messages) { listed << messages.Text1->toPlainText().split('\n'); });
    DbWiewForm form;
    frmListMessages::setAnswerer({});
    EXPECT_EQ(form.DiskFileName, folder + "A.DBF");
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblCounter"))->text(), QStringLiteral("Запись 1 : Всего 2"));
    const QString file = QStringLiteral("Файл ") + folder + QStringLiteral("A.DBF");
    EXPECT_EQ(listed, (QStringList {file + QStringLiteral(": в заголовке указано записей: 3, в файле полных записей: 2; прочитано: 2."),
                                    file + QStringLiteral(", запись 2, поле G32: значение \"2x\" не является числом и не прочитано.")}));
    // The findings go to the list window alone; no message box is raised for them.
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

} // namespace
