#pragma once

#include <QString>

class QFont;
class QWidget;

// Enlarging a form to the user's font step: every font of the form grows by
// UserScale points, and places and sizes grow in proportion to how much the
// text "TestText" itself grew (the largest height and width ratios met among
// the form's text boxes and labels). Every widget of the form is scaled, with
// a name or without; the inner parts of Qt's widgets follow their widget.
namespace mdlFormUtilities {

// Nothing when the form is missing or UserScale is 0. In filter mode only
// controls whose class name contains the upper-cased TypeFilter change (all
// when it is empty), grid columns only when TypeFilter contains "COLUMN";
// the ratios of the last measurement are reused and the form keeps its size.
void ResizeFormToUserScale(QWidget *Form, int UserScale, bool FilterMode, const QString &TypeFilter);

// The ratios of the last measurement (1 and 1 before any).
double LastHeightRatio();
double LastWidthRatio();

// A left edge (twips) times W; a control kept left of 0 by a tab control's
// hidden page (75000 twips to the left) is scaled around that offset.
int ScaledLeft(int Left, double W);

bool IsSansSerif8(const QFont &Font);
// An "MS Sans Serif" 8 font becomes "Small Fonts" of the same size; True when
// the font now is "Small Fonts" (it is put back when the change did not take).
bool UseSmallFonts(QFont &Font);

} // namespace mdlFormUtilities
