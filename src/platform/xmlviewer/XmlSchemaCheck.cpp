/*
 * Compiles XSD schemas with libxml2 and validates XML files against them, turning each error into
 * a line of text. Compiling, validating and reading a root name each run under a guard that keeps
 * libxml2 from loading over the network. The errors reach a string list through a callback given
 * to libxml2.
 */
#include "platform/xmlviewer/XmlSchemaCheck.h"

#include "foundation/text/XmlCore.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

namespace ZAVXMLViewer {

namespace {

// Schemas and the files they import are read from the disk only while the guard lives.
class LocalFilesOnly
{
public:
    // The loader is one setting for the whole process, so the previous one is saved and put back.
    // Guards that overlap must end in reverse order of their creation.
    LocalFilesOnly() : m_previous(xmlGetExternalEntityLoader()) { xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader); }
    ~LocalFilesOnly() { xmlSetExternalEntityLoader(m_previous); }
    // A copy would restore the loader a second time, at the wrong moment.
    LocalFilesOnly(const LocalFilesOnly &) = delete;
    LocalFilesOnly &operator=(const LocalFilesOnly &) = delete;

private:
    xmlExternalEntityLoader m_previous;
};

QString finding(const xmlError *error)
{
    // libxml2 ends its messages with a line break; trimming keeps one finding on one line.
    const QString message = QString::fromUtf8(error && error->message ? error->message : "").trimmed();
    return QStringLiteral("line %1: %2").arg(error ? error->line : 0).arg(message);
}

void collect(void *list, xmlErrorPtr error)
{
    // The untyped pointer is the list registered along with this callback, so the type registered
    // must be QStringList.
    static_cast<QStringList *>(list)->append(finding(error));
}

using XmlCore::DocPtr;

// The file as a tree through the program's one safe loader (no network, no DTD), or none with
// its parse finding.
DocPtr parseFile(const QString &path, QStringList &errors)
{
    XmlCore::ParseFailure failure;
    DocPtr doc = XmlCore::parseFile(path, &failure);
    if (!doc)
        errors << QStringLiteral("line %1: %2").arg(failure.line).arg(failure.reason.trimmed());
    return doc;
}

} // namespace

struct CompiledSchema::Impl
{
    xmlSchemaPtr schema = nullptr;
    ~Impl()
    {
        if (schema)
            xmlSchemaFree(schema);
    }
};

CompiledSchema::CompiledSchema(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Defined here because Impl is complete only in this source, and unique_ptr needs the full type to
// delete it.
CompiledSchema::~CompiledSchema() = default;

std::unique_ptr<CompiledSchema> CompiledSchema::compile(const QString &xsdPath, QStringList &errors)
{
    if (!QFileInfo(xsdPath).isFile()) {
        errors << QStringLiteral("line 0: no schema ") + xsdPath;
        return nullptr;
    }
    LocalFilesOnly guard;
    const QByteArray path = QFile::encodeName(xsdPath);
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
    if (!parser)
        return nullptr;
    // The error list is registered before parsing; otherwise the compiler's findings would not
    // reach the caller.
    xmlSchemaSetParserStructuredErrors(parser, collect, &errors);
    auto impl = std::make_unique<Impl>();
    impl->schema = xmlSchemaParse(parser);
    // The parser context is freed before the result is tested, so success and failure both release
    // it. The compiled schema does not depend on it.
    xmlSchemaFreeParserCtxt(parser);
    if (!impl->schema)
        return nullptr;
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<CompiledSchema>(new CompiledSchema(std::move(impl)));
}

QStringList CompiledSchema::validate(const QString &xmlPath) const
{
    QStringList errors;
    LocalFilesOnly guard;
    DocPtr doc = parseFile(xmlPath, errors);
    if (!doc)
        return errors.isEmpty() ? QStringList {QStringLiteral("line 0: not an XML file")} : errors;
    xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(m_impl->schema);
    if (!valid)
        return {QStringLiteral("line 0: the check could not start")};
    xmlSchemaSetValidStructuredErrors(valid, collect, &errors);
    const int rc = xmlSchemaValidateDoc(valid, doc.get());
    xmlSchemaFreeValidCtxt(valid);
    // An empty list means valid to the caller. A nonzero code without any message, such as an
    // internal error, therefore still needs a line.
    if (rc != 0 && errors.isEmpty())
        errors << QStringLiteral("line 0: the file is not valid");
    return errors;
}

QString RootElementOfFile(const QString &xmlPath)
{
    QStringList errors;
    LocalFilesOnly guard;
    DocPtr doc = parseFile(xmlPath, errors);
    const xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // The name comes without its namespace prefix: a root written as a:Doc, with a declared, gives
    // Doc. Parse errors are dropped, and an empty string stands for them.
    return root ? QString::fromUtf8(reinterpret_cast<const char *>(root->name)) : QString();
}

} // namespace ZAVXMLViewer
