/*
 * Plugs the document chooser into the links of the external archive, so that its commands can ask
 * for documents without depending on the chooser's form.
 */
#include "archive/external/ExternalArchiveInstall.h"

#include "archive/external/mdlExternalArc.h"
#include "archive/chooser/ChoiceDocFormInstall.h"

namespace {

QStringList chooseDocuments(int purpose, int &kind)
{
    ChoiceDocFormRuns::DocumentSelection selection;
    selection.kind = kind;
    selection.purpose = purpose;
    selection.isGtd = false;
    ChoiceDocFormRuns::ChooseDocumentSelection(selection);
    // The kind goes in and out: the numbers returned belong to the kind the selection ends with.
    kind = selection.kind;
    return selection.selectedNd;
}

} // namespace

void installExternalArchive()
{
    mdlExternalArc::Links &l = mdlExternalArc::links();
    l.chooseDocuments = chooseDocuments;
}
