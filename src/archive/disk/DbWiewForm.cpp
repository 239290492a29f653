/*
 * Shows a DBF file from a chosen folder in an editable grid and writes the edits back to it.
 * Opening a file makes a working DBF, loads it into a table of a scratch database and binds a
 * fresh grid to a recordset over that table. Two work tables take turns, so the previous file's
 * rows are still there while the next file loads and can be saved after the switch. m_shownTable,
 * DiskFileName and m_changed together describe the shown file, so a save has to run before
 * DiskFileName moves on to the new path.
 */
#include "archive/disk/DbWiewForm.h"

#include "archive/dbf/DbfReadMessages.h"
#include "archive/dbf/DbfTables.h"
#include "archive/dbf/DbfUtilities.h"
#include "archive/disk/DiskSetFiles.h"

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/ui/FileChoice.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const char *const kCaption = "Просмотр на диске";
const char *const kFastSearchHint =
    "Для быстрого поиска поля поставьте курсор в список полей и набирайте слово. [Enter] - поиск далее";

// Writes the value straight back, so after the first call the setting exists in the registry with
// its default of false.
bool verifySetting()
{
    clsRegistry registry;
    const QString key = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\Verifying"));
    const bool verify = registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, QStringLiteral("Verify"), false);
    registry.PutBoolean(HKEY_CURRENT_USER, key, QStringLiteral("Verify"), verify);
    return verify;
}

// The file name of a list entry: the text in its last parentheses, if any.
QString entryFileName(const QString &entry)
{
    // The last parentheses are used because a description may contain its own: "Goods (export)
    // (A.DBF)" gives A.DBF. An entry without parentheses is already the file name.
    const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
    const qsizetype close = entry.lastIndexOf(QLatin1Char(')'));
    if (open >= 0 && close > open)
        return entry.mid(open + 1, close - open - 1);
    return entry;
}

} // namespace

void DbWiewForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<DbWiewForm>::install(std::move(answerer));
}

void DbWiewForm::ShowView(QWidget *parent)
{
    DbWiewForm form(parent);
    DialogSeam::Answerers<DbWiewForm>::run(form);
}

// Places controls in a row or column and gives the one at flexIndex the space left by the others.
// With space 300, gap 10 and fixed sizes 20 and 30 around it, the flexible control gets 300 - 30 -
// 40 = 230, and from position 0 they start at 0, 30 and 270.
void DbWiewForm::LayoutControls(bool vertical, int gap, int position, int space, int flexIndex,
                                const QList<QWidget *> &controls)
{
    int flexSize = space;
    for (int i = 0; i < controls.size(); ++i)
        if (i != flexIndex)
            flexSize -= (vertical ? controls.at(i)->height() : controls.at(i)->width()) + gap;
    // With no room left for the flexible control, nothing is moved at all.
    if (flexSize <= 0)
        return;
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *control = controls.at(i);
        const int size = i == flexIndex ? flexSize : (vertical ? control->height() : control->width());
        if (vertical)
            control->setGeometry(control->x(), position, control->width(), size);
        else
            control->setGeometry(position, control->y(), size, control->height());
        position += size + gap;
    }
}

// The text doubles as a marker: OpenSelectedFile compares the current entry with it to tell the
// placeholder from a file.
QString DbWiewForm::emptyFolderEntry()
{
    return QStringLiteral("Каталог не содержит файлов данных");
}

DbWiewForm::DbWiewForm(QWidget *parent)
    : QDialog(parent)
    , m_db(std::make_unique<Database>())
{
    setObjectName(QStringLiteral("DbWiewForm"));
    buildControls();
    Database::Options create;
    create.create = true;
    m_db->open(m_scratchFolder.filePath(QStringLiteral("DBVIEW.db")), create);
    // m_data takes a plain pointer; the form keeps ownership of the database.
    m_data.database = m_db.get();

    QString folder = gDiskPath;
    // The common folder is a fallback, used only when no disk folder is set and gCommonDisk is on.
    if (folder.isEmpty() && gCommonDisk)
        folder = gCommonDiskDir;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        m_folder->setText(folder);
    setWindowTitle(QString::fromUtf8(kCaption));
    m_counter->clear();
    // Comes last because it also opens the first file found, which needs the controls, the
    // database and the folder text.
    FillFileList();
}

