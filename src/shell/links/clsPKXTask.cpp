/*
 * Builds the task database that a run of the package engine works from. The caller fills the
 * public fields and the base and criteria setters first, then calls Prepare, which makes a new
 * working copy and edits its GLOBAL_INF and SRC_INF tables. The SRC_INF steps build on each other:
 * the INCLUDED flags are reset, set to defaults and narrowed, and then criteria are written to the
 * rows still included. The finished file is found through ResultTaskFile.
 */
#include "shell/links/clsPKXTask.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/commands/SchemaTemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kPlace = QStringLiteral("clsPKXTask.Prepare");

QString sqlText(const QString &text) { return zavUtilitiesDB::QuoteSqlText(text); }

QString replacedIgnoringCase(QString sql, const QString &what, const QString &with)
{
    return sql.replace(what, with, Qt::CaseInsensitive);
}

} // namespace

void clsPKXTask::SetSrcBaseInfo(const QString &sPath, const QString &sName, qint32 eType) { m_src = {sPath, sName, eType}; }

void clsPKXTask::SetDstBaseInfo(const QString &sPath, const QString &sName, qint32 eType) { m_dst = {sPath, sName, eType}; }

void clsPKXTask::AddCriteria(const QString &sTableGroup, const QString &sCriteria) { m_criteria.append({sTableGroup, sCriteria}); }

// Folder and name are joined without a separator, so the folder text must end with one. Workplace
// 3 gets TQEN3.db, and each Prepare at that workplace replaces the same file.
QString clsPKXTask::ResultTaskFile() const
{
    return Utilities::SystemDataDirectory() + QStringLiteral("TQEN") + AppDatabases::workPlace() + QStringLiteral(".db");
}

QString clsPKXTask::TemplateFile() const
{
    return Database::resolveFile(Utilities::SystemDataDirectory() + SourceTaskFile);
}

bool clsPKXTask::fillGlobalInf(Database &db)
{
    // The values are matched to the columns by position, so both lists must change together.
    const QString sql = QStringLiteral("INSERT INTO GLOBAL_INF (SrcPath, SrcName, SrcType, DstPath, DstName, DstType, "
                                       "SrcInfId, ConvId, ThroughPackage, Active) VALUES (")
                        + QStringList {sqlText(m_src.path), sqlText(m_src.name), QString::number(m_src.type),
                                       sqlText(m_dst.path), sqlText(m_dst.name), QString::number(m_dst.type),
                                       QString::number(SourceId), QString::number(ConverterId),
                                       ThroughPackage ? QStringLiteral("True") : QStringLiteral("False"),
                                       QStringLiteral("True")}
                              .join(QLatin1Char(','))
                        + QLatin1Char(')');
    return zavUtilitiesDB::ExecuteSqlSafe(db, sql, kPlace);
}

// Runs a query stored in the task database after replacing its placeholders in the text, ignoring
// case. An empty table list means there is nothing to narrow and counts as success; an empty query
// text counts as failure.
bool clsPKXTask::turnOff(Database &db, const QString &query, const QString &placeholder, const QString &tables)
{
    if (tables.isEmpty())
        return true;
    QString sql = db.querySql(query);
    sql = replacedIgnoringCase(sql, placeholder, tables);
    sql = replacedIgnoringCase(sql, QStringLiteral("[CONV_ID_PARAM]"), QString::number(ConverterId));
    sql = replacedIgnoringCase(sql, QStringLiteral("[SRC_INF_ID_PARAM]"), QString::number(SourceId));
    return !sql.isEmpty() && zavUtilitiesDB::ExecuteSqlSafe(db, sql, kPlace);
}

// Criteria are applied in the order they were added, and a later one overwrites an earlier one on
// the same rows. With an empty group and criterion A, then group 'T1' and criterion B, table T1
// ends with B and the other included tables with A; in the reverse order all would end with A.
bool clsPKXTask::FillSrcInfTable(Database &db)
{
    for (const auto &[group, criteria] : m_criteria) {
        QString sql = QStringLiteral("UPDATE SRC_INF SET CRITERIA=") + sqlText(criteria) + QStringLiteral(" WHERE SRC_INF_ID=")
                      + QString::number(SourceId) + QStringLiteral(" AND INCLUDED");
        // The group goes into the statement as it is, so it must already be a list of quoted,
        // comma-separated names.
        if (!group.isEmpty())
            sql += QStringLiteral(" AND TABLE_NAME IN (") + group + QLatin1Char(')');
        if (!zavUtilitiesDB::ExecuteSqlSafe(db, sql, kPlace))
            return false;
    }
    return true;
}

bool clsPKXTask::Prepare()
{
    const QString target = ResultTaskFile();
    // QFile::copy does not overwrite an existing file, so the copy from the previous run has to go
    // first.
    QFile::remove(target);
    const QString source = TemplateFile();
    const bool copied = QFileInfo::exists(source) ? QFile::copy(source, target)
                                                   : SchemaTemplates::createFromScript(QStringLiteral("TASK"), target);
    if (!copied || !QFileInfo::exists(target)) {
        PendingError::set(53, QStringLiteral("Не удалось создать файл задания ") + QDir::toNativeSeparators(target));
        ErrorHandle::ShowError(kPlace);
        return false;
    }
    Database db;
    if (!db.open(target)) {
        ErrorHandle::ShowErrorMessage(ErrorHandle::FormatErrorText(kPlace) + QStringLiteral(" при открытии БД ") + QDir::toNativeSeparators(target));
        return false;
    }
    // From here on the first failure skips the remaining steps, but control still reaches the
    // close below.
    bool ok = fillGlobalInf(db);
    ok = ok && zavUtilitiesDB::ExecuteQueryDef(db, QStringLiteral("CLEAR *INCLUDED* IN SRC_INF"), kPlace, {});
    ok = ok && zavUtilitiesDB::ExecuteQueryDef(db, QStringLiteral("SET DEFAULT *INCLUDED* IN SRC_INF"), kPlace,
                                               {ConverterId, SourceId});
    ok = ok && turnOff(db, QStringLiteral("TURN OFF *INCLUDED* IN SRC_INF"), QStringLiteral("INCLUDED_TABLES"), SourceTablesToInclude);
    ok = ok && turnOff(db, QStringLiteral("TURN OFF *INCLUDED* IN SRC_INF DIRECT"), QStringLiteral("EXCLUDED_TABLES"),
                       SourceTablesToExclude);
    ok = ok && FillSrcInfTable(db);
    // Closed on success and failure alike, so the file is no longer open here when the caller
    // passes it to the engine.
    db.close();
    return ok;
}
