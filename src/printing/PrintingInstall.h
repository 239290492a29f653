#pragma once

// Printing takes its place in the settings dialog's print folder and the declaration's
// reverse-side text.
void installPrinting();
