/*
 * Opens the two find and filter dialogs on behalf of the grid code. Each opener builds its dialog
 * on the stack, copies the request into its public members, runs it modally and reads the outcome
 * from the same members afterwards. The copying has to come before ShowModal.
 */
#include "archive/chooser/FindFilterDialogs.h"

#include "archive/chooser/FilterGridForm.h"
#include "archive/chooser/frmFFSp.h"
#include "foundation/grid/mdlGridFindFilter.h"

#include <QLineEdit>
#include <QWidget>

namespace FindFilterDialogs {

namespace {

// A host that is no widget gives a null parent, and the dialog then opens without an owner window.
QWidget *windowOf(QObject *host)
{
    auto *widget = qobject_cast<QWidget *>(host);
    return widget ? widget->window() : nullptr;
}

} // namespace

std::optional<QString> OpenFieldDialog(const FindFilterRequest &request)
{
    frmFFSp form(windowOf(request.FindForm));
    form.FindForm = request.FindForm;
    form.FindData = request.FindData;
    form.isFilter = request.isFilter;
    form.NameField = request.NameField;
    form.UnboundFieldMode = request.UnboundFieldMode;
    if (!request.Caption.isEmpty())
        form.setWindowTitle(request.Caption);
    form.txtFind->setText(request.SearchText);
    form.ShowModal();
    // FilterValue only tells whether a filter was applied; the caller gets Criteria.
    if (form.FilterValue.isEmpty())
        return std::nullopt;
    return form.Criteria;
}

std::optional<QString> OpenGridFilterDialog(const FindFilterRequest &request)
{
    FilterGridForm form(windowOf(request.FindForm));
    form.isFilter = request.isFilter;
    form.frmFind = request.FindForm;
    form.tdbgFind = request.tdbgFind;
    form.Data1 = request.FindData;
    form.RegistryContextId = request.RegistryContextId;
    form.ShowModal();
    // The flag is tested and not the string, because an empty FilterValue is a valid result here:
    // it means the filter was taken off.
    if (!form.FilterChanged)
        return std::nullopt;
    return form.FilterValue;
}

} // namespace FindFilterDialogs

void installFindFilterDialogs()
{
    mdlGrid::SetFieldDialogOpener(FindFilterDialogs::OpenFieldDialog);
    mdlGrid::SetGridFilterDialogOpener(FindFilterDialogs::OpenGridFilterDialog);
}
