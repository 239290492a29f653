#include "exchange/converter/frmZavConvState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// A text stays this long before the next one replaces it.
constexpr int kShownForMs = 40;
const QString kTitle = QStringLiteral("ZAV-Конвертер");
const QString kFirstText = QStringLiteral("Вызывается ZAV-Конвертер...");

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
    setWindowTitle(kTitle);
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    lblConvState = new QLabel(kFirstText, this);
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

void frmZavConvState::reset()
{
    m_late.stop();
    m_text.clear();
    m_humanFocus = false;
    setWindowTitle(kTitle);
    txtConvStateMsgCatcher->clear();
    lblConvState->setText(kFirstText);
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
    resize(width(), labelHeight() + 2 * top);
}

int frmZavConvState::labelHeight() const
{
    // Laying a text out costs more than the rest of a small transfer, and the texts of transfers in a
    // row repeat (the initial text, the captions of the steps): a height once found is kept for the
    // text at its width and font.
    static QHash<QString, int> known;
    const int width = qMax(lblConvState->width(), lblConvState->minimumWidth());
    const QString key = lblConvState->font().key() + QLatin1Char('|') + QString::number(width) + QLatin1Char('|')
        + lblConvState->text();
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    const int height = qMax(lblConvState->heightForWidth(width), lblConvState->sizeHint().height());
    constexpr qsizetype kKept = 256;
    if (known.size() >= kKept)
        known.clear();
    known.insert(key, height);
    return height;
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
