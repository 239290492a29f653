/*
 * Checks how damaged disk files are reported and what the user's answer then does to the archive.
 * The fixture writes a main file with a wrong record count and a goods file with a malformed
 * weight, and collects the lines of the list window in place of a user. The tests queue answers to
 * the message boxes before each call, because the boxes take them in order, and then compare the
 * list, the boxes and the archive.
 */
#include "DiskSetHome.h"

#include "archive/disk/mdlReadWriteWrite.h"

#include "foundation/ui/frmListMessages.h"

#include <QPlainTextEdit>

namespace {

const QString kNd1 = QStringLiteral("10210000/211226/0000001");

// A set whose goods file holds a weight that is no number, and whose main
// file's header counts a record more than it holds.
class DiskSetReadMessagesTest : public DiskSetHome
{
protected:
    void SetUp() override
    {
        DiskSetHome::SetUp();
        // The last argument puts a count of 2 into the header although one record follows;
        // expectedList names both figures.
        QByteArray main = DbfFixture::image(mainColumns(),
                                            {mainRecord(kNd1, "20261220", QStringLiteral("ЭК"), "1.00", "F", QStringLiteral("Иванов"), "2")},
                                            0x26, 2);
        DbfFixture::write(inFolder(QStringLiteral("DECL01.DBF")), main);
        DbfFixture::write(inFolder(QStringLiteral("DOBL01.DBF")),
                          DbfFixture::image(goodsColumns(), {goodsRecord(kNd1, "1", "12.3.4", QStringLiteral("Болты"), QString()),
                                                             goodsRecord(kNd1, "2", "5.5", QStringLiteral("Гайки"), QString())}));
        // Lines are appended to listed, so a second list would make it longer. Comparing it with
        // expectedList therefore also proves that the list came once.
        frmListMessages::setAnswerer([this](frmListMessages &list) { listed << list.Text1->toPlainText().split('\n'); });
    }
    void TearDown() override
    {
        // The answerer captures this fixture and must be removed before it is destroyed, or a
        // later list would write into a dead object.
        frmListMessages::setAnswerer({});
        DiskSetHome::TearDown();
    }

    QStringList expectedList() const
    {
        // The order is part of the check: the main file's line comes before the goods file's.
        return {QStringLiteral("Файл ") + inFolder(QStringLiteral("DECL01.DBF"))
                    + QStringLiteral(": в заголовке указано записей: 2, в файле полных записей: 1; прочитано: 1."),
                QStringLiteral("Файл ") + inFolder(QStringLiteral("DOBL01.DBF"))
                    + QStringLiteral(", запись 1, поле G35: значение \"12.3.4\" не является числом и не прочитано.")};
    }

    QStringList listed;
};

TEST_F(DiskSetReadMessagesTest, TheUserSeesWhatCouldNotBeReadAndKeepsTheDocument)
{
    // Yes accepts the set in spite of its errors, and OK closes the final message.
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kNd1}, folder, QStringLiteral("DECL01.DBF")));
    EXPECT_EQ(listed, expectedList());
    ASSERT_GE(answers.texts().size(), 2);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Файлы на диске прочитаны с ошибками")));
    EXPECT_TRUE(answers.texts().last().startsWith(QStringLiteral("Документы с диска скопированы в архив")));
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(archiveCount("QENPRIM"), 1);
    // COUNT(G35) skips nulls, so 2/1/5.5 means that both rows are stored, the weight 12.3.4 became
    // null rather than zero, and the sum is the other row's 5.5.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(G35) || '/' || SUM(G35) FROM QENDOP")).toString(),
              QStringLiteral("2/1/5.5"));
}

TEST_F(DiskSetReadMessagesTest, TheUserSeesWhatCouldNotBeReadAndLeavesTheArchiveAsItWas)
{
    // No to the same question gives up the whole read, including the goods row that was readable.
    answers.push(MessageSeam::No);
    answers.push(MessageSeam::OK);
    mdlReadWrite::ReadDocsFromDisk({kNd1}, folder, QStringLiteral("DECL01.DBF"));
    EXPECT_EQ(listed, expectedList());
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Не выполнено чтение с диска"));
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(archiveCount("QENPRIM"), 0);
    EXPECT_EQ(archiveCount("QENDOP"), 0);
    EXPECT_TRUE(mdlReadWrite::gDiskReadND.isEmpty());
}

// Writing into the same folder reads its files again: what they hold that
// cannot be read is listed once, not a box for each.
TEST_F(DiskSetReadMessagesTest, WritingIntoTheFolderListsWhatItsFilesHoldThatCannotBeRead)
{
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kNd1}, folder, QStringLiteral("DECL01.DBF")));
    // Writing selects documents by this new archive number, not by the number they have in the
    // file.
    const QString nd = mdlReadWrite::gDiskReadND;
    listed.clear();
    // Boxes from the read stay in the record, so the write's own three are counted from here: two
    // questions and the closing message.
    const qsizetype before = answers.texts().size();
    answers.push(MessageSeam::No);  // keep the old documents
    answers.push(MessageSeam::Yes); // and update them
    answers.push(MessageSeam::OK);
    mdlReadWrite::WriteDocsToDisk({nd}, folder);
    EXPECT_EQ(listed, expectedList());
    EXPECT_EQ(answers.texts().size() - before, 3) << answers.texts().join('\n').toStdString();
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Запись на диск завершена"));
}

// A read that cannot go on still lists what the files it read hold.
TEST_F(DiskSetReadMessagesTest, AReadThatCannotGoOnStillListsWhatItFound)
{
    // This main file has a date column and no G07, so no document can be found in it. The leading
    // space is the DBF mark of a record that is not deleted.
    DbfFixture::write(inFolder(QStringLiteral("DECL01.DBF")),
                      DbfFixture::image({{"G542", 'D', 8, 0}}, {" 20261220"}, 0x26, 2));
    EXPECT_FALSE(mdlReadWrite::ReadDocsFromDisk({kNd1}, folder, QStringLiteral("DECL01.DBF")));
    // The header again counts 2 for one record, so the first expected line holds here too;
    // value(0) avoids a crash if nothing was listed.
    EXPECT_EQ(listed.value(0), expectedList().value(0));
    EXPECT_TRUE(answers.texts().value(0).contains(QStringLiteral("нет поля G07"))) << answers.texts().join('\n').toStdString();
    EXPECT_EQ(archiveCount("QENPRIM"), 0);
}

} // namespace
