#pragma once

// Fills the main window's currency entries: the start-up steps of the
// currency list, the check of today's rates, the currency window, and the
// document currency that the declaration's currency box sets.
void installCurrencies();
