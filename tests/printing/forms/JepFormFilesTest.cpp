// The constants files and the workplace's form lists.
#include "printing/forms/JepFormFiles.h"

#include "support/ScriptedAnswerer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// the caller.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and leaves only this helper, not the calling test. The bytes
// are flushed when the file object is destroyed on return.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(EnsureConstFile, WritesTheThreeLinesUnlessTheNameAlreadyHoldsTheValue)
{
    const QByteArray fresh = "Block(\r\n  Const('DesDll',0,1,'/p/OUT32/DES32.DLL')\r\n)\r\n";
    struct Case
    {
        const char *what;
        QByteArray before; // empty: no file
        QByteArray after;
    };
    // Differs from fresh in letter case and indentation, so getting it back byte for byte proves
    // that the file was not rewritten.
    const QByteArray kept = "Block(\r\n      Const('DESDLL',0,1,'/p/OUT32/DES32.DLL')\r\n     )\r\n";
    // A rewrite replaces the whole file instead of merging: the lines for Other and SystemDir are
    // gone afterwards. Name and value must stand on the same line, so the matching path under
    // Other does not count for DesDll.
    const QList<Case> cases = {
        {"no file", QByteArray(), fresh},
        {"the name in other letters, the value there", kept, kept},
        {"another value", "Block(\r\n  Const('DesDll',0,1,'/old/DES32.DLL')\r\n)\r\n", fresh},
        {"the value on another line than the name",
         "Block(\n Const('Other',0,1,'/p/OUT32/DES32.DLL')\n Const('DesDll',0,1,'')\n)\n", fresh},
        {"no such name", "Block(\r\n  Const('SystemDir',0,1,'/p/')\r\n)\r\n", fresh},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DESDLL.JEP"));
        if (!c.before.isEmpty())
            writeAll(path, c.before);
        ScriptedAnswerer answers;

        EXPECT_TRUE(JepFormFiles::EnsureConstFile(path, QStringLiteral("DesDll"), QStringLiteral("/p/OUT32/DES32.DLL")));

        EXPECT_EQ(readAll(path), c.after);
        EXPECT_TRUE(answers.texts().isEmpty());
    }
}

TEST(EnsureConstFile, AFileThatCannotBeWrittenIsReported)
{
    // The subfolder "none" is never created, so opening the file for writing fails.
    QTemporaryDir dir;
    ScriptedAnswerer answers;
    EXPECT_FALSE(JepFormFiles::EnsureConstFile(dir.filePath(QStringLiteral("none/DIR.JEP")), QStringLiteral("SystemDir"),
                                               QStringLiteral("/p/")));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown()[0].style, MessageSeam::Critical);
    EXPECT_TRUE(answers.texts()[0].contains(QStringLiteral("при записи файла"))) << qPrintable(answers.texts()[0]);
}

TEST(WorkplaceListLine, TurnsTheFirstFormFolderOfALine)
{
    // The folder name must be a whole path part, so LYDIA and LYD01 stay. Letter case is ignored
    // but kept (lyd becomes lyd01), either slash will do, and a trailing \r survives. The leftmost
    // match wins whichever slash it uses: in "RES\LYD\A /LYD/ B" only the first LYD turns.
    const QList<std::pair<QByteArray, QByteArray>> cases = {
        {"RES/LYD/TD1.LYD\r", "RES/LYD01/TD1.LYD\r"},
        {"/home/u/JEP/RES/lyd/td1.lyd", "/home/u/JEP/RES/lyd01/td1.lyd"},
        {"C:\\JEP\\RES\\LYD\\TD1.LYD", "C:\\JEP\\RES\\LYD01\\TD1.LYD"},
        {"RES/LYD/LYD/TD1.LYD", "RES/LYD01/LYD/TD1.LYD"},
        {"RES\\LYD\\A /LYD/ B", "RES\\LYD01\\A /LYD/ B"},
        {"RES/LYD01/TD1.LYD", "RES/LYD01/TD1.LYD"},
        {"TD1.LYD", "TD1.LYD"},
        {"RES/LYDIA/TD1.LYD", "RES/LYDIA/TD1.LYD"},
        {"", ""},
    };
    for (const auto &[line, turned] : cases)
        EXPECT_EQ(JepFormFiles::WorkplaceListLine(line, QStringLiteral("01")), turned) << line.constData();
}

TEST(AdaptListFile, RewritesEveryLineThroughTmp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZAVJEP.LST"));
    // The last line has no line end and must not gain one. It already names LYD01, so it stays
    // even though the workplace is 07.
    writeAll(path, "RES/LYD/A.LYD\r\nRES/LYD/B.LYD\r\nRES/LYD01/C.LYD");

    ASSERT_TRUE(JepFormFiles::AdaptListFile(path, QStringLiteral("07")));

    EXPECT_EQ(readAll(path), "RES/LYD07/A.LYD\r\nRES/LYD07/B.LYD\r\nRES/LYD01/C.LYD");
    // The list must be the only file left, so no temporary copy may remain beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("ZAVJEP.LST")});
}

} // namespace
