/*
 * Moves values between libxml2 documents and Qt or database values. A path goes through
 * TranslateXPath into evaluate, which makes a new XPath context for the node, and the Select
 * functions unpack the result. Reading takes a node's text through GetXmlElementText, which
 * recognises ISO dates, and then through typed for the field type. Writing makes the text in
 * XmlValueText, and WriteXmlValue finds the namespace and adds the element or attribute. The
 * record functions repeat this per column, by the recordset's own fields or by the rows of a map.
 * Selected nodes belong to their document, which must outlive them.
 */
#include "exchange/xml/mdlXMLUtilsCommon.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Field.h"
#include "foundation/db/JetFormat.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/StringUtilities.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace mdlXMLUtilsCommon {
namespace {

struct XPathContextFree
{
    void operator()(xmlXPathContext *ctxt) const { xmlXPathFreeContext(ctxt); }
};
// Frees the result and its node array, but not the document's nodes that the array points to.
struct XPathObjectFree
{
    void operator()(xmlXPathObject *object) const { xmlXPathFreeObject(object); }
};
using XPathObjectPtr = std::unique_ptr<xmlXPathObject, XPathObjectFree>;

QString fromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

// A position past the end counts as a failure, so short texts need no check first. The limit of
// 127 is there because isDigit also accepts digits of other scripts.
bool allDigits(const QString &text, std::initializer_list<int> positions)
{
    for (int at : positions)
        if (at >= text.size() || !text.at(at).isDigit() || text.at(at).unicode() > 127)
            return false;
    return true;
}

// The callers check the digits first; toInt would turn anything else into 0 without notice.
int number(const QString &text, int from, int count)
{
    return text.mid(from, count).toInt();
}

// A date of numeric parts, rolling over as date arithmetic does (month 13 is January of the next year).
QDate rolledDate(int year, int month, int day)
{
    // Starting from 1 January and adding lets parts overflow instead of failing: 2023, 2, 31
    // becomes 1 February plus 30 days, which is 3 March 2023.
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

QVariant withTime(const QDate &date, const QString &text, int hourAt)
{
    // The time is counted in seconds from midnight, so it rolls over like the date: hour 25 on 5
    // March gives 01:00:00 on 6 March.
    const int seconds = number(text, hourAt, 2) * 3600 + number(text, hourAt + 3, 2) * 60 + number(text, hourAt + 6, 2);
    return QDateTime(date, QTime(0, 0)).addSecs(seconds);
}

bool timeAt(const QString &text, int hourAt, QChar separator)
{
    // The length is tested first, which keeps the at() calls in range. What follows the seconds,
    // such as a fraction or a zone, is not looked at.
    return text.size() >= hourAt + 8 && text.at(hourAt - 1) == separator && text.at(hourAt + 2) == u':'
        && text.at(hourAt + 5) == u':'
        && allDigits(text, {hourAt, hourAt + 1, hourAt + 3, hourAt + 4, hourAt + 6, hourAt + 7});
}

bool isIsoDate(const QString &text)
{
    // Tests the first ten characters only, so a longer text that begins with such a date also
    // passes.
    return text.size() >= 10 && text.at(4) == u'-' && text.at(7) == u'-'
        && allDigits(text, {0, 1, 2, 3, 5, 6, 8, 9});
}

// Every prefix declared on the root and in scope of the context, for XPath.
void registerNamespaces(xmlXPathContext *ctxt, xmlNode *context)
{
    // The first declaration of a prefix wins. The list from xmlGetNsList is added before the
    // root's own, so a prefix redeclared nearer the context keeps its nearer meaning.
    QSet<QByteArray> seen;
    const auto add = [&](xmlNs *ns) {
        for (; ns; ns = ns->next)
            if (ns->prefix && !seen.contains(reinterpret_cast<const char *>(ns->prefix))) {
                seen.insert(reinterpret_cast<const char *>(ns->prefix));
                xmlXPathRegisterNs(ctxt, ns->prefix, ns->href);
            }
    };
    if (xmlNs **list = xmlGetNsList(context->doc, context)) {
        for (xmlNs **ns = list; *ns; ++ns) {
            // The listed declarations are still linked to others of their element. Cutting the
            // link makes add take this one alone, and it is restored afterwards because the
            // declaration belongs to the document.
            xmlNs *one = *ns;
            xmlNs *next = one->next;
            one->next = nullptr;
            add(one);
            one->next = next;
        }
        // Frees the array alone; the declarations stay with the document.
        xmlFree(list);
    }
    if (xmlNode *root = xmlDocGetRootElement(context->doc))
        add(root->nsDef);
    // A path may use xsd and xsl even where the document does not declare them; the document's own
    // binding goes first.
    if (!seen.contains("xsd"))
        xmlXPathRegisterNs(ctxt, BAD_CAST "xsd", BAD_CAST "http://www.w3.org/2001/XMLSchema");
    if (!seen.contains("xsl"))
        xmlXPathRegisterNs(ctxt, BAD_CAST "xsl", BAD_CAST "http://www.w3.org/1999/XSL/Transform");
}

// A path that does not compile gives nothing, and says nothing on the error output.
template <typename Error>
void silentError(void *, Error *)
{
}

XPathObjectPtr evaluate(xmlNode *context, const QString &path)
{
    if (!context || !context->doc || path.isEmpty())
        return nullptr;
    std::unique_ptr<xmlXPathContext, XPathContextFree> ctxt(xmlXPathNewContext(context->doc));
    if (!ctxt)
        return nullptr;
    // Relative paths start at this node, while a path beginning with "/" still starts at the
    // document.
    ctxt->node = context;
    registerNamespaces(ctxt.get(), context);
    const QByteArray expr = TranslateXPath(path).toUtf8();
    // The handler is a template so that it fits libxml2's callback type whether the error argument
    // is const or not.
    ctxt->error = silentError;
    return XPathObjectPtr(xmlXPathEvalExpression(XmlCore::utf8(expr), ctxt.get()));
}

// Brings a value read from XML to a field type. Null and text that cannot be converted both end as
// the type's empty value, so the caller cannot tell them apart.
QVariant typed(const QVariant &value, int type)
{
    if (DbTypes::isNullOrUnset(value))
        return zavUtilitiesDB::GetEmptyValue(type);
    if (zavUtilitiesDB::IsTextType(type))
        return value.toString();
    if (type == DbTypes::Date) {
        const int id = value.typeId();
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            return value;
        // Dates in the dotted form arrive here as text, since GetXmlElementText converts only the
        // ISO form. A string coming back from ParseXmlDate means that it found no date.
        const QVariant parsed = ParseXmlDate(value.toString());
        return parsed.typeId() == QMetaType::QString ? zavUtilitiesDB::GetEmptyValue(type) : parsed;
    }
    bool ok = true;
    const QVariant converted = zavUtilitiesDB::ConvertStringToType(value.toString(), type, ok);
    return ok && !DbTypes::isNullOrUnset(converted) ? converted : zavUtilitiesDB::GetEmptyValue(type);
}

} // namespace

// --- Loading ---

DocPtr LoadXmlFile(const QString &path)
{
    XmlCore::ParseFailure failure;
    DocPtr doc = XmlCore::parseFile(path, &failure);
    if (!doc)
        MsgBox(QStringLiteral("Ошибка при загрузке файла (повреждённый файл?) \r\n") + path
                                + QStringLiteral("\r\n") + ParseErrorText(failure),
                            MessageSeam::Critical);
    return doc;
}

DocPtr LoadXmlText(const QByteArray &text, XmlCore::ParseFailure *failure)
{
    return XmlCore::parseMemory(text, failure);
}

QString ParseErrorText(const XmlCore::ParseFailure &error)
{
    QString text = QString::number(error.code) + QStringLiteral(", ") + error.reason;
    if (error.line >= 1)
        text += QStringLiteral(", в строке ") + QString::number(error.line) + QStringLiteral(", место ")
            + QString::number(error.column);
    return text;
}

// --- Reading ---

QVariant GetXmlNodeValue(xmlNode *element, const QString &name, bool nodeNotAttribute)
{
    if (!element)
        return DbTypes::null();
    if (nodeNotAttribute)
        return GetXmlElementText(SelectSingleNode(element, name));
    const QByteArray attr = name.toUtf8();
    // xmlHasProp compares local names whatever the namespace, so the name is given without a
    // prefix.
    xmlAttr *found = xmlHasProp(element, XmlCore::utf8(attr));
    // libxml2 lays out the start of an attribute like that of a node, which allows the cast.
    return found ? GetXmlElementText(reinterpret_cast<xmlNode *>(found)) : DbTypes::null();
}

QVariant GetXmlElementText(xmlNode *node)
{
    if (!node)
        return DbTypes::null();
    const QString text = XmlCore::nodeText(node);
    // Only the ISO form is taken as a date here, whatever field the text is meant for;
    // "05.03.2024" stays text until a typed read asks for a date.
    if (isIsoDate(text))
        return ParseXmlDate(text);
    return NormalizeLineBreaks(text, false);
}

QVariant GetXmlTypedValue(xmlNode *node, const QString &name, int type, bool nodeNotAttribute)
{
    return typed(GetXmlNodeValue(node, name, nodeNotAttribute), type);
}

QVariant GetXmlElementTypedValue(xmlNode *node, int type)
{
    return typed(GetXmlElementText(node), type);
}

QVariant FindXmlTypedValue(xmlNode *node, const QString &name, int type)
{
    if (!node || !node->doc)
        return zavUtilitiesDB::GetEmptyValue(type);
    // The node serves only to reach its document: the search starts at the root and can find
    // elements outside the node.
    xmlNode *root = xmlDocGetRootElement(node->doc);
    return typed(GetXmlElementText(SelectSingleNode(root, QStringLiteral("//") + name)), type);
}

QVariant ParseXmlDate(const QString &text)
{
    if (isIsoDate(text)) {
        const QDate date = rolledDate(number(text, 0, 4), number(text, 5, 2), number(text, 8, 2));
        // The separator is at position 10, so the hour starts at 11. Without a well-formed time
        // the result is the plain date.
        return timeAt(text, 11, u'T') ? withTime(date, text, 11) : QVariant(date);
    }
    // Must be tried before the two-digit year below, which "05.03.2024" also matches and which
    // would read its year as "20".
    if (text.size() >= 10 && text.at(2) == u'.' && text.at(5) == u'.' && allDigits(text, {0, 1, 3, 4, 6, 7, 8, 9})) {
        const QDate date = rolledDate(number(text, 6, 4), number(text, 3, 2), number(text, 0, 2));
        return timeAt(text, 11, u' ') ? withTime(date, text, 11) : QVariant(date);
    }
    if (text.size() >= 8 && text.at(2) == u'.' && text.at(5) == u'.' && allDigits(text, {0, 1, 3, 4, 6, 7})) {
        // The two digits are put into today's century with no sliding window: in 2024 the century
        // is 20, so "05.03.99" is 5 March 2099.
        const int century = Clock::today().year() / 100;
        const QDate date = rolledDate(century * 100 + number(text, 6, 2), number(text, 3, 2), number(text, 0, 2));
        return timeAt(text, 9, u' ') ? withTime(date, text, 9) : QVariant(date);
    }
    // The string type is the sign of failure that typed checks for; the forms above return a QDate
    // or a QDateTime.
    return QString();
}

QString XmlDateToTimeText(const QString &text)
{
    const QVariant parsed = ParseXmlDate(text);
    if (parsed.typeId() == QMetaType::QDateTime)
        return parsed.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    if (parsed.typeId() == QMetaType::QDate)
        return parsed.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Only a failed parse gets here, so the result is an empty text.
    return parsed.toString();
}

QVariant XmlDateToDate(const QString &text)
{
    const QVariant parsed = ParseXmlDate(text);
    return parsed.typeId() == QMetaType::QDateTime ? QVariant(parsed.toDateTime().date()) : parsed;
}

QString NormalizeLineBreaks(const QString &text, bool keepAsIs)
{
    // One CR LF anywhere leaves the whole text alone. Replacing each LF in such a text would turn
    // CR LF into CR CR LF.
    if (keepAsIs || text.contains(QStringLiteral("\r\n")))
        return text;
    QString result = text;
    return result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString LocalXmlName(const QString &name)
{
    const int colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1).trimmed();
}

QString GetNamespaceUri(xmlDoc *doc, const QString &qualifiedName)
{
    xmlNode *root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root)
        return QString();
    // A colon in first place does not make a prefix; such a name is treated as unprefixed.
    const int colon = qualifiedName.indexOf(QLatin1Char(':'));
    const QString prefix = colon > 0 ? qualifiedName.left(colon) : QString();
    // Only declarations on the root itself are searched. A prefix declared further down is not
    // seen, and the name then falls to the default namespace below.
    for (xmlNs *ns = root->nsDef; ns && !prefix.isEmpty(); ns = ns->next)
        if (ns->prefix && fromXml(ns->prefix) == prefix)
            return fromXml(ns->href);
    for (xmlNs *ns = root->nsDef; ns; ns = ns->next)
        if (!ns->prefix)
            return fromXml(ns->href);
    return QString();
}

