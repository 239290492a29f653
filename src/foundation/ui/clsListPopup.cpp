/*
 * Lends one list widget to whichever box has the focus. PopupList records that box as m_target,
 * moves the list into the box's parent and gives it the focus; from then on the event filter on
 * the list decides between pick, which writes the chosen text, and close. A set m_target marks a
 * pop-up in progress.
 */
#include "foundation/ui/clsListPopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

namespace {

// The frame the list adds to its rows (30 twips at 96 dpi).
constexpr int kListFrame = 2;

} // namespace

clsListPopup::clsListPopup(QObject *parent) : QObject(parent) {}

void clsListPopup::setListControl(QListWidget *list)
{
    if (m_list) {
        m_list->removeEventFilter(this);
        disconnect(m_list, nullptr, this, nullptr);
    }
    m_list = list;
    if (!m_list)
        return;
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { pick(); });
    m_list->hide();
}

void clsListPopup::PopupList()
{
    if (!m_list)
        return;
    if (m_list->isVisible()) {
        m_list->hide();
        QCoreApplication::processEvents();
    }
    QWidget *target = QApplication::focusWidget();
    // The target needs a parent because the list is moved into it, and it must share the list's
    // window.
    if (!target || target == m_list || target->window() != m_list->window() || !target->parentWidget())
        return;
    m_target = target;
    place();
    QWidget::setTabOrder(target, m_list);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->show();
    m_list->raise();
    m_list->setFocus(Qt::OtherFocusReason);
}

void clsListPopup::place()
{
    QWidget *container = m_target->parentWidget();
    // As a sibling of the target, the list can use the target's x and y directly.
    if (m_list->parentWidget() != container)
        m_list->setParent(container);
    int height = m_list->height();
    const int itemHeight = m_list->count() > 0 ? m_list->sizeHintForRow(0) : 0;
    // Five rows of 16 pixels give 82, capped at the container's height. An empty list keeps its
    // present height.
    if (itemHeight > 0)
        height = std::min(itemHeight * m_list->count() + kListFrame, container->height());
    int top = m_target->y();
    int left = m_target->x();
    // Starting at the box's own top, a list that would stick out is shifted back: top 250 and
    // height 82 in a container of 300 give 218.
    if (top + height > container->height())
        top -= top + height - container->height();
    if (left + m_list->width() > container->width())
        left -= left + m_list->width() - container->width();
    m_list->setGeometry(left, top, m_list->width(), height);
}

void clsListPopup::pick()
{
    // Written through the property system, so one line serves different widget classes that have a
    // "text" property.
    if (m_target && m_list->currentItem())
        m_target->setProperty("text", m_list->currentItem()->text());
    close();
}

void clsListPopup::close()
{
    QWidget *target = m_target;
    // Cleared first, because moving the focus below sends the list a FocusOut, which would
    // otherwise call close again.
    m_target = nullptr;
    if (!m_list)
        return;
    // If the user has already moved the focus elsewhere, it is left there.
    if (m_list->hasFocus() && target)
        target->setFocus(Qt::OtherFocusReason);
    m_list->hide();
}

bool clsListPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->isVisible()) {
            pick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        if (m_target)
            close();
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}
