#pragma once

#include <QSplashScreen>

// The start-up splash window: the program's title, a progress bar and a line
// of status text. A new status text or a bar grown by a pixel is painted at
// once, so that a step that blocks the program shows what it is doing; what
// would look the same is not painted again.
class ZavSplash : public QSplashScreen
{
    Q_OBJECT
public:
    explicit ZavSplash(const QString &title);

    void setTitle(const QString &title);
    // The percentage is kept within 0 to 100.
    void setProgress(int percent);
    void setStatus(const QString &status);

    QString title() const { return m_title; }
    int progress() const { return m_progress; }
    QString status() const { return m_status; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int filledWidth(int percent) const;

    QString m_title;
    QString m_status;
    int m_progress = 0;
};
