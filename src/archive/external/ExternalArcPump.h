#pragma once

#include <QString>

class Database;

// The rows of one table of one document travel between the two archives
// through a scratch table: staged out of the source, changed there, and stored
// into the receiving archive, whose scratch link lets it read the scratch file
// inside its own transaction.
namespace mdlExternalArc {

// The scratch database for a copy: the session of a selection opens it once,
// a single pump outside any selection opens its own.
class ScratchSession
{
public:
    ScratchSession();
    ~ScratchSession();
    ScratchSession(const ScratchSession &) = delete;
    ScratchSession &operator=(const ScratchSession &) = delete;
    bool ok() const;
    // Closes the scratch database (deleting its file) and opens a fresh one.
    bool renew();
    static Database *current();
    // True when the current scratch file goes with its session (closed or
    // renewed), so that its tables need no dropping one by one.
    static bool discardsTables();

private:
    bool m_owner = false;
};

// leftOut and the table's own counter columns, which the receiving table makes anew.
QString withOwnKeys(Database &db, const QString &table, const QString &leftOut);
// Copies the rows of table matching where (Jet SQL on the source) into a new
// scratch table without the columns of dropped (a comma-separated list), then
// runs setClause there.
bool StageTable(Database &source, const QString &table, const QString &where, const QString &dropped,
                const QString &setClause, QString &scratch);

// The scratch file attached to the receiving archive for the life of the object.
class ScratchLink
{
public:
    ScratchLink(Database &target, const QString &scratchFile);
    ~ScratchLink();
    ScratchLink(const ScratchLink &) = delete;
    ScratchLink &operator=(const ScratchLink &) = delete;
    bool attached() const { return m_attached; }
    // The scratch file's writes need not wait for the disk: it is private and thrown away.
    void relax();
    // A new scratch table named scratch with the rows of the attached database's
    // table matching where (an SQLite condition); run inside one transaction
    // for several tables, so that the scratch file is written once.
    bool stage(const QString &table, const QString &where, const QString &scratch);
    // Appends the scratch rows (storedWhere: an SQLite condition on them, may be
    // empty) to the table: 0 done, else the failure's number (3127 for a column
    // the table does not have), which is left cleared.
    int store(const QString &scratch, const QString &table, const QString &storedWhere = QString());
    // The same without the columns of leftOut, the key column taking the new
    // number of the scratch table map (OldND, NewND) and externalKey, when
    // given, the old one.
    int storeRenumbered(const QString &scratch, const QString &table, const QString &map, const QString &key,
                        const QString &externalKey, const QStringList &leftOut);

private:
    int insert(const QString &scratch, const QString &table, const QString &storedWhere, const QString &map,
               const QString &key, const QString &externalKey, const QStringList &leftOut);
    Database &m_target;
    bool m_attached = false;
};

} // namespace mdlExternalArc
