#include "platform/xmlviewer/XmlSchemaCheck.h"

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
    LocalFilesOnly() : m_previous(xmlGetExternalEntityLoader()) { xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader); }
    ~LocalFilesOnly() { xmlSetExternalEntityLoader(m_previous); }
    LocalFilesOnly(const LocalFilesOnly &) = delete;
    LocalFilesOnly &operator=(const LocalFilesOnly &) = delete;

private:
    xmlExternalEntityLoader m_previous;
};

QString finding(const xmlError *error)
{
    const QString message = QString::fromUtf8(error && error->message ? error->message : "").trimmed();
    return QStringLiteral("line %1: %2").arg(error ? error->line : 0).arg(message);
}

void collect(void *list, xmlErrorPtr error)
{
    static_cast<QStringList *>(list)->append(finding(error));
}

struct DocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

struct ParserFree
{
    void operator()(xmlParserCtxt *ctxt) const { xmlFreeParserCtxt(ctxt); }
};

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The file as a tree, or none with its parse finding. No document type declaration is taken:
// customs documents have none, and its entities could blow the file up.
DocPtr parseFile(const QString &path, QStringList &errors)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors << QStringLiteral("line 0: cannot read ") + path;
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    std::unique_ptr<xmlParserCtxt, ParserFree> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        return nullptr;
    const QByteArray url = QFile::encodeName(path);
    DocPtr doc(xmlCtxtReadMemory(ctxt.get(), bytes.constData(), int(bytes.size()), url.constData(), nullptr,
                                 kParseOptions));
    if (!doc) {
        errors << finding(xmlCtxtGetLastError(ctxt.get()));
        return nullptr;
    }
    if (doc->intSubset) {
        errors << QStringLiteral("line %1: a document type declaration is not allowed")
                      .arg(doc->intSubset->children ? xmlGetLineNo(doc->intSubset->children) : 1);
        return nullptr;
    }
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
    xmlSchemaSetParserStructuredErrors(parser, collect, &errors);
    auto impl = std::make_unique<Impl>();
    impl->schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!impl->schema)
        return nullptr;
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
    return root ? QString::fromUtf8(reinterpret_cast<const char *>(root->name)) : QString();
}

} // namespace ZAVXMLViewer
