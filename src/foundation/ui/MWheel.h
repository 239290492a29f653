#pragma once

#include <QWidget>

class QWheelEvent;

// The wheel receiver placed on a document form as MWheel1: invisible, kept
// at 32 x 32 pixels. A wheel turn over the form reaches it and leaves it as
// the WheelScroll signal, which the form answers by scrolling.
class MWheel : public QWidget
{
    Q_OBJECT

public:
    // The bits of WheelScroll's Shift: the mouse keys and modifiers held.
    enum ShiftKeys { LeftButton = 0x01, RightButton = 0x02, ShiftKey = 0x04, ControlKey = 0x08, MiddleButton = 0x10 };

    explicit MWheel(QWidget *parent = nullptr);

    // Raises WheelScroll for the turn.
    void OnWMWheelScroll(const QWheelEvent &event);

Q_SIGNALS:
    // zDelta: the turn in eighths of a degree, negative towards the user;
    // X, Y: the pointer's position on the screen, in pixels.
    void WheelScroll(int Shift, int zDelta, float X, float Y);
};
