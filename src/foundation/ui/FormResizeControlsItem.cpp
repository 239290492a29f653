/*
 * Keeps one control in step with its form through a model rectangle: size changes are added to the
 * model, the control is moved there, and its real geometry is then compared with it. obj() must
 * come first, as it takes the start position.
 */
#include "foundation/ui/FormResizeControlsItem.h"

#include <algorithm>

void FormResizeControlsItem::obj(QWidget *control)
{
    m_obj = control;
    InitPosition();
}

void FormResizeControlsItem::InitPosition()
{
    if (!m_obj)
        return;
    m_model = m_obj->geometry();
    m_previous = m_model;
}

void FormResizeControlsItem::MoveBack()
{
    // The model keeps its change; an opposite MoveModel() has to take that back.
    ObjMove(m_previous);
}

bool FormResizeControlsItem::MoveModel(int dX, int dY)
{
    const QRect before = m_model;
    if (m_widthFollows)
        m_model.setWidth(m_model.width() + dX);
    else if (m_leftFollows)
        m_model.moveLeft(m_model.left() + dX);
    if (m_heightFollows)
        m_model.setHeight(m_model.height() + dY);
    else if (m_topFollows)
        m_model.moveTop(m_model.top() + dY);
    return m_model != before;
}

bool FormResizeControlsItem::MoveAndCheck(int dX, int dY)
{
    if (!MoveModel(dX, dY))
        return true;
    if (!m_obj)
        return false;
    m_previous = m_obj->geometry();
    ObjMove(m_model);
    // A control with minimum width 100 that is asked for 80 stays at 100, so this gives false.
    return m_obj->geometry() == m_model;
}

// A negative width or height is given as 0.
void FormResizeControlsItem::ObjMove(const QRect &rect)
{
    if (m_obj)
        m_obj->setGeometry(rect.x(), rect.y(), std::max(0, rect.width()), std::max(0, rect.height()));
}
