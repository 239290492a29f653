#pragma once

#include <QMainWindow>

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

private:
    QMdiArea *m_mdiArea = nullptr;
};
