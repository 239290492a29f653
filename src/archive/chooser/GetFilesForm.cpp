/*
 * Lets the user pick one or more existing files by walking folders, and hands back their full
 * paths. GetFiles drives it: setUp stores the request, Load fills the controls from it, the dialog
 * runs, and the result is read from m_ok and m_files. Each folder change, whether from the root
 * list, the typed path or the folder list, goes through SetFolder, which keeps m_folder, the path
 * box and both lists in step. The file list depends on m_folder, m_pattern and the two allow
 * flags, so a change of filter only refills that list.
 */
#include "archive/chooser/GetFilesForm.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FolderLists.h"
#include "foundation/ui/mdlFormUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

namespace {

const QString kPlacementKey = QStringLiteral("GetFilesForm");

// "*.*" stands for every file, with or without an extension; blanks part several
// patterns of one entry ("*.xls *.xlsx").
QStringList qtPatterns(const QString &pattern)
{
    // "*.xls *.*" becomes "*.xls" and "*"; SkipEmptyParts keeps doubled blanks from adding an
    // empty pattern.
    QStringList patterns = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &p : patterns)
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
    // A pattern of blanks only leaves no part here and so lists every file.
    return patterns.isEmpty() ? QStringList {QStringLiteral("*")} : patterns;
}

} // namespace

GetFilesForm::GetFilesForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GetFilesForm"));
    setModal(true);
    setWindowTitle(QStringLiteral("Выбор файлов"));
    buildLayout();
}

GetFilesForm::~GetFilesForm() = default;

void GetFilesForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<GetFilesForm>::install(std::move(answerer));
}

