#pragma once

// Registers the general edition of the transit declaration form with the
// document forms and hands its menu command to the main window.
void installTdFormGeneral();