DbWiewForm::~DbWiewForm()
{
    // Both are released here, before the members are destroyed, so the recordset goes while its
    // database still exists, and the grid class goes before the recordset.
    m_gridClass.reset();
    m_data.recordset.reset();
}

void DbWiewForm::buildControls()
{
    auto *label = new QLabel(QStringLiteral("Каталог"), this);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("txtDir"));
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setObjectName(QStringLiteral("cmdDir"));
    m_apply = new QPushButton(QStringLiteral("Применить"), this);
    m_apply->setObjectName(QStringLiteral("cmdApply"));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("lstFiles"));
    m_files->setMaximumHeight(120);

    auto *fieldPanel = new QWidget(this);
    auto *fieldLabel = new QLabel(QStringLiteral("Список полей"), fieldPanel);
    m_fields = new QListWidget(fieldPanel);
    m_fields->setObjectName(QStringLiteral("lstFields"));
    auto *fieldLayout = new QVBoxLayout(fieldPanel);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    fieldLayout->addWidget(fieldLabel);
    fieldLayout->addWidget(m_fields);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(fieldPanel);
    // Called once the field panel is in the splitter, since the grid is inserted at index 1, to
    // its right.
    newGrid();

    m_fastSearch = new QLabel(QString::fromUtf8(kFastSearchHint), this);
    m_fastSearch->setObjectName(QStringLiteral("lblFastSearch"));
    m_counter = new QLabel(QStringLiteral("Всего записей"), this);
    m_counter->setObjectName(QStringLiteral("lblCounter"));

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(label);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);
    folderRow->addWidget(m_apply);
    auto *infoRow = new QHBoxLayout;
    infoRow->addWidget(m_fastSearch, 1);
    infoRow->addWidget(m_counter);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(m_files);
    layout->addLayout(infoRow);
    layout->addWidget(m_splitter, 1);
    resize(900, 640);

    connect(m_apply, &QPushButton::clicked, this, &DbWiewForm::FillFileList);
    connect(m_folder, &QLineEdit::returnPressed, this, &DbWiewForm::FillFileList);
    connect(m_browse, &QPushButton::clicked, this, [this] {
        if (zavUtilities::PickFolderIntoControl(m_folder, false))
            FillFileList();
    });
    connect(m_files, &QListWidget::itemClicked, this, [this] { OpenSelectedFile(); });
    // The row number is used directly as the grid column. m_grid is read at the time of the click,
    // because each opened file replaces the grid.
    connect(m_fields, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (m_grid->ColumnCount() > 0)
            m_grid->setCol(m_fields->row(item));
    });
    m_files->installEventFilter(this);
    m_fields->installEventFilter(this);
    m_fastSearch->installEventFilter(this);
}

void DbWiewForm::newGrid()
{
    if (m_grid) {
        // The old grid is detached from m_data before deletion, since m_data outlives it and
        // serves the next grid.
        m_grid->setDataSource(nullptr);
        delete m_grid;
    }
    m_grid = new TDBGrid(m_splitter);
    m_grid->setObjectName(QStringLiteral("tdbgData"));
    m_splitter->insertWidget(1, m_grid);
    m_splitter->setStretchFactor(1, 1);
    // The connections belonged to the deleted grid, so each new one has to be wired again.
    connectGrid();
}

void DbWiewForm::connectGrid()
{
    // Edits, insertions and deletions of rows all end in the one flag that decides whether saving
    // is offered.
    const auto edited = [this] { m_changed = true; };
    connect(m_grid, &TDBGrid::AfterColEdit, this, edited);
    connect(m_grid, &TDBGrid::AfterInsert, this, edited);
    connect(m_grid, &TDBGrid::DataValidate, this, [this](int action, int &) {
        if (action == TDBGrid::kRowsDeleted)
            m_changed = true;
    });
    // Keeps the field list on the grid's column. Setting the current row does not emit
    // itemClicked, so this does not call back into setCol.
    connect(m_grid, &TDBGrid::RowColChange, this, [this](int, int) {
        showCounter();
        if (m_grid->Col() >= 0 && m_grid->Col() < m_fields->count())
            m_fields->setCurrentRow(m_grid->Col());
    });
    // Keys are passed on only while a file is loaded; CloseView clears m_loaded before it asks
    // about saving.
    connect(m_grid, &TDBGrid::KeyPress, this, [this](int &key) {
        if (m_gridClass && m_loaded)
            m_gridClass->OnKeyPressValidate(key);
    });
}

