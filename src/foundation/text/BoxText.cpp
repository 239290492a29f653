#include "foundation/text/BoxText.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>

namespace BoxText {

bool isTextBox(const QWidget *ctrl)
{
    return qobject_cast<const QLineEdit *>(ctrl) != nullptr;
}

bool isLabel(const QWidget *ctrl)
{
    return qobject_cast<const QLabel *>(ctrl) != nullptr;
}

QAbstractItemView *gridOf(const QWidget *ctrl)
{
    for (QObject *o = const_cast<QWidget *>(ctrl); o; o = o->parent()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(o))
            return view;
    }
    return nullptr;
}

namespace {

QAbstractItemView *gridItself(const QWidget *ctrl)
{
    return qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(ctrl));
}

bool hasCurrentCell(const QAbstractItemView *view)
{
    return view->model() && view->currentIndex().isValid();
}

} // namespace

bool hasText(const QWidget *ctrl)
{
    if (isTextBox(ctrl) || isLabel(ctrl))
        return true;
    const QAbstractItemView *view = gridItself(ctrl);
    return view && hasCurrentCell(view);
}

QString text(const QWidget *ctrl)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(ctrl))
        return edit->text();
    if (auto *label = qobject_cast<const QLabel *>(ctrl))
        return label->text();
    const QAbstractItemView *view = gridItself(ctrl);
    if (view && hasCurrentCell(view))
        return view->currentIndex().data(Qt::EditRole).toString();
    return QString();
}

void setText(QWidget *ctrl, const QString &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(ctrl)) {
        // The length limit is for typing; a text the program writes is kept whole.
        if (edit->maxLength() < value.size())
            edit->setMaxLength(value.size());
        // A box the user changed stays changed when the program tidies its text.
        const bool changed = edit->isModified();
        edit->setText(value);
        edit->setModified(changed);
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(ctrl)) {
        label->setText(value);
        return;
    }
    QAbstractItemView *view = gridItself(ctrl);
    if (view && hasCurrentCell(view))
        view->model()->setData(view->currentIndex(), value, Qt::EditRole);
}

bool isLocked(const QWidget *ctrl)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(ctrl))
        return edit->isReadOnly();
    const QAbstractItemView *view = gridItself(ctrl);
    if (!view)
        return false;
    if (!hasCurrentCell(view) || view->editTriggers() == QAbstractItemView::NoEditTriggers)
        return true;
    return !(view->currentIndex().flags() & Qt::ItemIsEditable);
}

bool isShown(const QWidget *ctrl)
{
    // Like a control's own Visible flag: a box on a form not shown yet counts
    // as visible; one hidden by the program (or inside a hidden parent) not.
    if (ctrl->isWindow())
        return !(ctrl->testAttribute(Qt::WA_WState_ExplicitShowHide) && ctrl->isHidden());
    return ctrl->isVisibleTo(ctrl->window());
}

} // namespace BoxText
