#pragma once

#include "foundation/db/DbTypes.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/StatementCache.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

// One open database file: an SQLite file reached through QtSql's QSQLITE
// driver, whose handle the program uses directly for statements, functions
// and recordsets. Every SQL text given to it is in the program's Jet dialect
// and is translated on the way in. Failures set the pending failure and give
// false; nothing is ever thrown.
class Database
{
public:
    struct Options
    {
        bool readOnly = false;
        bool exclusive = false;
        bool create = false; // make the file when it is missing
        // A private file thrown away when closed, written by one connection at a
        // time: its journal is kept in memory and its writes do not wait for the disk.
        bool throwaway = false;
    };

    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    bool open(const QString &fileName, const Options &options);
    bool open(const QString &fileName) { return open(fileName, Options {}); }
    void close();
    bool isOpen() const { return m_db != nullptr; }

    QString fileName() const { return m_fileName; }
    // The file name without folder and extension ("QEN" for .../QEN.db).
    QString baseName() const;
    bool isReadOnly() const { return m_options.readOnly; }
    sqlite3 *handle() const { return m_db; }
    // Prepared statements of this connection, kept for reuse by their text.
    StatementCache &statements() const { return m_statements; }

    // Runs an action statement (or several separated by ";"). Values are
    // bound to ?1 ... or to the names of a PARAMETERS declaration in order.
    bool execute(const QString &jetSql, const QVariantList &values = {});
    // Runs statements written for SQLite itself (schema scripts), untranslated.
    bool executeScript(const QString &sqliteSql, const QVariantList &values = {});
    // Rows changed by the last execute.
    int recordsAffected() const { return m_affected; }

    // Transactions nest: only the outermost commit writes.
    bool beginTrans();
    bool commitTrans();
    bool rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // Moves whenever a row is written through this connection or another
    // connection commits to the file: rows read under one mark still stand
    // as the file holds them while the mark stays the same.
    struct ChangeMark
    {
        qint64 changes = -1;
        qint64 version = -1;
        bool operator==(const ChangeMark &) const = default;
    };
    ChangeMark changeMark() const;

    // The keys (rowids) of a long query's rows in its order, kept for the next
    // reader of the same query and values while nothing in the file has
    // changed (no write through this connection, no commit of another, the
    // same schema): the firms window opened again on an unchanged directory
    // finds its place without reading every key before it.
    bool keptKeys(const QString &sql, const QVariantList &values, QVector<qint64> &keys) const;
    void keepKeys(const QString &sql, const QVariantList &values, const QVector<qint64> &keys) const;
    static constexpr qsizetype kKeptKeysFrom = 4096; // shorter lists are read again

    // Schema, compared without regard to case.
    bool tableExists(const QString &table) const; // a table or a view
    bool isTable(const QString &table) const;     // a table, not a view
    QStringList tableNames() const;
    // Shared with the columns kept here: const, so that a loop over them copies none.
    const QList<DbTypes::FieldInfo> columns(const QString &table) const;
    QStringList indexNames(const QString &table) const;
    void schemaChanged();

    // Stored queries: named Jet SQL texts kept in the database itself.
    bool queryExists(const QString &name) const;
    QString querySql(const QString &name) const;
    bool setQuerySql(const QString &name, const QString &jetSql);
    QStringList queryNames() const;

    // A database file named by an IN clause or a setting: the name as given,
    // else the same name with the extension ".db", found whatever its case.
    static QString resolveFile(const QString &path, const QString &relativeTo = QString());
    // Whether a file can be made in the folder (a database needs its journal beside it).
    static bool folderTakesNewFiles(const QString &folder);
    // The failure of a database that cannot work in a folder where no file can be made.
    static void raiseFolderNotWritable(const QString &folder, const QString &fileName);

    // Files used for the external databases of one statement; attached as ext1 ...
    bool attach(const QStringList &files);
    void detachAll();

    // Every database open in the program, for look-ups by name.
    static QList<Database *> openDatabases();
    // A number no other opening in this run has had.
    quint64 serial() const { return m_serial; }
    // db when it is still the same open database, else nullptr.
    static Database *ifStillOpen(Database *db, quint64 serial);

    // Where the archive is shared between workstations on a network folder,
    // databases use the rollback journal (WAL needs shared memory of one machine).
    static void setSharedOnNetwork(bool shared);
    static bool sharedOnNetwork();
    static void setBusyTimeoutMs(int ms);

private:
    // kept: whether the prepared statements are kept for the next run of the same text.
    bool runStatements(const QString &sql, const QVariantList &values, bool kept = true);
    bool createTableAs(const QString &target, const QString &select, const QVariantList &values);
    bool applyPragmas();
    bool schemaHoldsTable(const QString &table) const;
    bool inSchema(const QString &table, const QString &scan) const;

    QString m_connection;
    QString m_fileName;
    Options m_options;
    sqlite3 *m_db = nullptr;
    int m_affected = 0;
    int m_transactionDepth = 0;
    int m_attached = 0;
    quint64 m_serial = 0;
    mutable QHash<QString, QList<DbTypes::FieldInfo>> m_columns;
    mutable StatementCache m_statements;
    struct KeyMark
    {
        ChangeMark change;
        qint64 schema = -1;
        bool operator==(const KeyMark &) const = default;
    };
    KeyMark keyMark() const;
    struct KeptKeys
    {
        QVariantList values;
        KeyMark mark;
        QVector<qint64> keys;
    };
    mutable QHash<QString, KeptKeys> m_keptKeys;
    QString m_lastJetSql;
    JetSql::Translation m_lastTranslation;
};
