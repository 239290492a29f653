#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class MWheel;
class QMenu;

// One subclassed window: while enabled, every event of the window (and of
// the viewport of a scrolled box) passes through the shared procedure
// mdlExtWndProcedure::ExtWndProc. The window's settings are kept as dynamic
// properties of the window itself ("PopupMenu", "MWheel",
// "ProcessSystemClose", "ProcessSysTrayIcon"); the procedure reads them there.
class clsExtWndProc : public QObject
{
    Q_OBJECT

public:
    explicit clsExtWndProc(QWidget *window = nullptr);
    ~clsExtWndProc() override;

    void EnableExtWndProc();
    void DisableExtWndProc();

    QWidget *hWnd() const { return m_window.data(); }
    void hWnd(QWidget *window);

    void PopupMenuObject(QMenu *mnuObject);
    void MWheelObject(MWheel *MWObject);

    bool ProcessSystemClose() const { return m_processSystemClose; }
    void ProcessSystemClose(bool bValue) { m_processSystemClose = bValue; }
    bool ProcessSysTrayIcon() const { return m_processSysTrayIcon; }
    void ProcessSysTrayIcon(bool bValue) { m_processSysTrayIcon = bValue; }

    bool enabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetClientWndProperties();
    void RemoveClientWndProperties();
    QWidget *viewportOf() const;

    QPointer<QWidget> m_window;
    QPointer<QMenu> m_popupMenu;
    QPointer<MWheel> m_wheel;
    bool m_enabled = false;
    bool m_processSystemClose = false;
    bool m_processSysTrayIcon = false;
};
