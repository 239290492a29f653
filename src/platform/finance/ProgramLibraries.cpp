/*
 * Keeps a process-wide table from library and routine names to callable routines, with the finance
 * routine entered at the start. Lookups and registrations go through one mutex, and names are
 * upper-cased on the way in.
 */
#include "platform/finance/ProgramLibraries.h"

#include "platform/finance/FinanceLibrary.h"

#include <QHash>
#include <QMutex>

namespace ProgramLibraries {
namespace {

struct Table
{
    QMutex guard;
    QHash<QString, QHash<QString, Routine>> libraries;

    // Keys must be written in upper case, since the lookups convert their names to it.
    Table() { libraries[QStringLiteral("FINANCE.DLL")][QStringLiteral("FINANCECALL")] = &FinanceLibrary::FinanceCall; }
};

Table &table()
{
    static Table t;
    return t;
}

} // namespace

Routine find(const QString &libraryFile, const QString &routineName)
{
    QMutexLocker lock(&table().guard);
    // Returns a copy, so the routine itself runs after the lock is released.
    return table().libraries.value(libraryFile.toUpper()).value(routineName.toUpper());
}

bool knows(const QString &libraryFile)
{
    QMutexLocker lock(&table().guard);
    return table().libraries.contains(libraryFile.toUpper());
}

void registerRoutine(const QString &libraryFile, const QString &routineName, Routine routine)
{
    QMutexLocker lock(&table().guard);
    auto &routines = table().libraries[libraryFile.toUpper()];
    if (routine)
        routines.insert(routineName.toUpper(), std::move(routine));
    else
        routines.remove(routineName.toUpper());
    // Indexing above creates a missing entry; dropping an empty one keeps knows from reporting a
    // library without routines.
    if (routines.isEmpty())
        table().libraries.remove(libraryFile.toUpper());
}

} // namespace ProgramLibraries
