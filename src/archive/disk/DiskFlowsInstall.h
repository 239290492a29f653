#pragma once

// Gives the shell's disk commands what they need of the archive and the
// documents: the DBF writer of the file sets, the check of a document window
// before writing, the order of the presented documents, the journal chooser
// with its selection (the documents to write) and the reader of a chosen file
// set ("Прочитать с диска") into new archive numbers.
void installDiskFlows();
