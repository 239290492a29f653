#pragma once

// Fills the main window's entries of the package exchange, the sibling-program
// calls, help and remote support.
void installExchangeLinks();
