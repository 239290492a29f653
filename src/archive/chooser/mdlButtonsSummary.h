#pragma once

#include <QStringList>
#include <QVariantList>

#include <memory>

class Recordset;

namespace mdlButtons {

// A snapshot of the archive over a SELECT with bound values; a failure is reported with the
// place and gives none (the caller goes on without the rows).
std::unique_ptr<Recordset> OpenArchiveRows(const QString &sql, const QVariantList &values, const QString &place);

// "Сводка по выделенным": weights, customs value and containers of the selected export documents.
void OnSummarySelected(const QStringList &SelectedNd);

} // namespace mdlButtons
