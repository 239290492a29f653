#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// One box of a document form that is printed into a fixed area of the blank:
// StrCount lines of StrLength characters, TotalLength characters in all.
// While the user types, its keys go through the line-limited key filter; when
// the box is left its text is broken into the lines again.
//
// The control is a multi-line text box (QPlainTextEdit), a text box
// (QLineEdit) or a label (QLabel); its data field is the column its form binds it to.
class clsExtTextBox
{
public:
    enum KeyCode { KeyEnter = 13, KeyEnd = 35, KeyDelete = 46 };

    QWidget *objTextBox() const { return m_box; }
    void setObjTextBox(QWidget *box) { m_box = box; }
    void setStrLength(int value) { m_strLength = value; }
    void setTotalLength(int value) { m_totalLength = value; }
    void setStrCount(int value) { m_strCount = value; }
    void setNoSpaces(bool value) { m_noSpaces = value; }
    QString DataField() const;
    // 0 handled, 2 refused with a beep, 3 nothing done (no total length);
    // 0 after a key the box does not handle itself.
    int LastReKeyPressResult() const { return m_lastResult; }

    // A typed character (Windows-1251 code) or a pseudo key (400 delete, 500
    // end of the line's text, 22 paste); KeyAscii becomes 0 when swallowed.
    void OnKeyPress(int &KeyAscii);
    // End without Shift and Delete become their pseudo keys, Ctrl+Enter is
    // swallowed: true for these three.
    bool OnKeyDown(int &KeyCode, int &Shift);
    bool OnKeyUp(int &KeyCode, int &Shift);
    void OnLostFocus();
    // Breaks the text into the box's lines and writes it; warns when not all fitted.
    void LetText(const QString &sText);

    // The text broken into the box's frame; truncated tells whether some was left over.
    QString FramedText(const QString &sText, bool &truncated) const;

private:
    QPointer<QWidget> m_box;
    int m_strLength = 0;
    int m_totalLength = 0;
    int m_strCount = 0;
    bool m_noSpaces = true;
    int m_lastResult = 0;
};

// False while a key of a multi-line box is being handled; a key is handled
// only when it is True. The declaration forms set it True once their boxes
// are registered.
bool ReKeyPressIdle();
void SetReKeyPressIdle(bool idle);
