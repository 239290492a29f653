/*
 * Copies the chosen archive documents into the DBF files of the current journal, going through
 * working copies. WriteDocsToDisk gathers tables, orders, converters and open recordsets into one
 * WriteContext, whose lists share an index: i stands for a file and its archive table, 1 being the
 * header and 2 the goods. WriteToDisk_Internal takes one document through the files in that order,
 * because the header's recordset serves the later rows. The working copies are flushed after each
 * document and replace the set files only if the loop ends without failure; a stop by the user
 * still stores the documents done so far.
 */
#include "archive/disk/mdlReadWriteWrite.h"
#include "archive/xmlview/mdlXmlView.h"

#include "archive/dbf/DbfUtilities.h"
#include "archive/dbf/mdlReadWriteCopyRecord.h"
#include "archive/disk/DiskColumnTable.h"
#include "archive/disk/DiskSetFiles.h"
#include "archive/disk/mdlReadWriteArcSets.h"
#include "archive/disk/mdlReadWriteDiskKeys.h"
#include "archive/disk/mdlReadWriteDiskSets.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/KindTable.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "documents/session/DocumentHost.h"
#include "shell/app/UtilitiesShell.h"
#include "documents/kinds/mdlStatus.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace mdlReadWrite {

namespace {

// The probe lives in a function-local static and is handed out by reference, so setWriteStopProbe
// assigns to the same object the write loop asks.
std::function<bool()> &stopProbe()
{
    static std::function<bool()> probe;
    return probe;
}

// Names are compared without regard to case. An unknown field gives 0, which DbfRegNumber takes as
// "do not cut".
int widthOf(const QList<clsDbfFieldInfo> &fields, const QString &name)
{
    for (const clsDbfFieldInfo &field : fields)
        if (field.Name.compare(name, Qt::CaseInsensitive) == 0)
            return field.Width;
    return 0;
}

QString textOf(const QVariant &value)
{
    return DbTypes::isNullOrUnset(value) ? QString() : value.toString();
}

// The rows of one document in an archive table, ordered by the given columns.
std::unique_ptr<Recordset> openDocumentRows(const QString &table, const QString &key, const QString &nd,
                                            const QString &order = QString())
{
    // Only nd is bound as a parameter; table, key and order go into the statement as text, so they
    // must be names from the kind tables and not user input.
    return Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + key
                                            + QStringLiteral(" = ?1")
                                            + (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order),
                           Recordset::Snapshot, {nd});
}

// Stores the record being added; the stored record becomes current.
bool storeAdded(Recordset &disk)
{
    // A record that cannot be stored is reported and its pending add cancelled, so that the next
    // addNew starts clean; the document goes on with its other rows.
    if (!disk.update()) {
        ErrorHandle::ShowPendingError(QStringLiteral("WriteToDisk_Internal"));
        disk.cancelUpdate();
        return false;
    }
    disk.setBookmark(disk.lastModified());
    return true;
}

// A failure outranks the counts. Without one, 5 of 5 gives the "complete" text, and 3 of 5, as
// after a stop, names both numbers.
QString closingMessage(bool failed, int written, int count)
{
    if (failed)
        return QStringLiteral("Произошла ошибка при записи на диск");
    if (written == count)
        return QStringLiteral("Запись на диск завершена");
    return QStringLiteral("Запись на диск не завершена. Записано ") + QString::number(written) + QStringLiteral(" из ")
           + QString::number(count) + QLatin1Char('.');
}

} // namespace

void setWriteStopProbe(std::function<bool()> probe)
{
    stopProbe() = std::move(probe);
}

// Both numbers are trimmed before use: a G07 of 18 characters gives way to nd, one of 19 is taken.
// With width 10 a 19-character number keeps its first 10 characters.
QString DbfRegNumber(const QString &g07, const QString &nd, int width)
{
    QString number = g07.trimmed().size() >= 19 ? g07.trimmed() : nd.trimmed();
    return width > 0 ? number.left(width) : number;
}