void GetFilesForm::buildLayout()
{
    auto *layout = new QGridLayout(this);
    // The path box: the open folder, a root to go to, or a folder typed and Enter.
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setEditable(true);
    // Keeps typed paths out of the drop-down, which holds only the roots from fillDrives.
    Drive1->setInsertPolicy(QComboBox::NoInsert);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    FileSingleSelect = new QListWidget(this);
    FileSingleSelect->setObjectName(QStringLiteral("FileSingleSelect"));
    FileSingleSelect->setSelectionMode(QAbstractItemView::SingleSelection);
    FileMultiSelect = new QListWidget(this);
    FileMultiSelect->setObjectName(QStringLiteral("FileMultiSelect"));
    FileMultiSelect->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmbFilter = new QComboBox(this);
    cmbFilter->setObjectName(QStringLiteral("cmbFilter"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(Drive1, 0, 0);
    layout->addWidget(Dir1, 1, 0, 2, 1);
    layout->addWidget(FileSingleSelect, 0, 1, 2, 1);
    // Both file lists share one grid cell; Load shows the one that fits m_multiSelect and hides
    // the other.
    layout->addWidget(FileMultiSelect, 0, 1, 2, 1);
    layout->addWidget(cmbFilter, 2, 1, Qt::AlignBottom);
    layout->addWidget(OKButton, 0, 2, Qt::AlignTop);
    layout->addWidget(CancelButton, 1, 2, Qt::AlignTop);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    resize(560, 360);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    // activated fires on a user's choice only, so the setCurrentIndex calls in Load and
    // SelectDrive do not come back through these handlers.
    connect(cmbFilter, &QComboBox::activated, this, [this](int index) { selectFilter(index); });
    connect(Drive1, &QComboBox::activated, this, [this](int index) { SelectDrive(index); });
    // The line edit exists only because the box was made editable above. Its key presses go to
    // eventFilter first.
    Drive1->lineEdit()->installEventFilter(this);
    connect(Dir1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { openFolderEntry(item->text()); });
    for (QListWidget *list : {FileSingleSelect, FileMultiSelect})
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { OKButton_Click(); });
}

// Cuts the filter text into two lists of equal length, so one index serves both the combo and
// m_patterns. "Текст|*.txt;|*.csv;abc;x|" gives the captions "Текст" and "*.csv" with the patterns
// "*.txt" and "*.csv": an empty caption falls back to its pattern, while an entry with no bar or
// nothing after it is dropped. At least one pair always comes out, which Load relies on when it
// takes the first pattern.
void GetFilesForm::ParseFilter(const QString &Filter, QStringList &Captions, QStringList &Patterns)
{
    Captions.clear();
    Patterns.clear();
    for (const QString &entry : Filter.split(QLatin1Char(';'))) {
        const qsizetype bar = entry.indexOf(QLatin1Char('|'));
        if (bar < 0 || bar + 1 >= entry.size())
            continue;
        const QString pattern = entry.mid(bar + 1);
        const QString caption = entry.left(bar);
        Patterns << pattern;
        Captions << (caption.isEmpty() ? pattern : caption);
    }
    if (Patterns.isEmpty()) {
        Captions << QStringLiteral("Все файлы (*.*)");
        Patterns << QStringLiteral("*.*");
    }
}

void GetFilesForm::setUp(const QString &InitDir, const QString &DlgTitle, const QString &Filter,
                         bool AllowMultiSelect, bool AllowReadOnly, bool AllowSystem, const QString &InitFileName)
{
    zavUtilities::BusyCursorGuard busy;
    // An empty or missing start folder is stored as an empty string, which Load replaces by the
    // home folder.
    m_startFolder = !InitDir.isEmpty() && QFileInfo(InitDir).isDir() ? QDir(InitDir).absolutePath() : QString();
    m_initFileName = InitFileName;
    m_title = DlgTitle;
    ParseFilter(Filter, m_captions, m_patterns);
    m_multiSelect = AllowMultiSelect;
    m_allowReadOnly = AllowReadOnly;
    m_allowSystem = AllowSystem;
    m_files.clear();
}

void GetFilesForm::fillDrives()
{
    Drive1->clear();
    Drive1->addItems(FolderLists::DriveRoots());
}

// Needs setUp to have run, since it reads the stored captions, patterns and flags. The pattern is
// set before SetFolder because that call already fills the file list with it.
void GetFilesForm::Load()
{
    m_ok = false;
    if (!m_title.isEmpty())
        setWindowTitle(m_title);
    FileMultiSelect->setVisible(m_multiSelect);
    FileSingleSelect->setVisible(!m_multiSelect);
    cmbFilter->addItems(m_captions);
    cmbFilter->setCurrentIndex(0);
    m_pattern = m_patterns.first();
    fillDrives();
    const QString start = m_startFolder.isEmpty() ? QDir::homePath() : m_startFolder;
    const int drive = Drive1->findText(QStorageInfo(start).rootPath());
    // Selecting a root also rewrites the path box, so this comes before SetFolder, which puts the
    // full start path there.
    Drive1->setCurrentIndex(drive >= 0 ? drive : 0);
    SetFolder(start);
    // The suggested file is matched without regard to letter case, and only among the files
    // listed. If it is filtered out or missing, no row is chosen here.
    if (!m_initFileName.isEmpty())
        for (int i = 0; i < fileList()->count(); ++i)
            if (fileList()->item(i)->text().compare(m_initFileName, Qt::CaseInsensitive) == 0) {
                fileList()->setCurrentRow(i);
                break;
            }
    mdlFormUtilities::RestoreFormPlacement(this, kPlacementKey);
}

void GetFilesForm::selectFilter(int index)
{
    if (index < 0 || index >= m_patterns.size())
        return;
    m_pattern = m_patterns.at(index);
    fillFiles();
}

void GetFilesForm::SetFolder(const QString &folder)
{
    // The absolute, normalised path is what openFolderEntry needs to find the parent by cutting
    // off the last part.
    m_folder = QDir(folder).absolutePath();
    Drive1->setEditText(QDir::toNativeSeparators(m_folder));
    Dir1->clear();
    Dir1->addItems(FolderLists::FolderEntries(m_folder));
    fillFiles();
}

// Tells whether a file found by fillFiles may be shown. A hidden file needs m_allowSystem, a file
// its owner may not write needs m_allowReadOnly, and one that is both needs both flags.
bool GetFilesForm::listedFile(const QString &path) const
{
    const QFileInfo info(path);
    // the read-only mark of a file is its owner's missing write permission
    if (!m_allowReadOnly && !(info.permissions() & QFileDevice::WriteOwner))
        return false;
    return m_allowSystem || !info.isHidden();
}

void GetFilesForm::fillFiles()
{
    QListWidget *list = fileList();
    list->clear();
    // Patterns match names in any letter case, as the file names of other programs come.
    QDir dir(m_folder);
    dir.setNameFilters(qtPatterns(m_pattern));
    // Hidden and system entries are asked for here and sorted out by listedFile; without these
    // flags m_allowSystem could not bring hidden files into the list.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString &name : dir.entryList())
        if (listedFile(dir.filePath(name)))
            list->addItem(name);
}

void GetFilesForm::openFolderEntry(const QString &name)
{
    // From "/data/in" the parent entry leads to "/data" and the entry "old" to "/data/in/old". At
    // the root "/" the parent is "/" again.
    SetFolder(name == FolderLists::kParentEntry ? QFileInfo(m_folder).path() : QDir(m_folder).filePath(name));
}

// Goes to the root at the given index if it is a readable folder. Otherwise m_folder and the lists
// stay as they were, and the path box, which may already show the failed root, is put back.
void GetFilesForm::SelectDrive(int index)
{
    const QString root = Drive1->itemText(index);
    if (!root.isEmpty() && QFileInfo(root).isDir() && QDir(root).isReadable()) {
        Drive1->setCurrentIndex(index);
        SetFolder(root);
        return;
    }
    MsgBox(QStringLiteral("Устройство не готово !"), MessageSeam::Exclamation);
    const int back = Drive1->findText(QStorageInfo(m_folder).rootPath());
    Drive1->setCurrentIndex(back >= 0 ? back : 0);
    // Has to follow setCurrentIndex, which would overwrite the path with the bare root.
    Drive1->setEditText(QDir::toNativeSeparators(m_folder));
}

bool GetFilesForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the path box opens the folder typed there; it does not confirm the dialog.
    if (watched == Drive1->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openTypedFolder();
            // Consuming the key keeps it from reaching the dialog, where Enter would press the
            // default OK button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A folder that is missing or unreadable only brings the message; the open folder stays and its
// path returns to the box.
void GetFilesForm::openTypedFolder()
{
    const QString typed = QDir::fromNativeSeparators(Drive1->currentText().trimmed());
    if (!typed.isEmpty() && QFileInfo(typed).isDir() && QDir(typed).isReadable()) {
        SetFolder(typed);
        return;
    }
    MsgBox(QStringLiteral("Каталог ") + Drive1->currentText().trimmed() + QStringLiteral(" не найден."),
           MessageSeam::Exclamation);
    Drive1->setEditText(QDir::toNativeSeparators(m_folder));
}

// Collects the result and closes the dialog. With several files allowed, the selected rows are
// taken in list order, not in the order they were clicked. A double click on a file ends up here
// too.
void GetFilesForm::OKButton_Click()
{
    QListWidget *list = fileList();
    m_ok = true;
    m_files.clear();
    const QString folder = zavUtilities::EnsureTrailingBackslash(m_folder);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            m_files << folder + list->item(i)->text();
    // Single choice, or no selected row, falls back to the current row, and to the first row if
    // there is none. Pressing OK at once in a folder listing "a.txt" and "b.txt" thus picks
    // "a.txt". An empty list clears m_ok, so the dialog still closes but GetFiles returns false.
    if (!m_multiSelect || m_files.isEmpty()) {
        if (list->count() == 0) {
            m_ok = false;
        } else {
            if (list->currentRow() < 0)
                list->setCurrentRow(0);
            m_files = QStringList {folder + list->currentItem()->text()};
        }
    }
    accept();
}

// Both accept and reject end here, so the placement is saved either way. Any result but Accepted
// withdraws m_ok, while an accepted one leaves the value set by OKButton_Click.
void GetFilesForm::done(int result)
{
    if (result != QDialog::Accepted)
        m_ok = false;
    mdlFormUtilities::SaveFormPlacement(this, kPlacementKey);
    QDialog::done(result);
}

bool GetFilesForm::GetFiles(QString &InitDir, const QString &DlgTitle, const QString &Filter, bool AllowMultiSelect,
                            bool AllowReadOnly, bool AllowSystem, QStringList &Files, const QString &InitFileName)
{
    GetFilesForm form;
    form.setUp(InitDir, DlgTitle, Filter, AllowMultiSelect, AllowReadOnly, AllowSystem, InitFileName);
    form.Load();
    // The form must be loaded before this point, as the run works on filled lists; m_ok and
    // m_files are read only afterwards.
    DialogSeam::Answerers<GetFilesForm>::run(form);
    if (!form.m_ok || form.m_files.isEmpty())
        return false;
    Files = form.m_files;
    // The caller's variables are written only after the check above, which keeps them unchanged on
    // a cancelled or empty choice.
    InitDir = zavUtilities::DirectoryOfPath(Files.first());
    return true;
}
