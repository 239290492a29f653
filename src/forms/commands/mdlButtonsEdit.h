#pragma once

class QString;
class QWidget;

// True while an edit command of the main window fills or copies boxes: the box-leaving
// rules skip their checks and recalculations meanwhile.
extern bool gEditAutoActive;

namespace mdlButtons {

// --- commands on the focused box of a document window ---

// F4, F5, F9, Shift+F9 and F8 (Index 0 to 4) handed to the rule or picker of the current kind.
void EditAutoCommand(QWidget *Form, int Index);
// F4 on a box of a declaration (field empty: the focused box) or of a page form: its classifier, the form's
// values given and the choice written back; the contract and account boxes go to the finance program.
void ChooseForDeclarationBox(QWidget *form, const QString &field);
void ChooseForPageBox(QWidget *form, const QString &field);
// The same for any form: the declaration's kinds 0 to 3 to the first, the others to the second.
void ChooseForBox(QWidget *form, const QString &field);
// The volumes assistant for the focused box; a confirmed list becomes the box's text.
void EditInTextualList(QWidget *form);
// "Сумма по товарам": the focused box's column summed over its records.
void ShowGoodsSum(QWidget *Form);
// "Копировать во все товары": the current goods item's value of the box into every goods item.
void SpreadToAllGoods(QWidget *Form, QWidget *&Box, bool Quiet);
// "Копировать в другие документы...": chosen boxes into chosen documents of the journal.
void OnPunchData(QWidget *Form, QWidget *&Box);
// "Закрыть графу" (Hide) empties and hides the box, "Исключить графу" locks it.
void CloseGrafa(QWidget *Form, bool Hide);
// A right click on a group frame of a page form offers to reopen a closed box under the point.
void DocFormMouseUp(int Button, int Shift, int X, int Y, QWidget *Form, const QString &ContainerName, int Index);

// --- leaving the boxes of a document form ---

// Leaving a box of box 22 of a declaration form: the document currency and, for a changed currency,
// the offer to take it as the currency of every goods item's invoice value.
void OnLostFocusG221(QWidget *Box);
// Leaving a box of a page form: the box is committed, the rule of its data field runs (companion
// boxes, pairs of a document's type and number, confirmations) and then the common leaving hook.
void DocFieldLostFocus(QWidget *Form, QWidget *Box);
// Leaving a customs office code box of a page form: the office's name into the box of NameField and
// its address into the box of AddressField (either may be empty), from the customs classifier,
// asking first when the boxes hold something else.
void FillDestCustomsAddress(QWidget *Form, const QString &CustomsCode, const QString &NameField,
                            const QString &AddressField);

} // namespace mdlButtons
