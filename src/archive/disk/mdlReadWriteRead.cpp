#include "archive/disk/mdlReadWriteRead.h"

#include "archive/dbf/DbfReadMessages.h"
#include "archive/dbf/mdlReadWriteCopyRecord.h"
#include "archive/disk/DiskSetFiles.h"
#include "archive/disk/mdlReadWriteArcSets.h"
#include "archive/disk/mdlReadWriteConverters.h"
#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "archive/disk/mdlReadWriteDiskKeys.h"
#include "archive/disk/mdlReadWriteDiskSets.h"
#include "archive/disk/mdlReadWriteFieldRules.h"
#include "archive/disk/mdlReadWriteVrk.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/ie15/mdlIE15.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/KindTable.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlGoodsNewDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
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

void setIfPresent(Recordset &rs, const QString &name, const QVariant &value)
{
    if (rs.hasField(name))
        rs.setValue(name, value);
}

// The journal column of a new header row, as the journals tell their documents apart.
void setJournalColumn(Recordset &header, int kind)
{
    if (IsTransitDeclarationKind(kind))
        setIfPresent(header, QStringLiteral("TypeQEN"), mdlGoods::TransitTypeCode(kind));
    else if (IsTirCarnetKind(kind))
        setIfPresent(header, QStringLiteral("JournalType"), kind - gcTirEx);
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

// The file of the IE015 set that holds the country limitations of the guarantees.
constexpr int kIe015CountryLimits = 6;

// A country limitation read from a file names a guarantee of another archive:
// it is tied to the guarantee of the new document with the same GRNID, or to none.
void relinkCountryLimit(Recordset &limitation)
{
    setIfPresent(limitation, QStringLiteral("ID_GARANT"), DbTypes::null());
    mdlIE15::LinkCountryLimitToGuarantee(limitation, *gArchiveDb);
    PendingError::clear();
}

// A file's G21 vehicle boxes stand for its missing G18 ones.
void box18FromBox21(Recordset &disk, Recordset &header)
{
    for (const char *suffix : {"1", "2", "3"}) {
        const QString g18 = QStringLiteral("G18") + QLatin1String(suffix);
        const QString g21 = QStringLiteral("G21") + QLatin1String(suffix);
        if (disk.hasField(g18) || !disk.hasField(g21) || !header.hasField(g18))
            continue;
        if (header.value(g18).toString().trimmed().isEmpty())
            header.setValue(g18, disk.value(g21));
    }
    PendingError::clear();
}

Recordset *diskSet(const ReadContext &context, int i)
{
    return i < int(context.diskSets.size()) ? context.diskSets[size_t(i)] : nullptr;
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
// pages they share again and again.
void readInBatches(const ReadContext &context, const QStringList &numbers, QString &listText)
{
    constexpr int batch = 25;
    for (qsizetype first = 0; first < numbers.size(); first += batch) {
        const qsizetype listed = listText.size();
        const QString lastAdded = gLastAddedNd;
        const bool together = gArchiveDb->beginTrans();
        for (qsizetype i = first; i < std::min(numbers.size(), first + batch); ++i)
            ReadFromDisk_Internal(context, numbers[i], listText);
        if (together && !gArchiveDb->commitTrans()) {
            // Nothing of the batch was stored: its numbers are not listed.
            ErrorHandle::ShowPendingError(QStringLiteral("ReadDocsFromDisk"));
            gArchiveDb->rollback();
            listText.truncate(listed);
            gLastAddedNd = lastAdded;
        }
    }
}

// The documents are read in one transaction around the batches: when the
// files held what could not be read as it stands, the messages are listed
// and the documents stay in the archive only when the user wishes.
void readKeptAsChosen(const ReadContext &context, const QStringList &numbers, QString &listText,
                      const DbfReadMessages::Collector &messages)
{
    const QString lastAdded = gLastAddedNd;
    const bool together = gArchiveDb->beginTrans();
    readInBatches(context, numbers, listText);
    messages.show(QStringLiteral("Чтение с диска"));
    if (!together)
        return;
    const bool keep = messages.isEmpty() || listText.trimmed().isEmpty()
                      || MsgBox(QStringLiteral("Файлы на диске прочитаны с ошибками (см. список сообщений).\r\n"
                                               "Сохранить прочитанные документы в архиве?"),
                                MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes;
    if (keep && gArchiveDb->commitTrans())
        return;
    if (keep)
        ErrorHandle::ShowPendingError(QStringLiteral("ReadDocsFromDisk"));
    gArchiveDb->rollback();
    listText.clear();
    gLastAddedNd = lastAdded;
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

bool ReadFromDisk_Internal(const ReadContext &context, const QString &number, QString &listText)
{
    Recordset *mainArc = context.arcSets[1];
    if (!context.diskSets[1] || !mainArc)
        return false;
    // The declaration program's files tell their declarations apart by post, date and number.
    const bool vrk = context.journal == kDeclarationJournal;
    const QString criterion = vrk ? VrkCriterion(number) : context.diskKey + QLatin1Char('=') + zavUtilitiesDB::QuoteSqlText(number);
    // The document's records of the main file (the first with its number).
    const std::unique_ptr<Recordset> mainRows = vrk ? criterionRows(*context.diskSets[1], criterion)
                                                    : documentRows(context, 1, context.diskKey, number);
    Recordset *mainDisk = mainRows.get();
    if (!mainDisk || !mainDisk->moveFirst() || mainDisk->isEOF()) {
        PendingError::clear();
        MsgBox(QStringLiteral("Не найден документ для чтения \r\n") + context.diskKey + QLatin1Char('=') + zavUtilitiesDB::QuoteSqlText(number),
               MessageSeam::Critical);
        return false;
    }
    int kind = context.kind;
    const QString nd = mdlArchiveDocNumCounter::GetNewDocND(*gArchiveDb, kind, 0, QString(), QString(), context.customsCode);
    if (nd.isEmpty())
        return false;
    const KindInfo *info = KindTable::find(context.kind);
    const QString key = info ? QString::fromLatin1(info->keyColumn) : QStringLiteral("ND");
    const bool declaration = context.kind >= 0 && context.kind <= 3;

    gArchiveDb->beginTrans();
    bool dontShowAgain = false;
    mainArc->addNew();
    CopyRecordByConverter(false, mainDisk, mainArc, context.converters[1], &dontShowAgain);
    mainArc->setValue(key, nd);
    setJournalColumn(*mainArc, context.kind);
    // The header defaults of the kind that a record read from a file does not carry.
    mdlGoods::InitNewDocumentRecord(*mainArc, context.kind, true);
    const int sheets = SheetCount(mainDisk->hasField(QStringLiteral("G05"))
                                      ? mainDisk->value(QStringLiteral("G05")).toInt() : 1);
    if (declaration)
        setIfPresent(*mainArc, QStringLiteral("G032"), sheets);
    if (vrk) {
        if (context.kind == gcPril8)
            setIfPresent(*mainArc, QStringLiteral("G07"), number);
        if (context.count > 4)
            ReadVrkHeaderExtras(context.kind, diskSet(context, 3), diskSet(context, 4), diskSet(context, 5), criterion,
                                *mainArc);
    }
    ConvertDriverFields(*mainDisk, *mainArc, false);
    if (declaration) {
        if (vrk)
            FillAlphaCodes(*mainArc);
        box18FromBox21(*mainDisk, *mainArc);
    }
    if (context.kind == gcDeclTrKD)
        mdlIE15::SplitPartyTaxCodes(*mainArc, *mainDisk);
    ConvertOnceAdm(false, *mainDisk, *mainArc);
    SetJournalTypeFields(*mainArc, context.kind);
    if (!storeAdded(*mainArc, 1)) {
        gArchiveDb->rollback();
        return false;
    }
    mainArc->setBookmark(mainArc->lastModified());

    for (int i = 2; i <= context.count; ++i) {
        Recordset *disk = context.diskSets[size_t(i)];
        Recordset *arc = context.arcSets[size_t(i)];
        if (!disk || !arc)
            continue;
        // A file without the number column is linked to the main file by ND.
        QString linkColumn = context.diskKey;
        QString linkValue = number;
        if (!vrk && !disk->hasField(context.diskKey)) {
            if (!disk->hasField(QStringLiteral("ND")) || !mainDisk->hasField(QStringLiteral("ND")))
                continue;
            linkColumn = QStringLiteral("ND");
            linkValue = mainDisk->value(QStringLiteral("ND")).toString();
        }
        int rows = 0;
        const std::unique_ptr<Recordset> linkedRows =
            vrk ? criterionRows(*disk, criterion) : documentRows(context, i, linkColumn, linkValue);
        for (bool more = linkedRows && linkedRows->moveFirst(); more && !linkedRows->isEOF();
             more = linkedRows->moveNext()) {
            arc->addNew();
            setIfPresent(*arc, QStringLiteral("G32"), 1);
            CopyRecordByConverter(false, linkedRows.get(), arc, context.converters[size_t(i)], &dontShowAgain);
            arc->setValue(key, nd);
            if (declaration && i == 2) {
                const int g32 = arc->hasField(QStringLiteral("G32")) ? arc->value(QStringLiteral("G32")).toInt() : 1;
                setIfPresent(*arc, QStringLiteral("G031"), rows == 0 ? 1 : SheetOfItem(g32));
                setIfPresent(*arc, QStringLiteral("G032"), sheets);
            }
            if (i == 2) {
                SetJournalTypeFields(*arc, context.kind);
                if (vrk) {
                    SetBox42FromBox45(*linkedRows, *arc);
                    if (context.count > 4)
                        ReadVrkGoodsExtras(context.kind, diskSet(context, 3), diskSet(context, 4), diskSet(context, 5),
                                           criterion, linkedRows->value(QStringLiteral("G32")).toInt(), *arc);
                }
                if (declaration)
                    WriteSenderFields(*mainArc, *arc, false);
            }
            if (context.kind == gcDeclTrKD && i == kIe015CountryLimits)
                relinkCountryLimit(*arc);
            storeAdded(*arc, i);
            ++rows;
        }
        PendingError::clear();
        if (i == 2 && rows == 0 && declaration) {
            arc->addNew();
            arc->setValue(key, nd);
            setIfPresent(*arc, QStringLiteral("G32"), 1);
            storeAdded(*arc, i);
        }
    }
    if (vrk && declaration) {
        if (Recordset *transport = diskSet(context, 3))
            GetDeclTranspNumToTable(*transport, criterion, nd);
        if (Recordset *box44 = diskSet(context, 4))
            GetDecl44ToTable(*box44, criterion, nd);
    }
    gArchiveDb->commitTrans();
    // The stored records need not stay in memory for the next document.
    for (Recordset *arc : context.arcSets)
        if (arc)
            arc->releaseRows();
    gLastAddedNd = nd;
    listText += QString(16, QLatin1Char(' ')) + nd + QStringLiteral("\r\n");
    return true;
}

bool ReadDocsFromDisk(const QStringList &selectedNd, const QString &folder, const QString &fileTitle,
                      const QString &, const QString &newCustomsCode)
{
    if (selectedNd.isEmpty()) {
        MsgBox(QStringLiteral("Не выбран документ"), MessageSeam::Information);
        return false;
    }
    zavUtilities::BusyCursorGuard busy;
    mdlStatusLine::SetStatusText(QStringLiteral("Чтение c диска..."));
    const int kind = CurrentDocument::DocId();
    const KindInfo *info = KindTable::find(kind);
    const int journal = JournalOfDiskFile(fileTitle, kind);
    bool failed = !info || !gArchiveDb || journal < 0;
    QString listText;
    gDiskReadND.clear();

    // What the set's files hold that cannot be read as it stands (a number
    // cell without a number, a record count that disagrees with the data).
    DbfReadMessages::Collector messages;
    DiskArrays arrays;
    DiskDatabase diskDb;
    const int tables = std::max(ArcSetCount(kind), 2);
    std::vector<std::unique_ptr<Recordset>> arcSets(size_t(tables + 1));
    if (!failed) {
        arrays.Paths = InitFileNames(folder, journal);
        arrays.Count = int(journal == kDeclarationJournal ? arrays.Paths.size() - 1
                                                          : qMin<qsizetype>(arrays.Paths.size() - 1, tables));
        failed = arrays.Count < 1 || !diskDb.open()
                 || !InitDiskArrays(arrays, diskDb.db(), Recordset::Dynaset, false, QString(),
                                   journal == kDeclarationJournal ? QStringLiteral("G073") : GetDiskKeyField(journal),
                                   journal == kDeclarationJournal ? DiskRows::InTables : DiskRows::KeptAsRead);
    }
    ReadContext context;
    if (!failed) {
        const QString key = QString::fromLatin1(info->keyColumn);
        arcSets[1] = openForAdding(QString::fromLatin1(info->headerTable), key);
        if (*info->goodsTable && arrays.Count >= 2)
            arcSets[2] = openForAdding(QString::fromLatin1(info->goodsTable), key);
        for (int i = 3; i <= arrays.Count && kind == gcDeclTrKD; ++i)
            arcSets[size_t(i)] = openForAdding(ArcTableName(kind, i), key);
        const QList<DiskSetFiles::FileInfo> files = DiskSetFiles::JournalFiles(journal);
        context.kind = kind;
        context.journal = journal;
        context.count = arrays.Count;
        context.diskKey = GetDiskKeyField(journal);
        context.customsCode = newCustomsCode;
        context.arcSets.assign(size_t(arrays.Count + 1), nullptr);
        context.diskSets.assign(size_t(arrays.Count + 1), nullptr);
        context.kept.assign(size_t(arrays.Count + 1), nullptr);
        context.converters.resize(size_t(arrays.Count + 1));
        for (int i = 1; i <= arrays.Count; ++i) {
            if (i < int(arcSets.size()) && arcSets[size_t(i)] && arcSets[size_t(i)]->isOpen())
                context.arcSets[size_t(i)] = arcSets[size_t(i)].get();
            context.diskSets[size_t(i)] = arrays.set(i);
            context.kept[size_t(i)] = arrays.Kept[size_t(i)].get();
            context.converters[size_t(i)] = DiskSetFiles::LayoutConverter(files.value(i).layout, false,
                                                                        context.diskSets[size_t(i)],
                                                                        context.arcSets[size_t(i)]);
        }
        if (journal == kDeclarationJournal)
            failed = !declarationConverters(context);
        const bool keyed = journal == kDeclarationJournal || context.diskSets[1]->hasField(context.diskKey);
        failed = failed || !context.arcSets[1] || context.converters[1].isEmpty() || !keyed;
        if (!keyed)
            MsgBox(QStringLiteral("В файле ") + fileTitle + QStringLiteral(" нет поля ") + context.diskKey,
                   MessageSeam::Critical);
    }
    if (!failed)
        readKeptAsChosen(context, selectedNd, listText, messages);
    else
        messages.show(QStringLiteral("Чтение с диска"));

    for (auto &set : arcSets)
        if (set)
            set->close();
    CloseDiskSets(arrays);
    DeleteTempFiles(arrays);
    mdlStatusLine::SetStatusText(QString());
    PendingError::clear();
    const QString list = listText.trimmed();
    if (!failed && !list.isEmpty()) {
        gDiskReadND = list.section(QStringLiteral("\r\n"), 0, 0).trimmed();
        MsgBox(QStringLiteral("Документы с диска скопированы в архив под номерами:") + QStringLiteral("\r\n") + listText,
               MessageSeam::Information);
    } else {
        MsgBox(QStringLiteral("Не выполнено чтение с диска"), MessageSeam::Information);
    }
    return !failed;
}

} // namespace mdlReadWrite
