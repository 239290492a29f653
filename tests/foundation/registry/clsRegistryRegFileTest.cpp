/*
 * These tests cover the export of a key to REGEDIT4 text and its import back through clsRegistry.
 * A common tree with one value of each awkward kind is built first, then its exported bytes are
 * compared with a fixed text, or the branch is deleted, imported and exported again. Further tests
 * hand-write files to show which sections and values an import accepts, and what remains after a
 * failure half way. Message boxes are recorded by the base fixture, so each test can also check
 * that an operation stayed silent or which texts it reported.
 */
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/CodePage.h"
#include "RegistryTestHome.h"

namespace {

// Lies inside the program's own branch, since an import skips sections outside it.
const QString kExp = QStringLiteral("Software\\ZAV\\QEN\\Exp");

class RegFileTest : public RegistryTestHome
{
protected:
    // The current key is closed before the base class reloads the store, so its handle is given
    // back to the store that issued it.
    void TearDown() override
    {
        reg.CloseCurrentKey();
        RegistryTestHome::TearDown();
    }

    // Builds the tree in a fixed order, because the export lists values and subkeys in order of
    // creation and the expected text depends on it.
    void buildTree()
    {
        reg.PutString(HKEY_CURRENT_USER, kExp, "Path", "C:\\A");
        reg.PutString(HKEY_CURRENT_USER, kExp, "Quote", "say \"hi\"");
        reg.PutNumber(HKEY_CURRENT_USER, kExp, "N", -1);
        reg.PutNumber(HKEY_CURRENT_USER, kExp, "Small", 30);
        // The length is given because the data ends in a NUL byte that has to be kept.
        reg.PutBinary(HKEY_CURRENT_USER, kExp, "Bin", QByteArray("\x0a\xff\x00", 3));
        reg.PutBinary(HKEY_CURRENT_USER, kExp, "Empty", QByteArray());
        // This text and the next look like typed data; they must be written in quotes and come
        // back as REG_SZ, not as a number or bytes.
        reg.PutString(HKEY_CURRENT_USER, kExp, "Looks", "dword:00000001");
        reg.PutString(HKEY_CURRENT_USER, kExp, "LooksHex", "hex:01");
        reg.PutString(HKEY_CURRENT_USER, kExp, QStringLiteral("Имя"), QStringLiteral("Значение"));
        RegistryStore &store = RegistryStore::instance();
        quint32 hKey = 0;
        store.openKey(HKEY_CURRENT_USER, kExp, KEY_READ_WRITE, &hKey);
        // The type has to be given explicitly, hence the raw handle. Length 4 covers "%T%" and its
        // NUL, exported as 25,54,25,00.
        store.setValue(hKey, "Expand", REG_EXPAND_SZ, QByteArray("%T%\0", 4));
        store.closeKey(hKey);
        reg.PutString(HKEY_CURRENT_USER, kExp + "\\Sub", "x", "1");
        // Deep and Second hold no values, yet each must still get a section line in the export.
        reg.CreateCurrentKey(HKEY_CURRENT_USER, kExp + "\\Sub\\Deep");
        reg.CreateCurrentKey(HKEY_CURRENT_USER, kExp + "\\Second");
        // CreateCurrentKey leaves its key open as the current one, so it is closed here.
        reg.CloseCurrentKey();
    }

