#pragma once

#include <QString>

#include <libxml/tree.h>

// The element and attribute writing of the template-driven customs documents:
// a name "prefix:local" is made in the namespace the root declares for the
// prefix, else in the root's default namespace.
namespace XmlTemplateNodes {

QString localName(const QString &qualifiedName);
// An element (asElement) or attribute of the name with the text; null on a name that is no XML name.
xmlNodePtr addValue(xmlDocPtr doc, xmlNodePtr parent, const QString &qualifiedName, const QString &text, bool asElement);
// The text of the parent's first child element of that local name (asElement) or of its attribute; null when absent.
QString childValue(xmlNodePtr parent, const QString &qualifiedName, bool asElement, bool *found = nullptr);
bool hasContent(xmlNodePtr node);

} // namespace XmlTemplateNodes
