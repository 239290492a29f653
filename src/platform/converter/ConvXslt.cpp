/*
 * Runs XSL stylesheets over XML trees with libxslt. Both public functions go through run, which
 * sends the messages of libxslt and libxml2 into a local string, fetches the compiled stylesheet
 * and applies it under the forbidding preferences. What a stylesheet pulls in while it compiles or
 * runs comes through safeLoader, installed once for the process. Compiled stylesheets stay in a
 * small static list and are handed out as shared pointers, so one dropped from the list lives on
 * while a caller still uses it.
 */
#include "platform/converter/ConvXslt.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>

#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace ConvXslt {
namespace {

struct StylesheetFree
{
    void operator()(xsltStylesheet *style) const { xsltFreeStylesheet(style); }
};
struct ContextFree
{
    void operator()(xsltTransformContext *ctxt) const { xsltFreeTransformContext(ctxt); }
};
struct PrefsFree
{
    void operator()(xsltSecurityPrefs *prefs) const { xsltFreeSecurityPrefs(prefs); }
};
struct ParserFree
{
    void operator()(xmlParserCtxt *ctxt) const { xmlFreeParserCtxt(ctxt); }
};

// CDATA sections become plain text nodes, since the XSLT data model has no separate kind of node
// for them.
constexpr int kLoadOptions = XmlCore::kParseOptions | XML_PARSE_NOCDATA;

bool isLocal(const xmlChar *uri)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(uri));
    const QUrl url(text);
    return url.scheme().isEmpty() || url.isLocalFile() || (text.size() > 1 && text.at(1) == u':');
}

