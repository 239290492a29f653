#pragma once

#include <QtGlobal>

// The user's options that the shared form routines follow. They are the settings' own
// variables, read and stored with the other settings.
extern bool gSelectTextOnFocus; // a box selects its whole text when it gets the focus
extern bool gChecking;          // a changed box is checked when the focus leaves it
extern qint32 gUserScale;       // font step of the document forms
extern bool gAlwaysUpCase;      // what is typed into a box becomes capitals (kept as the settings store it)
