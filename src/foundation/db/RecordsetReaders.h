#pragma once

struct sqlite3;

// Recordsets whose statement is still stepping through its rows, by
// connection. An open SQLite statement holds a read transaction (in WAL mode
// a snapshot), and a write through the same connection while it steps may
// make it skip or repeat rows. So before anything writes through a
// connection, changes its transaction or closes it, every reader of that
// connection reads its remaining rows and ends its statement.
namespace RecordsetReaders {

class Reader
{
public:
    // Reads the remaining rows and ends the statement (which removes the reader).
    virtual void readToEnd() = 0;

protected:
    ~Reader() = default;
};

// A recordset holding rows known by their key alone, each read when first
// looked at: before the connection closes it reads them all, so that it keeps
// every row's values.
class Keeper
{
public:
    virtual void keepRows() = 0;

protected:
    ~Keeper() = default;
};

void add(sqlite3 *db, Reader *reader);
void remove(sqlite3 *db, Reader *reader);
// Every reader of the connection reads to its end; nothing when none is open.
void finish(sqlite3 *db);
int count(sqlite3 *db);
void addKeeper(sqlite3 *db, Keeper *keeper);
void removeKeeper(sqlite3 *db, Keeper *keeper);
// Before the connection closes: every reader reads to its end, every keeper reads its rows.
void closing(sqlite3 *db);

} // namespace RecordsetReaders
