#pragma once

#include "foundation/registry/RegistryStore.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// A REGEDIT4 text read whole before anything is written (clsRegistry::ReadRegFile).
struct RegFileValue
{
    QString name;
    quint32 type = REG_SZ; // REG_SZ, REG_EXPAND_SZ, REG_DWORD or REG_BINARY
    QString text;
    qint32 number = 0;
    QByteArray bytes;
};

struct RegFileSection
{
    quint32 root = 0; // 0: a root name that is not known
    QString path;     // below the root, as the section line spells it
    std::vector<RegFileValue> values; // a later line of a name replaces the earlier one
};

// The largest settings file that is read: a settings file is some kilobytes.
inline constexpr qint64 kMostRegFileSize = 8 * 1024 * 1024;

struct RegFileContents
{
    enum class Status { Read, Missing, Unreadable, Damaged, TooLarge };
    Status status = Status::Missing;
    bool header = false; // the first line is "REGEDIT4" (told for a damaged file too)
    std::vector<RegFileSection> sections; // in the order of the file, a repeated section merged
    int valueCount() const;
};

// The one gateway of the program to its settings store. Values are read and
// written on a key given by a root handle and a path, or on the kept "current
// key". Names and texts pass through the ANSI code page (1251). Every member
// reports its own failures in a critical box and gives False, 0, an empty
// list or the default; no failure reaches the caller.
class clsRegistry
{
public:
    clsRegistry() = default;
    ~clsRegistry();
    clsRegistry(const clsRegistry &) = delete;
    clsRegistry &operator=(const clsRegistry &) = delete;

    bool CreateCurrentKey(quint32 hKeyMain, const QString &sSubKeyName);
    bool OpenCurrentKey(quint32 hKeyMain, const QString &sSubKeyName, bool ErrorMessageIfNotExists = false);
    bool SubKeyExists(quint32 hKeyMain, const QString &sSubKeyName);
    bool CurrentSubKeyExists(const QString &sSubKeyName);
    bool CloseCurrentKey();
    bool DeleteKey(quint32 hKeyMain, const QString &sSubKeyName);

    bool PutCurrentString(const QString &sKeyValueName, const QString &sKeyValue, bool CreateIfNotExists = true,
                          bool ErrorMessageIfNotExists = false);
    bool PutString(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                   const QString &sKeyValue, bool CreateIfNotExists = true, bool ErrorMessageIfNotExists = false);
    bool PutCurrentBoolean(const QString &sKeyValueName, bool bKeyValue, bool CreateIfNotExists = true,
                           bool ErrorMessageIfNotExists = false);
    bool PutBoolean(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName, bool bKeyValue,
                    bool CreateIfNotExists = true, bool ErrorMessageIfNotExists = false);
    bool PutCurrentNumber(const QString &sKeyValueName, qint32 lKeyValue, bool CreateIfNotExists = true,
                          bool ErrorMessageIfNotExists = false);
    bool PutNumber(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName, qint32 lKeyValue,
                   bool CreateIfNotExists = true, bool ErrorMessageIfNotExists = false);
    bool PutCurrentBinary(const QString &sKeyValueName, const QByteArray &bKeyValue, bool CreateIfNotExists = true,
                          bool ErrorMessageIfNotExists = false);
    bool PutBinary(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                   const QByteArray &bKeyValue, bool CreateIfNotExists = true, bool ErrorMessageIfNotExists = false);

    QString GetCurrentValueAsString(const QString &sKeyValueName, const QString &sDefKeyValue);
    QString GetValueAsString(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                             const QString &sDefKeyValue);
    // Texts read with the yes/no rule ("1", "да", "yes", "On", any non-zero number are True).
    bool GetCurrentValueAsBoolean(const QString &sKeyValueName, bool bDefKeyValue);
    bool GetValueAsBoolean(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                           bool bDefKeyValue);
    qint32 GetCurrentValueAsNumber(const QString &sKeyValueName, qint32 lDefKeyValue);
    qint32 GetValueAsNumber(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                            qint32 lDefKeyValue);
    bool GetCurrentValueAsBinary(const QString &sKeyValueName, QByteArray &bKeyValue);
    bool GetValueAsBinary(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                          QByteArray &bKeyValue);

    bool KeyValueExists(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                        quint32 *KeyValueType = nullptr);
    bool CurrentKeyValueExists(const QString &sKeyValueName, quint32 *KeyValueType = nullptr);
    qint32 GetValueType(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName);
    qint32 GetCurrentValueType(const QString &sKeyValueName);

    bool DeleteCurrentValue(const QString &sKeyValueName);
    bool DeleteValue(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName);
    bool DeleteValues(quint32 hKeyMain, const QString &sSubKeyName);
    bool DeleteCurrentValues();

    // True for a value that an export leaves out: the key's path below its root and the value's name.
    using ValueFilter = std::function<bool(const QString &keyPath, const QString &valueName)>;
    // The file is made readable and writable by its owner only.
    bool ExportKey(quint32 hKeyMain, const QString &sSubKeyName, const QString &sFileName,
                   const ValueFilter &leaveOut = {});
    // Only sections of the program's own branch are imported; the others are
    // skipped and their number goes to pSkippedSections.
    bool ImportKeysFromRegFile(const QString &sRegFile, int *pSkippedSections = nullptr);
    // Reads a REGEDIT4 text whole, by the rules of ImportKeysFromRegFile, and writes nothing. It is
    // Damaged when its last line has no line end (a file cut short), a value line stands before
    // the first section or cannot be read (unclosed quotes, a bad number or byte list, no "=").
    // Nothing is reported; the caller words the refusal.
    RegFileContents ReadRegFile(const QString &sRegFile);
    // Replaces the key's whole tree by the sections read in one write of the settings file. A
    // section outside the key refuses the whole replacement (False, no message). On any other
    // failure, reported as the other members do, the store goes back to the settings file as it
    // was, so nothing changes.
    bool ReplaceKey(quint32 hKeyMain, const QString &sSubKeyName, const RegFileContents &contents);
    bool ImportKeyFromINI(quint32 hKeyMain, const QString &sSubKeyName, const QString &sINIFileName);