// Each value is followed by " ,", and chopping the last character removes the final comma, leaving
// the blank before the closing parenthesis. The list must not be empty, because the chop would
// then take the opening parenthesis; WriteDocsToDisk checks this before calling.
QString MakeDiskDeleteStatement(const QString &keyField, const QStringList &values)
{
    QString list = QStringLiteral("(");
    for (const QString &value : values)
        list += zavUtilitiesDB::QuoteSqlText(value) + QStringLiteral(" ,");
    list.chop(1);
    list += QLatin1Char(')');
    return QStringLiteral("DELETE * FROM [FILENAME] WHERE ") + keyField + QStringLiteral(" IN ") + list;
}

namespace {

// The values that stay the same for all rows of one document. The header and goods pointers are
// filled in later by WriteToDisk_Internal, and fieldsInfo must already hold the main file's fields
// at index 1.
DiskDocument documentToWrite(const WriteContext &context, const QString &nd)
{
    DiskDocument document;
    document.kind = context.kind;
    document.count = context.count;
    document.keyColumn = context.arcKey;
    document.nd = nd;
    document.packages = context.packages;
    document.regNumberWidth = widthOf(context.fieldsInfo[1], QStringLiteral("G07"));
    document.today = QDateTime(Clock::today(), QTime(0, 0));
    return document;
}

// One archive record added to file i through the converter and the table's columns.
void addRecord(const WriteContext &context, DiskDocument &document, int i, Recordset &arc, int row,
               bool &dontShowAgain)
{
    Recordset &disk = *context.diskSets[size_t(i)];
    disk.addNew();
    // The order matters: the converter fills the new record first, then ApplyOnWrite sets its
    // columns on top, and only a stored record is validated, since the check reads the current
    // record that storeAdded has just selected.
    CopyRecordByConverter(true, &arc, &disk, context.converters[size_t(i)], &dontShowAgain);
    DiskRecord record {arc, disk, document, row};
    ApplyOnWrite(i, record);
    if (storeAdded(disk))
        DbfValidateUpdatedValues(disk, context.fieldsInfo[size_t(i)], context.diskTitles.value(i));
    PendingError::clear();
}

// The document's rows of archive table i into its file (the header's only
// record); the rows written.
int writeRows(const WriteContext &context, DiskDocument &document, int i, Recordset &arc, bool &dontShowAgain)
{
    // For the header (i = 1) the step condition is false before moveNext is reached, so the loop
    // ends after one record. Rows are numbered from 0 for addRecord.
    int rows = 0;
    for (bool more = arc.moveFirst(); more && !arc.isEOF(); more = i > 1 && arc.moveNext())
        addRecord(context, document, i, arc, rows++, dontShowAgain);
    PendingError::clear();
    return rows;
}

// G05 of the main record = the goods rows written.
void countGoods(const WriteContext &context, int goodsRows)
{
    // The main file's cursor is brought back to the record added last, which is this document's
    // header as long as this runs before the next document is begun. Without a G05 column or such
    // a record nothing is changed.
    Recordset *main = context.diskSets[1];
    if (!context.countGoods || !main || !main->hasField(QStringLiteral("G05")) || !main->setBookmark(main->lastModified()))
        return;
    main->edit();
    main->setValue(QStringLiteral("G05"), goodsRows);
    if (!main->update())
        main->cancelUpdate();
    PendingError::clear();
}

} // namespace

