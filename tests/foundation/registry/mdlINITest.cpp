/*
 * Reads and writes INI files through a real file in a temporary home. The fixture writes one
 * sample in code page 1251 before each test; the tests then query it by section and key, or
 * overwrite it and compare the whole text. The sample repeats a key and a section and holds a
 * comment, quotes and an empty value, so many expectations depend on its exact lines. Each test
 * gets a new fixture and file, but within a test later checks build on earlier writes.
 */
#include "foundation/errors/PendingError.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/text/CodePage.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace mdlINI;

namespace {

class mdlINITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = home.filePath("test.ini");
        // A change here shifts the counts below: the first [Main] has eight entries, of which Name
        // and name share one key, and the second [main] exists only to be ignored.
        write(QStringLiteral("; comment line\r\n"
                             "[Main]\r\n"
                             "  Name = Иванов \r\n"
                             "Quoted=\"  spaced  \"\r\n"
                             ";Hidden=1\r\n"
                             "Flag= yes \r\n"
                             "Number=12abc\r\n"
                             "Big=40000\r\n"
                             "Half=2.5\r\n"
                             "Empty=\r\n"
                             "name=second\r\n"
                             "\r\n"
                             "[main]\r\n"
                             "Late=1\r\n"
                             "[Пути]\r\n"
                             "Path=C:\\QEN\\DATA\r\n"
                             "Eq=a=b=c\r\n"));
    }

    void write(const QString &text) const
    {
        // WriteOnly truncates, so each call replaces the whole file. The bytes are flushed when
        // out is destroyed on return, before the code under test opens the file.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(CodePage::toCp1251(text));
    }

    QString contents() const
    {
        QFile in(file);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return in.open(QIODevice::ReadOnly) ? CodePage::fromCp1251(in.readAll()) : QString("<none>");
    }

    TempHome home;
    QString file;
};

TEST_F(mdlINITest, ReadsEntriesByTheProfileRules)
{
    const std::tuple<const char *, QString, QString> cases[] = {
        {"name", "MAIN", QStringLiteral("Иванов")}, // case-insensitive, trimmed, first match wins
        {"Quoted", "Main", "  spaced  "},            // quotes are taken off
        {"Hidden", "Main", "def"},                   // a comment is no entry
        {";Hidden", "Main", "def"},
        {"Late", "Main", "def"},                     // only the first section of a name counts
        {"Empty", "Main", ""},
        {"Eq", QStringLiteral("пути"), "a=b=c"},
        {"Path", "Missing", "def"},
    };
    for (const auto &[key, section, expected] : cases)
        EXPECT_EQ(ReadIniString(key, "def", section, file), expected) << key;
    EXPECT_EQ(ReadIniString("Name", "def", "Main", home.filePath("none.ini")), "def");
}

TEST_F(mdlINITest, ReadsNumbersAndYesNo)
{
    // Leading digits are enough: 12abc gives 12. An empty value counts as no number and yields the
    // default, just like a missing key.
    EXPECT_EQ(ReadIniNumber("Number", 5, "Main", file), 12);
    EXPECT_EQ(ReadIniNumber("Empty", 5, "Main", file), 5);
    EXPECT_EQ(ReadIniNumber("Missing", 5, "Main", file), 5);
    EXPECT_EQ(ReadIniNumber("Half", 5, "Main", file), 2);
    bool ok = true;
    // The error state outlives a call, so it is cleared first; the 6 checked below can then only
    // come from reading Big.
    PendingError::clear();
    // 40000 does not fit a signed 16-bit number. The caller gets the default 5, and only ok and
    // the pending error tell this from a missing key.
    EXPECT_EQ(ReadIniNumber("Big", 5, "Main", file, &ok), 5);
    EXPECT_FALSE(ok);
    EXPECT_EQ(PendingError::number(), 6);
    PendingError::clear();

    WriteIniString("True", "TRUE", "Main", file);
    WriteIniString("One", "1", "Main", file);
    WriteIniBoolean(true, "Da", "Main", file);
    // yes, 1 and the written ДА read as true, but TRUE does not. The default applies only to a
    // missing key: Empty is present, so it gives false even with a default of true.
    const std::tuple<bool, const char *, bool> cases[] = {
        {false, "Flag", true}, {false, "True", false}, {false, "One", true},  {false, "Da", true},
        {true, "Missing", true}, {false, "Missing", false}, {true, "Empty", false},
    };
    for (const auto &[def, key, expected] : cases)
        EXPECT_EQ(ReadIniBoolean(def, key, "Main", file), expected) << key;
    EXPECT_EQ(ReadIniString("Da", "", "Main", file), QStringLiteral("ДА"));
}

