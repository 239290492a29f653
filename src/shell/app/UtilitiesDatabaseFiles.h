#pragma once

#include "shell/settings/DirectorySettings.h"

#include <QString>

#include <functional>

// The database files of the program (their paths: shell/settings/DirectorySettings.h):
// the check of the folders at start-up, creation from the templates, structure versions,
// opening and closing of the four databases that stay open while the program
// runs (shell/databases/ProgramDatabases.h), and the repair of a damaged
// working archive.
namespace Utilities {

bool UpgradeDatabaseIfNeeded(const QString &target, const QString &sample, bool run);
// Creates each missing database of an existing folder from its template and
// brings older ones up to their templates; true when the working archive passed.
// The archive's pages are read once first (SQLite's quick check): a damaged
// archive, or one that cannot be opened, is neither upgraded nor backed up.
bool PrepareDatabases();
// Whether the start found the working archive opened and its pages sound.
bool ArchiveFoundSound();
// The working archive's pages read once this run (as a backup copies them all): false, and the
// archive taken as damaged (said when it is opened), when a page is damaged.
bool ArchivePagesSound();
bool CheckDatabaseVersion(const QString &path, const QString &title, int major, int minor, int revision);
// The transport-documents file at path is one the program can work with (an older one is refused
// with a warning); a TRANSP file is brought up to its template as well.
bool CheckTransportDocumentsDb(const QString &path);

enum class OpenResult { Opened, PrintingOff, CloseProgram };
// Opens the four databases; wrong folders are listed and the user may correct them.
OpenResult OpenDatabases(bool automationStart);
void OpenWorkDatabase();
void CloseWorkDatabase();
bool OpenNsiDatabase();
void CloseDatabases();
void RestoreArchive();

// Where progress texts of long work go (the main window's status line); empty clears it.
void SetStatusSink(std::function<void(const QString &)> sink);
// Shows a progress text in the status line; empty clears it.
void ShowStatus(const QString &text);

} // namespace Utilities
