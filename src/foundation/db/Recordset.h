#pragma once

#include "foundation/db/DbTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

class Database;
class SqliteStatement;

// A set of records read from a database, with the members of a DAO recordset
// that the program uses: moving, reading and writing fields, adding, editing
// and deleting records, bookmarks, clones, finding by criteria, filtering,
// sorting and requerying.
//
// The rows are read from the open statement as they are first asked for
// (moves, positions, finds; recordCount and moveLast read to the end) and are
// then held here as SQLite gave them, each value turned into its field's type
// when it is first asked for: a row once read is never read again. An edit
// holds only the fields written. Before anything writes
// through the same connection, the statement reads its remaining rows and
// ends, so nothing is ever written while it steps. A dynaset or table
// recordset over one table is updatable: its writes go to that table at once
// (by rowid) and show in the rows held here and in every clone. Failures set
// the pending failure and give false (or an unset value); nothing is thrown.
class Recordset
{
public:
    enum Type { Table = 1, Dynaset = 2, Snapshot = 4 };
    enum EditMode { EditNone = 0, EditInProgress = 1, EditAdd = 2 };
    using Bookmark = int;

    // source: a Jet SELECT text, a table name or a stored query's name.
    static std::unique_ptr<Recordset> open(Database &db, const QString &source, int type = Dynaset,
                                           const QVariantList &values = {});
    // A recordset of rows held only here, for a file that is read or written
    // whole: its fields are given and its rows appended; its writes change only
    // these rows. The database evaluates the criteria of finds and filters;
    // a requery reads nothing new.
    static std::unique_ptr<Recordset> inMemory(Database &db, const QString &name,
                                               const QList<DbTypes::FieldInfo> &fields, int type = Dynaset);
    ~Recordset();
    bool isInMemory() const;
    // A row as read, its values in the order of the fields (of a recordset in memory).
    void appendRow(const QVector<QVariant> &values);
    void appendRow(QVector<QVariant> &&values); // the values are moved in
    // An empty recordset held in memory with this one's fields (their names
    // shared, not looked up again).
    std::unique_ptr<Recordset> emptyInMemory(int type) const;

    bool isOpen() const { return m_store != nullptr; }
    void close();
    Database *database() const;
    QString source() const;
    int type() const { return m_type; }
    bool isUpdatable() const;

    int fieldCount() const;
    const DbTypes::FieldInfo &fieldInfo(int index) const;
    int fieldIndex(const QString &name) const; // -1 when there is no such field
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;
    // The fields themselves, shared with the recordsets that run the same
    // statement (a copy costs nothing).
    QList<DbTypes::FieldInfo> fields() const;

    // The value of the current record (or of the record being edited).
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    // Writes into the record being edited or added.
    bool setValue(int index, const QVariant &value);
    bool setValue(const QString &name, const QVariant &value);

    bool isEOF() const;
    bool isBOF() const;
    bool hasCurrent() const;
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    bool move(int rows, std::optional<Bookmark> from = std::nullopt);
    // All the records: reads the rows not read yet.
    int recordCount() const;
    // No record at all (reads at most one row).
    bool isEmpty() const;
    // Rows are read from the database as they are asked for: the records read
    // so far, whether all are, and reading up to `rows` more (how many were read).
    int readCount() const;
    bool isFullyRead() const;
    int readMore(int rows);
    int absolutePosition() const; // -1 when there is no current record
    bool setAbsolutePosition(int position);

    Bookmark bookmark() const;
    bool setBookmark(Bookmark bookmark);

    // Reading by position without moving: the record at position (0 to
    // recordCount() - 1, deleted records skipped), its bookmark, and the
    // position of a bookmark (-1 for a deleted or unknown one). Fast at any
    // size; nothing is raised, an unset value or -1 answers a bad position.
    QVariant valueAt(int position, int index) const;
    // Whether that value is Null (or there is none), without making the value.
    bool isNullAt(int position, int index) const;
    // Whether every one of those values of the record at that position is Null (or there is none).
    bool isNullAt(int position, const QList<int> &indexes) const;
    Bookmark bookmarkAt(int position) const;
    int positionOf(Bookmark bookmark) const;
    Bookmark lastModified() const { return m_lastModified; }

    // Criteria in the Jet dialect; noMatch() tells whether the last find failed
    // (the current record then stays where it was).
    bool findFirst(const QString &criteria);
    bool findNext(const QString &criteria);
    bool findPrevious(const QString &criteria);
    bool findLast(const QString &criteria);
    bool noMatch() const { return m_noMatch; }

    bool edit();
    bool addNew();
    bool update();
    bool cancelUpdate();
    bool deleteRecord();
    int editMode() const { return m_editMode; }

    // Forgets the records held here (all read, none being edited), for a
    // recordset that only adds: thousands of added records need not stay in
    // memory. Bookmarks given before no longer hold; the database is unchanged.
    bool releaseRows();

    std::unique_ptr<Recordset> clone() const;
    // Whether the two are this recordset and its clones (a requery parts them).
    bool sharesRowsWith(const Recordset &other) const { return m_store && m_store == other.m_store; }
    bool requery();

    // A new recordset of these records under a filter and a sort (both Jet texts).
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter; }
    QString sort() const { return m_sort; }
    void setSort(const QString &sort) { m_sort = sort; }
    std::unique_ptr<Recordset> openFiltered() const;

    struct Store;

private:
    Recordset() = default;
    bool load(Database &db, const QString &translatedSql, const QVariantList &values);
    static void setUpColumns(Store &s, SqliteStatement &st);
    bool requireCurrent() const;
    // A find may stand on a record past the rows read while the statement
    // still steps, known by its rowid before its position is: it stands so
    // while nothing else is asked of it than its values, else it settles on
    // its row (reading the keys or the rows up to it).
    bool standsFar() const; // settles once the statement has ended
    void settle() const;
    bool isNextField(const QString &name) const;
    bool isNextFieldByName(const QString &name) const;
    Database *liveDatabase() const; // raises 3420 when the database was closed
    int step(int from, int direction) const;
    bool find(const QString &criteria, int start, int direction);
    bool writeEdit();
    bool writeAdd();
    // A record added to a table: its values written in their stored form, the
    // INSERT, and the row kept as its stored values.
    struct Added;
    bool addsStored() const; // the addition in progress is of a table's record
    bool setAdded(int index, const QVariant &value);
    QVariant addedValue(int index) const;
    qint64 insertAdded(); // the new row's rowid, -1 on a failure
    void keepAdded(qint64 rowid);
    std::unique_ptr<Recordset> filteredInMemory() const;
    // A recordset in memory of no fields and no rows yet, under the name.
    static std::unique_ptr<Recordset> memoryRecordset(Database *db, quint64 serial, const QString &name, int type);
    bool fits(int index, const QVariant &value) const; // value not Null

    std::shared_ptr<Store> m_store;
    int m_type = Dynaset;
    mutable int m_pos = -1;
    mutable std::optional<qint64> m_farRowid; // the record stood on before its position is known
    int m_editMode = EditNone;
    QVector<QVariant> m_buffer;
    QVector<bool> m_dirty;
    QVector<int> m_written; // the fields written since the edit or addition began
    int m_nextField = 0; // the field after the one last written by name
    int m_firstNamed = 0; // the field first written by name in the last record
    bool m_namingFirst = false;
    std::unique_ptr<Added> m_added;
    Bookmark m_lastModified = -1;
    bool m_noMatch = false;
    QString m_filter;
    QString m_sort;
};
