#pragma once

#include <QString>

class Database;

// The template databases of the program. A template is either a database file
// that exists at its path, or, when none does, the schema script compiled into
// the program for that name: ".../SMP_QEN.MDB" (or any SMP_QEN.*) stands for
// the script of QEN.
namespace SchemaTemplates {

// The script of a database name ("QEN", "SMP_VRK.MDB", "/x/SMP_QEN.db" ...); empty when there is none.
QString scriptFor(const QString &path);
bool exists(const QString &templatePath);
// The structure version (Config's Major, Minor, Revision) a template made from its compiled-in script would
// carry, read from the script's Config row without running the script. False when the template is a file, or
// the script's Config row is not one plain row of numbers: then the template has to be opened to tell.
bool scriptVersion(const QString &templatePath, int &major, int &minor, int &revision);
// Opens the template read-only: the file itself, or an in-memory database made from its script.
bool open(const QString &templatePath, Database &db);
// Makes the file target from the template; nothing is left behind when that fails.
bool create(const QString &templatePath, const QString &target);
// Makes a fresh database from the script of a name ("QEN" ...).
bool createFromScript(const QString &name, const QString &target);
// The same over an existing file, which is replaced only when the new one is complete.
bool rebuildFromScript(const QString &name, const QString &target);

} // namespace SchemaTemplates
