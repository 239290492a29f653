/*
 * Keeps the printed forms in one fixed table and turns an entry into a print job. InitReports
 * empties the table, loads the main rows, then adds the stored queries to the entries those rows
 * enabled; each query is tied to its open database at that moment, so the databases must be open
 * first. ReportJob copies an entry into a job with empty slots, and BindReportQueries opens the
 * queries into them. What fails on the way is shown to the user, and a query that fails leaves its
 * slot empty.
 */
#include "printing/catalogue/ReportCatalogue.h"

#include "documents/kinds/mdlButtonsDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbFailure.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QFileInfo>
#include <QHash>

#include <memory>

std::array<ReportInfo, kReportCatalogueSize> gReportCatalogue;

namespace {

const QString kInitPlace = QStringLiteral("InitReports");
const QString kBindPlace = QStringLiteral("BindReportQueries");

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// The file name part of a name that may carry a folder of either separator.
QString bareFileName(const QString &name)
{
    // "FORMS\VRK.MDB" gives "VRK.MDB". Without a separator lastIndexOf answers -1, so mid starts
    // at 0 and keeps the whole name.
    QString n = name.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
}

// One row of ReportsInfo_Main or ReportsInfo_Queries, read whole as a snapshot.
std::unique_ptr<Recordset> openSnapshot(Database &db, const QString &sql)
{
    auto rs = Recordset::open(db, sql, Recordset::Snapshot);
    if (!rs || !rs->isOpen()) {
        ErrorHandle::ShowPendingError(kInitPlace);
        return nullptr;
    }
    return rs;
}

// The query list's order by the columns the table has.
QString queryListSql(const Database &db)
{
    // The row order decides which query becomes number 1, 2 and so on. Only columns found in the
    // table go into ORDER BY, since naming an absent one would make the whole SELECT fail.
    bool hasQueryId = false;
    bool hasCounter = false;
    for (const DbTypes::FieldInfo &f : db.columns(QStringLiteral("ReportsInfo_Queries"))) {
        hasQueryId = hasQueryId || f.name.compare(QLatin1String("QueryId"), Qt::CaseInsensitive) == 0;
        hasCounter = hasCounter || f.name.compare(QLatin1String("Counter"), Qt::CaseInsensitive) == 0;
    }
    QString sql = QStringLiteral("SELECT * FROM ReportsInfo_Queries");
    if (hasQueryId)
        sql += hasCounter ? QStringLiteral(" ORDER BY QueryId, Counter") : QStringLiteral(" ORDER BY QueryId");
    return sql;
}

void loadEntry(ReportInfo &entry, const Recordset &rs)
{
    // No flag column is read: having a row in the main table is what enables an entry.
    entry.IsEnabled = true;
    entry.Title = textOf(rs.value(QStringLiteral("Title")));
    entry.JEPName = textOf(rs.value(QStringLiteral("JEPName")));
    entry.LYDName = textOf(rs.value(QStringLiteral("LYDName")));
    const QVariant toArc = rs.value(QStringLiteral("ToArc"));
    entry.ToArc = !toArc.isNull() && toArc.toBool();
    entry.KeyField = textOf(rs.value(QStringLiteral("KeyField")));
}

// The entries of the main table; of two rows with one ReportId the first counts.
void loadMainTable(Database &system)
{
    const auto rs = openSnapshot(system, QStringLiteral("SELECT * FROM ReportsInfo_Main"));
    if (!rs)
        return;
    QList<bool> seen(kReportCatalogueSize, false);
    for (; !rs->isEOF(); rs->moveNext()) {
        // Id 200 gives 0 and id 238 gives 38. A null id reads as 0 and gives -200, which the range
        // test skips.
        const int index = rs->value(QStringLiteral("ReportId")).toInt() - kFirstReportId;
        if (index < 0 || index >= kReportCatalogueSize || seen[index])
            continue;
        seen[index] = true;
        loadEntry(gReportCatalogue[index], *rs);
    }
    // Entries read before the error stay loaded.
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError(kInitPlace);
}

ReportInfo::Query queryOf(const QString &name, const QString &alterBase)
{
    ReportInfo::Query q;
    q.name = name;
    q.alterBase = alterBase;
    // A blank base name means the archive. The database is looked up now and kept with its serial;
    // if it is not found, the query is still returned without one, so that the queries after it
    // keep their numbers.
    Database *db = alterBase.isEmpty() ? gArchiveDb.get() : OpenDatabaseNamed(alterBase);
    if (db && db->isOpen() && db->queryExists(name)) {
        q.database = db;
        q.serial = db->serial();
    }
    return q;
}

// The stored queries of the enabled entries, in the list's order.
void loadQueryList(Database &system)
{
    const auto rs = openSnapshot(system, queryListSql(system));
    if (!rs)
        return;
    for (; !rs->isEOF(); rs->moveNext()) {
        const int index = rs->value(QStringLiteral("ReportId")).toInt() - kFirstReportId;
        // Reads IsEnabled, so the main table must be loaded before this list.
        if (index < 0 || index >= kReportCatalogueSize || !gReportCatalogue[index].IsEnabled)
            continue;
        ReportInfo &entry = gReportCatalogue[index];
        entry.Queries << queryOf(textOf(rs->value(QStringLiteral("QueryName"))),
                                 textOf(rs->value(QStringLiteral("AlterBase"))));
        entry.QueryCount = short(entry.Queries.size());
    }
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError(kInitPlace);
}

// The value of a parameter of a catalogue query, by its name.
QVariant parameterValue(const QString &name, const QString &key)
{
    QString bare = name.trimmed();
    // Brackets are only SQL notation: "[WP]" and "wp" both mean the workplace.
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    if (bare.compare(QLatin1String("WP"), Qt::CaseInsensitive) == 0)
        return gWorkPlace;
    // No form of this program holds a deal passport: its identifier stays unset.
    if (bare.compare(QLatin1String("IDENT"), Qt::CaseInsensitive) == 0)
        return QVariant();
    // Any other name gets the key, whatever the parameter is called.
    return key;
}

// Opens query j of the entry into slot j of the job; a query that is not
// there, or fails, leaves its slot empty (never the rows of an earlier binding)
// and says so.
void bindQuery(PrintJob &job, const ReportInfo::Query &query, int j, const QString &key)
{
    job.setRows(j, nullptr);
    // The pointer dates from the loading of the catalogue; the serial tells whether that same
    // opening still stands, so a database closed since then is not used.
    Database *db = Database::ifStillOpen(query.database, query.serial);
    if (!db || !db->queryExists(query.name)) {
        DbFailure::raise(3265, query.database || query.alterBase.isEmpty()
                                   ? QStringLiteral("Запрос '%1' не найден.").arg(query.name)
                                   : QStringLiteral("Запрос '%1' не найден: база данных '%2' не открыта.")
                                         .arg(query.name, query.alterBase));
        ErrorHandle::ShowPendingError(kBindPlace);
        return;
    }
    const QString sql = db->querySql(query.name);
    // Values are bound by position, so they are gathered in the order in which the translator
    // lists the parameters.
    QVariantList values;
    for (const QString &name : JetSql::translate(sql).parameters)
        values << parameterValue(name, key);
    auto rs = Recordset::open(*db, sql, Recordset::Snapshot, values);
    if (!rs || !rs->isOpen()) {
        ErrorHandle::ShowPendingError(kBindPlace + QStringLiteral(" (") + query.name + QLatin1Char(')'));
        return;
    }
    job.setRows(j, std::move(rs));
}

} // namespace

