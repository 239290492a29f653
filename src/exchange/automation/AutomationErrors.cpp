/*
 * Turns an error number and an optional description into the name and text of a D-Bus error reply.
 */
#include "exchange/automation/AutomationErrors.h"

#include <cstring>

namespace AutomationErrors {

QString DefaultDescription(quint32 number)
{
    switch (number) {
    case kFailed:
        return QStringLiteral("An error occured");
    case kCancelled:
        return QStringLiteral("Operation was cancelled by user");
    case 0:
        return QStringLiteral("Undefined error raised");
    default:
        // strerror answers in the encoding of the system locale, hence the conversion from local
        // 8-bit text.
        return QString::fromLocal8Bit(std::strerror(int(number)));
    }
}

QString ReplyText(quint32 number, const QString &description)
{
    const QString text = description.isEmpty() ? DefaultDescription(number) : description;
    // Padded to eight digits: 5 gives "0x00000005: " and the text.
    return QStringLiteral("0x") + QString::number(number, 16).toUpper().rightJustified(8, QLatin1Char('0'))
           + QStringLiteral(": ") + text;
}

QString ReplyName(quint32 number)
{
    return QLatin1String(number == kCancelled ? kCancelledName : kFailedName);
}

} // namespace AutomationErrors
