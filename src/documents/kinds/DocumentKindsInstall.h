#pragma once

// Hands the kinds' look-ups, the opening check and the goods commands to the
// main window and the settings at start-up.
void installDocumentKinds();
