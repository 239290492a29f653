#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

// The one road by which the program parses XML that comes from outside: no
// network, no external entities, no DTD loaded, and a document that carries a
// DTD of its own (where entity bombs live) refused. libxml2's own limits hold
// (nesting depth, text sizes), since XML_PARSE_HUGE is never asked for.
// Also the text of a value as customs XML writes it.
namespace XmlCore {

// Options of every parse: streaming readers take them too.
inline constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct DocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Why a text did not parse: libxml2's error code and message, line and
// column (0 when unknown).
struct ParseFailure
{
    int code = 0;
    QString reason;
    int line = 0;
    int column = 0;
};

// Code of the refusal of a document with a DTD.
inline constexpr int kDtdRefused = 0x7fff0001;
// Code of a file that cannot be read.
inline constexpr int kUnreadable = 0x7fff0002;

// The parsed document; none, with the failure filled, when it does not parse.
// A given encoding overrides the document's declaration (a text already decoded).
DocPtr parseMemory(const QByteArray &bytes, ParseFailure *failure = nullptr, const QString &url = QString(),
                   const char *encoding = nullptr);
DocPtr parseFile(const QString &path, ParseFailure *failure = nullptr);

// The local name of the root element of a text that parseMemory takes, read without building its tree;
// "" for any other text (one that does not parse, carries a DTD or has no root), which a caller parses
// whole to learn why.
QString rootNameIfWellFormed(const QByteArray &bytes);

// A document written as UTF-8 text with its declaration.
QByteArray serialize(xmlDoc *doc, bool indent = false);

// The text of a node (its content), "" for none.
QString nodeText(const xmlNode *node);
// The local name of a node.
inline QString nodeName(const xmlNode *node)
{
    return node ? QString::fromUtf8(reinterpret_cast<const char *>(node->name)) : QString();
}
inline const xmlChar *utf8(const QByteArray &bytes) { return reinterpret_cast<const xmlChar *>(bytes.constData()); }

// A value as customs XML writes it: dates "yyyy-mm-dd" (with "Thh:mm:ss"
// when the time is not midnight), yes/no "true"/"false", numbers with a
// decimal point and no exponent for ordinary sizes, texts trimmed with TABs
// as blanks. Null and unset give "".
QString valueText(const QVariant &value);
// A number written with a decimal point: 15 significant digits, no trailing zeros.
QString numberText(double value);

} // namespace XmlCore
