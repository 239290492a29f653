#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

// One control that follows the form's right and bottom edges. The model
// rectangle is where the control should be; the previous rectangle is where
// it was before its last move. Measures are the form's pixels.
class FormResizeControlsItem
{
public:
    QWidget *obj() const { return m_obj.data(); }
    // Records the control's present rectangle as model and previous one.
    void obj(QWidget *control);

    void MoveBack();
    // Adds the changes its anchors take to the model; true when it changed.
    bool MoveModel(int dX, int dY);
    // MoveModel, then moves the control to the model; true when the control
    // then stands exactly at the model, or when nothing changed.
    bool MoveAndCheck(int dX, int dY);

    // Anchor presets; each adds to what is set.
    void PaneHeaderLeft() {}
    void PaneHeaderRight() { m_leftFollows = true; }
    void PaneFooterLeft() { m_topFollows = true; }
    void PaneFooterRight() { m_leftFollows = true; m_topFollows = true; }
    void PaneCenter() { m_widthFollows = true; m_heightFollows = true; }
    void PaneFooter() { m_widthFollows = true; m_topFollows = true; }
    void PaneHeader() { m_widthFollows = true; }
    void PaneLeft() { m_heightFollows = true; }
    void PaneRight() { m_leftFollows = true; m_heightFollows = true; }

    QRect model() const { return m_model; }

private:
    void InitPosition();
    void ObjMove(const QRect &rect);

    QPointer<QWidget> m_obj;
    bool m_leftFollows = false;
    bool m_widthFollows = false;
    bool m_topFollows = false;
    bool m_heightFollows = false;
    QRect m_model;
    QRect m_previous;
};
