/*
 * Keeps settings as a tree of named keys and typed values in memory and serves it through
 * registry-style handles and result codes. A handle call first goes through resolve, which loads
 * both store files on first use and turns the handle into a node; walk then follows the path below
 * it. Changes to the user root edit the node and end in changed, which moves the generation and
 * writes the file, or leaves that to the outermost Batch. Code that alters a key's values must
 * clear its fileText, or the next write repeats the old section. The singleton takes no lock, so
 * its calls must not overlap between threads.
 */
#include "foundation/registry/RegistryStore.h"

#include "foundation/system/AppFolders.h"
#include "foundation/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QVarLengthArray>

namespace {

using Node = RegistryStore::Node;
using NodePtr = std::shared_ptr<Node>;


// Ties a root handle to the spelling that section lines of the store files use.
struct RootName
{
    quint32 handle;
    const char *name;
};

// ensureLoaded makes one tree per row and isRootHandle accepts just these rows, so a root left out
// here has neither a tree nor a usable handle.
const RootName kRoots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"}, {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}, {HKEY_USERS, "HKEY_USERS"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"}, {HKEY_DYN_DATA, "HKEY_DYN_DATA"},
};

// Gives 0 for an unknown name; the root handles start at 0x80000000, so 0 cannot be mistaken for
// one.
quint32 rootByName(const QString &name)
{
    for (const RootName &root : kRoots) {
        if (name.compare(QLatin1String(root.name), Qt::CaseInsensitive) == 0)
            return root.handle;
    }
    return 0;
}


// The caller must pass the name already lower-cased, since the index is compared exactly.
NodePtr findChild(const Node &node, QStringView lowerName)
{
    const auto it = node.childIndex.find(lowerName);
    return it == node.childIndex.end() ? nullptr : node.children[size_t(it->second)];
}

// Does not look for a duplicate: emplace would keep the old index entry and the second child could
// not be found by name. The position is read before push_back, so it equals the new child's place
// in the vector.
NodePtr addChild(Node &node, const QString &name)
{
    auto child = std::make_shared<Node>();
    child->name = name;
    node.childIndex.emplace(name.toLower(), int(node.children.size()));
    node.children.push_back(child);
    return child;
}

// Open handles hold the node by shared_ptr and outlive its removal from the tree; the flag lets
// resolve answer ERROR_KEY_DELETED for them and makes findKey pass over a cached node.
void markDeleted(Node &node)
{
    node.deleted = true;
    for (const NodePtr &child : node.children)
        markDeleted(*child);
}

// Removes one entry and closes the gap in the positions, matching an erase from the vector. With
// positions 0, 1, 2, 3 and entry 1 dropped, 2 and 3 become 1 and 2. The position is copied first
// because erase invalidates the iterator.
void dropIndex(RegistryStore::NameIndex &index, RegistryStore::NameIndex::iterator it)
{
    const int at = it->second;
    index.erase(it);
    for (auto &entry : index) {
        if (entry.second > at)
            --entry.second;
    }
}

// The parent's fileText can stay, as it holds the parent's own values and no subkeys; the removed
// child's section goes away with its node.
void removeChild(Node &node, const QString &name)
{
    const auto it = node.childIndex.find(QStringView(name.toLower()));
    if (it == node.childIndex.end())
        return;
    const int at = it->second;
    markDeleted(*node.children[size_t(at)]);
    node.children.erase(node.children.begin() + at);
    dropIndex(node.childIndex, it);
}

