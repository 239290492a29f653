#include "archive/chooser/ChoiceDocFormInstall.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "shell/app/MainWindowServices.h"
#include "shell/app/QENMDIForm.h"
#include "shell/app/UtilitiesShell.h"

#include <QWidget>

namespace {

QWidget *chooserParent()
{
    return Utilities::GetMainForm();
}

void chooseDocument(MainWindowServices::DocumentChoice &request)
{
    ChoiceDocForm form(chooserParent());
    form.nTypeArcDoc = request.kind;
    form.PurposeOfSelection = request.purpose;
    form.IsGTD = request.isGtd;
    form.Choice = request.choice;
    form.exec();
    request.choice = form.Choice;
    request.kind = form.nTypeArcDoc;
}

QStringList chooseDocumentNds(int purpose, int docId, bool isGtd)
{
    ChoiceDocForm form(chooserParent());
    form.nTypeArcDoc = docId;
    form.PurposeOfSelection = purpose;
    form.IsGTD = isGtd;
    form.exec();
    return form.Choice.isEmpty() ? QStringList() : form.SelectedND;
}

} // namespace

void installChoiceDocForm()
{
    MainServices().ChooseDocument = chooseDocument;
    MainServices().ChooseDocumentNds = chooseDocumentNds;
}