// Imports, includes and document(): local files only, parsed safely, a DTD refused.
xmlDocPtr safeLoader(const xmlChar *uri, xmlDictPtr dict, int, void *, xsltLoadType type)
{
    if (!uri || !isLocal(uri))
        return nullptr;
    std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
    if (!parser)
        return nullptr;
    // A stylesheet must share the caller's dictionary, because libxslt compares interned names by
    // pointer. The parser's own dictionary is freed first, and the extra reference balances the
    // one that xmlFreeParserCtxt gives back.
    if (dict && type == XSLT_LOAD_STYLESHEET) {
        xmlDictFree(parser->dict);
        parser->dict = dict;
        xmlDictReference(dict);
    }
    xmlDocPtr doc = xmlCtxtReadFile(parser.get(), reinterpret_cast<const char *>(uri), nullptr, kLoadOptions);
    // A DOCTYPE leaves a subset on the tree even when nothing of it is loaded, so its presence is
    // enough to refuse the document. The null result tells libxslt that the load failed.
    if (doc && (doc->intSubset || doc->extSubset)) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

// The messages of libxslt during one transformation, for the reason of a failure.
void collect(void *messages, const char *format, ...)
{
    // One message may arrive in several calls, so the pieces are appended. vsnprintf cuts a piece
    // at 511 bytes and ends it with a NUL.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    static_cast<QString *>(messages)->append(QString::fromUtf8(text));
}

// Reading local files is not among the forbidden options, since imports and document() need it;
// safeLoader decides about those. A failed allocation comes back as null, which run tests.
std::unique_ptr<xsltSecurityPrefs, PrefsFree> forbiddingPrefs()
{
    std::unique_ptr<xsltSecurityPrefs, PrefsFree> prefs(xsltNewSecurityPrefs());
    for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
    return prefs;
}

void fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

// The stylesheet compiled; the last few are kept while their files stay as they were,
// so that a run of documents through its transformations (a writer applies three in
// turn) compiles each once.
std::shared_ptr<xsltStylesheet> compiled(const QString &path, const QString &messages, QString *reason)
{
    // An entry is valid only while path, modification time and size all agree with the file on
    // disk.
    struct Kept
    {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        std::shared_ptr<xsltStylesheet> style;
    };
    static QList<Kept> keptList;
    const QFileInfo info(path);
    for (const Kept &kept : keptList)
        if (kept.style && kept.path == info.absoluteFilePath() && kept.modified == info.lastModified()
            && kept.size == info.size())
            return kept.style;
    XmlCore::ParseFailure failure;
    XmlCore::DocPtr styleDoc = XmlCore::parseFile(path, &failure);
    if (!styleDoc) {
        fail(reason, QStringLiteral("преобразование ") + info.fileName() + QStringLiteral(" не загружено: ")
                         + failure.reason);
        return nullptr;
    }
    // messages is the string that collect is filling, so after a failed compile it already holds
    // the reason. Until release() below, styleDoc still owns the tree and frees it on the failure
    // path.
    std::shared_ptr<xsltStylesheet> style(xsltParseStylesheetDoc(styleDoc.get()), StylesheetFree());
    if (!style) {
        fail(reason, QStringLiteral("преобразование ") + info.fileName()
                         + QStringLiteral(" не является таблицей стилей XSL: ") + messages.simplified().left(300));
        return nullptr;
    }
    styleDoc.release(); // the stylesheet owns it now
    constexpr qsizetype kKept = 8;
    // The outdated entry of the same path goes first, so a path has at most one entry. With eight
    // kept, the one compiled earliest makes room for the ninth, however recently it was used.
    keptList.removeIf([&](const Kept &kept) { return kept.path == info.absoluteFilePath(); });
    if (keptList.size() >= kKept)
        keptList.removeFirst();
    keptList.append(Kept{info.absoluteFilePath(), info.lastModified(), info.size(), style});
    return style;
}

// The transformation itself: the result tree, and the stylesheet that writes it.
XmlCore::DocPtr run(const QString &stylesheetPath, xmlDoc *doc, QString *reason, std::shared_ptr<xsltStylesheet> &style)
{
    static std::once_flag installed;
    std::call_once(installed, [] { xsltSetLoaderFunc(safeLoader); });
    QString messages;
    xsltSetGenericErrorFunc(&messages, collect);
    xmlSetGenericErrorFunc(&messages, collect);
    // The handlers hold the address of the local messages, so they must be reset on every way out.
    // The guard is declared after messages and therefore runs before that string is destroyed.
    const auto restore = qScopeGuard([] {
        xsltSetGenericErrorFunc(nullptr, nullptr);
        xmlSetGenericErrorFunc(nullptr, nullptr);
    });
    style = compiled(stylesheetPath, messages, reason);
    if (!style)
        return nullptr;
    std::unique_ptr<xsltTransformContext, ContextFree> ctxt(xsltNewTransformContext(style.get(), doc));
    const auto prefs = forbiddingPrefs();
    if (!ctxt || !prefs || xsltSetCtxtSecurityPrefs(prefs.get(), ctxt.get()) != 0) {
        fail(reason, QStringLiteral("не удалось подготовить преобразование"));
        return nullptr;
    }
    xsltSetCtxtParseOptions(ctxt.get(), kLoadOptions);
    XmlCore::DocPtr result(xsltApplyStylesheetUser(style.get(), doc, nullptr, nullptr, nullptr, ctxt.get()));
    // An xsl:message with terminate="yes" can leave a partial tree behind, so the state is tested
    // as well as the pointer; the DocPtr then frees that tree.
    if (!result || ctxt->state != XSLT_STATE_OK) {
        fail(reason, QStringLiteral("ошибка при выполнении преобразования ") + QFileInfo(stylesheetPath).fileName()
                         + QStringLiteral(": ") + messages.simplified().left(300));
        return nullptr;
    }
    return result;
}

} // namespace

XmlCore::DocPtr transform(const QString &stylesheetPath, xmlDoc *doc, QString *reason)
{
    // The stylesheet is needed after the run only for writing text, so this reference ends with
    // the call.
    std::shared_ptr<xsltStylesheet> style;
    return run(stylesheetPath, doc, reason, style);
}

Output apply(const QString &stylesheetPath, xmlDoc *doc, QString *reason)
{
    Output output;
    std::shared_ptr<xsltStylesheet> style;
    output.doc = run(stylesheetPath, doc, reason, style);
    if (!output.doc)
        return output;
    // An empty result tree gives success with a null text, hence both tests. The buffer belongs to
    // libxml2: its bytes are copied, then it is released with xmlFree. If writing fails, the
    // document is still returned with an empty text.
    xmlChar *text = nullptr;
    int size = 0;
    if (xsltSaveResultToString(&text, &size, output.doc.get(), style.get()) == 0 && text)
        output.text = QByteArray(reinterpret_cast<const char *>(text), size);
    xmlFree(text);
    return output;
}

} // namespace ConvXslt
