/*
 * These tests pin down the behaviour of clsRegistry over the store: conversions when reading, type
 * checks when writing, and the handling of whole keys. Calls that take a root and path work on
 * their own, while the "Current" ones need a key opened or created first and closed afterwards.
 * Where a failure should reach the user the recorded messages are compared word for word;
 * elsewhere the tests check that nothing was shown. The last two tests change the tree between
 * reads of one path, so that a remembered result which has gone stale would be noticed.
 */
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/CodePage.h"
#include "RegistryTestHome.h"

#include <functional>

namespace {

// Several levels deep and inside the program branch, so that writes have to create the parents and
// outside reads are allowed to see it.
const QString kKey = QStringLiteral("Software\\ZAV\\QEN\\MAIN\\Test");

class clsRegistryTest : public RegistryTestHome
{
protected:
    // A test may end with a current key open; it is closed before the base class reloads the store
    // under it.
    void TearDown() override
    {
        reg.CloseCurrentKey();
        RegistryTestHome::TearDown();
    }

    // A value of a type the program itself never writes.
    void putRaw(const QString &name, quint32 type, const QByteArray &data)
    {
        RegistryStore &store = RegistryStore::instance();
        quint32 hKey = 0;
        // An assertion that fails here ends only this helper, not the test that called it.
        ASSERT_EQ(store.createKey(HKEY_CURRENT_USER, kKey, KEY_READ_WRITE, &hKey), 0);
        ASSERT_EQ(store.setValue(hKey, name, type, data), 0);
        store.closeKey(hKey);
    }

    clsRegistry reg;
};

TEST_F(clsRegistryTest, ReadsTextsAndNumbersWithTheirConversions)
{
    struct Case
    {
        QString stored;
        qint32 number;
    };
    // Fractions are rounded down, so 12.7 gives 12 and -1.5 gives -2, and a comma also works as
    // the decimal sign. Outer white space is ignored, but a text that is only partly a number,
    // such as "12abc" or "1e", gives 0. 1e10 is a valid number that does not fit into 32 bits, so
    // the caller's default 99 comes back.
    const Case cases[] = {{"12.7", 12},  {"-1.5", -2},   {"abc", 0},   {" 40 ", 40},     {"12abc", 0},  {"", 0},
                          {"5.", 5},     {".5", 0},      {"3,9", 3},   {"+7", 7},        {"-", 0},      {".", 0},
                          {"2E+2", 200}, {"1.5e-1", 0},  {"1e", 0},    {"1e+", 0},       {"1e10", 99},  {"1 2", 0},
                          {"--1", 0},    {"1.2.3", 0},   {"7\n", 7}};
    for (const Case &c : cases) {
        ASSERT_TRUE(reg.PutString(HKEY_CURRENT_USER, kKey, "v", c.stored));
        // The default 99 keeps "could not be represented" apart from the 0 given for texts that
        // are no number.
        EXPECT_EQ(reg.GetValueAsNumber(HKEY_CURRENT_USER, kKey, "v", 99), c.number) << c.stored.toStdString();
        // Reading as a number does not alter what is stored; the text comes back with its blanks
        // and line feed.
        EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey, "v", "def"), c.stored);
    }
    ASSERT_TRUE(reg.PutNumber(HKEY_CURRENT_USER, kKey, "n", 255));
    // A stored number is returned as decimal digits when asked for as text.
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey, "n", ""), "255");
    EXPECT_EQ(reg.GetValueAsNumber(HKEY_CURRENT_USER, kKey, "missing", 7), 7);
    // The whole key is missing here, not just the value, and that too gives the default without a
    // message.
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey + "\\Nowhere", "v", "def"), "def");
    ASSERT_TRUE(reg.PutBoolean(HKEY_CURRENT_USER, kKey, "b", true));
    // There is no boolean type in the store: true is kept as the text "1" and false as "0".
    EXPECT_EQ(reg.GetValueType(HKEY_CURRENT_USER, kKey, "b"), REG_SZ);
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey, "b", ""), "1");
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(clsRegistryTest, ReadsBooleansWithTheYesNoRule)
{
    struct Case { const char *stored; bool flag; };
    // The yes words match in any case and with blanks around them, and non-zero numbers such as 2
    // and -1 count as true. Anything else that is present, even "abc" or an empty text, is false.
    const Case cases[] = {{"1", true}, {" да ", true}, {"yes", true}, {"On", true}, {"2", true}, {"-1", true},
                          {"0", false}, {"", false}, {"нет", false}, {"abc", false}};
    for (const Case &c : cases) {
        ASSERT_TRUE(reg.PutString(HKEY_CURRENT_USER, kKey, "b", QString::fromUtf8(c.stored)));
        // The default is the opposite of the expected result, so falling back to it would fail the
        // row.
        EXPECT_EQ(reg.GetValueAsBoolean(HKEY_CURRENT_USER, kKey, "b", !c.flag), c.flag) << c.stored;
    }
    // Only a value that does not exist gives the default.
    EXPECT_TRUE(reg.GetValueAsBoolean(HKEY_CURRENT_USER, kKey, "missing", true));
    EXPECT_FALSE(reg.GetValueAsBoolean(HKEY_CURRENT_USER, kKey, "missing", false));
}

