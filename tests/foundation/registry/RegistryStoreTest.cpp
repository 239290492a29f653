/*
 * These tests drive the store directly through its numeric handles and status codes, without the
 * class that sits on top of it. They feed it a damaged file, walk through the handle errors, and
 * compare the exact bytes it writes after a change. The store is a singleton shared by the tests,
 * so they depend on the reload that the base fixture does before and after each one.
 */
#include "foundation/registry/RegistryStore.h"
#include "foundation/text/CodePage.h"
#include "RegistryTestHome.h"

namespace {

class RegistryStoreTest : public RegistryTestHome
{
protected:
    RegistryStore &store = RegistryStore::instance();

    QString text(quint32 hKey, const QString &name)
    {
        QByteArray data;
        quint32 type = 0;
        if (store.queryValue(hKey, name, &type, &data, 4096) != ERROR_SUCCESS)
            return QStringLiteral("<none>");
        return CodePage::fromCp1251(data.left(data.indexOf('\0')));
    }
};

TEST_F(RegistryStoreTest, ReadsWhatItCanOfADamagedFile)
{
    // The file is written after the fixture's reload, so the store has to pick it up on its next
    // use. The explicit length 5 keeps the three NUL bytes at the end, which a plain literal would
    // lose.
    writeFile(configFile("registry.reg"),
              QByteArray("garbage\r\n[HKEY_CURRENT_USER\\A]\r\n\"ok\"=\"1\"\r\n\"open\"=\"never closed\r\n"
                         "\"n\"=dword:123456789\r\n\"h\"=hex:zz\r\n\"t\"=hex(x):00\r\nnoname\r\n=\r\n\"\"\"\r\n"
                         "[HKEY_LOCAL_MACHINE\\B]\r\n\"lm\"=\"1\"\r\n[\\\\]\r\n[HKEY_CURRENT_USER\\A\\\\B]\r\n"
                         "\"x\"=\"2\"\r\n[HKEY_CURRENT_USER\\A]\r\n@=\"def\"\r\n\"esc\"=\"a\\\\b\\\"c\"\r\n"
                         "\"bin\"=hex:\r\n")
                  + QByteArray(3000, '\xff') + QByteArray("\r\n\0\0\0", 5));
    quint32 hKey = 0;
    ASSERT_EQ(store.openKey(HKEY_CURRENT_USER, "a", KEY_READ_ONLY, &hKey), ERROR_SUCCESS);
    QStringList names;
    QString name;
    // Indexes are tried from 0 until the call stops succeeding; null pointers leave out the type
    // and data.
    for (int i = 0; store.enumValue(hKey, i, &name, nullptr, nullptr, -1) == ERROR_SUCCESS; ++i)
        names.append(name);
    // The unclosed text, the nine-digit dword, the bytes "zz" and the type "x" are dropped one by
    // one without ending the read. The second [A] section continues the first, so its values
    // follow "ok", with @ stored under the empty name.
    EXPECT_EQ(names, QStringList({"ok", "", "esc", "bin"}));
    EXPECT_EQ(text(hKey, "ok"), "1");
    EXPECT_EQ(text(hKey, ""), "def");
    EXPECT_EQ(text(hKey, "esc"), "a\\b\"c");
    // The section A\\B has an empty part in its path, so it creates no subkey under A.
    EXPECT_EQ(store.enumKey(hKey, 0, &name), ERROR_NO_MORE_ITEMS);
    // A machine section inside the user's file is not taken over.
    EXPECT_EQ(store.openKey(HKEY_LOCAL_MACHINE, "B", KEY_READ_ONLY, &hKey), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryStoreTest, HandlesFollowTheRegistryRules)
{
    quint32 hKey = 0, hChild = 0, hRead = 0;
    // A single trailing backslash is accepted, and the lower-case path two lines below opens the
    // same key.
    ASSERT_EQ(store.createKey(HKEY_CURRENT_USER, "Software\\Test\\", KEY_READ_WRITE, &hKey), ERROR_SUCCESS);
    ASSERT_EQ(store.createKey(hKey, "Child", KEY_READ_WRITE, &hChild), ERROR_SUCCESS);
    ASSERT_EQ(store.openKey(HKEY_CURRENT_USER, "software\\test", KEY_READ_ONLY, &hRead), ERROR_SUCCESS);
    struct Case
    {
        const char *what;
        qint32 got;
        qint32 expected;
    };
    quint32 unused = 0;
    // Initialisers in braces run from top to bottom, so the rows form a script: the child must be
    // deleted before its handle is used, and closed once before the second close can fail. Moving
    // a row changes the results.
    const Case cases[] = {
        {"write on a read-only handle", store.setValue(hRead, "v", REG_SZ, QByteArray("1", 2)), ERROR_ACCESS_DENIED},
        {"create below a read-only handle", store.createKey(hRead, "X", KEY_READ_WRITE, &unused), ERROR_ACCESS_DENIED},
        {"empty part of a path", store.openKey(HKEY_CURRENT_USER, "Software\\\\Test", KEY_READ_ONLY, &unused),
         ERROR_BAD_PATHNAME},
        {"leading backslash", store.openKey(HKEY_CURRENT_USER, "\\Software", KEY_READ_ONLY, &unused),
         ERROR_BAD_PATHNAME},
        {"delete a key with subkeys", store.deleteKey(HKEY_CURRENT_USER, "Software\\Test"), ERROR_ACCESS_DENIED},
        {"delete a leaf", store.deleteKey(hKey, "CHILD"), ERROR_SUCCESS},
        {"use a deleted key", store.setValue(hChild, "v", REG_SZ, QByteArray("1", 2)), ERROR_KEY_DELETED},
        {"close a deleted key", store.closeKey(hChild), ERROR_SUCCESS},
        {"close it again", store.closeKey(hChild), ERROR_INVALID_HANDLE},
        {"unknown handle", store.enumKey(12345, 0, nullptr), ERROR_INVALID_HANDLE},
        {"write to the system branch", store.createKey(HKEY_LOCAL_MACHINE, "X", KEY_READ_WRITE, &unused),
         ERROR_ACCESS_DENIED},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(RegistryStoreTest, EveryChangeReachesTheFileAndABatchWritesOnce)
{
    quint32 hKey = 0;
    store.createKey(HKEY_CURRENT_USER, "K", KEY_READ_WRITE, &hKey);
    // Length 2 takes in the literal's terminating NUL, which belongs to the stored REG_SZ data.
    store.setValue(hKey, "a", REG_SZ, QByteArray("1", 2));
    const QString file = store.userFilePath();
    EXPECT_EQ(readFile(file), QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n"));
    {
        // While the batch lives, changes stay in memory, so "a" is still in the file after its
        // deletion; the end of the scope writes everything.
        RegistryStore::Batch batch;
        store.setValue(hKey, "b", REG_DWORD, QByteArray("\x1e\0\0\0", 4));
        store.deleteValue(hKey, "A");
        EXPECT_TRUE(readFile(file).contains("\"a\""));
    }
    // The little-endian bytes 1e 00 00 00 come out as the number 0000001e.
    EXPECT_EQ(readFile(file), QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"b\"=dword:0000001e\r\n"));
}

TEST_F(RegistryStoreTest, WritingBackTheSameValueLeavesTheFileAlone)
{
    quint32 hKey = 0;
    store.createKey(HKEY_CURRENT_USER, "K", KEY_READ_WRITE, &hKey);
    store.setValue(hKey, "a", REG_SZ, QByteArray("1", 2));
    const QString file = store.userFilePath();
    // With the file gone, its reappearance shows that the store has written.
    QFile::remove(file);
    // "A" names the existing "a", so type and bytes are unchanged and no write follows.
    EXPECT_EQ(store.setValue(hKey, "A", REG_SZ, QByteArray("1", 2)), ERROR_SUCCESS);
    EXPECT_FALSE(QFile::exists(file));
    // The same bytes of another type, or other bytes, are a change.
    store.setValue(hKey, "a", REG_BINARY, QByteArray("1", 2));
    EXPECT_EQ(readFile(file), QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"a\"=hex:31,00\r\n"));
    QFile::remove(file);
    store.setValue(hKey, "a", REG_BINARY, QByteArray("2", 2));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(text(hKey, "a"), QStringLiteral("2"));
}

} // namespace
