#pragma once

#include <QString>

// Lists one of the maker's programs in the shared settings ZAV.INI of the test's home: its
// section's InstallPath names folder, which is made.
void InstallMakerProgram(const QString &section, const QString &folder);
