#include "archive/disk/DiskSetFiles.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"

#include <QFileInfo>

namespace DiskSetFiles {

namespace {

FileInfo fileFrom(Recordset &rs)
{
    FileInfo file;
    file.journal = rs.value(QStringLiteral("ID1")).toInt();
    file.index = rs.value(QStringLiteral("ID2")).toInt();
    file.docName = rs.value(QStringLiteral("DocName")).toString();
    file.defName = rs.value(QStringLiteral("DefName")).toString().trimmed();
    file.defExt = rs.value(QStringLiteral("DefExt")).toString().trimmed();
    file.layout = rs.value(QStringLiteral("Template")).toString().trimmed();
    return file;
}

} // namespace

bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String("..")) && !name.contains(QLatin1Char(':'));
}

QList<FileInfo> JournalFiles(int journal)
{
    QList<FileInfo> files(1);
    Database *db = AppDatabases::system();
    if (!db)
        return files;
    auto rs = Recordset::open(*db, QStringLiteral("SELECT * FROM DiskFilesInfo WHERE ID1 = %1 ORDER BY ID2").arg(journal),
                              Recordset::Snapshot);
    if (!rs || !rs->isOpen())
        return files;
    for (bool more = rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext()) {
        FileInfo file = fileFrom(*rs);
        if (file.index < 1)
            continue;
        if (!file.defName.isEmpty() && !IsPlainFileName(file.fileName()))
            file.defName.clear();
        while (files.size() <= file.index)
            files.append(FileInfo {});
        files[file.index] = file;
    }
    return files;
}

QList<int> Journals()
{
    QList<int> journals;
    Database *db = AppDatabases::system();
    if (!db)
        return journals;
    auto rs = Recordset::open(*db, QStringLiteral("SELECT DISTINCT ID1 FROM DiskFilesInfo ORDER BY ID1"), Recordset::Snapshot);
    if (!rs || !rs->isOpen())
        return journals;
    for (bool more = rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext())
        journals.append(rs->value(0).toInt());
    return journals;
}

QList<ConverterPair> LayoutConverter(const QString &layout, bool writing, Recordset *source, Recordset *target)
{
    QList<ConverterPair> pairs;
    Database *db = AppDatabases::system();
    if (!db || layout.isEmpty())
        return pairs;
    auto rs = Recordset::open(*db,
                              QStringLiteral("SELECT DbfField, ArcField FROM DiskFieldMaps WHERE MapName = '%1'"
                                             " AND ArcField IS NOT NULL ORDER BY Ord")
                                  .arg(zavUtilitiesDB::QuoteSqlText(layout, true)),
                              Recordset::Snapshot);
    if (!rs || !rs->isOpen())
        return pairs;
    for (bool more = rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext()) {
        const QString dbf = rs->value(0).toString().trimmed().toUpper();
        const QString arc = rs->value(1).toString().trimmed();
        ConverterPair pair;
        pair.FieldIn = writing ? arc : dbf;
        pair.FieldOut = writing ? dbf : arc;
        pair.InUsable = source && source->hasField(pair.FieldIn);
        pair.OutUsable = target && target->hasField(pair.FieldOut);
        pairs.append(pair);
    }
    return pairs;
}

QString GetDiskKeyField(int journal)
{
    switch (journal) {
    case 15:
        return QStringLiteral("IE015ID");
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
        return QStringLiteral("N_MDP");
    default:
        return QStringLiteral("G07");
    }
}

QString GetDiskIndexFileName(int journal, const QString &path)
{
    if (journal < 0 || journal > 3)
        return QString();
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return info.path() + QLatin1Char('/') + (dot < 0 ? name : name.left(dot)) + QStringLiteral(".NTX");
}

} // namespace DiskSetFiles
