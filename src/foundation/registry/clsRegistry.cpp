/*
 * Gives the program typed reads and writes of settings on top of the store, and copies, renames,
 * exports and imports whole keys, reporting failures in message boxes. Calls work on a root with a
 * path, often through a temporary handle, or on the one current key kept in m_hCurrentKey. Types
 * fall into text, binary and number families, and a write may not change the family of an existing
 * value. Reads by path are answered from a table that holds while the store's generation stands
 * still. Operations of many steps run in a Batch, so that the file is written once, and
 * finishBatch reports a failed write.
 */
#include "foundation/registry/clsRegistry.h"

#include "foundation/text/zavUtilitiesStrings.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QHash>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using mdlRegistry::GetRootKeyName;

namespace {

// The longest data in bytes that reads and enumeration accept; anything longer is answered with
// ERROR_MORE_DATA.
const int kBufferSize = 4096;
const qsizetype kPeekedLimit = 8192; // spellings of values kept found
const QString kCrLf = QStringLiteral("\r\n");
const QString kNoFileAccess = QStringLiteral("Нет доступа к файлу (каталогу): испорчена дискета, либо файл (каталог) "
                                             "доступен только на чтение.");

RegistryStore &store()
{
    return RegistryStore::instance();
}

QString num(qint64 n)
{
    return QString::number(n);
}

void report(const QString &text)
{
    MsgBox(text, MessageSeam::Critical);
}

void reportNoCurrentKey(const char *operation)
{
    report(QStringLiteral("Ошибка в функции ") + QLatin1String(operation)
           + QStringLiteral(": не определен открытый ключ."));
}

void reportFailure(qint32 number, const char *operation, const QString &description)
{
    report(QStringLiteral("Ошибка №") + num(number) + QStringLiteral(" в функции ") + QLatin1String(operation)
           + QStringLiteral(": ") + description);
}

// Names and texts go through the ANSI code page, as the registry's ANSI calls do.
QString ansi(const QString &text)
{
    // The combined bits stay below 0x80 exactly when each character does. ASCII is the same in
    // code page 1251, so such a text is returned without a conversion.
    char16_t all = 0;
    for (const QChar ch : text)
        all |= ch.unicode();
    return all < 0x80 ? text : CodePage::fromCp1251(CodePage::toCp1251(text));
}

QString textOf(const QByteArray &data)
{
    const qsizetype nul = data.indexOf('\0');
    return CodePage::fromCp1251(nul < 0 ? data : data.left(nul));
}

// Matches parts of the name in any case, so "OldPwd2" counts. It keeps values out of error
// messages and closes them to GetOutsideValueAsString.
bool isSecretName(const QString &name)
{
    const QString lower = name.toLower();
    return lower.contains(QLatin1String("pass")) || lower.contains(QLatin1String("pwd"))
        || lower.contains(QLatin1String("hash"))
        || lower == QLatin1String("item6"); // the login password's protected form, under MAIN\USER
}

// The type families a write must fit: text, binary, number.
int family(quint32 type)
{
    // 0 marks a type that cannot be read or copied here. Types of one family may replace each
    // other, such as REG_SZ and REG_EXPAND_SZ.
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return 1;
    case REG_BINARY: return 3;
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: return 4;
    default: return 0;
    }
}

// Least significant byte first: 258 gives 02 01 00 00 and -1 gives four bytes FF.
QByteArray dwordBytes(qint32 n)
{
    QByteArray data(4, '\0');
    for (int i = 0; i < 4; ++i)
        data[i] = char((quint32(n) >> (8 * i)) & 0xFF);
    return data;
}

// Missing bytes count as 0. In big-endian order 00 00 01 02 gives 258; the last cast turns FF FF
// FF FF into -1.
qint32 dwordOf(const QByteArray &data, bool bigEndian)
{
    quint32 n = 0;
    for (int i = 0; i < 4; ++i) {
        const uchar byte = i < data.size() ? uchar(data[i]) : 0;
        n |= quint32(byte) << (bigEndian ? 8 * (3 - i) : 8 * i);
    }
    return qint32(n);
}

// How many ASCII digits stand in text from position at on.
qsizetype digitsAt(QStringView text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    return end - at;
}

// A number as written by hand, blanks around it aside: a sign, digits with a point or comma among or
// after them (or a point and digits), and an exponent. A plain scan: a start reads a dozen of them.
bool isNumericText(const QString &text)
{
    // Accepts "-1,5e3", "5." and ".5"; refuses ".", "1e" and "12px".
    const QString trimmed = text.trimmed();
    const QStringView s(trimmed);
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    const qsizetype whole = digitsAt(s, i);
    i += whole;
    qsizetype fraction = 0;
    if (i < s.size() && (s[i] == u'.' || s[i] == u',')) {
        // Steps past the point before counting, so i already stands at the first fraction digit
        // when the count is added.
        fraction = digitsAt(s, ++i);
        i += fraction;
    }
    // One side of the point may be empty, but not both.
    if (whole == 0 && fraction == 0)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        const qsizetype exponent = digitsAt(s, i);
        if (exponent == 0)
            return false;
        i += exponent;
    }
    // Whatever is left over makes the text no number.
    return i == s.size();
}

// VariantToLong for a text: 0 when it is no number, else its value rounded
// down; a value beyond 32 bits gives the default.
qint32 textToLong(const QString &text, qint32 def)
{
    if (!isNumericText(text))
        return 0;
    const double value = std::floor(QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    // Tested before the cast, because converting a double outside the 32-bit range is undefined.
    // An overflow to infinity fails here as well.
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        return def;
    return qint32(value);
}

// ValueToBytes for a number: its hexadecimal digits, two a byte, least
// significant first.
QByteArray numberToBytes(qint32 n)
{
    // 258 is "102", padded to "0102", and gives the bytes 02 01. Zero gives a single byte 0, and a
    // negative number gives four bytes.
    QString hex = QString::number(quint32(n), 16);
    if (hex.size() % 2)
        hex.prepend(QLatin1Char('0'));
    QByteArray out;
    // Takes the digit pairs from the end, which puts the least significant byte first.
    for (qsizetype i = hex.size() - 2; i >= 0; i -= 2)
        out.append(char(hex.mid(i, 2).toUInt(nullptr, 16)));
    return out;
}

// One to eight digits, so the number fits 32 bits: "ffffffff" gives -1. The value is untouched on
// failure.
bool hexToLong(const QString &text, qint32 *value)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    const QString digits = text.trimmed();
    if (!hex.match(digits).hasMatch())
        return false;
    *value = qint32(digits.toUInt(nullptr, 16));
    return true;
}

// Blank text is an empty list and succeeds. Blanks around a piece are allowed, while an empty
// piece, as in "1,,2", fails.
bool hexToBytes(const QString &text, QByteArray *bytes)
{
    static const QRegularExpression hexByte(QStringLiteral("^[0-9A-Fa-f]{1,2}$"));
    bytes->clear();
    if (text.trimmed().isEmpty())
        return true;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        if (!hexByte.match(piece.trimmed()).hasMatch())
            return false;
        bytes->append(char(piece.trimmed().toUInt(nullptr, 16)));
    }
    return true;
}

// Two digits a byte with commas between, the form that hexToBytes reads back.
QString hexList(const QByteArray &data)
{
    return QString::fromLatin1(data.toHex(','));
}

// An empty path stays empty: a leading backslash would make an empty part, which the store refuses
// as a bad path.
QString withSlash(const QString &path)
{
    return path.isEmpty() || path.endsWith(QLatin1Char('\\')) ? path : path + QLatin1Char('\\');
}

// True when path lies in (or is) the tree of the key "ancestor".
bool insideTree(const QString &path, const QString &ancestor)
{
    // The closing backslash on both sides keeps "A\BC" from counting as part of "A\B". An empty
    // ancestor holds every path.
    return withSlash(path).toLower().startsWith(withSlash(ancestor).toLower());
}

// The limit for data that comes from .reg files and for reads on behalf of the outside: the
// program's own branch of HKEY_CURRENT_USER.
bool underProgramBranch(quint32 hKeyMain, const QString &sSubKeyName)
{
    return hKeyMain == HKEY_CURRENT_USER
        && insideTree(sSubKeyName, mdlRegistry::GetProgramKeyPath(QString()));
}

// The wait cursor while a long operation runs (only where there is a screen).
class WaitCursor
{
public:
    // The decision is kept in m_shown, so that the destructor restores exactly when the
    // constructor has set a cursor.
    WaitCursor()
        : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown;
};

// Ends a batch of changes; a store file that cannot be written is reported.
bool finishBatch(RegistryStore::Batch &batch, const char *operation)
{
    // For an inner batch this succeeds without writing; the failure then shows at the outermost
    // one.
    const qint32 code = batch.finish();
    if (code == ERROR_SUCCESS)
        return true;
    reportFailure(code, operation, QStringLiteral("не удалось записать файл ") + store().userFilePath());
    return false;
}

