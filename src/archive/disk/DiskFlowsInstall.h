#pragma once

// Registers the DBF file sets of the disk exchange as the main window's
// commands: "Записать на диск" writes the open document, or the documents
// chosen in the journal chooser, into a folder the user picks; "Прочитать с
// диска" reads the documents chosen on the disk into new archive numbers.
void installDiskFlows();
