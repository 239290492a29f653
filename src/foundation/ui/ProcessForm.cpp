/*
 * Shows a progress bar with a stop box that keeps its tick only if the user confirms the
 * interruption. A click, Esc or Enter ticks the box, the tick raises the question, and the answer
 * No takes it back. Nothing here ends the operation; the tick is the whole signal.
 */
#include "foundation/ui/ProcessForm.h"

#include "foundation/errors/MessageSeam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

ProcessForm::ProcessForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProcessForm"));
    setModal(false);
    buildLayout();
}

ProcessForm::~ProcessForm() = default;

void ProcessForm::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    fraIndicator = new QGroupBox(this);
    fraIndicator->setObjectName(QStringLiteral("fraIndicator"));
    auto *inner = new QVBoxLayout(fraIndicator);
    ProgressBar1 = new QProgressBar(fraIndicator);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    inner->addWidget(ProgressBar1);
    chkStop = new QCheckBox(fraIndicator);
    chkStop->setObjectName(QStringLiteral("chkStop"));
    inner->addWidget(chkStop);
    layout->addWidget(fraIndicator);
    resize(400, 120);
    connect(chkStop, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkStop_Click();
    });
}

void ProcessForm::chkStop_Click()
{
    if (MsgBox(QStringLiteral("Прервать выполнение?"), MessageSeam::YesNo + MessageSeam::Question) == MessageSeam::No) {
        // Blocked so that taking the tick back sends no toggled signal to any listener.
        const QSignalBlocker quiet(chkStop);
        chkStop->setChecked(false);
    }
}

void ProcessForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A box already ticked does not change, so a second key press asks nothing.
        if (chkStop->isVisible() && chkStop->isEnabled())
            chkStop->setChecked(true);
        // Accepted here because QDialog would close the window on Esc.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