// What one line under a section is, read by the import's rules.
enum class LineKind { Skip, Value, Bad };

// A "name"=data line. The unnamed value ("@=", `""=`) is skipped. Lenient (the import): a
// line without "=" or a quoted name is skipped too, and only bad numbers and byte lists are
// Bad. Strict (reading a file whole): those lines and a quoted text left open are Bad.
LineKind parseValueLine(const QString &line, bool strict, RegFileValue *value)
{
    if (line.contains(QChar(0)))
        return LineKind::Bad; // a value with a NUL inside would be cut short where it is stored
    const LineKind unreadable = strict ? LineKind::Bad : LineKind::Skip;
    // The first "=" divides the line, so further ones belong to the data.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return unreadable;
    const QString namePart = line.left(eq).trimmed();
    if (namePart == QLatin1String("@") || namePart == QLatin1String("\"\""))
        return LineKind::Skip;
    // Two quotes and at least one character between them.
    if (namePart.size() < 3 || !namePart.startsWith(QLatin1Char('"')) || !namePart.endsWith(QLatin1Char('"')))
        return unreadable;
    value->name = namePart.mid(1, namePart.size() - 2).trimmed();
    const QString data = line.mid(eq + 1);
    // A quoted text is always a text, whatever it begins with.
    if (data.size() > 1 && data.startsWith(QLatin1Char('"')) && data.endsWith(QLatin1Char('"'))) {
        value->type = REG_SZ;
        // Only doubled backslashes are undone, the counterpart of ExportKeyValues, which doubles
        // them and leaves quotes as they are.
        value->text = data.mid(1, data.size() - 2).replace(QLatin1String("\\\\"), QLatin1String("\\"));
        return LineKind::Value;
    }
    // Such data opens with a quote and does not end with one. The lenient reading lets it fall
    // through and takes it as plain text at the end.
    if (strict && data.startsWith(QLatin1Char('"')))
        return LineKind::Bad;
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        value->type = REG_DWORD;
        return hexToLong(data.mid(6), &value->number) ? LineKind::Value : LineKind::Bad;
    }
    if (data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        value->type = REG_BINARY;
        return hexToBytes(data.mid(4), &value->bytes) ? LineKind::Value : LineKind::Bad;
    }
    // An expandable text is kept as text and not as bytes, so that it can be written like other
    // texts.
    if (data.startsWith(QLatin1String("hex(2):"), Qt::CaseInsensitive)) {
        QByteArray bytes;
        if (!hexToBytes(data.mid(7), &bytes))
            return LineKind::Bad;
        // lPutValue adds one NUL again when it writes the text.
        while (bytes.endsWith('\0'))
            bytes.chop(1); // the text's terminator
        // textOf would cut the text at an inner NUL, so the line is refused rather than shortened.
        if (bytes.contains('\0'))
            return LineKind::Bad;
        value->type = REG_EXPAND_SZ;
        value->text = textOf(bytes);
        return LineKind::Value;
    }
    // Unquoted data with no prefix known above is taken as a text in both modes.
    value->type = REG_SZ;
    value->text = QString(data).replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return LineKind::Value;
}

// A section line's text split into its root and the path below it (root 0 when unknown).
RegFileSection sectionOf(const QString &line)
{
    // "[HKEY_CURRENT_USER\Software\X]" gives the handle of that root and the path "Software\X". A
    // section without a backslash gives an empty path, the root itself.
    const QString section = line.mid(1, line.size() - 2).trimmed();
    const qsizetype slash = section.indexOf(QLatin1Char('\\'));
    RegFileSection out;
    out.root = section.isEmpty() ? 0 : mdlRegistry::GetRootKeyHandle(slash < 0 ? section : section.left(slash));
    out.path = slash < 0 ? QString() : section.mid(slash + 1);
    return out;
}

// The brackets must be the very first and last characters; blanks outside them are not trimmed
// here.
bool isSectionLine(const QString &line)
{
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

// An empty file that only its owner can read and write; a failure is reported.
bool createPrivateFile(const QString &fileName)
{
    const QFileDevice::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(fileName);
    // The permissions given to open apply to a file it creates; setPermissions covers one that was
    // already there.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, own) || !file.setPermissions(own)) {
        reportFailure(75, "ExportKeyDetailed", kNoFileAccess);
        return false;
    }
    return true;
}

// Handles both line endings by splitting at the line feed and chopping a carriage return. A file
// that ends in a line feed yields an empty last line.
bool readTextFile(const QString &fileName, QStringList *lines)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *lines = CodePage::fromCp1251(file.readAll()).split(QLatin1Char('\n'));
    for (QString &line : *lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return true;
}

} // namespace

// One object serves the callers of this function, so they share its current key: opening another
// replaces it for everyone.
clsRegistry &Registry()
{
    static clsRegistry registry;
    return registry;
}

clsRegistry::~clsRegistry()
{
    if (m_hCurrentKey)
        store().closeKey(m_hCurrentKey);
}

// ---- keys ----

bool clsRegistry::lOpenKey(quint32 hKeyMain, const QString &sSubKeyName, quint32 access, quint32 *hKey,
                           bool errorIfNotExists)
{
    // On failure the store sets the handle to 0. A missing key is reported on request only, while
    // other failures always bring a message.
    const qint32 code = store().openKey(hKeyMain, ansi(sSubKeyName), access, hKey);
    if (code == ERROR_SUCCESS)
        return true;
    if (code == ERROR_FILE_NOT_FOUND) {
        if (errorIfNotExists)
            report(QStringLiteral("Ошибка при подключении к реестру (ключ не существует): hKeyMain=")
                   + GetRootKeyName(hKeyMain) + QStringLiteral(", sSubKeyName=") + sSubKeyName);
        return false;
    }
    report(QStringLiteral("Ошибка №") + num(code) + QStringLiteral(" (") + mdlRegistry::RegistryErrorText(code)
           + QStringLiteral(") при вызове функции RegOpenKeyEx (lOpenKey): hKeyMain=") + GetRootKeyName(hKeyMain)
           + QStringLiteral(", sSubKeyName=") + sSubKeyName);
    return false;
}

// Asks for write access, which the store grants below HKEY_CURRENT_USER and refuses elsewhere.
bool clsRegistry::lOpenKeyFull(quint32 hKeyMain, const QString &sSubKeyName, quint32 *hKey, bool errorIfNotExists)
{
    return lOpenKey(hKeyMain, sSubKeyName, KEY_READ_WRITE, hKey, errorIfNotExists);
}

// Opens the key when it exists and creates it with its missing parents otherwise. silentIfDenied
// hides the refusal alone; other failures are still shown.
bool clsRegistry::lCreateKey(quint32 hKeyMain, const QString &sSubKeyName, quint32 *hKey, bool silentIfDenied)
{
    const qint32 code = store().createKey(hKeyMain, ansi(sSubKeyName), KEY_READ_WRITE, hKey);
    if (code == ERROR_SUCCESS)
        return true;
    if (!(silentIfDenied && code == ERROR_ACCESS_DENIED))
        report(QStringLiteral("Ошибка №") + num(code)
               + QStringLiteral(" при вызове функции RegCreateKeyEx (lCreateKey): hKeyMain=")
               + GetRootKeyName(hKeyMain) + QStringLiteral(", sSubKeyName=") + sSubKeyName);
    return false;
}

bool clsRegistry::lCloseKey(quint32 hKey)
{
    const qint32 code = store().closeKey(hKey);
    if (code == ERROR_SUCCESS)
        return true;
    report(QStringLiteral("Ошибка №") + num(code) + QStringLiteral(" при вызове функции RegCloseKey"));
    return false;
}

// The former current key is closed first. If creating fails, the store leaves 0 in m_hCurrentKey,
// so later calls report that no key is open.
bool clsRegistry::CreateCurrentKey(quint32 hKeyMain, const QString &sSubKeyName)
{
    CloseCurrentKey();
    return lCreateKey(hKeyMain, sSubKeyName, &m_hCurrentKey);
}

bool clsRegistry::OpenCurrentKey(quint32 hKeyMain, const QString &sSubKeyName, bool ErrorMessageIfNotExists)
{
    CloseCurrentKey();
    return lOpenKeyFull(hKeyMain, sSubKeyName, &m_hCurrentKey, ErrorMessageIfNotExists);
}

// Existence is tested by opening the key and closing it again; a missing key brings no message.
bool clsRegistry::SubKeyExists(quint32 hKeyMain, const QString &sSubKeyName)
{
    quint32 hKey = 0;
    if (!lOpenKeyFull(hKeyMain, sSubKeyName, &hKey, false))
        return false;
    store().closeKey(hKey);
    return true;
}