// The lower-cased name as the indexes hold it. Latin and Cyrillic letters fold in place into
// buffer; a name with other letters goes through QString::toLower, whose full mapping the
// indexes were built with.
using FoldBuffer = QVarLengthArray<char16_t, 128>;
// The result is a view into buffer or into fallback, so both must outlive its use.
QStringView lowered(const QString &name, FoldBuffer &buffer, QString &fallback)
{
    buffer.resize(name.size());
    char16_t *out = buffer.data();
    for (const QChar ch : name) {
        char16_t c = ch.unicode();
        if (c >= u'A' && c <= u'Z')
            c += 0x20;
        else if (c >= 0x80) {
            // The capitals from U+0410 lie 0x20 below their small letters, those from U+0400 lie
            // 0x50 below: U+0401 becomes U+0451. Small letters up to U+045F stay as they are, and
            // what is left takes the slow path.
            if (c >= 0x410 && c <= 0x42F)
                c += 0x20;
            else if (c >= 0x400 && c <= 0x40F)
                c += 0x50;
            else if (!(c >= 0x430 && c <= 0x45F)) {
                fallback = name.toLower();
                return fallback;
            }
        }
        *out++ = c;
    }
    return QStringView(buffer.constData(), buffer.size());
}

// The pointer leads into node.values, so adding or removing a value of this key makes it invalid.
RegistryStore::Value *findValue(Node &node, const QString &name)
{
    FoldBuffer buffer;
    QString fallback;
    const auto it = node.valueIndex.find(lowered(name, buffer, fallback));
    return it == node.valueIndex.end() ? nullptr : &node.values[size_t(it->second)];
}

// The text a text value reads as: up to its first NUL, from cp1251.
QString textOfData(quint32 type, const QByteArray &data)
{
    // Other types have no text, so their Value::text stays empty.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return QString();
    // Data without a NUL is taken whole.
    const qsizetype nul = data.indexOf('\0');
    return CodePage::fromCp1251(nul < 0 ? data : data.left(nul));
}

// False when the value already held exactly this: nothing changed.
bool putValue(Node &node, const QString &name, quint32 type, const QByteArray &data)
{
    RegistryStore::Value *value = findValue(node, name);
    if (value && value->type == type && value->data == data)
        return false;
    // Forces serializeNode to build this key's section again.
    node.fileText.clear();
    if (value) {
        value->type = type;
        value->data = data;
        value->text = textOfData(type, data);
        return true;
    }
    // The index gets the lower-cased name while the Value keeps the caller's spelling, which
    // enumeration and the file then show.
    node.valueIndex.emplace(name.toLower(), int(node.values.size()));
    node.values.push_back(RegistryStore::Value {name, type, data, textOfData(type, data)});
    return true;
}

bool removeValue(Node &node, const QString &name)
{
    const auto it = node.valueIndex.find(QStringView(name.toLower()));
    if (it == node.valueIndex.end())
        return false;
    node.fileText.clear();
    // The position must be used before dropIndex erases the entry it is read from.
    node.values.erase(node.values.begin() + it->second);
    dropIndex(node.valueIndex, it);
    return true;
}

// Splits "a\b\c" (one trailing "\" allowed); false for an empty part.
bool splitPath(const QString &path, QStringList *parts)
{
    // An empty path gives no parts and succeeds, which means the starting key itself.
    parts->clear();
    if (path.isEmpty())
        return true;
    *parts = path.split(QLatin1Char('\\'));
    // "a\b\" splits into "a", "b" and an empty part, which is dropped. A lone "\" leaves one empty
    // part and is refused below.
    if (parts->size() > 1 && parts->last().isEmpty())
        parts->removeLast();
    for (const QString &part : *parts) {
        if (part.isEmpty())
            return false;
    }
    return true;
}

// ---- the store file: REGEDIT4-style text in code page 1251 ----

void appendQuoted(QByteArray *out, QByteArrayView bytes)
{
    // Works on bytes: code page 1251 has one byte per character, so an escape cannot fall inside
    // one.
    out->append('"');
    for (const char c : bytes) {
        if (c == '\\' || c == '"')
            out->append('\\');
        out->append(c);
    }
    out->append('"');
}

