#pragma once

#include <QColor>
#include <QList>

#include <array>

class QWidget;

// The palette of the document forms and the routines that paint with it.
// Entries 0 to 10 (background / text pairs):
//   0 / 1 the box that has the focus;   2 / 3 other text, combo and list boxes, grids;
//   4 / 5 a box whose Tag holds "F5";   6 / 7 a goods box ("#Tovar#") without the focus;
//   8 window background;  9 lines;  10 text of labels, check boxes and option buttons.
// A colour value keeps red in the low byte, then green, then blue; a value
// with the top bit set names a system colour (0x80000005 window, 0x80000008
// window text).
namespace mdlColors {

inline constexpr int PaletteSize = 11;
using Palette = std::array<qint32, PaletteSize>;

inline constexpr Palette BuiltInColors = {
    0x00E1FFFF, qint32(0x80000008), qint32(0x80000005), qint32(0x80000008), 0x00C0E0FF, qint32(0x80000008),
    0x00C0FFC0, qint32(0x80000008), 0x00E0F0F0, 0x008080FF, qint32(0x80000008),
};

// The configuration object tells at start-up where the user's palette and
// its switch are held; until then the built-in palette is in force.
void UseUsersPalette(const bool *isUsersColors, const Palette *UsersColors);

// True when the user's palette is in force.
bool UsersColorsOn();

// The entry of the palette in force; 0 (black) for an index outside 0 to 10.
qint32 GetPaletteColor(int Index);

// The colour that a colour value stands for on this screen.
QColor ToQColor(qint32 color);

// Paints one control for the focus entering (Active) or leaving it.
void ApplyControlStateColors(QWidget *Control, bool Active);

// Paints every control of a form when it loads.
void ApplyFormColors(QWidget *Form);

// With the user's palette on: background 8 and text 10 for each control.
void ApplyUserColorsToControls(const QList<QWidget *> &Controls);

} // namespace mdlColors
