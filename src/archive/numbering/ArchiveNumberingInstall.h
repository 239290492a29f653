#pragma once

// Puts the archive numbering, the document locks' menu command and the
// new-document and save-as dialogs' links to the main window in place; called
// once at start-up.
void installArchiveNumbering();
// The save-as dialog: copies the current document under a new number and makes it current;
// false when the user cancelled or nothing was copied.
bool ShowSaveAsDialog();