// A text that reads back the same from a quoted form: code page 1251, one
// final NUL, no control characters.
bool isPlainText(const QByteArray &data)
{
    if (data.isEmpty() || data.back() != '\0')
        return false;
    for (qsizetype i = 0; i + 1 < data.size(); ++i) {
        // The last byte is outside the loop, so a NUL met here is an inner one and would end the
        // text early; a line break would split the line-based file. Byte 0x98 has no character in
        // code page 1251.
        if (uchar(data[i]) < 0x20 || uchar(data[i]) == 0x98)
            return false;
    }
    return true;
}

// Picks the readable form when it restores the same bytes, and otherwise lists the bytes in
// hexadecimal together with the type.
void appendValue(QByteArray *out, const RegistryStore::Value &value)
{
    if (value.name.isEmpty())
        out->append('@');
    else
        appendQuoted(out, CodePage::toCp1251(value.name));
    out->append('=');
    if (value.type == REG_SZ && isPlainText(value.data)) {
        // Leaves out the final NUL, which readData puts back.
        appendQuoted(out, QByteArrayView(value.data).chopped(1));
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        out->append("dword:");
        // The data is stored least significant byte first and printed from the other end: 0A 00 00
        // 00 becomes dword:0000000a.
        for (int i = 3; i >= 0; --i)
            out->append(QByteArray(1, value.data[i]).toHex());
    } else {
        // The type number is in hexadecimal, so a REG_EXPAND_SZ is written as hex(2): and a
        // REG_DWORD whose size is not 4 as hex(4):.
        out->append(value.type == REG_BINARY ? QByteArray("hex:")
                                             : "hex(" + QByteArray::number(value.type, 16) + "):");
        out->append(value.data.toHex(','));
    }
    out->append("\r\n");
}

// Each key's section is kept once written and made again only after its
// values change, so writing the file after one change stays cheap.
void serializeNode(Node &node, const QByteArray &path, bool isRoot, QByteArray *out)
{
    // An empty key still gets its section line, or it would be gone after the next load; only the
    // root is left out when it has no values. The kept text includes the full path, which holds
    // because nodes are added and removed but not moved.
    if (node.fileText.isEmpty() && (!isRoot || !node.values.empty())) {
        node.fileText = "\r\n[" + path + "]\r\n";
        for (const RegistryStore::Value &value : node.values)
            appendValue(&node.fileText, value);
    }
    out->append(node.fileText);
    for (const NodePtr &child : node.children)
        serializeNode(*child, path + '\\' + CodePage::toCp1251(child->name), false, out);
}

// Reads a quoted text with \\ and \" escapes starting at text[*pos] == '"';
// *pos ends after the closing quote. False when it is not closed.
bool readQuoted(const QString &text, qsizetype *pos, QString *out)
{
    out->clear();
    for (qsizetype i = *pos + 1; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('"')) {
            *pos = i + 1;
            return true;
        }
        if (ch == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        out->append(text[i]);
    }
    return false;
}

// Empty text is valid and gives no bytes. "4d,5a" gives two bytes; an empty piece or one above ff
// fails and leaves out partly filled.
bool readHexBytes(const QString &text, QByteArray *out)
{
    out->clear();
    if (text.isEmpty())
        return true;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        bool ok = false;
        const uint byte = piece.trimmed().toUInt(&ok, 16);
        if (!ok || byte > 0xFF)
            return false;
        out->append(char(byte));
    }
    return true;
}

