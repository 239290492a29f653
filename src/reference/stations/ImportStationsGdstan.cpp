/*
 * Rebuilds the table gd_stan of the reference database, either from an outside DBF file or from
 * the table gd_stan_distr, and then compacts the database. Both sources go the same way:
 * inOneTransaction has a fill step build gd_stan_import, swapIn gives that table the name gd_stan,
 * and a failure on the way rolls everything back. Failures travel as the pending error, which
 * retried turns into a question to the user and another attempt. The stored checksum of the
 * outside file links the runs: it tells whether the file has changed and whether going back to the
 * own copy needs a confirmation. Compacting comes last, because VACUUM cannot run inside a
 * transaction.
 */
#include "reference/stations/ImportStationsGdstan.h"

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/mdlMain.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/links/clsZAVTools.h"
#include "shell/settings/ConfigClass.h"

#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfSqlType.h"

#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/mdlStatusLine.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace StationsImport {

namespace {

const QString Table = QStringLiteral("gd_stan");
const QString NewTable = QStringLiteral("gd_stan_import");

// Keeps the failure in hand across clean-up statements.
struct KeepPending
{
    // Declare it after the failing statement and before the clean-up: the state is copied here and
    // put back when the scope ends, so whatever the clean-up leaves pending is dropped.
    KeepPending() : set(PendingError::isSet()), number(PendingError::number()), description(PendingError::description()) {}
    ~KeepPending()
    {
        if (set)
            PendingError::set(number, description);
        else
            PendingError::clear();
    }
    bool set;
    qint32 number;
    QString description;
};

// One to eleven characters, starting with a letter or an underscore. The names come from the file
// and become part of the CREATE TABLE text, where values cannot be bound.
bool safeName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,10}$"));
    return pattern.match(name).hasMatch();
}

// The station and office codes are texts whatever the file's column: a number column gives its digits with
// the leading zeros of its width ("034406"), so that the five-digit station key and the joins to the offices hold.
bool isCodeColumn(const DbfColumn &column)
{
    return column.name.compare(QLatin1String("KODSTAN"), Qt::CaseInsensitive) == 0
        || column.name.compare(QLatin1String("CODE"), Qt::CaseInsensitive) == 0;
}

// The number of digits is the width less the decimals and the decimal point: width 8 with 2
// decimals gives 8 - 2 - 1 = 5, so 1234 becomes "01234". A longer number is not cut, a null stays
// null, and a text column passes unchanged.
QVariant codeText(const DbfColumn &column, const QVariant &value)
{
    if (column.type != 'N' && column.type != 'F')
        return value;
    if (value.isNull() || !value.isValid())
        return value;
    return QStringLiteral("%1").arg(qint64(value.toDouble()), std::max(column.width - column.decimals - (column.decimals ? 1 : 0), 1),
                                    10, QLatin1Char('0'));
}

// A code column is declared as text even when the file holds numbers. It must agree with codeText,
// since a numeric column type would turn "01234" back into 1234.
QString columnType(const DbfColumn &column)
{
    DbfColumn text = column;
    if (isCodeColumn(column))
        text.type = 'C';
    return SqlTypeOf(text, QStringLiteral("JETNOCASE"));
}

// What makes the file unfit for the table, "" when nothing does.
QString unfitReason(const DbfFile &file)
{
    for (const DbfColumn &column : file.columns())
        if (!safeName(column.name))
            return QStringLiteral("имя поля \"") + column.name + QStringLiteral("\" недопустимо");
    for (const QString &needed : {QStringLiteral("KODSTAN"), QStringLiteral("CODE")})
        if (file.columnIndex(needed) < 0)
            return QStringLiteral("нет поля ") + needed;
    return QString();
}

