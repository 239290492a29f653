/*
 * Turns a wheel event into the WheelScroll signal, with the held buttons and keys packed into one
 * bit mask.
 */
#include "foundation/ui/MWheel.h"

#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int ReceiverSize = 32;

} // namespace

MWheel::MWheel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MWheel1"));
    setFixedSize(ReceiverSize, ReceiverSize);
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
}

void MWheel::OnWMWheelScroll(const QWheelEvent &event)
{
    // The left button held together with Ctrl gives 0x01 | 0x08 = 9.
    int keys = 0;
    keys |= event.buttons() & Qt::LeftButton ? LeftButton : 0;
    keys |= event.buttons() & Qt::RightButton ? RightButton : 0;
    keys |= event.buttons() & Qt::MiddleButton ? MiddleButton : 0;
    keys |= event.modifiers() & Qt::ShiftModifier ? ShiftKey : 0;
    keys |= event.modifiers() & Qt::ControlModifier ? ControlKey : 0;
    const QPoint turn = event.angleDelta();
    // The vertical turn wins; the horizontal one counts when the vertical is 0. The value is held
    // within signed 16 bits.
    const int zDelta = std::clamp(turn.y() != 0 ? turn.y() : turn.x(), -32768, 32767);
    const QPointF at = event.globalPosition();
    Q_EMIT WheelScroll(keys, zDelta, float(at.x()), float(at.y()));
}
