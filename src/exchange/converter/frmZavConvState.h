#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The progress window of a converter transfer: its caption names the step,
// its label the converter's last progress text. The converter's texts come in
// through the hidden text box (setConvState, the engine's progress callback);
// each shows at once, the window growing or shrinking to the label's height.
class frmZavConvState : public QDialog
{
    Q_OBJECT
public:
    explicit frmZavConvState(QWidget *parent = nullptr);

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
    void fitToLabel();

    bool m_humanFocus = false;
};
