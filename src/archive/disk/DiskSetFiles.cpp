/*
 * Turns the descriptions of the disk exchange into lists it can walk: the files of a journal, the
 * journals that have files, and the column pairs of a layout. The declaration journal gets its
 * names from DeclarationFileName and DeclarationFileExt, other journals from the DiskFile
 * descriptions, which are set up first when not ready. A file whose name is not plain stays in
 * place with an empty defName, so that list positions remain equal to file indexes. Layout pairs
 * are read from the system database in Ord order and checked against the recordsets the caller
 * passes.
 */
#include "archive/disk/DiskSetFiles.h"

#include "archive/dbf/DbfUtilities.h"
#include "archive/disk/mdlReadWriteDiskFiles.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"

namespace DiskSetFiles {

// An empty name fails, and so does a colon, which rules out drive-relative names such as C:A.DBF.
// Two dots are refused anywhere in the name, so A..DBF fails as well.
bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String("..")) && !name.contains(QLatin1Char(':'));
}

namespace {

// The declaration program's set: its five files under the names its settings
// give, each with the layout of the same name.
QList<FileInfo> declarationFiles()
{
    static const char *const descriptions[] = {"ГТД: заголовок", "ГТД: товары", "ГТД: транспортные средства",
                                               "ГТД: документы графы 44", "ГТД: дополнительная информация"};
    static const char *const layouts[] = {"DBRHEAD", "DBRTOVAR", "DBRTRANS", "DBRTECHD", "DBRDINFO"};
    QList<FileInfo> files(1);
    for (int i = 1; i <= mdlReadWrite::kDeclarationFileCount; ++i) {
        FileInfo file;
        file.journal = mdlReadWrite::kDeclarationJournal;
        file.index = i;
        file.docName = QString::fromUtf8(descriptions[i - 1]);
        file.defName = mdlReadWrite::DeclarationFileName(i);
        file.defExt = mdlReadWrite::DeclarationFileExt(i);
        file.layout = QString::fromLatin1(layouts[i - 1]);
        // Only the name is cleared; the entry itself is still appended, because dropping it would
        // shift the index of the files after it.
        if (file.defName.isEmpty() || !IsPlainFileName(file.fileName()))
            file.defName.clear();
        files.append(file);
    }
    return files;
}

} // namespace

QList<FileInfo> JournalFiles(int journal)
{
    if (journal == mdlReadWrite::kDeclarationJournal)
        return declarationFiles();
    if (!mdlReadWrite::gDiskFilesReady)
        mdlReadWrite::InitDiskFilesInfo();
    QList<FileInfo> files(1);
    for (int i = 1; i <= mdlReadWrite::kLastDiskFile; ++i) {
        const DiskFileInfo &info = mdlReadWrite::DiskFile(journal, i);
        FileInfo file;
        file.journal = journal;
        file.index = i;
        file.docName = info.DocName;
        file.defName = info.DefName.trimmed();
        file.defExt = info.DefExt.trimmed();
        file.layout = info.Template.trimmed();
        if (!file.defName.isEmpty() && !IsPlainFileName(file.fileName()))
            file.defName.clear();
        files.append(file);
    }
    // Unnamed files are cut off at the end only. With names at 1 and 3 the list ends with size 4,
    // and element 2 stays as an unnamed gap. The size test keeps element 0.
    while (files.size() > 1 && files.last().defName.isEmpty())
        files.removeLast();
    return files;
}

QList<int> Journals()
{
    if (!mdlReadWrite::gDiskFilesReady)
        mdlReadWrite::InitDiskFilesInfo();
    QList<int> journals;
    // File 1 alone decides whether a journal is listed; the names of its other files are not
    // looked at.
    for (int journal = 0; journal <= mdlReadWrite::kLastDiskJournal; ++journal)
        if (!mdlReadWrite::DiskFile(journal, 1).DefName.isEmpty())
            journals.append(journal);
    return journals;
}

namespace {

// The column of the file is followed by its part 1: a long text split into parts.
bool hasPartColumns(const Recordset &file, const QString &name)
{
    // Only the column directly behind the named one is examined, so a split text is recognised
    // when its part 1 follows it at once. A column that is missing or the last one gives false.
    const int column = file.fieldIndex(name);
    return column >= 0 && column + 1 < file.fieldCount()
           && DbfUtilities::LongFieldPartNo(file.fieldInfo(column + 1).name, file.fieldInfo(column).name) == 1;
}

} // namespace

// Columns that are absent do not shorten the list: the pair is kept and only flagged, and a null
// recordset leaves its side unusable. An empty list can mean no layout name, no system database, a
// query that did not open or no mapped rows.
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
        // A row with DbfField g01 and ArcField Num becomes Num to G01 when writing and G01 to Num
        // when reading.
        pair.FieldIn = writing ? arc : dbf;
        pair.FieldOut = writing ? dbf : arc;
        pair.InUsable = source && source->hasField(pair.FieldIn);
        pair.OutUsable = target && target->hasField(pair.FieldOut);
        // Spread always concerns the file side, which is the target when writing and the source
        // when reading.
        Recordset *file = writing ? target : source;
        if (file && (writing ? pair.OutUsable : pair.InUsable))
            pair.Spread = hasPartColumns(*file, writing ? pair.FieldOut : pair.FieldIn) ? 1 : 0;
        pairs.append(pair);
    }
    return pairs;
}

} // namespace DiskSetFiles
