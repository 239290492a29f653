#pragma once

#include <QMainWindow>

#include <functional>

class QMdiArea;

// The main frame window: document and journal windows are children of its
// MDI area.
class QENMDIForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit QENMDIForm(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdiArea; }

    static QString productTitle();

    // Closes the window without the exit question (start-up and settings decide to end).
    void UnloadWithoutQuestion();
    // Runs when the window has been closed, after its documents were put away.
    void setOnUnload(std::function<void()> onUnload) { m_onUnload = std::move(onUnload); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QMdiArea *m_mdiArea = nullptr;
    bool m_withoutQuestion = false;
    std::function<void()> m_onUnload;
};
