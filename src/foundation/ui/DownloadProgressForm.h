#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of a file download: what is fetched, how much has come,
// and "Отмена", which stops the download (Esc and closing the window too).
// It blocks the program's other windows while it is up but does not run an
// event loop of its own: the download runs its loop, and the window appears
// only when the download lasts longer than a moment.
class DownloadProgressForm : public QDialog
{
public:
    explicit DownloadProgressForm(const QString &host, QWidget *parent = nullptr);
    ~DownloadProgressForm() override;

    QLabel *lblFile = nullptr;
    QLabel *lblBytes = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Received bytes so far of Total (0 or less when the size is not known).
    void ShowProgress(qint64 Received, qint64 Total);
    qint64 Received() const { return m_received; }
    qint64 Total() const { return m_total; }
    bool Cancelled() const { return m_cancelled; }
    // Called once when the user cancels.
    void setOnCancel(std::function<void()> onCancel) { m_onCancel = std::move(onCancel); }

    // A test watches every progress step through the answerer (and may press "Отмена").
    using Answerer = std::function<void(DownloadProgressForm &)>;
    static void setAnswerer(Answerer answerer);

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void cancel();

    QElapsedTimer m_started;
    qint64 m_received = 0;
    qint64 m_total = 0;
    bool m_cancelled = false;
    std::function<void()> m_onCancel;
};
