/*
 * Keeps the list of stores in STORE.db: builds it from the STORE schema script and refills it from
 * dBase files. A refill goes from ExtendStoresListFrom, which checks the folder and finds the
 * files, to extend, which holds the database exclusively and passes each file to importFile. There
 * old rows are deleted and AppendFromReferenceFile adds the new ones in one transaction. After at
 * least one success the codes are updated and then the database is compacted, in that order,
 * because compacting closes the connection. Failures travel as the pending error until a step
 * shows or clears it.
 */
#include "transport/stores/mdlStores.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/frmAskParams.h"
#include "foundation/ui/mdlStatusLine.h"
#include "platform/dbf/DbfFile.h"
#include "shell/app/mdlMain.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace mdlStores {

namespace {

const QString kPlace = QStringLiteral("ExtendStoresList");
const QString kCannotExtend = QStringLiteral("Невозможно дополнить список складов.");

// The Config row of an open database; false when it has none.
bool versionOf(Database &db, int &major, int &minor, int &revision)
{
    QVariantList values {QVariant(), QVariant(), QVariant()};
    if (!zavUtilitiesDB::SqlSelectValues(db, QStringLiteral("SELECT Major, Minor, Revision FROM Config"), false, values)
        || values.size() < 3) {
        // A missing Config row is an ordinary answer here, so no error is left for a later
        // ShowPendingError to show.
        PendingError::clear();
        return false;
    }
    major = values.at(0).toInt();
    minor = values.at(1).toInt();
    revision = values.at(2).toInt();
    return true;
}

// Whether the working list carries another structure version than the template would give.
bool sampleDiffers()
{
    int major = 0, minor = 0, revision = 0;
    // Without a version in the script there is nothing to compare with, and the list counts as up
    // to date.
    if (!SchemaTemplates::scriptVersion(QStringLiteral("STORE"), major, minor, revision))
        return false;
    Database db;
    Database::Options options;
    options.readOnly = true;
    int m = -1, n = -1, r = -1;
    const bool read = db.open(StoresDatabasePath(), options) && versionOf(db, m, n, r);
    db.close();
    PendingError::clear();
    // A list that cannot be opened or has no version counts as different, so CheckStoresList
    // offers to restore it.
    return !read || m != major || n != minor || r != revision;
}

// A value of the append query's select list: a column of the file, or a constant.
struct Source
{
    // A negative column means that the constant is used; cell decides by this alone.
    int column = -1;
    QVariant constant;
};

// Always returns false, so a check can record its message and leave in one statement.
bool fail(const QString &text)
{
    PendingError::set(3061, text);
    return false;
}

// Tries the item as True or False, then as quoted text, then as a number, and only then as a
// column name. Quoted text loses its outer quotes and has doubled ones halved: 'a''b' becomes a'b.
// An item that is none of these and names no column of the file fails with a message.
bool parseSource(const QString &item, const DbfFile &file, Source &source)
{
    const QString t = item.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        source.constant = true;
    else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        source.constant = false;
    else if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        source.constant = t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    else if (bool number = false; t.toDouble(&number), number)
        source.constant = t.toDouble();
    else if ((source.column = file.columnIndex(QString(t).remove(QLatin1Char('[')).remove(QLatin1Char(']')))) < 0)
        return fail(QStringLiteral("В файле ") + file.sourcePath() + QStringLiteral(" нет поля ") + t);
    return true;
}

QVariant cell(const DbfFile &file, int row, const Source &source)
{
    if (source.column < 0)
        return source.constant;
    QVariant v = file.value(row, source.column);
    // dBase pads text fields with spaces, so text is trimmed, and a field that was all blanks
    // becomes a null value, not an empty string. Other types pass unchanged.
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    return v;
}

QString joinFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// The folder as typed, with or without a final separator, in the form the system takes.
QString normalFolder(QString folder)
{
    folder = folder.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Stops at one character, so that the root "/" survives; "C:\DATA\" becomes "C:/DATA".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// Runs a stored action query of the list; a missing one is a failure of its own.
bool runStored(Database &db, const QString &name)
{
    return zavUtilitiesDB::ExecuteQueryDef(db, name, kPlace, {});
}

// The longest code the reference files gave.
int longestKodt(Database &db)
{
    const QString sql = QStringLiteral("select top 1 max(len(kodt)) as maxlen from stores where ")
        + zavUtilitiesDB::MakeIsNullCondition(QStringLiteral("kodt"), false) + QStringLiteral(" and kodt<>''");
    const QVariant v = zavUtilitiesDB::SqlSelectValue(db, sql);
    // The maximum over no rows is null, so a list without any codes gives 0.
    return v.isNull() ? 0 : v.toInt();
}

void updateCodes(Database &db)
{
    mdlStatusLine::SetStatusText(QStringLiteral("Обновление кодов таможенных постов в списке складов ..."));
    const int length = longestKodt(db);
    // The longest code decides which stored queries run: one for 5 characters, three in the listed
    // order for 8. With another length, 0 included, the codes stay as they are.
    if (length == 5) {
        runStored(db, QStringLiteral("UPDATE STORES SET CODE"));
    } else if (length == 8) {
        for (const char *name : {"COPY KODT TO CODE", "CLEAR KODT", "UPDATE STORES SET KODT"})
            runStored(db, QString::fromLatin1(name));
    }
    ErrorHandle::ShowPendingError(kPlace);
}

// The list written anew into the workplace's file, which then takes the place
// of the working one in one rename: a program stopped on the way leaves the
// old list or the new one. Left as it is while another connection still has
// the list open (its log beside it would not belong to the new file).
void compact(std::unique_ptr<Database> &db)
{
    mdlStatusLine::SetStatusText(QStringLiteral("Сжатие базы данных ..."));
    const QString working = StoresDatabasePath();
    const QString compacted = Utilities::SystemDataDirectory() + AppDatabases::workPlace() + QStringLiteral("STORE.db");
    // VACUUM INTO refuses a target that already has content, so a copy left by an interrupted run
    // has to go first.
    QFile::remove(compacted);
    const bool written = db->executeScript(QStringLiteral("VACUUM INTO ?1"), {compacted});
    // The connection must be closed before the file is replaced, and its own log would otherwise
    // still stand beside the list in the test below. The caller's pointer is empty from here on.
    db->close();
    db.reset();
    if (!written || !QFile::exists(compacted)) {
        PendingError::clear();
        QFile::remove(compacted);
        return;
    }
    // std::rename is used because QFile::rename does not overwrite an existing file. If a log is
    // present or the rename fails, only the copy is deleted and the working list stays in use.
    if (QFile::exists(working + QStringLiteral("-wal"))
        || std::rename(QFile::encodeName(compacted).constData(), QFile::encodeName(working).constData()) != 0)
        QFile::remove(compacted);
}

// Ties a reference file to the stored query that appends it, the status text shown meanwhile and
// the statement that removes the rows it replaces.
struct ReferenceFile
{
    const char *file;
    const char *query;
    const char *status;
    const char *deletion;
};

// The STATE flag divides the table between the two files, so importing just one of them leaves the
// other's rows alone.
const ReferenceFile kFiles[] = {
    {"skladtm.dbf", "FromSkladTM", "Обработка списка таможенных складов ...", "DELETE * FROM STORES WHERE STATE"},
    {"skladbx.dbf", "FromSkladBX", "Обработка списка складов временного хранения ...",
     "DELETE * FROM STORES WHERE NOT STATE"},
};

// Done means committed. Skipped means that this file changed nothing and the next one may still be
// tried. Refused means that the list lacks the needed stored query, which ends the whole run.
enum class Step { Done, Skipped, Refused };

// One reference file into the list inside its own savepoint.
Step importFile(Database &db, const ReferenceFile &f, const QString &folder)
{
    mdlStatusLine::SetStatusText(QString::fromUtf8(f.status));
    const QString query = QString::fromLatin1(f.query);
    if (!db.queryExists(query)) {
        MsgBox(kCannotExtend + QStringLiteral("\r\nВыполните восстановление списка складов, затем повторите операцию."),
               MessageSeam::Exclamation);
        return Step::Refused;
    }
    if (!db.beginTrans()) {
        ErrorHandle::ShowPendingError(kPlace);
        return Step::Skipped;
    }
    // Deletion and append share the transaction: if the file turns out unreadable or a row fails,
    // the rollback brings the old rows back.
    const bool ok = zavUtilitiesDB::ExecuteSqlSafe(db, QString::fromLatin1(f.deletion), kPlace)
                    && AppendFromReferenceFile(db, db.querySql(query), folder);
    if (ok && db.commitTrans())
        return Step::Done;
    // Shown before the rollback, so that the message is about the failure itself and not about
    // anything the rollback may report.
    ErrorHandle::ShowPendingError(kPlace);
    db.rollback();
    PendingError::clear();
    return Step::Skipped;
}

// The files processed; none when the list could not be worked on at all (already said).
std::optional<QStringList> extend(const QString &folder, const QStringList &present)
{
    std::unique_ptr<Database> db = std::make_unique<Database>();
    Database::Options options;
    options.exclusive = true;
    // the list is held while it is worked on: another workplace that has it open refuses the lock
    if (!db->open(StoresDatabasePath(), options) || !db->beginTrans() || !db->commitTrans()) {
        PendingError::clear();
        MsgBox(kCannotExtend, MessageSeam::Exclamation);
        // No value tells the caller that the user already has a message; an empty list would make
        // it show another one.
        return std::nullopt;
    }
    QStringList processed;
    for (const ReferenceFile &f : kFiles) {
        if (!present.contains(QString::fromLatin1(f.file)))
            continue;
        const Step step = importFile(*db, f, folder);
        if (step == Step::Refused)
            return std::nullopt;
        if (step == Step::Done)
            processed << QString::fromLatin1(f.file);
    }
    // With nothing imported, the codes and the file are left untouched. compact must come last,
    // since it releases db.
    if (!processed.isEmpty()) {
        updateCodes(*db);
        compact(db);
    }
    return processed;
}

} // namespace

QString StoresDatabasePath()
{
    return Utilities::SystemDataDirectory() + QStringLiteral("STORE.db");
}

bool StoresDBExists(const QString &folder)
{
    return !zavUtilities::FindFileNoCase(folder, QStringLiteral("STORE.db")).isEmpty();
}

void CheckStoresList()
{
    // A missing list is made without a question or a message. An existing one is replaced only
    // after the user agrees, and its version is read only on a new version's run.
    if (!QFile::exists(StoresDatabasePath())) {
        RestoreStoresList(false, false);
        return;
    }
    if (Utilities::IsNewVersionRun(true) && sampleDiffers())
        RestoreStoresList(true, false);
}

void RestoreStoresList(bool ask, bool report)
{
    if (ask && MsgBox(QStringLiteral("Восстановить стандартный список складов?"), MessageSeam::YesNo | MessageSeam::Question)
                   != MessageSeam::Yes)
        return;
    if (!SchemaTemplates::exists(QStringLiteral("STORE"))) {
        MsgBox(QStringLiteral("Ошибка: не найден файл ") + QStringLiteral("STORE.sql"), MessageSeam::Exclamation);
        return;
    }
    bool made = false;
    {
        // The inner block ends the busy cursor before any message box below appears.
        zavUtilities::BusyCursorGuard busy;
        const QString path = StoresDatabasePath();
        // An existing list is rebuilt in place, while a missing one is created from the same
        // script.
        made = QFile::exists(path) ? SchemaTemplates::rebuildFromScript(QStringLiteral("STORE"), path)
                                   : SchemaTemplates::createFromScript(QStringLiteral("STORE"), path);
    }
    if (!made) {
        // the silent copy of the start-up says nothing: the list stays missing until it is restored
        if (ask || report)
            ErrorHandle::ShowPendingError(QStringLiteral("RestoreStoresList"));
        PendingError::clear();
        return;
    }
    if (report)
        MsgBox(QStringLiteral("Восстановление списка складов завершено"), MessageSeam::Information);
}

void ExtendStoresList()
{
    QString folder;
    // Cancelling the box or leaving the folder blank ends the command without a message.
    if (!InputBox(folder, QStringLiteral("Зилмор"),
                  QStringLiteral("Укажите путь к каталогу, где лежат файлы skladtm.dbf и (или) skladbx.dbf"),
                  QStringLiteral("Каталог"))
        || folder.trimmed().isEmpty())
        return;
    ExtendStoresListFrom(folder);
}

QStringList ExtendStoresListFrom(const QString &typed)
{
    // The normalized folder is used for the file work, while the messages repeat the path as the
    // user typed it.
    const QString folder = normalFolder(typed);
    if (!QFileInfo(folder).isDir()) {
        MsgBox(QStringLiteral("Каталог ") + typed + QStringLiteral(" не существует"), MessageSeam::Exclamation);
        return {};
    }
    QStringList present;
    for (const ReferenceFile &f : kFiles)
        if (!zavUtilities::FindFileNoCase(folder, QString::fromLatin1(f.file)).isEmpty())
            present << QString::fromLatin1(f.file);
    if (present.isEmpty()) {
        MsgBox(QStringLiteral("В каталоге ") + typed + QStringLiteral(" не обнаружены файлы данных"),
               MessageSeam::Exclamation);
        return {};
    }
    if (!QFile::exists(StoresDatabasePath())) {
        MsgBox(QStringLiteral("Не найден файл STORE.db. Выполните восстановление списка складов, затем повторите операцию."),
               MessageSeam::Exclamation);
        return {};
    }
    std::optional<QStringList> done;
    {
        zavUtilities::BusyCursorGuard busy;
        done = extend(folder, present);
        mdlStatusLine::ClearStatusText();
    }
    // Without a value the reason has already been shown; an empty list means that each file found
    // was skipped, and is reported below.
    if (!done)
        return {};
    const QStringList &processed = *done;
    if (processed.isEmpty())
        MsgBox(QStringLiteral("Ошибки при обработке файлов данных"), MessageSeam::Exclamation);
    else
        MsgBox(QStringLiteral("Обработаны файлы:\r\n") + processed.join(QStringLiteral("\r\n")), MessageSeam::Information);
    return processed;
}

// Carries out the stored append query by hand, since its source is a dBase file and not a table of
// the database. For example, "INSERT INTO STORES (KODT, STATE) SELECT KODT, True FROM skladtm IN
// PATH" reads skladtm.dbf and runs "INSERT INTO STORES ([KODT], [STATE]) VALUES (?1, ?2)" for each
// record not marked deleted. It opens no transaction of its own: rows added before a failure stay
// until the caller rolls back.
bool AppendFromReferenceFile(Database &db, const QString &querySql, const QString &folder)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*INSERT\s+INTO\s+\[?STORES\]?\s*\(([^)]*)\)\s*SELECT\s+(.+?)\s+FROM\s+\[?([\w.]+)\]?\s+IN\s+PATH\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = shape.match(querySql);
    if (!m.hasMatch())
        return fail(QStringLiteral("Запрос добавления складов не соответствует формату: ") + querySql);
    // Both lists are split at each comma and paired by position, so an item must not contain a
    // comma itself.
    const QStringList targets = m.captured(1).split(QLatin1Char(','));
    const QStringList sources = m.captured(2).split(QLatin1Char(','));
    if (targets.size() != sources.size())
        return fail(QStringLiteral("Число полей запроса добавления складов не совпадает: ") + querySql);
    QString name = m.captured(3);
    if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".dbf");
    const QString path = zavUtilities::FindFileNoCase(folder, name);
    DbfFile file;
    if (!file.load(path.isEmpty() ? joinFolder(folder, name) : path))
        return false;
    // parseSource names the file by this path when a column is missing, so it is set before the
    // fields are resolved.
    file.setSourcePath(path);
    QStringList known;
    for (const DbTypes::FieldInfo &column : db.columns(QStringLiteral("STORES")))
        known << column.name.toUpper();
    QStringList columns;
    QList<Source> values;
    for (int i = 0; i < targets.size(); ++i) {
        const QString target = targets.at(i).trimmed().remove(QLatin1Char('[')).remove(QLatin1Char(']')).toUpper();
        // Names are compared in upper case without brackets. Only columns that STORES really has
        // get into the text of the insert statement.
        if (!known.contains(target))
            return fail(QStringLiteral("В таблице STORES нет поля ") + target);
        Source source;
        // Sources are resolved once, before the first row, so a wrong field name fails before
        // anything is inserted.
        if (!parseSource(sources.at(i), file, source))
            return false;
        columns << QLatin1Char('[') + target + QLatin1Char(']');
        values << source;
    }
    QStringList marks;
    // Marks are numbered from 1 in column order, the same order in which bound is filled for each
    // row.
    for (int i = 1; i <= columns.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    const QString insert = QStringLiteral("INSERT INTO STORES (") + columns.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (int row = 0; row < file.recordCount(); ++row) {
        // Deleting a dBase record only marks it, and it stays in the file until that is packed, so
        // such rows are passed over.
        if (file.isDeleted(row))
            continue;
        QVariantList bound;
        for (const Source &source : values)
            bound << cell(file, row, source);
        if (!db.execute(insert, bound))
            return false;
    }
    return true;
}

} // namespace mdlStores
