#pragma once

#include <QString>

// The program's place in the settings store and the names of the root keys.
namespace mdlRegistry {

// This program's executable name, the default of GetProgramKeyPath.
inline const char *const kProgramExeName = "QEN";

// "Software\ZAV\<root>\" + SubKey; the root by the upper-cased ExeName:
// VRK -> VRK, QEN -> QEN, TRANSP -> TD, any other -> the name itself.
QString GetProgramKeyPath(const QString &SubKey, const QString &ExeName = QLatin1String(kProgramExeName));

// "HKCU" / "HKEY_CURRENT_USER" ... -> the root handle; 0 for another name.
quint32 GetRootKeyHandle(const QString &RootName);

// The long name of a root handle; "" for another handle.
QString GetRootKeyName(quint32 hKey);

// The text of a registry result code used in the open-failure message.
QString RegistryErrorText(qint32 code);

} // namespace mdlRegistry
