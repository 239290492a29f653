#pragma once

#include "foundation/text/XmlCore.h"

#include <QByteArray>
#include <QString>

#include <memory>

// XSL transformations (libxslt) as the program runs them: the stylesheet is parsed by the one
// safe loader, and a transformation may neither write files, nor make folders, nor reach the
// network; it may read local files (xsl:include, document()).
class XslStylesheet
{
public:
    ~XslStylesheet();
    XslStylesheet(const XslStylesheet &) = delete;
    XslStylesheet &operator=(const XslStylesheet &) = delete;

    // None, with error told, when the file does not load or is no stylesheet.
    static std::unique_ptr<XslStylesheet> load(const QString &path, QString *error = nullptr);

    // The output of the transformation as a document; none, with error told, when it fails.
    XmlCore::DocPtr apply(xmlDoc *source, QString *error = nullptr) const;
    // The output as the stylesheet's xsl:output writes it (encoding, indentation).
    QByteArray applyToText(xmlDoc *source, QString *error = nullptr) const;

private:
    struct Impl;
    explicit XslStylesheet(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Replaces doc by its transformation through the stylesheet of path; false (doc unchanged, error
// told) when the stylesheet does not load or the transformation fails.
bool TransformInPlace(XmlCore::DocPtr &doc, const QString &path, QString *error = nullptr);