// The current handle stands in for the root, so the path is relative to the current key.
bool clsRegistry::CurrentSubKeyExists(const QString &sSubKeyName)
{
    return SubKeyExists(m_hCurrentKey, sSubKeyName);
}

// Having no current key is a success. The handle is forgotten even when closing fails, for example
// after a reload has dropped it, so it is not tried twice.
bool clsRegistry::CloseCurrentKey()
{
    if (!m_hCurrentKey)
        return true;
    const bool ok = lCloseKey(m_hCurrentKey);
    m_hCurrentKey = 0;
    return ok;
}

// Deletes a whole tree by turns with deleteSubKeys. A key that does not exist counts as deleted.
bool clsRegistry::DeleteKey(quint32 hKeyMain, const QString &sSubKeyName)
{
    // The recursion opens a batch at each level; these nest, and the file is written by the
    // outermost alone.
    RegistryStore::Batch batch;
    quint32 hKey = 0;
    const qint32 code = store().openKey(hKeyMain, ansi(sSubKeyName), KEY_READ_WRITE, &hKey);
    if (code == ERROR_FILE_NOT_FOUND)
        return true;
    // Opens the key once more through the call that shows a message.
    if (code != ERROR_SUCCESS)
        return lOpenKeyFull(hKeyMain, sSubKeyName, &hKey, false); // reports the failure
    // The store refuses to delete a key that still has subkeys, so they go first.
    bool ok = deleteSubKeys(hKey, sSubKeyName);
    // Closing stands before ok in the expression, so the handle is released even after a failure.
    ok = lCloseKey(hKey) && ok;
    if (!ok)
        return false;
    const qint32 removed = store().deleteKey(hKeyMain, ansi(sSubKeyName));
    if (removed != ERROR_SUCCESS) {
        report(QStringLiteral("Ошибка №") + num(removed)
               + QStringLiteral(" при вызове функции RegDeleteKey (DeleteKey): sSubKeyName=") + sSubKeyName);
        return false;
    }
    return finishBatch(batch, "DeleteKey");
}

// Deletes the subkeys of an open key, always the first one, depth first.
bool clsRegistry::deleteSubKeys(quint32 hKey, const QString &sSubKeyName)
{
    QString previous;
    for (;;) {
        QString name;
        // Index 0 each time, since the remaining subkeys move down after a deletion.
        const qint32 code = store().enumKey(hKey, 0, &name);
        if (code == ERROR_NO_MORE_ITEMS)
            return true;
        if (code != ERROR_SUCCESS) {
            report(QStringLiteral("Ошибка №") + num(code)
                   + QStringLiteral(" при вызове функции RegEnumKeyEx (DeleteKey): sSubKeyName=") + sSubKeyName);
            return false;
        }
        // Meeting the same name again means the deletion had no effect; without this test the loop
        // would not end.
        if (name == previous || !DeleteKey(hKey, name))
            return false;
        previous = name;
    }
}

// ---- reading values ----

bool clsRegistry::lKeyValueExists(quint32 hKey, const QString &sKeyValueName, quint32 *type)
{
    // No data is fetched, but the size limit applies: a value longer than kBufferSize is reported
    // and answered as false.
    if (!hKey) {
        reportNoCurrentKey("lKeyValueExists");
        return false;
    }
    return lValueExistsResult(store().queryValue(hKey, ansi(sKeyValueName), type, nullptr, kBufferSize), sKeyValueName);
}

// Shared by the reads by handle and by path, so both give the same message. A missing value is an
// ordinary answer and stays silent.
bool clsRegistry::lValueExistsResult(qint32 code, const QString &sKeyValueName)
{
    if (code == ERROR_SUCCESS)
        return true;
    if (code != ERROR_FILE_NOT_FOUND)
        report(QStringLiteral("Ошибка №") + num(code)
               + QStringLiteral(" при вызове функции RegQueryEx (lKeyValueExists): sKeyValueName=") + sKeyValueName);
    return false;
}

qint32 clsRegistry::lGetValueType(quint32 hKey, const QString &sKeyValueName)
{
    if (!hKey) {
        reportNoCurrentKey("lGetValueType");
        return 0;
    }
    quint32 type = REG_NONE;
    // The size -1 asks for the type alone, so the length of the data does not matter.
    const qint32 code = store().queryValue(hKey, ansi(sKeyValueName), &type, nullptr, -1);
    if (code == ERROR_SUCCESS)
        return qint32(type);
    // Unlike lKeyValueExists, this reports a missing value too. The 0 returned equals REG_NONE.
    report(QStringLiteral("Ошибка №") + num(code)
           + QStringLiteral(" при вызове функции RegQueryEx (lGetValueType): sKeyValueName=") + sKeyValueName);
    return 0;
}

// Reads in three steps: the value must exist, its type must be one of the known families, and its
// data must fit the size for that type. Each step reports its own failure, and a missing value
// fails silently.
bool clsRegistry::lGetValue(quint32 hKey, const QString &sKeyValueName, Read *value)
{
    if (!hKey) {
        reportNoCurrentKey("lGetValue");
        return false;
    }
    quint32 type = REG_NONE;
    if (!lKeyValueExists(hKey, sKeyValueName, &type) || !lValueTypeKnown(type, sKeyValueName))
        return false;
    QByteArray data;
    const qint32 code = store().queryValue(hKey, ansi(sKeyValueName), &type, &data, bufferFor(type));
    return lTakeValue(code, type, data, sKeyValueName, value);
}

// A number may have at most 4 bytes; a longer one fails with ERROR_MORE_DATA.
int clsRegistry::bufferFor(quint32 type)
{
    return family(type) == 4 ? 4 : kBufferSize;
}

bool clsRegistry::lValueTypeKnown(quint32 type, const QString &sKeyValueName)
{
    if (family(type) != 0)
        return true;
    report(QStringLiteral("Ошибка несоответствия типов при чтении из реестра: sKeyValueName = ") + sKeyValueName);
    return false;
}

bool clsRegistry::lTakeValue(qint32 code, quint32 type, const QByteArray &data, const QString &sKeyValueName,
                             Read *value)
{
    // The local name hides the function, hence the leading colons.
    const int family = ::family(type);
    if (code != ERROR_SUCCESS) {
        report(QStringLiteral("Ошибка №") + num(code) + QStringLiteral(" при вызове функции ")
               + (family == 4 ? QStringLiteral("RegQueryNumericValue") : QStringLiteral("RegQueryStringValue"))
               + QStringLiteral(" (lGetValue): sKeyValueName = ") + sKeyValueName);
        return false;
    }
    // The bytes are stored in any case, next to either the number or the text. Binary data is
    // decoded whole, while a text ends at its first NUL.
    value->type = type;
    value->bytes = data;
    if (family == 4)
        value->number = dwordOf(data, type == REG_DWORD_BIG_ENDIAN);
    else
        value->text = type == REG_BINARY ? CodePage::fromCp1251(data) : textOf(data);
    return true;
}

// A read by path finds the key and the value without opening a handle; only a path the store
// cannot walk goes the long way, for its message.
const clsRegistry::Peeked &clsRegistry::lPeekValue(quint32 hKeyMain, const QString &sSubKeyName,
                                                   const QString &sKeyValueName)
{
    RegistryStore &values = store();
    const auto peek = [&](Peeked &answer) {
        // The pointer leads into the store's tree and is good only while the generation stays the
        // same.
        answer.code = values.peekValue(hKeyMain, ansi(sSubKeyName), ansi(sKeyValueName), &answer.value);
        answer.type = answer.value ? answer.value->type : REG_NONE;
        // A text above the size limit is not marked plain, so it goes through the checks that
        // report it.
        answer.plainText = answer.value && (answer.type == REG_SZ || answer.type == REG_EXPAND_SZ)
            && answer.value->data.size() <= kBufferSize;
        // A copy of its own, kept beside the others found: the reads of settings stay in a
        // small part of memory rather than all over the store's tree.
        if (answer.plainText)
            answer.text = QString(answer.value->text.constData(), answer.value->text.size());
        // Tells whether the answer may be kept. A missing value is as good an answer as a found
        // one; other codes are not kept.
        return answer.code == ERROR_SUCCESS || answer.code == ERROR_FILE_NOT_FOUND;
    };
    const quint32 slot = hKeyMain - HKEY_CLASSES_ROOT;
    // Handles other than roots are not kept. The returned reference leads to m_unkept, which the
    // next such read overwrites, so callers must use it at once.
    if (!RegistryStore::isRootHandle(hKeyMain) || slot >= m_peeked.size()) {
        peek(m_unkept);
        return m_unkept;
    }
    // After a change in the store the kept pointers may be stale and a remembered miss may have
    // become wrong, so the tables are emptied together. The same happens at 8192 entries, which
    // bounds their memory.
    if (m_peekedGeneration != values.generation() || m_peekedCount >= kPeekedLimit) {
        for (PeekedValues &root : m_peeked)
            root.clear();
        m_peekedCount = 0;
        m_peekedGeneration = values.generation();
    }
    PeekedValues &root = m_peeked[slot];
    // Looked up by the caller's exact spelling, so two spellings of one path take two entries.
    // This saves folding and converting the names on a repeated read.
    const auto key = root.constFind(sSubKeyName);
    if (key != root.constEnd()) {
        if (const auto it = key->constFind(sKeyValueName); it != key->constEnd())
            return *it;
    }
    Peeked answer;
    // An answer found while the generation moved does not belong to the tables as they stand.
    if (!peek(answer) || m_peekedGeneration != values.generation()) {
        m_unkept = answer;
        return m_unkept;
    }
    ++m_peekedCount;
    // Misses are kept as well, so asking again for an absent setting does not walk the tree.
    // Storing a value later moves the generation and clears them.
    return *root[sSubKeyName].insert(sKeyValueName, answer);
}

