#pragma once

#include <QString>

#include <functional>

class Database;

// Two small pieces of shared state: the transport-documents database (railway
// letters, waybills and trains of the transport-document program), opened on
// demand from the configured folder with the firms database standing in for
// it, and the insert / overwrite mode of the document forms ("ВСТ" / "ЗАМ").
namespace QENDeclarations {

// gTranspDb when it is open, else the firms database.
Database *GetTranspDatabase();
// True when no separate transport-documents database is open.
bool UsesVrkDatabase();
// Opens gTranspDb when it is not open (and gives that result); false when it already was.
bool EnsureTranspDatabase();
// Closes gTranspDb and opens it again from the configured folder; true when open.
bool ReopenTranspDatabase(bool readOnly);
// Opens the file of another program (the border station's database) as gTranspDb; true when open.
bool OpenTranspDatabaseFile(const QString &path, bool readOnly);
void CloseTranspDatabase();
// TRANSP.db, else VRK.db, in folder (found whatever the case of the name); "" with a warning when neither is there.
QString FindTranspDatabaseFile(const QString &folder);

bool IsOverwriteMode();
// Stores the mode and shows "ЗАМ" (overwrite) or "ВСТ" (insert) in the main window's InsOwr label.
void SetOverwriteMode(bool overwrite);
void SetInsOwrCaption(const QString &text);
// The caption last given to InsOwr, kept whether a label is registered or not; "" before the first.
QString GetInsOwrCaption();

// The main window registers its InsOwr label here: told each new caption (which also repaints it).
void setInsOwrCaptionHook(std::function<void(const QString &)> setCaption);

} // namespace QENDeclarations
