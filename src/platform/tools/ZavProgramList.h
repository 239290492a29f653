#pragma once

#include <QList>
#include <QString>

// The shared list of the maker's installed programs, "ZAV.INI" in the config
// folder: one section per program with ProductID, InstallPath and Version.
namespace ZavProgramList {

struct InstalledProgram
{
    QString section;
    QString productId;
    QString installPath; // as written in the file
    QString version;
};

// The file's path, found whatever the case of its name; "" when there is none.
QString ZavIniPath();

QList<InstalledProgram> Read();

// The folder of a path with one trailing "/" ("\" read as "/").
QString FolderOf(const QString &path);

// The newest copy of a program (ProductID compared without regard to case)
// whose folder exists; nothing when none.
bool FindNewest(const QString &productId, InstalledProgram &found);

// The program installed in folder; nothing when none.
bool FindByFolder(const QString &folder, InstalledProgram &found);

} // namespace ZavProgramList
