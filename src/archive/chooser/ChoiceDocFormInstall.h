#pragma once

// Hands the journal chooser to the main window's commands at start-up: the
// choice of one document (opening) and of the marked numbers for a purpose.
void installChoiceDocForm();
