#pragma once

#include <QPointer>

class QLabel;

// A percentage bar drawn into a picture box (a QLabel showing a pixmap): the
// text "n%" centred, and over it a bar in the box's fore colour that inverts
// what it covers, so the covered part of the text shows in reverse.
class clsProgressBar
{
public:
    void Create(QLabel *pictureBox);

    int Value() const { return m_value; }
    void setValue(int value);

private:
    void redraw();

    QPointer<QLabel> m_box;
    int m_value = 0;
};