// The recordsets in header and goods are owned here, while document holds plain pointers to them,
// so those pointers are good only until this function returns.
bool WriteToDisk_Internal(const WriteContext &context, const QString &nd)
{
    bool dontShowAgain = false;
    DiskDocument document = documentToWrite(context, nd);
    int goodsRows = 0;
    std::unique_ptr<Recordset> header; // the document's archive header, for the goods rows
    std::unique_ptr<Recordset> goods;  // its goods rows when the header needed them first
    for (int i = 1; i <= context.count; ++i) {
        Recordset *disk = context.diskSets[size_t(i)];
        if (!disk || context.arcTables.value(i).isEmpty())
            continue;
        // Goods rows opened early for the header are reused here rather than queried again. The
        // move leaves goods null, so archiveGoods is null from file 2 on when this branch was
        // taken.
        std::unique_ptr<Recordset> arc = i == 2 && goods
                                             ? std::move(goods)
                                             : openDocumentRows(context.arcTables[i], context.arcKey, nd,
                                                                context.arcOrders.value(i));
        // Without the header the document cannot be written at all; a failure in another table
        // costs only that file's rows.
        if (!arc || !arc->isOpen()) {
            ErrorHandle::ShowPendingError(QStringLiteral("WriteToDisk_Internal: Index=") + QString::number(i));
            if (i == 1)
                return false;
            continue;
        }
        if (i == 1 && arc->isEmpty())
            return false;
        // A main file with a G442REGNU column needs the goods rows while the header is being
        // written, so they are opened one step ahead of their own file.
        if (i == 1 && context.count > 1 && disk->hasField(QStringLiteral("G442REGNU")))
            goods = openDocumentRows(context.arcTables.value(2), context.arcKey, nd, context.arcOrders.value(2));
        document.archiveGoods = goods.get();
        const int rows = writeRows(context, document, i, *arc, dontShowAgain);
        if (i == 2)
            goodsRows = rows;
        if (i == 1) {
            header = std::move(arc);
            document.header = header.get();
        }
    }
    countGoods(context, goodsRows);
    return true;
}

