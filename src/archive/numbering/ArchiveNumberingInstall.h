#pragma once

// Hands the archive numbering to the copies of documents under a new number;
// called once at start-up.
void installArchiveNumbering();
// The save-as dialog: copies the current document under a new number and makes it current;
// false when the user cancelled or nothing was copied.
bool ShowSaveAsDialog();
