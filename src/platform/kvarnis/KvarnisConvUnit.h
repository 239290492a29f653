#pragma once

#include "platform/converter/ConvUnit.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Database;
class SqliteStatement;

// The declaration product's converter unit ("Kvarnis.clsXMLConverterService")
// over the product's own small database of declarations: the headers in
// KVDECL, their goods in KVGOODS (scheme "kvlb"). It reads its documents
// table by table as the converter asks and writes the rows it is given, a
// header without a number numbered "KV/" and six digits. The product marks
// the documents the user chose in its window; SelectDocument hands those over.
class KvarnisConvUnit : public IConvApp, public IAppDB
{
public:
    static constexpr const char *kProgId = "Kvarnis.clsXMLConverterService";
    static constexpr const char *kSchemeId = "kvlb";

    // The database file is made with its tables when missing; schemesFolder
    // (ending in "/") holds kvlb.xsd.
    KvarnisConvUnit(const QString &databaseFile, const QString &schemesFolder);
    ~KvarnisConvUnit() override;

    bool isOpen() const;
    Database &database();
    // The declarations the user marked in the product's window.
    void setMarked(const QStringList &numbers) { m_marked = numbers; }
    // The unit is still starting for this long after its creation: IsReady fails until then.
    void setStartingFor(int msecs) { m_startingMsecs = msecs; }

    ConvStatus GetUnitInfo(const QVariant &Params, QVariant &Results) override;
    ConvStatus GetDBInterf(const QVariant &Params, QVariant &Results, IAppDB *&dbInterf) override;
    ConvStatus SetParams(const QVariant &Params, QVariant &Results) override;
    ConvStatus IsReady() override;
    ConvStatus SelectDocument(const QVariant &Params, QVariant &Results) override;
    ConvStatus CustomAction(const QVariant &Params, QVariant &Results) override;

    ConvStatus OpenTable(const QString &TableName, const QVariant &Params, QVariant &Results) override;
    ConvStatus SetFilter(const QVariant &Filter, const QVariant &Params, QVariant &Results) override;
    ConvStatus GetFields(QVariant &Fields, const QVariant &Params, QVariant &Results) override;
    ConvStatus RowValues(QVariant &Values, const QVariant &Params, QVariant &Results) override;
    ConvStatus CloseTable(const QVariant &Params, QVariant &Results) override;
    ConvStatus UpdateRow(QVariant &Values, const QVariant &Params, QVariant &Results) override;

private:
    struct Table;
    ConvStatus failure(const QString &description) const;
    Table *active();
    bool readRows(Table &table);
    QString newNumber();

    std::unique_ptr<Database> m_db;
    QString m_schemesFolder;
    QStringList m_marked;
    int m_startingMsecs = 0;
    QElapsedTimer m_created;
    std::vector<std::unique_ptr<Table>> m_tables;
};
