#pragma once

#include "foundation/db/DataControl.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class Database;
class MainGridClass;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class TDBGrid;

// "Просмотр на диске": the dBASE files of a disk-exchange folder, one at a
// time in a grid with the list of its columns. The file is never edited in
// place: a working copy with its long text columns split (DbfUtilities)
// is shown and edited, and saving joins the columns again into the file.
// Each newly opened file goes into the work table the grid is not showing,
// so the previous file's edits can still be saved after the new one is shown.
class DbWiewForm : public QDialog
{
    Q_OBJECT
public:
    // Shows the window modally; an installed answerer gets it in place of the user.
    static void ShowView(QWidget *parent);
    using Answerer = std::function<void(DbWiewForm &)>;
    static void setAnswerer(Answerer answerer);

    explicit DbWiewForm(QWidget *parent = nullptr);
    ~DbWiewForm() override;

    QString DiskFileName;

    bool ViewFromDisk(const QString &path);
    void FillFileList();
    void OpenSelectedFile();
    bool CanReadFile(const QString &path);
    void SaveChangesToFile(const QString &workTable = QString());
    QString NextWorkTableName() const;
    // Closing from the control box: a changed file is offered for saving
    // ("Сохранить изменения в файле на диске ?") and written back from the
    // work table the grid shows, after the window is hidden; the folder
    // becomes the disk-exchange folder.
    void CloseView();

    bool isChanged() const { return m_changed; }
    bool isLoaded() const { return m_loaded; }

    // Places the controls one after another along one axis (left to right,
    // or top to bottom) from position with gap between neighbours; the
    // control at flexIndex gets what remains of space after the others and
    // their gaps. Nothing changes when nothing remains.
    static void LayoutControls(bool vertical, int gap, int position, int space, int flexIndex,
                               const QList<QWidget *> &controls);

    // The entry of an empty folder.
    static QString emptyFolderEntry();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void newGrid();
    void connectGrid();
    QString workFile(const QString &workTable) const;
    QString otherWorkTable() const;
    void showCounter();
    void fillFieldList();
    bool askToSave();
    void fieldSearchKey(int key, const QString &text);
    void searchField(int start);
    void storeFolder();

    QLineEdit *m_folder = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_apply = nullptr;
    QListWidget *m_files = nullptr;
    QListWidget *m_fields = nullptr;
    QLabel *m_fastSearch = nullptr;
    QLabel *m_counter = nullptr;
    QSplitter *m_splitter = nullptr;
    TDBGrid *m_grid = nullptr; // made anew for each file shown

    QTemporaryDir m_scratchFolder;
    std::unique_ptr<Database> m_db;
    DataControl m_data;
    std::unique_ptr<MainGridClass> m_gridClass;
    QString m_shownTable;
    bool m_changed = false;
    bool m_loaded = false;
    bool m_searching = false;
    QString m_searchText;
};
