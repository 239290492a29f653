/*
 * Runs the choice of documents from disk end to end: a scripted file dialog supplies a DBF, the
 * chooser lists its documents, and the accepted numbers are handed to the disk reader, which
 * stores them in the archive. Tests of the complete command let the chooser run modally and answer
 * it from a timer that must be started beforehand; others load the form directly and inspect its
 * recordset. The picker and the disk path are global, so TearDown resets them.
 */
#include "DiskSetHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/FileDialogSeam.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace {

// A set of three declarations (and their goods) in the exchange folder, read
// back through the disk reader's chooser.
class DiskChoiceTest : public DiskSetHome
{
protected:
    const DialogSeam::ModalRun modalRun; // the chooser is answered through its widgets
    void SetUp() override
    {
        DiskSetHome::SetUp();
        // R2 has a header but no goods, while R1 and R3 have one item each with different texts,
        // so goods attached to the wrong document would be noticed.
        DbfFixture::write(inFolder(QStringLiteral("DECL01.DBF")),
                          DbfFixture::image(mainColumns(),
                                            {mainRecord(QStringLiteral("R1"), "20261220", QStringLiteral("ЭК"), "1", "F", QStringLiteral("Первая"), "1"),
                                             mainRecord(QStringLiteral("R2"), "20261221", QStringLiteral("ЭК"), "2", "F", QStringLiteral("Вторая"), "1"),
                                             mainRecord(QStringLiteral("R3"), "20261222", QStringLiteral("ЭК"), "3", "F", QStringLiteral("Третья"), "1")}));
        DbfFixture::write(inFolder(QStringLiteral("DOBL01.DBF")),
                          DbfFixture::image(goodsColumns(),
                                            {goodsRecord(QStringLiteral("R1"), "1", "1.5", QStringLiteral("Стулья"), QString()),
                                             goodsRecord(QStringLiteral("R3"), "1", "2.5", QStringLiteral("Столы"), QString())}));
    }

    void TearDown() override
    {
        // The picker captures the fixture, so it has to be dropped before the fixture is
        // destroyed.
        FileDialogSeam::setFilesPicker({});
        gDiskPath.clear();
        DiskSetHome::TearDown();
    }

    // The picker answers with the file; the title asked is kept.
    void pickFile(const QString &path)
    {
        FileDialogSeam::setFilesPicker([this, path](const QString &title, const QString &, const QString &filter, bool) {
            askedTitle = title;
            askedFilter = filter;
            return path.isEmpty() ? QStringList() : QStringList {path};
        });
    }

    // What the chooser does once it is shown with its list (the file dialog
    // lets events run while the window is still loading).
    static void answerWith(const std::function<void(ChoiceDocForm &)> &act, int tries = 200)
    {
        QTimer::singleShot(5, [act, tries] {
            // The cast yields null when there is no modal window or it is another one, and the
            // attempt is then simply repeated.
            auto *form = qobject_cast<ChoiceDocForm *>(QApplication::activeModalWidget());
            if (form && form->isJournalLoaded())
                act(*form);
            else if (tries > 0)
                answerWith(act, tries - 1);
            else
                ADD_FAILURE() << "the chooser did not open with a list";
        });
    }

    static QStringList listed(ChoiceDocForm &form)
    {
        QStringList numbers;
        Recordset *rs = form.data().recordset.get();
        const int field = rs->fieldIndex(QStringLiteral("G07"));
        // Values come from fixed-width columns, so they are trimmed before they are compared.
        for (int row = 0; row < rs->recordCount(); ++row)
            numbers << rs->valueAt(row, field).toString().trimmed();
        return numbers;
    }

    static void mark(ChoiceDocForm &form, const QStringList &numbers)
    {
        Recordset *rs = form.data().recordset.get();
        const int field = rs->fieldIndex(QStringLiteral("G07"));
        // The numbers form the outer loop so that bookmarks are added in the order asked for and
        // not in the order of the rows; the test below expects R3 before R1.
        for (const QString &number : numbers)
            for (int row = 0; row < rs->recordCount(); ++row)
                if (rs->valueAt(row, field).toString().trimmed() == number)
                    form.grid()->SelBookmarksAdd(rs->bookmarkAt(row));
    }

