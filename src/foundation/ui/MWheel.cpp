#include "foundation/ui/MWheel.h"

#include <algorithm>

namespace {

constexpr int ReceiverSize = 32;

// The key flags of a mouse message.
constexpr int MK_LBUTTON = 0x01;
constexpr int MK_RBUTTON = 0x02;
constexpr int MK_SHIFT = 0x04;
constexpr int MK_CONTROL = 0x08;
constexpr int MK_MBUTTON = 0x10;

qint16 lowWord(qint32 value)
{
    return qint16(quint16(quint32(value) & 0xFFFFu));
}

qint16 highWord(qint32 value)
{
    return qint16(quint16(quint32(value) >> 16));
}

qint32 makeLong(int low, int high)
{
    return qint32((quint32(quint16(high)) << 16) | quint32(quint16(low)));
}

} // namespace

MWheel::MWheel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MWheel1"));
    setFixedSize(ReceiverSize, ReceiverSize);
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
}

void MWheel::OnWMWheelScroll(qint32 wParam, qint32 lParam)
{
    Q_EMIT WheelScroll(quint16(lowWord(wParam)), highWord(wParam), float(lowWord(lParam)), float(highWord(lParam)));
}

qint32 MWheel::wParamOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int zDelta)
{
    int keys = 0;
    keys |= buttons & Qt::LeftButton ? MK_LBUTTON : 0;
    keys |= buttons & Qt::RightButton ? MK_RBUTTON : 0;
    keys |= buttons & Qt::MiddleButton ? MK_MBUTTON : 0;
    keys |= modifiers & Qt::ShiftModifier ? MK_SHIFT : 0;
    keys |= modifiers & Qt::ControlModifier ? MK_CONTROL : 0;
    return makeLong(keys, std::clamp(zDelta, -32768, 32767));
}

qint32 MWheel::lParamOf(const QPoint &globalPosition)
{
    return makeLong(globalPosition.x(), globalPosition.y());
}