bool clsRegistry::lGetValueFromPath(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                                    Read *value)
{
    const Peeked &peeked = lPeekValue(hKeyMain, sSubKeyName, sKeyValueName);
    // A missing key or value is silent; the caller then uses its default.
    if (peeked.code == ERROR_FILE_NOT_FOUND)
        return false;
    if (peeked.code != ERROR_SUCCESS)
        return lGetValueFromOpenedPath(hKeyMain, sSubKeyName, sKeyValueName, value);
    if (peeked.plainText) {
        value->type = peeked.type;
        value->text = peeked.text; // decoded once, when the value was stored; its bytes are not asked for
        return true;
    }
    // What is left is binary data, numbers, unknown types and overlong texts. They pass the same
    // tests in the same order as in lGetValue, so the messages agree.
    const RegistryStore::Value *found = peeked.value;
    const qsizetype size = found->data.size();
    if (!lValueExistsResult(size > kBufferSize ? ERROR_MORE_DATA : ERROR_SUCCESS, sKeyValueName)
        || !lValueTypeKnown(found->type, sKeyValueName))
        return false;
    // A REG_DWORD with 8 bytes passes the general limit of 4096 above and fails here at 4.
    const qint32 read = size > bufferFor(found->type) ? ERROR_MORE_DATA : ERROR_SUCCESS;
    return lTakeValue(read, found->type, found->data, sKeyValueName, value);
}

// The way through a real handle. Read access is enough, so it works below the read-only roots too.
bool clsRegistry::lGetValueFromOpenedPath(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                                          Read *value)
{
    quint32 hKey = 0;
    if (!lOpenKey(hKeyMain, sSubKeyName, KEY_READ_ONLY, &hKey, false))
        return false;
    const bool ok = lGetValue(hKey, sKeyValueName, value);
    lCloseKey(hKey);
    return ok;
}

namespace {
// A number is shown as signed decimal; binary data comes as the text decoded from its bytes.
QString asString(quint32 type, const QString &text, qint32 number)
{
    return family(type) == 4 ? QString::number(number) : text;
}

bool asBytes(quint32 type, const QString &text, qint32 number, const QByteArray &raw, QByteArray &bytes)
{
    if (type == REG_BINARY) {
        bytes = raw;
        return true;
    }
    if (family(type) == 4) {
        // Gives as few bytes as the number needs, so a stored 258 comes back as two bytes and not
        // as the four in the store.
        bytes = numberToBytes(number);
        return true;
    }
    if (family(type) != 1)
        return false;
    // The bytes of a text come without the final NUL that the store holds.
    bytes = CodePage::toCp1251(text);
    return true;
}
}

// The default goes through the same text conversion as a stored value, as "1" or "0".
bool clsRegistry::GetCurrentValueAsBoolean(const QString &sKeyValueName, bool bDefKeyValue)
{
    QString text = GetCurrentValueAsString(sKeyValueName, bDefKeyValue ? QStringLiteral("1") : QStringLiteral("0"));
    return zavUtilities::TextToBoolean(text);
}

bool clsRegistry::GetValueAsBoolean(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                                    bool bDefKeyValue)
{
    QString text = GetValueAsString(hKeyMain, sSubKeyName, sKeyValueName, bDefKeyValue ? QStringLiteral("1") : QStringLiteral("0"));
    return zavUtilities::TextToBoolean(text);
}

// The default stands in for a missing value as well as for a failed read, which has been reported
// by then.
QString clsRegistry::GetCurrentValueAsString(const QString &sKeyValueName, const QString &sDefKeyValue)
{
    Read value;
    return lGetValue(m_hCurrentKey, sKeyValueName, &value) ? asString(value.type, value.text, value.number)
                                                           : sDefKeyValue;
}

QString clsRegistry::GetValueAsString(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                                      const QString &sDefKeyValue)
{
    // The reference is used before another peek can replace it. Anything but a plain text falls
    // through to the general read.
    if (const Peeked &peeked = lPeekValue(hKeyMain, sSubKeyName, sKeyValueName);
        peeked.code == ERROR_SUCCESS && peeked.plainText)
        return peeked.text; // the usual read of a text setting, answered from what was found before
    Read value;
    return lGetValueFromPath(hKeyMain, sSubKeyName, sKeyValueName, &value)
        ? asString(value.type, value.text, value.number) : sDefKeyValue;
}

qint32 clsRegistry::GetCurrentValueAsNumber(const QString &sKeyValueName, qint32 lDefKeyValue)
{
    Read value;
    if (!lGetValue(m_hCurrentKey, sKeyValueName, &value))
        return lDefKeyValue;
    // A text that is no number gives 0 and not the default. The default is for values that cannot
    // be read and for texts beyond 32 bits.
    return family(value.type) == 4 ? value.number : textToLong(value.text, lDefKeyValue);
}

qint32 clsRegistry::GetValueAsNumber(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                                     qint32 lDefKeyValue)
{
    Read value;
    if (!lGetValueFromPath(hKeyMain, sSubKeyName, sKeyValueName, &value))
        return lDefKeyValue;
    return family(value.type) == 4 ? value.number : textToLong(value.text, lDefKeyValue);
}

// On false the caller's array is left as it was.
bool clsRegistry::GetCurrentValueAsBinary(const QString &sKeyValueName, QByteArray &bKeyValue)
{
    Read value;
    return lGetValue(m_hCurrentKey, sKeyValueName, &value)
        && asBytes(value.type, value.text, value.number, value.bytes, bKeyValue);
}

bool clsRegistry::GetValueAsBinary(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                                   QByteArray &bKeyValue)
{
    Read value;
    return lGetValueFromPath(hKeyMain, sSubKeyName, sKeyValueName, &value)
        && asBytes(value.type, value.text, value.number, value.bytes, bKeyValue);
}

// Goes through a handle and not through the kept answers, so an overlong value is reported by
// lKeyValueExists.
bool clsRegistry::KeyValueExists(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                                 quint32 *KeyValueType)
{
    quint32 hKey = 0;
    if (!lOpenKey(hKeyMain, sSubKeyName, KEY_READ_ONLY, &hKey, false))
        return false;
    const bool ok = lKeyValueExists(hKey, sKeyValueName, KeyValueType);
    lCloseKey(hKey);
    return ok;
}

bool clsRegistry::CurrentKeyValueExists(const QString &sKeyValueName, quint32 *KeyValueType)
{
    return lKeyValueExists(m_hCurrentKey, sKeyValueName, KeyValueType);
}

// A missing key gives 0 silently, while a missing value in an existing key is reported.
qint32 clsRegistry::GetValueType(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName)
{
    quint32 hKey = 0;
    if (!lOpenKey(hKeyMain, sSubKeyName, KEY_READ_ONLY, &hKey, false))
        return 0;
    const qint32 type = lGetValueType(hKey, sKeyValueName);
    lCloseKey(hKey);
    return type;
}

qint32 clsRegistry::GetCurrentValueType(const QString &sKeyValueName)
{
    return lGetValueType(m_hCurrentKey, sKeyValueName);
}

// ---- writing values ----

