#pragma once

#include <QObject>
#include <QPointer>

class QPlainTextEdit;

// Watches one multi-line text box and reports the caret's line and column,
// the numbers of lines and characters and the length of the selection each
// time the text changes and when the box gets the focus, a key or a mouse
// button is released in it.
class TextEditorStateIndication : public QObject
{
    Q_OBJECT
public:
    explicit TextEditorStateIndication(QObject *parent = nullptr);
    ~TextEditorStateIndication() override;

    // Starts watching the box; a later call replaces it.
    void InitWithTextBox(QPlainTextEdit *txtEditor);

Q_SIGNALS:
    void Indicate(int LineNumber, int LineCount, int ColNumber, int ColCount, int TextPos, int TextLen, int SelLen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void release();
    void indicate();

    QPointer<QPlainTextEdit> m_txtEditor;
};
