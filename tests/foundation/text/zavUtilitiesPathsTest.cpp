/*
 * Exercises the path, file and folder helpers of zavUtilities. Pure text work, such as splitting a
 * path or a multi-select answer, runs in plain tests over tables of inputs and expected results.
 * Whatever touches the disk runs in a fixture that lays out real files in a work folder below a
 * temporary home. Tests that care about messages create a ScriptedAnswerer before the first call
 * and afterwards compare what it recorded, so a helper that should stay quiet is checked as
 * strictly as one that should speak.
 */
#include "foundation/text/zavUtilitiesPaths.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/CodePage.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// GoogleTest builds a new fixture object for each test, so the home and the work folder are set up
// afresh and a test must create every file it relies on.
class PathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root has no slash at its end; the tests add "/name" themselves, or add a lone slash
        // to show that a helper accepts both spellings.
        root = home.filePath(QStringLiteral("work"));
        QDir().mkpath(root);
    }
    // The name may hold subfolders, as in "scratch/sub/kept.txt"; the missing ones are made first.
    // An existing file is overwritten. A failed open is reported but does not stop the test, and
    // the path is returned all the same. The file is closed when the function ends, so the bytes
    // are written out before the caller goes on.
    QString put(const QString &name, const QByteArray &bytes = "x")
    {
        const QString path = root + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Creates the folder with any missing parents and returns its path without a trailing slash.
    QString folder(const QString &name)
    {
        const QString path = root + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
    // A file that cannot be opened gives the marker text instead of empty bytes, so a comparison
    // can tell a lost file from an emptied one.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TempHome home;
    QString root;
};

// One row of the table: std::function lets helpers with the same signature share a single loop,
// and the label names the failing row.
struct PathCase
{
    const char *what;
    std::function<QString(const QString &)> op;
    QString input;
    QString expected;
};

} // namespace

TEST(PathArithmetic, SplitsAndJoinsWithEitherSeparator)
{
    using namespace zavUtilities;
    // Backslashes count as separators and come out as slashes. DirectoryOfPath keeps the final
    // slash while ParentDirectory drops it, except for the root itself. For "a.tar.gz" the base
    // name ends at the first dot, giving "a", but the extension starts after the last one, giving
    // "gz". A leading dot belongs to the name, and dots in a folder name count for neither. Blank
    // text stays empty and must not turn into "/", which would mean the root folder.
    const QList<PathCase> cases = {
        {"trailing", EnsureTrailingBackslash, QStringLiteral(" /tmp/x "), QStringLiteral("/tmp/x/")},
        {"trailing kept", EnsureTrailingBackslash, QStringLiteral("/tmp/x/"), QStringLiteral("/tmp/x/")},
        {"trailing blank", EnsureTrailingBackslash, QStringLiteral("   "), QString()},
        {"trailing old", EnsureTrailingBackslash, QStringLiteral("Archive\\Old\\"), QStringLiteral("Archive/Old/")},
        {"trailing keeps case", EnsureTrailingBackslash, QStringLiteral("/Data/Qen"), QStringLiteral("/Data/Qen/")},
        {"dir", DirectoryOfPath, QStringLiteral("/a/b/file.txt"), QStringLiteral("/a/b/")},
        {"dir bare", DirectoryOfPath, QStringLiteral("file.txt"), QString()},
        {"dir old", DirectoryOfPath, QStringLiteral("OLD\\NSI.MDB"), QStringLiteral("OLD/")},
        {"parent", ParentDirectory, QStringLiteral("/a/b/c.txt"), QStringLiteral("/a/b")},
        {"parent root", ParentDirectory, QStringLiteral("/file.txt"), QStringLiteral("/")},
        {"parent bare", ParentDirectory, QStringLiteral("file.txt"), QString()},
        {"name", FileNameOfPath, QStringLiteral("/a/b.txt"), QStringLiteral("b.txt")},
        {"name old", FileNameOfPath, QStringLiteral("a\\b.c"), QStringLiteral("b.c")},
        {"name bare", FileNameOfPath, QStringLiteral("b.txt"), QStringLiteral("b.txt")},
        {"name of folder", FileNameOfPath, QStringLiteral("/a/"), QString()},
        {"base", FileBaseName, QStringLiteral("/x/a.tar.gz"), QStringLiteral("a")},
        {"base dot name", FileBaseName, QStringLiteral("/x/.profile"), QStringLiteral(".profile")},
        {"base dotted folder", FileBaseName, QStringLiteral("/x.y/z"), QStringLiteral("z")},
        {"ext", FileExtension, QStringLiteral("/d/a.tar.gz"), QStringLiteral("gz")},
        {"ext none", FileExtension, QStringLiteral("noext"), QString()},
        {"ext dotted folder", FileExtension, QStringLiteral("/dir.old/file"), QString()},
        {"ext dotted old folder", FileExtension, QStringLiteral("dir.old\\file"), QString()},
        {"ext after dotted folder", FileExtension, QStringLiteral("/dir.old/file.xml"), QStringLiteral("xml")},
        {"ext empty", FileExtension, QString(), QString()},
    };
    for (const PathCase &c : cases)
        EXPECT_EQ(c.op(c.input), c.expected) << c.what;
}

