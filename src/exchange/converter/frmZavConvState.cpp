#include "exchange/converter/frmZavConvState.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frmZavConvState::frmZavConvState(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZavConvState"));
    setWindowTitle(QStringLiteral("ZAV-Конвертер"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    lblConvState = new QLabel(QStringLiteral("Вызывается ZAV-Конвертер..."), this);
    lblConvState->setObjectName(QStringLiteral("lblConvState"));
    lblConvState->setWordWrap(true);
    lblConvState->setMinimumWidth(360);
    layout->addWidget(lblConvState);
    txtConvStateMsgCatcher = new QLineEdit(this);
    txtConvStateMsgCatcher->setObjectName(QStringLiteral("txtConvStateMsgCatcher"));
    txtConvStateMsgCatcher->hide();
    connect(txtConvStateMsgCatcher, &QLineEdit::textChanged, this, [this] { txtConvStateMsgCatcher_Change(); });
    fitToLabel();
}

qint32 frmZavConvState::ConvStateHwnd() const
{
    return qint32(txtConvStateMsgCatcher->internalWinId());
}

void frmZavConvState::setConvState(const QString &text)
{
    txtConvStateMsgCatcher->setText(text);
}

void frmZavConvState::setTitle(const QString &text)
{
    if (text != windowTitle())
        setConvState(text);
    setWindowTitle(text);
}

void frmZavConvState::txtConvStateMsgCatcher_Change()
{
    lblConvState->setText(txtConvStateMsgCatcher->text());
    fitToLabel();
    // The transfer runs on this thread: the text shows now, not after it.
    QApplication::processEvents();
}

void frmZavConvState::fitToLabel()
{
    // The client area: the label with its top margin above and below (the frame comes on top).
    const int top = layout() ? layout()->contentsMargins().top() : lblConvState->y();
    const int label = lblConvState->heightForWidth(qMax(lblConvState->width(), lblConvState->minimumWidth()));
    resize(width(), qMax(label, lblConvState->sizeHint().height()) + 2 * top);
}

void frmZavConvState::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_humanFocus = true;
}

void frmZavConvState::mousePressEvent(QMouseEvent *event)
{
    m_humanFocus = true;
    QDialog::mousePressEvent(event);
}
