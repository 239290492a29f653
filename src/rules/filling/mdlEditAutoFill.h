#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Automatic filling of the boxes of the transit declaration form (F9, and the
// boxes that follow others on leaving): one box by its data field, computed
// from the form, its goods and the reference. A step whose box the form lacks
// does nothing and the rule goes on.
namespace mdlEditAuto {

// fieldName is compared exactly; askUser allows the rules' questions and notices.
// A field without a rule does only the frame (cursor, the check of the boxes of several lines).
void AutoFillGrafa(QWidget *form, const QString &fieldName, bool askUser);

// The sheet boxes: G032 the sheets of the document's goods, G031 the sheet of the current item (G32).
void AutoFillSheets(QWidget *form);
// The office of destination G531 (with its name G53, the customs house when the user wants it) or the
// place of delivery GA3 (with GA1 and GA2 when GA1 is empty) from the destination station RAILWAYST.
// True when no single office serves the station (the user was told): the station is to be chosen again.
bool FillOfficeFromStation(QWidget *form, const QString &fieldName);
// Saves the form and counts the goods rows of its document (criteria, when given, is the caller's own
// condition on the goods table); 0 when anything fails.
int SaveAndCountGoods(QWidget *form, const QString &criteria = QString());
// Writes the columns of goods item 1 of the current document into the open declaration form's boxes.
void CopyFieldsFromFirstGoods(const QStringList &fieldNames);
// The country name from its codes (fromCodes) or the codes from the name; false when nothing was written.
bool FillCountryNameOrCodes(QWidget *form, bool fromCodes, const QString &codeField, const QString &abcField,
                            const QString &nameField);
// The workstation's text of box 54 is mdlEditAuto::WorkplaceText (rules/twins/HeaderFills.h).

// "Пересчитать итоги количества, стоимости и веса товаров?": Yes recomputes boxes 5, 35 and 22.
void AskRecalcTotals(QWidget *form);
// With the declaration's one-item box: offers to remove every goods item but the heaviest
// (recounting the totals first when the user leaves the check box ticked). True when removed.
bool KeepHeaviestGoods(QWidget *form);

} // namespace mdlEditAuto
