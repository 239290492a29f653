/*
 * Builds the window shown during the product's start and records a click in HumanFocus, which the
 * waiting loop reads and resets.
 */
#include "shell/app/VrkStartProgress.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

VrkStartProgress::VrkStartProgress(QWidget *owner) : QWidget(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("VrkStartProgress"));
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("lblState"));
    m_state->setMinimumWidth(300);
    // Without this the label would take the clicks on the text, and mousePressEvent of the window
    // might not see them.
    m_state->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_state);
}

void VrkStartProgress::setConvState(const QString &text)
{
    m_state->setText(text);
}

QString VrkStartProgress::ConvState() const
{
    return m_state->text();
}

void VrkStartProgress::mousePressEvent(QMouseEvent *event)
{
    HumanFocus = true;
    QWidget::mousePressEvent(event);
}
