#pragma once

#include <QString>

// The declaration product's exchange file names (file name, extension), read
// from that product's settings branch, key MAIN\FILES 915: the header, goods,
// box 44, transport-document and additional-information files of a
// declaration it writes.
extern QString gVrkHeadFile;
extern QString gVrkHeadExt;
extern QString gVrkGoodsFile;
extern QString gVrkGoodsExt;
extern QString gVrkBox44File;
extern QString gVrkBox44Ext;
extern QString gVrkDkdFile;
extern QString gVrkDkdExt;
extern QString gVrkInfoFile;
extern QString gVrkInfoExt;

namespace Utilities {
// Read with the other settings; a name missing there keeps its default.
void ReadVrkExchangeFileNames();
} // namespace Utilities
