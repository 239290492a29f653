/*
 * Builds the MDI frame and runs its closing in order: exit question, child windows, hiding, then
 * the unload callback.
 */
#include "shell/app/QENMDIForm.h"

#include "foundation/errors/MessageSeam.h"

#include <QCloseEvent>
#include <QMdiArea>

QENMDIForm::QENMDIForm(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("QENMDIForm"));
    setWindowTitle(productTitle());
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiArea);
    resize(1024, 768);
}

QString QENMDIForm::productTitle()
{
    return QStringLiteral("Зилмор");
}

void QENMDIForm::UnloadWithoutQuestion()
{
    // close() runs closeEvent before returning, so the flag covers this one closing.
    m_withoutQuestion = true;
    close();
    m_withoutQuestion = false;
}

void QENMDIForm::closeEvent(QCloseEvent *event)
{
    if (!m_withoutQuestion
        && MsgBox(QStringLiteral("Выход из программы ?"),
                  MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2) != MessageSeam::Yes) {
        event->ignore();
        return;
    }
    // Clears just the minimized bit; a window that was maximized before returns to maximized.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    m_mdiArea->closeAllSubWindows();
    event->accept();
    hide();
    if (m_onUnload)
        m_onUnload();
}
