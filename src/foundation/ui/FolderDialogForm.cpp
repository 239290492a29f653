/*
 * Lets the user walk the folder tree and returns the folder that is open when OK is pressed. Load
 * finds an existing start folder and fills both lists; from then on every move goes through
 * SetFolder, which keeps m_folder, the list and the caption in step. Set InitDir, sCaption and
 * CheckWrite before ShowModal, and read OK before OutDir, since OutDir holds a folder even after a
 * cancel.
 */
#include "foundation/ui/FolderDialogForm.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FolderLists.h"
#include "foundation/ui/frmAskParams.h"
#include "foundation/ui/mdlFormUtilities.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

const QString kPlacementKey = QStringLiteral("FolderDialogForm");
const QString &kParent = FolderLists::kParentEntry;

// The root already ends in a slash and stays "/" instead of becoming "//".
QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The nearest folder of path that exists (the root at worst).
QString existingFolder(const QString &path)
{
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // Climbs one level at a time: for /a/b/c with only /a present it tries /a/b, then stops at /a.
    // The check for an unchanged parent ends the loop where there is nothing left to climb.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).path();
        if (up == folder)
            break;
        folder = up;
    }
    return QFileInfo(folder).isDir() ? QDir(folder).absolutePath() : QDir::rootPath();
}

// 0 when made, else the system's error number; a name with a folder
// separator, "." or ".." is no name of a new folder.
int makeFolder(const QString &path, const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".")
        || name == kParent)
        return EINVAL;
    // The mode is still narrowed by the process umask. errno is read straight after the failed
    // call, before another call can change it.
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0 ? 0 : errno;
}

} // namespace

FolderDialogForm::FolderDialogForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FolderDialogForm"));
    setModal(true);
    InitDir = zavUtilities::SystemDirectory();
    OutDir = InitDir;
    buildLayout();
}

FolderDialogForm::~FolderDialogForm() = default;

void FolderDialogForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<FolderDialogForm>::install(std::move(answerer));
}

