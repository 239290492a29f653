#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QProgressBar;

// The progress window of one long operation, with a stop box the caller
// polls between its steps. Shown modeless, owned by the main window.
class ProcessForm : public QDialog
{
public:
    explicit ProcessForm(QWidget *parent = nullptr);
    ~ProcessForm() override;

    QGroupBox *fraIndicator = nullptr; // its caption: the operation's title
    QProgressBar *ProgressBar1 = nullptr;
    QCheckBox *chkStop = nullptr;

    void chkStop_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
};