bool GetXmlRootTagName(const QString &path, QString &tag)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Parsed without a failure record, so a broken file gives just false, and tag keeps its old
    // value.
    const DocPtr doc = XmlCore::parseFile(path);
    xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return false;
    // The prefix comes from the namespace bound to the root, so <ed:Doc> gives "ed:Doc". In a
    // default namespace the prefix is null and the plain name is used.
    tag = root->ns && root->ns->prefix ? fromXml(root->ns->prefix) + QLatin1Char(':') + XmlCore::nodeName(root)
                                       : XmlCore::nodeName(root);
    return true;
}

QList<QPair<QString, QString>> XmlEntityTable()
{
    // The ampersand comes first for escaping in list order: replaced later, it would turn an
    // "&lt;" already made into "&amp;lt;".
    return {{QStringLiteral("&"), QStringLiteral("&amp;")},
            {QStringLiteral(">"), QStringLiteral("&gt;")},
            {QStringLiteral("<"), QStringLiteral("&lt;")},
            {QStringLiteral("\""), QStringLiteral("&quot;")},
            {QStringLiteral("'"), QStringLiteral("&apos;")}};
}

// --- XPath ---

namespace {

bool isNameStart(QChar ch)
{
    return ch.isLetter() || ch == u'_';
}

// The colon is left out on purpose, so a name scan stops at the end of a prefix and the caller can
// see the ":" that follows.
bool isNameChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_' || ch == u'-' || ch == u'.';
}

