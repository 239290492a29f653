#pragma once

#include <QWidget>

// The wheel receiver placed on a document form as MWheel1: invisible, kept
// at 32 x 32 pixels. A wheel message reaches it as the two message words and
// leaves it as the WheelScroll signal, which the form answers by scrolling.
class MWheel : public QWidget
{
    Q_OBJECT

public:
    explicit MWheel(QWidget *parent = nullptr);

    // Low word of wParam: mouse-key and modifier state; high word: the signed
    // wheel turn (negative towards the user). lParam: the pointer's signed
    // screen position, x in the low word and y in the high word.
    void OnWMWheelScroll(qint32 wParam, qint32 lParam);

    // The message words of a wheel event.
    static qint32 wParamOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int zDelta);
    static qint32 lParamOf(const QPoint &globalPosition);

Q_SIGNALS:
    void WheelScroll(int Shift, int zDelta, float X, float Y);
};
