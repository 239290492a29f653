#pragma once

#include <QString>
#include <QStringList>

#include <array>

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
    // open database that holds it (nullptr when no open database has that name).
    struct Query
    {
        QString name;
        Database *database = nullptr;
    };
    QList<Query> Queries; // Queries[0] is query 1
    short QueryCount = 0;
};

inline constexpr int kReportCatalogueSize = 39;
extern std::array<ReportInfo, kReportCatalogueSize> gReportCatalogue;

// (Re)loads the whole catalogue from the system database.
void InitReports();
// Loads entry index into gReports (nothing when it is already loaded); the form
// number is the print dialog's (1: additional sheets, one slot more for the currency).
void SetupRptObject(int index, int formNumber);
// Fills the entry's query parameters and opens its recordsets into gReports'
// rptRS from 1; the key defaults to the current document's archive number.
void BindReportQueries(int index, const QString &key = QString());
