#pragma once

#include <QSplashScreen>

class QLabel;
class QProgressBar;

// The start-up splash window: the program's title, a progress bar and a line
// of status text.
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
    int progress() const;
    QString status() const;

private:
    void paintTitle();

    QString m_title;
    QLabel *lblStatus = nullptr;
    QProgressBar *prgProgress = nullptr;
};
