/*
 * Moves the documents of an archive's old tables into the present header and goods tables.
 * MigrateArchive2005 looks whether there is anything to move, asks, has a backup made and runs
 * copyJournals, which calls MigrateJournal2005 for the entries of MigrationJournals in turn. Old
 * rows carry header and goods values together, so sorted rows are read once: a new ND starts a
 * header, and the rows of a document add its goods. Each journal is one transaction. After a copy
 * the mark in Config is set only when no journal failed, so an interrupted run can be repeated,
 * passing over documents already present.
 */
#include "archive/disk/mdlReadWriteMigrate2005.h"

#include "archive/backup/mdlReserv.h"
#include "archive/disk/mdlReadWriteConverters.h"
#include "archive/disk/mdlReadWriteFieldRules.h"
#include "archive/disk/mdlReadWriteMigration.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "archive/numbering/mdlGoodsNewDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/ProcessForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QProgressBar>
#include <QSet>

namespace mdlReadWrite {
namespace {

const int kTirKind = 5;

// These kinds are numbered from the shared tirCounter during migration; the others keep their old
// ND unless the caller asks for renumbering.
bool isTirKind(int kind)
{
    return kind >= 5 && kind <= 8;
}

void status(const QString &text)
{
    Utilities::ShowStatus(text);
}

QSet<QString> columnsOf(Database &db, const QString &table)
{
    QSet<QString> names;
    // Names are held in upper case, and usablePairs raises the converter's names likewise, so the
    // comparison ignores case.
    for (const auto &field : db.columns(table))
        names.insert(field.name.toUpper());
    PendingError::clear();
    return names;
}

// The converter pairs whose old and new columns both exist.
ConverterMap usablePairs(const QString &converter, const QSet<QString> &oldColumns, const QSet<QString> &newColumns)
{
    ConverterMap map;
    ConverterMap usable;
    // A converter that cannot be loaded gives an empty list, the same as one without matching
    // columns; MigrateJournal2005 reports both as a missing converter.
    if (!LoadConverterFieldMap(true, converter, map, nullptr))
        return usable;
    // A pair naming a column that one side lacks is left out, so a somewhat different table
    // structure costs that column and not the whole journal.
    for (const ConverterPair &pair : map)
        if (oldColumns.contains(pair.FieldIn.toUpper()) && newColumns.contains(pair.FieldOut.toUpper()))
            usable << pair;
    return usable;
}

bool headerExists(Database &db, const QString &table, const QString &nd)
{
    // The number is bound as a parameter, so quotes in it do no harm; a table name cannot be bound
    // and is quoted instead.
    SqliteStatement st(db.handle(), QStringLiteral("SELECT 1 FROM %1 WHERE ND = ?1").arg(SqliteStatement::quotedName(table)));
    // A bind or step that fails counts as "not found", and its error is dropped.
    const bool found = st.bind(1, nd) && st.step();
    PendingError::clear();
    return found;
}

// Adds one header or goods record from the row source stands on. The order matters: defaults
// first, then the mapped old values over them, then the new ND. False means the record could not
// be begun or stored; the caller clears the error.
bool addRecord(Recordset &rs, const ConverterMap &pairs, Recordset &source, const QString &nd, bool header, int kind)
{
    if (!rs.addNew())
        return false;
    if (header)
        mdlGoods::InitNewDocumentRecord(rs, kind, false);
    else
        SetJournalTypeFields(rs, kind);
    for (const ConverterPair &pair : pairs) {
        // In a goods record an empty old value is written too, so it replaces whatever
        // SetJournalTypeFields or the table had set there.
        const QVariant value = source.value(pair.FieldIn);
        if (header && (value.isNull() || !value.isValid()))
            continue; // the header keeps its defaults where the old row has nothing
        rs.setValue(pair.FieldOut, value);
    }
    // Set after the pairs, because a converter may map the old ND, which must not replace the new
    // number.
    rs.setValue(QStringLiteral("ND"), nd);
    return rs.update();
}

// Without a progress window the copy cannot be interrupted.
bool stopped(ProcessForm *progress)
{
    if (!progress)
        return false;
    // The copy runs in the thread of the user interface, so a click on the stop box takes effect
    // only when events are processed here.
    QCoreApplication::processEvents();
    return progress->chkStop->isChecked();
}

// One old table is enough, even an empty one, since only its existence is tested.
bool oldTablesPresent(Database &db)
{
    for (const MigrationJournal &j : MigrationJournals(db))
        if (db.tableExists(j.oldTable))
            return true;
    return false;
}

bool setMark(Database &db)
{
    // Needs the column Migration2005 in Config; without it the statement fails and the result is
    // false.
    const bool ok = db.execute(QStringLiteral("update Config set Migration2005=1"));
    PendingError::clear();
    return ok;
}

QString migratedQuestion(const QString &title, const QString &path)
{
    return title + QStringLiteral(". ") + QLatin1Char('\n') + QStringLiteral("Миграция этой базы данных уже была выполнена.")
         + QStringLiteral("\n\n")
         + QStringLiteral("Если выполнить её повторно, уже скопированные документы не будут заменены старыми;")
         + QLatin1Char('\n')
         + QStringLiteral("чтобы выполнить миграцию документа снова, необходимо его прежде удалить.")
         + QStringLiteral("\n\nВыполнить миграцию ещё раз?\n\n(") + path + QLatin1Char(')');
}

QString firstQuestion(const QString &title, const QString &path)
{
    return title + QStringLiteral(". ") + QLatin1Char('\n')
         + QStringLiteral("Чтобы начать работу, необходимо выполнить перенос данных (миграцию) в этой базе данных.")
         + QStringLiteral("\n\n")
         + QStringLiteral("Миграция выполняется автоматически при первом запуске программы и не требует участия.")
         + QLatin1Char('\n')
         + QStringLiteral("Можно будет прервать выполнение, чтобы возобновить его в другое время при следующем запуске "
                          "программы.")
         + QStringLiteral("\n\n(") + QFileInfo(path).fileName() + QLatin1Char(')');
}

// Asks what the state of the mark calls for; false when nothing is to be done
// (result then holds the answer of MigrateArchive2005).
bool confirmMigration(Database &db, const QString &title, const QString &path, bool askAgain, bool &repeated,
                      bool &result)
{
    bool fieldMissing = false;
    repeated = GetMigrationFlag(db, fieldMissing);
    result = true;
    // A marked database without askAgain ends here without a question and with result still true,
    // since nothing is left to do. Declining the repetition gives the same result. No is the
    // default button, so a hasty Enter does not start a second run.
    if (repeated)
        return askAgain
            && MsgBox(migratedQuestion(title, path), MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2)
                   == MessageSeam::Yes;
    if (fieldMissing)
        MsgBox(QStringLiteral("Внимание! Для успешной миграции необходимо прежде выполнить обновление структуры ") + title
                   + QStringLiteral(". Обновление не было выполнено. Можно повторить действие или перезапустить программу, "
                                    "чтобы выполнить обновление структуры."),
               MessageSeam::Exclamation);
    if (MsgBox(firstQuestion(title, path), MessageSeam::OkCancel | MessageSeam::Question) != MessageSeam::OK) {
        // Cancelling a first migration is reported as false and sets no mark, so the question
        // comes again on the next call.
        result = false;
        return false;
    }
    return true;
}

// Runs the journals in list order with one tirCounter passed through them. Returns true only when
// no journal failed; going on after a failure does not make up for it, so the database then stays
// unmarked by this run.
bool copyJournals(Database &db, const QString &title, ProcessForm *progress, bool repeated)
{
    // The TIR carnets of the four old tables are numbered in one sequence from 1.
    // Only a first migration resets the journal's counter; a repeated one numbers
    // the same documents alike, so those still in the journal are passed over.
    qint32 tirCounter = 0;
    int tirKind = kTirKind;
    if (!repeated)
        mdlArchiveDocNumCounter::SaveDocCounter(db, 0, false, tirKind);
    PendingError::clear();
    const QList<MigrationJournal> journals = MigrationJournals(db);
    bool all = true;
    for (int i = 0; i < journals.size(); ++i) {
        if (progress)
            progress->fraIndicator->setTitle(title + QStringLiteral(". Копирование данных журнала (%1 из %2)")
                                                         .arg(i + 1)
                                                         .arg(journals.size()));
        // The empty restriction takes the whole old table, and renumber is off so that a repeated
        // run can recognise documents by their ND.
        if (MigrateJournal2005(db, journals[i], title, progress, QString(), false, tirCounter))
            continue;
        all = false;
        // No question after a stop, which already is the user's answer, nor after the last
        // journal, where nothing follows.
        if (stopped(progress) || i == journals.size() - 1)
            break;
        if (MsgBox(QStringLiteral("Копирование данных журнала не выполнено.") + QLatin1Char('\n')
                       + QStringLiteral("Продолжить со следующего журнала?"),
                   MessageSeam::YesNo | MessageSeam::Question)
            != MessageSeam::Yes)
            break;
    }
    return all;
}

} // namespace

// Also used by oldTablesPresent, so a journal added here takes part in the test for old data too.
QList<MigrationJournal> MigrationJournals(Database &db)
{
    const QString tir = QStringLiteral("миграция TIR_XX");
    const QString goods = QStringLiteral("миграция PGDS и GDS");
    // The declaration program's database keeps its destination pages in PRIL61.
    const QString pril6 = !db.tableExists(QStringLiteral("PRIL6")) && db.tableExists(QStringLiteral("PRIL61"))
        ? QStringLiteral("PRIL61")
        : QStringLiteral("PRIL6");
    // The order of the four TIR entries fixes the numbers: if TIR_EK holds 5 documents they count
    // 1 to 5, and TIR_IM starts at 6. Changing the order would give the same documents other
    // numbers in a repeated run, and they would be copied twice. Kinds 9 and 14 both read the same
    // old table.
    return {{5, QStringLiteral("TIR_EK"), tir, goods},
            {6, QStringLiteral("TIR_IM"), tir, goods},
            {7, QStringLiteral("TIR_TR"), tir, goods},
            {8, QStringLiteral("TIR_PR"), tir, goods},
            {10, QStringLiteral("TIR6"), QStringLiteral("миграция TIR6"), goods},
            {9, pril6, QStringLiteral("миграция PRIL6"), goods},
            {14, pril6, QStringLiteral("миграция PRIL6"), goods},
            {11, QStringLiteral("PRIL8"), QStringLiteral("миграция PRIL8"), QStringLiteral("миграция PGDS8")}};
}

// Copies one journal. The restriction is a bare SQL condition put into the query as it stands,
// without "where". tirCounter is read and advanced only for TIR kinds without renumber, and must
// carry on from the previous TIR journal. False means nothing of this journal was stored in the
// document tables.
bool MigrateJournal2005(Database &db, const MigrationJournal &journal, const QString &title, ProcessForm *progress,
                        const QString &restriction, bool renumber, qint32 &tirCounter)
{
    status(title + QStringLiteral(" - Выборка данных..."));
    if (!db.tableExists(journal.oldTable))
        return true; // this archive never had the journal
    const QString headerTable = Utilities::DocumentTableName(journal.kind, false);
    const QString goodsTable = Utilities::DocumentTableName(journal.kind, true);
    status(title + QStringLiteral(" - Подбор конвертеров..."));
    const QSet<QString> oldColumns = columnsOf(db, journal.oldTable);
    const ConverterMap headerPairs = usablePairs(journal.headerConverter, oldColumns, columnsOf(db, headerTable));
    const ConverterMap goodsPairs = usablePairs(journal.goodsConverter, oldColumns, columnsOf(db, goodsTable));
    // Both lists are needed: a document without a header or without goods columns would be of no
    // use, so the journal is refused before a row is read.
    if (headerPairs.isEmpty() || goodsPairs.isEmpty()) {
        MsgBox(QStringLiteral("Не найден конвертер миграции для этого журнала."), MessageSeam::Information);
        return false;
    }
    status(QStringLiteral("Копирование настроек видимости полей..."));
    MigrateVisibilitySettings({ConverterMap(), headerPairs, goodsPairs}, journal.kind);

    // The sorting is what makes the grouping work: rows of one document must stand together, and
    // the header is taken from the row with the lowest g32.
    auto source = Recordset::open(db,
                                  QStringLiteral("select * from ") + journal.oldTable
                                      + (restriction.isEmpty() ? QString() : QStringLiteral(" where ") + restriction)
                                      + QStringLiteral(" order by nd, g32"),
                                  Recordset::Snapshot);
    // The condition 1=0 selects no rows; the recordset is wanted for its columns and for adding
    // records.
    auto header = Recordset::open(db, QStringLiteral("select * from ") + headerTable + QStringLiteral(" where 1=0"));
    auto goods = Recordset::open(db, QStringLiteral("select * from ") + goodsTable + QStringLiteral(" where 1=0"));
    if (!source || !source->isOpen() || !header || !header->isOpen() || !goods || !goods->isOpen()) {
        ErrorHandle::ShowError(QStringLiteral(" при миграции журнала (") + title + QLatin1Char(')'));
        PendingError::clear();
        return false;
    }
    status(title + QStringLiteral(" - Копирование данных..."));
    if (progress) {
        progress->ProgressBar1->setMaximum(qMax(1, source->recordCount() * 2));
        progress->ProgressBar1->setValue(0);
    }
    const bool tir = isTirKind(journal.kind);
    QString previousOld;
    QString newNd;
    bool skipDocument = false;
    bool ok = true;
    // Begun after the checks above, whose early returns would otherwise leave a transaction open.
    db.beginTrans();
    for (bool more = source->moveFirst(); more && !source->isEOF(); more = source->moveNext()) {
        const QString oldNd = source->value(QStringLiteral("ND")).toString();
        // A null QString equals an empty one, so the isNull test is needed for a first row whose
        // ND is an empty text to start its document.
        if (previousOld.isNull() || oldNd != previousOld) {
            previousOld = oldNd;
            // Tested at the start of a document and not per row, which spares event processing;
            // the rollback below undoes the documents of this journal copied so far.
            if (stopped(progress)) {
                MsgBox(QStringLiteral("Копирование данных прервано."), MessageSeam::Information);
                ok = false;
                break;
            }
            int kind = journal.kind;
            QString code;
            if (renumber)
                newNd = mdlArchiveDocNumCounter::GetNewDocND(db, kind);
            else if (tir)
                newNd = mdlArchiveDocNumCounter::GetNewNDModified(++tirCounter, oldNd, code);
            else
                newNd = oldNd;
            // A document already in the journal keeps what it has: no second header, no goods added again.
            skipDocument = newNd.isEmpty() || headerExists(db, headerTable, newNd);
            // After a failed header the goods rows of this document are skipped too, so no goods
            // are left without a header. The journal itself goes on and can still succeed.
            if (!skipDocument && !addRecord(*header, headerPairs, *source, newNd, true, journal.kind)) {
                PendingError::clear();
                skipDocument = true;
            }
        }
        if (!skipDocument && !addRecord(*goods, goodsPairs, *source, newNd, false, journal.kind))
            PendingError::clear(); // a goods row the table refuses (its item number taken) is passed over
        if (progress)
            progress->ProgressBar1->setValue(progress->ProgressBar1->value() + 1);
    }
    if (ok)
        db.commitTrans();
    else
        db.rollback();
    PendingError::clear();
    // Stored after the commit, so a journal rolled back does not move the stored counter. With
    // renumber the numbers came from GetNewDocND, and tirCounter says nothing about them.
    if (tir && !renumber && ok) {
        int kind = journal.kind;
        mdlArchiveDocNumCounter::SaveDocCounter(db, tirCounter, true, kind);
    }
    PendingError::clear();
    status(QString());
    return ok;
}

namespace {

// The program's own connection when it is open to this file.
Database *ownConnectionTo(const QString &path)
{
    Database *own = gArchiveDb.get();
    if (!own || !own->isOpen())
        return nullptr;
    const QString file = QFileInfo(path).canonicalFilePath();
    // Canonical paths resolve links and relative parts, so two spellings of one file match. A
    // missing file has an empty canonical path, hence the test for empty: two missing files must
    // not count as the same.
    return !file.isEmpty() && QFileInfo(own->fileName()).canonicalFilePath() == file ? own : nullptr;
}

// Nothing of the old structure: the database is marked as it stands, without a question.
void markAsItStands(Database &db)
{
    bool fieldMissing = false;
    // An existing mark is not written again, and without the mark's column there is nowhere to
    // write it.
    if (!GetMigrationFlag(db, fieldMissing) && !fieldMissing)
        setMark(db);
}

} // namespace

// True means nothing is left to do: no old tables, a marked database not to be repeated, or a copy
// without failed journals. False means the database did not open, the user cancelled, the backup
// failed or a journal was not copied.
bool MigrateArchive2005(const QString &path, bool askAgain)
{
    QString title = Utilities::DatabaseTitle(path);
    if (title.isEmpty())
        title = QFileInfo(path).fileName();
    // At every start the working archive is only looked at: through the program's own connection.
    if (Database *own = ownConnectionTo(path); own && !oldTablesPresent(*own)) {
        status(title + QStringLiteral(". Начало миграции"));
        markAsItStands(*own);
        status(QString());
        return true;
    }
    std::unique_ptr<Database> db;
    // Not exclusive: the program's own connection to the working archive stays open.
    if (!zavUtilitiesDB::OpenDatabaseSafe(db, path, false, false,
                                          QStringLiteral("при попытке открыть для миграции базу данных ") + title
                                              + QLatin1Char(' ') + path)
        || !db) {
        PendingError::clear();
        MsgBox(QStringLiteral("Ошибка при миграции. Не удалось открыть базу данных ") + title, MessageSeam::Critical);
        return false;
    }
    status(title + QStringLiteral(". Начало миграции"));
    // Asked again because the check above covers only a database the program already has open;
    // another file is looked at here for the first time.
    if (!oldTablesPresent(*db)) {
        markAsItStands(*db);
        status(QString());
        return true;
    }
    bool repeated = false;
    bool result = true;
    if (!confirmMigration(*db, title, path, askAgain, repeated, result)) {
        status(QString());
        return result;
    }
    // Only a result that holds false stops the migration; an empty optional differs from it and
    // goes on like true.
    if (mdlReserv::MakeBackup(path) == std::optional<bool>(false)) {
        status(QString());
        return false; // the backup said why; nothing is changed without one
    }
    if (!QFileInfo(path).isWritable())
        MsgBox(QStringLiteral("База данных недоступна для изменения. Возможно, она используется с другого рабочего места, "
                              "или нет доступа на запись к файлу. Попробуйте перезапустить программу. Вызвать миграцию "
                              "снова можно из меню Архив, Миграция, ")
                   + title,
               MessageSeam::Exclamation);
    auto progress = std::make_unique<ProcessForm>(QApplication::activeWindow());
    progress->chkStop->setChecked(false);
    progress->fraIndicator->setTitle(title + QStringLiteral(". Копирование данных журнала"));
    progress->show();
    const bool all = copyJournals(*db, title, progress.get(), repeated);
    // The progress window is removed before the closing messages, so it does not stand beside them
    // with a stop box that no longer has effect.
    progress.reset();
    status(title + QStringLiteral(". Завершение миграции"));
    if (all) {
        MsgBox(title + QStringLiteral(".") + QLatin1Char('\n') + QStringLiteral("Миграция завершена."),
               MessageSeam::Information);
        // If the mark cannot be stored, the copied documents stay and the result is still true.
        // The next run counts as a first one, but finds the documents by their ND and passes over
        // them.
        if (!setMark(*db))
            MsgBox(QStringLiteral("Не удалось сохранить отметку о завершении."), MessageSeam::Exclamation);
    } else {
        MsgBox(title + QStringLiteral(". Миграция не выполнена.")
                   + QStringLiteral("\n\nПри следующем запуске программы она будет запущена автоматически."),
               MessageSeam::Information);
    }
    status(QString());
    db->close();
    return all;
}

} // namespace mdlReadWrite