TEST_F(clsRegistryTest, ReadsValuesAsBytes)
{
    reg.PutNumber(HKEY_CURRENT_USER, kKey, "five", 5);
    reg.PutNumber(HKEY_CURRENT_USER, kKey, "wide", 0x1234);
    reg.PutNumber(HKEY_CURRENT_USER, kKey, "minus", -1);
    reg.PutString(HKEY_CURRENT_USER, kKey, "text", QStringLiteral("AБ"));
    reg.PutBinary(HKEY_CURRENT_USER, kKey, "bin", QByteArray("\x00\x98\xff", 3));
    // Numbers come out in little-endian order without their leading zero bytes: 5 is one byte,
    // 0x1234 is 34 12, and -1 needs all four. Texts come out in cp1251, where the second letter is
    // c1, without the closing NUL.
    const std::pair<const char *, QByteArray> cases[] = {
        {"five", QByteArray("\x05", 1)}, {"wide", QByteArray("\x34\x12")}, {"minus", QByteArray("\xff\xff\xff\xff")},
        {"text", QByteArray("\x41\xc1")}, {"bin", QByteArray("\x00\x98\xff", 3)}};
    for (const auto &[name, bytes] : cases) {
        QByteArray out;
        EXPECT_TRUE(reg.GetValueAsBinary(HKEY_CURRENT_USER, kKey, name, out)) << name;
        EXPECT_EQ(out, bytes) << name;
    }
    QByteArray none("x");
    EXPECT_FALSE(reg.GetValueAsBinary(HKEY_CURRENT_USER, kKey, "missing", none));
}

TEST_F(clsRegistryTest, KeyNamesIgnoreCaseAndKeepTheFirstSpelling)
{
    reg.PutString(HKEY_CURRENT_USER, "Software\\ZAV\\QEN\\Grid\\Form", "Width", "10");
    // Every part of this path and the value name differ in case only, so the write must land on
    // the value created above and not beside it.
    reg.PutString(HKEY_CURRENT_USER, "SOFTWARE\\zav\\qen\\GRID\\FORM", "WIDTH", "20");
    reg.PutString(HKEY_CURRENT_USER, "Software\\ZAV\\QEN\\GRID\\Другая", "a", "1");
    // Case is ignored for Cyrillic letters as well, which a comparison limited to ASCII would
    // miss.
    reg.PutString(HKEY_CURRENT_USER, "Software\\ZAV\\QEN\\grid\\ДРУГАЯ", "a", "2");
    QStringList keys;
    EXPECT_EQ(reg.EnumSubKeys(HKEY_CURRENT_USER, "software\\zav\\qen\\grid", keys), 2);
    // Two names instead of three or four, each spelled as it was when first created.
    EXPECT_EQ(keys, QStringList({"Form", QStringLiteral("Другая")}));
    QStringList values;
    EXPECT_EQ(reg.EnumValues(HKEY_CURRENT_USER, "Software\\ZAV\\QEN\\Grid\\Form", values), 1);
    EXPECT_EQ(values, QStringList {"Width"});
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, "Software\\ZAV\\QEN\\Grid\\Form", "width", ""), "20");
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, "Software\\ZAV\\QEN\\Grid\\другая", "A", ""), "2");
}

TEST_F(clsRegistryTest, EnumeratesInTheOrderOfCreation)
{
    for (const char *name : {"Zeta", "Alpha", "Mid"}) {
        reg.PutString(HKEY_CURRENT_USER, kKey + "\\" + name, "x", "1");
        reg.PutNumber(HKEY_CURRENT_USER, kKey, name, 1);
    }
    // Deleting and creating again gives up the old place, so Alpha moves from second to last.
    reg.DeleteKey(HKEY_CURRENT_USER, kKey + "\\Alpha");
    reg.DeleteValue(HKEY_CURRENT_USER, kKey, "Alpha");
    reg.PutString(HKEY_CURRENT_USER, kKey + "\\Alpha", "x", "1");
    reg.PutNumber(HKEY_CURRENT_USER, kKey, "Alpha", 1);
    QStringList names;
    reg.EnumSubKeys(HKEY_CURRENT_USER, kKey, names);
    EXPECT_EQ(names, QStringList({"Zeta", "Mid", "Alpha"}));
    // The list still holds the subkey names; the result below shows that it is cleared before
    // being filled.
    reg.EnumValues(HKEY_CURRENT_USER, kKey, names);
    EXPECT_EQ(names, QStringList({"Zeta", "Mid", "Alpha"}));
}

