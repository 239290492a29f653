#pragma once

#include <QString>

namespace mdlZAVTools {

// The installation folder (with a trailing "/") of the newest installed copy
// of a program of the maker, as "ZAV.INI" lists it (the user's own, in the config folder, and the one of
// the programs installed with this one, <program folder>/../zav/ZAV.INI); "" when there is none.
// A copy counts only when its folder exists and holds "SETUP.INI"; a later
// section wins only with a strictly greater Version, and a Version of 0 or
// none never wins.
QString FindProgramPath(const QString &ProgramId);

} // namespace mdlZAVTools
