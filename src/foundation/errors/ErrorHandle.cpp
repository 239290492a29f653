#include "foundation/errors/ErrorHandle.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"

namespace ErrorHandle {

namespace {
const QChar LF = QChar(10);
}

QString FormatErrorText(const QString &place, const QString &description, bool plain)
{
    const QString text = description.isEmpty() ? PendingError::description() : description;
    if (plain)
        return place.isEmpty() ? text : text + QStringLiteral("\r\n") + place;
    return QStringLiteral("Ошибка ") + QString::number(PendingError::number()) + QLatin1Char(' ') + place
        + QLatin1Char(':') + LF + LF + text + LF;
}

void ShowError(const QString &place)
{
    MsgBox(FormatErrorText(place), MessageSeam::Critical);
}

void ShowPendingError(const QString &place)
{
    if (!PendingError::isSet())
        return;
    ShowError(place);
    PendingError::clear();
}

void ShowErrorMessage(const QString &text)
{
    MsgBox(QStringLiteral("Ошибка ") + text + QStringLiteral(" - ") + QString::number(PendingError::number())
               + QLatin1Char(':') + LF + LF + PendingError::description(),
           MessageSeam::Critical);
}

} // namespace ErrorHandle
