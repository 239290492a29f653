#pragma once

// Gives the export dialog the converter's scheme and transformation lists, and
// the new-document dialog the reading of declaration files.
void installXmlConverterLists();

namespace ConverterSchemes {

// Whether the kind has a converter scheme, and whether it offers reading a declaration file.
bool HasConverterScheme(int docId);
bool IsConvAvailable(int docId);

} // namespace ConverterSchemes
