#pragma once

#include "platform/converter/ConvUnit.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class Database;
class Recordset;

// The program as a unit of the XML converter: the converter reads a document
// as the rows of the archive tables it opens one after the other, and writes
// one as rows given to UpdateRow, parent first; the unit finds or adds the
// records, numbers a new document and fills the defaults of its header. It
// works on the archive, or on the external archive or the firms database when
// the converter's parameters say so. Every member that fails records the
// description, shows it when withDialogs is set and throws the unit failure.
class clsXMLConverterService : public IConvApp, public IAppDB
{
public:
    static constexpr const char *kSource = "QEN.clsXMLConverterService";

    clsXMLConverterService();
    ~clsXMLConverterService() override;
    clsXMLConverterService(const clsXMLConverterService &) = delete;
    clsXMLConverterService &operator=(const clsXMLConverterService &) = delete;

    // Rows written through UpdateRow become new documents.
    bool ModeAddNewOnly = false;
    // The kind of the last document header written; -1 before any.
    qint16 LastLoadedJournalId() const { return m_lastLoadedJournalId; }
    // The unit works on the firms database in place of the archive ("True"/"1"...).
    void setUseVrkArc(const QString &text);

    // The database the unit works on now; null when it is not open.
    Database *WorkingDatabase() const;
    // The rows written in one transfer are one transaction of the working
    // database, begun by the first row: kept (committed) when the converter
    // ends the transfer as done (CustomAction "transferEnd"), dropped when it
    // failed, was cancelled or the unit goes before it ended.
    void EndLoad(bool keep);
    bool IsLoading() const { return m_loadDb != nullptr; }

    // --- IConvApp ---
    ConvStatus GetUnitInfo(const QVariant &Params, QVariant &Results) override;
    ConvStatus GetDBInterf(const QVariant &Params, QVariant &Results, IAppDB *&dbInterf) override;
    ConvStatus SetParams(const QVariant &Params, QVariant &Results) override;
    ConvStatus IsReady() override;
    ConvStatus SelectDocument(const QVariant &Params, QVariant &Results) override;
    ConvStatus CustomAction(const QVariant &Params, QVariant &Results) override;

    // --- IAppDB ---
    ConvStatus OpenTable(const QString &TableName, const QVariant &Params, QVariant &Results) override;
    ConvStatus SetFilter(const QVariant &Filter, const QVariant &Params, QVariant &Results) override;
    ConvStatus GetFields(QVariant &Fields, const QVariant &Params, QVariant &Results) override;
    ConvStatus RowValues(QVariant &Values, const QVariant &Params, QVariant &Results) override;
    ConvStatus CloseTable(const QVariant &Params, QVariant &Results) override;
    ConvStatus UpdateRow(QVariant &Values, const QVariant &Params, QVariant &Results) override;

    // The value of the first row of a name/value list named so (letter case
    // ignored); unset when there is none or the value is no list.
    static QVariant GetParamByName(const QVariant &Params, const QString &Name);

private:
    struct Table;
    struct Shape;
    struct Keys;
    // A failure on its way out of a member.
    struct Thrown
    {
        ConvStatus status;
    };
    // Runs a member's body: success, or the failure it threw.
    static ConvStatus guarded(const std::function<void()> &body);
    [[noreturn]] void raise(quint32 code, const QString &description);

    // Records the failure of the operation (with the pending failure when one
    // is set), shows it when withDialogs and throws the unit failure.
    [[noreturn]] void fail(const QString &operation, const QString &context = QString());
    // Records and shows a failure without throwing.
    void record(const QString &operation, const QString &context = QString());
    [[noreturn]] void failSilently();

    void beginLoad();
    void connectToArc();
    bool openExternalArc();
    Database &database();
    Table &activeTable(const QString &operation);
    // Reads the active table's rows when they are not read yet; false at their end.
    bool atRow(Table &table);
    void narrow(Table &table, const QVariantList &filter);
    bool reopen(Table &table);

    void lUpdateRow(QVariantList &values);
    Keys indexFieldNames(Table &table);
    void indexFieldValues(const Table &table, const QVariantList &values, Keys &keys) const;
    bool indexFieldValuesFromMasterTable(const Table &table, Keys &keys);
    bool generateIndexFieldValues(const Table &table, Keys &keys);
    std::unique_ptr<Recordset> positionRecord(const Table &table, const Keys &keys, bool &added);
    void setRowValues(Table &table, Recordset &record, bool added, const QVariantList &values, const Keys &keys);
    void returnRowValues(Table &table, Recordset &record, QVariantList &values);

    bool m_withDialogs = true;
    qint32 m_stateWinHandle = 0;
    qint32 m_parentWinHandle = 0;
    bool m_useExternalArc = false;
    bool m_useVrkArc = false;
    QString m_schemeId;
    int m_schemeJournal = -1;
    std::vector<std::unique_ptr<Table>> m_tables;
    // What the unit has read of the tables' structure, by database and table name.
    QHash<QString, std::shared_ptr<Shape>> m_shapes;
    QString m_description;
    qint16 m_lastLoadedJournalId = -1;
    Database *m_loadDb = nullptr;
    quint64 m_loadSerial = 0;
};
