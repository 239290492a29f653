/*
 * Keeps two tables, by connection, of the readers and keepers registered for it, and has them
 * fetch their outstanding rows on request. Both tables go through the same pair of templates, so
 * registering an item twice has no further effect. They hold plain pointers and own nothing, so an
 * item must be removed before it is destroyed.
 */
#include "foundation/db/RecordsetReaders.h"

#include <QHash>
#include <QList>

namespace RecordsetReaders {

namespace {

// Never destroyed: a recordset held until the program ends may still leave it then.
QHash<sqlite3 *, QList<Reader *>> &readers()
{
    static auto *open = new QHash<sqlite3 *, QList<Reader *>>;
    return *open;
}

QHash<sqlite3 *, QList<Keeper *>> &keepers()
{
    static auto *held = new QHash<sqlite3 *, QList<Keeper *>>;
    return *held;
}

template<class T>
void addTo(QHash<sqlite3 *, QList<T *>> &lists, sqlite3 *db, T *item)
{
    QList<T *> &list = lists[db];
    if (!list.contains(item))
        list.append(item);
}

template<class T>
void removeFrom(QHash<sqlite3 *, QList<T *>> &lists, sqlite3 *db, T *item)
{
    const auto it = lists.find(db);
    if (it == lists.end())
        return;
    it->removeAll(item);
    // Dropping the emptied list lets the isEmpty() tests in finish() and closing() return early
    // once nothing is registered.
    if (it->isEmpty())
        lists.erase(it);
}

} // namespace

void add(sqlite3 *db, Reader *reader)
{
    addTo(readers(), db, reader);
}

void remove(sqlite3 *db, Reader *reader)
{
    removeFrom(readers(), db, reader);
}

void finish(sqlite3 *db)
{
    if (readers().isEmpty())
        return;
    // Each reader removes itself when done; one that could not end is dropped all the same.
    const QList<Reader *> open = readers().value(db);
    // The loop walks a copy, since readToEnd() and remove() both change the registered list.
    for (Reader *reader : open) {
        reader->readToEnd();
        remove(db, reader);
    }
}

int count(sqlite3 *db)
{
    // value() gives an empty list for an unknown connection and adds no entry, so the count is 0.
    return int(readers().value(db).size());
}

void addKeeper(sqlite3 *db, Keeper *keeper)
{
    addTo(keepers(), db, keeper);
}

void removeKeeper(sqlite3 *db, Keeper *keeper)
{
    removeFrom(keepers(), db, keeper);
}

void closing(sqlite3 *db)
{
    // Readers end their statements before the keepers start reading rows.
    finish(db);
    if (keepers().isEmpty())
        return;
    const QList<Keeper *> held = keepers().value(db);
    for (Keeper *keeper : held) {
        keeper->keepRows();
        removeKeeper(db, keeper);
    }
}

} // namespace RecordsetReaders
