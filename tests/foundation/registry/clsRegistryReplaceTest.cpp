/*
 * These tests cover the two-step way of taking over a .reg file: ReadRegFile turns the whole file
 * into a RegFileContents without touching the store, and ReplaceKey then swaps a complete key for
 * those contents. Reading is all or nothing, so a damaged file yields a status and no sections.
 * Replacing is also all or nothing: a write that fails part way must leave both the store and its
 * file as they were. The last test looks at export with a filter and at the permissions of the
 * exported file.
 */
#include "foundation/registry/clsRegistry.h"
#include "foundation/text/CodePage.h"
#include "RegistryTestHome.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// The trailing backslash lets subkey names be appended directly, and the calls below also accept
// the path with it.
const QString kBranch = QStringLiteral("Software\\ZAV\\QEN\\");

class RegReplaceTest : public RegistryTestHome
{
protected:
    // Writes the bytes and reads them through the real file path. The same file is overwritten on
    // each call, so only the returned contents survive the next one.
    RegFileContents readText(const QByteArray &text)
    {
        const QString file = home.filePath("in.reg");
        writeFile(file, text);
        return reg.ReadRegFile(file);
    }

    clsRegistry reg;
};

TEST_F(RegReplaceTest, ReadingAFileWholeRefusesWhatIsCutOrUnreadable)
{
    // The head is valid by itself, so in the rows that use it the damage can only come from what
    // is appended.
    const QByteArray head = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\]\r\n";
    // The rows fall into three groups: files that end too early, lines that cannot be parsed, and
    // texts with a NUL before their end. In the last row 41,00,42,00 is "A", NUL, "B", NUL, so the
    // first NUL is not the closing one.
    const struct
    {
        const char *what;
        QByteArray text;
    } damaged[] = {
        {"cut inside a text", head + "\"Path\"=\"C:\\\\DA"},
        {"cut inside a number", head + "\"N\"=dword:000"},
        {"cut inside a section line", head + "\r\n[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\MA"},
        {"cut between CR and LF", head + "\"a\"=\"1\"\r"},
        {"text left open", head + "\"a\"=\"1\r\n"},
        {"bad number", head + "\"n\"=dword:xyz\r\n"},
        {"bad byte", head + "\"b\"=hex:01,2g\r\n"},
        {"line without a sign", head + "garbage\r\n"},
        {"unquoted name", head + "name=1\r\n"},
        {"value before any section", QByteArray("REGEDIT4\r\n\"a\"=\"1\"\r\n")},
        {"a NUL inside a text", head + "\"a\"=\"1" + QByteArray(1, '\0') + "2\"\r\n"},
        {"a NUL inside a name", head + "\"a" + QByteArray(1, '\0') + "b\"=\"1\"\r\n"},
        {"a NUL inside an expandable text", head + "\"a\"=hex(2):41,00,42,00\r\n"},
    };
    for (const auto &c : damaged) {
        const RegFileContents read = readText(c.text);
        EXPECT_EQ(read.status, RegFileContents::Status::Damaged) << c.what;
        // Good sections ahead of the damage must not be handed out, or a caller could apply half a
        // file.
        EXPECT_TRUE(read.sections.empty()) << c.what;
    }
    // A missing file has its own status, apart from a damaged one.
    EXPECT_EQ(reg.ReadRegFile(home.filePath("none.reg")).status, RegFileContents::Status::Missing);
    // The long line is a comment and would otherwise be valid, so only the size can refuse it; the
    // head pushes the total past the limit.
    EXPECT_EQ(readText(head + "; " + QByteArray(int(kMostRegFileSize), 'x') + "\r\n").status,
              RegFileContents::Status::TooLarge);
    // The counterpart to the last damaged row: 41,42,00 has its single NUL at the end and reads as
    // "AB".
    EXPECT_EQ(readText(head + "\"a\"=hex(2):41,42,00\r\n").sections.at(0).values.at(0).text, QStringLiteral("AB"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(RegReplaceTest, ReadingAFileWholeTakesTimeInProportionToItsLines)
{
    // 20,000 sections of 10 values, each section and value given twice: the later value wins.
    QByteArray text = "REGEDIT4\r\n\r\n";
    // Two passes give 40,000 section lines and 400,000 value lines, of which the second half
    // repeats the first with "1" in place of "0".
    for (int pass = 0; pass < 2; ++pass)
        for (int s = 0; s < 20000; ++s) {
            text += "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\K" + QByteArray::number(s) + "]\r\n";
            for (int v = 0; v < 10; ++v)
                text += "\"V" + QByteArray::number(v) + "\"=\"" + QByteArray::number(pass) + "\"\r\n";
        }
    QElapsedTimer timer;
    // Building the text is left out of the measurement, but writing it to disk is included.
    timer.start();
    const RegFileContents read = readText(text);
    const qint64 ms = timer.elapsed();
    ASSERT_EQ(read.status, RegFileContents::Status::Read);
    // Repeats are merged, leaving 20,000 sections and 20,000 * 10 = 200,000 values.
    ASSERT_EQ(read.sections.size(), 20000u);
    EXPECT_EQ(read.valueCount(), 200000);
    EXPECT_EQ(read.sections.back().values.back().text, QStringLiteral("1"));
    EXPECT_LT(ms, 5000) << "a search of every section for each line takes minutes";

    // Replacing is timed separately, since its cost lies in placing values in the store and not in
    // parsing.
    timer.restart();
    ASSERT_TRUE(reg.ReplaceKey(HKEY_CURRENT_USER, kBranch, read));
    const qint64 replaced = timer.elapsed();
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kBranch + QStringLiteral("K19999"), QStringLiteral("V9"), QString()),
              QStringLiteral("1"));
    EXPECT_LT(replaced, 10000) << "the values go into the store each in its place";
}

