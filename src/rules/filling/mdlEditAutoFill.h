#pragma once

#include <QString>

class QWidget;

// Automatic filling of the boxes of the transit declaration form (F9, and the
// boxes that follow others on leaving): one box by its data field, computed
// from the form, its goods and the reference. The rows built so far are those
// of the total boxes: G05, G06, G221_BUK, G222, G35_NTF, G38_NTF and G12.
namespace mdlEditAuto {

// fieldName is compared exactly; askUser allows the rules' questions and notices.
// A field without a rule does only the frame (cursor, the check of the boxes of several lines).
void AutoFillGrafa(QWidget *form, const QString &fieldName, bool askUser);

// "Пересчитать итоги количества, стоимости и веса товаров?": Yes recomputes boxes 5, 35 and 22.
void AskRecalcTotals(QWidget *form);
// With the declaration's one-item box: offers to remove every goods item but the heaviest
// (recounting the totals first when the user leaves the check box ticked). True when removed.
bool KeepHeaviestGoods(QWidget *form);

} // namespace mdlEditAuto
