#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QPushButton;

// A scrollable list of messages, one per line, with OK and an optional print
// button. OK (or a double click in the text) remembers the line of the caret.
class frmListMessages : public QDialog
{
public:
    explicit frmListMessages(QWidget *parent = nullptr);
    ~frmListMessages() override;

    QPlainTextEdit *Text1 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdPrint = nullptr;

    // The line that held the caret when the list was closed with OK.
    QString chosenLine() const { return m_chosenLine; }
    // Its number from 0; -1 when the list was not closed with OK.
    int chosenLineNumber() const { return m_chosenLineNumber; }
    // The line of text that holds position: from after the preceding line
    // feed up to the line break that ends it.
    static QString LineAt(const QString &text, int position);

    void cmdOK_Click();
    void cmdPrint_Click();

    // What goes to the printer: the caption line (bold) and the text.
    struct PrintJob
    {
        QString fontName;
        int pointSize = 0;
        QString heading; // a tab, the upper-cased caption, two line breaks
        QString body;    // wrapped to lines of at most 120 characters
    };
    // The printer of the program; with none set, the default printer (or a PDF file).
    using Printer = std::function<bool(const PrintJob &)>;
    static void setPrinter(Printer printer);

    using Answerer = std::function<void(frmListMessages &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();

    QString m_chosenLine;
    int m_chosenLineNumber = -1;
};

// Shows the messages one per line, modally; the line chosen with OK (and, with chosenIndex, its
// number from 0, which is its index in Messages when each message is one line; -1 for none).
QString ShowMessages(const QStringList &Messages, bool bShowPrintCommand, const QString &sCaption,
                     int *chosenIndex = nullptr);
void ShowMessage(const QString &sMessage, bool bShowPrintCommand, const QString &sCaption);
