#pragma once

// The goods lists, the inspection act and the TIR carnet voucher as they ship: their files in the
// print tree, their catalogue rows and stored queries, an archive made from the template with a
// transit declaration and a TIR carnet in it, and a host that answers the engine from the
// entry's stored queries opened on that archive.

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "platform/printprocessor/DispJep.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace PrintData {

// resources/ of the source tree.
QString resources();
QString reportFolder();
QString formFolder();

// A catalogue row of SYSQEN (entry = ReportId - 200) with its queries in QueryId order.
struct Entry
{
    bool found = false;
    QString title, report, form, keyField;
    bool toArc = false;
    QStringList queries;
};
Entry catalogueEntry(int entry);

// Runs a fill query of the archive as the print code does: each placeholder ([WP],
// [DclNumber], [G15C], [G17C], [G317C]) a bound parameter holding its value.
bool runFill(Database &db, const QString &queryName, const QMap<QString, QString> &placeholders);

// An archive from the template in folder, with a declaration of `goods` items, a TIR carnet of two
// and an IE015 declaration of two.
class Archive
{
public:
    Archive(const QString &folder, int goods);
    Database db;
    bool ok = false;
    static QString declarationNd() { return QStringLiteral("01-000001-01"); }
    static QString carnetNd() { return QStringLiteral("01-000002-01"); }
    static QString ie015Id() { return QStringLiteral("IE015-000003"); }
};

// The engine's host: recordset n is the entry's n-th stored query, its parameters bound as the
// catalogue binds them (WP the workplace, any other the archive number).
class ArchiveRequests : public PrintRequests
{
public:
    ArchiveRequests(Database &db, const QString &answerFolder) : m_db(db), m_folder(answerFolder) {}

    bool bind(const QStringList &queries, const QString &nd, const QString &workplace);
    QString formPath;
    QHash<QString, QString> options;     // GetRegString values by name; others give their default
    QHash<QString, QString> countries;   // GetNSIInfo answers by table and code: "OKSMT|276"
    QStringList unknown;                 // requests this host does not serve
    QString failure;                     // the query that could not be opened, and why

    void Request(RequestCall &call) override;

private:
    Recordset *recordset(int n) const;
    void fieldValue(RequestCall &call, Recordset &rs, const QString &field);
    void formattedValue(RequestCall &call, Recordset &rs, const QString &field, const QString &format);
    QString answerFile(const QString &text) const;

    Database &m_db;
    QString m_folder;
    std::vector<std::unique_ptr<Recordset>> m_recordsets;
};

// A print folder holding the shipped reports and forms, and the engine started on it.
class PrintFolder
{
public:
    explicit PrintFolder(const QString &folder);
    QString rpt, lyd;
    bool ok = false;
    DispJep engine;
    // Runs a report of the print folder and answers true when the engine built its sheets.
    bool run(const QString &report, ArchiveRequests &requests);
    QString text(int page, const QString &field) const;
};

} // namespace PrintData