// Unprefixed element names of location steps become tests of the name as the
// document writes it: "Goods" finds <Goods> in a default namespace too.
QString unprefixedNamesAsWritten(const QString &path)
{
    QString out;
    // Null outside a string literal, else the quote character that will close it.
    QChar quote;
    // The last character that matters for telling where a step starts. It begins as "/" so that
    // the first name of a relative path counts as a step.
    QChar before = u'/';
    for (qsizetype i = 0; i < path.size();) {
        const QChar ch = path.at(i);
        // Literals are copied untouched, so a name or slash inside a compared value is not
        // rewritten.
        if (!quote.isNull() || ch == u'\'' || ch == u'"') {
            quote = quote.isNull() ? ch : (ch == quote ? QChar() : quote);
            out += ch;
            ++i;
            continue;
        }
        const bool stepStart = before == u'/' || before == u'[' || before == u'|' || before == u'(' || before == u',';
        // A word that cannot start a step is copied as it is. In "[A and B]" the "and" follows A,
        // is copied, and sets before to "(", so that B is rewritten like A.
        if (!stepStart && isNameStart(ch) && before != u'@' && before != u':') {
            qsizetype end = i;
            while (end < path.size() && isNameChar(path.at(end)))
                ++end;
            const QString word = path.mid(i, end - i);
            out += word;
            // After "and" and "or" a new path starts.
            before = word == QStringLiteral("and") || word == QStringLiteral("or") ? u'(' : word.back();
            i = end;
            continue;
        }
        // Everything else is copied one character at a time. Blanks do not change before, so "/
        // Goods" is still seen as a step.
        if (!stepStart || !isNameStart(ch)) {
            out += ch;
            if (!ch.isSpace())
                before = ch;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < path.size() && isNameChar(path.at(end)))
            ++end;
        qsizetype next = end;
        while (next < path.size() && path.at(next).isSpace())
            ++next;
        // A ":" means a prefix or an axis and a "(" a function or node test, and these names must
        // stay. "Goods/ed:Item/text()" becomes "*[name()='Goods']/ed:Item/text()".
        const QChar follow = next < path.size() ? path.at(next) : QChar();
        const QString name = path.mid(i, end - i);
        if (follow == u':' || follow == u'(')
            out += name;
        else
            out += QStringLiteral("*[name()='") + name + QStringLiteral("']");
        before = name.back();
        i = end;
    }
    return out;
}

} // namespace