void FolderDialogForm::buildLayout()
{
    auto *layout = new QGridLayout(this);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->installEventFilter(this);
    // Key presses arrive at the list itself but mouse presses at its viewport, so eventFilter has
    // to watch both.
    Dir1->viewport()->installEventFilter(this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    NewButton = new QPushButton(QStringLiteral("Новая"), this);
    NewButton->setObjectName(QStringLiteral("NewButton"));
    for (QPushButton *b : {OKButton, CancelButton, NewButton})
        b->setAutoDefault(false);
    layout->addWidget(Drive1, 0, 0);
    layout->addWidget(Dir1, 1, 0, 4, 1);
    layout->addWidget(OKButton, 0, 1);
    layout->addWidget(CancelButton, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addWidget(NewButton, 4, 1, Qt::AlignBottom);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(NewButton, &QPushButton::clicked, this, [this] { NewButton_Click(); });
    connect(Dir1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { openEntry(item); });
    // activated fires only on a choice by the user, so setCurrentIndex in Load does not run
    // Drive1_Change and throw the start folder away for the drive's root.
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
}

void FolderDialogForm::fillDrives()
{
    Drive1->clear();
    Drive1->addItems(FolderLists::DriveRoots());
}

void FolderDialogForm::Load()
{
    OK = false;
    setWindowTitle(sCaption);
    fillDrives();
    const QString start = existingFolder(InitDir);
    // Looks up the mount point that holds the start folder. If it is not listed, index 0 is used,
    // which DriveRoots always fills with the root folder.
    const int drive = Drive1->findText(QStorageInfo(start).rootPath());
    Drive1->setCurrentIndex(drive >= 0 ? drive : 0);
    SetFolder(start);
    mdlFormUtilities::RestoreFormPlacement(this, kPlacementKey);
}

void FolderDialogForm::ShowModal()
{
    Load();
    DialogSeam::Answerers<FolderDialogForm>::run(*this);
    // done() saves too; this call also covers a run that ends without passing through done().
    mdlFormUtilities::SaveFormPlacement(this, kPlacementKey);
}

// Both accept() and reject() end here, so the placement is kept after OK and after a cancel alike.
void FolderDialogForm::done(int result)
{
    mdlFormUtilities::SaveFormPlacement(this, kPlacementKey);
    QDialog::done(result);
}

void FolderDialogForm::SetFolder(const QString &folder)
{
    // Kept absolute and without a trailing slash, which openEntry needs to find the parent.
    m_folder = QDir(folder).absolutePath();
    Dir1->clear();
    Dir1->addItems(FolderLists::FolderEntries(m_folder));
    // With no current or selected entry, Enter right after a move means OK for the folder just
    // opened.
    Dir1->setCurrentRow(-1);
    Dir1->clearSelection();
    setWindowTitle(sCaption + QStringLiteral(": ") + m_folder);
}

void FolderDialogForm::Drive1_Change()
{
    const QString root = Drive1->currentText();
    // A drive that is gone or unreadable leaves m_folder and the list as they were.
    if (!QFileInfo(root).isDir() || !QDir(root).isReadable()) {
        MsgBox(QStringLiteral("Устройство не готово!"), MessageSeam::Exclamation);
        return;
    }
    SetFolder(root);
}

void FolderDialogForm::openEntry(QListWidgetItem *item)
{
    if (!item)
        return;
    // The text is copied first because SetFolder clears the list and so deletes item.
    const QString name = item->text();
    // From /a/b, ".." leads to /a and an entry c leads to /a/b/c.
    SetFolder(name == kParent ? QFileInfo(m_folder).path() : QDir(m_folder).filePath(name));
}

void FolderDialogForm::Dir1_Enter()
{
    QListWidgetItem *item = Dir1->currentItem();
    // An item can be current, through keyboard focus, without being selected; that counts as
    // nothing chosen.
    if (!item || !item->isSelected())
        OKButton_Click();
    else
        openEntry(item);
}

void FolderDialogForm::NewButton_Click()
{
    QString name;
    if (!InputBox(name, QStringLiteral("Создать новый каталог"), QString(), QStringLiteral("Укажите название каталога"))
        || name.isEmpty())
        return;
    const QString path = QDir(m_folder).filePath(name);
    const QStringList existing = QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : existing) {
        // Compared without regard to case, so "Docs" is refused beside "docs" even where the file
        // system would allow both.
        if (folder.toUpper() == name.toUpper()) {
            MsgBox(QStringLiteral("Каталог ") + path + QStringLiteral(" уже существует!"), MessageSeam::Exclamation);
            return;
        }
    }
    // The list above leaves out hidden folders and plain files, so a clash with one of those shows
    // up here as an error from mkdir.
    const int failure = makeFolder(path, name);
    if (failure != 0) {
        MsgBox(QStringLiteral("Ошибка №") + QString::number(failure) + QStringLiteral(" при создании каталога ") + path
                   + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(failure)),
               MessageSeam::Critical);
        return;
    }
    // Moves into the new folder, so pressing OK next picks it.
    SetFolder(path);
}

void FolderDialogForm::OKButton_Click()
{
    // A folder that fails the check keeps the dialog open, with OK still false.
    if (CheckWrite && !zavUtilities::CheckDirectoryWritable(withSlash(m_folder), true))
        return;
    // The results are set before hide(), because hiding a modal dialog already ends its event
    // loop.
    OK = true;
    OutDir = withSlash(m_folder);
    hide();
    // Lets the window vanish from the screen before control returns to the caller.
    QCoreApplication::processEvents();
    accept();
}

bool FolderDialogForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Dir1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Dir1_Enter();
            return true;
        }
    }
    // A right click on the list acts as the "Новая" button; returning true keeps the press from
    // the list, so the selection does not change.
    if (watched == Dir1->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        NewButton_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Empty arguments keep the form's defaults. CheckWrite stays false here, so a caller that needs a
// writable folder has to check the result itself.
QString FolderDialogForm::pickFolder(const QString &title, const QString &start)
{
    FolderDialogForm form;
    if (!title.isEmpty())
        form.sCaption = title;
    if (!start.isEmpty())
        form.InitDir = start;
    form.ShowModal();
    return form.OK ? form.OutDir : QString();
}
