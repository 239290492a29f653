#pragma once

#include "foundation/errors/MessageSeam.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

// The program's own message box: a main text, up to three answer buttons of
// the style word's set, a details button and a check box that suppresses
// further warnings. The public variables are set before it is shown and read
// afterwards; every box of the program is shown by it.
class MsgBoxForm : public QDialog
{
    Q_OBJECT

public:
    explicit MsgBoxForm(QWidget *parent = nullptr);
    ~MsgBoxForm() override;

    QString strMainInfo;
    QString strAddInfo;
    qint16 iStyle = 0;
    bool NoAddInfo = false;
    QString AddInfoCaption;
    bool CheckBoxVisible = false;
    QString CheckBoxCaption;
    qint16 iResult = 0;
    bool CheckBoxChecked = false;

    // Lays the form out from the public variables; exec() does it itself.
    void load();

    // Shows one request modally: the presenter of the message seam.
    static MessageSeam::Answer present(const MessageSeam::Request &request);

    QLabel *lblMainInfo = nullptr;
    std::array<QPushButton *, 8> cmdButton {}; // index = button number 1..7
    QPushButton *cmdAddInfo = nullptr;
    QCheckBox *chkNoMsgInFuture = nullptr;
    std::array<QLabel *, 4> pctStyle {}; // critical, question, exclamation, information

    int exec() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void placeControls(const QList<QPushButton *> &row);
    int twipsToPixels(int twips) const;
    int pixelsToTwips(int pixels) const;
    void pressed(int button);
    void showAddInfo();
    void restorePointer();

    bool m_mayClose = false;
    int m_visibleButtons = 0;
    bool m_pointerPushed = false;
    bool m_loaded = false;
    QPushButton *m_default = nullptr;
};