QString TranslateXPath(const QString &path)
{
    QString result = unprefixedNamesAsWritten(path);
    // Matches a predicate that is nothing but a number. "Goods[0]" becomes "[1]" and "Goods[2]"
    // becomes "[3]", while [last()] and [position()=2] stay, so callers must count from 0 in the
    // short form only.
    static const QRegularExpression zeroBased(QStringLiteral("\\[\\s*(\\d+)\\s*\\]"));
    QString out;
    qsizetype last = 0;
    for (auto it = zeroBased.globalMatch(result); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += result.mid(last, match.capturedStart() - last);
        out += QLatin1Char('[') + QString::number(match.captured(1).toLongLong() + 1) + QLatin1Char(']');
        last = match.capturedEnd();
    }
    out += result.mid(last);
    static const QRegularExpression prefixed(QStringLiteral("@xmlns:\\*"));
    static const QRegularExpression named(QStringLiteral("@xmlns:([A-Za-z_][\\w.-]*)"));
    static const QRegularExpression plain(QStringLiteral("@xmlns(?![\\w:.-])"));
    // XPath gives every element an implicit namespace node for "xml", which is not a written
    // declaration and is therefore left out.
    out.replace(prefixed, QStringLiteral("namespace::*[name()!='xml']"));
    out.replace(named, QStringLiteral("namespace::\\1"));
    // The node of a default namespace has an empty name. The lookahead in the pattern keeps longer
    // names that merely begin with xmlns from matching.
    out.replace(plain, QStringLiteral("namespace::*[name()='']"));
    return out;
}