bool WriteDocsToDisk(const QStringList &numbers, const QString &folder, bool quiet)
{
    if (numbers.isEmpty()) {
        MsgBox(QStringLiteral("Нет выбранных документов"), MessageSeam::Information);
        return false;
    }
    const int kind = CurrentDocument::DocId();
    const KindInfo *info = KindTable::find(kind);
    if (!info || !gArchiveDb) {
        MsgBox(QStringLiteral("Произошла ошибка при записи на диск"), MessageSeam::Information);
        return false;
    }
    zavUtilities::BusyCursorGuard busy;
    ResetCustomsCodeConverter(); // each write asks again about codes of the other length
    mdlStatusLine::SetStatusText(QStringLiteral("Открытие архива ..."));
    // The presented documents kept as table rows go back into the plain box-44 columns the file set carries.
    mdlXmlView::MigrateBackToDbf_Docs(numbers);

    const QString key = QString::fromLatin1(info->keyColumn);
    // The empty first entry keeps the list position equal to the file number.
    QStringList arcTables = {QString(), QString::fromLatin1(info->headerTable), QString::fromLatin1(info->goodsTable)};
    // Goods rows go to the file in the order of their numbers.
    QStringList arcOrders = {QString(), QString(), ArcTableOrder(kind, 2)};
    if (kind == gcDeclTrKD) {
        // The IE015 declaration's set holds one file per archive table.
        arcOrders = QStringList(QString());
        // Tables 1 and 2 already came from the kind's own description, so names are added from 3
        // on, while the orders are rebuilt for all files, the header included.
        for (int i = 1; i <= ArcSetCount(kind); ++i) {
            if (i > 2)
                arcTables << ArcTableName(kind, i);
            arcOrders << ArcTableOrder(kind, i);
        }
    }

    const int journal = WriteJournalOf(kind);
    const DiskOptions options = DiskOptions::read();
    const bool shared = IsSharedFolder(folder, options);
    DiskArrays arrays;
    arrays.Paths = InitFileNames(folder, journal);
    // The write covers only files that have both a path and a table. Without the unused entry 0,
    // four paths and two tables give a count of 2.
    arrays.Count = int(qMin<qsizetype>(arrays.Paths.size() - 1, arcTables.size() - 1));
    bool failed = false;
    int written = 0;
    bool closingMessages = true;
    DiskDatabase diskDb;
    // The common exit from here on: the sets are closed before their temporary files are deleted.
    // The result depends on failed alone, so set it before calling when something went wrong.
    auto finish = [&] {
        CloseDiskSets(arrays);
        DeleteTempFiles(arrays);
        mdlStatusLine::SetStatusText(QString());
        if (!quiet && closingMessages)
            MsgBox(closingMessage(failed, written, int(numbers.size())), MessageSeam::Information);
        PendingError::clear();
        return !failed;
    };
    if (arrays.Count < 1 || arrays.Paths.value(1).isEmpty()) {
        MsgBox(QStringLiteral("Ошибка: не определено имя главного файла"), MessageSeam::Critical);
        failed = true;
        return finish();
    }

    mdlStatusLine::SetStatusText(QStringLiteral("Проверка диска ..."));
    bool appendMode = false;
    // When the check of the old files ends the write, no closing message follows and the result is
    // true, because failed was not set.
    if (!shared && CheckOldDiskFiles(folder, journal, appendMode)) {
        closingMessages = false;
        return finish();
    }
    mdlStatusLine::SetStatusText(QStringLiteral("Запись на диск ..."));
    if (!PrepareDiskTemplates(folder, journal)) {
        failed = true;
        return finish();
    }

    QString deleteStatement;
    // When adding to existing files, the documents about to be written are first taken out of the
    // working copies, so that a rewritten one does not appear twice. The key must look as it does
    // in the file, hence the cut of G07 to the main file's field width. Documents without an
    // archive header add nothing to the list.
    if (appendMode) {
        const QString diskKey = GetDiskKeyField(journal);
        QList<clsDbfFieldInfo> mainFields;
        DbfUtilities::ReadDbfFieldsInfo(arrays.Paths[1], mainFields);
        QStringList values;
        for (const QString &nd : numbers) {
            auto header = openDocumentRows(arcTables[1], key, nd);
            if (!header || !header->isOpen() || header->isEmpty())
                continue;
            values.append(diskKey == QStringLiteral("G07")
                              ? DbfRegNumber(textOf(header->value(QStringLiteral("G07"))), nd,
                                             widthOf(mainFields, diskKey))
                              : textOf(header->value(diskKey)));
        }
        PendingError::clear();
        if (!values.isEmpty())
            deleteStatement = MakeDiskDeleteStatement(diskKey, values);
    }
    if (!diskDb.open()
        || !InitDiskArrays(arrays, diskDb.db(), Recordset::Table, shared, deleteStatement,
                           GetDiskKeyField(journal), DiskRows::InMemory)) {
        failed = true;
        return finish();
    }

    const QList<DiskSetFiles::FileInfo> files = DiskSetFiles::JournalFiles(journal);
    WriteContext context;
    context.kind = kind;
    context.count = arrays.Count;
    context.arcKey = key;
    context.arcTables = QStringList(arrays.Count + 1);
    context.arcOrders = QStringList(QString());
    context.diskSets.assign(size_t(arrays.Count + 1), nullptr);
    context.converters.resize(size_t(arrays.Count + 1));
    context.fieldsInfo = arrays.FieldsInfo;
    context.diskTitles = QStringList(arrays.Count + 1);
    // Goods are counted into G05 only from format 517 on, and not for kinds 11, 12, 13 and 15.
    context.countGoods = kind != 15 && (kind < 11 || kind > 13) && DiskFormatAtLeast(517);
    for (int i = 1; i <= arrays.Count; ++i) {
        context.arcTables[i] = arcTables.value(i);
        context.arcOrders << arcOrders.value(i);
        context.diskSets[size_t(i)] = arrays.set(i);
        context.diskTitles[i] = QFileInfo(arrays.Paths[i]).completeBaseName();
        if (context.arcTables[i].isEmpty())
            continue;
        // Asking for a null key gives the converter the table's columns without loading the rows
        // of any document.
        auto sample = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM ") + context.arcTables[i]
                                                       + QStringLiteral(" WHERE ") + key + QStringLiteral(" IS NULL"),
                                      Recordset::Snapshot);
        context.converters[size_t(i)] = DiskSetFiles::LayoutConverter(files.value(i).layout, true, sample.get(),
                                                                    context.diskSets[size_t(i)]);
    }
    // The header file cannot be written without a converter, so this ends the write before the
    // first record is added.
    if (context.converters[1].isEmpty()) {
        MsgBox(QStringLiteral("Ошибка при определении имени конвертера главной таблицы"), MessageSeam::Critical);
        failed = true;
        return finish();
    }

    // From format 518 the goods carry their packages.
    std::unique_ptr<Recordset> packages;
    // One recordset, sorted by document, item and position, serves all documents and must outlive
    // the loop, as the context only borrows it. If it cannot be opened the user is told and the
    // write goes on without packages.
    if (IsTransitDeclarationKind(kind) && DiskFormatAtLeast(518)) {
        packages = Recordset::open(*gArchiveDb, QStringLiteral("select * from QenDopPack order by nd, g32, npp"),
                                   Recordset::Snapshot);
        if (!packages || !packages->isOpen()) {
            PendingError::clear();
            packages.reset();
            MsgBox(QStringLiteral("Не удастся записать сведения об упаковках грузовых мест."), MessageSeam::Exclamation);
        }
    }
    context.packages = packages.get();

    const int count = int(numbers.size());
    DocumentHost *mainForm = documentHost();
    if (mainForm)
        mainForm->StopButtonRelease();
    // One transaction spans all documents and is committed after a stop or a failed flush as well;
    // what protects the set files then is the return on failed below.
    diskDb.db().beginTrans();
    for (int i = 0; i < count; ++i) {
        // Lets a click on the stop button arrive. The stop is asked only between documents, so it
        // does not cut one in half. A probe, when set, replaces the button entirely.
        QCoreApplication::processEvents();
        if (stopProbe() ? stopProbe()() : mainForm && mainForm->StopButtonPressed())
            break;
        // A document missing from the archive is not counted and does not end the loop; it shows
        // up in the closing message as fewer written than chosen.
        if (WriteToDisk_Internal(context, numbers[i])) {
            ++written;
            if (IsTransitDeclarationKind(kind))
                mdlStatus::UpdateDocStatus(1, numbers[i]);
        }
        // The document's records go to the working copies now, not all at the end.
        if (!FlushDiskSets(arrays)) {
            failed = true;
            break;
        }
        // Progress is shown after every tenth document: at i = 9 of 40 the text says 25.00%.
        if (i > 0 && (i + 1) % 10 == 0)
            mdlStatusLine::SetStatusText(QStringLiteral("Запись на диск... (выполнено ")
                                         + QString::number(double(i + 1) / count * 100, 'f', 2) + QStringLiteral("%)"));
    }
    diskDb.db().commitTrans();
    if (mainForm)
        mainForm->StopButtonHide();
    if (failed) // a working copy could not be written: the set files stay as they were
        return finish();

    // The set files change only once every working copy is complete.
    if (!SaveDiskSets(arrays) || !StoreDiskFiles(arrays, shared, journal)) {
        failed = true;
        return finish();
    }
    QString subfolder;
    // The subfolder name is filled by CopyToSubfolder, so the second round of duplicates must come
    // after it and is left out when the name stays empty. The set itself is already stored here; a
    // failed copy only changes the result and message.
    if (!CopyCustomsDuplicates(folder, journal) || !CopyToSubfolder(folder, journal, &subfolder)
        || (!subfolder.isEmpty() && !CopyCustomsDuplicates(subfolder, journal)))
        failed = true;
    return finish();
}

} // namespace mdlReadWrite
