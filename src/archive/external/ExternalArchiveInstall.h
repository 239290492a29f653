#pragma once

// Wires the external archive's commands and the one-time migration of the old
// journals into the program.
void installExternalArchive();
