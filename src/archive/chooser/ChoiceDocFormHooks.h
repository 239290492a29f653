#pragma once

#include <functional>

class ChoiceDocForm;

// The service-menu search of the journal chooser that belongs to a part of
// the program still to come: the external archive's list of documents not yet
// written there. An item whose entry is empty stays disabled.
struct ChoiceDocFormHooks
{
    // quiet: only whether the listed journal has such documents (the window's
    // notice follows the answer); otherwise the period is asked and the
    // journal shows only those documents.
    std::function<bool(ChoiceDocForm &form, bool quiet)> ShowDocsNotInExtArc;
};

ChoiceDocFormHooks &choiceDocFormHooks();
