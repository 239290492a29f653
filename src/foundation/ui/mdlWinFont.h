#pragma once

#include <QString>

// The bar-code font of the printed forms.
namespace mdlWinFont {

inline const char *const kBarcodeFontFile = "code128bWinLarge.ttf";

// Makes the bar-code font from the user's fonts folder available to this
// program only; True on success, else a message and False.
bool InstallBarcodeFont();

} // namespace mdlWinFont