    QString askedTitle;
    QString askedFilter;
};

TEST_F(DiskChoiceTest, TheReadCommandListsTheSetAndStoresTheMarkedDocumentsUnderNewNumbers)
{
    pickFile(inFolder(QStringLiteral("DECL01.DBF")));
    QStringList shown;
    answerWith([&shown](ChoiceDocForm &form) {
        shown = listed(form);
        mark(form, {QStringLiteral("R3"), QStringLiteral("R1")});
        form.AcceptChoice();
    });
    // The chooser hands back what the reader needs: the numbers, the folder as the database, and
    // the file name split into title and extension.
    ChoiceDocFormRuns::DiskChoice choice;
    ASSERT_TRUE(ChoiceDocFormRuns::ChooseDocumentsOnDisk(0, choice));
    EXPECT_EQ(shown, (QStringList {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}));
    EXPECT_TRUE(askedTitle.startsWith(QStringLiteral("Прочитать файлы ")));
    EXPECT_TRUE(askedFilter.contains(QStringLiteral("DECL01.DBF"))) << askedFilter.toStdString();
    EXPECT_EQ(choice.numbers, (QStringList {QStringLiteral("R3"), QStringLiteral("R1")}));
    // Both sides go through absolutePath, so a trailing slash makes no difference.
    EXPECT_EQ(QDir(choice.database).absolutePath(), QDir(folder).absolutePath());
    EXPECT_EQ(choice.fileTitle, QStringLiteral("DECL01"));
    EXPECT_EQ(choice.fileExtension, QStringLiteral("DBF"));
    // Choosing a file also makes its folder the current disk path.
    EXPECT_EQ(QDir(gDiskPath).absolutePath(), QDir(folder).absolutePath());

    // The title and extension are joined again here, because the reader takes the full name of the
    // main file and, separately, the extension for the rest of the set.
    mdlReadWrite::ReadDocsFromDisk(choice.numbers, choice.database, choice.fileTitle + QLatin1Char('.') + choice.fileExtension,
                                   choice.fileExtension);
    EXPECT_EQ(archiveCount("QENPRIM"), 2);
    // Two distinct ND values show that each document was given its own archive number, while G07
    // keeps the number from disk.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(DISTINCT ND) FROM QENPRIM WHERE G07 IN ('R1', 'R3')")).toInt(), 2);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G312 FROM QENDOP JOIN QENPRIM USING (ND) WHERE QENPRIM.G07 = 'R3'")).toString(),
              QStringLiteral("Столы"));
    EXPECT_TRUE(answers.texts().last().startsWith(QStringLiteral("Документы с диска скопированы в архив под номерами:")));
}

// Nothing is marked here, so accepting takes the current row. The search moves the recordset
// alone, and followRecordset has to bring the grid to that row before AcceptChoice.
TEST_F(DiskChoiceTest, TheChooserKeysTheRowsByTheNumberColumnOfTheFilesJournal)
{
    pickFile(inFolder(QStringLiteral("DECL01.DBF")));
    ChoiceDocForm form;
    form.PurposeOfSelection = ChoiceDocForm::PurposeReadDisk;
    form.Load();
    ASSERT_TRUE(form.isJournalLoaded());
    EXPECT_EQ(form.oDocId, 0);
    ASSERT_TRUE(form.data().recordset->findFirst(QStringLiteral("G07 = 'R2'")));
    form.grid()->followRecordset();
    form.AcceptChoice();
    EXPECT_EQ(form.Choice.trimmed(), QStringLiteral("R2"));
    EXPECT_EQ(form.SelectedND.size(), 1);
}

