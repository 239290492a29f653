#pragma once

#include "foundation/db/DataControl.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class TDBGrid;

// What the grid framework hands to the find and filter dialogs of the
// document archive (the one-field dialog and the multi-field grid filter)
// and takes back from them. The dialogs themselves are opened through an
// opener their subsystem installs; without one nothing is opened.
struct FindFilterRequest
{
    QObject *FindForm = nullptr;
    bool isFilter = false;
    bool UnboundFieldMode = false;
    QString NameField;
    DataControl *FindData = nullptr;
    QString SearchText;
    QString Caption;
    // The multi-field dialog only.
    TDBGrid *tdbgFind = nullptr;
    QString RegistryContextId;
};

namespace mdlGrid {

// An opener shows its dialog modally for the request and gives back the
// dialog's Criteria (one field) or FilterValue (multi-field); nothing when
// the dialog was closed without a choice.
using FindFilterOpener = std::function<std::optional<QString>(const FindFilterRequest &)>;
void SetFieldDialogOpener(FindFilterOpener opener);
void SetGridFilterDialogOpener(FindFilterOpener opener);

// The text a find or filter on a cell starts with: the selected text, else
// the cell's text, without "<Bitmap>." and with each line break as "*".
QString InitialFindText(const QString &selectedText, const QString &cellText);

void ShowColumnFindFilter(QObject *hostForm, TDBGrid &grid, DataControl *Data, bool IsFilter);
void ShowFindFilterDialog(QObject *hostForm, const QString &NameField, const QString &InitialText,
                          const QString &ColumnCaption, DataControl *FindData, bool IsFilter);
void ShowUnboundColumnSearch(QObject *hostForm, const QString &ColumnCaption);
QString ShowFilterGridDialog(QObject *hostForm, TDBGrid &grid, DataControl *Data, const QString &RegistryContextId,
                             bool IsFilter, QString &FilterValue);

} // namespace mdlGrid
