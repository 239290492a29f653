#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Выбор папки": a folder chosen by walking the folder list, with a new
// folder made on the spot. OutDir ends in "/". The window keeps its size and
// place under the key "FolderDialogForm".
class FolderDialogForm : public QDialog
{
public:
    explicit FolderDialogForm(QWidget *parent = nullptr);
    ~FolderDialogForm() override;

    QString InitDir;
    QString sCaption = QStringLiteral("Выбор папки");
    bool CheckWrite = false;
    bool OK = false;
    QString OutDir;

    QComboBox *Drive1 = nullptr;
    QListWidget *Dir1 = nullptr; // ".." and the sub-folders of the current folder
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *NewButton = nullptr;

    QString currentFolder() const { return m_folder; }
    // Shows the folder in the list and in the caption.
    void SetFolder(const QString &folder);

    void Load();
    void ShowModal();
    void OKButton_Click();
    void NewButton_Click();
    // Enter in the folder list: "OK" with nothing selected, else opens the entry.
    void Dir1_Enter();

    // The folder picker of the program's folder choices (FileDialogSeam):
    // the chosen folder, "" when cancelled.
    static QString pickFolder(const QString &title, const QString &start);

    using Answerer = std::function<void(FolderDialogForm &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildLayout();
    void fillDrives();
    void Drive1_Change();
    void openEntry(QListWidgetItem *item);

    QString m_folder;
};
