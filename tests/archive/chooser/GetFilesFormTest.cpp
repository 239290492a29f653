/*
 * Runs the file chooser against a real folder of small files. GetFiles opens the form, the
 * answerer script plays the user, and the return value, dir and files show the outcome. A
 * confirmed choice writes both dir and files, while a cancelled or empty one leaves the caller's
 * values as they were. ParseFilter, which splits the filter text into captions and patterns, is
 * also tested by itself.
 */
#include "archive/chooser/GetFilesForm.h"

#include "foundation/registry/RegistryStore.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GetFilesFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        folder = home.filePath(QStringLiteral("rates"));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
        // Names in both cases show whether matching and sorting ignore case. The dot file and the
        // read-only file serve the test of the listing switches.
        for (const char *name : {"val0312.txt", "VAL0412.TXT", "other.txt", "book.xls", ".hidden.txt", "readonly.txt"}) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QFile::setPermissions(folder + QStringLiteral("/readonly.txt"), QFile::ReadOwner);
    }

    void TearDown() override
    {
        // The scripts capture locals of the test by reference, so the static answerer is cleared
        // before the next test.
        GetFilesForm::setAnswerer(nullptr);
        RegistryStore::instance().reload();
    }

    static QStringList names(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    TempHome home;
    QString folder;
    ScriptedAnswerer answers;
};

} // namespace

TEST_F(GetFilesFormTest, FilterEntriesAreReadOneByOne)
{
    struct Case
    {
        QString filter;
        QStringList captions, patterns;
    };
    // An empty filter falls back to all files. In the third case нет шаблона has no pattern and
    // без черты has no bar, so both are dropped, while |*.txt has no caption and shows its pattern
    // instead.
    const QList<Case> cases {
        {"", {"Все файлы (*.*)"}, {"*.*"}},
        {"Файлы Excel |*.xls", {"Файлы Excel "}, {"*.xls"}},
        {"нет шаблона|;без черты;|*.txt;Валюты|val*.txt", {"*.txt", "Валюты"}, {"*.txt", "val*.txt"}},
    };
    for (const Case &c : cases) {
        QStringList captions, patterns;
        GetFilesForm::ParseFilter(c.filter, captions, patterns);
        EXPECT_EQ(captions, c.captions) << c.filter.toStdString();
        EXPECT_EQ(patterns, c.patterns) << c.filter.toStdString();
    }
}

TEST_F(GetFilesFormTest, SeveralFilesAreChosenInTheStartFolderWithThePatternInAnyCase)
{
    QStringList shown;
    GetFilesForm::setAnswerer([&](GetFilesForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Выбор файлов валют"));
        // isVisibleTo tells whether the list would appear along with the form, so the check does
        // not need the form on screen.
        EXPECT_TRUE(form.FileMultiSelect->isVisibleTo(&form));
        EXPECT_FALSE(form.FileSingleSelect->isVisibleTo(&form));
        EXPECT_EQ(form.cmbFilter->currentText(), QStringLiteral("Файлы валют (val*.txt)"));
        shown = names(form.FileMultiSelect);
        // The start file is passed as val0412.txt and still finds the name in capitals.
        EXPECT_EQ(form.FileMultiSelect->currentItem()->text(), QStringLiteral("VAL0412.TXT"));
        form.FileMultiSelect->item(0)->setSelected(true);
        form.FileMultiSelect->item(1)->setSelected(true);
        form.OKButton->click();
    });
    QString dir = folder;
    QStringList files;
    ASSERT_TRUE(GetFilesForm::GetFiles(dir, QStringLiteral("Выбор файлов валют"),
                                       QStringLiteral("Файлы валют (val*.txt)|val*.txt"), true, false, false, files,
                                       QStringLiteral("val0412.txt")));
    EXPECT_EQ(shown, (QStringList {"val0312.txt", "VAL0412.TXT"}));
    EXPECT_EQ(files, (QStringList {folder + "/val0312.txt", folder + "/VAL0412.TXT"}));
    // The folder went in without a trailing slash and comes back with one.
    EXPECT_EQ(dir, folder + QLatin1Char('/'));
}

TEST_F(GetFilesFormTest, ReadOnlyAndHiddenFilesAreListedOnlyWhenAllowed)
{
    QStringList plain, all;
    // The script presses no button, so GetFiles returns false and dir can serve the second call
    // unchanged.
    GetFilesForm::setAnswerer([&](GetFilesForm &form) { plain = names(form.FileSingleSelect); });
    QString dir = folder;
    QStringList files;
    EXPECT_FALSE(GetFilesForm::GetFiles(dir, QString(), QStringLiteral("Тексты|*.txt"), false, false, false, files));
    GetFilesForm::setAnswerer([&](GetFilesForm &form) { all = names(form.FileSingleSelect); });
    GetFilesForm::GetFiles(dir, QString(), QStringLiteral("Тексты|*.txt"), false, true, true, files);
    // The order ignores case; comparing by character code would put VAL0412.TXT before other.txt.
    EXPECT_EQ(plain, (QStringList {"other.txt", "val0312.txt", "VAL0412.TXT"}));
    EXPECT_EQ(all, (QStringList {".hidden.txt", "other.txt", "readonly.txt", "val0312.txt", "VAL0412.TXT"}));
}

