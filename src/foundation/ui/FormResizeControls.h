#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

#include "foundation/ui/FormResizeControlsItem.h"

// Anchored controls of a resizable form: on every resize each registered
// control is moved or stretched by the change of the form's inner size.
// When one cannot follow, the whole resize is undone and the form goes back
// to its former size; that control is tried first the next time.
class FormResizeControls : public QObject
{
    Q_OBJECT

public:
    explicit FormResizeControls(QObject *parent = nullptr);

    // The item of that control, created (at the control's present place)
    // when it has none.
    FormResizeControlsItem *NewResizing(QWidget *Control);

    // Hooks the form's resizes (the first call counts) and records its size.
    void InitFormSize(QWidget *Form);

    // The items in the order they are tried.
    const std::vector<std::unique_ptr<FormResizeControlsItem>> &items() const { return m_items; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MoveControls();
    void undo(size_t failed, int dX, int dY);

    QPointer<QWidget> m_form;
    QSize m_lastSize;
    std::vector<std::unique_ptr<FormResizeControlsItem>> m_items;
};
