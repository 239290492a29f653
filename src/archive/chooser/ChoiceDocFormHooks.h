#pragma once

#include <functional>

class ChoiceDocForm;

// The service-menu searches of the journal chooser that belong to parts of
// the program still to come: the external archive's list of documents not yet
// written there and the train search of the transfer statements. An item whose
// entry is empty stays disabled.
struct ChoiceDocFormHooks
{
    // quiet: only whether the listed journal has such documents (the window's
    // notice follows the answer); otherwise the period is asked and the
    // journal shows only those documents.
    std::function<bool(ChoiceDocForm &form, bool quiet)> ShowDocsNotInExtArc;
    std::function<void(ChoiceDocForm &form)> FindByTrainData;
};

ChoiceDocFormHooks &choiceDocFormHooks();
