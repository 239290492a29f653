#pragma once

#include <QStringList>

namespace mdlButtons {

// "Сводка по выделенным": weights, customs value and containers of the selected export documents.
void OnSummarySelected(const QStringList &SelectedNd);

} // namespace mdlButtons
