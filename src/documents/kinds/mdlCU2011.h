#pragma once

#include <QString>

#include <optional>

class QWidget;

// The customs-union 2011 rules: whether the customs XML version reaches
// them, the order of the presented documents and the boxes of box 1 that the
// 2011 edition hides.
namespace mdlCU2011 {

// True when version (when not given: the customs XML version in force) is 13 or more.
bool IsCustProgVersionCU2011(std::optional<int> version = std::nullopt);
bool IsCU2011Mode();
QString PresDocsOrderBy();
// Shows the boxes G0131, G012, G013 and the label lblDT when cu2011 is False, hides them when True.
void AdjustFormCU2011(QWidget *form, bool cu2011);

} // namespace mdlCU2011
