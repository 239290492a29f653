/*
 * Moves DBF records into the database and back out to files. On the way in, the names are checked
 * first, then the file's columns become either a freshly created SQL table filled in one
 * transaction or a recordset held in memory. On the way out, an empty file of the wanted structure
 * is prepared, the recordset's fields are matched to its columns by name, and the records are
 * encoded slice by slice. Writing uses two file objects: one encodes the records, the other
 * supplies the header. This works because a joined text column covers the same record bytes as its
 * parts.
 */
#include "archive/dbf/DbfTables.h"

#include "archive/dbf/DbfByteCopies.h"
#include "archive/dbf/DbfFileIO.h"
#include "archive/dbf/DbfReadMessages.h"

#include "platform/dbf/DbfBytes.h"
#include "platform/dbf/DbfCodePage.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfMemoFile.h"
#include "platform/dbf/DbfSqlType.h"

#include "foundation/db/Database.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"

#include <QStringList>

#include <algorithm>

#include <optional>

namespace DbfTables {

namespace {

void showUnsafeName(const QString &name, const QString &path)
{
    MsgBox(QStringLiteral("Имя поля \"") + name + QStringLiteral("\" файла ") + path
               + QStringLiteral(" недопустимо; файл не прочитан."),
           MessageSeam::Exclamation);
}

bool loadFile(const QString &path, DbfFile &file)
{
    if (file.load(path))
        return true;
    // Failure 62 is the one a file raises by ending too early, so it gets the message about a
    // broken format; other failures get the general file error text.
    if (PendingError::number() == 62)
        DbfFileIO::showFormatMessage(path);
    else
        ErrorHandle::ShowError(QStringLiteral(" чтения файла ") + path);
    // The failure has been shown by now; left pending, it could be reported a second time by a
    // later ShowPendingError.
    PendingError::clear();
    return false;
}

bool createTable(Database &db, const QString &table, const DbfFile &file)
{
    QStringList columns;
    for (const DbfColumn &column : file.columns())
        columns << zavUtilitiesDB::BracketFieldName(column.name) + QLatin1Char(' ') + SqlTypeOf(column);
    const QString name = zavUtilitiesDB::BracketFieldName(table);
    // Dropping may fail without consequence here: its error is cleared, so that what
    // LoadRecordsIntoTable shows afterwards comes from the creation or the inserts. Both
    // statements run before insertRecords opens its transaction, so the rollback there undoes the
    // records and not the new table.
    db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + name);
    PendingError::clear();
    return db.execute(QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                      + QLatin1Char(')'));
}

bool insertRecords(Database &db, const QString &table, const DbfFile &file)
{
    QStringList names;
    QStringList marks;
    // Placeholders are numbered from 1 while columns count from 0: three columns give "?1,?2,?3",
    // and column 0 is later bound as parameter 1. The names and marks must stay in the same order.
    for (int i = 0; i < file.columns().size(); ++i) {
        names << zavUtilitiesDB::BracketFieldName(file.columns().at(i).name);
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    const QString sql = QStringLiteral("INSERT INTO ") + zavUtilitiesDB::BracketFieldName(table) + QStringLiteral(" (")
                        + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(','))
                        + QLatin1Char(')');
    if (!db.beginTrans())
        return false;
    // One statement for every record: the text is translated and prepared once.
    const JetSql::Translation translated = JetSql::translate(sql);
    SqliteStatement insert(db.handle(), translated.sql);
    if (!translated.ok || !insert.isValid()) {
        db.rollback();
        return false;
    }
    const int columns = int(file.columns().size());
    for (int row = 0; row < file.recordCount(); ++row) {
        if (file.isDeleted(row))
            continue;
        for (int i = 0; i < columns; ++i) {
            const QVariant value = file.value(row, i);
            // The number in the message is the position in the file, deleted records included: if
            // row 0 is deleted, row 1 is still told as record 2.
            if (value.isNull())
                DbfReadMessages::checkNullNumber(file, row, i, row + 1);
            insert.bind(i + 1, value);
        }
        insert.step();
        if (insert.failed()) {
            db.rollback();
            return false;
        }
        // Makes the statement ready to run again. No value of the previous record can linger,
        // since every column is bound anew for each row.
        insert.reset();
    }
    return db.commitTrans();
}

// Names become part of the SQL text, where they cannot be bound as values, so a single unsafe one
// refuses the whole file before any table is dropped or created. The check stops at the first such
// name, which gives one message per file.
bool checkNames(const QString &table, const DbfFile &file, const QString &path)
{
    if (!IsSafeName(table)) {
        showUnsafeName(table, path);
        return false;
    }
    for (const DbfColumn &column : file.columns()) {
        if (!IsSafeName(column.name)) {
            showUnsafeName(column.name, path);
            return false;
        }
    }
    return true;
}

// The columns of structure with their long texts whole again: split parts
// take the same record bytes as the column they were split from.
bool joinedStructure(const DbfFile &structure, DbfFile &joined)
{
    // A header followed by the end byte is a complete file image with no records, which is what
    // the join works on.
    QByteArray image = structure.headerBytes();
    image.append(DbfFile::EndOfFile);
    const DbfByteCopies::Result result = DbfByteCopies::joinLongFields(image, Clock::today());
    return result.failure == DbfByteCopies::None && joined.parse(result.bytes);
}

} // namespace

