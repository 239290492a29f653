/*
 * Writes and reads single values in a libxml2 tree under names of the form "prefix:local". Writing
 * checks both parts of the name and resolves the prefix against the root, so the root's namespaces
 * must be declared before values are added. Reading ignores prefixes and compares local names.
 */
#include "exchange/templates/XmlTemplateNodes.h"

#include <QByteArray>

namespace XmlTemplateNodes {

namespace {

const xmlChar *x(const QByteArray &bytes) { return reinterpret_cast<const xmlChar *>(bytes.constData()); }

bool isXmlName(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QByteArray utf8 = name.toUtf8();
    // An NCName has no colon, which is why prefix and local part are checked apart. "a:b:c" splits
    // at the first colon, and its local part "b:c" is refused.
    return xmlValidateNCName(x(utf8), 0) == 0;
}

xmlNsPtr namespaceOf(xmlDocPtr doc, const QString &prefix)
{
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root)
        return nullptr;
    if (!prefix.isEmpty()) {
        const QByteArray p = prefix.toUtf8();
        if (xmlNsPtr ns = xmlSearchNs(doc, root, x(p)))
            return ns;
    }
    return xmlSearchNs(doc, root, nullptr);
}

} // namespace

QString localName(const QString &qualifiedName)
{
    const int colon = qualifiedName.indexOf(QLatin1Char(':'));
    return colon < 0 ? qualifiedName.trimmed() : qualifiedName.mid(colon + 1).trimmed();
}

xmlNodePtr addValue(xmlDocPtr doc, xmlNodePtr parent, const QString &qualifiedName, const QString &text, bool asElement)
{
    const int colon = qualifiedName.indexOf(QLatin1Char(':'));
    const QString prefix = colon < 0 ? QString() : qualifiedName.left(colon);
    const QString local = localName(qualifiedName);
    if (!isXmlName(local) || (colon >= 0 && !isXmlName(prefix)))
        return nullptr;
    xmlNsPtr ns = namespaceOf(doc, prefix);
    const QByteArray name = local.toUtf8();
    const QByteArray value = text.toUtf8();
    if (!asElement) {
        // An attribute without a prefix gets no namespace, since in XML the default namespace does
        // not extend to attributes.
        xmlAttrPtr attr = xmlSetNsProp(parent, colon < 0 ? nullptr : ns, x(name), x(value));
        return reinterpret_cast<xmlNodePtr>(attr);
    }
    xmlNodePtr element = xmlNewDocNode(doc, ns, x(name), nullptr);
    if (!element)
        return nullptr;
    // Added as text, so "&" is escaped on output. Empty text adds no child, and hasContent then
    // sees the element as empty.
    if (!text.isEmpty())
        xmlNodeAddContent(element, x(value));
    xmlAddChild(parent, element);
    return element;
}

QString childValue(xmlNodePtr parent, const QString &qualifiedName, bool asElement, bool *found)
{
    if (found)
        *found = false;
    const QByteArray local = localName(qualifiedName).toUtf8();
    if (!parent)
        return QString();
    if (!asElement) {
        for (xmlAttrPtr a = parent->properties; a; a = a->next) {
            if (xmlStrEqual(a->name, x(local))) {
                // An empty attribute and an absent one can both come back as an empty string;
                // found tells them apart. The string is a copy and is freed here.
                xmlChar *v = xmlNodeListGetString(parent->doc, a->children, 1);
                const QString text = QString::fromUtf8(reinterpret_cast<const char *>(v));
                xmlFree(v);
                if (found)
                    *found = true;
                return text;
            }
        }
        return QString();
    }
    for (xmlNodePtr c = parent->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, x(local))) {
            xmlChar *v = xmlNodeGetContent(c);
            const QString text = QString::fromUtf8(reinterpret_cast<const char *>(v));
            xmlFree(v);
            if (found)
                *found = true;
            return text;
        }
    }
    return QString();
}

bool hasContent(xmlNodePtr node) { return node && (node->children || node->properties); }

} // namespace XmlTemplateNodes
