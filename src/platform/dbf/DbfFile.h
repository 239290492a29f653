#pragma once

#include "platform/dbf/DbfColumn.h"
#include "platform/dbf/DbfMemoFile.h"

#include "foundation/text/CodePage.h"

#include <QByteArray>
#include <QIODevice>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// A whole dBASE III/IV table in memory: the header as read (32 bytes, the
// column descriptors, the terminator 13 and whatever follows it up to the
// header length), the records side by side, each with its deletion flag, and
// the end byte 26 when written. Texts are in the code page that the header's
// language byte names, or the ".cpg" file beside it (DbfCodePage). The texts
// of memo columns ("M") live in the memo file beside the table (DbfMemoFile:
// .DBT, or .FPT for FoxPro), read and written with it. The records read are
// those the header counts, as far as the data holds them (DbfRecordSpan);
// what disagrees is kept in the read notes.
class DbfFile
{
public:
    static constexpr int HeaderSize = 32;
    static constexpr int DescriptorSize = 32;
    static constexpr char Terminator = 0x0D;
    static constexpr char EndOfFile = 0x1A;
    static constexpr char DeletedFlag = '*';

    // Reads a file image; false with the reason when it is no dBASE table or
    // is cut short inside its header.
    bool parse(const QByteArray &bytes, QString *reason = nullptr);
    // The same, keeping the image's memory for the records.
    bool parse(QByteArray &&bytes, QString *reason = nullptr);
    // The same for a header and the records that follow it, kept apart.
    bool parse(const QByteArray &header, QByteArray &&records, QString *reason = nullptr);
    // A table of the given columns and no records (version 3, the code page's
    // language byte).
    static DbfFile create(const QList<DbfColumn> &columns, CodePage::Page page);
    // The same structure without records.
    DbfFile emptyCopy() const;

    // The file image: header with the record count, records, end byte.
    QByteArray toBytes() const;
    // The same image written piece by piece, without building it; false when
    // the device took less.
    bool writeTo(QIODevice &device) const;

    // Reads or writes a file. Failures set the pending failure (a missing
    // file 53, a damaged one 62 with "Файл ... не соответствует формату DBF",
    // the system's own otherwise). Saving writes a temporary file in the same
    // folder and puts it in place, so the old file stays whole on failure.
    // A table with memo columns needs its memo file (53 when it is missing).
    // A table whose language byte names no page is read in the page of the
    // ".cpg" file beside it, when there is one.
    bool load(const QString &path);
    bool save(const QString &path) const;
    // The image of the file at path, read as load() reads it: the page by the
    // ".cpg" file beside it, the memo file beside it, what disagrees in the
    // notes. With headerOnly the image is the header alone: the records stay
    // in the file (none is read), and the notes tell of them as a whole read
    // would. Failures as for load().
    bool read(QByteArray &&bytes, const QString &path, bool headerOnly = false);

    quint8 version() const { return quint8(m_header.at(0)); }
    int headerLength() const { return int(m_header.size()); }
    int recordLength() const { return m_recordLength; }
    const QByteArray &headerBytes() const { return m_header; }
    void setUpdateDate(const QDate &date);
    QDate updateDate() const;

    CodePage::Page codePage() const { return m_page; }
    // Sets the page and the language byte; the stored texts are not recoded.
    void setCodePage(CodePage::Page page);
    // Sets only the page the texts are read and written in.
    void readInCodePage(CodePage::Page page) { m_page = page; }

    // What the last read found that disagrees with the header: a record
    // count above or below the records of the data, a record cut short.
    const QStringList &readNotes() const { return m_notes; }
    // The file the records were read from, for messages ("" when not known).
    const QString &sourcePath() const { return m_sourcePath; }
    void setSourcePath(const QString &path) { m_sourcePath = path; }
    // The cell of a number column holds something that is not a number
    // (it reads as Null); text gets the cell's text.
    bool holdsNoNumber(int row, int column, QString *text = nullptr) const;

    const QList<DbfColumn> &columns() const { return m_columns; }
    bool hasMemoColumns() const;
    // The memo file of the table; none before a memo text was read or written.
    const std::optional<DbfMemoFile> &memo() const { return m_memo; }
    void setMemo(const DbfMemoFile &memo) { m_memo = memo; }
    int columnIndex(const QString &name) const; // ignoring case; -1 when none
    // True when both have the same columns (names, types, widths) in order.
    bool sameStructure(const DbfFile &other) const;
    // Takes the header and columns of other when its records are as long:
    // the same record bytes seen through other columns (split text parts
    // joined again). False, and nothing changes, when the lengths differ.
    bool setStructure(const DbfFile &other);

    int recordCount() const { return m_count; }
    const char *record(int row) const { return m_records.constData() + qsizetype(row) * m_recordLength; }
    char *record(int row) { return m_records.data() + qsizetype(row) * m_recordLength; }
    bool isDeleted(int row) const { return record(row)[0] == DeletedFlag; }
    void setDeleted(int row, bool deleted) { record(row)[0] = deleted ? DeletedFlag : ' '; }

    QVariant value(int row, int column) const;
    // False with the reason when the value does not fit; the cell is unchanged.
    bool setValue(int row, int column, const QVariant &value, QString *reason = nullptr);

    // A new record of blanks (Null in every cell); its row.
    int appendBlankRecord();
    // A copy of a record of recordLength() bytes, its deletion flag included.
    void appendRecord(const char *bytes);
    void removeDeletedRecords();
    void reserve(int records);
    // Drops the records, keeping their room for the next ones (a file written
    // slice by slice), and writes only the records.
    void clearRecords();
    bool writeRecordsTo(QIODevice &device) const;

    // "Файл " + path + " не соответствует формату DBF".
    static QString formatMessage(const QString &path);

private:
    // records: the records kept apart from the header (null: those after it in bytes).
    bool parseHeader(const QByteArray &bytes, QString *reason, const QByteArray *records = nullptr);
    void noteRecordsInFile(const QString &path);
    bool readMemo(const QString &path);
    bool readColumns(QString *reason);
    DbfMemoFile::Style memoStyle() const;
    bool binaryMemoCells() const;
    QVariant memoValue(int row, const DbfColumn &column) const;
    bool setMemoValue(int row, const DbfColumn &column, const QVariant &value);

    QByteArray m_header;
    QList<DbfColumn> m_columns;
    QByteArray m_records;
    int m_recordLength = 1;
    int m_count = 0;
    CodePage::Page m_page = CodePage::Page::Cp866;
    std::optional<DbfMemoFile> m_memo;
    QStringList m_notes;
    QString m_sourcePath;
};
