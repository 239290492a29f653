/*
 * Exercises the folder and file helpers against real files in a work folder that the fixture makes
 * for each test. Most tests build a small tree, call a helper and then compare both its result and
 * what is left on disk. Message boxes are answered by a script, which also records them, so a test
 * can show that a failure was reported or that a success stayed silent. Some helpers change the
 * caller's path or error text, and ReadWholeFile leaves its error in PendingError, which outlives
 * the call. The last test needs no disk, as it only turns texts into usable file names.
 */
#include "foundation/text/mdlDirAndFileUtilities.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/CodePage.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mdlDirAndFileUtilities;

namespace {

// Gives each test its own work folder and short ways to fill and list it. Names passed to the
// helpers are relative to root, and an empty name given to entries lists root itself.
class DirAndFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = home.filePath(QStringLiteral("work"));
        QDir().mkpath(root);
    }
    // The pending error is shared by the whole process, so one left by a failed read would
    // otherwise show up in the next test.
    void TearDown() override { PendingError::clear(); }

    // Creates the parent folders first, so "box/full/inner.txt" works in an empty root. An
    // existing file is overwritten, which lets a loop use the same name again for each case.
    QString put(const QString &name, const QByteArray &bytes = "x")
    {
        const QString path = root + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString folder(const QString &name)
    {
        const QString path = root + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
    QStringList entries(const QString &name) const
    {
        // Hidden is needed to see dot files, and System to see links whose target is gone; without
        // them a leftover could pass for an empty folder. Sorting by name makes the lists
        // comparable.
        return QDir(root + QLatin1Char('/') + name)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }

    TempHome home;
    QString root;
};

} // namespace

TEST_F(DirAndFileTest, DirectoryExistsAddsTheSlashAndLeavesTheCurrentFolder)
{
    // The current folder belongs to the whole process, so a mere check for existence must not
    // leave it changed, whether the check succeeds or fails.
    const QString before = QDir::currentPath();
    QString path = root, errorText;
    EXPECT_TRUE(DirectoryExists(path, errorText));
    EXPECT_EQ(path, root + QLatin1Char('/'));
    EXPECT_EQ(QDir::currentPath(), before);

    QString missing = root + QStringLiteral("/nowhere");
    EXPECT_FALSE(DirectoryExists(missing, errorText));
    EXPECT_EQ(errorText, QStringLiteral("Ошибка 2 при подключении к каталогу ") + missing);
    QString empty;
    EXPECT_FALSE(DirectoryExists(empty, errorText));
    // A plain file exists but is no folder, so it is refused like a missing path.
    QString file = put(QStringLiteral("plain.txt"));
    EXPECT_FALSE(DirectoryExists(file, errorText));
    // System calls end a path at a null character and would see only root, which does exist. The
    // helper has to refuse the longer text instead of answering for the shortened one.
    QString bad = root + QChar(0);
    EXPECT_FALSE(DirectoryExists(bad, errorText));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(DirAndFileTest, ChangeDirectoryMovesOrShowsTheReason)
{
    ScriptedAnswerer answers;
    const QString before = QDir::currentPath();
    QString path = root, errorText;
    EXPECT_TRUE(ChangeDirectory(path, true, errorText));
    // The system reports the current folder with links resolved, so root is resolved too before
    // the comparison.
    EXPECT_EQ(QDir::currentPath(), QFileInfo(root).canonicalFilePath());
    // Goes back before the failing case, so that neither this test's end nor later tests depend on
    // the work folder being current.
    QDir::setCurrent(before);

    QString missing = root + QStringLiteral("/nowhere");
    EXPECT_FALSE(ChangeDirectory(missing, true, errorText));
    ASSERT_EQ(answers.shown().size(), 1);
    // The box shows the same text that the caller gets back in errorText.
    EXPECT_EQ(answers.texts().at(0), errorText);
    EXPECT_EQ(answers.shown().at(0).style, MessageSeam::Critical);
}

TEST_F(DirAndFileTest, TempDirectoryIsPrivateAndKeptForTheRun)
{
    const QString temp = TempDirectory();
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(temp.startsWith(QDir::tempPath() + QStringLiteral("/zilmor-")));
    EXPECT_NE(QFileInfo(temp).fileName(), QStringLiteral("zilmor"));
    // Drops the closing slash so that the folder entry itself is examined; with the slash, a link
    // could be followed to its target and go unnoticed.
    const QFileInfo info(temp.chopped(1));
    EXPECT_TRUE(info.isDir());
    EXPECT_FALSE(info.isSymLink());
    // The User flags describe whoever runs the test and may be set beside the Owner flags, so they
    // are masked out. What remains must be exactly the owner's three rights, with nothing for
    // group or others.
    EXPECT_EQ(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(TempDirectory(), temp);

    // The folder is remembered between calls, yet it may be deleted from outside. The next call
    // must then return a folder that exists, not just the remembered name.
    QDir(temp).removeRecursively();
    const QString again = TempDirectory();
    EXPECT_TRUE(QFileInfo(again).isDir());
}

TEST_F(DirAndFileTest, ProgramTempDirectoryIsClearedButKeepsFullSubfolders)
{
    ScriptedAnswerer answers;
    // The program name works both ways: left empty it is filled in by the call, while a given one
    // such as "qen" is used and appears in the path in upper case, as ZAV_QEN.
    QString exe;
    const QString expected = ProgramTempPath(QStringLiteral("EdPiSend"), exe);
    EXPECT_FALSE(exe.isEmpty());
    EXPECT_EQ(expected, TempDirectory() + QStringLiteral("ZAV_") + exe.toUpper() + QStringLiteral("/EdPiSend/"));
    QString qen = QStringLiteral("qen");
    EXPECT_EQ(ProgramTempPath(QString(), qen), TempDirectory() + QStringLiteral("ZAV_QEN/"));

    QString out;
    ASSERT_TRUE(MakeProgramTempDirectory(QStringLiteral("EdPiSend"), true, out));
    EXPECT_EQ(out, expected);
    // Leaves one loose file and one subfolder with a file in it. The second call must delete
    // left.xml but keep full, since only empty subfolders are removed, and must still succeed
    // without a message.
    QFile(out + QStringLiteral("left.xml")).open(QIODevice::WriteOnly);
    QDir().mkpath(out + QStringLiteral("full"));
    QFile(out + QStringLiteral("full/inner.xml")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(MakeProgramTempDirectory(QStringLiteral("EdPiSend"), true, out));
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {QStringLiteral("full")});
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("full/inner.xml")));
    EXPECT_TRUE(answers.shown().isEmpty());
    // This folder lies under TempDirectory, which is kept for later calls, so the test removes its
    // leftovers itself.
    QDir(out).removeRecursively();
}