TEST_F(clsRegistryTest, SettingsSurviveARestart)
{
    // The text mixes Cyrillic, backslashes and quotes, each of which needs care in the file's
    // quoted cp1251 lines.
    reg.PutString(HKEY_CURRENT_USER, kKey, QStringLiteral("Папка"), QStringLiteral("C:\\ДАННЫЕ\\\"x\""));
    reg.PutNumber(HKEY_CURRENT_USER, kKey, "Count", -7);
    reg.PutBinary(HKEY_CURRENT_USER, kKey, "Bytes", QByteArray("\x01\x00\x0a", 3));
    // The file is read by lines, so a text with a line break in it must be stored in a form that
    // survives this.
    reg.PutString(HKEY_CURRENT_USER, kKey, "Lines", "one\r\ntwo");
    reg.PutString(HKEY_CURRENT_USER, kKey, "", "default");
    // A key without values or subkeys must be written too, or it would vanish on the next start.
    reg.CreateCurrentKey(HKEY_CURRENT_USER, kKey + "\\Empty");
    reg.CloseCurrentKey();
    // The closing NUL is appended as a separate array, because the literal's own one is not taken
    // into the QByteArray.
    putRaw("Expand", REG_EXPAND_SZ, "%TEMP%\\x" + QByteArray(1, '\0'));
    putRaw("Big", REG_DWORD_BIG_ENDIAN, QByteArray("\x00\x00\x01\x00", 4));

    // Drops what the store has in memory, so the checks below see only what reached the file.
    RegistryStore::instance().reload();
    // A fresh instance cannot answer from anything that reg may have kept.
    clsRegistry after;
    EXPECT_EQ(after.GetValueAsString(HKEY_CURRENT_USER, kKey, QStringLiteral("папка"), ""),
              QStringLiteral("C:\\ДАННЫЕ\\\"x\""));
    EXPECT_EQ(after.GetValueAsNumber(HKEY_CURRENT_USER, kKey, "Count", 0), -7);
    QByteArray bytes;
    EXPECT_TRUE(after.GetValueAsBinary(HKEY_CURRENT_USER, kKey, "Bytes", bytes));
    EXPECT_EQ(bytes, QByteArray("\x01\x00\x0a", 3));
    EXPECT_EQ(after.GetValueAsString(HKEY_CURRENT_USER, kKey, "Lines", ""), "one\r\ntwo");
    EXPECT_EQ(after.GetValueAsString(HKEY_CURRENT_USER, kKey, "", ""), "default");
    EXPECT_TRUE(after.SubKeyExists(HKEY_CURRENT_USER, kKey + "\\EMPTY"));
    EXPECT_EQ(after.GetValueType(HKEY_CURRENT_USER, kKey, "Expand"), REG_EXPAND_SZ);
    EXPECT_EQ(after.GetValueAsString(HKEY_CURRENT_USER, kKey, "Expand", ""), "%TEMP%\\x");
    EXPECT_EQ(after.GetValueType(HKEY_CURRENT_USER, kKey, "Big"), REG_DWORD_BIG_ENDIAN);
    // The bytes 00 00 01 00 have the highest first, so the number is 256; read the other way round
    // it would be 65536.
    EXPECT_EQ(after.GetValueAsNumber(HKEY_CURRENT_USER, kKey, "Big", 0), 256);
    QStringList values;
    after.EnumValues(HKEY_CURRENT_USER, kKey, values);
    // The order of creation is kept through the file, the unnamed value included.
    EXPECT_EQ(values, QStringList({QStringLiteral("Папка"), "Count", "Bytes", "Lines", "", "Expand", "Big"}));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(clsRegistryTest, WritesMustFitTheStoredType)
{
    reg.PutNumber(HKEY_CURRENT_USER, kKey, "n", 42);
    // The refusal rests on the stored type: the value is already a number, so a text is turned
    // away with a message and 42 stays.
    EXPECT_FALSE(reg.PutString(HKEY_CURRENT_USER, kKey, "n", "text"));
    EXPECT_EQ(answers.texts(),
              QStringList {QStringLiteral("Ошибка несоответствия типов при записи в реестр: sKeyValueName = n")});
    EXPECT_EQ(answers.shown().at(0).style, 16);
    EXPECT_EQ(reg.GetValueAsNumber(HKEY_CURRENT_USER, kKey, "n", 0), 42);
    EXPECT_FALSE(reg.PutBinary(HKEY_CURRENT_USER, kKey, "n", "x"));

    // The big-endian type can be overwritten by a number, but the result is stored as an ordinary
    // REG_DWORD; the old byte order is not kept.
    putRaw("big", REG_DWORD_BIG_ENDIAN, QByteArray("\x00\x00\x00\x01", 4));
    EXPECT_TRUE(reg.PutNumber(HKEY_CURRENT_USER, kKey, "big", 9));
    EXPECT_EQ(reg.GetValueType(HKEY_CURRENT_USER, kKey, "big"), REG_DWORD);
    EXPECT_EQ(reg.GetValueAsNumber(HKEY_CURRENT_USER, kKey, "big", 0), 9);

    putRaw("multi", 7, QByteArray("a\0\0", 3));
    // The type of this value is none that the class can turn into text, so the default is
    // returned, and unlike a missing value this is reported.
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey, "multi", "def"), "def");
    EXPECT_EQ(answers.texts().last(),
              QStringLiteral("Ошибка несоответствия типов при чтении из реестра: sKeyValueName = multi"));
}

