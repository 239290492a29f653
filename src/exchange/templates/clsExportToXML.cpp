/*
 * Writes an XML file from database rows, steered by template tables. InitSysTables must name those
 * tables first; Export then reads the template rows, opens the sources they mention and builds the
 * document. The tree of nodes is walked by exportNode and exportRow, which call each other: a
 * record's fields are written first, then its child nodes, whose rows are found by values taken
 * from that record. The caches, the document and the pointer to the export conditions are shared
 * by these steps and last for one Export; the text produced stays in m_lastText.
 */
#include "exchange/templates/clsExportToXML.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"

#include <QFile>

#include <algorithm>

// One row of the node template. A null parent and a parent of 0 both mean the top level, but they
// differ in initRsSource: only the parent 0 brings in the master table's criteria. Hence
// parentNull is kept beside parent.
struct clsExportToXML::NodeRow
{
    int id = 0;
    int parent = 0;
    bool parentNull = true;
    double order = 0;
    bool enabled = false;
    QString name;
    QString table;
    QString tableOrder;
    QString criteria;
    bool optional = false;
    QVariant verFrom;
    QVariant verTo;
    QString convName;
    bool skipByProcessor = false;
    QString sourceKey() const { return table + QLatin1Char('\t') + tableOrder; }
};

namespace {

// A column the template table lacks reads as empty, just like a null, so template tables without
// the optional columns can still be loaded.
QString textOf(const Recordset &rs, const QString &name)
{
    if (!rs.hasField(name))
        return QString();
    const QVariant v = rs.value(name);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

bool flagOf(const Recordset &rs, const QString &name)
{
    return rs.hasField(name) && !rs.value(name).isNull() && rs.value(name).toBool();
}

int intOf(const Recordset &rs, const QString &name) { return rs.hasField(name) ? rs.value(name).toInt() : 0; }

// A bound that is null or 0 is open. With from 5 and to 0, version 5 and later apply and version 4
// does not.
bool boundApplies(const QVariant &from, const QVariant &to, int v)
{
    const int lo = from.isValid() && !from.isNull() ? from.toInt() : 0;
    const int hi = to.isValid() && !to.isNull() ? to.toInt() : 0;
    return (lo == 0 || v >= lo) && (hi == 0 || v <= hi);
}

// Turns a key value into an SQL literal by its field type. It sets missing when the value cannot
// serve as a key, and the caller then selects no rows. A type other than TEXT and DATE is treated
// as a number.
QString criteriaFor(const QString &type, const QString &value, bool &missing)
{
    const QString kind = type.toUpper();
    missing = false;
    if (kind == QLatin1String("TEXT")) {
        missing = value.isEmpty();
        return zavUtilitiesDB::QuoteSqlText(value);
    }
    if (kind == QLatin1String("DATE")) {
        // The first ten characters must be an ISO date: "2024-03-15T10:00:00" counts as
        // 2024-03-15.
        const QDate d = QDate::fromString(value.left(10), Qt::ISODate);
        missing = !d.isValid();
        return missing ? QString() : zavUtilitiesDB::FormatSqlDate(d);
    }
    bool ok = false;
    // A decimal comma is accepted, so "12,5" becomes 12.5. Text that is no number and the value
    // zero both count as missing.
    const double n = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    missing = !ok || n == 0;
    return XmlCore::numberText(n);
}

void report(const QString &place)
{
    ErrorHandle::ShowError(place);
    PendingError::clear();
}

} // namespace

clsExportToXML::clsExportToXML() = default;

clsExportToXML::~clsExportToXML()
{
    clearCaches();
    if (m_doc)
        xmlFreeDoc(m_doc);
}

// Stores the names only; whether the tables exist is checked in each export against the system
// database given to it.
bool clsExportToXML::InitSysTables(const QString &nodes, const QString &nodeKeys, const QString &nodeKeysMemo)
{
    m_nodes = nodes;
    m_nodeKeys = nodeKeys;
    m_nodeKeysMemo = nodeKeysMemo;
    m_valid = true;
    return true;
}

void clsExportToXML::clearCaches()
{
    m_sources.clear();
    m_maps.clear();
    m_memo.clear();
    m_nodeRows.clear();
    m_keys.clear();
    m_memoRows.clear();
}

bool clsExportToXML::Export(const clsExportToXMLInfo *info)
{
    const auto refuse = [](const char *text) {
        MsgBox(QString::fromUtf8(text), MessageSeam::Critical);
        return false;
    };
    if (!m_valid)
        return refuse("Класс ExportToXML не инициализирован!");
    if (!info)
        return refuse("Не заданы условия экспорта!");
    if (info->sFileName.isEmpty())
        return refuse("Не задано имя выходного файла!");
    if (!info->dbSys)
        return refuse("Не определена ссылка на системную БД!");
    if (!info->dbSrc)
        return refuse("Не определена ссылка на источник данных!");
    m_info = info;
    m_lastText.clear();
    // The order is fixed: the sources are taken from the template rows, and the document needs
    // both. The first step that fails skips the rest, while the cleanup below runs in either case.
    bool ok = readTemplates() && openSourceRecordsets() && buildDocument();
    clearCaches();
    if (m_doc) {
        xmlFreeDoc(m_doc);
        m_doc = nullptr;
    }
    // The conditions belong to the caller and are borrowed for the length of this call.
    m_info = nullptr;
    return ok;
}

// The template rows of the type, read once per export; every name they give is checked against the template database.
bool clsExportToXML::readTemplates()
{
    Database &sys = *m_info->dbSys;
    const QString place = QStringLiteral("ExportToXML.OpenSourceRecordsets");
    if (!sys.isTable(m_nodes) || !sys.isTable(m_nodeKeys) || (!m_nodeKeysMemo.isEmpty() && !sys.isTable(m_nodeKeysMemo))) {
        PendingError::set(3078, QStringLiteral("Таблица шаблона не найдена: ") + m_nodes);
        report(place);
        return false;
    }
    // Sorting by NODE_ORDER here settles the order of the output, since the later loops go through
    // m_nodeRows as it was filled.
    std::unique_ptr<Recordset> nodes = Recordset::open(sys, QStringLiteral("SELECT * FROM ") + m_nodes + QStringLiteral(" ORDER BY NODE_ORDER"), Recordset::Snapshot);
    std::unique_ptr<Recordset> keys = Recordset::open(sys, QStringLiteral("SELECT * FROM ") + m_nodeKeys, Recordset::Snapshot);
    if (!nodes || !keys) {
        report(place);
        return false;
    }
    for (; !nodes->isEOF(); nodes->moveNext()) {
        NodeRow r;
        r.id = intOf(*nodes, QStringLiteral("NODE_ID"));
        const QVariant parent = nodes->value(QStringLiteral("PARENT_NODE_ID"));
        r.parentNull = parent.isNull() || !parent.isValid();
        r.parent = parent.toInt();
        r.order = nodes->value(QStringLiteral("NODE_ORDER")).toDouble();
        r.enabled = flagOf(*nodes, QStringLiteral("ENABLED"));
        r.name = textOf(*nodes, QStringLiteral("NODE_NAME"));
        r.table = textOf(*nodes, QStringLiteral("TABLE_NAME"));
        r.tableOrder = textOf(*nodes, QStringLiteral("TABLE_ORDER"));
        r.criteria = textOf(*nodes, QStringLiteral("TABLE_CRITERIA"));
        r.optional = flagOf(*nodes, QStringLiteral("Optional"));
        if (nodes->hasField(QStringLiteral("VER_FROM")))
            r.verFrom = nodes->value(QStringLiteral("VER_FROM"));
        if (nodes->hasField(QStringLiteral("VER_TO")))
            r.verTo = nodes->value(QStringLiteral("VER_TO"));
        r.convName = textOf(*nodes, QStringLiteral("CONV_NAME"));
        r.skipByProcessor = flagOf(*nodes, QStringLiteral("PROCESS_REC_SKIP"));
        m_nodeRows.push_back(r);
    }
    for (; !keys->isEOF(); keys->moveNext()) {
        KeyRow k {textOf(*keys, QStringLiteral("TABLE_FIELD_NAME")), textOf(*keys, QStringLiteral("TABLE_FIELD_TYPE")),
                  textOf(*keys, QStringLiteral("PARENT_NODE_KEY_NAME")), intOf(*keys, QStringLiteral("MEMO_KEY_ID"))};
        // A key takes its value either from a field of the parent element or from a remembered
        // memo value; a row with neither, or without a field name, is left out.
        if (!k.field.isEmpty() && (!k.parentKey.isEmpty() || k.memoKey != 0))
            m_keys[intOf(*keys, QStringLiteral("NODE_ID"))].push_back(k);
    }
    if (!m_nodeKeysMemo.isEmpty()) {
        std::unique_ptr<Recordset> memo = Recordset::open(sys, QStringLiteral("SELECT * FROM ") + m_nodeKeysMemo, Recordset::Snapshot);
        if (!memo) {
            report(place);
            return false;
        }
        for (; !memo->isEOF(); memo->moveNext())
            m_memoRows[intOf(*memo, QStringLiteral("NODE_ID"))].push_back(
                {intOf(*memo, QStringLiteral("MEMO_KEY_ID")), textOf(*memo, QStringLiteral("TABLE_FIELD_NAME"))});
    }
    return true;
}

QString clsExportToXML::sourceName(const QString &table) const { return m_info->sTableNamesPrefix + table; }

// Each source (table, order) is read once, filtered to the document; the nodes work on clones.
bool clsExportToXML::openSourceRecordsets()
{
    Database &src = *m_info->dbSrc;
    for (const NodeRow &row : m_nodeRows) {
        // Rows that share table and sort order share one recordset; the same table in another
        // order gets its own.
        if (row.table.isEmpty() || m_sources.contains(row.sourceKey()))
            continue;
        const QString name = sourceName(row.table);
        if (!src.tableExists(name)) {
            // A missing source is tolerated for an optional row, and applies() tests such rows
            // again before they are exported. The enabled flag is not consulted here, so the table
            // of a disabled row must exist as well.
            if (row.optional)
                continue;
            PendingError::set(3078, QStringLiteral("Источник данных не найден: ") + name);
            report(QStringLiteral("ExportToXML.OpenSourceRecordsets"));
            return false;
        }
        QString sql = QStringLiteral("SELECT * FROM ") + name;
        QString condition = m_info->sCommonTableCriteriaTemplate;
        // The placeholder receives the prefixed name: with the prefix "v_" and the table GOODS,
        // "[TABLE_NAME].ID = 5" becomes "v_GOODS.ID = 5".
        condition.replace(QStringLiteral("[TABLE_NAME]"), name, Qt::CaseInsensitive);
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
        if (!row.tableOrder.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + row.tableOrder;
        std::unique_ptr<Recordset> rs = Recordset::open(src, sql, Recordset::Dynaset);
        if (!rs) {
            report(QStringLiteral("ExportToXML.OpenSourceRecordsets"));
            return false;
        }
        m_sources.insert(row.sourceKey(), std::shared_ptr<Recordset>(rs.release()));
    }
    return true;
}

bool clsExportToXML::buildDocument()
{
    m_doc = xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"));
    const QByteArray rootName = m_info->sRootNodeName.toUtf8();
    xmlNodePtr root = xmlNewDocNode(m_doc, nullptr, reinterpret_cast<const xmlChar *>(rootName.constData()), nullptr);
    xmlDocSetRootElement(m_doc, root);
    // The namespace declarations of the root are its namespaces; the rest are plain attributes.
    for (const auto &attr : m_info->arrRootAttributes) {
        const QByteArray value = attr.second.toUtf8();
        const auto v = reinterpret_cast<const xmlChar *>(value.constData());
        if (attr.first == QLatin1String("xmlns")) {
            // The root was created without a namespace, so the default one has to be set on it as
            // well as declared. The prefixed ones below are just declared for later use.
            xmlSetNs(root, xmlNewNs(root, v, nullptr));
        } else if (attr.first.startsWith(QLatin1String("xmlns:"))) {
            const QByteArray prefix = attr.first.mid(6).toUtf8();
            xmlNewNs(root, v, reinterpret_cast<const xmlChar *>(prefix.constData()));
        } else {
            const QByteArray name = attr.first.toUtf8();
            xmlSetProp(root, reinterpret_cast<const xmlChar *>(name.constData()), v);
        }
    }
    std::vector<int> top;
    // Each id is collected once, because exportNode goes through all rows with that id; a repeated
    // id would write them twice.
    for (const NodeRow &row : m_nodeRows)
        if ((row.parentNull || row.parent == 0) && std::find(top.begin(), top.end(), row.id) == top.end())
            top.push_back(row.id);
    if (top.empty())
        top.push_back(0);
    for (int id : top)
        if (!exportNode(id, root))
            return false;
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, m_doc, root, 0, 0);
    QByteArray body(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    // Puts neighbouring tags on separate lines. libxml2 escapes angle brackets inside text, so the
    // pair is found between tags and the values stay unchanged.
    body.replace("><", ">\r\n<");
    m_lastText = "<?xml version='1.0' encoding='" + m_info->sEncoding.toLatin1() + "'?>\r\n" + body + "\r\n";
    // A root without child elements counts as success, but no file is written; the text is still
    // kept in m_lastText.
    if (!root->children)
        return true;
    QFile file(m_info->sFileName);
    // A short write counts as a failure, just like a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m_lastText) != m_lastText.size()) {
        PendingError::set(3043, file.errorString() + QStringLiteral(": ") + m_info->sFileName);
        report(QStringLiteral("ExportToXML.Export"));
        return false;
    }
    return true;
}

bool clsExportToXML::applies(const NodeRow &row) const
{
    if (row.optional && !m_info->dbSrc->isTable(sourceName(row.table)))
        return false;
    return boundApplies(row.verFrom, row.verTo, m_info->iVersionValue);
}

// Several template rows may carry the same node id, for instance with different version ranges.
// Those that are enabled, have a table and apply to the version are exported in template order.
bool clsExportToXML::exportNode(int nodeId, xmlNodePtr parent)
{
    for (const NodeRow &row : m_nodeRows) {
        if (row.id != nodeId || !row.enabled || row.table.isEmpty() || !applies(row))
            continue;
        if (!exportRow(row, parent))
            return false;
    }
    return true;
}

bool clsExportToXML::exportRow(const NodeRow &row, xmlNodePtr parent)
{
    // Elements are made in place, in the order they are written, and dropped again when they stay empty.
    const bool ownGroup = m_info->bRecordsAsTableChildren && !row.name.isEmpty();
    // With bRecordsAsTableChildren a row named GOODS makes one GOODS element holding a GOODS_ITEM
    // for each record; without it, each record becomes a GOODS element directly under the parent.
    // A row without a name writes its fields into the parent itself.
    xmlNodePtr group = ownGroup ? addElement(parent, row.name) : parent;
    if (!group)
        return false;
    QString condition;
    // The key values are read from the parent element, so its fields must have been written by
    // now; the loop below keeps to this by writing a record's fields before visiting its children.
    std::unique_ptr<Recordset> source = initRsSource(row, parent, condition);
    if (!source)
        return false;
    std::vector<int> children;
    for (const NodeRow &child : m_nodeRows)
        if (!child.parentNull && child.parent == row.id && child.enabled && !child.table.isEmpty()
            && std::find(children.begin(), children.end(), child.id) == children.end())
            children.push_back(child.id);
    mdlXMLUtilsCommon::XmlWriteOptions options;
    options.nodeNotAttribute = m_info->bFieldIsNodeButAttribute;
    options.skipEmpty = m_info->bSkipNullFields;
    options.dateFormat = m_info->sDateFormat;
    options.upperCase = m_info->bTextToUpperCase;
    options.lineBreaksToBlanks = m_info->bRemoveCRLFFromText;
    options.tabsToBlanks = true;
    mdlXMLUtilsCommon::XmlFieldMap map;
    // The mapping name "#" makes the record a bare container: its fields are not written, but its
    // children are. Another name without a usable map leaves map.rows null.
    if (row.convName != QLatin1String("#")) {
        map.rows = fieldMap(row.convName);
        map.sourceColumn = m_info->sConvDataFieldDB;
        map.xmlColumn = m_info->sConvDataFieldXML;
        map.specialColumn = m_info->sConvDataFieldSpecFieldFlag;
    }
    bool ok = true;
    // Without a condition the recordset is walked from start to end; with one, the matching rows
    // are visited by findFirst and findNext.
    bool found = condition.isEmpty() ? (source->moveFirst(), !source->isEOF()) : source->findFirst(condition) && !source->noMatch();
    while (ok && found) {
        // A skipped record leaves out its child nodes and its memo values too.
        const bool skip = row.skipByProcessor && m_info->objSpecConditionsProcessor
                       && m_info->objSpecConditionsProcessor->SkipRecordOnExport(m_doc, parent, row.name, row.convName, *source);
        if (!skip) {
            xmlNodePtr record = group;
            if (!row.name.isEmpty())
                record = addElement(group, m_info->bRecordsAsTableChildren ? row.name + QStringLiteral("_ITEM") : row.name);
            ok = record != nullptr;
            if (ok && row.convName != QLatin1String("#"))
                ok = mdlXMLUtilsCommon::WriteRecordFields(m_doc, record, *source, options, map, m_info->objSpecConditionsProcessor);
            // The memo values must be set before the children are visited, as their keys look them
            // up. The next record overwrites them, and they are removed after the loop so that
            // later nodes do not see them.
            for (const MemoRow &memo : m_memoRows.value(row.id))
                m_memo[memo.memoKey] = textOf(*source, memo.field);
            for (int child : children)
                if (ok && !exportNode(child, record))
                    ok = false;
            // Tested after the children have had their chance to add content. For an unnamed row
            // record and group are the same node, and dropIfEmpty leaves it alone.
            if (record)
                dropIfEmpty(group, record);
        }
        if (!ok)
            break;
        if (condition.isEmpty())
            found = source->moveNext() && !source->isEOF();
        else
            found = source->findNext(condition) && !source->noMatch();
        PendingError::clear(); // a failed find of the next row ends the visit quietly
    }
    for (const MemoRow &memo : m_memoRows.value(row.id))
        m_memo.remove(memo.memoKey);
    dropIfEmpty(parent, group);
    return ok;
}

// Returns a recordset of its own for this visit and fills condition with the filter the caller has
// to search by; an empty condition means all rows of the source.
std::unique_ptr<Recordset> clsExportToXML::initRsSource(const NodeRow &row, xmlNodePtr parent, QString &condition)
{
    condition.clear();
    const std::shared_ptr<Recordset> cached = m_sources.value(row.sourceKey());
    if (!cached) {
        PendingError::set(3078, QStringLiteral("Источник данных не найден: ") + sourceName(row.table));
        report(QStringLiteral("ExportToXML.InitRsSource"));
        return nullptr;
    }
    // A clone has its own position. A node can be visited again while another row still walks the
    // same source, and a shared cursor would lose that place.
    std::unique_ptr<Recordset> source = cached->clone();
    if (!source) {
        report(QStringLiteral("ExportToXML.InitRsSource"));
        return nullptr;
    }
    QString keys;
    if (!row.parentNull && row.parent > 0) {
        QStringList parts;
        for (const KeyRow &key : m_keys.value(row.id)) {
            const QString value = key.parentKey.isEmpty()
                                    ? m_memo.value(key.memoKey)
                                    : mdlXMLUtilsCommon::GetXmlNodeValue(parent, key.parentKey, m_info->bFieldIsNodeButAttribute).toString();
            bool missing = false;
            const QString literal = criteriaFor(key.type, value, missing);
            if (missing) {
                // One missing key value replaces the whole key filter with a condition that
                // matches nothing. Dropping just that key would let rows of other parents into
                // this record.
                parts = {QStringLiteral("(0 = 1)")};
                break;
            }
            parts << QLatin1Char('(') + key.field + QStringLiteral(" = ") + literal + QLatin1Char(')');
        }
        // Two numeric keys give, for example, "(ID = 5) AND (NUM = 2)". A child row without keys
        // gets no such filter and shows the same rows under each parent record.
        keys = parts.join(QStringLiteral(" AND "));
    } else if (!row.parentNull && row.parent == 0) {
        condition = m_info->sMasterTableCriteria;
    }
    QStringList all;
    if (!condition.isEmpty())
        all << QLatin1Char('(') + condition + QLatin1Char(')');
    // The criteria are copied before the replacement because the template row is reused for the
    // next visit. [WP] becomes the workplace as a quoted SQL text.
    if (!row.criteria.isEmpty())
        all << QLatin1Char('(') + QString(row.criteria).replace(QStringLiteral("[WP]"), zavUtilitiesDB::QuoteSqlText(m_info->sWorkPlace),
                                                                 Qt::CaseInsensitive)
                   + QLatin1Char(')');
    if (!keys.isEmpty())
        all << QLatin1Char('(') + keys + QLatin1Char(')');
    condition = all.join(QStringLiteral(" AND "));
    return source;
}

// Returns the rows that map columns to XML names, or null for no map. The recordset stays owned by
// m_maps, so the pointer is good until clearCaches.
Recordset *clsExportToXML::fieldMap(const QString &convName)
{
    if (convName.isEmpty())
        return nullptr;
    if (m_maps.contains(convName))
        return m_maps.value(convName).get();
    std::shared_ptr<Recordset> rows;
    Database &sys = *m_info->dbSys;
    if (sys.isTable(convName)) {
        QString sql = QStringLiteral("SELECT * FROM ") + convName;
        // A version below 1 switches the version filter off. For version 12 a row valid from 10
        // with no upper bound is kept, and a row valid from 13 is not.
        const int v = m_info->iVersionValue;
        QStringList bounds;
        if (v >= 1 && !m_info->sConvDataFieldVerFrom.isEmpty())
            bounds << QStringLiteral("(%1 IS NULL OR %1 = 0 OR %1 <= %2)").arg(m_info->sConvDataFieldVerFrom).arg(v);
        if (v >= 1 && !m_info->sConvDataFieldVerTo.isEmpty())
            bounds << QStringLiteral("(%1 IS NULL OR %1 = 0 OR %1 >= %2)").arg(m_info->sConvDataFieldVerTo).arg(v);
        if (!bounds.isEmpty())
            sql += QStringLiteral(" WHERE ") + bounds.join(QStringLiteral(" AND "));
        if (!m_info->sConvDataFieldNPP.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + m_info->sConvDataFieldNPP;
        std::unique_ptr<Recordset> rs = Recordset::open(sys, sql, Recordset::Snapshot);
        // A map without rows for the version counts as none: every column under its own name.
        if (rs && !rs->isEOF())
            rows.reset(rs.release());
        PendingError::clear();
    }
    // The absence of a map is stored as well, so the table is not looked up again for each record;
    // this is why the cache is tested with contains and not by its value.
    m_maps.insert(convName, rows);
    return rows.get();
}

xmlNodePtr clsExportToXML::addElement(xmlNodePtr parent, const QString &name)
{
    mdlXMLUtilsCommon::XmlWriteOptions options;
    // The element is created with an empty value, which skipEmpty would suppress.
    options.skipEmpty = false;
    if (!mdlXMLUtilsCommon::WriteXmlValue(m_doc, parent, QString(), DbTypes::Text, name, options))
        return nullptr;
    // Relies on the new element having been appended as the parent's last child.
    return xmlGetLastChild(parent);
}

void clsExportToXML::dropIfEmpty(xmlNodePtr parent, xmlNodePtr child)
{
    // The first test covers rows that wrote straight into the parent: without it the parent could
    // be removed while the caller still uses it. An element with a child or an attribute is kept.
    if (child == parent || !m_info->bRemoveEmptyNodes || child->children || child->properties)
        return;
    // Unlinking comes before freeing, or the parent would keep a pointer to released memory. The
    // caller must not use the child afterwards.
    xmlUnlinkNode(child);
    xmlFreeNode(child);
}
