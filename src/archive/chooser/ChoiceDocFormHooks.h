#pragma once

#include <functional>

class ChoiceDocForm;

// The service-menu searches of the journal chooser that belong to other
// parts of the program: the external archive's list of documents not yet
// written there, the letter search by vehicle and waybill numbers, and the
// wagon and train searches of the transfer statements. An item whose entry
// is empty stays disabled.
struct ChoiceDocFormHooks
{
    // quiet: only whether the listed journal has such documents (the window's
    // notice follows the answer); otherwise the period is asked and the
    // journal shows only those documents.
    std::function<bool(ChoiceDocForm &form, bool quiet)> ShowDocsNotInExtArc;
    std::function<void(ChoiceDocForm &form)> FindLetter;
    std::function<void(ChoiceDocForm &form)> FindByWagonNumber;
    std::function<void(ChoiceDocForm &form)> FindByTrainData;
};

ChoiceDocFormHooks &choiceDocFormHooks();
