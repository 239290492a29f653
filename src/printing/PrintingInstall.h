#pragma once

// Printing takes its place at start-up: the print engine's start and end, the
// report catalogue after the archive is reopened, the settings dialog's print
// folder, and the declaration's reverse-side text.
void installPrinting();
