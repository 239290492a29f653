#pragma once

// Puts the railway stations' import into the start-up step and the settings dialog.
void installStationsImport();
