#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The libraries of the maker's sibling programs, compiled into this program
// and known by their library file names ("finance.dll"). Nothing is ever
// loaded from a folder: a sibling program counts as installed when its folder
// holds a file of its library's name, and its routines are then taken from here.
namespace ProgramLibraries {

// One exported routine: the folder the library was found in (a library keeps
// its data beside itself), a function number and the 32,768-byte parameter
// block, non-zero for success.
using Routine = std::function<qint32(const QString &libraryFolder, qint32 functionNo, QByteArray *block)>;

// The routine of the library (file names and routine names compared without regard to case);
// empty when the library or the routine is not known.
Routine find(const QString &libraryFile, const QString &routineName);
bool knows(const QString &libraryFile);

// Registers (or, with an empty routine, removes) a routine of a library.
void registerRoutine(const QString &libraryFile, const QString &routineName, Routine routine);

} // namespace ProgramLibraries
