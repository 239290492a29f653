#pragma once

// Registers the disk reader of DBF file sets as the main window's command
// "Прочитать с диска" (after the user chose the documents on the disk).
void installDiskFlows();
