#pragma once

// Hands the new-document command and the completeness check to the main window at start-up.
void installNewDocument();
