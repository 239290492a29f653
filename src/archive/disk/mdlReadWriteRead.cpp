#include "archive/disk/mdlReadWriteRead.h"

#include "archive/dbf/DbfReadMessages.h"
#include "archive/dbf/mdlReadWriteCopyRecord.h"
#include "archive/disk/DiskColumnTable.h"
#include "archive/disk/DiskSetFiles.h"
#include "archive/disk/mdlReadWriteArcSets.h"
#include "archive/disk/mdlReadWriteConverters.h"
#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "archive/disk/mdlReadWriteDiskKeys.h"
#include "archive/disk/mdlReadWriteDiskSets.h"
#include "archive/disk/mdlReadWriteVrk.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/KindTable.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "shell/databases/ProgramDatabases.h"

#include <QFileInfo>

#include <algorithm>

QString gLastAddedNd;

namespace mdlReadWrite {

QString gDiskReadND;

namespace {

// The records of a linked file whose column holds the value, in the file's
// order: found through an index of the kept records or of the working copy's
// table, not by a search from its first record, which would make reading
// slower with each document.
std::unique_ptr<Recordset> documentRows(const ReadContext &context, int i, const QString &column, const QString &value)
{
    if (i < int(context.kept.size()) && context.kept[size_t(i)])
        return context.kept[size_t(i)]->rowsWhere(column, value);
    Recordset &file = *context.diskSets[size_t(i)];
    Database *db = file.database();
    if (!db)
        return nullptr;
    return Recordset::open(*db,
                           QStringLiteral("SELECT * FROM ") + file.source() + QStringLiteral(" WHERE ")
                               + zavUtilitiesDB::BracketFieldName(column) + QStringLiteral(" = ?1"),
                           Recordset::Snapshot, {value});
}

// The records of a file that meet a condition built from quoted values (the
// declaration program's files, told apart by post, date and number).
std::unique_ptr<Recordset> criterionRows(Recordset &file, const QString &criterion)
{
    Database *db = file.database();
    if (!db)
        return nullptr;
    return Recordset::open(*db, QStringLiteral("SELECT * FROM ") + file.source() + QStringLiteral(" WHERE ") + criterion,
                           Recordset::Snapshot);
}

bool storeAdded(Recordset &rs, int fileIndex)
{
    if (rs.update())
        return true;
    ErrorHandle::ShowPendingError(QStringLiteral("ReadFromDisk_Internal: Index=") + QString::number(fileIndex));
    rs.cancelUpdate();
    return false;
}

// An updatable recordset of the table that reads no rows: the read only adds.
std::unique_ptr<Recordset> openForAdding(const QString &table, const QString &key)
{
    return Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + key
                                            + QStringLiteral(" IS NULL"),
                           Recordset::Dynaset);
}

// The declaration program's files are read with the converters named for the
// current kind; a kind without them cannot read the set.
bool declarationConverters(ReadContext &context)
{
    QStringList names;
    gCheckFileFields = true;
    if (!GetConverterNames(false, context.count, kDeclarationJournal, names))
        return false;
    ConverterMaps maps;
    const QList<Recordset *> files(context.diskSets.begin(), context.diskSets.end());
    const QList<Recordset *> archive(context.arcSets.begin(), context.arcSets.end());
    if (!LoadConverterMaps(false, context.count, names, maps, files, archive))
        return false;
    for (int i = 1; i <= context.count && i < maps.size(); ++i)
        context.converters[size_t(i)] = maps[i];
    return true;
}

// Each document is read in a transaction of its own (a savepoint), committed
// with the others of its batch: committing every document would write the
// pages they share again and again. False when a batch could not be
// committed (shown): nothing of it is stored, and its numbers are not listed.
bool readInBatches(const ReadContext &context, const QStringList &numbers, QString &listText)
{
    constexpr int batch = 25;
    bool committed = true;
    for (qsizetype first = 0; first < numbers.size(); first += batch) {
        const qsizetype listed = listText.size();
        const QString lastAdded = gLastAddedNd;
        const bool together = gArchiveDb->beginTrans();
        for (qsizetype i = first; i < std::min(numbers.size(), first + batch); ++i)
            ReadFromDisk_Internal(context, numbers[i], listText);
        if (together && !gArchiveDb->commitTrans()) {
            ErrorHandle::ShowPendingError(QStringLiteral("ReadDocsFromDisk"));
            gArchiveDb->rollback();
            listText.truncate(listed);
            gLastAddedNd = lastAdded;
            committed = false;
        }
    }
    return committed;
}

// The documents are read in one transaction around the batches: when the
// files held what could not be read as it stands, the messages are listed
// and the documents stay in the archive only when the user wishes. False
// when what was read could not be committed (shown).
bool readKeptAsChosen(const ReadContext &context, const QStringList &numbers, QString &listText,
                      const DbfReadMessages::Collector &messages)
{
    const QString lastAdded = gLastAddedNd;
    const bool together = gArchiveDb->beginTrans();
    const bool committed = readInBatches(context, numbers, listText);
    messages.show(QStringLiteral("Чтение с диска"));
    if (!together)
        return committed;
    const bool keep = messages.isEmpty() || listText.trimmed().isEmpty()
                      || MsgBox(QStringLiteral("Файлы на диске прочитаны с ошибками (см. список сообщений).\r\n"
                                               "Сохранить прочитанные документы в архиве?"),
                                MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes;
    if (keep && gArchiveDb->commitTrans())
        return committed;
    if (keep)
        ErrorHandle::ShowPendingError(QStringLiteral("ReadDocsFromDisk"));
    gArchiveDb->rollback();
    listText.clear();
    gLastAddedNd = lastAdded;
    return !keep;
}

} // namespace

int SheetCount(int goodsCount)
{
    return goodsCount <= 1 ? 1 : 1 + (goodsCount - 1 + 2) / 3;
}

int SheetOfItem(int g32)
{
    return SheetCount(g32);
}

int JournalOfDiskFile(const QString &fileTitle, int kind)
{
    const QString title = QFileInfo(fileTitle).fileName();
    const QList<DiskSetFiles::FileInfo> declaration = DiskSetFiles::JournalFiles(kDeclarationJournal);
    for (int i = 1; i <= 2; ++i)
        if (!declaration[i].defName.isEmpty() && declaration[i].fileName().compare(title, Qt::CaseInsensitive) == 0)
            return kDeclarationJournal;
    QList<int> journals = DiskSetFiles::Journals();
    if (journals.removeOne(kind))
        journals.prepend(kind);
    for (int journal : journals) {
        const QList<DiskSetFiles::FileInfo> files = DiskSetFiles::JournalFiles(journal);
        for (int i = 1; i < files.size(); ++i)
            if (!files[i].defName.isEmpty() && files[i].fileName().compare(title, Qt::CaseInsensitive) == 0)
                return journal;
    }
    return -1;
}

namespace {

Recordset *fileOf(const ReadContext &context, int i)
{
    return i < int(context.diskSets.size()) ? context.diskSets[size_t(i)] : nullptr;
}

// The document as the rows of the column tables see it, before it has a number.
DiskDocument documentToRead(const ReadContext &context, const QString &number)
{
    DiskDocument document;
    document.kind = context.kind;
    document.count = context.count;
    document.declarationSet = context.journal == kDeclarationJournal;
    if (const KindInfo *info = KindTable::find(context.kind))
        document.keyColumn = QString::fromLatin1(info->keyColumn);
    document.number = number;
    // The declaration program's files tell their declarations apart by post, date and number.
    document.criterion = document.declarationSet
                             ? VrkCriterion(number)
                             : context.diskKey + QLatin1Char('=') + zavUtilitiesDB::QuoteSqlText(number);
    document.diskSets = context.diskSets;
    return document;
}

// How the records of file i are found: by the document's number, by the
// main file's ND (a file without the number column), or not at all.
enum class Link { ByNumber, ByNd, None };

Link linkOf(const ReadContext &context, const DiskDocument &document, int i, Recordset &mainDisk)
{
    Recordset &disk = *context.diskSets[size_t(i)];
    if (i == 1 || document.declarationSet || disk.hasField(context.diskKey))
        return Link::ByNumber;
    return disk.hasField(QStringLiteral("ND")) && mainDisk.hasField(QStringLiteral("ND")) ? Link::ByNd : Link::None;
}

// The document's records of file i.
std::unique_ptr<Recordset> rowsOfFile(const ReadContext &context, const DiskDocument &document, int i,
                                      Recordset &mainDisk, Link link)
{
    if (document.declarationSet)
        return criterionRows(*context.diskSets[size_t(i)], document.criterion);
    if (link == Link::ByNd)
        return documentRows(context, i, QStringLiteral("ND"), mainDisk.value(QStringLiteral("ND")).toString());
    return documentRows(context, i, context.diskKey, document.number);
}

// One record of file i added to archive table i through the converter and the table's columns.
bool addRecord(const ReadContext &context, DiskDocument &document, int i, Recordset &file, int row,
               bool &dontShowAgain)
{
    Recordset &arc = *context.arcSets[size_t(i)];
    arc.addNew();
    DiskRecord record {arc, file, document, row};
    ApplyOnRead(i, record, DiskColumn::BeforeCopy);
    CopyRecordByConverter(false, &file, &arc, context.converters[size_t(i)], &dontShowAgain);
    ApplyOnRead(i, record);
    return storeAdded(arc, i);
}

// A transit declaration without goods rows in its file gets one empty item.
bool addEmptyItem(const ReadContext &context, const DiskDocument &document)
{
    Recordset &arc = *context.arcSets[2];
    arc.addNew();
    arc.setValue(document.keyColumn, document.nd);
    if (arc.hasField(QStringLiteral("G32")))
        arc.setValue(QStringLiteral("G32"), 1);
    return storeAdded(arc, 2);
}

bool readHeader(const ReadContext &context, DiskDocument &document, Recordset &mainDisk, bool &dontShowAgain)
{
    document.sheets = SheetCount(mainDisk.hasField(QStringLiteral("G05"))
                                     ? mainDisk.value(QStringLiteral("G05")).toInt() : 1);
    if (!addRecord(context, document, 1, mainDisk, 0, dontShowAgain))
        return false;
    Recordset &header = *context.arcSets[1];
    header.setBookmark(header.lastModified());
    document.header = &header;
    return true;
}

// The document's records of a linked file; false when one could not be stored.
bool readLinkedFile(const ReadContext &context, DiskDocument &document, int i, Recordset &mainDisk,
                    bool &dontShowAgain)
{
    const Link link = linkOf(context, document, i, mainDisk);
    if (link == Link::None)
        return true;
    const std::unique_ptr<Recordset> rows = rowsOfFile(context, document, i, mainDisk, link);
    int count = 0;
    for (bool more = rows && rows->moveFirst(); more && !rows->isEOF(); more = rows->moveNext())
        if (!addRecord(context, document, i, *rows, count++, dontShowAgain))
            return false;
    PendingError::clear();
    if (i == 2 && count == 0 && document.kind >= 0 && document.kind <= 3)
        return addEmptyItem(context, document);
    return true;
}

// Every record of the document; false when one could not be stored.
bool readDocument(const ReadContext &context, DiskDocument &document, Recordset &mainDisk)
{
    bool dontShowAgain = false;
    if (!readHeader(context, document, mainDisk, dontShowAgain))
        return false;
    for (int i = 2; i <= context.count; ++i)
        if (context.diskSets[size_t(i)] && context.arcSets[size_t(i)]
            && !readLinkedFile(context, document, i, mainDisk, dontShowAgain))
            return false;
    if (document.declarationSet && document.kind >= 0 && document.kind <= 3) {
        if (Recordset *transport = fileOf(context, 3))
            GetDeclTranspNumToTable(*transport, document.criterion, document.nd);
        if (Recordset *box44 = fileOf(context, 4))
            GetDecl44ToTable(*box44, document.criterion, document.nd);
    }
    return true;
}

void releaseArchiveRows(const ReadContext &context)
{
    // The stored records need not stay in memory for the next document.
    for (Recordset *arc : context.arcSets)
        if (arc)
            arc->releaseRows();
}

// The document in a transaction of its own, numbered inside it: stored whole
// or, when a record or the commit fails (shown), not at all.
bool storeDocument(const ReadContext &context, DiskDocument &document, Recordset &mainDisk)
{
    if (!gArchiveDb->beginTrans()) {
        ErrorHandle::ShowPendingError(QStringLiteral("ReadFromDisk_Internal"));
        return false;
    }
    int kind = context.kind;
    document.nd = mdlArchiveDocNumCounter::GetNewDocND(*gArchiveDb, kind, 0, QString(), QString(), context.customsCode);
    bool stored = !document.nd.isEmpty() && readDocument(context, document, mainDisk);
    if (stored && !gArchiveDb->commitTrans()) {
        ErrorHandle::ShowPendingError(QStringLiteral("ReadFromDisk_Internal"));
        stored = false;
    }
    if (!stored)
        gArchiveDb->rollback();
    releaseArchiveRows(context);
    return stored;
}

} // namespace

bool ReadFromDisk_Internal(const ReadContext &context, const QString &number, QString &listText)
{
    if (!fileOf(context, 1) || !context.arcSets[1])
        return false;
    DiskDocument document = documentToRead(context, number);
    // The document's records of the main file (the first with its number).
    const std::unique_ptr<Recordset> mainRows = rowsOfFile(context, document, 1, *context.diskSets[1], Link::ByNumber);
    Recordset *mainDisk = mainRows.get();
    if (!mainDisk || !mainDisk->moveFirst() || mainDisk->isEOF()) {
        PendingError::clear();
        MsgBox(QStringLiteral("Не найден документ для чтения \r\n") + context.diskKey + QLatin1Char('=')
                   + zavUtilitiesDB::QuoteSqlText(number),
               MessageSeam::Critical);
        return false;
    }
    if (!storeDocument(context, document, *mainDisk))
        return false;
    gLastAddedNd = document.nd;
    listText += QString(16, QLatin1Char(' ')) + document.nd + QStringLiteral("\r\n");
    return true;
}

namespace {

// The set's files as working copies in the scratch database; false when the main file has none.
bool openSetFiles(DiskArrays &arrays, DiskDatabase &diskDb, const QString &folder, int journal, int tables)
{
    const bool declarationSet = journal == kDeclarationJournal;
    arrays.Paths = InitFileNames(folder, journal);
    arrays.Count = int(declarationSet ? arrays.Paths.size() - 1 : qMin<qsizetype>(arrays.Paths.size() - 1, tables));
    return arrays.Count >= 1 && diskDb.open()
           && InitDiskArrays(arrays, diskDb.db(), Recordset::Dynaset, false, QString(),
                             declarationSet ? QStringLiteral("G073") : GetDiskKeyField(journal),
                             declarationSet ? DiskRows::InTables : DiskRows::KeptAsRead);
}

// The archive tables the documents are added to, from 1.
std::vector<std::unique_ptr<Recordset>> openArchiveTables(const KindInfo &info, int kind, int count, int tables)
{
    std::vector<std::unique_ptr<Recordset>> arcSets(size_t(tables + 1));
    const QString key = QString::fromLatin1(info.keyColumn);
    arcSets[1] = openForAdding(QString::fromLatin1(info.headerTable), key);
    if (*info.goodsTable && count >= 2)
        arcSets[2] = openForAdding(QString::fromLatin1(info.goodsTable), key);
    for (int i = 3; i <= count && kind == gcDeclTrKD; ++i)
        arcSets[size_t(i)] = openForAdding(ArcTableName(kind, i), key);
    return arcSets;
}

// The files, archive tables and converters of the read, file by file.
void joinFiles(ReadContext &context, const std::vector<std::unique_ptr<Recordset>> &arcSets, const DiskArrays &arrays)
{
    const int count = arrays.Count;
    const QList<DiskSetFiles::FileInfo> files = DiskSetFiles::JournalFiles(context.journal);
    context.count = count;
    context.arcSets.assign(size_t(count + 1), nullptr);
    context.diskSets.assign(size_t(count + 1), nullptr);
    context.kept.assign(size_t(count + 1), nullptr);
    context.converters.resize(size_t(count + 1));
    for (int i = 1; i <= count; ++i) {
        if (i < int(arcSets.size()) && arcSets[size_t(i)] && arcSets[size_t(i)]->isOpen())
            context.arcSets[size_t(i)] = arcSets[size_t(i)].get();
        context.diskSets[size_t(i)] = arrays.set(i);
        context.kept[size_t(i)] = arrays.Kept[size_t(i)].get();
        context.converters[size_t(i)] = DiskSetFiles::LayoutConverter(files.value(i).layout, false,
                                                                    context.diskSets[size_t(i)],
                                                                    context.arcSets[size_t(i)]);
    }
}

// True when the set can be read: the converters of the declaration program's
// set, a main table and its converter, the number column in the main file
// (its lack is shown).
bool readable(ReadContext &context, const QString &fileTitle)
{
    const bool declarationSet = context.journal == kDeclarationJournal;
    if (declarationSet && !declarationConverters(context))
        return false;
    const bool keyed = declarationSet || context.diskSets[1]->hasField(context.diskKey);
    if (!keyed)
        MsgBox(QStringLiteral("В файле ") + fileTitle + QStringLiteral(" нет поля ") + context.diskKey,
               MessageSeam::Critical);
    return keyed && context.arcSets[1] && !context.converters[1].isEmpty();
}

void showReadResult(bool failed, const QString &listText)
{
    const QString list = listText.trimmed();
    if (!failed && !list.isEmpty()) {
        gDiskReadND = list.section(QStringLiteral("\r\n"), 0, 0).trimmed();
        MsgBox(QStringLiteral("Документы с диска скопированы в архив под номерами:") + QStringLiteral("\r\n") + listText,
               MessageSeam::Information);
    } else {
        MsgBox(QStringLiteral("Не выполнено чтение с диска"), MessageSeam::Information);
    }
}

} // namespace

bool ReadDocsFromDisk(const QStringList &selectedNd, const QString &folder, const QString &fileTitle,
                      const QString &, const QString &newCustomsCode)
{
    if (selectedNd.isEmpty()) {
        MsgBox(QStringLiteral("Не выбран документ"), MessageSeam::Information);
        return false;
    }
    zavUtilities::BusyCursorGuard busy;
    mdlStatusLine::SetStatusText(QStringLiteral("Чтение c диска..."));
    gDiskReadND.clear();
    ReadContext context;
    context.kind = CurrentDocument::DocId();
    context.journal = JournalOfDiskFile(fileTitle, context.kind);
    context.diskKey = GetDiskKeyField(context.journal);
    context.customsCode = newCustomsCode;
    const KindInfo *info = KindTable::find(context.kind);
    const int tables = std::max(ArcSetCount(context.kind), 2);

    // What the set's files hold that cannot be read as it stands (a number
    // cell without a number, a record count that disagrees with the data).
    DbfReadMessages::Collector messages;
    DiskArrays arrays;
    DiskDatabase diskDb;
    std::vector<std::unique_ptr<Recordset>> arcSets;
    bool failed = !info || !gArchiveDb || context.journal < 0 || !openSetFiles(arrays, diskDb, folder, context.journal, tables);
    if (!failed) {
        arcSets = openArchiveTables(*info, context.kind, arrays.Count, tables);
        joinFiles(context, arcSets, arrays);
        failed = !readable(context, fileTitle);
    }
    QString listText;
    if (!failed)
        failed = !readKeptAsChosen(context, selectedNd, listText, messages);
    else
        messages.show(QStringLiteral("Чтение с диска"));

    for (auto &set : arcSets)
        if (set)
            set->close();
    CloseDiskSets(arrays);
    DeleteTempFiles(arrays);
    mdlStatusLine::SetStatusText(QString());
    PendingError::clear();
    showReadResult(failed, listText);
    return !failed;
}

} // namespace mdlReadWrite
