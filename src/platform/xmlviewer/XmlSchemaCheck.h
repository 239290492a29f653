#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace ZAVXMLViewer {

// One compiled XSD schema (libxml2), with the files it imports read from beside it and
// nothing from the network.
class CompiledSchema
{
public:
    ~CompiledSchema();
    CompiledSchema(const CompiledSchema &) = delete;
    CompiledSchema &operator=(const CompiledSchema &) = delete;

    // None when the file is missing or does not compile; errors gets the compiler's findings.
    static std::unique_ptr<CompiledSchema> compile(const QString &xsdPath, QStringList &errors);

    // Validates a file: "line N: message" per finding; empty when the file is valid. A file that
    // does not parse, or carries a document type declaration, gives its parse findings.
    QStringList validate(const QString &xmlPath) const;

private:
    struct Impl;
    explicit CompiledSchema(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// The local name of the file's root element; empty when the file is no XML.
QString RootElementOfFile(const QString &xmlPath);

} // namespace ZAVXMLViewer
