#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "exchange/xml/mdlXMLUtilsCommon.h"

#include <memory>
#include <vector>

class Database;
class Recordset;

// What the engine asks of the special values of a document: the value of a
// field no column holds, and whether a record is left out.
class XmlSpecialValues : public mdlXMLUtilsCommon::XmlExportSpecialProcessor
{
public:
    virtual bool SkipRecordOnExport(xmlDocPtr doc, xmlNodePtr parentNode, const QString &nodeName,
                                    const QString &convName, Recordset &source) = 0;
};

// The export conditions of one customs document.
struct clsExportToXMLInfo
{
    QString sFileName;
    Database *dbSrc = nullptr;
    Database *dbSys = nullptr;
    int iVersionValue = 0;
    QString sTableNamesPrefix;
    QString sMasterTableCriteria;
    QString sCommonTableCriteriaTemplate;
    // The workplace whose rows of the buffer tables a node's condition takes ("[WP]" in TABLE_CRITERIA).
    QString sWorkPlace;
    QString sEncoding = QStringLiteral("windows-1251");
    QString sRootNodeName = QStringLiteral("PACKAGE");
    QList<QPair<QString, QString>> arrRootAttributes;
    bool bRecordsAsTableChildren = true;
    bool bFieldIsNodeButAttribute = true;
    bool bSkipNullFields = true;
    QString sDateFormat;
    bool bTextToUpperCase = false;
    bool bRemoveCRLFFromText = false;
    bool bRemoveEmptyNodes = false;
    QString sConvDataFieldDB = QStringLiteral("DB_FIELD");
    QString sConvDataFieldXML = QStringLiteral("XML_FIELD");
    QString sConvDataFieldSpecFieldFlag;
    QString sConvDataFieldNPP;
    QString sConvDataFieldVerFrom;
    QString sConvDataFieldVerTo;
    XmlSpecialValues *objSpecConditionsProcessor = nullptr;
};

// Builds one customs XML document of one type from the template tables and
// the rows of one document, and saves it.
class clsExportToXML
{
public:
    clsExportToXML();
    ~clsExportToXML();

    bool InitSysTables(const QString &nodes, const QString &nodeKeys, const QString &nodeKeysMemo);
    bool Valid() const { return m_valid; }
    bool Export(const clsExportToXMLInfo *info);

    // The text of the last document built, as saved (also when it was not saved).
    QByteArray lastText() const { return m_lastText; }

private:
    struct NodeRow;
    struct KeyRow
    {
        QString field;
        QString type;
        QString parentKey;
        int memoKey = 0;
    };
    struct MemoRow
    {
        int memoKey = 0;
        QString field;
    };

    bool readTemplates();
    bool openSourceRecordsets();
    bool buildDocument();
    bool exportNode(int nodeId, xmlNodePtr parent);
    bool exportRow(const NodeRow &row, xmlNodePtr parent);
    std::unique_ptr<Recordset> initRsSource(const NodeRow &row, xmlNodePtr parent, QString &condition);
    Recordset *fieldMap(const QString &convName);
    xmlNodePtr addElement(xmlNodePtr parent, const QString &name);
    void dropIfEmpty(xmlNodePtr parent, xmlNodePtr child);
    bool applies(const NodeRow &row) const;
    QString sourceName(const QString &table) const;
    void clearCaches();

    QString m_nodes, m_nodeKeys, m_nodeKeysMemo;
    bool m_valid = false;
    const clsExportToXMLInfo *m_info = nullptr;
    xmlDocPtr m_doc = nullptr;
    std::vector<NodeRow> m_nodeRows;
    QHash<int, std::vector<KeyRow>> m_keys;
    QHash<int, std::vector<MemoRow>> m_memoRows;
    QHash<int, QString> m_memo;
    QHash<QString, std::shared_ptr<Recordset>> m_sources;
    QHash<QString, std::shared_ptr<Recordset>> m_maps;
    QByteArray m_lastText;
};
