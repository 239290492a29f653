#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QTextBrowser;

// The read-only viewer of news and text files: the text, an optional
// "do not show again" box and a close button.
class ZavTextViewer : public QDialog
{
    Q_OBJECT
public:
    using ShowDocumentProc = std::function<void(const QString &address)>;

    explicit ZavTextViewer(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setBackground(const QColor &color);
    void setHideBoxShown(bool shown, bool checked);
    // Links in the text go to this routine instead of being followed.
    void setShowDocument(ShowDocumentProc showDocument);

    QString text() const;
    bool hideBoxShown() const;
    bool hideChecked() const;

    // The file's text: in code page 866 when oem, else 1251; an RTF file
    // reduced to its plain text.
    static QString readFileText(const QString &path, bool oem, bool *ok = nullptr);
    static QString rtfToPlainText(const QString &rtf);

private:
    QTextBrowser *txtText = nullptr;
    QCheckBox *chkHide = nullptr;
    ShowDocumentProc m_showDocument;
};
