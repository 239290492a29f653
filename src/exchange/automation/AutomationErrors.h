#pragma once

#include <QString>

// The errors an automation object answers with: a D-Bus error reply whose
// name tells the kind and whose text is the number and the description.
namespace AutomationErrors {

inline constexpr quint32 kFailed = 0x80040201u;
inline constexpr quint32 kCancelled = 0x8004020Au;
inline const char *const kFailedName = "QEN.Error.Failed";
inline const char *const kCancelledName = "QEN.Error.Cancelled";

// The default description of a number: "An error occured", "Operation was
// cancelled by user", "Undefined error raised" for 0, else the system's text.
QString DefaultDescription(quint32 number);
// "0x80040201: description" (the default description when none is given).
QString ReplyText(quint32 number, const QString &description);
// The reply name of a number: Cancelled for 0x8004020A, Failed for every other.
QString ReplyName(quint32 number);

} // namespace AutomationErrors