TEST_F(RegReplaceTest, ReadingAFileWholeKeepsItsSectionsAndValues)
{
    // The section MAIN appears twice, the second time in lower case with a long root name and a
    // trailing backslash, and its lines end in a bare LF.
    const RegFileContents read = readText(CodePage::toCp1251(QStringLiteral(
        "REGEDIT4\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\]\r\n"
        "; a comment\r\n"
        "@=\"unnamed\"\r\n"
        "\"\"=\"unnamed\"\r\n"
        "\"Path\"=\"C:\\\\A\"\r\n"
        "\"N\"=dword:ffffffff\r\n"
        "\r\n"
        "[HKCU\\Software\\ZAV\\QEN\\MAIN]\r\n"
        "\"B\"=hex:0a,ff\r\n"
        "\"E\"=hex(2):25,54,25,00\r\n"
        "\"Имя\"=\"старое\"\r\n"
        "[HKEY_CURRENT_USER\\software\\zav\\qen\\main\\]\n"
        "\"имя\"=\"новое\"\n"
        "[HKEY_NOWHERE\\X]\r\n")));
    ASSERT_EQ(read.status, RegFileContents::Status::Read);
    EXPECT_TRUE(read.header);
    // The three are the branch itself, the merged MAIN and the section with an unknown root.
    ASSERT_EQ(read.sections.size(), 3u);
    const RegFileSection &top = read.sections[0];
    EXPECT_EQ(top.root, quint32(HKEY_CURRENT_USER));
    // The path is kept as spelled in the file, trailing backslash included.
    EXPECT_EQ(top.path, kBranch);
    // Neither @ nor the empty name is kept, so only Path and N remain.
    ASSERT_EQ(top.values.size(), 2u);
    EXPECT_EQ(top.values[0].text, "C:\\A");
    EXPECT_EQ(top.values[1].type, quint32(REG_DWORD));
    EXPECT_EQ(top.values[1].number, -1);
    const RegFileSection &main = read.sections[1];
    EXPECT_EQ(main.path, "Software\\ZAV\\QEN\\MAIN");
    ASSERT_EQ(main.values.size(), 3u); // the repeated section and name are one
    EXPECT_EQ(main.values[0].bytes, QByteArray("\x0a\xff"));
    EXPECT_EQ(main.values[1].type, quint32(REG_EXPAND_SZ));
    EXPECT_EQ(main.values[1].text, "%T%");
    EXPECT_EQ(main.values[2].text, QStringLiteral("новое"));
    // An unknown root is read as 0 and does not make the file damaged; its section still counts.
    EXPECT_EQ(read.sections[2].root, 0u);
    // Two values at the top, three in MAIN and none in the last section.
    EXPECT_EQ(read.valueCount(), 5);
    // Without the REGEDIT4 line only the header flag is false.
    EXPECT_FALSE(readText("[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\]\r\n\"a\"=\"1\"\r\n").header);
}

