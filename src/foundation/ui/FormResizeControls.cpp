#include "foundation/ui/FormResizeControls.h"

#include <QEvent>

#include <algorithm>

FormResizeControls::FormResizeControls(QObject *parent) : QObject(parent)
{
}

FormResizeControlsItem *FormResizeControls::NewResizing(QWidget *Control)
{
    for (const auto &item : m_items) {
        if (item->obj() == Control)
            return item.get();
    }
    auto item = std::make_unique<FormResizeControlsItem>();
    item->obj(Control);
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

void FormResizeControls::InitFormSize(QWidget *Form)
{
    if (m_form || !Form)
        return;
    m_form = Form;
    m_lastSize = Form->size();
    Form->installEventFilter(this);
}

bool FormResizeControls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::Resize)
        MoveControls();
    return false;
}

void FormResizeControls::MoveControls()
{
    const QSize size = m_form->size();
    const int dX = size.width() - m_lastSize.width();
    const int dY = size.height() - m_lastSize.height();
    m_lastSize = size;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i]->MoveAndCheck(dX, dY)) {
            undo(i, dX, dY);
            return;
        }
    }
}

// Every item up to the failing one goes back, the later ones take the change
// into their model only; the form's return to its former size then brings
// every model back. The failing item moves to the front.
void FormResizeControls::undo(size_t failed, int dX, int dY)
{
    for (size_t i = 0; i <= failed; ++i)
        m_items[i]->MoveBack();
    for (size_t i = failed + 1; i < m_items.size(); ++i)
        m_items[i]->MoveModel(dX, dY);
    std::rotate(m_items.begin(), m_items.begin() + std::ptrdiff_t(failed), m_items.begin() + std::ptrdiff_t(failed) + 1);
    m_form->resize(m_form->width() - dX, m_form->height() - dY);
}
