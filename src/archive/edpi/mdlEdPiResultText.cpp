/*
 * Turns the result text of an exchange into text for display: what parses as XML goes through the
 * built-in XSLT stylesheet, anything else comes back trimmed behind a fixed prefix.
 * GetResultPlainText makes that choice, and transform applies the stylesheet, which
 * buildPlainTextXsl compiles afresh on each call. A failure on the XML path is shown through
 * report and ends in an empty string. Doc and Style own the library objects, so the early returns
 * free them.
 */
#include "archive/edpi/mdlEdPiResultText.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

struct DocFree
{
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
struct StyleFree
{
    void operator()(xsltStylesheetPtr style) const { xsltFreeStylesheet(style); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;
using Style = std::unique_ptr<xsltStylesheet, StyleFree>;

const char kPlace[] = "EdPiResultText.PlainText";
const char kXslPlace[] = "EdPiResultText.PlainTextXslObject";

// ShowErrorMessage is given only the place; the description travels through PendingError, so it is
// set before the call and cleared after it, leaving nothing pending for later code.
void report(const char *place, const QString &description)
{
    PendingError::set(1, description);
    ErrorHandle::ShowErrorMessage(QString::fromLatin1(place));
    PendingError::clear();
}

// Never the network, never an entity expanded from outside.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

Style buildPlainTextXsl()
{
    // The source declares Windows-1251 but holds only ASCII, so the declaration changes no byte;
    // other letters added to it would have to be in that encoding.
    const QByteArray source = mdlEdPiResultText::PlainTextXslSource();
    Doc doc(xmlReadMemory(source.constData(), int(source.size()), "plaintext.xsl", nullptr, kParseOptions));
    if (!doc) {
        report(kXslPlace, s("Не удалось загрузить таблицу стилей."));
        return nullptr;
    }
    // A failed parse leaves the document with the caller, so release() comes only after the null
    // check: earlier it would leak on failure, and without it the document would be freed twice.
    Style style(xsltParseStylesheetDoc(doc.get()));
    if (!style) {
        report(kXslPlace, s("Не удалось разобрать таблицу стилей."));
        return nullptr;
    }
    doc.release(); // the stylesheet owns it now
    return style;
}

QString transform(xmlDocPtr source)
{
    Style style = buildPlainTextXsl();
    if (!style) {
        report(kPlace, s("Нет таблицы стилей."));
        return QString();
    }
    Doc result(xsltApplyStylesheet(style.get(), source, nullptr));
    if (!result) {
        report(kPlace, s("Не удалось преобразовать результат."));
        return QString();
    }
    xmlChar *text = nullptr;
    int length = 0;
    // An empty result still gives 0, with text null and length 0; fromUtf8 then makes an empty
    // string and xmlFree accepts the null.
    if (xsltSaveResultToString(&text, &length, result.get(), style.get()) != 0) {
        report(kPlace, s("Не удалось получить текст результата."));
        return QString();
    }
    const QString plain = QString::fromUtf8(reinterpret_cast<const char *>(text), length);
    xmlFree(text);
    return plain;
}

} // namespace

namespace mdlEdPiResultText {

QByteArray PlainTextXslSource()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>"
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"text\" version=\"1.0\" encoding=\"UTF-8\"/>"
        "<xsl:template match=\"/\"><xsl:apply-templates/></xsl:template>"
        "<xsl:template match=\"text()\"><xsl:value-of select=\".\"/><xsl:text>&#13;&#10;</xsl:text></xsl:template>"
        "<xsl:template match=\"*\"><xsl:apply-templates/></xsl:template>"
        "<xsl:template match=\"DocumentID\"><xsl:apply-templates select=\"*\"/></xsl:template>"
        "<xsl:template match=\"RefDocumentID\"><xsl:apply-templates select=\"*\"/></xsl:template>"
        "<xsl:template match=\"RESULTINFORMATION_ITEM\">"
        "<xsl:if test=\"(string-length(translate(ResultCode,'0.',''))!=0) or "
        "((string-length(ResultDescription)!=0) and (ResultDescription!='OK'))\">"
        "<xsl:if test=\"position()&gt;1\"><xsl:text>&#13;&#10;&#13;&#10;</xsl:text></xsl:if>"
        "<xsl:value-of select=\"ResultDescription\"/><xsl:text> (</xsl:text>"
        "<xsl:value-of select=\"ResultCode\"/><xsl:text> </xsl:text>"
        "<xsl:value-of select=\"ResultCategory\"/><xsl:text>)</xsl:text>"
        "</xsl:if>"
        "</xsl:template>"
        "</xsl:stylesheet>");
}

QString GetResultPlainText(const QString &resultText)
{
    if (resultText.isEmpty())
        return QString();
    const QByteArray bytes = resultText.toUtf8();
    // The text is held as Unicode: its bytes are UTF-8 whatever its declaration says. Blank
    // text nodes are dropped, or the text() template would print them as blank lines.
    Doc source(xmlReadMemory(bytes.constData(), int(bytes.size()), "result.xml", "UTF-8",
                             kParseOptions | XML_PARSE_NOBLANKS));
    if (source)
        return transform(source.get());
    // A failed parse is no error here, it marks plain text, so nothing is reported; text of blanks
    // alone gives an empty string without the prefix.
    const QString trimmed = resultText.trimmed();
    return trimmed.isEmpty() ? QString() : s("Объяснение результата: ") + trimmed;
}

} // namespace mdlEdPiResultText
