#pragma once

// Registers the box framework with the main window: the visibility sets of
// the menu "Восстановить видимости граф", the sample commands "Запомнить как
// образец" / "Вставить образец" and the clearing of closed goods columns; and
// offers the box list dialog as the tab-order service of the form routines.
namespace BoxServices {

void installBoxServices();

} // namespace BoxServices