bool clsRegistry::lPutValue(quint32 hKey, const QString &sKeyValueName, const Write &value, bool create,
                            bool errorIfNotExists)
{
    if (!hKey) {
        reportNoCurrentKey("lPutValue");
        return false;
    }
    quint32 existing = REG_NONE;
    if (lKeyValueExists(hKey, sKeyValueName, &existing)) {
        // Compares families, not types: a text may be written over a REG_EXPAND_SZ, which then
        // becomes a REG_SZ, but a number may not replace a text.
        if (family(existing) != family(value.type)) {
            report(QStringLiteral("Ошибка несоответствия типов при записи в реестр: sKeyValueName = ") + sKeyValueName);
            return false;
        }
    } else if (!create) {
        if (errorIfNotExists)
            report(QStringLiteral("Ошибка при подключении к реестру (параметр не существует): sKeyValueName=")
                   + sKeyValueName);
        return false;
    }
    const bool isText = family(value.type) == 1;
    // A text is stored with its closing NUL. A big-endian number would not be converted here:
    // besides texts, only REG_DWORD is built from the value and other types take the given bytes.
    const QByteArray data = isText ? CodePage::toCp1251(value.text) + '\0'
        : value.type == REG_DWORD ? dwordBytes(value.number) : value.bytes;
    const qint32 code = store().setValue(hKey, ansi(sKeyValueName), value.type, data);
    if (code == ERROR_SUCCESS)
        return true;
    QString text = QStringLiteral("Ошибка №") + num(code) + QStringLiteral(" при вызове функции ")
        + (isText ? QStringLiteral("RegSetStringValue") : QStringLiteral("RegSetNumericValue"))
        + QStringLiteral(" (lPutValue): sKeyValueName=") + sKeyValueName;
    // Secret values stay out of the message. For numbers and binary data the field is shown empty.
    if (!isSecretName(sKeyValueName))
        text += QStringLiteral(", sKeyValue=") + (isText ? value.text : QString());
    report(text);
    return false;
}

bool clsRegistry::lPutValueToPath(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                                  const Write &value, bool create, bool errorIfNotExists)
{
    quint32 hKey = 0;
    // With create set, missing keys along the path are made as well; otherwise the key must exist.
    const bool opened = create ? lCreateKey(hKeyMain, sSubKeyName, &hKey)
                               : lOpenKeyFull(hKeyMain, sSubKeyName, &hKey, errorIfNotExists);
    if (!opened)
        return false;
    const bool ok = lPutValue(hKey, sKeyValueName, value, create, errorIfNotExists);
    // Closes before looking at ok, so the handle is released after a failed write too.
    return lCloseKey(hKey) && ok;
}

bool clsRegistry::PutCurrentString(const QString &sKeyValueName, const QString &sKeyValue, bool CreateIfNotExists,
                                   bool ErrorMessageIfNotExists)
{
    // The four fields are the type, the text, the number and the bytes; the ones that do not fit
    // the type stay empty.
    return lPutValue(m_hCurrentKey, sKeyValueName, Write {REG_SZ, sKeyValue, 0, {}}, CreateIfNotExists,
                     ErrorMessageIfNotExists);
}

bool clsRegistry::PutString(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                            const QString &sKeyValue, bool CreateIfNotExists, bool ErrorMessageIfNotExists)
{
    return lPutValueToPath(hKeyMain, sSubKeyName, sKeyValueName, Write {REG_SZ, sKeyValue, 0, {}},
                           CreateIfNotExists, ErrorMessageIfNotExists);
}

// A boolean is stored as the text "1" or "0", so writing it over an existing number is refused as
// a mismatch of families.
bool clsRegistry::PutCurrentBoolean(const QString &sKeyValueName, bool bKeyValue, bool CreateIfNotExists,
                                    bool ErrorMessageIfNotExists)
{
    return PutCurrentString(sKeyValueName, bKeyValue ? QStringLiteral("1") : QStringLiteral("0"), CreateIfNotExists,
                            ErrorMessageIfNotExists);
}

bool clsRegistry::PutBoolean(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                             bool bKeyValue, bool CreateIfNotExists, bool ErrorMessageIfNotExists)
{
    return PutString(hKeyMain, sSubKeyName, sKeyValueName, bKeyValue ? QStringLiteral("1") : QStringLiteral("0"),
                     CreateIfNotExists, ErrorMessageIfNotExists);
}

// A negative number keeps its bits: -1 is stored as four bytes FF and read back as -1.
bool clsRegistry::PutCurrentNumber(const QString &sKeyValueName, qint32 lKeyValue, bool CreateIfNotExists,
                                   bool ErrorMessageIfNotExists)
{
    return lPutValue(m_hCurrentKey, sKeyValueName, Write {REG_DWORD, {}, lKeyValue, {}}, CreateIfNotExists,
                     ErrorMessageIfNotExists);
}

bool clsRegistry::PutNumber(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                            qint32 lKeyValue, bool CreateIfNotExists, bool ErrorMessageIfNotExists)
{
    return lPutValueToPath(hKeyMain, sSubKeyName, sKeyValueName, Write {REG_DWORD, {}, lKeyValue, {}},
                           CreateIfNotExists, ErrorMessageIfNotExists);
}

// The bytes are stored exactly as given, with no terminator added.
bool clsRegistry::PutCurrentBinary(const QString &sKeyValueName, const QByteArray &bKeyValue, bool CreateIfNotExists,
                                   bool ErrorMessageIfNotExists)
{
    return lPutValue(m_hCurrentKey, sKeyValueName, Write {REG_BINARY, {}, 0, bKeyValue}, CreateIfNotExists,
                     ErrorMessageIfNotExists);
}

bool clsRegistry::PutBinary(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName,
                            const QByteArray &bKeyValue, bool CreateIfNotExists, bool ErrorMessageIfNotExists)
{
    return lPutValueToPath(hKeyMain, sSubKeyName, sKeyValueName, Write {REG_BINARY, {}, 0, bKeyValue},
                           CreateIfNotExists, ErrorMessageIfNotExists);
}

// ---- deleting values ----

bool clsRegistry::lDeleteValue(quint32 hKey, const QString &sKeyValueName)
{
    if (!hKey) {
        reportNoCurrentKey("lDeleteValue");
        return false;
    }
    const qint32 code = store().deleteValue(hKey, ansi(sKeyValueName));
    // A value that is already gone counts as deleted.
    if (code == ERROR_SUCCESS || code == ERROR_FILE_NOT_FOUND)
        return true;
    report(QStringLiteral("Ошибка №") + num(code)
           + QStringLiteral(" при вызове функции RegDeleteValue (lDeleteValue): sKeyValueName=") + sKeyValueName);
    return false;
}

// The names are collected first, because deleting during the enumeration would shift the positions
// and skip values.
bool clsRegistry::lDeleteValues(quint32 hKey)
{
    RegistryStore::Batch batch;
    QStringList names;
    lEnumValues(hKey, names);
    for (const QString &name : names) {
        // Deletions made up to this point stay, and the batch's destructor lets them be written.
        if (!lDeleteValue(hKey, name))
            return false;
    }
    return finishBatch(batch, "lDeleteValues");
}

bool clsRegistry::DeleteCurrentValue(const QString &sKeyValueName)
{
    return lDeleteValue(m_hCurrentKey, sKeyValueName);
}

bool clsRegistry::DeleteValue(quint32 hKeyMain, const QString &sSubKeyName, const QString &sKeyValueName)
{
    quint32 hKey = 0;
    // A missing key gives false here without a message, whereas a missing value in an existing key
    // gives true.
    if (!lOpenKeyFull(hKeyMain, sSubKeyName, &hKey, false))
        return false;
    const bool ok = lDeleteValue(hKey, sKeyValueName);
    return lCloseKey(hKey) && ok;
}

bool clsRegistry::DeleteValues(quint32 hKeyMain, const QString &sSubKeyName)
{
    quint32 hKey = 0;
    const qint32 code = store().openKey(hKeyMain, ansi(sSubKeyName), KEY_READ_WRITE, &hKey);
    // Without the key there are no values to delete, so this is a success.
    if (code == ERROR_FILE_NOT_FOUND)
        return true;
    if (code != ERROR_SUCCESS)
        return lOpenKeyFull(hKeyMain, sSubKeyName, &hKey, false); // reports the failure
    const bool ok = lDeleteValues(hKey);
    return lCloseKey(hKey) && ok;
}

bool clsRegistry::DeleteCurrentValues()
{
    // Checked here because lDeleteValues would report handle 0, find no names and then return
    // true.
    if (!m_hCurrentKey) {
        reportNoCurrentKey("lEnumValues");
        return false;
    }
    return lDeleteValues(m_hCurrentKey);
}

// ---- enumeration ----

int clsRegistry::lEnumValues(quint32 hKey, QStringList &names)
{
    // Returns the number of names. An error ends the loop after its message, and the names found
    // so far remain in the list.
    names.clear();
    if (!hKey) {
        reportNoCurrentKey("lEnumValues");
        return 0;
    }
    for (int i = 0;; ++i) {
        QString name;
        // Neither type nor data is asked for, yet the size limit still counts: an overlong value
        // ends the enumeration with ERROR_MORE_DATA.
        const qint32 code = store().enumValue(hKey, i, &name, nullptr, nullptr, kBufferSize);
        if (code == ERROR_NO_MORE_ITEMS)
            break;
        if (code != ERROR_SUCCESS) {
            report(QStringLiteral("Ошибка №") + num(code) + QStringLiteral(" при вызове функции RegEnumValue (lEnumValues)"));
            break;
        }
        names.append(name);
    }
    return int(names.size());
}