    clsRegistry reg;
};

TEST_F(RegFileTest, ExportsTheTreeAsRegedit4Text)
{
    buildTree();
    reg.PutString(HKEY_CURRENT_USER, kExp, "", "d"); // the unnamed value is exported, never imported
    const QString file = home.filePath("out.reg");
    ASSERT_TRUE(reg.ExportKey(HKEY_CURRENT_USER, kExp, file));
    // Backslashes are doubled while inner quotes are written as they are. Subkeys follow depth
    // first, so Sub\\Deep comes before Second, and a blank line separates sections but does not
    // follow the last one.
    const QString expected = QStringLiteral(
        "REGEDIT4\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\Exp]\r\n"
        "\"Path\"=\"C:\\\\A\"\r\n"
        "\"Quote\"=\"say \"hi\"\"\r\n"
        "\"N\"=dword:ffffffff\r\n"
        "\"Small\"=dword:0000001e\r\n"
        "\"Bin\"=hex:0a,ff,00\r\n"
        "\"Empty\"=hex:\r\n"
        "\"Looks\"=\"dword:00000001\"\r\n"
        "\"LooksHex\"=\"hex:01\"\r\n"
        "\"Имя\"=\"Значение\"\r\n"
        "\"Expand\"=hex(2):25,54,25,00\r\n"
        "\"\"=\"d\"\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\Exp\\Sub]\r\n"
        "\"x\"=\"1\"\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\Exp\\Sub\\Deep]\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\Exp\\Second]\r\n");
    EXPECT_EQ(readFile(file), CodePage::toCp1251(expected));

    // The trailing backslash stays in the first section line, but it is not doubled in the path of
    // the subkey.
    ASSERT_TRUE(reg.ExportKey(HKEY_CURRENT_USER, kExp + "\\Sub\\", file));
    EXPECT_EQ(readFile(file), QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\Exp\\Sub\\]\r\n"
                                         "\"x\"=\"1\"\r\n\r\n"
                                         "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\Exp\\Sub\\Deep]\r\n"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(RegFileTest, AnExportedBranchImportsBackToTheSameTree)
{
    buildTree();
    const QString branch = mdlRegistry::GetProgramKeyPath("");
    const QString first = home.filePath("first.reg");
    const QString second = home.filePath("second.reg");
    ASSERT_TRUE(reg.ExportKey(HKEY_CURRENT_USER, branch, first));
    ASSERT_TRUE(reg.DeleteKey(HKEY_CURRENT_USER, "Software\\ZAV\\QEN"));
    // Confirms the branch is really gone; otherwise the import could appear to work on leftovers.
    ASSERT_FALSE(reg.SubKeyExists(HKEY_CURRENT_USER, kExp));

    // Starts at -1 so that the 0 below proves the import has set it.
    int skipped = -1;
    ASSERT_TRUE(reg.ImportKeysFromRegFile(first, &skipped));
    EXPECT_EQ(skipped, 0);
    ASSERT_TRUE(reg.ExportKey(HKEY_CURRENT_USER, branch, second));
    // Equal bytes cover names, data, types and order in one comparison; the checks below then look
    // at single values that a text comparison would not explain.
    EXPECT_EQ(readFile(second), readFile(first));

    const std::pair<const char *, quint32> types[] = {{"Looks", REG_SZ},   {"LooksHex", REG_SZ},
                                                      {"Expand", REG_EXPAND_SZ}, {"Empty", REG_BINARY},
                                                      {"N", REG_DWORD},    {"Path", REG_SZ}};
    for (const auto &[name, type] : types)
        EXPECT_EQ(reg.GetValueType(HKEY_CURRENT_USER, kExp, name), qint32(type)) << name;
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kExp, "Path", ""), "C:\\A");
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kExp, "Quote", ""), "say \"hi\"");
    EXPECT_EQ(reg.GetValueAsNumber(HKEY_CURRENT_USER, kExp, "N", 0), -1);
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kExp, "Expand", ""), "%T%");
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(RegFileTest, ImportTakesOnlyTheProgramBranch)
{
    const QString file = home.filePath("in.reg");
    // Good and bad lines are mixed on purpose: spaces around a name, an upper-case DWORD, an
    // unquoted name, unquoted data, foreign roots, and a last line ending in a bare LF.
    writeFile(file, CodePage::toCp1251(QStringLiteral(
                        "REGEDIT4\r\n\r\n"
                        "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\Imp]\r\n"
                        "\"\"=\"skipped\"\r\n"
                        "@=\"skipped\"\r\n"
                        "  \"A\" =\"C:\\\\A\"\r\n"
                        "noquote=1\r\n"
                        "\"Q\"=\"dword:00000005\"\r\n"
                        "\"D\"=DWORD:ffffffff\r\n"
                        "\"H\"=hex:01, 02\r\n"
                        "\"X\"=hex(7):41,00\r\n"
                        "\"Плоский\"=текст\r\n"
                        "[HKEY_LOCAL_MACHINE\\Software\\ZAV\\QEN\\Imp]\r\n\"L\"=\"1\"\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Evil]\r\n\"E\"=\"1\"\r\n"
                        "[HKEY_CURRENT_USER\\Software\\ZAV\\QENX]\r\n\"E\"=\"1\"\r\n"
                        "[HKEY_NOWHERE\\Software\\ZAV\\QEN\\Imp]\r\n\"U\"=\"1\"\r\n"
                        "[]\r\n\"V\"=\"1\"\r\n"
                        "[ hkcu\\software\\zav\\qen\\imp\\Lower ]\r\n\"B\"=\"2\"\n")));
    int skipped = 0;
    ASSERT_TRUE(reg.ImportKeysFromRegFile(file, &skipped));
    // The five are the machine section, Evil, QENX, the unknown root and the empty section, each
    // with one value. The two unnamed values and the unquoted name inside the branch are dropped
    // without being counted.
    EXPECT_EQ(skipped, 5);
    const QString imp = QStringLiteral("Software\\ZAV\\QEN\\Imp");
    QStringList names;
    reg.EnumValues(HKEY_CURRENT_USER, imp, names);
    EXPECT_EQ(names, QStringList({"A", "Q", "D", "H", "X", QStringLiteral("Плоский")}));
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, imp, "A", ""), "C:\\A");
    // The quotes decide: this stays a text although it reads like a dword.
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, imp, "Q", ""), "dword:00000005");
    EXPECT_EQ(reg.GetValueAsNumber(HKEY_CURRENT_USER, imp, "D", 0), -1);
    QByteArray bytes;
    EXPECT_TRUE(reg.GetValueAsBinary(HKEY_CURRENT_USER, imp, "H", bytes));
    EXPECT_EQ(bytes, QByteArray("\x01\x02"));
    // Type 7 is not decoded; the whole right-hand side is kept as text, just as the unquoted data
    // below is.
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, imp, "X", ""), "hex(7):41,00");
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, imp, QStringLiteral("Плоский"), ""), QStringLiteral("текст"));
    // The short root name, lower case and the spaces inside the brackets are all accepted.
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, imp + "\\lower", "B", ""), "2");
    EXPECT_FALSE(reg.SubKeyExists(HKEY_CURRENT_USER, "Software\\Evil"));
    // QENX begins with the same letters as the branch QEN, so the branch test must compare whole
    // path parts and not just a text prefix.
    EXPECT_FALSE(reg.SubKeyExists(HKEY_CURRENT_USER, "Software\\ZAV\\QENX"));
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_TRUE(reg.CloseCurrentKey());
}

