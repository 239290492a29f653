#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;

// "Выбор файлов": the program's own chooser of files to read, with a drive
// list, a folder list, a file list (one file or several) and a filter combo.
class GetFilesForm : public QDialog
{
public:
    explicit GetFilesForm(QWidget *parent = nullptr);
    ~GetFilesForm() override;

    // True when the user confirmed a choice: Files then holds the full paths
    // chosen and InitDir the folder of the first one (ending in "/"). On
    // False both are unchanged. Filter: entries "caption|pattern" separated
    // by ";" ("Файлы Excel |*.xls").
    static bool GetFiles(QString &InitDir, const QString &DlgTitle, const QString &Filter, bool AllowMultiSelect,
                         bool AllowReadOnly, bool AllowSystem, QStringList &Files,
                         const QString &InitFileName = QString());

    // The entries of a filter text: captions and patterns, in order; one entry
    // "Все файлы (*.*)" for all files when the text has no valid entry.
    static void ParseFilter(const QString &Filter, QStringList &Captions, QStringList &Patterns);

    QComboBox *Drive1 = nullptr;
    QListWidget *Dir1 = nullptr; // ".." and the sub-folders of the current folder
    QListWidget *FileSingleSelect = nullptr;
    QListWidget *FileMultiSelect = nullptr;
    QComboBox *cmbFilter = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    QListWidget *fileList() const { return m_multiSelect ? FileMultiSelect : FileSingleSelect; }
    QString currentFolder() const { return m_folder; }
    QString currentPattern() const { return m_pattern; }
    bool isOK() const { return m_ok; }
    const QStringList &chosenFiles() const { return m_files; }

    void SetFolder(const QString &folder);
    void SelectDrive(int index);
    void OKButton_Click();

    using Answerer = std::function<void(GetFilesForm &)>;
    static void setAnswerer(Answerer answerer);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void setUp(const QString &InitDir, const QString &DlgTitle, const QString &Filter, bool AllowMultiSelect,
               bool AllowReadOnly, bool AllowSystem, const QString &InitFileName);
    void Load();
    void fillDrives();
    void fillFiles();
    void selectFilter(int index);
    void openFolderEntry(const QString &name);
    void openTypedFolder();
    bool listedFile(const QString &path) const;

    QString m_startFolder;
    QString m_initFileName;
    QString m_title;
    QStringList m_captions;
    QStringList m_patterns;
    bool m_multiSelect = false;
    bool m_allowReadOnly = false;
    bool m_allowSystem = false;
    QStringList m_files;
    bool m_ok = false;
    QString m_folder;
    QString m_pattern;
};
