#include "exchange/converter/frmZavConvState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// A text stays this long before the next one replaces it.
constexpr int kShownForMs = 40;

// When a progress window last showed a text: the windows of transfers that follow each other (a load of
// many files, one transfer each) share it, so that their first texts too show at most this often.
QElapsedTimer &lastShown()
{
    static QElapsedTimer shown;
    return shown;
}
} // namespace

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
    m_late.setSingleShot(true);
    m_late.setInterval(kShownForMs);
    connect(&m_late, &QTimer::timeout, this, [this] { showState(); });
    fitToLabel();
}

qint32 frmZavConvState::ConvStateHwnd() const
{
    return qint32(txtConvStateMsgCatcher->internalWinId());
}

void frmZavConvState::setConvState(const QString &text)
{
    m_text = text;
    txtConvStateMsgCatcher_Change();
}

void frmZavConvState::setTitle(const QString &text)
{
    if (text != windowTitle())
        setConvState(text);
    setWindowTitle(text);
}

void frmZavConvState::txtConvStateMsgCatcher_Change()
{
    if (lastShown().isValid() && lastShown().elapsed() < kShownForMs) {
        m_late.start();
        return;
    }
    showState();
}

void frmZavConvState::showState()
{
    m_late.stop();
    txtConvStateMsgCatcher->setText(m_text);
    lblConvState->setText(m_text);
    fitToLabel();
    lastShown().start();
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
