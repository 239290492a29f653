#include "archive/chooser/ChoiceDocForm.h"

#include "archive/dbf/DbfTables.h"
#include "archive/disk/mdlReadWriteDiskChoice.h"
#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "archive/disk/mdlReadWriteDiskSets.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"

#include <QDir>

// The documents of a DBF file of a set on disk: the file is read into a
// scratch table that lives as long as the window and is listed from there.

namespace {

// The file of the folder whose name equals title in any case; "" when none.
// Only names the folder lists are taken, so the path stays inside it.
QString fileInFolder(const QString &folder, const QString &title)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        if (name.compare(title, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

bool isDeclarationProgramHeader(const QString &title, const QString &extension)
{
    return title.compare(mdlReadWrite::DeclarationFileName(1), Qt::CaseInsensitive) == 0
           && extension.compare(mdlReadWrite::DeclarationFileExt(1), Qt::CaseInsensitive) == 0;
}

int journalOfFile(const QString &name, const QString &title, int kind)
{
    if (title.compare(mdlReadWrite::DeclarationFileName(1), Qt::CaseInsensitive) == 0
        || title.compare(mdlReadWrite::DeclarationFileName(2), Qt::CaseInsensitive) == 0)
        return mdlReadWrite::kDeclarationJournal;
    return mdlReadWrite::JournalOfDiskFile(name, kind);
}

} // namespace

QString ChoiceDocForm::DiskListSql(const QString &table, const QString &title, const QString &extension)
{
    const QString from = QStringLiteral(" FROM ") + zavUtilitiesDB::BracketFieldName(table);
    if (isDeclarationProgramHeader(title, extension))
        // A part left blank in the file stays an empty part of the number.
        return QStringLiteral("SELECT DISTINCT IFNULL(G071, '') || '/' || IFNULL(strftime('%d%m%Y', G072), '') || '/' "
                              "|| IFNULL(G073, '') AS ND, G022, G082, G05")
               + from;
    if (extension.compare(QStringLiteral("DBF"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SELECT *") + from;
    return {};
}

bool ChoiceDocForm::chooseDiskFile()
{
    m_diskDb.reset();
    m_diskFolder.clear();
    QString name;
    const int kind = DiskSourceKind != 0 ? DiskSourceKind : nTypeArcDoc;
    const QString folder = mdlReadWrite::ChooseDiskFiles(name, IsGTD, kind);
    if (name.isEmpty() || !Utilities::IsDeclarationDbfFile(name))
        return false;
    FileTitle = name;
    const int point = name.indexOf(QLatin1Char('.'));
    if (point >= 1) {
        FileTitle = name.left(point);
        FileExtention = name.mid(point + 1);
    }
    const int journal = journalOfFile(name, FileTitle, kind);
    oDocId = journal == 12 || journal == 13 ? 11 : journal;
    const QString table = QStringLiteral("TEMP") + AppDatabases::workPlace() + QStringLiteral("1");
    m_sql = DiskListSql(table, FileTitle, FileExtention);
    const QString path = fileInFolder(folder, name);
    if (m_sql.isEmpty() || path.isEmpty())
        return false;
    auto disk = std::make_unique<mdlReadWrite::DiskDatabase>();
    if (!disk->open() || !DbfTables::LoadDbfIntoTable(disk->db(), table, path))
        return false;
    m_diskDb = std::move(disk);
    m_diskFolder = folder;
    return true;
}

bool ChoiceDocForm::listDiskFile(bool KeepSource)
{
    if ((!KeepSource || !m_diskDb) && !chooseDiskFile())
        return false;
    if (!m_diskDb || m_sql.isEmpty())
        return false;
    m_data.recordset = Recordset::open(m_diskDb->db(), m_sql, Recordset::Dynaset);
    if (!m_data.recordset || !m_data.recordset->isOpen()) {
        m_data.recordset.reset();
        return false;
    }
    m_data.database = &m_diskDb->db();
    m_data.recordSource = m_sql;
    return true;
}
