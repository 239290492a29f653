/*
 * Makes copies of DBF files with their long text columns split, cut, widened or joined, and
 * appends one file to another. The copies made on disk share copyFile, which reads the source
 * whole, lets the function passed to it turn the bytes into a result, settles the code page, then
 * writes the memo file and finally the table. LoadWorkingDbf goes its own way: it keeps the
 * records in memory and writes a table without records. AppendDbfFile lets PrepareAppend decide
 * between appending and copying, and deletes the temporary file that step may leave.
 */
#include "archive/dbf/DbfUtilities.h"

#include "archive/dbf/DbfByteCopies.h"
#include "archive/dbf/DbfFileIO.h"
#include "archive/dbf/DbfReadMessages.h"

#include "platform/dbf/DbfCodePage.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfHelperLibrary.h"
#include "platform/dbf/DbfMemoFile.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QFile>
#include <QFileInfo>

namespace DbfUtilities {

namespace {

QString readPlace(const QString &path)
{
    return QStringLiteral(" чтения файла ") + path;
}

QString writePlace(const QString &path)
{
    return QStringLiteral(" записи в файл ") + path;
}

// The paths are compared as spelled first, then as absolute paths, so a relative and a full path
// to one file count as the same. Case is ignored in both: "DATA.DBF" equals "data.dbf".
bool samePath(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0
           || QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

// The source exists and is not the target.
bool canCopy(const QString &source, const QString &target)
{
    return zavUtilities::CheckFileExists(source) && !samePath(source, target);
}

void showTooLong(const QString &source, const DbfByteCopies::LongField &field)
{
    MsgBox(QStringLiteral("Текстовое поле ") + field.name + QStringLiteral(" файла ") + source + QStringLiteral(" длиной ")
               + QString::number(field.width) + QStringLiteral(" символов длиннее ")
               + QString::number(MaxLongWidth)
               + QStringLiteral(" символов и не может быть прочитано без потери текста. Файл не скопирован."),
           MessageSeam::Exclamation);
}

// The memo file of the source goes with the copy: the memo cells keep their
// block numbers.
bool copyMemoAlong(const QString &source, const QString &target)
{
    // A source without a memo file is no failure: there is nothing to take along. Otherwise the
    // copy keeps the source's memo style, and only the name follows the target.
    const std::optional<DbfMemoFile::Style> style = DbfMemoFile::styleBeside(source);
    if (!style)
        return true;
    const QString memo = DbfMemoFile::pathFor(source, *style);
    const QString copy = DbfMemoFile::pathFor(target, *style);
    QByteArray bytes;
    return DbfFileIO::readWhole(memo, bytes, readPlace(memo)) && DbfFileIO::writeWhole(copy, bytes, writePlace(copy));
}

// The copy's language byte gets the page of the .cpg file beside the source,
// or the read tells that the .cpg file names a page that cannot be read.
void notePageOf(const QString &source, QByteArray &header)
{
    // Asked before the stamp below, while the header still has the language byte it came with.
    const QString note = DbfCodePage::unreadCpgNote(header, source);
    if (!note.isEmpty())
        DbfReadMessages::addNotes(source, {note});
    DbfCodePage::stampPageOfCpgFile(header, source);
}

// The source read as every reader of a dBASE file reads it (DbfFile::read);
// the failures are shown.
bool readSource(const QString &source, QByteArray &&bytes, bool headerOnly, DbfFile &file)
{
    if (file.read(std::move(bytes), source, headerOnly))
        return true;
    // Failure 62 stands for data that ends too early and gets the format message. Either way the
    // failure is cleared once shown.
    if (PendingError::number() == 62)
        DbfFileIO::showFormatMessage(source);
    else
        ErrorHandle::ShowError(readPlace(source));
    PendingError::clear();
    return false;
}

// The structure of a working copy over the same record bytes: each long text
// column followed by its parts, the language byte naming the page of the .cpg
// file beside the source when the source's names none.
bool splitColumns(const QString &source, DbfFile &file)
{
    // The split works on a copy of the header, so file keeps its old columns until setStructure
    // takes the new ones.
    DbfByteCopies::Split split =
        DbfByteCopies::splitLongFieldsInPlace(QByteArray(file.headerBytes()), true, Clock::today());
    if (split.failure == DbfByteCopies::TooLongField) {
        showTooLong(source, split.longFields.value(0));
        return false;
    }
    DbfFile structure;
    if (split.failure == DbfByteCopies::None)
        DbfCodePage::stampPageOfCpgFile(split.header, source);
    // The order of the conditions matters: the header is parsed only after a successful split, and
    // setStructure gets only a structure that was parsed. The structure is parsed without records,
    // since those stay in file.
    if (split.failure != DbfByteCopies::None || !structure.parse(split.header, QByteArray())
        || !file.setStructure(structure)) {
        DbfFileIO::showFormatMessage(source);
        return false;
    }
    return true;
}

// Reads the source, makes the copy and writes it; the failures are shown.
template<typename Make>
bool copyFile(const QString &source, const QString &target, Make make, DbfByteCopies::Result *kept = nullptr)
{
    if (!canCopy(source, target))
        return false;
    QByteArray bytes;
    if (!DbfFileIO::readWhole(source, bytes, readPlace(source)))
        return false;
    DbfByteCopies::Result result = make(bytes);
    // Notes are passed on before the failure is examined, so they are not lost when no copy is
    // made.
    DbfReadMessages::addNotes(source, result.notes);
    if (result.failure == DbfByteCopies::None)
        notePageOf(source, result.bytes);
    if (result.failure == DbfByteCopies::TooLongField) {
        showTooLong(source, result.longFields.value(0));
        return false;
    }
    if (result.failure != DbfByteCopies::None) {
        DbfFileIO::showFormatMessage(source);
        return false;
    }
    // The memo file is written before the table. If it fails, the table is not written, and no new
    // target refers to memo blocks that did not arrive.
    if (!copyMemoAlong(source, target) || !DbfFileIO::writeWhole(target, result.bytes, writePlace(target)))
        return false;
    // Filled only after a complete copy; after a failure the caller's result stays as it was.
    if (kept)
        *kept = std::move(result);
    return true;
}

} // namespace

bool CopyDbfSplitLongFields(const QString &source, const QString &target, bool headerOnly)
{
    return copyFile(source, target, [&](const QByteArray &bytes) {
        return DbfByteCopies::splitLongFields(bytes, headerOnly, Clock::today());
    });
}

bool LoadWorkingDbf(const QString &source, const QString &target, bool headerOnly, DbfFile &records)
{
    if (!canCopy(source, target))
        return false;
    QByteArray bytes;
    // Only the structure is wanted: the records are not read.
    if (!(headerOnly ? DbfFileIO::readHeader(source, bytes, readPlace(source))
                     : DbfFileIO::readWhole(source, bytes, readPlace(source))))
        return false;
    // Everything is done on this local object, and records receives it only at the end, so a
    // failure on the way leaves the caller's object untouched.
    DbfFile file;
    if (!readSource(source, std::move(bytes), headerOnly, file) || !splitColumns(source, file))
        return false;
    DbfReadMessages::addNotes(source, file.readNotes());
    // Deleted records are dropped from memory here, so the positions in records need not match
    // those in the source file.
    file.removeDeletedRecords();
    // The copy on disk keeps the structure and the memo file.
    if (!copyMemoAlong(source, target) || !DbfFileIO::writeWhole(target, file.emptyCopy().toBytes(), writePlace(target)))
        return false;
    records = std::move(file);
    return true;
}

bool CopyDbfCutLongFields(const QString &source, const QString &target, QList<CutField> &longFields, int &count,
                          bool headerOnly)
{
    longFields.clear();
    count = 0;
    DbfByteCopies::Result result;
    const bool done = copyFile(
        source, target,
        [&](const QByteArray &bytes) { return DbfByteCopies::cutLongFields(bytes, headerOnly, Clock::today()); },
        &result);
    // After a failed copy the result is still empty, so the list then looks just as it does for a
    // file without long columns.
    for (const DbfByteCopies::LongField &field : std::as_const(result.longFields)) {
        CutField entry;
        entry.FieldIn = field.name;
        entry.InUsable = field.width;
        longFields.append(entry);
    }
    count = int(longFields.size());
    // The list is never handed back empty: without long columns it holds one blank entry while
    // count is 0. With two long columns both are 2; callers must therefore go by count and not by
    // the size of the list.
    if (longFields.isEmpty())
        longFields.append(CutField {QString(), QString(), 0, 0});
    return done;
}

bool CopyDbfWidenFields(const QString &source, const QString &target, const QList<QPair<QString, int>> &fields,
                        int count)
{
    QList<QPair<QString, int>> upper;
    // The smaller of count and the list's size is used: a count of 5 with three pairs takes three,
    // and a count of 0 or less takes none.
    for (int i = 0; i < std::min(count, int(fields.size())); ++i)
        upper.append({fields.at(i).first.toUpper(), fields.at(i).second});
    return copyFile(source, target, [&](const QByteArray &bytes) {
        return DbfByteCopies::widenFields(bytes, upper, Clock::today());
    });
}

bool JoinLongFields(const QString &source, const QString &target)
{
    return copyFile(source, target,
                    [&](const QByteArray &bytes) { return DbfByteCopies::joinLongFields(bytes, Clock::today()); });
}

int PrepareAppend(const QString &source, const QString &target, QString &temporary)
{
    temporary.clear();
    // The source is tested before the target: with both missing the answer is -1, not 1. When only
    // the target is missing, the source's structure is not read, because the copy joins the
    // columns itself.
    if (!zavUtilities::CheckFileExists(source))
        return -1;
    if (!QFile::exists(target))
        return 1;
    DbfHeaderInfo header;
    QList<DbfFieldDescr> fields;
    if (!ReadDbfStructure(source, header, fields))
        return -1;
    bool split = false;
    // Each column is compared with the one before it, hence the start at 1. The first part found
    // ends the search, as one is enough to require the join.
    for (int i = 1; i < fields.size() && !split; ++i)
        split = LongFieldPartNo(fields.at(i).Name, fields.at(i - 1).Name) > 0;
    if (!split)
        return 0;
    const QString name = zavUtilities::MakeTempFileName(zavUtilities::DirectoryOfPath(source), QStringLiteral("TMP"),
                                                        QStringLiteral("DBF"));
    // When the join fails, whatever stands under the temporary name is removed and temporary stays
    // empty. After success the file belongs to the caller, who has to delete it.
    if (name.isEmpty() || !JoinLongFields(source, name)) {
        if (!name.isEmpty())
            QFile::remove(name);
        return -1;
    }
    temporary = name;
    return 0;
}

bool AppendDbfFile(const QString &source, const QString &target, const QString &indexFile, const QString &keyColumn)
{
    QString temporary;
    switch (PrepareAppend(source, target, temporary)) {
    case 0: {
        const qint32 answer = DbfHelper::library().DbfAppendFrom(temporary.isEmpty() ? source : temporary, target,
                                                                 indexFile, keyColumn);
        // Deleted before the answer is looked at, so the temporary file goes after a failed append
        // as well.
        if (!temporary.isEmpty())
            QFile::remove(temporary);
        if (answer != 0)
            ErrorHandle::ShowPendingError();
        return answer == 0;
    }
    // The index file and the key column play no part here.
    case 1:
        // A new set file gets its long columns whole again, like an appended one.
        return JoinLongFields(source, target) && QFile::exists(target);
    default:
        return false;
    }
}

} // namespace DbfUtilities