QList<xmlNode *> SelectNodes(xmlNode *context, const QString &path)
{
    QList<xmlNode *> nodes;
    const XPathObjectPtr result = evaluate(context, path);
    if (!result || result->type != XPATH_NODESET || !result->nodesetval)
        return nodes;
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
        xmlNode *node = result->nodesetval->nodeTab[i];
        // Namespace entries are copies that belong to the result and are freed with it on return,
        // so a pointer to one would dangle. SelectTexts can include them because it copies their
        // text first.
        if (node && node->type != XML_NAMESPACE_DECL)
            nodes.append(node);
    }
    return nodes;
}

xmlNode *SelectSingleNode(xmlNode *context, const QString &path)
{
    const QList<xmlNode *> nodes = SelectNodes(context, path);
    return nodes.isEmpty() ? nullptr : nodes.first();
}

QStringList SelectTexts(xmlNode *context, const QString &path)
{
    QStringList texts;
    const XPathObjectPtr result = evaluate(context, path);
    if (!result)
        return texts;
    // An expression may give a number, string or boolean instead of nodes: "count(Goods)" with
    // three such children gives the single text "3".
    if (result->type != XPATH_NODESET) {
        texts.append(fromXml(xmlXPathCastToString(result.get())));
        return texts;
    }
    for (int i = 0; result->nodesetval && i < result->nodesetval->nodeNr; ++i) {
        xmlNode *node = result->nodesetval->nodeTab[i];
        // A namespace entry is an xmlNs and not an xmlNode; the type sits at the same place in
        // both, so it must be tested before other fields are read.
        if (node->type == XML_NAMESPACE_DECL)
            texts.append(fromXml(reinterpret_cast<xmlNs *>(node)->href));
        else
            texts.append(XmlCore::nodeText(node));
    }
    return texts;
}