// Gives the name not in use. With nothing shown yet that is VRKEXT, then VRKEX1, then VRKEXT
// again.
QString DbWiewForm::NextWorkTableName() const
{
    return m_shownTable == QLatin1String("VRKEXT") ? QStringLiteral("VRKEX1") : QStringLiteral("VRKEXT");
}

QString DbWiewForm::otherWorkTable() const
{
    return NextWorkTableName();
}

QString DbWiewForm::workFile(const QString &workTable) const
{
    return zavUtilities::EnsureTrailingBackslash(Utilities::SystemDataDirectory()) + gWorkPlace + workTable
           + QStringLiteral(".DBF");
}

void DbWiewForm::FillFileList()
{
    m_files->clear();
    const QString folder = m_folder->text().trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QDir dir(folder);
    // Upper-case names already shown. A file that belongs to several journals' sets appears once,
    // under the first description, and is left out of the plain *.dbf entries below.
    QStringList listed;
    // The files of every journal's set first, journal by journal, under their descriptions.
    for (int journal : DiskSetFiles::Journals()) {
        const QList<DiskSetFiles::FileInfo> set = DiskSetFiles::JournalFiles(journal);
        for (int i = 1; i < set.size(); ++i) {
            if (set[i].defName.isEmpty())
                continue;
            const QString found = zavUtilities::FindFileNoCase(dir.path(), set[i].fileName());
            if (found.isEmpty() || listed.contains(QFileInfo(found).fileName().toUpper()))
                continue;
            m_files->addItem(set[i].docName + QStringLiteral(" (") + QFileInfo(found).fileName() + QLatin1Char(')'));
            listed << QFileInfo(found).fileName().toUpper();
        }
    }
    QStringList others = dir.entryList({QStringLiteral("*.dbf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : std::as_const(others))
        if (!listed.contains(name.toUpper()))
            m_files->addItem(name.toUpper() == name ? name : name.toUpper());
    QApplication::restoreOverrideCursor();
    // The placeholder is not opened, so whatever the grid showed before stays there.
    if (m_files->count() == 0) {
        m_files->addItem(emptyFolderEntry());
        return;
    }
    m_files->setCurrentRow(0);
    OpenSelectedFile();
}

// A missing file fails without a message here; the caller reports the read error in either case.
bool DbWiewForm::CanReadFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::PermissionsError || file.error() == QFileDevice::OpenError)
            MsgBox(QStringLiteral("В данный момент файл : ") + path + QStringLiteral(" занят другим приложением."),
                   MessageSeam::Information);
        else
            MsgBox(file.errorString(), MessageSeam::Exclamation);
        return false;
    }
    if (verifySetting()) {
        char buffer[65536];
        while (file.read(buffer, sizeof buffer) > 0) {
        }
    }
    return true;
}

// Only asks and prepares: the caller does the saving. The default button is No.
bool DbWiewForm::askToSave()
{
    const int answer = MsgBox(QStringLiteral("Сохранить изменения в файле на диске ?"),
                              MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2);
    if (answer != MessageSeam::Yes)
        return false;
    // Pushes the row still being edited in the grid into the recordset; without this the last edit
    // would be absent from the table that gets saved.
    if (m_gridClass && m_data.recordset && m_data.recordset->recordCount() > 0)
        m_gridClass->UpdateRecord();
    return true;
}

