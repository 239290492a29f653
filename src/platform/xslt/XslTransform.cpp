/*
 * Loads XSL stylesheets and runs them over libxml2 documents through libxslt. load yields the
 * parsed stylesheet, apply runs it with certain operations forbidden, and applyToText and
 * TransformInPlace build on apply. The source passed to apply stays with the caller, the result
 * belongs to the returned DocPtr, and the stylesheet keeps its own document. Failure texts come
 * from libxslt's process-wide error handler, which is redirected during a call, so calls must not
 * overlap on different threads.
 */
#include "platform/xslt/XslTransform.h"

#include <QStringList>

#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>

namespace {

// libxslt's messages of one call, gathered while the guard lives.
class XsltMessages
{
public:
    XsltMessages() { xsltSetGenericErrorFunc(this, &XsltMessages::collect); }
    // Null arguments bring back libxslt's default handler; one left in place would write into a
    // dead object.
    ~XsltMessages() { xsltSetGenericErrorFunc(nullptr, nullptr); }
    // A copy's destructor would unset the handler while the first guard still lives.
    XsltMessages(const XsltMessages &) = delete;
    XsltMessages &operator=(const XsltMessages &) = delete;

    QString text() const { return m_text.trimmed(); }

private:
    static void collect(void *self, const char *format, ...)
    {
        // vsnprintf cuts a message beyond 1023 bytes. libxslt may send one report in several
        // calls, so the pieces are appended.
        char buffer[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        static_cast<XsltMessages *>(self)->m_text += QString::fromUtf8(buffer);
    }

    QString m_text;
};

struct PrefsFree
{
    void operator()(xsltSecurityPrefs *prefs) const { xsltFreeSecurityPrefs(prefs); }
};

// Gives null when the preferences cannot be created; apply then refuses to start rather than run
// without the limits.
std::unique_ptr<xsltSecurityPrefs, PrefsFree> forbiddingPrefs()
{
    std::unique_ptr<xsltSecurityPrefs, PrefsFree> prefs(xsltNewSecurityPrefs());
    if (!prefs)
        return prefs;
    for (xsltSecurityOption option :
         {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
    return prefs;
}

void tell(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

struct XslStylesheet::Impl
{
    xsltStylesheetPtr style = nullptr;
    ~Impl()
    {
        // This also frees the document that the stylesheet took over in load.
        if (style)
            xsltFreeStylesheet(style);
    }
};

XslStylesheet::XslStylesheet(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

XslStylesheet::~XslStylesheet() = default;

std::unique_ptr<XslStylesheet> XslStylesheet::load(const QString &path, QString *error)
{
    XmlCore::ParseFailure failure;
    XmlCore::DocPtr doc = XmlCore::parseFile(path, &failure);
    if (!doc) {
        tell(error, path + QStringLiteral(": ") + failure.reason);
        return nullptr;
    }
    XsltMessages messages;
    auto impl = std::make_unique<Impl>();
    // On failure libxslt leaves the document to the caller and doc frees it on return. On success
    // it would be freed twice without the release below.
    impl->style = xsltParseStylesheetDoc(doc.get());
    if (!impl->style) {
        tell(error, path + QStringLiteral(": ") + messages.text());
        return nullptr;
    }
    doc.release(); // the stylesheet owns its document now
    return std::unique_ptr<XslStylesheet>(new XslStylesheet(std::move(impl)));
}

XmlCore::DocPtr XslStylesheet::apply(xmlDoc *source, QString *error) const
{
    if (!source) {
        tell(error, QStringLiteral("no document"));
        return nullptr;
    }
    // Must outlive the context, which keeps a pointer to these preferences.
    auto prefs = forbiddingPrefs();
    xsltTransformContextPtr ctxt = xsltNewTransformContext(m_impl->style, source);
    // One test covers three failures, so the context may or may not exist here.
    if (!prefs || !ctxt || xsltSetCtxtSecurityPrefs(prefs.get(), ctxt) != 0) {
        if (ctxt)
            xsltFreeTransformContext(ctxt);
        tell(error, QStringLiteral("the transformation could not start"));
        return nullptr;
    }
    XsltMessages messages;
    XmlCore::DocPtr result(xsltApplyStylesheetUser(m_impl->style, source, nullptr, nullptr, nullptr, ctxt));
    // The state must be read before the context is freed. A null test alone is not enough: a
    // stylesheet ended by xsl:message terminate="yes" can still return a partial document.
    const bool failed = ctxt->state == XSLT_STATE_ERROR || ctxt->state == XSLT_STATE_STOPPED;
    xsltFreeTransformContext(ctxt);
    if (!result || failed) {
        tell(error, messages.text().isEmpty() ? QStringLiteral("the transformation failed") : messages.text());
        return nullptr;
    }
    return result;
}

QByteArray XslStylesheet::applyToText(xmlDoc *source, QString *error) const
{
    XmlCore::DocPtr result = apply(source, error);
    if (!result)
        return QByteArray();
    xmlChar *text = nullptr;
    int size = 0;
    // The stylesheet is passed along with the result because it holds the xsl:output settings.
    if (xsltSaveResultToString(&text, &size, result.get(), m_impl->style) != 0) {
        tell(error, QStringLiteral("the output could not be written"));
        return QByteArray();
    }
    // The bytes are copied, as libxml2's buffer has to go back through xmlFree. The length comes
    // from size, so output with zero bytes, such as UTF-16, is kept whole.
    QByteArray bytes(reinterpret_cast<const char *>(text), size);
    xmlFree(text);
    return bytes;
}

bool TransformInPlace(XmlCore::DocPtr &doc, const QString &path, QString *error)
{
    const std::unique_ptr<XslStylesheet> style = XslStylesheet::load(path, error);
    if (!style)
        return false;
    XmlCore::DocPtr result = style->apply(doc.get(), error);
    if (!result)
        return false;
    // The move frees the former document, so raw pointers into it become invalid; until here doc
    // is untouched.
    doc = std::move(result);
    return true;
}
