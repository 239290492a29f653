#pragma once

// Gives the main window its write dialog "Записать документ для таможни".
void installExportDialog();