// A gd_stan_import left behind is dropped first. The columns keep the file's order, on which
// insertRecords relies, as it binds by position and names no columns.
bool createNewTable(Database &db, const DbfFile &file)
{
    QStringList columns;
    for (const DbfColumn &column : file.columns())
        columns << SqliteStatement::quotedName(column.name) + QLatin1Char(' ') + columnType(column);
    return db.executeScript(QStringLiteral("DROP TABLE IF EXISTS ") + NewTable)
        && db.executeScript(QStringLiteral("CREATE TABLE ") + NewTable + QStringLiteral(" (")
                            + columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

bool insertRecords(Database &db, const DbfFile &file)
{
    const int columns = int(file.columns().size());
    QStringList marks;
    for (int i = 1; i <= columns; ++i)
        marks << QStringLiteral("?%1").arg(i);
    SqliteStatement insert(db.handle(), QStringLiteral("INSERT INTO ") + NewTable + QStringLiteral(" VALUES (")
                                            + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    if (!insert.isValid())
        return false;
    for (int row = 0; row < file.recordCount(); ++row) {
        // Records marked as deleted stay in a DBF file until it is packed, so they have to be
        // skipped here.
        if (file.isDeleted(row))
            continue;
        for (int i = 0; i < columns; ++i) {
            const DbfColumn &column = file.columns().at(i);
            const QVariant value = file.value(row, i);
            insert.bind(i + 1, isCodeColumn(column) ? codeText(column, value) : value);
        }
        insert.step();
        if (insert.failed())
            return false;
        // The statement is prepared once and must be reset before the next row can be bound.
        insert.reset();
    }
    return true;
}

// The new table takes the old one's name. The views over gd_stan are left as they stand (legacy renaming
// neither rewrites nor checks them), so that they read the new table by its name.
bool swapIn(Database &db)
{
    // The steps stop at the first failure. Dropping the old table also drops its indexes, which
    // frees their names for the two created here.
    const bool ok = db.executeScript(QStringLiteral("PRAGMA legacy_alter_table = ON"))
        && db.executeScript(QStringLiteral("DROP TABLE IF EXISTS ") + Table)
        && db.executeScript(QStringLiteral("ALTER TABLE ") + NewTable + QStringLiteral(" RENAME TO ") + Table)
        && db.executeScript(QStringLiteral("CREATE INDEX gd_stan_KODSTAN ON gd_stan (KODSTAN)"))
        && db.executeScript(QStringLiteral("CREATE INDEX gd_stan_CODE ON gd_stan (CODE)"));
    const KeepPending kept;
    db.executeScript(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    return ok;
}

// The fill step has to leave a complete gd_stan_import behind. A failed commit is rolled back like
// a failed step, and the schema is reported as changed on both paths.
bool inOneTransaction(Database &db, const std::function<bool()> &fill)
{
    if (!db.beginTrans())
        return false;
    if (fill() && swapIn(db) && db.commitTrans()) {
        db.schemaChanged();
        return true;
    }
    // Taken before the rollback, so that the caller gets the reason of the failure and not the
    // outcome of the rollback.
    const KeepPending kept;
    db.rollback();
    db.schemaChanged();
    return false;
}

} // namespace

QString OuterFile(const QString &folder)
{
    // An empty path would make QDir search the current directory.
    if (folder.trimmed().isEmpty())
        return QString();
    const QDir dir(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QStringList found = dir.entryList({QStringLiteral("gd_stan.dbf")}, QDir::Files, QDir::Name);
    if (!found.isEmpty())
        return dir.filePath(found.first());
    for (const QString &name : dir.entryList(QDir::Files))
        if (name.compare(QLatin1String("gd_stan.dbf"), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return QString();
}

// An unfit file is refused before the transaction begins, with its own message.
bool ReplaceFromFile(Database &db, const DbfFile &file, const QString &shownPath)
{
    const QString reason = unfitReason(file);
    if (!reason.isEmpty()) {
        MsgBox(QStringLiteral("Файл ") + shownPath + QStringLiteral(" не может быть импортирован: ") + reason
                   + QStringLiteral(". Прежний классификатор сохранен."),
               MessageSeam::Exclamation);
        return false;
    }
    return inOneTransaction(db, [&] { return createNewTable(db, file) && insertRecords(db, file); });
}

// CREATE TABLE AS copies columns and rows but no indexes; swapIn adds them, so gd_stan_distr needs
// KODSTAN and CODE too, or the replacement is rolled back.
bool ReplaceFromOwnCopy(Database &db)
{
    return inOneTransaction(db, [&] {
        return db.executeScript(QStringLiteral("DROP TABLE IF EXISTS ") + NewTable)
            && db.executeScript(QStringLiteral("CREATE TABLE ") + NewTable + QStringLiteral(" AS SELECT * FROM gd_stan_distr"));
    });
}

bool Compact(Database &db, bool &heldElsewhere)
{
    heldElsewhere = false;
    if (db.executeScript(QStringLiteral("VACUUM")))
        return true;
    QString lockText;
    // A lock is told apart from other failures by the flag, and its error is cleared; any other
    // error stays pending for the caller.
    heldElsewhere = ErrorHandle::GetLockErrorText(lockText);
    if (heldElsewhere)
        PendingError::clear();
    return false;
}

} // namespace StationsImport

namespace mdlInfo {

namespace {

const QString Place = QStringLiteral("ImportStationsGdstan");
const QString SeeMenu = QStringLiteral("(см. меню Конфигурация, Классификаторы)");

void status(const QString &text)
{
    if (gStartupDone)
        mdlStatusLine::SetStatusText(text);
}

// A failed step: retry while the user answers so (4).
bool retried(const std::function<bool()> &step)
{
    for (;;) {
        if (step())
            return true;
        // A step that fails with nothing pending has already told the user, as ReplaceFromFile
        // does for an unfit file, so there is nothing to retry.
        if (!PendingError::isSet())
            return false;
        if (ErrorHandle::HandleDbError(Place) != 4) {
            PendingError::clear();
            return false;
        }
    }
}

// Asks only when a checksum is stored, that is, when an outside file was imported last. On Cancel
// both the table and the checksum stay, so the next run asks again.
void backToOwnCopy()
{
    if (!ConfigClass::GdstanOuterCrc().isEmpty()
        && MsgBox(QStringLiteral("Будет использоваться внутренний классификатор таможеных органов к ж/д станциям ")
                      + SeeMenu + QStringLiteral("."),
                  MessageSeam::OkCancel)
               != MessageSeam::OK)
        return;
    if (retried([] { return StationsImport::ReplaceFromOwnCopy(*gReferenceDb); }))
        ConfigClass::GdstanOuterCrc(QString());
}

bool importOuter(const QString &folder, bool report, bool onlyWhenChanged)
{
    const QString file = StationsImport::OuterFile(folder);
    if (file.isEmpty()) {
        MsgBox(QStringLiteral("Не найден файл ") + QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("gd_stan.dbf")))
                   + QLatin1Char('\n') + SeeMenu + QStringLiteral(".") + QStringLiteral("\n\n") + QStringLiteral("."),
               MessageSeam::Information);
        return false;
    }
    const quint32 crc = ZAVTools().CRC32(file);
    // A checksum of 0 becomes an empty text, which never counts as unchanged, so such a file is
    // imported on every run.
    const QString checksum = crc ? QString::number(crc, 16).toUpper() : QString();
    if (onlyWhenChanged && !checksum.isEmpty() && checksum == ConfigClass::GdstanOuterCrc())
        return false;
    DbfFile dbf;
    if (!dbf.load(file)) {
        ErrorHandle::ShowError(QStringLiteral(" чтения файла ") + QDir::toNativeSeparators(file));
        PendingError::clear();
        return false;
    }
    const QString shown = QDir::toNativeSeparators(file);
    if (!retried([&] { return StationsImport::ReplaceFromFile(*gReferenceDb, dbf, shown); }))
        return false;
    // Stored only after the replacement has succeeded; otherwise a failed file would pass for
    // unchanged next time and be skipped.
    ConfigClass::GdstanOuterCrc(checksum);
    if (report)
        MsgBox(QStringLiteral("Импорт gd_stan.dbf выполнен."), MessageSeam::Information);
    return true;
}

void compact()
{
    status(QStringLiteral("Попытка сжать базу данных НСИ..."));
    bool heldElsewhere = false;
    // A database held elsewhere counts as done: compacting is then left out without a question to
    // the user.
    retried([&] { return StationsImport::Compact(*gReferenceDb, heldElsewhere) || heldElsewhere; });
    mdlStatusLine::ClearStatusText();
}

} // namespace

// False covers more than failure: it is also the answer after a return to the own copy and for an
// unchanged file. Compacting runs in all these cases.
bool ImportStationsGdstan(bool report, bool onlyWhenChanged)
{
    if (!gReferenceDb || !gReferenceDb->isOpen())
        return false;
    status(QStringLiteral("Обновление классификатора железнодорожных станций..."));
    const QString folder = ConfigClass::GdstanOuterPath().trimmed();
    bool imported = false;
    if (folder.isEmpty())
        backToOwnCopy();
    else
        imported = importOuter(folder, report, onlyWhenChanged);
    compact();
    // The rest of the program needs the reference database, so it is opened again if it is no
    // longer open after these steps.
    if (!gReferenceDb || !gReferenceDb->isOpen())
        Utilities::OpenNsiDatabase();
    mdlStatusLine::ClearStatusText();
    return imported;
}

} // namespace mdlInfo
