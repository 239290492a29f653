#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace ZAVXMLViewer {

// The viewer's window: the XML files of a folder, the text of the file chosen and the findings
// of its check. The folder can be changed; the one shown at the end is the window's answer.
class frmXmlViewer : public QDialog
{
    Q_OBJECT
public:
    // Checks a file and gives its findings ("" when valid), or nullopt-like "not run" text.
    using Checker = std::function<QString(const QString &file)>;

    frmXmlViewer(const Checker &check, QWidget *parent = nullptr);

    // A folder lists its XML files (file, when given and inside it, shown first); a file shows
    // itself with its folder's list.
    void open(const QString &path, const QString &file);
    // Shows the findings known for the file shown (instead of checking it again).
    void setFindings(const QString &findings);

    QString folder() const { return m_folder; }
    QString shownFile() const { return m_file; }
    QString text() const;
    QString findings() const;
    // Goes to another folder, as the folder button does after its dialog.
    void goToFolder(const QString &folder);

private:
    void listFolder();
    void showFile(const QString &file);
    void checkShownFile();
    void chooseFolder();

    Checker m_check;
    QString m_folder;
    QString m_file;
    QLabel *m_folderLabel = nullptr;
    QListWidget *m_files = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_findings = nullptr;
};

} // namespace ZAVXMLViewer
