#pragma once

#include <QString>

#include <optional>

// The browser's "Восстановить" command of a classifier: the routines a
// descriptor may name, from a fixed list (a name from data never calls
// anything else).
class clsClassifRestore
{
public:
    // Runs the routine of that name; an unknown name is reported.
    void CallRestore(const QString &procName);
    // Asks before the routine runs; no answer for an empty name.
    std::optional<bool> AskForRestore(const QString &procName);
    // Fills the drivers' classifier from every declaration of the archive.
    void ClfDriver();
};
