#pragma once

#include "platform/converter/ConvUnit.h"

#include <QString>
#include <QVariant>

class QWidget;

// What the converter transfers share: reading the result, reporting a failure.
namespace ConvTransferSupport {

// The failure a converter member answered with, reported with the place.
void Report(const ConvStatus &status, const QString &place);
// The value of row 0 of the result, taken steps times; unset when the result is no list.
QVariant ResultValue(const QVariant &result, int steps);
// The handle of a window as the converter's parameters carry it (0 for none).
qint32 WindowHandle(QWidget *window);

} // namespace ConvTransferSupport
