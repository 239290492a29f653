#pragma once

#include "archive/dbf/DbfLongFieldNames.h"
#include "archive/dbf/clsDbfFieldInfo.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class DbfFile;
class QIODevice;
class Recordset;

// DBF files at the byte level: headers and column descriptors, the column
// lists of a file set, the check of a number against its column, the working
// copies whose long text columns are split into parts or cut, the join of the
// parts again, the append of one file's records to another, and long texts
// spread over the part columns of a recordset.
//
// Every file is written to a temporary file beside it and put in place only
// when complete, so a failed copy never costs the old file its contents.
// The copies take the records the header counts as far as the data holds
// them, and the language byte of a copy names the page of the ".cpg" file
// beside the source when the source's byte names none; what disagrees goes
// to the read's messages (DbfReadMessages).
// A damaged file gives the critical message "Файл ... не соответствует
// формату DBF"; other file failures go to the file error handler (4 repeats
// the step, any other answer gives up).
namespace DbfUtilities {

// A column entry of the cutting copy: name, "C" and the full width.
struct CutField
{
    QString FieldIn;
    QString FieldOut = QStringLiteral("C");
    int InUsable = 0;
    int OutUsable = 0;
};

// Reading the structure.
// False with the pending failure 62 when the file ends inside the header.
bool ReadDbfHeader(QIODevice &file, DbfHeaderInfo &header);
// False with the pending failure 62 at the end of the file.
bool ReadFieldDescriptor(QIODevice &file, clsDbfFieldInfo &field);
bool ReadDbfFieldsInfo(const QString &path, QList<clsDbfFieldInfo> &fields);
bool ReadDbfStructure(const QString &path, DbfHeaderInfo &header, QList<DbfFieldDescr> &fields);
// Element i holds the columns of file i (empty when the file does not exist).
void InitDbfFilesFieldsInfo(const QStringList &paths, QList<QList<clsDbfFieldInfo>> &filesFields);

// True when the value fits its column (only "N" columns with decimals are
// checked); with show, a message titled by title tells the column that does not.
bool DbfCheckFieldValue(const QString &name, const QVariant &value, const QList<clsDbfFieldInfo> &fields, bool show,
                        const QString &title);

// Working copies and their join.
bool CopyDbfSplitLongFields(const QString &source, const QString &target, bool headerOnly = false);
inline bool MakeWorkingDbf(const QString &source, const QString &target, bool headerOnly = false)
{
    return CopyDbfSplitLongFields(source, target, headerOnly);
}
// The working copy in memory: the source read as every reader reads a dBASE
// file (DbfFile::read: its .cpg file, its memo file, the width of a text
// column in bytes 16 and 17), records gets its records with the long texts split; target
// gets only that structure (all a working copy on disk is still read for),
// with the memo file of the source. Failures as for the copy on disk.
bool LoadWorkingDbf(const QString &source, const QString &target, bool headerOnly, DbfFile &records);
bool CopyDbfCutLongFields(const QString &source, const QString &target, QList<CutField> &longFields, int &count,
                          bool headerOnly = false);
bool CopyDbfWidenFields(const QString &source, const QString &target, const QList<QPair<QString, int>> &fields,
                        int count);
bool JoinLongFields(const QString &source, const QString &target);

// Appending: 0 append (from temporary when it is given, else from source),
// 1 copy the source, -1 neither.
int PrepareAppend(const QString &source, const QString &target, QString &temporary);
bool AppendDbfFile(const QString &source, const QString &target, const QString &indexFile, const QString &keyColumn);

// Long texts over a base column and its parts in a recordset.
QString GetLongFieldValue(Recordset *recordset, const QString &base);
// Writes the text piece by piece into the base column and its parts of the
// record being edited or added; the parts the text does not reach are
// emptied. A text longer than the columns hold is refused with a message and
// nothing is written; false then, and when the recordset is not being edited.
bool SetLongFieldValue(Recordset *recordset, const QString &base, const QString &text);
// The field stands before its part 1.
bool IsSpreadField(Recordset *recordset, const QString &name);
inline bool SpreadTextOverParts(Recordset *recordset, const QString &base, const QString &text)
{
    return SetLongFieldValue(recordset, base, text);
}
inline QString JoinTextParts(Recordset *recordset, const QString &base) { return GetLongFieldValue(recordset, base); }

// Byte helpers.
void SetDbfHeaderDate(QByteArray &header, const QDate &date);
void CopyBytes(const QByteArray &source, QByteArray &target, int sourceStart, int targetStart, int count);

} // namespace DbfUtilities
