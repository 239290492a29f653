#pragma once

// Puts the classifier call behind the checks of boxes against their classifiers and the named
// classifier calls of the forms.
void installClassifiers();