    int EnumSubKeys(quint32 hKeyMain, const QString &sSubKeyName, QStringList &sKeyNames);
    int EnumCurrentSubKeys(QStringList &sKeyNames);
    int EnumValues(quint32 hKeyMain, const QString &sSubKeyName, QStringList &sValueNames);
    int EnumCurrentValues(QStringList &sValueNames);

    QString GetCurrentUserHKUSubKey();
    bool CheckWriteAccess(quint32 hKeyMain);
    bool RenameKey(quint32 hKeyMain, const QString &sSubKeyName, const QString &sRenameString);
    bool CopyKey(quint32 hKeyMain, const QString &sSubKeyName, const QString &sNewSubKeyName, bool bOverwrite);
    void CopyValues(quint32 hKeyMain, const QString &sSubKeyName, const QString &sNewSubKeyName, bool bOverwrite);

    QString GetRegEditHeader() const { return QStringLiteral("REGEDIT4"); }

    // A registry text asked for by an outside file (the print processor),
    // named by its root's name: only values of the program's own branch, and
    // never a secret one (a password or its hash); otherwise the default.
    QString GetOutsideValueAsString(const QString &sRootName, const QString &sSubKeyName,
                                    const QString &sKeyValueName, const QString &sDefKeyValue);

private:
    struct Read
    {
        quint32 type = REG_NONE;
        QString text;
        qint32 number = 0;
        QByteArray bytes;
    };

    struct Write
    {
        quint32 type = REG_SZ; // REG_SZ, REG_EXPAND_SZ, REG_DWORD or REG_BINARY
        QString text;
        qint32 number = 0;
        QByteArray bytes;
    };

    bool lOpenKey(quint32 hKeyMain, const QString &sSubKeyName, quint32 access, quint32 *hKey,
                  bool errorIfNotExists);
    bool lOpenKeyFull(quint32 hKeyMain, const QString &sSubKeyName, quint32 *hKey, bool errorIfNotExists);
    bool lCreateKey(quint32 hKeyMain, const QString &sSubKeyName, quint32 *hKey, bool silentIfDenied = false);
    bool lCloseKey(quint32 hKey);
    bool lKeyValueExists(quint32 hKey, const QString &sKeyValueName, quint32 *type);
    qint32 lGetValueType(quint32 hKey, const QString &sKeyValueName);
    bool lGetValue(quint32 hKey, const QString &sKeyValueName, Read *value);
    // What the store's peekValue gave for a path and a name; a text value short enough to be
    // read whole also with its text, so reading it again touches nothing else.
    struct Peeked
    {
        qint32 code = ERROR_FILE_NOT_FOUND;
        const RegistryStore::Value *value = nullptr;
        bool plainText = false;
        quint32 type = REG_NONE;
        QString text;
    };
    // The store's peekValue for a path and a name as the caller spells them, kept until the
    // store changes, so a setting read again is one look-up. Valid until the next call.
    const Peeked &lPeekValue(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName);
    bool lGetValueFromPath(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName, Read *value);
    bool lGetValueFromOpenedPath(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                                 Read *value);
    // The steps of a read, shared by the reads through a handle and by path: the answer of the
    // existence query, the type check and the taking of the data read.
    bool lValueExistsResult(qint32 code, const QString &sKeyValueName);
    bool lValueTypeKnown(quint32 type, const QString &sKeyValueName);
    bool lTakeValue(qint32 code, quint32 type, const QByteArray &data, const QString &sKeyValueName, Read *value);
    static int bufferFor(quint32 type);
    bool lPutValue(quint32 hKey, const QString &sKeyValueName, const Write &value, bool create, bool errorIfNotExists);
    bool lPutValueToPath(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                         const Write &value, bool create, bool errorIfNotExists);
    bool lDeleteValue(quint32 hKey, const QString &sKeyValueName);
    bool lDeleteValues(quint32 hKey);
    int lEnumValues(quint32 hKey, QStringList &names);
    int lEnumSubKeys(quint32 hKey, QStringList &names);
    bool lCopyValues(quint32 hSource, quint32 hTarget);
    bool copyOneValue(quint32 hSource, quint32 hTarget, const QString &name);
    bool CopyKeyDetailed(quint32 hKeyMain, const QString &sSubKeyName, const QString &sNewSubKeyName,
                         bool bOverwrite);
    bool deleteSubKeys(quint32 hKey, const QString &sSubKeyName);
    bool ExportKeyDetailed(quint32 hKey, const QString &keyPath, const QString &fullPath, const QString &sFileName,
                           bool first, const ValueFilter &leaveOut);
    bool ExportKeyValues(quint32 hKey, const QString &keyPath, QString *text, const ValueFilter &leaveOut);
    bool importValueLine(const QString &line);
    bool writeSections(quint32 hKeyMain, const RegFileContents &contents);
    bool putExpandString(const QString &name, const QString &text);

    quint32 m_hCurrentKey = 0;
    // Values found by path (null: not there) per root, by key path and value name as the callers
    // spell them, as of the store's generation m_peekedGeneration.
    using PeekedValues = QHash<QString, QHash<QString, Peeked>>;
    std::array<PeekedValues, 7> m_peeked;
    Peeked m_unkept; // the answer for a handle that is no root
    qsizetype m_peekedCount = 0;
    quint64 m_peekedGeneration = ~quint64(0);
};

// The program's one instance.
clsRegistry &Registry();
