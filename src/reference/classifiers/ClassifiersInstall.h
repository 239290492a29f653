#pragma once

// Puts the classifier call behind F4, F8, the checks of boxes against their
// classifiers, the goods choosers and the dialogs that pick from a classifier.
void installClassifiers();
