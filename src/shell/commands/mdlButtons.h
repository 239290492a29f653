#pragma once

#include <QString>

// The command routines behind the "Документ" menu and the toolbar: switching
// the journal, opening, saving, saving under a new number, moving a document
// to another journal and printing. Other subsystems and automation clients
// open documents through them too.
namespace mdlButtons {

void CloseCurrentJournal();
// Closes the open journal first when another one is asked for; the same journal keeps its document.
void SwitchJournal(int DocId);
void OpenJournalLastDoc(int DocId);
// The active document window saves itself (its OnSave).
void SaveCurrentDocument();
void RefreshActiveDocForm();

// The journal chooser for the current journal; true when a document was chosen and may be opened
// (then the main window's journal and number are set to it).
bool OpenDocumentSelect();
// Opens ND in Journal (-1: the declaration journal that holds it) without the opening check.
bool OpenDocument(const QString &ND, int &Journal);
bool OpenDeclaration(const QString &ND, int Journal);
bool OpenDocumentInJournal(const QString &ND, int &Journal, bool FindJournal);
// The declaration kind 0 to 3 of ND, -1 when it is not in the archive.
int GetDocIdDeclXX(const QString &ND, bool ShowMsg);

void SaveDocumentAs();
// Moves the current declaration to the journal of another declaration kind (DocId -1: ask which).
void MoveDocumentToJournal(bool Ask, bool Confirm, int &DocId);
bool SelectJournalDeclXx(int &Journal);
void MoveTirToJournal();
// The options dialog of the twelve journals; DocId itself when cancelled.
int SelectJournal(int DocId);
void PrintDocument();

// Puts these routines into the main window's command hooks.
void installDocumentCommands();

} // namespace mdlButtons
