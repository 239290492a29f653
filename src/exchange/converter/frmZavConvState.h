#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QLineEdit;

// The progress window of a converter transfer: its caption names the step,
// its label the converter's last progress text. The converter's texts come in
// by the engine's progress callback (setConvState) and go into the hidden
// text box and the label, the window growing or shrinking to the label's
// height; texts that follow each other faster than the eye follows show as
// the last of them, also across the windows of transfers that follow each other.
class frmZavConvState : public QDialog
{
    Q_OBJECT
public:
    explicit frmZavConvState(QWidget *parent = nullptr);

    // Back as it was made, for the next transfer that shows it: its caption, its first text, no text
    // waiting, no human focus.
    void reset();

    // The hidden text box's window handle (0 while it has no native window):
    // handed to the converter as "stateWinHandle"; the texts come by the callback.
    qint32 ConvStateHwnd() const;
    void setConvState(const QString &text);
    // A caption that differs from the window's is also shown as the state text.
    void setTitle(const QString &text);
    bool HumanFocus() const { return m_humanFocus; }
    void setHumanFocus(bool focus) { m_humanFocus = focus; }

    QLabel *lblConvState = nullptr;
    QLineEdit *txtConvStateMsgCatcher = nullptr;

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void txtConvStateMsgCatcher_Change();
    void showState();
    void fitToLabel();
    int labelHeight() const;

    bool m_humanFocus = false;
    // Texts that come faster than the eye follows show as the last of them.
    QString m_text;
    QTimer m_late;
};
