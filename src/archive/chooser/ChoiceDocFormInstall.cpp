#include "archive/chooser/ChoiceDocFormInstall.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "shell/app/UtilitiesShell.h"

#include <QWidget>

namespace {

// The chooser over the main window, set up for a journal, a purpose and GTD
// mode and run.
void runChooser(ChoiceDocForm &form, int kind, int purpose, bool isGtd)
{
    form.nTypeArcDoc = kind;
    form.PurposeOfSelection = purpose;
    form.IsGTD = isGtd;
    form.ShowModal();
}

} // namespace

namespace ChoiceDocFormRuns {

QWidget *ChooserParent()
{
    return Utilities::GetMainForm();
}

void ChooseDocument(DocumentChoice &request)
{
    ChoiceDocForm form(ChooserParent());
    form.Choice = request.choice;
    runChooser(form, request.kind, request.purpose, request.isGtd);
    request.choice = form.Choice;
    request.kind = form.nTypeArcDoc;
}

QStringList ChooseDocumentNds(int purpose, int docId, bool isGtd)
{
    ChoiceDocForm form(ChooserParent());
    runChooser(form, docId, purpose, isGtd);
    return form.Choice.isEmpty() ? QStringList() : form.SelectedND;
}

// The chosen number, the journal the user ended in, the marked numbers and their values.
void ChooseDocumentSelection(DocumentSelection &selection)
{
    ChoiceDocForm form(ChooserParent());
    ChooseDocumentSelection(form, selection);
}

void ChooseDocumentSelection(ChoiceDocForm &form, DocumentSelection &selection)
{
    runChooser(form, selection.kind, selection.purpose, selection.isGtd);
    selection.choice = form.Choice;
    selection.kind = form.nTypeArcDoc;
    selection.selectedNd = form.SelectedND;
    selection.selectedValues = form.SelectedValues(selection.fieldNames);
}

// The documents of a file of a set on disk; sourceKind not 0 offers that kind's set.
bool ChooseDocumentsOnDisk(int sourceKind, DiskChoice &choice)
{
    ChoiceDocForm form(ChooserParent());
    form.PurposeOfSelection = ChoiceDocForm::PurposeReadDisk;
    form.DiskSourceKind = sourceKind;
    form.ShowModal();
    choice.numbers = form.Choice.isEmpty() ? QStringList() : form.SelectedND;
    choice.database = form.DataBaseName;
    choice.fileTitle = form.FileTitle;
    choice.fileExtension = form.FileExtention;
    return !choice.numbers.isEmpty();
}

} // namespace ChoiceDocFormRuns