TEST_F(clsRegistryTest, WritesWithoutCreationOnlyReplace)
{
    reg.PutString(HKEY_CURRENT_USER, kKey, "old", "1");
    // The first flag forbids creating the value and the second decides whether a refusal is
    // reported; both calls fail, but only the later one shows a message.
    EXPECT_FALSE(reg.PutString(HKEY_CURRENT_USER, kKey, "new", "x", false, false));
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_FALSE(reg.PutString(HKEY_CURRENT_USER, kKey, "new", "x", false, true));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral(
                                   "Ошибка при подключении к реестру (параметр не существует): sKeyValueName=new")});
    EXPECT_FALSE(reg.KeyValueExists(HKEY_CURRENT_USER, kKey, "new"));
    // Without permission to create, an existing value can still be replaced.
    EXPECT_TRUE(reg.PutString(HKEY_CURRENT_USER, kKey, "old", "2", false));
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey, "old", ""), "2");
    // A missing key is reported with another text than a missing value, and the refused write must
    // not leave the key behind.
    EXPECT_FALSE(reg.PutString(HKEY_CURRENT_USER, kKey + "\\Missing", "x", "1", false, true));
    EXPECT_EQ(answers.texts().last(),
              QStringLiteral("Ошибка при подключении к реестру (ключ не существует): hKeyMain=HKEY_CURRENT_USER, "
                             "sSubKeyName=Software\\ZAV\\QEN\\MAIN\\Test\\Missing"));
    EXPECT_FALSE(reg.SubKeyExists(HKEY_CURRENT_USER, kKey + "\\Missing"));
}

