#pragma once

#include <QString>
#include <QStringList>

#include "printing/host/PrintJob.h"

#include <array>
#include <optional>

class Database;

// One printed form of the catalogue (ReportsInfo_Main and ReportsInfo_Queries of
// the system database), entries 0 to 38 for the report ids 200 to 238.
struct ReportInfo
{
    QString Title;
    bool IsEnabled = false;
    QString JEPName;
    QString LYDName;
    bool ToArc = false;
    QString KeyField;
    // The entry's stored queries in catalogue order: the query's name and the
    // open database that holds it (nullptr when no open database has that name
    // or the query is not stored there; the slot then stays empty when bound).
    struct Query
    {
        QString name;
        QString alterBase; // the database's file name as the catalogue gives it; "" for the archive
        Database *database = nullptr;
        quint64 serial = 0; // the database's opening, so that a closed one is never used
    };
    QList<Query> Queries; // Queries[0] is query 1
    short QueryCount = 0;
};

inline constexpr int kReportCatalogueSize = 39;
inline constexpr int kFirstReportId = 200;
extern std::array<ReportInfo, kReportCatalogueSize> gReportCatalogue;

// (Re)loads the whole catalogue from the system database.
void InitReports();
// The print job of entry index with its recordset slots empty; the form number is the print
// dialog's (1: additional sheets, one slot more for the currency). nullopt, said to the user, for
// an index out of the catalogue.
std::optional<PrintJob> ReportJob(int index, int formNumber);
// Fills the entry's query parameters and opens its recordsets into the job's slots from 1; the
// key defaults to the current document's archive number. A query that cannot be opened is said
// and leaves its slot empty.
void BindReportQueries(PrintJob &job, int index, const QString &key = QString());

// The first open database whose file name, compared upper-cased, is fileName
// ("VRK.MDB" also names VRK.db); nullptr when none is open.
Database *OpenDatabaseNamed(const QString &fileName);