TEST(PathArithmetic, RelinkInClauseMovesTheDatabaseOfTheQuery)
{
    struct Case
    {
        QString sql, folder, expected;
        bool moved;
    };
    // Only the folder inside the quotes is replaced: the file name, the kind of quote and the
    // spacing before it survive. The IN inside INNER must not be taken for the clause. An
    // apostrophe in the new folder is doubled, "/it's/" becoming '/it''s/R.db', or it would end
    // the SQL string early. Without a clause, with a bare file name or with an unclosed quote the
    // answer is false and the query stays as it was.
    const QList<Case> cases = {
        {QStringLiteral("SELECT * FROM NSIVAL IN 'C:\\OLD\\NSI.MDB'"), QStringLiteral("/data/"),
         QStringLiteral("SELECT * FROM NSIVAL IN '/data/NSI.MDB'"), true},
        {QStringLiteral("select * from t in  \"/old/dir/NSI.db\" where a=1"), QStringLiteral("/new"),
         QStringLiteral("select * from t in  \"/new/NSI.db\" where a=1"), true},
        {QStringLiteral("SELECT * FROM A INNER JOIN B ON A.X=B.X IN '/o/R.db'"), QStringLiteral("/n/"),
         QStringLiteral("SELECT * FROM A INNER JOIN B ON A.X=B.X IN '/n/R.db'"), true},
        {QStringLiteral("SELECT * FROM T IN '/o/R.db'"), QStringLiteral("/it's/"),
         QStringLiteral("SELECT * FROM T IN '/it''s/R.db'"), true},
        {QStringLiteral("SELECT * FROM T"), QStringLiteral("/n/"), QStringLiteral("SELECT * FROM T"), false},
        {QStringLiteral("SELECT * FROM T IN 'R.db'"), QStringLiteral("/n/"), QStringLiteral("SELECT * FROM T IN 'R.db'"), false},
        {QStringLiteral("SELECT * FROM T IN '/o/R.db"), QStringLiteral("/n/"), QStringLiteral("SELECT * FROM T IN '/o/R.db"), false},
    };
    for (const Case &c : cases) {
        // RelinkInClause edits its argument in place, so each row works on a copy, and both the
        // returned flag and the text are checked.
        QString sql = c.sql;
        EXPECT_EQ(zavUtilities::RelinkInClause(sql, c.folder), c.moved) << c.sql.toStdString();
        EXPECT_EQ(sql, c.expected);
    }
}

TEST_F(PathsTest, SystemAndWindowsFoldersAreTheProgramAndConfigFolders)
{
    // Both folders come back with a slash at the end, so callers can append a file name directly.
    EXPECT_EQ(zavUtilities::SystemDirectory(), home.filePath(QStringLiteral("program")) + QLatin1Char('/'));
    EXPECT_EQ(zavUtilities::WindowsDirectory(), AppFolders::configDir() + QLatin1Char('/'));
    EXPECT_TRUE(zavUtilities::WindowsDirectory().startsWith(home.path()));
}