Database *OpenDatabaseNamed(const QString &fileName)
{
    const QString wanted = bareFileName(fileName).toUpper();
    if (wanted.isEmpty())
        return nullptr;
    const QString asDb = QFileInfo(wanted).completeBaseName() + QStringLiteral(".DB");
    for (Database *db : Database::openDatabases()) {
        if (!db || !db->isOpen())
            continue;
        // The folder is left out of the comparison, so of two open databases with the same file
        // name the first one listed is taken.
        const QString name = QFileInfo(db->fileName()).fileName().toUpper();
        if (name == wanted || name == asDb)
            return db;
    }
    return nullptr;
}

void InitReports()
{
    // Cleared before the database test, so that a failed reload leaves every entry disabled
    // instead of keeping old entries and their database pointers.
    gReportCatalogue.fill(ReportInfo {});
    if (!gSystemDb || !gSystemDb->isOpen()) {
        PendingError::set(3420, QStringLiteral("Системная база данных не открыта."));
        ErrorHandle::ShowPendingError(kInitPlace);
        return;
    }
    loadMainTable(*gSystemDb);
    loadQueryList(*gSystemDb);
}

std::optional<PrintJob> ReportJob(int index, int formNumber)
{
    if (index < 0 || index >= kReportCatalogueSize) {
        PendingError::set(9, QStringLiteral("Индекс выходит за пределы допустимого диапазона."));
        ErrorHandle::ShowErrorMessage(QStringLiteral("SetupRptObject(") + QString::number(index) + QLatin1Char(')'));
        // The user has seen the message; if the error stayed set, a later check would take it for
        // a failure of its own step.
        PendingError::clear();
        return std::nullopt;
    }
    const ReportInfo &entry = gReportCatalogue[index];
    PrintJob job;
    // Holds the catalogue index from 0 to 38, not the id from 200 up.
    job.ReportId = short(index);
    job.Title = entry.Title;
    job.ReportFile = entry.JEPName;
    job.FormFile = entry.LYDName;
    job.KeepsViews = entry.ToArc;
    job.KeyField = entry.KeyField;
    // The additional sheets get one slot more, for the currency recordset of the print dialog.
    job.setCount(formNumber == 1 ? entry.QueryCount + 1 : entry.QueryCount);
    return job;
}

void BindReportQueries(PrintJob &job, int index, const QString &key)
{
    // An entry out of the catalogue has no query list: nothing to bind.
    if (index < 0 || index >= kReportCatalogueSize || gReportCatalogue[index].QueryCount < 1)
        return;
    // Only a null key falls back to the current document; an empty but non-null string is bound as
    // given.
    const QString nd = key.isNull() ? mdlButtons::CurrentNd() : key;
    const ReportInfo &entry = gReportCatalogue[index];
    // Slots count from 1 and the list from 0, so query j sits at j - 1. The extra slot of the
    // additional sheets lies beyond this loop and is filled by the print dialog.
    for (int j = 1; j <= entry.QueryCount && j <= entry.Queries.size(); ++j)
        bindQuery(job, entry.Queries.at(j - 1), j, nd);
}