bool readData(const QString &text, quint32 *type, QByteArray *data)
{
    if (text.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        QString value;
        // Anything after the closing quote makes the line unreadable.
        if (!readQuoted(text, &pos, &value) || pos != text.size())
            return false;
        *type = REG_SZ;
        *data = CodePage::toCp1251(value) + '\0';
        return true;
    }
    if (text.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        const quint32 n = text.mid(6).toUInt(&ok, 16);
        *type = REG_DWORD;
        *data = QByteArray(4, '\0');
        // Splits the number into the stored order, least significant byte first, the reverse of
        // what appendValue does.
        for (int i = 0; i < 4; ++i)
            (*data)[i] = char((n >> (8 * i)) & 0xFF);
        // "dword:" is 6 characters and up to 8 digits may follow, hence 14.
        return ok && text.size() <= 14;
    }
    if (text.startsWith(QLatin1String("hex:"))) {
        *type = REG_BINARY;
        return readHexBytes(text.mid(4), data);
    }
    // What remains is hex(N):, with the type number between the brackets.
    const qsizetype close = text.indexOf(QLatin1String("):"));
    if (!text.startsWith(QLatin1String("hex(")) || close < 0)
        return false;
    bool ok = false;
    *type = text.mid(4, close - 4).toUInt(&ok, 16);
    return ok && readHexBytes(text.mid(close + 2), data);
}

// Lines that do not parse are passed over silently, so one bad line costs one value and not the
// whole load. A repeated name overwrites the earlier value through putValue.
void readValueLine(Node &node, const QString &line)
{
    QString name;
    qsizetype pos = 0;
    if (line.startsWith(QLatin1String("@=")))
        pos = 1;
    else if (!line.startsWith(QLatin1Char('"')) || !readQuoted(line, &pos, &name))
        return;
    if (pos >= line.size() || line[pos] != QLatin1Char('='))
        return;
    quint32 type = REG_NONE;
    QByteArray data;
    if (readData(line.mid(pos + 1), &type, &data))
        putValue(node, name, type, data);
}

} // namespace

// ---- batches ----

RegistryStore::Batch::Batch()
{
    // Raises a count rather than setting a flag, so batches may nest.
    ++instance().m_batchDepth;
}

// The result is lost here; a caller that must know whether the file was written calls finish
// itself.
RegistryStore::Batch::~Batch()
{
    finish();
}

qint32 RegistryStore::Batch::finish()
{
    if (m_done)
        return ERROR_SUCCESS;
    // Set before the count goes down, so the destructor after an explicit finish does not lower it
    // a second time.
    m_done = true;
    RegistryStore &store = instance();
    return --store.m_batchDepth == 0 ? store.flush() : ERROR_SUCCESS;
}

// ---- loading and saving ----

RegistryStore &RegistryStore::instance()
{
    static RegistryStore store;
    return store;
}

// Unwritten changes are dropped and a frozen file is released. The batch depth is left alone
// because open Batch objects will still lower it, and the moved generation tells holders of peeked
// values to discard them.
void RegistryStore::reload()
{
    ++m_generation;
    m_loaded = false;
    m_dirty = false;
    m_frozen = false;
    m_roots.clear();
    m_handles.clear();
    for (auto &keys : m_keyCache)
        keys.clear();
}

QString RegistryStore::userFilePath() const
{
    return QDir(AppFolders::configDir()).filePath(QStringLiteral("registry.reg"));
}

QString RegistryStore::systemFilePath() const
{
    return QDir(AppFolders::configDir()).filePath(QStringLiteral("system.reg"));
}

bool RegistryStore::isRootHandle(quint32 hKey)
{
    for (const RootName &root : kRoots) {
        if (root.handle == hKey)
            return true;
    }
    return false;
}

bool RegistryStore::writable(quint32 root)
{
    return root == HKEY_CURRENT_USER;
}

// The file paths are fixed here, so a changed config folder has no effect until reload. A file
// that cannot be opened simply adds nothing to the empty roots.
void RegistryStore::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    for (const RootName &root : kRoots) {
        m_roots[root.handle] = std::make_shared<Node>();
        m_roots[root.handle]->name = QLatin1String(root.name);
    }
    m_userFile = userFilePath();
    m_systemFile = systemFilePath();
    loadFile(m_userFile, true);
    loadFile(m_systemFile, false);
}

