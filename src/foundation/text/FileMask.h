#pragma once

#include <QString>
#include <QStringList>

// File masks as the program's callers write them: a folder and a name with
// "*" and "?" wildcards ("/data/*.DBF"), matched without regard to case, with
// "*.*" meaning every file. "\" in a mask counts as a folder separator.
namespace FileMask {

struct Listing
{
    QStringList names;   // real names of the matching files, sorted
    int errorNumber = 0; // 0, or the file number of the failure
};

bool hasWildcards(const QString &name);

// The name matches the mask (the name part only).
bool matches(const QString &name, const QString &mask);

// The name matches a pattern of "*", "?", "#" (one digit) and character
// lists in brackets ("[A-C]", "[!0-9]"), without regard to case. A pattern
// with an unclosed bracket matches nothing.
bool matchesPattern(const QString &name, const QString &pattern);

// The ordinary files that the mask (folder + name part) finds; names that
// begin with "." are hidden and found only with hiddenToo. A name part
// without wildcards finds the file whatever its case, its exact spelling first.
Listing find(const QString &pathMask, bool hiddenToo);

// The folder part of a mask (with "/"; "" for a bare name) and its name part.
QString folderOf(const QString &pathMask);
QString namePartOf(const QString &pathMask);

} // namespace FileMask