int clsRegistry::lEnumSubKeys(quint32 hKey, QStringList &names)
{
    names.clear();
    if (!hKey) {
        reportNoCurrentKey("lEnumSubKeys");
        return 0;
    }
    // The loop has no count to go by; it ends when the store answers that there are no more items.
    for (int i = 0;; ++i) {
        QString name;
        const qint32 code = store().enumKey(hKey, i, &name);
        if (code == ERROR_NO_MORE_ITEMS)
            break;
        if (code != ERROR_SUCCESS) {
            report(QStringLiteral("Ошибка №") + num(code) + QStringLiteral(" при вызове функции RegEnumKeyEx (lEnumSubKeys)"));
            break;
        }
        names.append(name);
    }
    return int(names.size());
}

int clsRegistry::EnumSubKeys(quint32 hKeyMain, const QString &sSubKeyName, QStringList &sKeyNames)
{
    // Emptied before the key is opened, so a failed open does not leave old names behind.
    sKeyNames.clear();
    quint32 hKey = 0;
    if (!lOpenKey(hKeyMain, sSubKeyName, KEY_READ_ONLY, &hKey, false))
        return 0;
    const int count = lEnumSubKeys(hKey, sKeyNames);
    lCloseKey(hKey);
    return count;
}

int clsRegistry::EnumCurrentSubKeys(QStringList &sKeyNames)
{
    return lEnumSubKeys(m_hCurrentKey, sKeyNames);
}

int clsRegistry::EnumValues(quint32 hKeyMain, const QString &sSubKeyName, QStringList &sValueNames)
{
    sValueNames.clear();
    quint32 hKey = 0;
    if (!lOpenKey(hKeyMain, sSubKeyName, KEY_READ_ONLY, &hKey, false))
        return 0;
    const int count = lEnumValues(hKey, sValueNames);
    lCloseKey(hKey);
    return count;
}

int clsRegistry::EnumCurrentValues(QStringList &sValueNames)
{
    return lEnumValues(m_hCurrentKey, sValueNames);
}

// ---- copying and renaming ----

bool clsRegistry::copyOneValue(quint32 hSource, quint32 hTarget, const QString &name)
{
    quint32 type = REG_NONE;
    if (!lKeyValueExists(hSource, name, &type))
        return false;
    if (family(type) == 0) {
        report(QStringLiteral("Ошибка несоответствия типов при чтении из реестра: sKeyValueName = ") + name);
        return false;
    }
    QByteArray data;
    // The code is not looked at: lKeyValueExists has just succeeded on the same value with the
    // same limit.
    store().queryValue(hSource, name, &type, &data, kBufferSize);
    quint32 existing = REG_NONE;
    // The target may lack the value, or hold one of the same family; another family is refused as
    // in lPutValue.
    if (store().queryValue(hTarget, name, &existing, nullptr, -1) == ERROR_SUCCESS
        && family(existing) != family(type)) {
        report(QStringLiteral("Ошибка несоответствия типов при записи в реестр: sKeyValueName = ") + name);
        return false;
    }
    const qint32 code = store().setValue(hTarget, name, type, data);
    if (code == ERROR_SUCCESS)
        return true;
    QString text = QStringLiteral("Ошибка №") + num(code) + QStringLiteral(" при вызове функции ")
        + (family(type) == 1 ? QStringLiteral("RegSetStringValue") : QStringLiteral("RegSetNumericValue"))
        + QStringLiteral(" (lPutValue): sKeyValueName=") + name;
    if (!isSecretName(name))
        text += QStringLiteral(", sKeyValue=") + (family(type) == 1 ? textOf(data) : QString());
    report(text);
    return false;
}

bool clsRegistry::lCopyValues(quint32 hSource, quint32 hTarget)
{
    QStringList names;
    lEnumValues(hSource, names);
    bool ok = true;
    // The copy stands before ok, so one failed value does not stop the rest; it only turns the
    // result to false.
    for (const QString &name : names)
        ok = copyOneValue(hSource, hTarget, name) && ok;
    return ok;
}

bool clsRegistry::CopyKey(quint32 hKeyMain, const QString &sSubKeyName, const QString &sNewSubKeyName,
                          bool bOverwrite)
{
    // Refused: a copy into the source's own tree would copy itself without
    // end, and overwriting a key that holds the source deletes the source.
    if (insideTree(sNewSubKeyName, sSubKeyName) || (bOverwrite && insideTree(sSubKeyName, sNewSubKeyName)))
        return false;
    // The deletion and the copies of the whole tree reach the file in one write.
    RegistryStore::Batch batch;
    const bool ok = CopyKeyDetailed(hKeyMain, sSubKeyName, sNewSubKeyName, bOverwrite);
    // The batch is finished even after a failed copy, so the part that was copied is written.
    return finishBatch(batch, "CopyKey") && ok;
}

bool clsRegistry::CopyKeyDetailed(quint32 hKeyMain, const QString &sSubKeyName, const QString &sNewSubKeyName,
                                  bool bOverwrite)
{
    // Only the top call can overwrite. The recursion passes false, since the whole target tree is
    // gone by then.
    if (bOverwrite && !DeleteKey(hKeyMain, sNewSubKeyName))
        return false;
    quint32 hSource = 0;
    if (!lOpenKey(hKeyMain, sSubKeyName, KEY_READ_ONLY, &hSource, false))
        return false;
    // The subkeys are listed before the target is created.
    QStringList subKeys;
    lEnumSubKeys(hSource, subKeys);
    quint32 hTarget = 0;
    if (!lCreateKey(hKeyMain, sNewSubKeyName, &hTarget)) {
        lCloseKey(hSource);
        return false;
    }
    bool ok = lCopyValues(hSource, hTarget);
    // Both handles are closed before the recursion, so a deep tree does not pile up open handles.
    lCloseKey(hTarget);
    lCloseKey(hSource);
    // withSlash keeps an empty path from gaining a leading backslash. Later subkeys are still
    // copied after one fails.
    for (const QString &name : subKeys)
        ok = CopyKeyDetailed(hKeyMain, withSlash(sSubKeyName) + name, withSlash(sNewSubKeyName) + name, false) && ok;
    return ok;
}

// Copies the values of one key without its subkeys. With bOverwrite the target's own values go
// first; otherwise those with other names stay.
void clsRegistry::CopyValues(quint32 hKeyMain, const QString &sSubKeyName, const QString &sNewSubKeyName,
                             bool bOverwrite)
{
    RegistryStore::Batch batch;
    quint32 hSource = 0;
    if (!lOpenKey(hKeyMain, sSubKeyName, KEY_READ_ONLY, &hSource, false))
        return;
    quint32 hTarget = 0;
    if (lCreateKey(hKeyMain, sNewSubKeyName, &hTarget)) {
        if (bOverwrite)
            lDeleteValues(hTarget);
        lCopyValues(hSource, hTarget);
        lCloseKey(hTarget);
    }
    lCloseKey(hSource);
    finishBatch(batch, "CopyValues");
}

