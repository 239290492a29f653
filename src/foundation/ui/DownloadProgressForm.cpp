/*
 * Shows how far a download has come and lets the user ask it to stop. The downloading code calls
 * ShowProgress, which updates the bar and the text, shows the window once it is due and hands the
 * form to an installed answerer. The button, Esc and closing the window all lead to cancel(),
 * which sets m_cancelled and tells the callback but leaves the window open.
 */
#include "foundation/ui/DownloadProgressForm.h"

#include "foundation/ui/DialogSeam.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A download that ends sooner shows no window at all.
const int kShowAfterMs = 500;

// Rounds up, so a started kilobyte counts: 0 bytes give 0, 1 and 1024 give 1, 1025 give 2.
QString kilobytes(qint64 bytes)
{
    return QString::number((bytes + 1023) / 1024);
}

} // namespace

DownloadProgressForm::DownloadProgressForm(const QString &host, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DownloadProgressForm"));
    setWindowTitle(QStringLiteral("Загрузка файла"));
    setWindowModality(Qt::ApplicationModal);
    buildLayout();
    lblFile->setText(QStringLiteral("Загрузка файла с сервера ") + host + QStringLiteral(" ..."));
    m_started.start();
    // The timer is bound to this form, so destroying the form within 500 ms drops the pending
    // show().
    QTimer::singleShot(kShowAfterMs, this, [this] {
        if (!m_cancelled)
            show();
    });
}

DownloadProgressForm::~DownloadProgressForm() = default;

void DownloadProgressForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<DownloadProgressForm>::install(std::move(answerer));
}

void DownloadProgressForm::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    layout->addWidget(lblFile);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 makes Qt draw a busy bar, which fits until a total is known.
    ProgressBar1->setRange(0, 0);
    layout->addWidget(ProgressBar1);
    lblBytes = new QLabel(this);
    lblBytes->setObjectName(QStringLiteral("lblBytes"));
    layout->addWidget(lblBytes);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    resize(420, 130);
}

void DownloadProgressForm::ShowProgress(qint64 Received, qint64 Total)
{
    m_received = Received;
    m_total = Total;
    if (Total > 0) {
        ProgressBar1->setRange(0, 100);
        // 512 of 2048 bytes give 25; more bytes than the announced total stay at 100.
        ProgressBar1->setValue(int(qBound(qint64(0), Received * 100 / Total, qint64(100))));
        lblBytes->setText(QStringLiteral("Получено %1 КБ из %2 КБ").arg(kilobytes(Received), kilobytes(Total)));
    } else {
        lblBytes->setText(QStringLiteral("Получено %1 КБ").arg(kilobytes(Received)));
    }
    // The timer fires only when events are processed, so a progress step can show the window as
    // well.
    if (!isVisible() && !m_cancelled && m_started.elapsed() >= kShowAfterMs)
        show();
    if (const Answerer answerer = DialogSeam::Answerers<DownloadProgressForm>::installedAnswerer())
        answerer(*this);
}

void DownloadProgressForm::cancel()
{
    // A second press, Esc or close stops here, so the callback runs at most once.
    if (m_cancelled)
        return;
    m_cancelled = true;
    cmdCancel->setEnabled(false);
    lblBytes->setText(QStringLiteral("Загрузка прерывается ..."));
    if (m_onCancel)
        m_onCancel();
}

// Leaves out QDialog::reject(), which would hide the window while the download is still stopping.
void DownloadProgressForm::reject()
{
    cancel();
}

void DownloadProgressForm::closeEvent(QCloseEvent *event)
{
    cancel();
    // An accepted close event would hide the window; it stays until its owner removes it.
    event->ignore();
}