void RegistryStore::loadFile(const QString &path, bool userFile)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = CodePage::fromCp1251(file.readAll());
    NodePtr current;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString section = line.mid(1, line.size() - 2);
            const qsizetype slash = section.indexOf(QLatin1Char('\\'));
            const quint32 root = rootByName(slash < 0 ? section : section.left(slash));
            // Without this reset, the values of a refused section would land in the key before it.
            current.reset();
            // The user file may fill only HKEY_CURRENT_USER and the system file only the other
            // roots. walk does not check access, so the read-only roots can be filled here; a path
            // with an empty part leaves current null and its values are skipped.
            if (root != 0 && (root == HKEY_CURRENT_USER) == userFile)
                walk(OpenKey {root, m_roots[root], 0}, slash < 0 ? QString() : section.mid(slash + 1), true,
                     &current);
        } else if (current) {
            readValueLine(*current, line);
        }
    }
}

// Needs a loaded tree, since at() throws for a missing root. Although const, it fills the fileText
// of nodes reached through their pointers.
QByteArray RegistryStore::serializeUser() const
{
    QByteArray text = "REGEDIT4\r\n";
    serializeNode(*m_roots.at(HKEY_CURRENT_USER), "HKEY_CURRENT_USER", true, &text);
    return text;
}

// Nothing to write and a frozen file both count as success.
qint32 RegistryStore::flush()
{
    if (!m_loaded || !m_dirty || m_frozen)
        return ERROR_SUCCESS;
    AppFolders::ensureDir(QFileInfo(m_userFile).absolutePath());
    // QSaveFile writes beside the target and replaces it in commit, so a failed write leaves the
    // former file in place.
    QSaveFile file(m_userFile);
    if (!file.open(QIODevice::WriteOnly))
        return ERROR_REGISTRY_IO_FAILED;
    AppFolders::keepPrivate(file); // it holds the login password's hash
    if (file.write(serializeUser()) < 0 || !file.commit())
        return ERROR_REGISTRY_IO_FAILED;
    // Cleared only after commit, so a failed write is tried again by the next flush.
    m_dirty = false;
    return ERROR_SUCCESS;
}

