#pragma once

// Registers the TIR carnet window with the document forms.
void installTir_XxForm();