void DbWiewForm::OpenSelectedFile()
{
    QListWidgetItem *item = m_files->currentItem();
    if (item && item->text() == emptyFolderEntry())
        return;
    if (!item) {
        MsgBox(QStringLiteral("Не выбран файл"), MessageSeam::Exclamation);
        return;
    }
    const QString path = zavUtilities::EnsureTrailingBackslash(m_folder->text().trimmed()) + entryFileName(item->text());
    // Leaving here touches neither the grid nor m_changed, so unsaved edits of the shown file
    // remain pending.
    if (!CanReadFile(path)) {
        m_fields->clear();
        MsgBox(QStringLiteral("Ошибка при чтении файла ") + path, MessageSeam::Exclamation);
        setWindowTitle(QString::fromUtf8(kCaption));
        return;
    }
    // Asked before the switch, because storing the current row needs the old grid class and
    // recordset, which ViewFromDisk replaces.
    const bool save = m_changed && askToSave();
    // Remembered now, as a successful ViewFromDisk sets m_shownTable to the new table.
    const QString previousTable = m_shownTable;
    // After a failed load and the answer No, m_changed stays set, so the question comes again at
    // the next file or on closing.
    if (!ViewFromDisk(path)) {
        // The grid still shows the previous file: its edits are saved from there.
        if (save)
            SaveChangesToFile(previousTable);
        return;
    }
    // DiskFileName still holds the previous path here. Assigning the new one first would write the
    // old file's edits into the new file.
    if (save && !previousTable.isEmpty())
        SaveChangesToFile(previousTable);
    DiskFileName = path;
    setWindowTitle(QString::fromUtf8(kCaption) + QStringLiteral(": ") + path);
    m_changed = false;
}

// Everything that can fail comes before the old grid is dropped. A false result therefore leaves
// the previous file, its table name and its recordset in place.
bool DbWiewForm::ViewFromDisk(const QString &path)
{
    const QString table = NextWorkTableName();
    const QString file = workFile(table);
    // A leftover work file that cannot be opened for writing, for instance because another program
    // holds it, ends the attempt before anything is copied over it.
    if (QFile::exists(file)) {
        QFile probe(file);
        if (!probe.open(QIODevice::ReadWrite))
            return false;
    }
    // What the file holds that cannot be read as it stands is listed once it is read.
    DbfReadMessages::Collector messages;
    const bool loaded = DbfUtilities::MakeWorkingDbf(path, file) && DbfTables::LoadDbfIntoTable(*m_db, table, file, path);
    // Shown even when loading failed, since the collected messages may explain why.
    messages.show(QStringLiteral("Просмотр на диске: ") + path);
    if (!loaded)
        return false;
    auto recordset = Recordset::open(*m_db, QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']'));
    if (!recordset || !recordset->isOpen()) {
        MsgBox(QStringLiteral("Ошибка в ViewFromDisk. ") + QStringLiteral("Рабочая таблица не открыта."),
               MessageSeam::Exclamation);
        return false;
    }
    // The grid class was created on the old grid, so it has to go before newGrid deletes that
    // grid.
    m_gridClass.reset();
    newGrid(); // a file's columns are its own
    // The old recordset is released by this assignment, after newGrid has detached the grid that
    // was reading it.
    m_data.recordset = std::move(recordset);
    m_data.recordSource = table;
    m_shownTable = table;
    m_grid->setDataSource(&m_data);
    for (const QString &name : m_data.recordset->fieldNames())
        m_grid->addColumn(name, name);
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);
    if (m_grid->DataSource())
        Utilities::TranslateGridCaptions(*m_grid, *m_grid->DataSource(), QFileInfo(path).fileName());
    // Created once the grid has its data and columns; the validation is connected after Create has
    // given it the grid.
    m_gridClass = std::make_unique<MainGridClass>();
    m_gridClass->Create(m_grid, this, &m_data);
    m_gridClass->ConnectValidation();
    showCounter();
    // Has to follow the caption translation, because the list copies the captions the grid shows.
    fillFieldList();
    m_loaded = true;
    return true;
}

void DbWiewForm::showCounter()
{
    if (!m_data.recordset)
        return;
    const int count = m_data.recordset->recordCount();
    if (count == 0) {
        m_counter->setText(QStringLiteral("Файл не содержит записей"));
        return;
    }
    // Row is zero-based, and a negative row counts as the first. The later minimum covers a row
    // past the last record: row 5 of 5 records gives position 6 and is shown as 5.
    const int position = std::max(0, m_grid->Row()) + 1;
    m_counter->setText(QStringLiteral("Запись ") + QString::number(std::min(position, count)) + QStringLiteral(" : Всего ")
                       + QString::number(count));
}

