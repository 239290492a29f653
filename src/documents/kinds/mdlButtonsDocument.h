#pragma once

#include <QString>

// The command routines of the "Документ" menu that the document forms call
// themselves: the current kind and number, saving and refreshing the active
// document window, moving a declaration to another journal.
namespace mdlButtons {

// The main window's current kind and document number (-1 and empty without a main window).
int CurrentKind();
QString CurrentNd();

// The active document window saves itself (its OnSave).
void SaveCurrentDocument();
void RefreshActiveDocForm();

// Moves the current declaration to the journal of another declaration kind (DocId -1: ask which).
void MoveDocumentToJournal(bool Ask, bool Confirm, int &DocId);
bool SelectJournalDeclXx(int &Journal);
// The options dialog of the twelve journals; DocId itself when cancelled.
int SelectJournal(int DocId);

// The declaration journal 0 to 3 of ND (read from its header), -1 when it is not in the archive;
// then, when ShowMsg, "Декларация № ND не найдена в архиве.".
int GetDeclarationJournal(const QString &ND, bool ShowMsg);

} // namespace mdlButtons

namespace Utilities {

// The active document window saves itself; a failure stays pending for the
// caller, and the answer is false then.
bool SaveOpenDocument();
// The same with every failure dropped.
void SaveCurrentDocumentIgnoringErrors();

} // namespace Utilities