// Nothing usable chosen: the window closes by itself, nothing is handed back.
TEST_F(DiskChoiceTest, ACancelledOrUnsuitableFileListsNothing)
{
    // Cancelling and naming a file that does not exist both end silently; an existing file that is
    // not a DBF is answered with a message.
    const struct
    {
        QString path;
        QString message;
    } cases[] = {
        {QString(), QString()},
        {inFolder(QStringLiteral("missing.dbf")), QString()},
        {inFolder(QStringLiteral("NOTES.TXT")), QStringLiteral("Выбранный файл не соответствует формату DBF.")},
    };
    // The text file must really exist, or its case would turn into that of the missing file. It is
    // closed first so that its content is on disk when the chooser looks at it.
    QFile notes(inFolder(QStringLiteral("NOTES.TXT")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("text");
    notes.close();
    for (const auto &c : cases) {
        pickFile(c.path);
        // The messages add up over the cases, so silence is checked against the count taken before
        // this run.
        const int shown = int(answers.texts().size());
        ChoiceDocFormRuns::DiskChoice choice;
        EXPECT_FALSE(ChoiceDocFormRuns::ChooseDocumentsOnDisk(0, choice)) << c.path.toStdString();
        EXPECT_TRUE(choice.numbers.isEmpty());
        EXPECT_TRUE(choice.database.isEmpty());
        if (c.message.isEmpty())
            EXPECT_EQ(answers.texts().size(), shown) << c.path.toStdString();
        else
            EXPECT_EQ(answers.texts().last(), c.message);
    }
    EXPECT_EQ(archiveCount("QENPRIM"), 0);
}

// The declaration program's header file lists one row per declaration, its
// number made of the post, the date (day, month, year) and the number; a
// blank post leaves its part empty.
TEST_F(DiskChoiceTest, TheDeclarationProgramHeaderIsListedByItsComputedNumber)
{
    const QList<Column> columns {{"G071", 'C', 8, 0}, {"G072", 'D', 8, 0}, {"G073", 'C', 7, 0}, {"G022", 'C', 10, 0},
                                 {"G082", 'C', 10, 0}, {"G05", 'N', 3, 0}};
    // The pieces must fill the column widths exactly, because the record is joined without
    // separators: a deletion mark, then 8, 8, 7, 10, 10 and 3 characters. That is why the blank
    // post is passed as eight spaces.
    const auto row = [](const char *post, const char *date, const char *number) {
        return QByteArray(" ") + QByteArray(post) + date + number + text(QStringLiteral("Отправитель"), 10)
               + text(QStringLiteral("Получатель"), 10) + QByteArray("  1");
    };
    // The first two rows are the same declaration and must be listed once, so four rows give three
    // numbers.
    DbfFixture::write(inFolder(QStringLiteral("DBRHEAD.DBF")),
                      DbfFixture::image(columns, {row("10210000", "20261220", "0001234"), row("10210000", "20261220", "0001234"),
                                                  row("10210000", "20260105", "0000007"),
                                                  row("        ", "20261220", "0000009")}));
    pickFile(inFolder(QStringLiteral("DBRHEAD.DBF")));
    ChoiceDocForm form;
    form.PurposeOfSelection = ChoiceDocForm::PurposeReadDisk;
    form.Load();
    ASSERT_TRUE(form.isJournalLoaded());
    // This header belongs to another journal than DECL01.DBF, whose oDocId is 0.
    EXPECT_EQ(form.oDocId, 50);
    Recordset *rs = form.data().recordset.get();
    QStringList numbers;
    for (int i = 0; i < rs->recordCount(); ++i)
        numbers << rs->valueAt(i, rs->fieldIndex(QStringLiteral("ND"))).toString();
    // Sorted because the order of the list is not under test. The slash sorts before the digits,
    // so the number without a post comes first; 20260105 appears as 05012026.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList {QStringLiteral("/20122026/0000009"), QStringLiteral("10210000/05012026/0000007"),
                                     QStringLiteral("10210000/20122026/0001234")}));
    // The three key columns are replaced by the computed ND, which stands first.
    EXPECT_EQ(rs->fieldNames(), (QStringList {QStringLiteral("ND"), QStringLiteral("G022"), QStringLiteral("G082"), QStringLiteral("G05")}));
}

// A file of another extension is not listed.
TEST(DiskListSql, OnlyDbfFilesAreListed)
{
    // The extension alone decides: with the same table and title, TXT gives an empty statement
    // instead of a SELECT.
    EXPECT_TRUE(ChoiceDocForm::DiskListSql(QStringLiteral("TEMP011"), QStringLiteral("DECL01"), QStringLiteral("DBF")).startsWith(QStringLiteral("SELECT *")));
    EXPECT_TRUE(ChoiceDocForm::DiskListSql(QStringLiteral("TEMP011"), QStringLiteral("DECL01"), QStringLiteral("TXT")).isEmpty());
}

} // namespace
