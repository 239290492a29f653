/*
 * Helpers for converter transfers: showing a failed status, taking a value out of nested lists and
 * passing on a window's handle.
 */
#include "exchange/converter/ConvTransferSupport.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "platform/converter/ConvParamList.h"

#include <QWidget>

namespace ConvTransferSupport {

void Report(const ConvStatus &status, const QString &place)
{
    PendingError::set(qint32(status.code), status.description);
    ErrorHandle::ShowError(place);
    PendingError::clear();
}

QVariant ResultValue(const QVariant &result, int steps)
{
    QVariant value = result;
    for (int i = 0; i < steps; ++i) {
        // With steps 2, row 0 has to hold a list itself, and that list's row 0 is returned; steps
        // 0 returns the result unchanged.
        if (!ConvList::isList(value) || ConvList::count(value) == 0)
            return QVariant();
        value = ConvList::valueAt(value, 0);
    }
    return value;
}

qint32 WindowHandle(QWidget *window)
{
    // internalWinId() does not create a native window, so a widget without one gives 0 too.
    return window ? qint32(window->internalWinId()) : 0;
}

} // namespace ConvTransferSupport
