#pragma once

#include <QString>

// The program folder of a test has nothing in it; a test that prints puts the
// shipped print tree (DISTR/JEP) and the document-form sets (Forms) there, as
// the build tree has them beside its program.
namespace PrintTree {

// The shipped print tree and form sets, as authored.
QString sourceTree();
QString sourceFormSets();
// Copies both into programDir (DISTR/JEP and Forms); false when a file cannot be copied.
bool install(const QString &programDir);
// Copies a folder with everything below it; false when a file cannot be copied.
bool copyFolder(const QString &from, const QString &to);

} // namespace PrintTree