// Renames by copying the tree under the new name and deleting the old one: "A\B\C" with "D"
// becomes "A\B\D".
bool clsRegistry::RenameKey(quint32 hKeyMain, const QString &sSubKeyName, const QString &sRenameString)
{
    QString path = sSubKeyName;
    if (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    // A key directly below the root has no parent part in its path and is not renamed.
    if (slash < 0)
        return false;
    // A name that differs only in case counts as the same, so the old spelling stays.
    if (path.mid(slash + 1).compare(sRenameString, Qt::CaseInsensitive) == 0)
        return true;
    const QString target = path.left(slash + 1) + sRenameString;
    // Refused: a sibling of that name already exists, or the new name would
    // put the key inside itself (deleting the old key would take the copy).
    quint32 hKey = 0;
    if (store().openKey(hKeyMain, ansi(target), KEY_READ_ONLY, &hKey) == ERROR_SUCCESS) {
        store().closeKey(hKey);
        return false;
    }
    // This can happen when the new name contains a backslash: "C\D" for the key "C" would lie
    // below it.
    if (insideTree(target, path))
        return false;
    // Holds copy and deletion together, so the file is not written with both keys in between.
    RegistryStore::Batch batch;
    const bool ok = CopyKey(hKeyMain, path, target, true);
    if (ok)
        DeleteKey(hKeyMain, path);
    return finishBatch(batch, "RenameKey") && ok;
}

// ---- other ----

QString clsRegistry::GetCurrentUserHKUSubKey()
{
    QStringList names;
    EnumSubKeys(HKEY_CURRENT_USER, QStringLiteral("Software\\Microsoft\\Protected Storage System Provider"), names);
    // Takes the first subkey only, and only when it starts with "S-", as Windows user identifiers
    // do; otherwise the result is empty.
    if (!names.isEmpty() && names.first().toUpper().startsWith(QLatin1String("S-")))
        return names.first();
    return QString();
}

// Tests by really creating the program's MAIN key, which remains afterwards if it was missing. A
// refusal is the expected negative answer and brings no message.
bool clsRegistry::CheckWriteAccess(quint32 hKeyMain)
{
    quint32 hKey = 0;
    if (!lCreateKey(hKeyMain, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN")), &hKey, true))
        return false;
    return lCloseKey(hKey);
}

QString clsRegistry::GetOutsideValueAsString(const QString &sRootName, const QString &sSubKeyName,
                                             const QString &sKeyValueName, const QString &sDefKeyValue)
{
    const quint32 hKeyMain = mdlRegistry::GetRootKeyHandle(sRootName);
    // A refused read gives the default, just as a missing value does, so the caller cannot tell
    // them apart.
    if (!underProgramBranch(hKeyMain, sSubKeyName) || isSecretName(sKeyValueName))
        return sDefKeyValue;
    return GetValueAsString(hKeyMain, sSubKeyName, sKeyValueName, sDefKeyValue);
}

// ---- REGEDIT4 export ----

bool clsRegistry::ExportKey(quint32 hKeyMain, const QString &sSubKeyName, const QString &sFileName,
                            const ValueFilter &leaveOut)
{
    WaitCursor wait;
    // The old file goes before the key is opened, so a failed export does not leave an earlier one
    // that looks like the result.
    QFile::remove(sFileName);
    quint32 hKey = 0;
    if (!lOpenKey(hKeyMain, sSubKeyName, KEY_READ_ONLY, &hKey, true))
        return false;
    // The file is made private while still empty, before any setting is written into it.
    const bool ok = createPrivateFile(sFileName)
        && ExportKeyDetailed(hKey, sSubKeyName, GetRootKeyName(hKeyMain) + QLatin1Char('\\') + sSubKeyName,
                             sFileName, true, leaveOut);
    lCloseKey(hKey);
    return ok;
}

// Writes one key and then its subkeys, depth first. keyPath is the path without the root, for the
// filter; fullPath carries the root name for the section line. The header is written by the first
// call alone.
bool clsRegistry::ExportKeyDetailed(quint32 hKey, const QString &keyPath, const QString &fullPath,
                                    const QString &sFileName, bool first, const ValueFilter &leaveOut)
{
    QString text = first ? GetRegEditHeader() + kCrLf : QString();
    text += kCrLf + QLatin1Char('[') + fullPath + QLatin1Char(']') + kCrLf;
    const bool valuesOk = ExportKeyValues(hKey, keyPath, &text, leaveOut);
    QFile file(sFileName);
    // Appends and closes before going down, so each subkey's section follows its parent's. The
    // values read before an error are still written.
    if (!file.open(QIODevice::Append) || file.write(CodePage::toCp1251(text)) < 0) {
        reportFailure(75, "ExportKeyDetailed", kNoFileAccess);
        return false;
    }
    file.close();
    if (!valuesOk)
        return false;
    for (int i = 0;; ++i) {
        QString name;
        const qint32 code = store().enumKey(hKey, i, &name);
        if (code == ERROR_NO_MORE_ITEMS)
            return true;
        if (code != ERROR_SUCCESS) {
            report(QStringLiteral("Ошибка №") + num(code)
                   + QStringLiteral(" при вызове функции RegEnumKeyEx (ExportKeyDetailed): sSubKeyName=") + fullPath);
            return false;
        }
        quint32 hChild = 0;
        // A subkey that cannot be opened is reported and passed over; the export goes on with the
        // next one.
        if (!lOpenKey(hKey, name, KEY_READ_ONLY, &hChild, true))
            continue;
        const bool ok = ExportKeyDetailed(hChild, withSlash(keyPath) + name, withSlash(fullPath) + name, sFileName,
                                          false, leaveOut);
        lCloseKey(hChild);
        // A failure further down ends the whole export, unlike a subkey that did not open.
        if (!ok)
            return false;
    }
}

bool clsRegistry::ExportKeyValues(quint32 hKey, const QString &keyPath, QString *text, const ValueFilter &leaveOut)
{
    for (int i = 0;; ++i) {
        QString name;
        quint32 type = REG_NONE;
        QByteArray data;
        // A value above the size limit ends the export of the key with a message.
        const qint32 code = store().enumValue(hKey, i, &name, &type, &data, kBufferSize);
        if (code == ERROR_NO_MORE_ITEMS)
            return true;
        if (code != ERROR_SUCCESS) {
            report(QStringLiteral("Ошибка №") + num(code) + QStringLiteral(" при вызове функции RegEnumValue (ExportKeyValues)"));
            return false;
        }
        // An empty filter leaves nothing out. It is asked before the line is built, so an excluded
        // value is not formatted.
        if (leaveOut && leaveOut(keyPath, name))
            continue;
        // The unnamed value becomes ""=, which the import skips.
        QString line = QLatin1Char('"') + name + QStringLiteral("\"=");
        if (type == REG_SZ) {
            // Backslashes are doubled and the reader halves them again; the text ends at its first
            // NUL.
            line += QLatin1Char('"') + textOf(data).replace(QLatin1Char('\\'), QLatin1String("\\\\")) + QLatin1Char('"');
        } else if (type == REG_EXPAND_SZ) {
            // Written as bytes together with the closing NUL, which the reader strips.
            line += QStringLiteral("hex(2):") + hexList(data);
        } else if (type == REG_BINARY) {
            line += QStringLiteral("hex:") + hexList(data);
        } else if (family(type) == 4) {
            // A dword line has room for exactly four bytes.
            if (data.size() != 4) {
                report(QStringLiteral("Ошибка №") + num(ERROR_MORE_DATA)
                       + QStringLiteral(" при вызове функции RegQueryNumericValue (ExportKeyValues)"));
                return false;
            }
            // Eight digits filled with zeros: 258 gives dword:00000102. A big-endian number is
            // written by its value and so comes back as an ordinary REG_DWORD.
            line += QStringLiteral("dword:%1").arg(quint32(dwordOf(data, type == REG_DWORD_BIG_ENDIAN)), 8, 16,
                                                   QLatin1Char('0'));
        }
        *text += line + kCrLf;
    }
}

// ---- REGEDIT4 and INI import ----

bool clsRegistry::ImportKeysFromRegFile(const QString &sRegFile, int *pSkippedSections)
{
    // Set first, so the count is defined when the import ends early.
    if (pSkippedSections)
        *pSkippedSections = 0;
    QStringList lines;
    if (!QFileInfo(sRegFile).isFile()) {
        report(QStringLiteral("Ошибка в функции ImportKeysFromRegFile: файл ") + sRegFile + QStringLiteral(" не найден."));
        return false;
    }
    if (!readTextFile(sRegFile, &lines)) {
        reportFailure(75, "ImportKeysFromRegFile", kNoFileAccess);
        return false;
    }
    // Opened after the file has been read, so the many writes that follow become one.
    RegistryStore::Batch batch;
    int skipped = 0;
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        if (isSectionLine(line)) {
            CloseCurrentKey();
            const RegFileSection section = sectionOf(line);
            // Sections outside the program's own branch are counted and left out. With no current
            // key open, the value lines below them are ignored.
            if (section.root == 0 || !underProgramBranch(section.root, section.path))
                ++skipped;
            else
                CreateCurrentKey(section.root, section.path);
            continue;
        }
        // Bad data ends the import. What was stored before it stays and is written when the batch
        // ends.
        if (m_hCurrentKey && !importValueLine(line)) {
            CloseCurrentKey();
            reportFailure(13, "ImportKeysFromRegFile", QStringLiteral("Несоответствие типа"));
            return false;
        }
    }
    // The current key from before the import is not opened again.
    CloseCurrentKey();
    if (pSkippedSections)
        *pSkippedSections = skipped;
    return finishBatch(batch, "ImportKeysFromRegFile");
}

// One "name"=data line into the current key; false for data that cannot be
// read (a bad hexadecimal number).
bool clsRegistry::importValueLine(const QString &line)
{
    // Skipped lines count as success, so that unknown content does not stop the import.
    RegFileValue value;
    switch (parseValueLine(line, false, &value)) {
    case LineKind::Skip:
        return true;
    case LineKind::Bad:
        return false;
    case LineKind::Value:
        break;
    }
    if (value.type == REG_EXPAND_SZ)
        return putExpandString(value.name, value.text);
    // The result is not passed on: a value that cannot be stored has been reported, and the import
    // continues.
    lPutValue(m_hCurrentKey, value.name, Write {value.type, value.text, value.number, value.bytes}, true, false);
    return true;
}

// Returns true whatever the write gave, for the same reason as in importValueLine.
bool clsRegistry::putExpandString(const QString &name, const QString &text)
{
    lPutValue(m_hCurrentKey, name, Write {REG_EXPAND_SZ, text, 0, {}}, true, false);
    return true;
}

// ---- reading a REGEDIT4 text whole, and replacing a key by it ----

int RegFileContents::valueCount() const
{
    int n = 0;
    for (const RegFileSection &section : sections)
        n += int(section.values.size());
    return n;
}

namespace {

// Removes one closing backslash, so that "A\B\" and "A\B" give the same section key.
QString withoutSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('\\')) ? path.chopped(1) : path;
}

// The sections and values of a file being read, found by their names without regard to case.
class RegFileIndex
{
public:
    // Keeps a reference, so the contents must outlive the index.
    explicit RegFileIndex(RegFileContents &contents)
        : m_contents(contents)
    {
    }

    qsizetype sectionFor(const RegFileSection &read)
    {
        // The root number stands before the path, so equal paths under different roots stay apart.
        // A section that appears twice is merged into its first place.
        const QString key = QString::number(read.root) + QLatin1Char('\\') + withoutSlash(read.path).toLower();
        const auto found = m_sections.constFind(key);
        if (found != m_sections.constEnd())
            return *found;
        m_contents.sections.push_back(read);
        // m_values grows together with the sections: the same position means the same section in
        // both.
        m_values.emplace_back();
        const qsizetype at = qsizetype(m_contents.sections.size()) - 1;
        m_sections.insert(key, at);
        return at;
    }

    // A later value of a name replaces the earlier one.
    void addValue(qsizetype section, RegFileValue value)
    {
        std::vector<RegFileValue> &values = m_contents.sections[size_t(section)].values;
        QHash<QString, qsizetype> &names = m_values[size_t(section)];
        const QString key = value.name.toLower();
        const auto found = names.constFind(key);
        if (found != names.constEnd()) {
            // Replaced in place, so the value keeps the position of its first appearance.
            values[size_t(*found)] = std::move(value);
            return;
        }
        names.insert(key, qsizetype(values.size()));
        values.push_back(std::move(value));
    }

private:
    RegFileContents &m_contents;
    // Root number and lower-cased path to the position in the contents' sections.
    QHash<QString, qsizetype> m_sections;
    // For each section, the lower-cased value name to its position in that section's values.
    std::vector<QHash<QString, qsizetype>> m_values;
};

} // namespace