// List row i stands for grid column i; clicks, the search and the column tracking all rely on
// this.
void DbWiewForm::fillFieldList()
{
    m_fields->clear();
    for (int i = 0; i < m_grid->ColumnCount(); ++i)
        m_fields->addItem(m_grid->Columns(i).Caption());
    if (m_fields->count() > 0)
        m_fields->setCurrentRow(0);
}

void DbWiewForm::SaveChangesToFile(const QString &workTable)
{
    // Without a name the table not on show is taken, which after a switch is the previous file's.
    const QString table = workTable.isEmpty() ? otherWorkTable() : workTable;
    if (DiskFileName.isEmpty() || !m_changed)
        return;
    const QString file = workFile(table);
    // Two steps: the table goes into its work DBF, then JoinLongFields carries that into the file
    // on disk. If the first step fails, the second does not run.
    if (!DbfTables::SaveTableToDbf(*m_db, table, file, file) || !DbfUtilities::JoinLongFields(file, DiskFileName))
        MsgBox(QStringLiteral("Ошибка при сохранении изменений в файле."), MessageSeam::Exclamation);
    m_changed = false;
}

// An empty folder box leaves the remembered path as it was.
void DbWiewForm::storeFolder()
{
    const QString folder = m_folder->text().trimmed();
    if (!folder.isEmpty())
        gDiskPath = zavUtilities::EnsureTrailingBackslash(folder);
}

void DbWiewForm::CloseView()
{
    m_loaded = false;
    // Asked while the grid class still exists, as a Yes has it store the current row. The saving
    // itself waits until the window is hidden.
    const bool save = m_changed && askToSave();
    hide();
    if (save)
        SaveChangesToFile(m_shownTable);
    // Declined edits are dropped here, so closing again does not repeat the question.
    m_changed = false;
    storeFolder();
    m_gridClass.reset();
}

// Closing cannot be cancelled: the answer No skips the save, but the window still closes.
void DbWiewForm::closeEvent(QCloseEvent *event)
{
    CloseView();
    event->accept();
}

bool DbWiewForm::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the hint moves the focus to the field list, where typed keys are taken as search
    // text.
    if (watched == m_fastSearch && event->type() == QEvent::MouseButtonPress) {
        m_fields->setFocus();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Consumed here so that Enter opens the file and does not go on to the dialog's own key
    // handling.
    if (watched == m_files && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        OpenSelectedFile();
        return true;
    }
    if (watched == m_fields) {
        // Codes up to 32 are excluded, so a space goes to the list itself. Backspace and Enter
        // produce control characters, which is why they are tested by key code below.
        const bool printable = !key->text().isEmpty() && key->text().at(0).unicode() > 32;
        if (printable || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter) {
            fieldSearchKey(key->key(), key->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DbWiewForm::fieldSearchKey(int key, const QString &text)
{
    // The first key starts from empty text, and from then on the label shows the typed text in
    // place of the hint.
    if (!m_searching) {
        m_searching = true;
        m_searchText.clear();
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter keeps the text and looks from the row after the current one, which steps through
        // repeated matches.
        const int current = m_fields->currentRow();
        if (current < m_fields->count() - 2)
            searchField(current + 1);
    } else {
        if (key == Qt::Key_Backspace)
            m_searchText.chop(1);
        else
            m_searchText += text;
        // Changed text is searched from the top again, so a longer word may still match the row
        // already selected.
        searchField(0);
    }
    m_fastSearch->setText(m_searchText);
}

// Finds the text anywhere in a caption, ignoring case, and selects both the list row and the grid
// column. From row 3 the first pass covers 3 to the end and the second begins at 0, so the search
// wraps around; without a match the selection stays.
void DbWiewForm::searchField(int start)
{
    if (m_searchText.isEmpty())
        return;
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = start; row < m_fields->count(); ++row) {
            if (m_fields->item(row)->text().contains(m_searchText, Qt::CaseInsensitive)) {
                m_fields->setCurrentRow(row);
                if (m_grid->ColumnCount() > row)
                    m_grid->setCol(row);
                return;
            }
        }
        // A pass that began at row 0 has already covered the whole list, so a second one would
        // find nothing new.
        if (start == 0)
            return;
        start = 0;
    }
}