TEST_F(PathsTest, FindFileNoCaseFindsTheRealNameExactSpellingFirst)
{
    put(QStringLiteral("qen.db"));
    put(QStringLiteral("Decl01.DBF"));
    // Two names that differ only in case need a case-sensitive file system; elsewhere the second
    // put would overwrite the first file.
    put(QStringLiteral("a.txt"));
    put(QStringLiteral("A.TXT"));
    folder(QStringLiteral("SUB"));
    using zavUtilities::FindFileNoCase;
    // The result carries the spelling found on disk, not the one asked for: "QEN.DB" gives
    // ".../qen.db".
    EXPECT_EQ(FindFileNoCase(root, QStringLiteral("QEN.DB")), root + QStringLiteral("/qen.db"));
    EXPECT_EQ(FindFileNoCase(root + QLatin1Char('/'), QStringLiteral("DECL01.DBF")), root + QStringLiteral("/Decl01.DBF"));
    // With both spellings present, the exact one must win whatever order the folder is read in.
    EXPECT_EQ(FindFileNoCase(root, QStringLiteral("A.TXT")), root + QStringLiteral("/A.TXT"));
    EXPECT_EQ(FindFileNoCase(root, QStringLiteral("a.txt")), root + QStringLiteral("/a.txt"));
    // A folder is no match even if its name fits, a mask is not expanded, and a missing folder
    // gives an empty result like a missing file.
    EXPECT_EQ(FindFileNoCase(root, QStringLiteral("sub")), QString());
    EXPECT_EQ(FindFileNoCase(root, QStringLiteral("*.TXT")), QString());
    EXPECT_EQ(FindFileNoCase(root, QStringLiteral("missing.txt")), QString());
    EXPECT_EQ(FindFileNoCase(root + QStringLiteral("/nowhere"), QStringLiteral("qen.db")), QString());
}

