#pragma once

// Hands the journal chooser to the main window's commands at start-up: the
// choice of one document (opening), of the marked numbers for a purpose and
// of the documents of a file set on disk.
void installChoiceDocForm();
