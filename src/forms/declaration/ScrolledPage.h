#pragma once

class MWheel;
class QScrollArea;
class QWidget;

// The scrolled page of a document form: the scroll area "ScrollMain" fills the
// form, its layer "Frame" carries the page "Frame1" in the page's small type,
// and the wheel "MWheel1" scrolls it.
struct ScrolledPage
{
    QScrollArea *area = nullptr;
    QWidget *frame1 = nullptr;
    MWheel *wheel = nullptr;

    static ScrolledPage make(QWidget *form, double fontPoints);
};
