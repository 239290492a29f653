/*
 * Turns an XSD file into a tree of tables with their links and key fields, and keeps the outcome
 * in memory. load checks the cache and calls parse when needed; parse finds the root element and
 * tableOf descends from it through nested complex types. The cache is shared by all calls and has
 * no lock, so calls must not overlap between threads.
 */
#include "platform/converter/ConvScheme.h"

#include "foundation/text/XmlCore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

const xmlChar *kXsd = BAD_CAST "http://www.w3.org/2001/XMLSchema";

bool isXsd(const xmlNode *node, const char *name)
{
    // Matching is by namespace address, so the prefix used in the file does not matter. The node
    // type is tested first because text and comment nodes also appear among the children.
    return node && node->type == XML_ELEMENT_NODE && node->ns && xmlStrEqual(node->ns->href, kXsd)
        && xmlStrEqual(node->name, BAD_CAST name);
}

QString ownAttribute(xmlNode *node, const char *name)
{
    // libxml2 returns an allocated copy, which must be released after conversion. The attribute is
    // found only when it carries the converter namespace. simplified() turns tabs and line breaks
    // into single spaces, which lets callers split on a space.
    xmlChar *value = xmlGetNsProp(node, BAD_CAST name, BAD_CAST ConvSchemes::kNamespace);
    const QString text = value ? QString::fromUtf8(reinterpret_cast<const char *>(value)).simplified() : QString();
    xmlFree(value);
    return text;
}

QString nameOf(xmlNode *node)
{
    xmlChar *value = xmlGetProp(node, BAD_CAST "name");
    const QString text = value ? QString::fromUtf8(reinterpret_cast<const char *>(value)).trimmed() : QString();
    xmlFree(value);
    return text;
}

xmlNode *firstXsd(xmlNode *parent, const char *name)
{
    for (xmlNode *child = parent ? parent->children : nullptr; child; child = child->next)
        if (isXsd(child, name))
            return child;
    return nullptr;
}

// The xsd:element children of a table's complex type, inside its sequence
// (or choice and all, read the same way).
QList<xmlNode *> elementsOf(xmlNode *table)
{
    QList<xmlNode *> elements;
    xmlNode *type = firstXsd(table, "complexType");
    // The lambda receives itself as an argument in order to recurse. Nested groups are flattened
    // in document order: a sequence of A, a choice of B and C, then D gives A, B, C, D. Elements
    // inside any other construct are not collected.
    const auto walk = [&](auto &&self, xmlNode *group) -> void {
        for (xmlNode *child = group ? group->children : nullptr; child; child = child->next) {
            if (isXsd(child, "element"))
                elements.append(child);
            else if (isXsd(child, "sequence") || isXsd(child, "choice") || isXsd(child, "all"))
                self(self, child);
        }
    };
    walk(walk, type);
    return elements;
}

// Each space-separated part is "child=parent", or one name used for both sides. "P=ND KIND" gives
// (P, ND) and (KIND, KIND); without the attribute the link is (ND, ND).
QList<QPair<QString, QString>> linksOf(xmlNode *element)
{
    QString text = ownAttribute(element, "link");
    if (text.isEmpty())
        text = QStringLiteral("ND");
    QList<QPair<QString, QString>> links;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        links.append(eq < 0 ? qMakePair(part, part) : qMakePair(part.left(eq), part.mid(eq + 1)));
    }
    return links;
}

ConvTable tableOf(xmlNode *element, int depth)
{
    ConvTable table;
    table.name = nameOf(element);
    // Bounds the recursion: a table at depth 33 keeps its name but gets no children.
    if (depth > 32)
        return table;
    // Only elements with an inline complexType become tables; the others are passed over. Links
    // are filled in here by the parent's call, so the root's links stay empty.
    for (xmlNode *child : elementsOf(element))
        if (firstXsd(child, "complexType")) {
            ConvTable sub = tableOf(child, depth + 1);
            sub.links = linksOf(child);
            table.children.append(sub);
        }
    return table;
}

} // namespace

// The pointer refers into children, so it is valid only while this table exists and that list is
// unchanged.
const ConvTable *ConvTable::child(const QString &childName) const
{
    for (const ConvTable &table : children)
        if (table.name.compare(childName, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

QStringList ConvTable::parentColumnsOfLinks() const
{
    QStringList columns;
    // Covers direct children only. Names differing just in case are listed once, in the spelling
    // met first: links to "ND" and "nd" give "ND".
    for (const ConvTable &table : children)
        for (const auto &link : table.links)
            if (!columns.contains(link.second, Qt::CaseInsensitive))
                columns.append(link.second);
    return columns;
}

namespace ConvSchemes {

QString schemeFile(const QString &folder, const QString &schemeId)
{
    if (schemeId.isEmpty() || folder.isEmpty())
        return QString();
    const QDir dir(folder);
    // The folder is listed instead of building the path directly, so the match ignores case on
    // case-sensitive file systems too. A missing folder lists nothing and ends in the empty
    // result.
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        if (name.compare(schemeId + QStringLiteral(".xsd"), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return QString();
}

namespace {

// reason must not be null and is written only on failure. The first top-level element is the root
// and later ones are ignored. The scheme holds copied strings, so it can outlive the XML document
// released on return.
std::optional<ConvScheme> parse(const QString &path, QString *reason)
{
    XmlCore::ParseFailure failure;
    const XmlCore::DocPtr doc = XmlCore::parseFile(path, &failure);
    xmlNode *schema = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNode *root = isXsd(schema, "schema") ? firstXsd(schema, "element") : nullptr;
    if (!root || nameOf(root).isEmpty()) {
        *reason = doc ? QStringLiteral("в схеме не объявлен корневой элемент") : failure.reason;
        return std::nullopt;
    }
    ConvScheme scheme;
    scheme.root = tableOf(root, 0);
    const QString keys = ownAttribute(root, "key");
    scheme.keyFields = keys.isEmpty() ? QStringList{QStringLiteral("ND")} : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return scheme;
}

// A scheme read once is kept while its file keeps its time and size: a load of many files reads
// the same scheme for each of them.
struct CachedScheme
{
    // Both must equal the file's present values for the entry to be reused; an edit that keeps
    // time and size goes unnoticed.
    QDateTime modified;
    qint64 size = -1;
    std::optional<ConvScheme> scheme;
    QString reason;
};

} // namespace

std::optional<ConvScheme> load(const QString &path, QString *reason)
{
    static QHash<QString, CachedScheme> cache;
    const QFileInfo info(path);
    QString failure;
    // The old entry is dropped so that a file returning later is read afresh. parse still runs to
    // obtain the failure text, and this result is not cached.
    if (!info.exists()) {
        cache.remove(path);
        std::optional<ConvScheme> scheme = parse(path, &failure);
        if (reason)
            *reason = failure;
        return scheme;
    }
    auto found = cache.find(path);
    if (found == cache.end() || found->modified != info.lastModified() || found->size != info.size()) {
        CachedScheme entry {info.lastModified(), info.size(), std::nullopt, QString()};
        // A failed parse is cached with its reason, so an unchanged bad file gives the same answer
        // without being read again.
        entry.scheme = parse(path, &entry.reason);
        found = cache.insert(path, entry);
    }
    if (!found->scheme && reason)
        *reason = found->reason;
    // Returned by value, so a later reload that replaces the entry does not affect the caller's
    // scheme.
    return found->scheme;
}

} // namespace ConvSchemes
