/*
 * Sends status texts to the shared status line and also keeps a label of its own, which only
 * setStatus changes.
 */
#include "foundation/ui/frmStatus.h"

#include "foundation/ui/mdlStatusLine.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

frmStatus::frmStatus(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmStatus"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
}

void frmStatus::ShowStatusForm(const QString &status)
{
    mdlStatusLine::SetStatusText(status);
    // Lets the new text be painted before the caller goes on; other pending events are handled
    // here too.
    QApplication::processEvents();
}

void frmStatus::HideStatusForm()
{
    mdlStatusLine::ClearStatusText();
    close();
}

QString frmStatus::Status() const
{
    return lblStatus->text();
}

void frmStatus::setStatus(const QString &status)
{
    lblStatus->setText(status);
}
