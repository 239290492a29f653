/*
 * Parses XML with libxml2, writes documents back to bytes and turns values into XML text.
 * parseFile hands its bytes to parseMemory, which gives a document, or null with the reason in
 * ParseFailure; a document with a DTD counts as a failure. rootNameIfWellFormed is a lighter check
 * that builds no tree. Strings allocated by libxml2 are copied into Qt types and freed in the
 * function that asked for them. valueText sends floating-point values through numberText.
 */
#include "foundation/text/XmlCore.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <cmath>

namespace XmlCore {
namespace {

// Frees the context on each return path of parseMemory; libxml2 does not free the parsed document
// along with it.
struct CtxtFree
{
    void operator()(xmlParserCtxt *ctxt) const { xmlFreeParserCtxt(ctxt); }
};

void fill(ParseFailure *failure, int code, const QString &reason, int line = 0, int column = 0)
{
    if (failure)
        *failure = ParseFailure{code, reason, line, column};
}

// Must run while the context lives, since the error belongs to it. For parser errors libxml2 keeps
// the column in int2, and its messages end in a line feed, hence the trimming.
void fillFrom(ParseFailure *failure, xmlParserCtxt *ctxt)
{
    const xmlError *error = ctxt ? xmlCtxtGetLastError(ctxt) : nullptr;
    if (!error || error->code == 0) {
        fill(failure, XML_ERR_DOCUMENT_EMPTY, QStringLiteral("документ пуст или не является XML"));
        return;
    }
    fill(failure, error->code, QString::fromUtf8(error->message ? error->message : "").trimmed(), error->line,
         error->int2);
}

// What the reading of a root takes from the parser: the first element's name, and whether a DTD came.
struct RootRead
{
    QString root;
    bool dtd = false;
};

// Called for each element in document order, so the first name is the root's. It comes without its
// prefix: a:b gives "b".
void rootElement(void *read, const xmlChar *localName, const xmlChar *, const xmlChar *, int, const xmlChar **, int, int,
                 const xmlChar **)
{
    auto *r = static_cast<RootRead *>(read);
    if (r->root.isEmpty())
        r->root = QString::fromUtf8(reinterpret_cast<const char *>(localName));
}

void dtdDeclared(void *read, const xmlChar *, const xmlChar *, const xmlChar *)
{
    static_cast<RootRead *>(read)->dtd = true;
}

} // namespace

QString rootNameIfWellFormed(const QByteArray &bytes)
{
    // Only the callbacks set here run: no tree, no entity kept or loaded, no message printed.
    xmlSAXHandler sax {};
    // Without this mark libxml2 would not use startElementNs or serror, and the root name would
    // stay empty.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = rootElement;
    sax.internalSubset = dtdDeclared;
    sax.externalSubset = dtdDeclared;
    sax.serror = [](void *, xmlErrorPtr) {}; // a text that does not parse is parsed again and reported then
    RootRead read;
    const int failed = xmlSAXUserParseMemory(&sax, &read, bytes.constData(), int(bytes.size()));
    // The name is known from the first tag, but an error can follow later, so the result of the
    // whole parse decides.
    return failed != 0 || read.dtd ? QString() : read.root;
}

// failure is written only when null is returned, so callers test the pointer before reading it.
DocPtr parseMemory(const QByteArray &bytes, ParseFailure *failure, const QString &url, const char *encoding)
{
    std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        fill(failure, XML_ERR_NO_MEMORY, QStringLiteral("недостаточно памяти"));
        return nullptr;
    }
    // Held in a variable so that the pointer stays valid during the parse.
    const QByteArray name = url.toUtf8();
    DocPtr doc(xmlCtxtReadMemory(ctxt.get(), bytes.constData(), int(bytes.size()),
                                 url.isEmpty() ? nullptr : name.constData(), encoding, kParseOptions));
    if (!doc) {
        fillFrom(failure, ctxt.get());
        return nullptr;
    }
    if (doc->intSubset || doc->extSubset) {
        // The subsets are looked at after the parse, so the position given is a fixed 1, 1 and not
        // that of the declaration.
        fill(failure, kDtdRefused, QStringLiteral("документ с объявлением DTD не принимается"), 1, 1);
        return nullptr;
    }
    if (!xmlDocGetRootElement(doc.get())) {
        fill(failure, XML_ERR_DOCUMENT_EMPTY, QStringLiteral("документ не содержит корневого элемента"));
        return nullptr;
    }
    return doc;
}

DocPtr parseFile(const QString &path, ParseFailure *failure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fill(failure, kUnreadable, QStringLiteral("файл не удаётся прочитать: ") + file.errorString());
        return nullptr;
    }
    return parseMemory(file.readAll(), failure, path);
}

QByteArray serialize(xmlDoc *doc, bool indent)
{
    if (!doc)
        return {};
    xmlChar *text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", indent ? 1 : 0);
    // Copies the buffer before it is freed. If the dump yields nothing, text is still null and
    // size 0, which gives an empty array.
    QByteArray bytes(reinterpret_cast<const char *>(text), size);
    xmlFree(text);
    return bytes;
}

QString nodeText(const xmlNode *node)
{
    if (!node)
        return {};
    // Takes in the text of descendants too: an element with "x" and a child holding "y" gives
    // "xy". The returned copy is the caller's to free.
    xmlChar *content = xmlNodeGetContent(node);
    const QString text = content ? QString::fromUtf8(reinterpret_cast<const char *>(content)) : QString();
    xmlFree(content);
    return text;
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    // Very large and very small values switch to exponent form: 1e15 gives "1e+15".
    if (magnitude >= 1e15 || magnitude < 1e-6)
        return QString::number(value, 'g', 15);
    // Keeps 15 digits in all, which drops binary noise: 0.1 + 0.2 counts one digit before the
    // point, gets 14 decimals and ends as "0.3". 1234.5 has four, so 11 decimals.
    const int intDigits = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    QString text = QString::number(value, 'f', std::max(0, 15 - intDigits));
    // Without a point the zeros belong to the number: 100000000000000 gets no decimals and must
    // not be shortened.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString valueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        // Midnight gives the date alone; other times are written to the second, without a zone.
        return at.time() == QTime(0, 0) ? at.date().toString(QStringLiteral("yyyy-MM-dd"))
                                         : at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return value.toString();
    default:
        // Line breaks inside the text stay; only those at its ends are trimmed.
        return value.toString().replace(QLatin1Char('\t'), QLatin1Char(' ')).trimmed();
    }
}

} // namespace XmlCore
