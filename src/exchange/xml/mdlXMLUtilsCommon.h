#pragma once

#include "foundation/text/XmlCore.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class Field;
class Recordset;

// The XML operations the exchange shares, over libxml2: loading with a
// readable error, typed reading of elements and attributes, the dates of the
// customs documents, namespaces of prefixed names, XPath with the document's
// prefixes, writing one value or a whole row into an element, and filling a
// record from an element.
//
// Types are the field type codes of DbTypes (1 yes/no, 3 and 4 whole numbers,
// 5 currency, 6 single, 7 double, 8 date, 10 text, 12 memo, 18 char, 21
// float). A value is a QVariant; Null is DbTypes::null(), unset is "none".
namespace mdlXMLUtilsCommon {

using XmlCore::DocPtr;

// --- Loading and reading ---

// The file parsed; on a failure the critical box "Ошибка при загрузке файла
// (повреждённый файл?) " CR LF path CR LF ParseErrorText, and none.
DocPtr LoadXmlFile(const QString &path);
// A text parsed (a converter buffer); none without a message when it does not parse.
DocPtr LoadXmlText(const QByteArray &text, XmlCore::ParseFailure *failure = nullptr);
// Code ", " reason, and ", в строке " line ", место " column when the line is known.
QString ParseErrorText(const XmlCore::ParseFailure &error);

// With nodeNotAttribute the first node the name (an XPath relative to the
// element) selects, else the element's attribute; Null when absent.
QVariant GetXmlNodeValue(xmlNode *element, const QString &name, bool nodeNotAttribute);
// Null for none; a text like "####-##-##..." as ParseXmlDate reads it; any
// other text with its line breaks normalised.
QVariant GetXmlElementText(xmlNode *node);
// The value converted to the type; Null gives the type's empty value.
QVariant GetXmlTypedValue(xmlNode *node, const QString &name, int type, bool nodeNotAttribute);
QVariant GetXmlElementTypedValue(xmlNode *node, int type);
// The typed value of the first element of that name anywhere in the node's document.
QVariant FindXmlTypedValue(xmlNode *node, const QString &name, int type);

// "yyyy-mm-dd[Thh:mm:ss]", "dd.mm.yyyy[ hh:mm:ss]" or "dd.mm.yy[ hh:mm:ss]"
// (the current century); a QDate, a QDateTime with a time, else "".
QVariant ParseXmlDate(const QString &text);
// "hh:mm:ss" of a parsed date and time, else the parsed value as text.
QString XmlDateToTimeText(const QString &text);
// The date of a parsed date and time, else the parsed value.
QVariant XmlDateToDate(const QString &text);
// Unless keepAsIs, a text without CR LF gets every LF as CR LF.
QString NormalizeLineBreaks(const QString &text, bool keepAsIs);
// The text after the first ":", trimmed; the name itself without a colon.
QString LocalXmlName(const QString &name);
// The root's "xmlns:" + prefix of a prefixed name, else the root's "xmlns"; may be "".
QString GetNamespaceUri(xmlDoc *doc, const QString &qualifiedName);
// The root element's tag of the file (loaded at once); false for no file or no root.
bool GetXmlRootTagName(const QString &path, QString &tag);
// The five character escapes: & > < " '.
QList<QPair<QString, QString>> XmlEntityTable();

// --- XPath 1.0, with every prefix declared on the root and in scope of the
// context registered. Written for the older DOM, "[0]" counts from 0 and
// "@xmlns", "@xmlns:*" name namespace declarations: TranslateXPath turns
// such a path into XPath 1.0 ("[1]", "namespace::*[name()='']", "namespace::*").
QString TranslateXPath(const QString &path);
QList<xmlNode *> SelectNodes(xmlNode *context, const QString &path);
xmlNode *SelectSingleNode(xmlNode *context, const QString &path);
// The string values of what the path selects (namespace nodes included).
QStringList SelectTexts(xmlNode *context, const QString &path);

// --- Writing ---

struct XmlWriteOptions
{
    bool nodeNotAttribute = true;
    bool skipEmpty = true;
    QString dateFormat;          // a Format pattern for dates, "" for none
    bool upperCase = false;
    bool lineBreaksToBlanks = false;
    bool tabsToBlanks = true;
};

// The text a value is written with (steps 1-3 of WriteXmlValue).
QString XmlValueText(const QVariant &value, int type, const XmlWriteOptions &options);
// Writes the value as a child element (or an attribute) named so, in the
// namespace GetNamespaceUri gives; an empty text with skipEmpty writes
// nothing. False on any failure, without a message.
bool WriteXmlValue(xmlDoc *doc, xmlNode *parent, const QVariant &value, int type, const QString &name,
                   const XmlWriteOptions &options);
bool WriteXmlField(xmlDoc *doc, xmlNode *parent, const Field &field, const QString &name,
                   const XmlWriteOptions &options);

// What computes a value of a special field on export (the special copying rules).
class XmlExportSpecialProcessor
{
public:
    virtual ~XmlExportSpecialProcessor() = default;
    // The value and its type for the field; an unset value writes nothing.
    virtual QVariant GenerateFieldValueOnExport(xmlDoc *doc, xmlNode *element, Recordset &source,
                                                const QString &sourceColumn, const QString &xmlName, int &type) = 0;
};

// A field map: rows naming a source column and its XML name, and optionally
// a yes/no column marking special fields.
struct XmlFieldMap
{
    Recordset *rows = nullptr;
    QString sourceColumn;
    QString xmlColumn;
    QString specialColumn;
};

// Without a map every column of the current row under its own name; with a
// map its rows in order. The first failure ends with false.
bool WriteRecordFields(xmlDoc *doc, xmlNode *element, Recordset &source, const XmlWriteOptions &options,
                       const XmlFieldMap &map = XmlFieldMap(), XmlExportSpecialProcessor *special = nullptr);

// --- Reading into records ---

// Values set directly after the element's: (column, value) pairs.
using XmlExtraValues = QList<QPair<QString, QVariant>>;

// A new record filled from the element and saved; the id column's value (the
// auto-increment value of the new record) comes back in id.
bool FromXMLToClosedRecordset(xmlNode *element, Recordset &recordset, const QString &idColumn, QVariant *id,
                              bool nodeNotAttribute, const XmlExtraValues &extra = {},
                              const XmlFieldMap &map = XmlFieldMap());
// The record being added or edited takes the element's values; true when
// the element held at least one.
bool FillRecordFromXml(xmlNode *element, Recordset &recordset, bool nodeNotAttribute,
                       const XmlExtraValues &extra = {}, const XmlFieldMap &map = XmlFieldMap());
// For each row of the system database's table with both columns filled, the
// element's attribute named by the XML column, stored under the row's key
// when not empty.
void ReadXmlAttributeMap(xmlNode *element, QHash<QString, QString> &map, const QString &table,
                         const QString &keyColumn, const QString &xmlColumn);

} // namespace mdlXMLUtilsCommon
