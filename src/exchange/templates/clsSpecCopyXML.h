#pragma once

#include "exchange/templates/clsExportToXML.h"

#include <functional>

// The values of the customs documents that no column holds: fixed codes,
// parts of a registration number, dates cut out of document texts, the
// generated document ids. Rules are keyed by the record element's and the
// field's names as the templates write them ("ESADout_CUPrecedingDocument.G40CODE").
class clsSpecCopyXML : public XmlSpecialValues
{
public:
    bool bMultiFolderMode = false;
    bool bED2Mode = false;
    QString sLastLoadedND;
    // Texts in capitals (the configuration's upper-case option for exchange texts).
    bool bUpperCase = false;
    // The numeric version of the customs album the document is written for.
    int iVersionValue = 0;
    // The maker of new document ids: upper-case GUIDs without braces.
    std::function<QString()> newGuid;
    // The archive whose AllDocuments rows keep the ids of a declaration written.
    Database *dbArchive = nullptr;

    clsSpecCopyXML();

    QVariant GenerateFieldValueOnExport(xmlDocPtr doc, xmlNodePtr recordNode, Recordset &source, const QString &dbFieldName,
                                        const QString &xmlFieldName, int &fieldType) override;
    bool SkipRecordOnExport(xmlDocPtr doc, xmlNodePtr parentNode, const QString &nodeName, const QString &convName,
                            Recordset &source) override;

    // Every record.field key the rules answer, per root (for the check of the templates).
    static QStringList RuleKeys(const QString &rootName);
    // The rule key of a value: root, record and field local names in capitals, joined by ".".
    static QString RuleKey(const QString &root, const QString &record, const QString &field);

private:
    QVariant esadValue(const QString &key, Recordset &source, int &type);
    QVariant tirValue(const QString &key, Recordset &source, int &type);
    void generateDocumentId(const QString &key, xmlDocPtr doc, xmlNodePtr record, Recordset &source);
    QString cutToField(QString value, const QString &xmlFieldName) const;
};