TEST_F(clsRegistryTest, DeletesKeysAndValues)
{
    // Deleting a key, or all values of a key, that is not there counts as done. Deleting one named
    // value needs the key to exist, so the third call fails.
    EXPECT_TRUE(reg.DeleteKey(HKEY_CURRENT_USER, kKey + "\\Missing"));
    EXPECT_TRUE(reg.DeleteValues(HKEY_CURRENT_USER, kKey + "\\Missing"));
    EXPECT_FALSE(reg.DeleteValue(HKEY_CURRENT_USER, kKey + "\\Missing", "v"));
    reg.PutString(HKEY_CURRENT_USER, kKey + "\\A\\B\\C", "v", "1");
    reg.PutString(HKEY_CURRENT_USER, kKey + "\\A\\D", "v", "1");
    reg.PutString(HKEY_CURRENT_USER, kKey + "\\A", "v", "1");
    reg.PutString(HKEY_CURRENT_USER, kKey + "\\A", "w", "1");
    ASSERT_TRUE(reg.OpenCurrentKey(HKEY_CURRENT_USER, kKey + "\\A"));
    // Within an open key a missing value is no error, unlike the missing key above.
    EXPECT_TRUE(reg.DeleteCurrentValue("missing"));
    EXPECT_TRUE(reg.DeleteCurrentValue("v"));
    EXPECT_FALSE(reg.CurrentKeyValueExists("v"));
    // The path below the current key may have several levels, and its case does not matter.
    EXPECT_TRUE(reg.CurrentSubKeyExists("b\\c"));
    reg.CloseCurrentKey();
    // Clears the values but not the subkeys: "w" goes, while B and D remain and are counted below.
    EXPECT_TRUE(reg.DeleteValues(HKEY_CURRENT_USER, kKey + "\\A"));
    QStringList names;
    EXPECT_EQ(reg.EnumValues(HKEY_CURRENT_USER, kKey + "\\A", names), 0);
    EXPECT_EQ(reg.EnumSubKeys(HKEY_CURRENT_USER, kKey + "\\A", names), 2);
    // Deletes the whole tree under A, although the store itself refuses to delete a key that has
    // subkeys. The parent stays.
    EXPECT_TRUE(reg.DeleteKey(HKEY_CURRENT_USER, kKey + "\\A"));
    EXPECT_FALSE(reg.SubKeyExists(HKEY_CURRENT_USER, kKey + "\\A"));
    EXPECT_TRUE(reg.SubKeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(clsRegistryTest, CurrentMembersWithoutAnOpenKeyReport)
{
    // With no key open each call returns its neutral result (the default, false or 0) and reports
    // the inner function that noticed it. The messages are compared in the order of the calls.
    EXPECT_EQ(reg.GetCurrentValueAsString("x", "def"), "def");
    EXPECT_FALSE(reg.PutCurrentString("x", "1"));
    EXPECT_EQ(reg.GetCurrentValueType("x"), 0);
    QStringList names;
    EXPECT_EQ(reg.EnumCurrentValues(names), 0);
    EXPECT_EQ(answers.texts(), QStringList({QStringLiteral("Ошибка в функции lGetValue: не определен открытый ключ."),
                                            QStringLiteral("Ошибка в функции lPutValue: не определен открытый ключ."),
                                            QStringLiteral("Ошибка в функции lGetValueType: не определен открытый ключ."),
                                            QStringLiteral("Ошибка в функции lEnumValues: не определен открытый ключ.")}));
    // Closing when nothing is open is allowed, which lets TearDown do it without checking.
    EXPECT_TRUE(reg.CloseCurrentKey());
}

TEST_F(clsRegistryTest, CurrentKeyReadsAndWrites)
{
    ASSERT_TRUE(reg.CreateCurrentKey(HKEY_CURRENT_USER, kKey));
    EXPECT_TRUE(reg.PutCurrentNumber("n", 3));
    EXPECT_TRUE(reg.PutCurrentBoolean("b", false));
    quint32 type = 0;
    // The pointer is optional and receives the stored type when the value exists.
    EXPECT_TRUE(reg.CurrentKeyValueExists("n", &type));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(reg.GetCurrentValueAsNumber("n", 0), 3);
    EXPECT_EQ(reg.GetCurrentValueAsString("b", ""), "0");
    EXPECT_TRUE(reg.CloseCurrentKey());
    // Failing to open a missing key gives false without a message, so it can be used as a test for
    // existence.
    EXPECT_FALSE(reg.OpenCurrentKey(HKEY_CURRENT_USER, kKey + "\\None"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(clsRegistryTest, AValueBeyondTheBufferCannotBeRead)
{
    const QString big(5000, QLatin1Char('x'));
    // The limit concerns reading only: a text longer than the buffer is stored without complaint.
    EXPECT_TRUE(reg.PutString(HKEY_CURRENT_USER, kKey, "Big", big));
    reg.PutString(HKEY_CURRENT_USER, kKey, "After", "1");
    // To the caller this looks like a missing value, except that the error is reported.
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey, "Big", "def"), "def");
    QStringList names;
    // Big was created first, so the enumeration fails at once and the count is 0, although After
    // could be read.
    EXPECT_EQ(reg.EnumValues(HKEY_CURRENT_USER, kKey, names), 0);
    EXPECT_EQ(answers.texts(),
              QStringList({QStringLiteral("Ошибка №234 при вызове функции RegQueryEx (lKeyValueExists): sKeyValueName=Big"),
                           QStringLiteral("Ошибка №234 при вызове функции RegEnumValue (lEnumValues)")}));
    // The type can still be asked for, as this does not need the data to fit.
    EXPECT_EQ(reg.GetValueType(HKEY_CURRENT_USER, kKey, "Big"), REG_SZ);
}

TEST_F(clsRegistryTest, RenamesKeysWithoutHarmingSiblings)
{
    reg.PutString(HKEY_CURRENT_USER, kKey + "\\Old\\Sub", "v", "1");
    reg.PutNumber(HKEY_CURRENT_USER, kKey + "\\Old", "n", 2);
    reg.PutString(HKEY_CURRENT_USER, kKey + "\\Sibling", "keep", "yes");

    // Only the case differs, so the new name already belongs to the key itself and must not be
    // taken for a clash. The trailing backslash is accepted.
    EXPECT_TRUE(reg.RenameKey(HKEY_CURRENT_USER, kKey + "\\Old\\", "OLD"));
    // A key directly below the root may not be renamed.
    EXPECT_FALSE(reg.RenameKey(HKEY_CURRENT_USER, "Software", "Other"));
    // The target name belongs to another key, if case is ignored. Going ahead would mix or
    // overwrite two keys, so the sibling's value is checked afterwards.
    EXPECT_FALSE(reg.RenameKey(HKEY_CURRENT_USER, kKey + "\\Old", "sibling"));
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey + "\\Sibling", "keep", ""), "yes");
    // The new name must be one path part; a backslash would move the key into its own tree.
    EXPECT_FALSE(reg.RenameKey(HKEY_CURRENT_USER, kKey + "\\Old", "Old\\Inner"));
    EXPECT_TRUE(reg.SubKeyExists(HKEY_CURRENT_USER, kKey + "\\Old\\Sub"));

    EXPECT_TRUE(reg.RenameKey(HKEY_CURRENT_USER, kKey + "\\Old", "New"));
    EXPECT_FALSE(reg.SubKeyExists(HKEY_CURRENT_USER, kKey + "\\Old"));
    EXPECT_EQ(reg.GetValueAsNumber(HKEY_CURRENT_USER, kKey + "\\New", "n", 0), 2);
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey + "\\New\\Sub", "v", ""), "1");
    QStringList keys;
    reg.EnumSubKeys(HKEY_CURRENT_USER, kKey, keys);
    // Old was created before Sibling, but after the rename the key is listed last under its new
    // name.
    EXPECT_EQ(keys, QStringList({"Sibling", "New"}));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(clsRegistryTest, CopiesKeysAndValues)
{
    reg.PutString(HKEY_CURRENT_USER, kKey + "\\Src\\Child", "c", "1");
    reg.PutString(HKEY_CURRENT_USER, kKey + "\\Src", "s", "text");
    reg.PutBinary(HKEY_CURRENT_USER, kKey + "\\Src", "b", QByteArray("\x00\x01", 2));
    putRaw("e", REG_EXPAND_SZ, QByteArray("%X%\0", 4));
    // The source comes first and the destination second. This carries the expandable value "e"
    // from the parent into Src, where the class has no put method used here that would set that
    // type.
    reg.CopyValues(HKEY_CURRENT_USER, kKey, kKey + "\\Src", false);
    // This value is only in the destination, and the overwriting copy has to remove it.
    reg.PutString(HKEY_CURRENT_USER, kKey + "\\Dst", "stale", "1");

    EXPECT_TRUE(reg.CopyKey(HKEY_CURRENT_USER, kKey + "\\Src", kKey + "\\Dst", true));
    QStringList names;
    reg.EnumValues(HKEY_CURRENT_USER, kKey + "\\Dst", names);
    // "stale" is gone, the copied values keep their order, and the type of "e" comes over
    // unchanged.
    EXPECT_EQ(names, QStringList({"s", "b", "e"}));
    EXPECT_EQ(reg.GetValueType(HKEY_CURRENT_USER, kKey + "\\Dst", "e"), REG_EXPAND_SZ);
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey + "\\Dst\\Child", "c", ""), "1");

    // A copy into the source's own tree is refused (it would never end).
    EXPECT_FALSE(reg.CopyKey(HKEY_CURRENT_USER, kKey + "\\Src", kKey + "\\src\\Child\\Copy", false));
    EXPECT_FALSE(reg.SubKeyExists(HKEY_CURRENT_USER, kKey + "\\Src\\Child\\Copy"));
    // Overwriting a key that holds the source is refused.
    EXPECT_FALSE(reg.CopyKey(HKEY_CURRENT_USER, kKey + "\\Src\\Child", kKey + "\\Src", true));
    // Overwriting begins by clearing the destination, which here would have deleted the source
    // before it was copied.
    EXPECT_TRUE(reg.SubKeyExists(HKEY_CURRENT_USER, kKey + "\\Src\\Child"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(clsRegistryTest, TheSystemBranchIsReadOnly)
{
    // The machine branch is read from a separate file, which the test has to write itself because
    // the store refuses to change it.
    writeFile(configFile("system.reg"),
              CodePage::toCp1251(QStringLiteral("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\ZAV]\r\n"
                                                "\"Путь\"=\"C:\\\\ZAV\"\r\n")));
    EXPECT_EQ(reg.GetValueAsString(HKEY_LOCAL_MACHINE, "software\\zav", QStringLiteral("путь"), ""), "C:\\ZAV");
    EXPECT_FALSE(reg.PutString(HKEY_LOCAL_MACHINE, "Software\\ZAV", "x", "1"));
    // The access check answers quietly; the message list below holds only the one from the failed
    // write.
    EXPECT_FALSE(reg.CheckWriteAccess(HKEY_LOCAL_MACHINE));
    EXPECT_TRUE(reg.CheckWriteAccess(HKEY_CURRENT_USER));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Ошибка №5 при вызове функции RegCreateKeyEx (lCreateKey): "
                                                           "hKeyMain=HKEY_LOCAL_MACHINE, sSubKeyName=Software\\ZAV")});
    // Deleting opens an existing key for writing instead of creating one, so the message names
    // another call than the write above.
    EXPECT_FALSE(reg.DeleteValue(HKEY_LOCAL_MACHINE, "Software\\ZAV", QStringLiteral("Путь")));
    EXPECT_EQ(answers.texts().last(),
              QStringLiteral("Ошибка №5 (Нет доступа на запись) при вызове функции RegOpenKeyEx (lOpenKey): "
                             "hKeyMain=HKEY_LOCAL_MACHINE, sSubKeyName=Software\\ZAV"));
    // The refused write must not end up in the user's file either.
    EXPECT_FALSE(readFile(configFile("registry.reg")).contains("LOCAL_MACHINE"));
}