// --- Writing ---

QString XmlValueText(const QVariant &value, int type, const XmlWriteOptions &options)
{
    QString text;
    if (DbTypes::isNullOrUnset(value))
        text = QString();
    else if (type == DbTypes::Date && !options.dateFormat.isEmpty())
        text = JetFormat::format(value, options.dateFormat).toString();
    else if (type == DbTypes::Boolean)
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    else if (type == DbTypes::Date || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        text = XmlCore::valueText(value);
    else
        text = value.toString();
    // Only text fields are cleaned up. With the default options " a", a tab and "b " is written as
    // "a b".
    if (zavUtilitiesDB::IsTextType(type)) {
        if (options.upperCase)
            text = text.toUpper();
        if (options.lineBreaksToBlanks)
            text = StringUtilities::LineBreaksToBlanks(text, true);
        if (options.tabsToBlanks)
            text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        text = text.trimmed();
    }
    // XML numbers take a decimal point, so "12,5" is written as "12.5".
    if (type == DbTypes::Currency || type == DbTypes::Single || type == DbTypes::Double)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

bool WriteXmlValue(xmlDoc *doc, xmlNode *parent, const QVariant &value, int type, const QString &name,
                   const XmlWriteOptions &options)
{
    if (!doc || !parent || name.isEmpty())
        return false;
    const QString text = XmlValueText(value, type, options);
    // Leaving out an empty value counts as success, so a row with empty fields does not stop
    // WriteRecordFields.
    if (options.skipEmpty && text.trimmed().isEmpty())
        return true;
    const QString uri = GetNamespaceUri(doc, name);
    // "ed:Code" splits into the prefix "ed" and the local name "Code".
    const int colon = name.indexOf(QLatin1Char(':'));
    const QByteArray prefix = colon > 0 ? name.left(colon).toUtf8() : QByteArray();
    const QByteArray local = (colon > 0 ? name.mid(colon + 1) : name).toUtf8();
    // libxml2 does not check names when it makes nodes, so a name with a blank, for example, would
    // give a document that cannot be parsed again.
    if (xmlValidateNCName(XmlCore::utf8(local), 0) != 0)
        return false;
    const QByteArray content = text.toUtf8();
    const QByteArray href = uri.toUtf8();
    xmlNs *ns = nullptr;
    if (!uri.isEmpty()) {
        // The name keeps the prefix it is written with where that prefix is declared for its namespace
        // (two prefixes, or a prefix and the default, may name one namespace).
        ns = xmlSearchNs(doc, parent, prefix.isEmpty() ? nullptr : XmlCore::utf8(prefix));
        // In scope of the parent the prefix may be unbound or mean something else. The namespace
        // decides then, and any prefix bound to it is taken; a new declaration on the parent is
        // the last resort.
        if (!ns || !xmlStrEqual(ns->href, XmlCore::utf8(href)))
            ns = xmlSearchNsByHref(doc, parent, XmlCore::utf8(href));
        if (!ns && !prefix.isEmpty())
            ns = xmlNewNs(parent, XmlCore::utf8(href), XmlCore::utf8(prefix));
    }
    if (options.nodeNotAttribute) {
        // Made without content, because xmlNewDocNode would read "&" in it as the start of an
        // entity. xmlNodeAddContent takes raw text, so "A & B" needs no escaping here.
        xmlNode *child = xmlNewDocNode(doc, ns, XmlCore::utf8(local), nullptr);
        if (!child)
            return false;
        xmlNodeAddContent(child, XmlCore::utf8(content));
        return xmlAddChild(parent, child) != nullptr;
    }
    // A default namespace does not apply to attributes, so an unprefixed one is set without a
    // namespace. An attribute already there gets the new value.
    return (prefix.isEmpty() ? xmlSetProp(parent, XmlCore::utf8(local), XmlCore::utf8(content))
                             : xmlSetNsProp(parent, ns, XmlCore::utf8(local), XmlCore::utf8(content)))
        != nullptr;
}

bool WriteXmlField(xmlDoc *doc, xmlNode *parent, const Field &field, const QString &name,
                   const XmlWriteOptions &options)
{
    if (!field.isValid())
        return false;
    const QVariant value = field.value();
    // A value that is not valid ends the field with false, and the pending error is dropped so
    // that the caller is left with that result alone.
    if (!value.isValid()) {
        PendingError::clear();
        return false;
    }
    return WriteXmlValue(doc, parent, value, field.type(), name, options);
}

bool WriteRecordFields(xmlDoc *doc, xmlNode *element, Recordset &source, const XmlWriteOptions &options,
                       const XmlFieldMap &map, XmlExportSpecialProcessor *special)
{
    if (!map.rows) {
        for (int i = 0; i < source.fieldCount(); ++i)
            if (!WriteXmlField(doc, element, Field(&source, i), source.fieldInfo(i).name, options))
                return false;
        return true;
    }
    // The loop moves the map's cursor and leaves it at the end; the source stays on its current
    // row throughout.
    Recordset &rows = *map.rows;
    if (rows.isEmpty())
        return true;
    for (rows.moveFirst(); !rows.isEOF(); rows.moveNext()) {
        const QString column = rows.value(map.sourceColumn).toString();
        const QString xmlName = rows.value(map.xmlColumn).toString();
        // A row marked special but used without a processor is written like an ordinary column.
        if (!map.specialColumn.isEmpty() && rows.value(map.specialColumn).toBool() && special) {
            int type = DbTypes::Text;
            const QVariant value = special->GenerateFieldValueOnExport(doc, element, source, column, xmlName, type);
            // The processor's text keeps its letter case and line breaks whatever the caller's
            // options say; tabs still become blanks.
            XmlWriteOptions plain = options;
            plain.upperCase = false;
            plain.lineBreaksToBlanks = false;
            plain.tabsToBlanks = true;
            if (!WriteXmlValue(doc, element, value, type, xmlName, plain))
                return false;
            continue;
        }
        const int index = source.fieldIndex(column);
        // A mapped column that the source lacks is skipped and is not a failure.
        if (index < 0)
            continue;
        // Fields written before a failure stay in the element; nothing is rolled back.
        if (!WriteXmlField(doc, element, Field(&source, index), xmlName, options))
            return false;
    }
    return true;
}

// --- Reading into records ---

bool FillRecordFromXml(xmlNode *element, Recordset &recordset, bool nodeNotAttribute, const XmlExtraValues &extra,
                       const XmlFieldMap &map)
{
    // The caller must have begun an add or an edit and must save it afterwards; this function does
    // neither.
    if (!element || recordset.editMode() == Recordset::EditNone)
        return false;
    bool found = false;
    const auto setFrom = [&](const QString &xmlName, int index) {
        const QVariant value = GetXmlNodeValue(element, xmlName, nodeNotAttribute);
        // An absent value leaves the field as it was instead of clearing it.
        if (DbTypes::isNullOrUnset(value))
            return;
        found = true;
        zavUtilitiesDB::SetFieldValue(value, Field(&recordset, index), false, false, false);
    };
    if (!map.rows) {
        // Without a map the XML names are expected in capitals: a column "Code" is read from
        // "CODE". Counter fields are left to the database.
        for (int i = 0; i < recordset.fieldCount(); ++i)
            if (!recordset.fieldInfo(i).autoIncrement)
                setFrom(recordset.fieldInfo(i).name.toUpper(), i);
    } else if (map.rows->moveFirst()) {
        for (Recordset &rows = *map.rows; !rows.isEOF(); rows.moveNext()) {
            const QString xmlName = rows.value(map.xmlColumn).toString();
            const QVariant value = GetXmlNodeValue(element, xmlName, nodeNotAttribute);
            if (DbTypes::isNullOrUnset(value))
                continue;
            // Set before the column is looked up, so a value whose column the record lacks still
            // counts as found.
            found = true;
            const int index = recordset.fieldIndex(rows.value(map.sourceColumn).toString());
            if (index >= 0 && !recordset.fieldInfo(index).autoIncrement)
                zavUtilitiesDB::SetFieldValue(value, Field(&recordset, index), false, false, false);
        }
    }
    // Set last, so these win over a value from the element for the same column; they do not affect
    // the result.
    for (const auto &[name, value] : extra)
        recordset.setValue(name, value);
    return found;
}

bool FromXMLToClosedRecordset(xmlNode *element, Recordset &recordset, const QString &idColumn, QVariant *id,
                              bool nodeNotAttribute, const XmlExtraValues &extra, const XmlFieldMap &map)
{
    const QString place = QStringLiteral("FromXMLToClosedRecordset");
    bool ok = false;
    for (;;) {
        // Each try starts with no old error, so that the handler below judges this attempt alone.
        PendingError::clear();
        if (recordset.addNew()) {
            // The result is ignored: a record is saved even when the element held no value for it.
            FillRecordFromXml(element, recordset, nodeNotAttribute, extra, map);
            if (recordset.update()) {
                ok = true;
                break;
            }
        }
        // Drops the half-filled record first, since a retry begins with a new addNew.
        recordset.cancelUpdate();
        if (ErrorHandle::HandleDbError(place) != ErrorHandle::Retry)
            break;
    }
    if (ok && id && !idColumn.isEmpty()) {
        const int index = recordset.fieldIndex(idColumn);
        // The counter value must be read from the saved record, so the recordset moves to it and
        // stays there for the caller.
        if (index >= 0 && recordset.fieldInfo(index).autoIncrement)
            recordset.setBookmark(recordset.lastModified());
        *id = recordset.value(idColumn);
    }
    if (recordset.editMode() != Recordset::EditNone)
        recordset.cancelUpdate();
    return ok;
}

void ReadXmlAttributeMap(xmlNode *element, QHash<QString, QString> &map, const QString &table,
                         const QString &keyColumn, const QString &xmlColumn)
{
    Database *db = AppDatabases::system();
    if (!element || !db)
        return;
    // The three names are filled in by one arg call, in a single pass, so a "%2" inside a name
    // would not be replaced again. The key is column 0 and the XML name column 1.
    const QString sql = QStringLiteral("SELECT [%2], [%3] FROM [%1] WHERE [%2] Is Not Null AND [%2] <> '' AND [%3] Is "
                                       "Not Null AND [%3] <> ''")
                            .arg(table, keyColumn, xmlColumn);
    std::unique_ptr<Recordset> rows = Recordset::open(*db, sql, Recordset::Snapshot);
    if (!rows) {
        ErrorHandle::ShowPendingError(QStringLiteral("ReadXmlAttributeMap"));
        return;
    }
    for (rows->moveFirst(); !rows->isEOF(); rows->moveNext()) {
        const QVariant value = GetXmlNodeValue(element, rows->value(1).toString(), false);
        // The map is not cleared first: entries under other keys stay, and of two rows with the
        // same key the later one with a value wins.
        if (!DbTypes::isNullOrUnset(value) && !value.toString().isEmpty())
            map.insert(rows->value(0).toString(), value.toString());
    }
}

} // namespace mdlXMLUtilsCommon
