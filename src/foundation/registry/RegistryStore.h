#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// Root handles, value types, access masks and result codes of the settings
// store, numbered as the Windows registry numbers them.
enum RegistryRoot : quint32 {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
    HKEY_CURRENT_CONFIG = 0x80000005u,
    HKEY_DYN_DATA = 0x80000006u,
};

enum RegistryValueType : quint32 {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_BIG_ENDIAN = 5,
};

enum RegistryAccess : quint32 { KEY_READ_ONLY = 0x19, KEY_READ_WRITE = 0x3F };

enum RegistryResult : qint32 {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_BAD_PATHNAME = 161,
    ERROR_MORE_DATA = 234,
    ERROR_NO_MORE_ITEMS = 259,
    ERROR_REGISTRY_IO_FAILED = 1016,
    ERROR_KEY_DELETED = 1018,
};

// The settings store: a tree of keys per root whose names compare without
// regard to case (the first spelling is kept), each key holding typed values.
// Keys and values enumerate in the order they were created. The calls mirror
// the registry functions: they take and give handles and return a result code.
//
// HKEY_CURRENT_USER is kept in <config>/registry.reg, read once on first use
// and written again (atomically) after every change, or once at the end of a
// Batch. The other roots come from the read-only <config>/system.reg; every
// change to them is refused with ERROR_ACCESS_DENIED.
class RegistryStore
{
public:
    struct Value
    {
        QString name;
        quint32 type = REG_NONE;
        QByteArray data;
        QString text; // a text value's text (up to its first NUL, from cp1251), decoded once
    };

    // Lower-cased names, looked up by view without a copy. (Not noexcept, so
    // the table keeps each entry's hash instead of hashing again on lookup.)
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(QStringView name) const { return qHash(name); }
    };
    using NameIndex = std::unordered_map<QString, int, NameHash, std::equal_to<>>;

    struct Node
    {
        QString name;
        bool deleted = false;
        std::vector<std::shared_ptr<Node>> children;
        NameIndex childIndex; // lower-cased name -> position in children
        std::vector<Value> values;
        NameIndex valueIndex; // lower-cased name -> position in values
        QByteArray fileText;  // the key's section in the store file, once written
    };

    // Defers writing the file until the outermost batch ends.
    class Batch
    {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        // Ends the batch now; the result of writing the file (ERROR_SUCCESS
        // when an outer batch is still open).
        qint32 finish();

    private:
        bool m_done = false;
    };

    static RegistryStore &instance();

    // Forgets the tree and every open handle; the next call reads the files
    // of the (current) config folder again.
    void reload();
    QString userFilePath() const;
    QString systemFilePath() const;

    qint32 openKey(quint32 hKey, const QString &subKey, quint32 access, quint32 *result);
    qint32 createKey(quint32 hKey, const QString &subKey, quint32 access, quint32 *result);
    qint32 closeKey(quint32 hKey);
    // Deletes the last key of subKey, which must have no subkeys.
    qint32 deleteKey(quint32 hKey, const QString &subKey);
    // bufferSize < 0 asks for the type only; otherwise data longer than the
    // buffer gives ERROR_MORE_DATA (the type is still given).
    qint32 queryValue(quint32 hKey, const QString &name, quint32 *type, QByteArray *data, int bufferSize);
    qint32 setValue(quint32 hKey, const QString &name, quint32 type, const QByteArray &data);
    qint32 deleteValue(quint32 hKey, const QString &name);
    qint32 enumKey(quint32 hKey, int index, QString *name);
    qint32 enumValue(quint32 hKey, int index, QString *name, quint32 *type, QByteArray *data, int bufferSize);

    // The value name of the key subKey below the root key, found without opening a handle, for
    // the frequent reads of settings: ERROR_SUCCESS with the value, ERROR_FILE_NOT_FOUND when
    // the key or the value is missing, the code openKey would give otherwise. The value stays
    // valid until the store changes.
    qint32 peekValue(quint32 root, const QString &subKey, const QString &name, const Value **value);

    // Counts the changes of the tree and its reloads: a Value found by peekValue stays valid
    // for as long as this stays the same.
    quint64 generation() const { return m_generation; }

    // Writes the file now when something changed; ERROR_REGISTRY_IO_FAILED
    // when it cannot be written (the change is kept and written next time).
    qint32 flush();

    // From now on the file is not written again; changes stay in memory until reload. The
    // program ends after its settings were replaced from a file, and what it stores on its
    // way out must not overwrite them.
    void freezeFile() { m_frozen = true; }
    bool fileFrozen() const { return m_frozen; }

    static bool isRootHandle(quint32 hKey);

private:
    struct OpenKey
    {
        quint32 root = 0;
        std::shared_ptr<Node> node;
        quint32 access = 0;
    };

    RegistryStore() = default;
    void ensureLoaded();
    void loadFile(const QString &path, bool userFile);
    QByteArray serializeUser() const;
    qint32 resolve(quint32 hKey, OpenKey *key);
    qint32 walk(const OpenKey &from, const QString &subKey, bool create, std::shared_ptr<Node> *found);
    qint32 findKey(quint32 root, const QString &subKey, std::shared_ptr<Node> *found);
    quint32 newHandle(const OpenKey &key);
    qint32 changed(quint32 root);
    static bool writable(quint32 root);

    bool m_loaded = false;
    quint64 m_generation = 0;
    bool m_dirty = false;
    bool m_frozen = false;
    int m_batchDepth = 0;
    quint32 m_nextHandle = 1;
    QString m_userFile;
    QString m_systemFile;
    std::map<quint32, std::shared_ptr<Node>> m_roots;
    QHash<quint32, OpenKey> m_handles;
    // Keys found by their path as the callers spell it, one table per root; a deleted key is
    // found again by its path.
    std::array<QHash<QString, std::weak_ptr<Node>>, 7> m_keyCache;

    friend class Batch;
};