// Reads the file completely or not at all: one bad line clears the sections, so a caller does not
// get half a file. Nothing in the store is changed.
RegFileContents clsRegistry::ReadRegFile(const QString &sRegFile)
{
    RegFileContents contents;
    // The status keeps its initial value, which stands for a missing file.
    if (!QFileInfo(sRegFile).isFile())
        return contents;
    QFile file(sRegFile);
    if (!file.open(QIODevice::ReadOnly)) {
        contents.status = RegFileContents::Status::Unreadable;
        return contents;
    }
    if (file.size() > kMostRegFileSize) {
        contents.status = RegFileContents::Status::TooLarge;
        return contents;
    }
    // Asks for one byte more than allowed, so a file that grew after the size test is still
    // noticed.
    const QByteArray bytes = file.read(kMostRegFileSize + 1);
    if (bytes.size() > kMostRegFileSize) {
        contents.status = RegFileContents::Status::TooLarge;
        return contents;
    }
    QStringList lines = CodePage::fromCp1251(bytes).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Looks past blank lines to find the line that should hold the header.
    const auto first = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
        return !line.trimmed().isEmpty();
    });
    // The header is only noted; its absence alone does not fail the read, and judging it is left
    // to the caller.
    contents.header = first != lines.end()
        && first->trimmed().compare(GetRegEditHeader(), Qt::CaseInsensitive) == 0;
    // Set in advance, so the early returns below carry it; only the end of the loop changes it to
    // Read.
    contents.status = RegFileContents::Status::Damaged;
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return contents; // cut short in its last line
    // Blanked so that the loop skips it; a line before the first section would otherwise count as
    // bad.
    if (contents.header)
        first->clear();
    RegFileIndex index(contents);
    // -1 means that no section has begun, and a value line is then bad.
    qsizetype current = -1;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.contains(QChar(0))) {
            contents.sections.clear();
            return contents; // a name or value with a NUL inside would be cut short where it is stored
        }
        if (isSectionLine(line)) {
            current = index.sectionFor(sectionOf(line));
            continue;
        }
        RegFileValue value;
        const LineKind kind = current >= 0 ? parseValueLine(line, true, &value) : LineKind::Bad;
        if (kind == LineKind::Bad) {
            contents.sections.clear();
            return contents;
        }
        if (kind == LineKind::Value)
            index.addValue(current, std::move(value));
    }
    contents.status = RegFileContents::Status::Read;
    return contents;
}

bool clsRegistry::ReplaceKey(quint32 hKeyMain, const QString &sSubKeyName, const RegFileContents &contents)
{
    // Checked for the whole contents before anything is touched, because the existing key is
    // deleted further down.
    for (const RegFileSection &section : contents.sections) {
        if (section.root != hKeyMain || !insideTree(section.path, sSubKeyName))
            return false;
    }
    // Changes not yet written would otherwise be lost when a failure takes the store back.
    if (const qint32 code = store().flush()) {
        reportFailure(code, "ReplaceKey", QStringLiteral("не удалось записать файл ") + store().userFilePath());
        return false;
    }
    // The current key may lie in the tree that is about to be deleted, and a reload would drop its
    // handle anyway.
    CloseCurrentKey();
    RegistryStore::Batch batch;
    bool ok = DeleteKey(hKeyMain, sSubKeyName) && writeSections(hKeyMain, contents);
    // Finished only on success, so a half-replaced key is not written from here.
    if (ok)
        ok = finishBatch(batch, "ReplaceKey");
    // Must come while the batch is still open: its destructor flushes, and reload has by then
    // cleared the changes that would be written. It also drops every open handle.
    if (!ok)
        store().reload(); // back to the settings file, which was not written
    return ok;
}

// Uses hKeyMain for each section, as ReplaceKey has checked that their roots equal it. An empty
// section still creates its key.
bool clsRegistry::writeSections(quint32 hKeyMain, const RegFileContents &contents)
{
    for (const RegFileSection &section : contents.sections) {
        quint32 hKey = 0;
        if (!lCreateKey(hKeyMain, section.path, &hKey))
            return false;
        bool ok = true;
        // Stops writing at the first failure; the handle is closed below all the same.
        for (const RegFileValue &value : section.values)
            ok = ok && lPutValue(hKey, value.name, Write {value.type, value.text, value.number, value.bytes}, true, false);
        ok = lCloseKey(hKey) && ok;
        if (!ok)
            return false;
    }
    return true;
}

// Turns each section of an INI file into a subkey of the given key and stores its entries as
// texts.
bool clsRegistry::ImportKeyFromINI(quint32 hKeyMain, const QString &sSubKeyName, const QString &sINIFileName)
{
    QStringList lines;
    if (!QFileInfo(sINIFileName).isFile() || !readTextFile(sINIFileName, &lines))
        return false;
    RegistryStore::Batch batch;
    const QString base = withSlash(sSubKeyName);
    // 0 means that no section is open, and entries met in that state are skipped.
    quint32 hKey = 0;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            if (hKey)
                lCloseKey(hKey);
            hKey = 0;
            const QString name = line.mid(1, line.size() - 2);
            // An empty section name, or a key that cannot be created, leaves the handle at 0, so
            // its entries are passed over.
            if (!name.isEmpty() && !lCreateKey(hKeyMain, base + name, &hKey))
                hKey = 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq is also the length of the name, so "a=1" is skipped and "ab=1" is taken. An entry
        // with nothing after the sign is skipped too.
        if (!hKey || eq < 2 || eq == line.size() - 1)
            continue;
        QString value = line.mid(eq + 1);
        // Only for the comparison; a value that is not one of the yes and no words is stored in
        // its own spelling. "On" becomes "1" and "no" becomes "0".
        const QString upper = value.toUpper();
        if (upper == QStringLiteral("ДА") || upper == QLatin1String("YES") || upper == QLatin1String("ON"))
            value = QStringLiteral("1");
        else if (upper == QStringLiteral("НЕТ") || upper == QLatin1String("NO") || upper == QLatin1String("OFF"))
            value = QStringLiteral("0");
        lPutValue(hKey, line.left(eq), Write {REG_SZ, value, 0, {}}, true, false);
    }
    // Closes the key of the last section, which no further section line has closed.
    if (hKey)
        lCloseKey(hKey);
    return finishBatch(batch, "ImportKeyFromINI");
}
