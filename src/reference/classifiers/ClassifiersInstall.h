#pragma once

// Puts the classifier call behind the checks of boxes against their classifiers, the named
// classifier calls of the forms and the chooser of a sample goods item.
void installClassifiers();