bool IsNameCharacter(QChar c)
{
    // Plain ranges are compared instead of asking QChar for a letter, because that would also
    // accept Cyrillic and other alphabets.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool IsSafeName(const QString &name)
{
    // The empty test has to come first, since front() needs at least one character. "NAME_1"
    // passes; "1NAME" fails for its leading digit, and a name of 12 characters for its length.
    if (name.isEmpty() || name.size() > 11 || (name.front() >= u'0' && name.front() <= u'9'))
        return false;
    return std::all_of(name.begin(), name.end(), IsNameCharacter);
}

bool LoadDbfIntoTable(Database &db, const QString &table, const QString &path, const QString &shownPath)
{
    const QString shown = shownPath.isEmpty() ? path : shownPath;
    if (!IsSafeName(table)) {
        showUnsafeName(table, shown);
        return false;
    }
    // A collector is made only when none is alive. With an outer one, the messages stay there and
    // nothing is shown at the end of this read.
    std::optional<DbfReadMessages::Collector> own;
    if (!DbfReadMessages::collecting())
        own.emplace();
    DbfFile file;
    if (!loadFile(path, file))
        return false;
    file.setSourcePath(shown);
    DbfReadMessages::addNotes(shown, file.readNotes());
    const bool loaded = LoadRecordsIntoTable(db, table, file, shown);
    // Shown whether or not the table could be filled, because the notes on the file hold in both
    // cases.
    if (own)
        own->show(QStringLiteral("Чтение файла ") + shown);
    return loaded;
}

bool LoadRecordsIntoTable(Database &db, const QString &table, const DbfFile &file, const QString &path)
{
    // A refused name has already been shown, so this returns before ShowPendingError is reached.
    if (!checkNames(table, file, path))
        return false;
    if (createTable(db, table, file) && insertRecords(db, table, file))
        return true;
    ErrorHandle::ShowPendingError(QStringLiteral(" чтения файла ") + path);
    return false;
}

std::unique_ptr<Recordset> LoadRecordsIntoMemory(Database &db, const QString &table, const DbfFile &file,
                                                 const QString &path, int type, bool withRecords)
{
    if (!checkNames(table, file, path))
        return nullptr;
    QList<DbTypes::FieldInfo> fields;
    for (const DbfColumn &column : file.columns()) {
        // The type text is the same one createTable puts into its SQL, which keeps the fields in
        // memory in step with those of a real table.
        DbTypes::FieldInfo field = DbTypes::fromDeclaredType(column.name, SqlTypeOf(column));
        field.table = table;
        fields << field;
    }
    auto rows = Recordset::inMemory(db, table, fields, type);
    QVector<QVariant> values;
    for (int row = 0; withRecords && row < file.recordCount(); ++row) {
        if (file.isDeleted(row))
            continue;
        RecordValues(file, row, values);
        // The vector is given away on each turn; RecordValues resizes it before filling it, so the
        // same variable can serve the next record.
        rows->appendRow(std::move(values));
    }
    return rows;
}

void RecordValues(const DbfFile &file, int row, QVector<QVariant> &values, int recordNumber)
{
    const int columns = int(file.columns().size());
    values.resize(columns);
    // The values a table of the file would give back: nothing but Nulls differ.
    for (int i = 0; i < columns; ++i) {
        QVariant value = file.value(row, i);
        if (value.isNull()) {
            DbfReadMessages::checkNullNumber(file, row, i, recordNumber > 0 ? recordNumber : row + 1);
            // Whatever kind of null the file object returns, the recordset gets the one form of
            // Null that DbTypes defines.
            values[i] = DbTypes::null();
        } else {
            values[i] = std::move(value);
        }
    }
}

// Gives null when the recordset has no database, because the copy needs one too. The fields are
// taken over as they are; only the table name and the recordset type are new.
std::unique_ptr<Recordset> CopyIntoMemory(Recordset &rows, const QString &table, int type)
{
    Database *db = rows.database();
    if (!db)
        return nullptr;
    auto copy = Recordset::inMemory(*db, table, rows.fields(), type);
    const int count = rows.recordCount();
    QVector<QVariant> values(rows.fieldCount());
    for (int position = 0; position < count; ++position) {
        for (int i = 0; i < values.size(); ++i)
            values[i] = rows.valueAt(position, i);
        copy->appendRow(values);
    }
    return copy;
}

bool SaveTableToDbf(Database &db, const QString &table, const QString &structurePath, const QString &target)
{
    // This refusal gives false without a message, unlike the checks made while loading.
    if (!IsSafeName(table))
        return false;
    auto rows = Recordset::open(db, QStringLiteral("SELECT * FROM ") + zavUtilitiesDB::BracketFieldName(table),
                                Recordset::Snapshot);
    if (!rows || !rows->isOpen()) {
        ErrorHandle::ShowPendingError(QStringLiteral(" записи в файл ") + target);
        return false;
    }
    return SaveRecordsToDbf(*rows, structurePath, target, false);
}

bool OutputStructure(const QString &structurePath, bool joinParts, DbfFile &out, DbfFile &head)
{
    DbfFile structure;
    if (!loadFile(structurePath, structure))
        return false;
    out = structure.emptyCopy();
    // A language byte of 0 names no code page. The default is set before the joined structure is
    // derived from this header, so both files start from the same page.
    if (quint8(out.headerBytes().at(DbfCodePage::LanguageByteOffset)) == 0)
        out.setCodePage(DbfCodePage::defaultPage());
    DbfFile joined;
    if (joinParts && !joinedStructure(out, joined)) {
        DbfFileIO::showFormatMessage(structurePath);
        return false;
    }
    // Only the header shows the joined columns; out keeps the split ones, as the recordset's
    // fields are matched against them. A column of 200 bytes and its part of 100 in out stand as
    // one column of 300 in head, and the record length stays equal.
    head = joinParts ? joined : out.emptyCopy();
    head.setUpdateDate(Clock::today());
    return true;
}

// The result is indexed by the file's columns. With file columns A, B, C and a recordset holding
// C, A, it is 1, -1, 0: B has no source and will stay blank.
QVector<int> SourceFields(const DbfFile &out, const Recordset &rows)
{
    QVector<int> from(out.columns().size());
    for (int i = 0; i < from.size(); ++i)
        from[i] = rows.fieldIndex(out.columns().at(i).name);
    return from;
}

bool AppendRecord(DbfFile &out, const Recordset &rows, int position, const QVector<int> &from, int number,
                  const QString &target)
{
    // The record is added blank first, so columns without a source need no further step. When a
    // value is refused, the partly filled record remains in out, and the caller must stop instead
    // of writing it.
    const int row = out.appendBlankRecord();
    QString reason;
    for (int i = 0; i < from.size(); ++i) {
        if (from[i] >= 0 && !out.setValue(row, i, rows.valueAt(position, from[i]), &reason)) {
            MsgBox(QStringLiteral("Запись ") + QString::number(number) + QStringLiteral(" файла ") + target
                       + QStringLiteral(" не записана: ") + reason + QLatin1Char('.'),
                   MessageSeam::Exclamation);
            return false;
        }
    }
    return true;
}

bool SaveRecordsToDbf(Recordset &rows, const QString &structurePath, const QString &target, bool joinParts)
{
    DbfFile out;
    DbfFile head;
    if (!OutputStructure(structurePath, joinParts, out, head))
        return false;
    const QVector<int> from = SourceFields(out, rows);
    const int count = rows.recordCount();
    QByteArray header = head.headerBytes();
    // Bytes 4 to 7 of a DBF header hold the record count, low byte first: 300 records stand as 2C
    // 01 00 00. The count is set before the records are encoded, so fill has to deliver exactly
    // that many or fail.
    DbfBytes::putLongWord(header, 4, quint32(count));
    // A set of hundreds of megabytes is written a slice at a time.
    const auto fill = [&](DbfFile &slice, int first, int end) {
        // The range excludes end. Positions run on across the slices, so position + 1 is the
        // record's number in the whole file and not in its slice.
        for (int position = first; position < end; ++position)
            if (!AppendRecord(slice, rows, position, from, position + 1, target))
                return false;
        return true;
    };
    if (!DbfFileIO::writeTableInSlices(target, header, out, count, fill, QStringLiteral(" записи в файл ") + target))
        return false;
    // The memo file comes last, after all the records have been encoded; its name follows the
    // target and the memo style of the structure.
    if (out.memo()) {
        const QString memo = DbfMemoFile::pathFor(target, out.memo()->style());
        if (!DbfFileIO::writeWhole(memo, out.memo()->bytes(), QStringLiteral(" записи в файл ") + memo))
            return false;
    }
    return true;
}

} // namespace DbfTables