TEST_F(DirAndFileTest, CreateDirectoryPathMakesEveryMissingLevel)
{
    ScriptedAnswerer answers;
    // A bare name without a folder before it is refused, as are a blank path and one with a null
    // character inside, and no message is shown.
    EXPECT_FALSE(CreateDirectoryPath(QStringLiteral("NEW"), false));
    EXPECT_FALSE(CreateDirectoryPath(QStringLiteral("   "), false));
    EXPECT_FALSE(CreateDirectoryPath(root + QChar(0) + QStringLiteral("x"), false));
    EXPECT_TRUE(CreateDirectoryPath(root + QStringLiteral("/A/B/C"), false));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/A/B/C")).isDir());
    // Backslashes count as separators, and the closing separator and space are dropped, so the
    // folder made is D/E and not one named with a space.
    EXPECT_TRUE(CreateDirectoryPath(root + QStringLiteral("\\D\\E\\ "), false));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/D/E")).isDir());

    put(QStringLiteral("A/B/C/old.txt"));
    // Creating a folder that already exists succeeds. With false its files stay, with true it is
    // emptied.
    EXPECT_TRUE(CreateDirectoryPath(root + QStringLiteral("/A/B/C/"), false));
    EXPECT_EQ(entries(QStringLiteral("A/B/C")), QStringList {QStringLiteral("old.txt")});
    EXPECT_TRUE(CreateDirectoryPath(root + QStringLiteral("/A/B/C/"), true));
    EXPECT_TRUE(entries(QStringLiteral("A/B/C")).isEmpty());
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(DirAndFileTest, CreateDirectoryFailureIsRetriedThenReported)
{
    // The answers are used in order: Retry to the first box, Cancel to the second, OK to the
    // closing one.
    ScriptedAnswerer answers({MessageSeam::Retry, MessageSeam::Cancel, MessageSeam::OK});
    const QString file = put(QStringLiteral("plain.txt"));
    // The parent is a plain file, so no attempt can succeed and the retry must fail the same way
    // as the first try.
    QString path = file + QStringLiteral("/sub");
    EXPECT_FALSE(CreateDirectoryWithMessage(path, false));
    // On failure the caller's path is emptied, so that it can't be used as if the folder existed.
    EXPECT_EQ(path, QString());
    ASSERT_EQ(answers.shown().size(), 3);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Ошибка 76 при создании каталога ") + file));
    // The question about retrying carries the error number and comes once for each attempt. After
    // Cancel a last box without the number says that the folder was not created.
    EXPECT_EQ(answers.shown().at(0).style, MessageSeam::RetryCancel | MessageSeam::Critical);
    EXPECT_EQ(answers.texts().at(1), answers.texts().at(0));
    EXPECT_EQ(answers.texts().at(2), QStringLiteral("Ошибка при создании каталога ") + file + QStringLiteral("/sub"));
    EXPECT_EQ(answers.shown().at(2).style, MessageSeam::Critical);
}

TEST_F(DirAndFileTest, DeleteDirectoryContentsDeletesFilesAndEmptySubfolders)
{
    folder(QStringLiteral("box/empty"));
    put(QStringLiteral("box/a.txt"));
    put(QStringLiteral("box/.hidden"));
    put(QStringLiteral("box/full/inner.txt"));
    QString path = root + QStringLiteral("/box");
    // With the second argument false nothing is deleted, the call still succeeds, and all four
    // entries stay.
    EXPECT_TRUE(DeleteDirectoryContents(path, false, true));
    EXPECT_EQ(entries(QStringLiteral("box")).size(), 4);

    // Now a.txt and the empty subfolder go. The hidden file stays because the third argument is
    // false, and full stays because it holds a file, so the result is false. The path comes back
    // with a closing slash.
    EXPECT_FALSE(DeleteDirectoryContents(path, true, false));
    EXPECT_EQ(path, root + QStringLiteral("/box/"));
    EXPECT_EQ(entries(QStringLiteral("box")), QStringList({QStringLiteral(".hidden"), QStringLiteral("full")}));

    // Once its only file is gone, full counts as an empty subfolder, and a pass that includes
    // hidden files clears the box.
    QFile::remove(root + QStringLiteral("/box/full/inner.txt"));
    EXPECT_TRUE(DeleteDirectoryContents(path, true, true));
    EXPECT_TRUE(entries(QStringLiteral("box")).isEmpty());
}

TEST_F(DirAndFileTest, NothingIsDeletedThroughASymbolicLink)
{
    const QString target = folder(QStringLiteral("target"));
    put(QStringLiteral("target/precious.txt"));
    put(QStringLiteral("target/sub/deep.txt"));
    folder(QStringLiteral("box"));
    // One link leads to a folder and one to a file, both outside the box. Clearing the box must
    // remove the links as entries and never go through them to the target.
    ASSERT_TRUE(QFile::link(target, root + QStringLiteral("/box/link")));
    ASSERT_TRUE(QFile::link(target + QStringLiteral("/precious.txt"), root + QStringLiteral("/box/filelink")));

    QString box = root + QStringLiteral("/box");
    EXPECT_TRUE(DeleteDirectoryContents(box, true, true));
    EXPECT_TRUE(entries(QStringLiteral("box")).isEmpty());

    ASSERT_TRUE(QFile::link(target, root + QStringLiteral("/alias")));
    QString alias = root + QStringLiteral("/alias");
    // A folder path that is itself a link is refused for clearing, because the deletions would
    // land in the target. Deleting it removes just the link, even when a closing slash would
    // normally lead through it.
    EXPECT_FALSE(DeleteDirectoryContents(alias, true, true));
    EXPECT_TRUE(DeleteDirectory(root + QStringLiteral("/alias/"), true));
    // An existence check would follow the link and answer for the target, so the link itself is
    // asked about.
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("/alias")).isSymLink());

    EXPECT_EQ(entries(QStringLiteral("target")), QStringList({QStringLiteral("precious.txt"), QStringLiteral("sub")}));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/sub/deep.txt")));
}

