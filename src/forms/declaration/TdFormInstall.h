#pragma once

// Registers both editions of the transit declaration form with the
// document forms and hands its menu command to the main window.
void installTdFormGeneral();
