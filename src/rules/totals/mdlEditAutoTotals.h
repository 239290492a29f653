#pragma once

#include <QString>

class QWidget;

// The total boxes of the declaration and of the TIR destination offices: the
// value (box 22), the weights (boxes 35 and 38), the number of items (box 5)
// and the places (box 6), computed from the goods rows of the archive.
namespace mdlEditAuto {

// Prepares a total box: false when its total is written already (a grand total of a form with offices),
// cannot be computed or is entered by hand (one item). Else true with the office condition, the target
// column and whether the office was taken from the current goods row.
bool CannotGrandTotalThruReceivers(QWidget *form, QWidget *control, QString &condition, QString &target,
                                   bool &officeFromGoodsRow);
// The value total of the box into its target box; ask allows "Изменить общую стоимость?". True when written.
// A currency group without a rate on the declaration date is named and nothing is written.
bool AutoTotalCost(QWidget *form, QWidget *control, bool ask);
// The gross weight of the box's goods into its target box; total receives it.
bool AutoTotalWeight(QWidget *form, QWidget *control, double &total);
// The number of the box's goods into its target box.
void RecalcTotalGrafa(QWidget *form, QWidget *control);

// Box 6, the places, and boxes 35 and 38 of the current declaration: into its open form, or straight into
// the header row when no form shows it.
void AutoGrafa06(bool ask);
void AutoGrafaTotalWeight(bool ask);
void AutoGrafaTotalNetWeight(bool ask);

// "Пересчитать "<total>"?" for a goods column with a total; false without a question for any other.
bool AskRecalcTotal(const QString &field);
// G32 of the heaviest goods item of the current declaration (chosen among equal ones), 0 for none.
qint16 HeaviestGoodsNumber();

} // namespace mdlEditAuto