TEST_F(RegFileTest, ImportAndExportFailuresAreReported)
{
    const QString missing = home.filePath("missing.reg");
    EXPECT_FALSE(reg.ImportKeysFromRegFile(missing));
    const QString bad = home.filePath("bad.reg");
    // The bad number stands between two good values, to show where the import stops.
    writeFile(bad, "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\Bad]\r\n\"ok\"=\"1\"\r\n\"n\"=dword:xyz\r\n"
                   "\"after\"=\"1\"\r\n");
    EXPECT_FALSE(reg.ImportKeysFromRegFile(bad));
    const QString out = home.filePath("old.reg");
    // An older file waits at the target; a failed export must remove it, so that nobody takes it
    // for the new one.
    writeFile(out, "old");
    EXPECT_FALSE(reg.ExportKey(HKEY_CURRENT_USER, "Software\\ZAV\\QEN\\None", out));
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(answers.texts(),
              QStringList({QStringLiteral("Ошибка в функции ImportKeysFromRegFile: файл ") + missing
                               + QStringLiteral(" не найден."),
                           QStringLiteral("Ошибка №13 в функции ImportKeysFromRegFile: Несоответствие типа"),
                           QStringLiteral("Ошибка при подключении к реестру (ключ не существует): "
                                          "hKeyMain=HKEY_CURRENT_USER, sSubKeyName=Software\\ZAV\\QEN\\None")}));
    // The import is not undone: the value ahead of the bad line stays, and the one after it is
    // never read.
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, "Software\\ZAV\\QEN\\Bad", "ok", ""), "1");
    EXPECT_FALSE(reg.KeyValueExists(HKEY_CURRENT_USER, "Software\\ZAV\\QEN\\Bad", "after"));
    EXPECT_TRUE(reg.CloseCurrentKey());
}

TEST_F(RegFileTest, ExportStopsAtAValueBeyondTheBuffer)
{
    reg.PutString(HKEY_CURRENT_USER, kExp, "a", "1");
    // 5000 characters exceed the buffer used for enumerating values; writing such a text is still
    // allowed.
    reg.PutString(HKEY_CURRENT_USER, kExp, "big", QString(5000, QLatin1Char('x')));
    reg.PutString(HKEY_CURRENT_USER, kExp + "\\Sub", "x", "1");
    const QString file = home.filePath("out.reg");
    EXPECT_FALSE(reg.ExportKey(HKEY_CURRENT_USER, kExp, file));
    // The file keeps what was written before the failure. Neither "big" nor the section for Sub
    // follows, as the export ends at the first error.
    EXPECT_EQ(readFile(file), QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\Exp]\r\n\"a\"=\"1\"\r\n"));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Ошибка №234 при вызове функции RegEnumValue (ExportKeyValues)")});
}

} // namespace