TEST_F(RegReplaceTest, ReplacingAKeyTakesItsWholeTreeInOneWrite)
{
    // MAIN is present in the new contents with another value, Grid is absent from them, and
    // Software\\Other lies outside the key; the three must fare differently.
    reg.PutString(HKEY_CURRENT_USER, kBranch + "MAIN", "Old", "1");
    reg.PutString(HKEY_CURRENT_USER, kBranch + "Grid\\Form", "W", "10");
    reg.PutString(HKEY_CURRENT_USER, "Software\\Other", "Kept", "1");
    const RegFileContents read = readText("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\]\r\n"
                                          "\"Top\"=\"t\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\MAIN]\r\n"
                                          "\"New\"=dword:00000007\r\n");
    ASSERT_TRUE(reg.ReplaceKey(HKEY_CURRENT_USER, kBranch, read));
    RegistryStore::instance().reload(); // what the file holds
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kBranch, "Top", ""), "t");
    EXPECT_EQ(reg.GetValueAsNumber(HKEY_CURRENT_USER, kBranch + "MAIN", "New", 0), 7);
    EXPECT_FALSE(reg.KeyValueExists(HKEY_CURRENT_USER, kBranch + "MAIN", "Old"));
    // A subkey that the contents do not mention is removed with the old tree.
    EXPECT_FALSE(reg.SubKeyExists(HKEY_CURRENT_USER, kBranch + "Grid"));
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, "Software\\Other", "Kept", ""), "1");
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(RegReplaceTest, AReplacementThatFailsHalfWayChangesNothing)
{
    reg.PutString(HKEY_CURRENT_USER, kBranch + "MAIN", "Old", "1");
    // Keeps the exact bytes, so any write that is not fully undone will show.
    const QByteArray before = readFile(RegistryStore::instance().userFilePath());
    // Two spellings of one key with one name as a text and as a number: the second write fails.
    RegFileContents contents;
    contents.status = RegFileContents::Status::Read;
    contents.sections = {{HKEY_CURRENT_USER, kBranch + "A", {{"v", REG_SZ, "x", 0, {}}}},
                         {HKEY_CURRENT_USER, kBranch + "a\\", {{"v", REG_DWORD, {}, 5, {}}}}};
    EXPECT_FALSE(reg.ReplaceKey(HKEY_CURRENT_USER, kBranch, contents));
    EXPECT_EQ(answers.texts(),
              QStringList {QStringLiteral("Ошибка несоответствия типов при записи в реестр: sKeyValueName = v")});
    // The first section could be written by itself, so unchanged bytes mean that its effect was
    // undone too. The next two checks ask the store in memory, which must agree with the file.
    EXPECT_EQ(readFile(RegistryStore::instance().userFilePath()), before);
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kBranch + "MAIN", "Old", ""), "1");
    EXPECT_FALSE(reg.SubKeyExists(HKEY_CURRENT_USER, kBranch + "A"));

    // Sections outside the key are refused before anything is touched.
    contents.sections = {{HKEY_CURRENT_USER, "Software\\Other", {{"v", REG_SZ, "x", 0, {}}}}};
    // The status is still Read, so the refusal can only come from the section's path.
    EXPECT_FALSE(reg.ReplaceKey(HKEY_CURRENT_USER, kBranch, contents));
    EXPECT_EQ(readFile(RegistryStore::instance().userFilePath()), before);
}

TEST_F(RegReplaceTest, ExportLeavesOutTheFilteredValuesAndIsPrivate)
{
    reg.PutString(HKEY_CURRENT_USER, kBranch + "MAIN\\USER", "Item5", "1");
    reg.PutString(HKEY_CURRENT_USER, kBranch + "MAIN\\USER", "Item6", "stored");
    reg.PutString(HKEY_CURRENT_USER, kBranch + "MAIN", "Item6", "other");
    const QString file = home.filePath("out.reg");
    QStringList asked;
    // The callback returns true for a value to be left out, and it records each question so that
    // the paths and their order can be checked.
    ASSERT_TRUE(reg.ExportKey(HKEY_CURRENT_USER, kBranch, file, [&asked](const QString &key, const QString &name) {
        asked.append(key + "|" + name);
        return key == "Software\\ZAV\\QEN\\MAIN\\USER" && name == "Item6";
    }));
    // The filter gets the key path without the root and without a trailing backslash. It is asked
    // once per value, and MAIN's own value comes before those of its subkey.
    EXPECT_EQ(asked, QStringList({"Software\\ZAV\\QEN\\MAIN|Item6", "Software\\ZAV\\QEN\\MAIN\\USER|Item5",
                                  "Software\\ZAV\\QEN\\MAIN\\USER|Item6"}));
    // Item6 under MAIN stays because the filter matches key and name together. The branch itself
    // has no values but still gets its section line.
    EXPECT_EQ(readFile(file), QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\]\r\n\r\n"
                                         "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\MAIN]\r\n\"Item6\"=\"other\"\r\n\r\n"
                                         "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\MAIN\\USER]\r\n\"Item5\"=\"1\"\r\n"));
    // Read and write for the owner (who is the user running the test), nothing for group or others.
    EXPECT_EQ(QFileInfo(file).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

} // namespace