TEST_F(GetFilesFormTest, OkWithoutASelectionTakesTheCurrentOrTheFirstFile)
{
    struct Case
    {
        bool multi;
        QString filter;
        bool expected;
        QString file;
    };
    // The script selects nothing, so OK falls back on the listed files: other.txt is the first
    // match for *.txt. No file matches *.dbf, so there is nothing to take and the call returns
    // false.
    const QList<Case> cases {
        {true, "|*.txt", true, "other.txt"},
        {false, "|*.xls", true, "book.xls"},
        {false, "|*.dbf", false, ""},
        {true, "|*.dbf", false, ""},
    };
    for (const Case &c : cases) {
        GetFilesForm::setAnswerer([](GetFilesForm &form) { form.OKButton->click(); });
        QString dir = folder;
        // The marker shows that a failed call leaves the list alone instead of clearing it.
        QStringList files {QStringLiteral("unchanged")};
        EXPECT_EQ(GetFilesForm::GetFiles(dir, QString(), c.filter, c.multi, false, false, files), c.expected)
            << c.filter.toStdString();
        EXPECT_EQ(files, QStringList {c.expected ? folder + QLatin1Char('/') + c.file : QStringLiteral("unchanged")});
        EXPECT_EQ(dir, c.expected ? folder + QLatin1Char('/') : folder);
    }
}

TEST_F(GetFilesFormTest, FoldersFiltersAndADoubleClickConfirm)
{
    // The temporary QFile closes at the end of the statement, leaving an empty file on disk before
    // the dialog lists the folder.
    QFile(folder + QStringLiteral("/sub/inner.xls")).open(QIODevice::WriteOnly);
    GetFilesForm::setAnswerer([&](GetFilesForm &form) {
        ASSERT_EQ(names(form.Dir1), (QStringList {"..", "sub"}));
        form.cmbFilter->setCurrentIndex(1);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand.
        Q_EMIT form.cmbFilter->activated(1);
        EXPECT_EQ(names(form.FileSingleSelect), QStringList {QStringLiteral("book.xls")});
        // Item 0 is the parent folder, so item 1 is sub. The Excel filter stays in force there,
        // and inner.xls is the one file listed.
        Q_EMIT form.Dir1->itemDoubleClicked(form.Dir1->item(1));
        EXPECT_EQ(form.currentFolder(), folder + QStringLiteral("/sub"));
        ASSERT_EQ(form.FileSingleSelect->count(), 1);
        Q_EMIT form.FileSingleSelect->itemDoubleClicked(form.FileSingleSelect->item(0));
    });
    QString dir = folder;
    QStringList files;
    ASSERT_TRUE(GetFilesForm::GetFiles(dir, QString(), QStringLiteral("Тексты|*.txt;Файлы Excel |*.xls"), false,
                                       false, false, files));
    EXPECT_EQ(files, QStringList {folder + QStringLiteral("/sub/inner.xls")});
    EXPECT_EQ(dir, folder + QStringLiteral("/sub/"));
}

TEST_F(GetFilesFormTest, AMissingStartFolderOrDriveChangesNothing)
{
    GetFilesForm::setAnswerer([&](GetFilesForm &form) {
        // The start folder does not exist, so the form opens in the home folder instead.
        EXPECT_EQ(form.currentFolder(), QDir::homePath());
        // Choosing a path that does not exist shows the message, keeps the current folder and does
        // not leave the box on the new entry.
        form.Drive1->addItem(home.filePath(QStringLiteral("no-such-drive")));
        answers.push(MessageSeam::OK);
        form.SelectDrive(form.Drive1->count() - 1);
        EXPECT_EQ(form.currentFolder(), QDir::homePath());
        EXPECT_NE(form.Drive1->currentIndex(), form.Drive1->count() - 1);
        form.CancelButton->click();
    });
    QString dir = home.filePath(QStringLiteral("missing"));
    QStringList files;
    EXPECT_FALSE(GetFilesForm::GetFiles(dir, QString(), QString(), false, false, false, files));
    EXPECT_EQ(dir, home.filePath(QStringLiteral("missing")));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Устройство не готово !")});
}

TEST_F(GetFilesFormTest, OneFilterEntryMayListSeveralKindsOfFile)
{
    QFile(folder + QStringLiteral("/new.XLSX")).open(QIODevice::WriteOnly);
    GetFilesForm::setAnswerer([&](GetFilesForm &form) {
        // A space separates patterns within one entry. new.XLSX comes in through *.xlsx, again
        // without regard to case.
        EXPECT_EQ(names(form.FileSingleSelect), (QStringList {QStringLiteral("book.xls"), QStringLiteral("new.XLSX")}));
        form.CancelButton->click();
    });
    QString dir = folder;
    QStringList files;
    EXPECT_FALSE(GetFilesForm::GetFiles(dir, QString(), QStringLiteral("Файлы Excel |*.xls *.xlsx"), false, false,
                                        false, files));
}