TEST_F(mdlINITest, WritesIntoTheFirstMatchingPlace)
{
    // The blank line between the sections matters: it shows where a new entry of [A] is put.
    write("; head\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    EXPECT_TRUE(WriteIniString("X", "10", "a", file));
    EXPECT_TRUE(WriteIniString("z", "3", "A", file));
    EXPECT_TRUE(WriteIniString("k", QStringLiteral("Значение"), QStringLiteral("Новая"), file));
    // X replaces x=1 in place and brings its own spelling. z goes after the last entry of [A] but
    // before the blank line, and the unknown section is appended at the end of the file.
    EXPECT_EQ(contents(), QStringLiteral("; head\r\n[A]\r\nX=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[Новая]\r\nk=Значение\r\n"));

    // Entries are passed with a null character after each one. They replace the whole body of [B],
    // so y=2 disappears.
    EXPECT_TRUE(WriteIniSection("B", QStringLiteral("p=1") + QChar(0) + "q=2" + QChar(0), file));
    EXPECT_TRUE(ClearIniSection("A", file));
    // Clearing [A] removes its entries but keeps the header and the blank line after it.
    EXPECT_EQ(contents(), QStringLiteral("; head\r\n[A]\r\n\r\n[B]\r\np=1\r\nq=2\r\n[Новая]\r\nk=Значение\r\n"));

    EXPECT_TRUE(ReplaceInIniSection("b", "P=", "pp=", file));
    EXPECT_EQ(ReadIniSectionLines("B", file), QStringList({"pp=1", "q=2"}));

    // Without a file argument, writing and reading meet in VRK.INI under the temporary home, which
    // is why the fixture's home must exist first.
    EXPECT_TRUE(WriteIniString("Key", "v", "S"));
    EXPECT_EQ(ReadIniString("key", "", "s"), "v");
    EXPECT_TRUE(QFile::exists(home.path() + "/config/zilmor/VRK.INI"));
    EXPECT_TRUE(WriteWinIniString("sDate", "/", "intl"));
    EXPECT_EQ(ReadWinIniString("sDate", ".", "intl"), "/");
    EXPECT_EQ(ReadWinIniString("sShortDate", "dd.mm.yy", "intl"), "dd.mm.yy");
}

TEST_F(mdlINITest, ReadsWholeSections)
{
    const QString raw = ReadIniSection("main", file);
    // Spaces around the equals sign and at the line ends are gone, but the quotes stay, unlike in
    // ReadIniString.
    EXPECT_TRUE(raw.startsWith(QStringLiteral("Name=Иванов") + QChar(0) + "Quoted=\"  spaced  \"" + QChar(0)));
    EXPECT_TRUE(raw.endsWith(QStringLiteral("name=second") + QChar(0)));
    const QStringList lines = ReadIniSectionLines("Main", file);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.last(), "name=second");
    QStringList keys;
    EXPECT_EQ(GetIniSectionKeys("Main", keys, file), 8);
    EXPECT_EQ(keys.first(), "Name");
    EXPECT_EQ(keys.last(), "name");
    const IniCollection collection = ReadIniSectionCollection("Main", file);
    // Eight entries give seven items because Name and name collide without regard to case, and the
    // first value is kept.
    EXPECT_EQ(collection.count(), 7);
    EXPECT_EQ(collection.item("NAME"), QStringLiteral("Иванов"));
    EXPECT_EQ(ReadIniSectionLines("Missing", file), QStringList());

    QString big = "[Big]\r\n";
    // The number is padded to four digits so that every entry has the same length. 4000 entries of
    // 14 characters, null included, make 56000, well over the 32765 that are returned.
    for (int i = 0; i < 4000; ++i)
        big += QStringLiteral("Key%1=value\r\n").arg(i, 4, 10, QLatin1Char('0'));
    write(big);
    EXPECT_EQ(ReadIniSection("Big", file).size(), 32765);
    // 2340 whole lines of 14 characters; the cut rest "Key23" holds no "=".
    EXPECT_EQ(GetIniSectionKeys("Big", keys, file), 2340);
    EXPECT_EQ(keys.last(), "Key2339");
}

TEST_F(mdlINITest, ListsSectionNamesAndSplitsLines)
{
    QStringList names;
    // The repeated [main] is not listed again, and the first spelling is reported.
    EXPECT_EQ(GetIniSectionNameList(names, file), 2);
    EXPECT_EQ(names, QStringList({"Main", QStringLiteral("Пути")}));
    // The null character only separates the names here; none follows the last one, unlike in
    // ReadIniSection.
    EXPECT_EQ(GetIniSectionNames(file), QStringLiteral("Main") + QChar(0) + QStringLiteral("Пути"));
    EXPECT_EQ(GetIniSectionNames(home.filePath("none.ini")), "");
    EXPECT_EQ(GetIniSectionNames("test.ini"), ""); // a bare name is sized from the current folder

    // The split is at the first equals sign, so a=b=c keeps b=c as its value. Without an equals
    // sign both parts are empty.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"a=b=c", "a", "b=c"}, {"noequals", "", ""}, {"", "", ""}, {"=v", "", "v"}, {"k=", "k", ""}};
    for (const auto &[line, key, value] : cases) {
        EXPECT_EQ(GetIniLineKey(line), key) << line;
        EXPECT_EQ(GetIniLineValue(line), value) << line;
    }
}

} // namespace
