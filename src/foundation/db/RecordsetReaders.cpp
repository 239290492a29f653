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

} // namespace

void add(sqlite3 *db, Reader *reader)
{
    QList<Reader *> &list = readers()[db];
    if (!list.contains(reader))
        list.append(reader);
}

void remove(sqlite3 *db, Reader *reader)
{
    const auto it = readers().find(db);
    if (it == readers().end())
        return;
    it->removeAll(reader);
    if (it->isEmpty())
        readers().erase(it);
}

void finish(sqlite3 *db)
{
    if (readers().isEmpty())
        return;
    // Each reader removes itself when done; one that could not end is dropped all the same.
    const QList<Reader *> open = readers().value(db);
    for (Reader *reader : open) {
        reader->readToEnd();
        remove(db, reader);
    }
}

int count(sqlite3 *db)
{
    return int(readers().value(db).size());
}

void addKeeper(sqlite3 *db, Keeper *keeper)
{
    QList<Keeper *> &list = keepers()[db];
    if (!list.contains(keeper))
        list.append(keeper);
}

void removeKeeper(sqlite3 *db, Keeper *keeper)
{
    const auto it = keepers().find(db);
    if (it == keepers().end())
        return;
    it->removeAll(keeper);
    if (it->isEmpty())
        keepers().erase(it);
}

void closing(sqlite3 *db)
{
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