TEST_F(clsRegistryTest, AFailedWriteNeverShowsASecret)
{
    // Creates the key while the store can still be saved, so the writes below fail at the value
    // and not at the key.
    reg.PutString(HKEY_CURRENT_USER, kKey, "Seed", "1");
    const QString storeFile = configFile("registry.reg");
    QFile::remove(storeFile);
    QDir().mkpath(storeFile); // the store file can no longer be written
    // The second part is the expected end of the message. An ordinary name shows the value that
    // could not be written, while names hinting at a password or hash end after the name.
    const std::pair<const char *, const char *> cases[] = {
        {"Folder", ", sKeyValue=C:\\X"}, {"UserPassword", ""}, {"PWD", ""}, {"PassHash", ""}, {"Hash", ""}};
    for (const auto &[name, tail] : cases) {
        EXPECT_FALSE(reg.PutString(HKEY_CURRENT_USER, kKey, name, "C:\\X")) << name;
        EXPECT_EQ(answers.texts().last(), QStringLiteral("Ошибка №1016 при вызове функции RegSetStringValue (lPutValue): "
                                                         "sKeyValueName=") + name + tail);
    }
}

TEST_F(clsRegistryTest, OutsideReadsStayInTheProgramBranch)
{
    reg.PutString(HKEY_CURRENT_USER, kKey, "Printer", "HP");
    reg.PutString(HKEY_CURRENT_USER, kKey, "UserPassword", "secret");
    reg.PutString(HKEY_CURRENT_USER, kKey, "PwdHash", "abcd");
    // The name gives no hint here, unlike the two above, yet this value must be withheld as well.
    reg.PutString(HKEY_CURRENT_USER, kKey, "Item6", "pbkdf2-sha256$150000$x$y");
    reg.PutString(HKEY_CURRENT_USER, "Software\\Other", "Printer", "other");
    reg.PutString(HKEY_CURRENT_USER, "Software\\ZAV\\QENX", "Printer", "qenx");
    struct Case
    {
        const char *root;
        QString key;
        const char *name;
        const char *expected;
    };
    // Refusal looks the same as a missing value, since both give "def". The short root name and
    // any case are accepted; QENX fails because it merely starts with the same letters as the
    // branch.
    const Case cases[] = {
        {"HKEY_CURRENT_USER", kKey, "Printer", "HP"},     {"hkcu", kKey.toLower(), "printer", "HP"},
        {"HKCU", kKey, "UserPassword", "def"},             {"HKCU", kKey, "PwdHash", "def"},
        {"HKCU", kKey, "Item6", "def"},
        {"HKCU", "Software\\Other", "Printer", "def"},     {"HKCU", "Software\\ZAV\\QENX", "Printer", "def"},
        {"HKLM", kKey, "Printer", "def"},                  {"HKEY_PERFORMANCE_DATA", kKey, "Printer", "def"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reg.GetOutsideValueAsString(c.root, c.key, c.name, "def"), c.expected) << c.root << " " << c.name;
}

TEST_F(clsRegistryTest, ImportsAnIniFile)
{
    const QString ini = home.filePath("settings.ini");
    // Besides plain entries the file has blanks around a value, a yes and a no word, a one-letter
    // name, an empty value, an empty section name and a value with an equals sign in it.
    writeFile(ini, CodePage::toCp1251(QStringLiteral("[Общие]\r\n  Checked=yes \r\nOff=НЕТ\r\na=1\r\nname=\r\n"
                                                     "Path=C:\\A\r\n[]\r\nLost=1\r\n[Second]\r\nKey=value=x\r\n")));
    EXPECT_TRUE(reg.ImportKeyFromINI(HKEY_CURRENT_USER, kKey, ini));
    QStringList names;
    reg.EnumValues(HKEY_CURRENT_USER, kKey + QStringLiteral("\\Общие"), names);
    // The entries "a" and "name" are left out, and the others keep the order of the file.
    EXPECT_EQ(names, QStringList({"Checked", "Off", "Path"}));
    // Yes and no words are turned into "1" and "0" on import, after the blanks are trimmed; other
    // texts are stored as they are.
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey + QStringLiteral("\\Общие"), "Checked", ""), "1");
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey + QStringLiteral("\\Общие"), "Off", ""), "0");
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey + QStringLiteral("\\Общие"), "Path", ""), "C:\\A");
    // The line is split at the first equals sign only, so the rest stays in the value.
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, kKey + "\\Second", "Key", ""), "value=x");
    reg.EnumSubKeys(HKEY_CURRENT_USER, kKey, names);
    // The section without a name creates no key, and its entry is dropped with it.
    EXPECT_EQ(names, QStringList({QStringLiteral("Общие"), "Second"}));
    EXPECT_FALSE(reg.ImportKeyFromINI(HKEY_CURRENT_USER, kKey, home.filePath("missing.ini")));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(clsRegistryTest, FindsTheCurrentUsersSubKey)
{
    // Without the parent key there is nothing to find, and the result is an empty text.
    EXPECT_EQ(reg.GetCurrentUserHKUSubKey(), "");
    // The result is the name of the subkey found below this parent, in the spelling it was created
    // with.
    reg.CreateCurrentKey(HKEY_CURRENT_USER, "Software\\Microsoft\\Protected Storage System Provider\\s-1-5-21");
    reg.CloseCurrentKey();
    EXPECT_EQ(reg.GetCurrentUserHKUSubKey(), "s-1-5-21");
}

} // namespace

