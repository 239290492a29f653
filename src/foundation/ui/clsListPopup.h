#pragma once

#include <QObject>
#include <QListWidget>
#include <QPointer>

class QWidget;

// Turns a hidden list of a form into a drop-down list for the box that has
// the focus: the caller fills the list, asks for the pop-up, and the user
// picks a value with a double click or Enter, or leaves with Escape.
class clsListPopup : public QObject
{
    Q_OBJECT
public:
    explicit clsListPopup(QObject *parent = nullptr);

    QListWidget *ListControl() const { return m_list; }
    // Binds the list (and hides it when it is shown).
    void setListControl(QListWidget *list);

    // Shows the list under the focused box of the list's form.
    void PopupList();

    QWidget *target() const { return m_target; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pick();
    void close();
    void place();

    QPointer<QListWidget> m_list;
    QPointer<QWidget> m_target;
};