TEST_F(PathsTest, FileExistsFindsOrdinaryFilesAndMasksQuietly)
{
    ScriptedAnswerer answers;
    put(QStringLiteral("config.sys"));
    put(QStringLiteral(".hidden"));
    folder(QStringLiteral("sub.dir"));
    struct Case
    {
        QString path;
        bool exists;
    };
    // Case is ignored and masks are allowed, but folders and dot files do not count as existing. A
    // path that runs through a regular file, one with an embedded NUL character and a blank one
    // must simply answer false.
    const QList<Case> cases = {
        {root + QStringLiteral("/config.sys"), true},
        {root + QStringLiteral("/CONFIG.SYS"), true},
        {root + QStringLiteral("/*.SYS"), true},
        {root + QStringLiteral("/*.*"), true},
        {root + QStringLiteral("\\config.sys"), true},
        {root + QStringLiteral("/*.BAT"), false},
        {root + QStringLiteral("/sub.dir"), false},
        {root + QStringLiteral("/.hidden"), false},
        {root + QStringLiteral("/nowhere/config.sys"), false},
        {root + QStringLiteral("/config.sys/x"), false},
        {root + QLatin1Char('/') + QChar(0) + QStringLiteral("config.sys"), false},
        {QStringLiteral("   "), false},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zavUtilities::FileExists(c.path), c.exists) << c.path.toStdString();
    // None of the rows, not even the malformed paths, may bring up a message.
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(PathsTest, CheckFileExistsNamesTheMissingFile)
{
    ScriptedAnswerer answers;
    const QString present = put(QStringLiteral("here.txt"));
    EXPECT_TRUE(zavUtilities::CheckFileExists(present));
    EXPECT_FALSE(zavUtilities::CheckFileExists(root + QStringLiteral("/gone.txt")));
    // Two calls but one message: the file that is present must pass silently. ASSERT stops here on
    // a wrong count, because the lines below read element 0.
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Файл не найден: ") + root + QStringLiteral("/gone.txt"));
    EXPECT_EQ(answers.shown().at(0).style, MessageSeam::Exclamation);
}

TEST_F(PathsTest, ReadabilityAndReachabilityAnswerWithoutMessages)
{
    ScriptedAnswerer answers;
    const QString file = put(QStringLiteral("data.txt"));
    EXPECT_TRUE(zavUtilities::IsFileReadable(file));
    EXPECT_FALSE(zavUtilities::IsFileReadable(root + QStringLiteral("/missing.txt")));
    EXPECT_FALSE(zavUtilities::IsFileReadable(root));
    // A regular file used as a folder makes the path unresolvable, which must read as "not
    // readable" and not as an error shown to the user.
    EXPECT_FALSE(zavUtilities::IsFileReadable(file + QStringLiteral("/inner")));
    // The text before the NUL names an existing file, so a helper that cut the path there would
    // wrongly answer true.
    EXPECT_FALSE(zavUtilities::IsFileReadable(file + QChar(0)));

    EXPECT_TRUE(zavUtilities::IsDirectoryReachable(root));
    EXPECT_TRUE(zavUtilities::IsDirectoryReachable(root + QLatin1Char('/')));
    EXPECT_FALSE(zavUtilities::IsDirectoryReachable(root + QStringLiteral("/nowhere")));
    EXPECT_FALSE(zavUtilities::IsDirectoryReachable(file));
    EXPECT_FALSE(zavUtilities::IsDirectoryReachable(root + QChar(0)));
    // A single name of 5000 characters is beyond what usual file systems accept, so the lookup
    // itself fails; that too must end in a plain false.
    EXPECT_FALSE(zavUtilities::IsDirectoryReachable(QString(5000, QLatin1Char('a'))));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(PathsTest, CheckDirectoryWritableLeavesNothingAndTouchesNoUserFile)
{
    ScriptedAnswerer answers;
    // The folder already holds a user's file called "writest.txt"; the write check must neither
    // overwrite nor delete it.
    const QString own = put(QStringLiteral("writest.txt"), "keep me");
    EXPECT_TRUE(zavUtilities::CheckDirectoryWritable(root, true));
    EXPECT_EQ(contents(own), QByteArray("keep me"));
    // Hidden entries are listed as well, so a probe file left behind under a dotted name would
    // also be noticed.
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("writest.txt")});
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(PathsTest, CheckDirectoryWritableRefusesMissingAndBadFolders)
{
    ScriptedAnswerer answers;
    const QString file = put(QStringLiteral("plain.txt"));
    const QString missing = root + QStringLiteral("/nowhere");
    // The second argument decides whether a refusal is shown: this call passes true and yields the
    // one message counted below, while the three after it pass false and must stay silent.
    EXPECT_FALSE(zavUtilities::CheckDirectoryWritable(missing, true));
    EXPECT_FALSE(zavUtilities::CheckDirectoryWritable(file, false));
    EXPECT_FALSE(zavUtilities::CheckDirectoryWritable(QStringLiteral("  "), false));
    EXPECT_FALSE(zavUtilities::CheckDirectoryWritable(root + QChar(0), false));
    ASSERT_EQ(answers.shown().size(), 1);
    // The folder appears in the message with a slash added, although it was passed without one.
    EXPECT_EQ(answers.texts().at(0),
              QStringLiteral("Диск защищен от записи или нет доступа на запись (") + missing + QStringLiteral("/)"));
    EXPECT_EQ(answers.shown().at(0).style, MessageSeam::Exclamation);
}

TEST_F(PathsTest, CheckDirectoryWritableRefusesAReadOnlyFolder)
{
    // Permission bits do not hold back the superuser on Unix, so the refusal expected below could
    // not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write into any folder";
    ScriptedAnswerer answers;
    const QString locked = folder(QStringLiteral("locked"));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    // EXPECT and not ASSERT, so that the line restoring the permissions runs even when this check
    // fails.
    EXPECT_FALSE(zavUtilities::CheckDirectoryWritable(locked, false));
    // Write permission returns before the fixture is torn down, so its cleanup does not meet a
    // locked folder.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PathsTest, MakeTempFileNameTakesAFreshPrivateName)
{
    ScriptedAnswerer answers;
    // Only the first three characters of the prefix are used, so "DBFEXPORT" gives a name like
    // "~DBF0042.TMP"; a shorter prefix such as "X" is not padded.
    const QString first = zavUtilities::MakeTempFileName(root, QStringLiteral("DBFEXPORT"));
    const QString second = zavUtilities::MakeTempFileName(root + QLatin1Char('/'), QStringLiteral("X"), QStringLiteral("xml"));
    // The root is escaped because a temporary path may contain characters that mean something in a
    // regular expression.
    const QRegularExpression dbf(QStringLiteral("^") + QRegularExpression::escape(root) + QStringLiteral("/~DBF\\d{4}\\.TMP$"));
    const QRegularExpression xml(QStringLiteral("^") + QRegularExpression::escape(root) + QStringLiteral("/~X\\d{4}\\.xml$"));
    EXPECT_TRUE(dbf.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(xml.match(second).hasMatch()) << second.toStdString();
    const QFileInfo info(first);
    // The name is not merely proposed: an empty file already stands there, which keeps the name
    // taken, and group and others have no read or write access to it.
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(info.size(), 0);
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // A folder that does not exist is not created; the empty result is the only sign of failure.
    EXPECT_EQ(zavUtilities::MakeTempFileName(root + QStringLiteral("/nowhere"), QStringLiteral("DBF")), QString());
}

TEST_F(PathsTest, MakeTempFileNameFailsWhenEveryNameIsTaken)
{
    const QString full = folder(QStringLiteral("full"));
    // Occupies the whole range from "~ABC0000.TMP" to "~ABC9999.TMP"; arg pads the number with
    // zeros to four digits, so 7 becomes 0007.
    for (int n = 0; n < 10000; ++n) {
        QFile file(full + QStringLiteral("/~ABC%1.TMP").arg(n, 4, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // "ABCDEF" is shortened to "ABC", whose names are all gone, so the search has to end with an
    // empty text instead of looping. "ABD" still succeeds in the same folder, since names are used
    // up per prefix.
    EXPECT_EQ(zavUtilities::MakeTempFileName(full, QStringLiteral("ABCDEF")), QString());
    EXPECT_NE(zavUtilities::MakeTempFileName(full, QStringLiteral("ABD")), QString());
}

TEST_F(PathsTest, PrepareTempDirectoryEmptiesOrCreatesTheFolder)
{
    ScriptedAnswerer answers;
    const QString scratch = folder(QStringLiteral("scratch"));
    put(QStringLiteral("scratch/old.tmp"));
    put(QStringLiteral("scratch/sub/kept.txt"));
    EXPECT_TRUE(zavUtilities::PrepareTempDirectory(scratch + QLatin1Char('/')));
    // Only files directly in the folder are removed; a subfolder and its contents survive, and the
    // call still counts as a success.
    EXPECT_FALSE(QFile::exists(scratch + QStringLiteral("/old.tmp")));
    EXPECT_TRUE(QFile::exists(scratch + QStringLiteral("/sub/kept.txt")));

    const QString fresh = root + QStringLiteral("/fresh/");
    EXPECT_TRUE(zavUtilities::PrepareTempDirectory(fresh));
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(PathsTest, PrepareTempDirectoryReportsAMissingParentAndRefusesALink)
{
    ScriptedAnswerer answers;
    const QString deep = root + QStringLiteral("/no/such/");
    // Just the last folder of the path may be created. Here its parent is missing too, so the call
    // fails with a message.
    EXPECT_FALSE(zavUtilities::PrepareTempDirectory(deep));

    const QString target = folder(QStringLiteral("target"));
    put(QStringLiteral("target/precious.txt"));
    ASSERT_TRUE(QFile::link(target, root + QStringLiteral("/link")));
    // With the trailing slash the system would follow the link, and emptying the folder would
    // delete the files of its target. The helper has to recognise the link and refuse.
    EXPECT_FALSE(zavUtilities::PrepareTempDirectory(root + QStringLiteral("/link/")));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/precious.txt")));

    // One message for the missing parent and one for the link. Only the start of the first text is
    // compared, up to the line break after the number.
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_TRUE(answers.texts().at(0).startsWith(
        QStringLiteral("Ошибка при создании временного каталога ") + deep + QStringLiteral(" № 76\n")));
    EXPECT_EQ(answers.shown().at(0).style, MessageSeam::OkOnly);
}

TEST_F(PathsTest, DeleteDirectoryRemovesFilesAndFolderButNeverThroughALink)
{
    const QString gone = folder(QStringLiteral("gone"));
    put(QStringLiteral("gone/a.txt"));
    zavUtilities::DeleteDirectory(gone + QLatin1Char('/'));
    EXPECT_FALSE(QFileInfo::exists(gone));

    const QString nested = folder(QStringLiteral("nested"));
    put(QStringLiteral("nested/a.txt"));
    put(QStringLiteral("nested/sub/b.txt"));
    // The files at the top go, but the subfolder is not entered, and so the folder itself has to
    // remain.
    zavUtilities::DeleteDirectory(nested + QLatin1Char('/'));
    EXPECT_FALSE(QFile::exists(nested + QStringLiteral("/a.txt")));
    EXPECT_TRUE(QFile::exists(nested + QStringLiteral("/sub/b.txt")));

    const QString target = folder(QStringLiteral("target"));
    put(QStringLiteral("target/precious.txt"));
    const QString link = root + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(target, link));
    zavUtilities::DeleteDirectory(link + QLatin1Char('/'));
    // isSymLink looks at the entry itself, whereas an existence check would follow it to the
    // target. The link must be gone and the target untouched.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/precious.txt")));

    // Blank text names no folder, so nothing may be deleted.
    zavUtilities::DeleteDirectory(QStringLiteral("   "));
    EXPECT_TRUE(QFileInfo::exists(root));
}

TEST_F(PathsTest, ListFilesByMaskFiltersWithThePattern)
{
    for (const char *name : {"A1.TXT", "b2.txt", "cc.txt", "d.dat", ".hidden.txt"})
        put(QString::fromLatin1(name));
    // A folder whose name fits "*.txt" must be missing from every result, as must the dot file
    // above.
    folder(QStringLiteral("e.txt"));
    struct Case
    {
        QString mask, pattern;
        QStringList expected;
    };
    // The mask picks the files and the pattern, if given, filters them further, both ignoring
    // case. In "?#.TXT" the "?" takes one character and "#" one digit, so "A1.TXT" and "b2.txt"
    // pass but "cc.txt" does not. "[!A-B]" negates the set, and an unclosed bracket matches
    // nothing. The lists are compared in order.
    const QList<Case> cases = {
        {QStringLiteral("*.txt"), QString(), {"A1.TXT", "b2.txt", "cc.txt"}},
        {QStringLiteral("*.*"), QString(), {"A1.TXT", "b2.txt", "cc.txt", "d.dat"}},
        {QStringLiteral("*.TXT"), QStringLiteral("?#.TXT"), {"A1.TXT", "b2.txt"}},
        {QStringLiteral("*"), QStringLiteral("[A-B]*"), {"A1.TXT", "b2.txt"}},
        {QStringLiteral("*"), QStringLiteral("[!A-B]*"), {"cc.txt", "d.dat"}},
        {QStringLiteral("*"), QStringLiteral("*.DAT"), {"d.dat"}},
        {QStringLiteral("*"), QStringLiteral("[A-B"), {}},
        {QStringLiteral("nowhere/*"), QString(), {}},
    };
    for (const Case &c : cases) {
        const QString mask = root + QLatin1Char('/') + c.mask;
        EXPECT_EQ(zavUtilities::ListFilesByMask(mask, c.pattern), c.expected) << c.mask.toStdString() << " " << c.pattern.toStdString();
        // The count must agree with the list for the same arguments, including the empty results.
        EXPECT_EQ(zavUtilities::CountFilesByMask(mask, c.pattern), c.expected.size());
    }
}

TEST(MultiSelectNames, SplitAtTheNulCharacters)
{
    const QChar nul(0);
    struct Case
    {
        QString fileName;
        QStringList expected;
    };
    // Without a NUL the text is one full path. Otherwise the first part is the folder and the
    // others are names in it: "/d", "a", "b" give "/d/a" and "/d/b". The root folder gets no
    // second slash, a repeated name is listed once, and the empty parts left by closing NULs are
    // ignored.
    const QList<Case> cases = {
        {QStringLiteral("/d/one.xml"), {"/d/one.xml"}},
        {QStringLiteral("/d") + nul + "a" + nul + "b", {"/d/a", "/d/b"}},
        {QStringLiteral("/") + nul + "a" + nul + "b", {"/a", "/b"}},
        {QStringLiteral("/d") + nul + "a" + nul + "a" + nul + nul, {"/d/a"}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zavUtilities::SplitMultiSelectFileNames(c.fileName), c.expected);
}