// Reads by path find keys they found before without walking the tree again; every change of
// the tree in between is seen all the same.
TEST_F(clsRegistryTest, ReadsByPathSeeEveryChangeOfTheTree)
{
    const QString key = kKey + "\\Grid\\Form";
    // Asks for the same value name with the same default each time, so only the path and the state
    // of the tree can change the answer.
    const auto read = [this, &key](const QString &path) {
        return reg.GetValueAsString(HKEY_CURRENT_USER, path, QStringLiteral("Ширина"), QStringLiteral("нет"));
    };
    reg.PutString(HKEY_CURRENT_USER, key, QStringLiteral("Ширина"), "10");
    EXPECT_EQ(read(key), "10");
    EXPECT_EQ(reg.GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("ШИРИНА"), ""), "10");
    // Changes the value through another spelling of path and name; the next read uses the old
    // spelling and must still see 20.
    reg.PutString(HKEY_CURRENT_USER, key.toUpper(), QStringLiteral("ширина"), "20");
    EXPECT_EQ(read(key), "20");
    ASSERT_TRUE(reg.DeleteKey(HKEY_CURRENT_USER, key));
    // A remembered position of the deleted key must not be used any more.
    EXPECT_EQ(read(key), QStringLiteral("нет"));
    // The key is a new one at the same path and the value now has another type, so neither the old
    // key nor the old text may come back.
    reg.PutNumber(HKEY_CURRENT_USER, key, QStringLiteral("Ширина"), 30);
    EXPECT_EQ(read(key), "30");
    ASSERT_TRUE(reg.RenameKey(HKEY_CURRENT_USER, key, "Other"));
    // After the rename the old path has to miss, while the new one finds the value.
    EXPECT_EQ(read(key), QStringLiteral("нет"));
    EXPECT_EQ(read(kKey + "\\Grid\\Other"), "30");
    // The whole tree is built anew here, so anything remembered from the old one is void, for
    // found and missing paths alike.
    RegistryStore::instance().reload();
    EXPECT_EQ(read(kKey + "\\Grid\\Other"), "30");
    EXPECT_EQ(read(key), QStringLiteral("нет"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

// A read by path is kept for the next read of the same spelling: a change made through
// any other door (another instance, a handle, the file read again) must still show.
TEST_F(clsRegistryTest, AReadAgainSeesChangesMadeElsewhere)
{
    const QString name = QStringLiteral("Колонка");
    const auto read = [this, &name] { return reg.GetValueAsString(HKEY_CURRENT_USER, kKey, name, "нет"); };
    RegistryStore &store = RegistryStore::instance();
    // Applies one change through a raw store handle, passing by clsRegistry altogether. Each
    // change must return 0, and the handle is closed before the next read.
    const auto throughHandle = [&store](const std::function<qint32(quint32)> &change) {
        quint32 hKey = 0;
        ASSERT_EQ(store.openKey(HKEY_CURRENT_USER, kKey, KEY_READ_WRITE, &hKey), 0);
        EXPECT_EQ(change(hKey), 0);
        store.closeKey(hKey);
    };
    EXPECT_EQ(read(), "нет"); // missing, and kept so
    clsRegistry other;
    // The earlier answer was "missing", and the value is now created by another instance under an
    // upper-case name; a kept miss must give way just like a kept value.
    ASSERT_TRUE(other.PutString(HKEY_CURRENT_USER, kKey, name.toUpper(), "1"));
    EXPECT_EQ(read(), "1");
    throughHandle([&](quint32 h) { return store.setValue(h, name, REG_SZ, CodePage::toCp1251("два") + '\0'); });
    EXPECT_EQ(read(), "два");
    // Changes the type as well as the data: 03 00 00 00 is the number 3, which reads as the text
    // "3".
    throughHandle([&](quint32 h) { return store.setValue(h, name, REG_DWORD, QByteArray("\x03\0\0\0", 4)); });
    EXPECT_EQ(read(), "3");
    throughHandle([&](quint32 h) { return store.setValue(h, name, REG_EXPAND_SZ, QByteArray("a\0b", 3)); });
    EXPECT_EQ(read(), "a"); // a text reads up to its first NUL
    // From present back to missing, so the default has to return in place of the last text.
    throughHandle([&](quint32 h) { return store.deleteValue(h, name); });
    EXPECT_EQ(read(), "нет");
    ASSERT_TRUE(other.PutString(HKEY_CURRENT_USER, kKey, name, "4"));
    EXPECT_EQ(read(), "4");
    // The value is the same after the reload, but it has to be found again in the newly read tree.
    store.reload();
    EXPECT_EQ(read(), "4");
    EXPECT_TRUE(answers.shown().isEmpty());
}