TEST_F(DirAndFileTest, DeleteDirectoryRemovesTheFolderWhenItCan)
{
    // A folder that isn't there counts as deleted, and so does a blank path, which must not be
    // taken for some real folder.
    EXPECT_TRUE(DeleteDirectory(root + QStringLiteral("/nowhere"), true));
    EXPECT_TRUE(DeleteDirectory(QStringLiteral("   "), true));
    EXPECT_TRUE(QFileInfo(root).isDir());

    put(QStringLiteral("box/a.txt"));
    // False means that the folder isn't emptied first, so the file inside blocks the removal and
    // survives.
    EXPECT_FALSE(DeleteDirectory(root + QStringLiteral("/box"), false));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/box/a.txt")));
    EXPECT_TRUE(DeleteDirectory(root + QStringLiteral("/box"), true));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/box")));

    // Emptying doesn't descend into subfolders that hold files: sub keeps b.txt, so keep can't be
    // removed and the result is false.
    put(QStringLiteral("keep/sub/b.txt"));
    EXPECT_FALSE(DeleteDirectory(root + QStringLiteral("/keep"), true));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/keep/sub/b.txt")));

    const QString file = put(QStringLiteral("plain.txt"));
    EXPECT_FALSE(DeleteDirectory(file, true));
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(DirAndFileTest, DeleteFilesTakesTheMatchingFilesOnly)
{
    ScriptedAnswerer answers;
    // The names cover both letter cases, a hidden file, a suffix that continues past the mask, and
    // below them a folder whose name fits the mask.
    for (const char *name : {"a.tmp", "B.TMP", "c.txt", ".d.tmp", "e.tmp.keep"})
        put(QString::fromLatin1(name));
    folder(QStringLiteral("f.tmp"));
    // The mask ignores case, so *.TMP takes a.tmp and B.TMP. It has to cover the whole name, which
    // spares e.tmp.keep, and the folder f.tmp is never touched. The hidden .d.tmp needs the second
    // argument to be true.
    EXPECT_TRUE(DeleteFiles(root + QStringLiteral("/*.TMP"), false));
    EXPECT_EQ(entries(QString()),
              QStringList({QStringLiteral(".d.tmp"), QStringLiteral("c.txt"), QStringLiteral("e.tmp.keep"), QStringLiteral("f.tmp")}));
    EXPECT_TRUE(DeleteFiles(root + QStringLiteral("\\*.tmp"), true));
    EXPECT_EQ(entries(QString()),
              QStringList({QStringLiteral("c.txt"), QStringLiteral("e.tmp.keep"), QStringLiteral("f.tmp")}));
    EXPECT_TRUE(DeleteFiles(root + QStringLiteral("/C.TXT"), false));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/c.txt")));
    // A missing folder has nothing to delete, so this succeeds without a message.
    EXPECT_TRUE(DeleteFiles(root + QStringLiteral("/nowhere/*.*"), true));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(DirAndFileTest, ReadFileToStringJoinsLinesWithCrLf)
{
    struct Case
    {
        QByteArray bytes;
        QString expected;
    };
    // A carriage return ends a line, with or without a line feed after it, and the last such
    // ending is dropped: "a\r\nb\r\n" gives two lines and no closing break. A bare line feed is
    // turned into a full break even at the end, so "a\nb\n" keeps one. The Cyrillic row shows that
    // the bytes are read as code page 1251.
    const QList<Case> cases = {
        {"a\nb\n", QStringLiteral("a\r\nb\r\n")},
        {"a\r\nb\r\n", QStringLiteral("a\r\nb")},
        {"a\rb", QStringLiteral("a\r\nb")},
        {"a\r\r\nb", QStringLiteral("a\r\n\r\nb")},
        {"a\r\nb\nc", QStringLiteral("a\r\nb\r\nc")},
        {"", QString()},
        {CodePage::toCp1251(QStringLiteral("Таможня\r\n")), QStringLiteral("Таможня")},
    };
    ScriptedAnswerer answers;
    for (const Case &c : cases)
        EXPECT_EQ(ReadFileToString(put(QStringLiteral("t.txt"), c.bytes)), c.expected) << c.bytes.toStdString();
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(DirAndFileTest, ReadFileToStringRetriesUntilTheFileIsThere)
{
    const QString path = root + QStringLiteral("/late.txt");
    QStringList texts;
    // The file is created while the question is open, before Retry is returned, so the second
    // attempt finds it and exactly one message is recorded.
    MessageSeam::setAnswerer([&](const MessageSeam::Request &request) {
        texts.append(request.text);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("came\nlate");
        return MessageSeam::Answer {MessageSeam::Retry, false};
    });
    EXPECT_EQ(ReadFileToString(path), QStringLiteral("came\r\nlate"));
    // The answerer refers to this test's local variables, so it is removed before they go and
    // before the scripted one takes over.
    MessageSeam::setAnswerer({});
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.at(0).startsWith(QStringLiteral("Ошибка 53 в функции ReadFileToString:")));

    ScriptedAnswerer answers({MessageSeam::Cancel});
    // A folder can't be read as a file; after Cancel the result is an empty text.
    EXPECT_EQ(ReadFileToString(root), QString());
    EXPECT_EQ(answers.shown().size(), 1);
}

TEST_F(DirAndFileTest, LoadTextFileAndReadWholeFileReadTheAnsiText)
{
    const QString path = put(QStringLiteral("ansi.txt"), CodePage::toCp1251(QStringLiteral("Груз\r\nТранзит")));
    QString text;
    EXPECT_TRUE(LoadTextFile(path, text));
    EXPECT_EQ(text, QStringLiteral("Груз\r\nТранзит"));
    bool ok = false;
    EXPECT_EQ(ReadWholeFile(path, &ok), QStringLiteral("Груз\r\nТранзит"));
    EXPECT_TRUE(ok);

    ScriptedAnswerer answers({MessageSeam::Cancel});
    const QString missing = root + QStringLiteral("/missing.txt");
    // Filled beforehand to show that a failed load leaves the caller's text alone.
    text = QStringLiteral("unchanged");
    EXPECT_FALSE(LoadTextFile(missing, text));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Ошибка 53 при загрузке файла (") + missing + QStringLiteral("):")));

    // Cleared so that the number checked next can only come from ReadWholeFile. That function
    // reports through ok and PendingError without a box, which is why the count of shown messages
    // is still 1 at the end.
    PendingError::clear();
    EXPECT_EQ(ReadWholeFile(missing, &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(PendingError::number(), 53);
    EXPECT_EQ(ReadWholeFile(root, &ok), QString());
    EXPECT_FALSE(ok);
    // A folder gives 75 where a missing file gives 53, so callers can tell the two apart.
    EXPECT_EQ(PendingError::number(), 75);
    EXPECT_EQ(answers.shown().size(), 1);
}

TEST(SafeFileName, ReplacesForbiddenCharactersAndGuardsDeviceNames)
{
    // Each forbidden character has its own substitute, so the length stays the same. A device name
    // gets an underscore before the first dot: LPT9.a.b becomes LPT9_.a.b. Spaces around the name
    // are ignored for the comparison but kept in the result. COMX, COM12 and CONFIG.SYS merely
    // begin like device names and stay as they are.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("A/B:C?"), QStringLiteral("A!B;C&")},
        {QStringLiteral("a\\b*c\"d<e>f|g"), QStringLiteral("a!b+c'd(e)f!g")},
        {QStringLiteral("CON"), QStringLiteral("CON_")},
        {QStringLiteral("con"), QStringLiteral("con_")},
        {QStringLiteral("Con"), QStringLiteral("Con")},
        {QStringLiteral("com1"), QStringLiteral("com1_")},
        {QStringLiteral("COM1.xml"), QStringLiteral("COM1_.xml")},
        {QStringLiteral("LPT9.a.b"), QStringLiteral("LPT9_.a.b")},
        {QStringLiteral("COMX"), QStringLiteral("COMX")},
        {QStringLiteral("COM12"), QStringLiteral("COM12")},
        {QStringLiteral("CONFIG.SYS"), QStringLiteral("CONFIG.SYS")},
        {QStringLiteral("  NUL"), QStringLiteral("  NUL_")},
        {QStringLiteral(" AUX .txt"), QStringLiteral(" AUX _.txt")},
        {QStringLiteral("Декларация 10/2026"), QStringLiteral("Декларация 10!2026")},
        {QString(), QString()},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(mdlDirAndFileUtilities::SafeFileName(input), expected) << input.toStdString();
}