// Inside a batch, success means the change is in memory; a write failure comes out of the
// outermost finish.
qint32 RegistryStore::changed(quint32 root)
{
    ++m_generation;
    if (root != HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    m_dirty = true;
    return m_batchDepth > 0 ? ERROR_SUCCESS : flush();
}

// ---- handles ----

qint32 RegistryStore::resolve(quint32 hKey, OpenKey *key)
{
    // A root handle gets full access here; it is writable() that refuses changes below the
    // read-only roots.
    ensureLoaded();
    if (isRootHandle(hKey)) {
        *key = OpenKey {hKey, m_roots[hKey], KEY_READ_WRITE};
        return ERROR_SUCCESS;
    }
    const auto it = m_handles.constFind(hKey);
    if (it == m_handles.constEnd())
        return ERROR_INVALID_HANDLE;
    *key = *it;
    // The key is filled in even for a deleted node, so callers must go by the code.
    return key->node->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

qint32 RegistryStore::walk(const OpenKey &from, const QString &subKey, bool create, NodePtr *found)
{
    QStringList parts;
    if (!splitPath(subKey, &parts))
        return ERROR_BAD_PATHNAME;
    // The whole path is lower-cased once and sliced by position. Lower-casing can lengthen some
    // letters, which would shift the slices, so then each part is folded by itself.
    const QString lowered = subKey.toLower();
    const bool sameLength = lowered.size() == subKey.size();
    NodePtr node = from.node;
    qsizetype at = 0;
    for (const QString &part : parts) {
        const QString lowerPart = sameLength ? QString() : part.toLower();
        const QStringView key = sameLength ? QStringView(lowered).mid(at, part.size()) : QStringView(lowerPart);
        // Steps over the part and its backslash: after "Software" in "Software\App" the next slice
        // starts at 9.
        at += part.size() + 1;
        NodePtr child = findChild(*node, key);
        if (!child && !create)
            return ERROR_FILE_NOT_FOUND;
        // A missing key takes the spelling of the path. The path was checked as a whole above, so
        // a malformed one creates nothing.
        node = child ? child : addChild(*node, part);
    }
    *found = node;
    return ERROR_SUCCESS;
}

quint32 RegistryStore::newHandle(const OpenKey &key)
{
    // After the counter wraps, it may meet handles still open, the roots, or 0, which openKey and
    // createKey hand back for failure.
    while (m_handles.contains(m_nextHandle) || m_nextHandle == 0 || isRootHandle(m_nextHandle))
        ++m_nextHandle;
    m_handles.insert(m_nextHandle, key);
    return m_nextHandle++;
}

qint32 RegistryStore::openKey(quint32 hKey, const QString &subKey, quint32 access, quint32 *result)
{
    *result = 0;
    OpenKey from;
    if (const qint32 code = resolve(hKey, &from))
        return code;
    NodePtr node;
    if (const qint32 code = walk(from, subKey, false, &node))
        return code;
    // KEY_READ_WRITE (0x3F) without the bits of KEY_READ_ONLY (0x19) leaves 0x26, so it counts as
    // writing. A missing key has been answered before this, so it is not reported as denied.
    const bool wantsWrite = (access & ~quint32(KEY_READ_ONLY)) != 0;
    if (wantsWrite && !writable(from.root))
        return ERROR_ACCESS_DENIED;
    *result = newHandle(OpenKey {from.root, node, access});
    return ERROR_SUCCESS;
}

qint32 RegistryStore::createKey(quint32 hKey, const QString &subKey, quint32 access, quint32 *result)
{
    *result = 0;
    OpenKey from;
    if (const qint32 code = resolve(hKey, &from))
        return code;
    // Bit 0x04 is set in KEY_READ_WRITE and not in KEY_READ_ONLY.
    if (!writable(from.root) || (from.access & 0x04) == 0)
        return ERROR_ACCESS_DENIED;
    NodePtr node;
    // An existing key is just opened: the generation does not move and no file is written.
    if (walk(from, subKey, false, &node) == ERROR_SUCCESS) {
        *result = newHandle(OpenKey {from.root, node, access});
        return ERROR_SUCCESS;
    }
    if (const qint32 code = walk(from, subKey, true, &node))
        return code;
    if (const qint32 code = changed(from.root))
        return code; // the key stays and is written with the next change
    *result = newHandle(OpenKey {from.root, node, access});
    return ERROR_SUCCESS;
}

qint32 RegistryStore::closeKey(quint32 hKey)
{
    ensureLoaded();
    if (isRootHandle(hKey))
        return ERROR_SUCCESS;
    return m_handles.remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

qint32 RegistryStore::deleteKey(quint32 hKey, const QString &subKey)
{
    OpenKey from;
    if (const qint32 code = resolve(hKey, &from))
        return code;
    NodePtr node;
    if (const qint32 code = walk(from, subKey, false, &node))
        return code;
    if (!writable(from.root))
        return ERROR_ACCESS_DENIED;
    QStringList parts;
    splitPath(subKey, &parts);
    // An empty path would mean the handle's own key, which cannot be deleted this way.
    if (parts.isEmpty() || !node->children.empty())
        return ERROR_ACCESS_DENIED;
    NodePtr parent;
    // The same path without its last part leads to the parent; it was walked just above, so it is
    // found.
    walk(from, QStringList(parts.mid(0, parts.size() - 1)).join(QLatin1Char('\\')), false, &parent);
    removeChild(*parent, parts.last());
    return changed(from.root);
}

// ---- reading without a handle ----

qint32 RegistryStore::findKey(quint32 root, const QString &subKey, std::shared_ptr<Node> *found)
{
    ensureLoaded();
    // A handle below the first root wraps to a huge number, and HKEY_DYN_DATA gives 6, the last
    // table.
    const quint32 slot = root - HKEY_CLASSES_ROOT;
    if (!isRootHandle(root) || slot >= m_keyCache.size())
        return ERROR_INVALID_HANDLE;
    QHash<QString, std::weak_ptr<Node>> &keys = m_keyCache[slot];
    if (const auto it = keys.constFind(subKey); it != keys.constEnd()) {
        NodePtr node = it->lock();
        // An open handle can keep a deleted node alive, so lock alone is not proof that the key is
        // in the tree.
        if (node && !node->deleted) {
            *found = std::move(node);
            return ERROR_SUCCESS;
        }
    }
    if (const qint32 code = walk(OpenKey {root, m_roots[root], KEY_READ_ONLY}, subKey, false, found))
        return code;
    // Only found keys are kept, so a key created later is not hidden by an earlier miss.
    keys.insert(subKey, *found);
    return ERROR_SUCCESS;
}

qint32 RegistryStore::peekValue(quint32 root, const QString &subKey, const QString &name, const Value **value)
{
    *value = nullptr;
    NodePtr node;
    if (const qint32 code = findKey(root, subKey, &node))
        return code;
    *value = findValue(*node, name);
    return *value ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

// ---- values ----

qint32 RegistryStore::queryValue(quint32 hKey, const QString &name, quint32 *type, QByteArray *data, int bufferSize)
{
    OpenKey key;
    if (const qint32 code = resolve(hKey, &key))
        return code;
    const Value *value = findValue(*key.node, name);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    // The type is given before the size test, so a caller receives it along with ERROR_MORE_DATA.
    if (type)
        *type = value->type;
    if (bufferSize < 0)
        return ERROR_SUCCESS;
    if (value->data.size() > bufferSize)
        return ERROR_MORE_DATA;
    if (data)
        *data = value->data;
    return ERROR_SUCCESS;
}

qint32 RegistryStore::setValue(quint32 hKey, const QString &name, quint32 type, const QByteArray &data)
{
    OpenKey key;
    if (const qint32 code = resolve(hKey, &key))
        return code;
    if (!writable(key.root) || (key.access & 0x02) == 0)
        return ERROR_ACCESS_DENIED;
    // Writing back what is already there (most settings at every start) leaves the file alone.
    if (!putValue(*key.node, name, type, data))
        return ERROR_SUCCESS;
    return changed(key.root);
}

qint32 RegistryStore::deleteValue(quint32 hKey, const QString &name)
{
    OpenKey key;
    if (const qint32 code = resolve(hKey, &key))
        return code;
    if (!writable(key.root) || (key.access & 0x02) == 0)
        return ERROR_ACCESS_DENIED;
    if (!removeValue(*key.node, name))
        return ERROR_FILE_NOT_FOUND;
    return changed(key.root);
}

// The index is a position that moves down when an earlier key is deleted, so a loop that deletes
// must ask for index 0 again.
qint32 RegistryStore::enumKey(quint32 hKey, int index, QString *name)
{
    OpenKey key;
    if (const qint32 code = resolve(hKey, &key))
        return code;
    if (index < 0 || size_t(index) >= key.node->children.size())
        return ERROR_NO_MORE_ITEMS;
    *name = key.node->children[size_t(index)]->name;
    return ERROR_SUCCESS;
}

qint32 RegistryStore::enumValue(quint32 hKey, int index, QString *name, quint32 *type, QByteArray *data,
                                int bufferSize)
{
    OpenKey key;
    if (const qint32 code = resolve(hKey, &key))
        return code;
    if (index < 0 || size_t(index) >= key.node->values.size())
        return ERROR_NO_MORE_ITEMS;
    const Value &value = key.node->values[size_t(index)];
    *name = value.name;
    if (type)
        *type = value.type;
    // Unlike in queryValue, a negative size here lifts the limit and the data is still given.
    if (bufferSize >= 0 && value.data.size() > bufferSize)
        return ERROR_MORE_DATA;
    if (data)
        *data = value.data;
    return ERROR_SUCCESS;
}
