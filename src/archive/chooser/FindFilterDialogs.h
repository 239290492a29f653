#pragma once

struct FindFilterRequest;

#include <QString>

#include <optional>

// The find and filter dialogs of the grids, as the grid framework opens them.
namespace FindFilterDialogs {

// Shows frmFFSp for the request; the criterion of the filter applied, or
// nothing when no filter was applied.
std::optional<QString> OpenFieldDialog(const FindFilterRequest &request);
// Shows FilterGridForm for the request; the filter applied last (empty after
// "Снять фильтр"), or nothing when the filter was not changed.
std::optional<QString> OpenGridFilterDialog(const FindFilterRequest &request);

} // namespace FindFilterDialogs

// Registers both dialogs as the grid framework's openers; called once at start-up.
void installFindFilterDialogs();
