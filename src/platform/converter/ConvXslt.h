#pragma once

#include "foundation/text/XmlCore.h"

#include <QByteArray>
#include <QString>

// XSL transformations of the converter, by libxslt, with security
// preferences that forbid writing files, creating folders and any network
// access. Stylesheets, their imports and the documents they read are parsed
// as the program parses all outside XML: no network, no DTD, no entities.
namespace ConvXslt {

struct Output
{
    XmlCore::DocPtr doc;  // the result tree
    QByteArray text;      // the result as the stylesheet's xsl:output writes it
};

// The document transformed; an output without a document, with the reason,
// when the stylesheet does not load or the transformation fails.
Output apply(const QString &stylesheetPath, xmlDoc *doc, QString *reason = nullptr);
// The same without the text: only the result tree, for a caller that goes on with it.
XmlCore::DocPtr transform(const QString &stylesheetPath, xmlDoc *doc, QString *reason = nullptr);

} // namespace ConvXslt
