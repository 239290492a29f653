/*
 * Builds requests for the find and filter dialogs and passes the chosen criteria back to the host
 * form. The dialogs are reached through two replaceable openers, one for a single field and one
 * for the whole grid, which must be installed before a call can show anything. A call on a column
 * takes the field, caption and starting text from the current cell; a column without a data field
 * can be searched but not filtered. Afterwards the grid gets the focus back.
 */
#include "foundation/grid/mdlGridFindFilter.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridRows.h"

#include <QMetaObject>

namespace mdlGrid {
namespace {

// The opener is a static inside the function, so it exists on first use even when another file
// installs it during static initialization.
FindFilterOpener &fieldOpener()
{
    static FindFilterOpener opener;
    return opener;
}

FindFilterOpener &gridFilterOpener()
{
    static FindFilterOpener opener;
    return opener;
}

// A missing opener gives the same empty result as a dialog closed without a choice, so callers
// need no separate case.
std::optional<QString> open(const FindFilterOpener &opener, const FindFilterRequest &request)
{
    return opener ? opener(request) : std::nullopt;
}

// Forms that offer no SetFilterCriteria take the filter from the dialog itself.
void setFilterCriteria(QObject *hostForm, const QString &criteria)
{
    // The direct call means the form has taken the filter before the grid gets its focus back. The
    // method is found by name and must be invokable with one QString.
    if (hostForm)
        QMetaObject::invokeMethod(hostForm, "SetFilterCriteria", Qt::DirectConnection, Q_ARG(QString, criteria));
}

} // namespace

void SetFieldDialogOpener(FindFilterOpener opener)
{
    fieldOpener() = std::move(opener);
}

void SetGridFilterDialogOpener(FindFilterOpener opener)
{
    gridFilterOpener() = std::move(opener);
}

// "<Bitmap>.abc", a CR LF pair and "def" become "abc*def". Only the pair is replaced; a lone line
// feed stays.
QString InitialFindText(const QString &selectedText, const QString &cellText)
{
    QString text = selectedText.isEmpty() ? cellText : selectedText;
    text.remove(QStringLiteral("<Bitmap>."), Qt::CaseInsensitive);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("*"));
    return text;
}

void ShowColumnFindFilter(QObject *hostForm, TDBGrid &grid, DataControl *Data, bool IsFilter)
{
    if (!IsTDBGrid(&grid))
        return;
    // Kept because the form may rebuild the grid while the dialog or the filter runs; the cursor
    // returns to this column at the end.
    const int column = grid.Col();
    const TDBColumn current = grid.Columns(column);
    // A filter needs a field of the recordset to build its criteria on, so here only the search
    // goes on, in unbound mode.
    if (current.DataField().isEmpty()) {
        if (IsFilter)
            MsgBox(QStringLiteral("Нет возможности фильтра по этому столбцу."), MessageSeam::Information);
        else
            ShowUnboundColumnSearch(hostForm, current.Caption());
    } else {
        ShowFindFilterDialog(hostForm, current.DataField(), InitialFindText(grid.SelText(), current.Text()),
                             current.Caption(), Data, IsFilter);
    }
    grid.setFocus();
    grid.setCol(column);
}

void ShowFindFilterDialog(QObject *hostForm, const QString &NameField, const QString &InitialText,
                          const QString &ColumnCaption, DataControl *FindData, bool IsFilter)
{
    FindFilterRequest request;
    request.FindForm = hostForm;
    request.isFilter = IsFilter;
    request.NameField = NameField;
    request.FindData = FindData;
    request.SearchText = InitialText.trimmed();
    request.Caption = (IsFilter ? QStringLiteral("Фильтр по полю ") : QStringLiteral("Поиск по полю ")) + ColumnCaption;
    const std::optional<QString> criteria = open(fieldOpener(), request);
    // Criteria from a search are not passed to the form; the opener's dialog has to do the finding
    // itself.
    if (IsFilter && criteria)
        setFilterCriteria(hostForm, *criteria);
}

void ShowUnboundColumnSearch(QObject *hostForm, const QString &ColumnCaption)
{
    FindFilterRequest request;
    request.FindForm = hostForm;
    request.UnboundFieldMode = true;
    request.Caption = QStringLiteral("Поиск в ") + ColumnCaption;
    // The request carries no field or data, and the result is not used.
    open(fieldOpener(), request);
}

QString ShowFilterGridDialog(QObject *hostForm, TDBGrid &grid, DataControl *Data, const QString &RegistryContextId,
                             bool IsFilter, QString &FilterValue)
{
    FindFilterRequest request;
    request.FindForm = hostForm;
    request.isFilter = IsFilter;
    request.tdbgFind = &grid;
    request.FindData = Data;
    request.RegistryContextId = RegistryContextId;
    const std::optional<QString> chosen = open(gridFilterOpener(), request);
    // After a dialog closed without a choice FilterValue keeps the caller's text, which is also
    // returned. For a search the value changes but the form is not told.
    if (chosen) {
        FilterValue = *chosen;
        if (IsFilter)
            setFilterCriteria(hostForm, FilterValue);
    }
    grid.setFocus();
    return FilterValue;
}

} // namespace mdlGrid
