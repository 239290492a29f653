#pragma once

// Gives the export dialog and the main window the converter's scheme and
// transformation lists.
void installXmlConverterLists();
