#pragma once

#include <QString>

namespace zavUtilities {

// A value of the maker's shared settings file "ZAV.INI" in the config folder
// (found whatever the case of its name).
QString ReadCommonIni(const QString &key, const QString &defaultValue, const QString &section);

} // namespace zavUtilities
