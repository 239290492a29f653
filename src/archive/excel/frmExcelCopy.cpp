/*
 * Dialog that loads an Excel workbook, shows a sheet in a grid and copies marked rows into a
 * target table by a saved scheme of column-to-field links. Control runs from ChooseFile through
 * OpenWorkbook to ShowSheet, which builds the recordset and a new grid, and then to CopyRows,
 * which reloads the chosen scheme and hands over to TransferRows. Schemes live in the registry;
 * m_links holds the working copy that the settings panel edits. m_workbook, m_columns and m_data
 * describe the shown sheet and are replaced together with it.
 */
#include "archive/excel/frmExcelCopy.h"

#include "archive/chooser/GetFilesForm.h"
#include "archive/excel/ExcelSchemes.h"
#include "foundation/db/Database.h"
#include "foundation/db/TempDatabase.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/system/ProgramTitle.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/frmAskParams.h"

#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ExcelCopy;
using MessageSeam::Button;
using MessageSeam::Style;

namespace {

const QString kNoFile = QStringLiteral("Файл не выбран");
const QString kNoSchemes = QStringLiteral("Нет схем");
const QString kSheetUnreadable = QStringLiteral("Невозможно отобразить выбранный лист, поскольку ");
const QString kCopyLess
    = QStringLiteral("Попробуйте скопировать в чистый лист только ту часть данных, которую планируете загружать.");

frmExcelCopy::NameAsker &nameAsker()
{
    // One asker for the whole program, created on first use. It is empty until setNameAsker
    // installs one, and then it replaces the input box in askName.
    static frmExcelCopy::NameAsker asker;
    return asker;
}

std::optional<QString> askName(const QString &prompt, const QString &proposed)
{
    // An empty optional means the question was cancelled, which callers treat like a blank name:
    // nothing changes.
    if (nameAsker())
        return nameAsker()(prompt, proposed);
    QString value = proposed;
    if (!InputBox(value, ProgramTitle(), prompt, QString()))
        return std::nullopt;
    return value;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QString parentCaption(const QObject *parentForm)
{
    const auto *widget = qobject_cast<const QWidget *>(parentForm);
    return widget ? widget->windowTitle() : QString();
}

bool isWorkbookName(const QString &path)
{
    // The check looks at the last suffix in any letter case, so "Report.xlsx" and "OLD.XLS" pass
    // while "data.csv" and "book.xlsm" do not.
    const QString suffix = QFileInfo(path).suffix().toUpper();
    return suffix == QLatin1String("XLS") || suffix == QLatin1String("XLSX");
}

} // namespace

frmExcelCopy::frmExcelCopy(const ExcelTarget &target, QWidget *parent) : QDialog(parent), m_target(target)
{
    setObjectName(QStringLiteral("frmExcelCopy"));
    // The order matters: the widgets must exist before they are filled, old settings are converted
    // before the scheme list is read, and the list must be loaded before EnableFileCommands asks
    // whether it holds schemes.
    buildLayout();
    ConvertSettingsToNewFormat(Registry());
    setWindowTitle(QStringLiteral("Копирование из Excel") + DestinationTitle(target.parentForm));
    lblFields->setText(target.parentForm ? parentCaption(target.parentForm) : QStringLiteral("Поля в документе:"));
    FillTargetFields();
    LoadSchemeList(LastScheme(Registry(), m_target.table));
    tabSheets->hide();
    EnableFileCommands(false);
}

frmExcelCopy::~frmExcelCopy()
{
    // The recordset lives over the scratch database, so it goes first. The database is closed just
    // when this dialog has opened it, which happens with the first sheet shown.
    m_data.recordset.reset();
    if (m_data.database)
        TempDatabase::CloseTempDatabase();
}

QString frmExcelCopy::DestinationTitle(const QObject *parentForm)
{
    if (!parentForm)
        return QString();
    return QStringLiteral(" в таблицу ") + QLatin1Char('"') + parentCaption(parentForm) + QLatin1Char('"');
}

bool frmExcelCopy::CopyData(const ExcelTarget &target)
{
    // The target is checked before the dialog exists, because the code behind its buttons uses
    // outRs without a test of its own.
    const QString missing = CheckDestination(target);
    if (!missing.isEmpty()) {
        MsgBox(missing, Style::Critical);
        return false;
    }
    frmExcelCopy dialog(target, qobject_cast<QWidget *>(target.parentForm));
    DialogSeam::Answerers<frmExcelCopy>::run(dialog);
    ErrorHandle::ShowPendingError(QStringLiteral("CopyData"));
    // True when at least one row was added while the dialog was open, however it was closed.
    return dialog.copied();
}

void frmExcelCopy::setNameAsker(NameAsker asker) { nameAsker() = std::move(asker); }
void frmExcelCopy::setAnswerer(Answerer answerer) { DialogSeam::Answerers<frmExcelCopy>::install(std::move(answerer)); }

// ---- layout -------------------------------------------------------------------

void frmExcelCopy::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    m_topPanel = buildTopPanel();
    layout->addWidget(m_topPanel);
    m_splitter = new QSplitter(Qt::Vertical, this);
    grdExcel = new TDBGrid(m_splitter);
    grdExcel->setObjectName(QStringLiteral("grdExcel"));
    grdExcel->setAllowUpdate(false);
    grdExcel->setAllowAddNew(false);
    grdExcel->setContextMenuPolicy(Qt::CustomContextMenu);
    // The handler reads mnuService when the menu is requested, so it doesn't matter that the menu
    // is built further down.
    connect(grdExcel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { mnuService->popup(grdExcel->viewport()->mapToGlobal(at)); });
    picSettings = buildSettingsPanel();
    m_splitter->addWidget(grdExcel);
    m_splitter->addWidget(picSettings);
    picSettings->hide();
    layout->addWidget(m_splitter, 1);
    m_bottomPanel = buildBottomPanel();
    layout->addWidget(m_bottomPanel);
    buildServiceMenu();
    resize(900, 600);
}

QWidget *frmExcelCopy::buildTopPanel()
{
    auto *panel = new QWidget(this);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto *fileRow = new QHBoxLayout;
    cmdFile = button("cmdFile", QStringLiteral("Выбрать файл..."), panel);
    lblFile = new QLabel(kNoFile, panel);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    fileRow->addWidget(cmdFile);
    fileRow->addWidget(lblFile, 1);
    v->addLayout(fileRow);
    tabSheets = new QTabBar(panel);
    tabSheets->setObjectName(QStringLiteral("tabSheets"));
    v->addWidget(tabSheets);
    auto *schemeRow = new QHBoxLayout;
    schemeRow->addWidget(new QLabel(QStringLiteral("Схемы настроек"), panel));
    cboSchemes = new QComboBox(panel);
    cboSchemes->setObjectName(QStringLiteral("cboSchemes"));
    schemeRow->addWidget(cboSchemes, 1);
    cmdAddScheme = button("cmdAddScheme", QStringLiteral("Добавить схему"), panel);
    cmdEditScheme = button("cmdEditScheme", QStringLiteral("Изменить"), panel);
    cmdRenameScheme = button("cmdRenameScheme", QStringLiteral("Переименовать"), panel);
    cmdDeleteScheme = button("cmdDeleteScheme", QStringLiteral("Удалить"), panel);
    for (QPushButton *b : {cmdAddScheme, cmdEditScheme, cmdRenameScheme, cmdDeleteScheme})
        schemeRow->addWidget(b);
    v->addLayout(schemeRow);
    connect(cmdFile, &QPushButton::clicked, this, &frmExcelCopy::ChooseFile);
    // Picking a tab shows its sheet. OpenWorkbook blocks this signal while it adds the tabs.
    connect(tabSheets, &QTabBar::currentChanged, this, &frmExcelCopy::ShowSheet);
    connect(cmdAddScheme, &QPushButton::clicked, this, &frmExcelCopy::AddScheme);
    connect(cmdEditScheme, &QPushButton::clicked, this, &frmExcelCopy::EditScheme);
    connect(cmdRenameScheme, &QPushButton::clicked, this, &frmExcelCopy::RenameScheme);
    connect(cmdDeleteScheme, &QPushButton::clicked, this, &frmExcelCopy::DeleteScheme);
    return panel;
}

QWidget *frmExcelCopy::buildBottomPanel()
{
    auto *panel = new QWidget(this);
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    cmdSelectAll = button("cmdSelectAll", QStringLiteral("Выделить все"), panel);
    cmdOverwrite = button("cmdOverwrite", QStringLiteral("Перезаписать"), panel);
    cmdAppend = button("cmdAppend", QStringLiteral("Добавить"), panel);
    cmdClose = button("cmdClose", QStringLiteral("Закрыть"), panel);
    h->addWidget(cmdSelectAll);
    h->addStretch(1);
    for (QPushButton *b : {cmdOverwrite, cmdAppend, cmdClose})
        h->addWidget(b);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmExcelCopy::SelectAllRows);
    // Both copy buttons share CopyRows; the flag decides whether the old rows are removed first.
    connect(cmdOverwrite, &QPushButton::clicked, this, [this] { CopyRows(true); });
    connect(cmdAppend, &QPushButton::clicked, this, [this] { CopyRows(false); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    return panel;
}

QWidget *frmExcelCopy::buildSettingsPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("picSettings"));
    auto *v = new QVBoxLayout(panel);
    auto *lists = new QHBoxLayout;
    // Puts a caption above a list as one of three equal columns, and hands the created label back
    // through the reference so that its text can be changed later.
    const auto column = [&](QLabel *&label, const QString &caption, QWidget *list) {
        auto *c = new QVBoxLayout;
        label = new QLabel(caption, panel);
        c->addWidget(label);
        c->addWidget(list, 1);
        lists->addLayout(c, 1);
    };
    lstExcelColumns = new QListWidget(panel);
    lstExcelColumns->setObjectName(QStringLiteral("lstExcelColumns"));
    lstFields = new QListWidget(panel);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    lvLinks = new QTreeWidget(panel);
    lvLinks->setObjectName(QStringLiteral("lvLinks"));
    lvLinks->setColumnCount(2);
    lvLinks->setHeaderLabels({QStringLiteral("Столбец в Excel"), QStringLiteral("Поле в документе")});
    lvLinks->setRootIsDecorated(false);
    column(lblExcelColumns, QStringLiteral("Столбцы в Excel:"), lstExcelColumns);
    column(lblFields, QStringLiteral("Поля в документе:"), lstFields);
    QLabel *linksLabel = nullptr;
    column(linksLabel, QStringLiteral("Установленные связи:"), lvLinks);
    v->addLayout(lists, 1);
    auto *hints = new QHBoxLayout;
    auto *hint = new QLabel(QStringLiteral("Выберите столбец (в списке или таблице наверху) и перетащите его в список "
                                           "справа ИЛИ просто щелкните 2 раза по списку справа"),
                            panel);
    hint->setWordWrap(true);
    hints->addWidget(hint, 2);
    hints->addWidget(new QLabel(QStringLiteral("Двойной щелчок или клавиша Del - удалить связь"), panel), 1);
    v->addLayout(hints);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSettingsOK = button("cmdSettingsOK", QStringLiteral("OK"), panel);
    cmdSettingsCancel = button("cmdSettingsCancel", QStringLiteral("Отмена"), panel);
    buttons->addWidget(cmdSettingsOK);
    buttons->addWidget(cmdSettingsCancel);
    v->addLayout(buttons);
    lstExcelColumns->setDragEnabled(true);
    lstExcelColumns->setDragDropMode(QAbstractItemView::DragOnly);
    // Item views receive mouse and drop events on their viewport, so the filter is installed there
    // and not on the list itself.
    lstExcelColumns->viewport()->installEventFilter(this);
    lstFields->setAcceptDrops(true);
    lstFields->viewport()->setAcceptDrops(true);
    lstFields->viewport()->installEventFilter(this);
    connect(lstFields, &QListWidget::itemDoubleClicked, this, &frmExcelCopy::AddSelectedLink);
    connect(lvLinks, &QTreeWidget::itemDoubleClicked, this, &frmExcelCopy::RemoveSelectedLink);
    connect(cmdSettingsOK, &QPushButton::clicked, this, &frmExcelCopy::SettingsOK);
    // Cancel closes the panel without saving. The edits remain in m_links for the moment, but
    // EditScheme and CopyRows load the scheme again before they use it, and AddScheme empties the
    // links.
    connect(cmdSettingsCancel, &QPushButton::clicked, this, [this] { ShowSettings(false); });
    return panel;
}

void frmExcelCopy::buildServiceMenu()
{
    mnuService = new QMenu(QStringLiteral("Сервис"), this);
    mnuService->setObjectName(QStringLiteral("mnuService"));
    // Wraps a command so that it does nothing without a loaded, non-empty sheet. The test runs
    // when the command is chosen, not while the menu is built.
    const auto withRows = [this](const std::function<void()> &f) {
        return [this, f] {
            if (m_data.recordset && !m_data.recordset->isEmpty())
                f();
        };
    };
    // Keep this action first: EnableFileCommands switches the actions from index 1 on, and
    // choosing a file has to remain possible when no sheet is open.
    mnuService->addAction(QStringLiteral("Выбрать файл"), this, &frmExcelCopy::ChooseFile);
    QAction *find = mnuService->addAction(QStringLiteral("Поиск"), this, withRows([this] {
        mdlGrid::ShowColumnFindFilter(this, *grdExcel, &m_data, false);
    }));
    find->setShortcut(Qt::Key_F3);
    mnuService->addAction(QStringLiteral("Фильтр"), this, withRows([this] {
        mdlGrid::ShowColumnFindFilter(this, *grdExcel, &m_data, true);
    }));
    // Removing the filter rebuilds the recordset from the workbook held in memory, which also
    // drops any sorting and the row marks.
    mnuService->addAction(QStringLiteral("Снять фильтр"), this, withRows([this] { ReloadSheet(); }));
    QMenu *sort = mnuService->addMenu(QStringLiteral("Сортировка"));
    sort->addAction(QStringLiteral("По возрастанию"), this, withRows([this] {
        mdlGrid::SortGrid(true, this, m_data, *grdExcel, QStringLiteral("EXCEL"), false);
    }));
    sort->addAction(QStringLiteral("По убыванию"), this, withRows([this] {
        mdlGrid::SortGrid(false, this, m_data, *grdExcel, QStringLiteral("EXCEL"), false);
    }));
}

// ---- target fields and schemes -------------------------------------------------

void frmExcelCopy::FillTargetFields()
{
    if (!m_target.db)
        return;
    // The list is filled in the order of m_links, so a row number in lstFields is also an index
    // into m_links. AddSelectedLink depends on this; sorting the list would link the wrong field.
    m_links = ExcelCopy::FillTargetFields(*m_target.db, m_target.table, m_target.excludedFields,
                                          m_target.includedFields, m_target.fieldsDsc);
    lstFields->clear();
    for (const ExcelLinkEntry &entry : m_links)
        lstFields->addItem(entry.description);
    if (lstFields->count() > 0)
        lstFields->setCurrentRow(0);
}

void frmExcelCopy::LoadSchemeList(const QString &select)
{
    cboSchemes->clear();
    const QStringList names = SchemeNames(Registry(), m_target.table);
    const bool any = !names.isEmpty();
    if (any)
        cboSchemes->addItems(names);
    else
        cboSchemes->addItem(kNoSchemes);
    // The enabled state doubles as a flag: a disabled box holds the placeholder and not a scheme,
    // and schemesListed reads it that way.
    cboSchemes->setEnabled(any);
    cmdDeleteScheme->setEnabled(any);
    cmdRenameScheme->setEnabled(any);
    cmdEditScheme->setEnabled(any && m_enabled);
    // A name that isn't found, such as a deleted scheme, gives -1 and falls back to the first
    // entry.
    const int at = any ? int(names.indexOf(select)) : -1;
    cboSchemes->setCurrentIndex(at >= 0 ? at : 0);
}

// The list holds schemes (not the entry "Нет схем"), whether or not its panel is enabled now.
bool frmExcelCopy::schemesListed() const { return cboSchemes->isEnabledTo(m_topPanel); }

QString frmExcelCopy::selectedScheme() const
{
    // The placeholder text must not be taken for a scheme name, so without schemes the result is
    // empty. RenameScheme and DeleteScheme stop on that.
    return schemesListed() ? cboSchemes->currentText() : QString();
}

QStringList frmExcelCopy::sheetColumnNames() const { return m_columns.names; }

bool frmExcelCopy::LoadScheme()
{
    // Without a sheet there are no columns to compare the links with.
    if (!m_data.recordset)
        return false;
    ExcelCopy::LoadScheme(Registry(), m_target.table, selectedScheme(), m_links);
    return MarkPresentColumns(m_links, sheetColumnNames()).anyPresent;
}

void frmExcelCopy::AddScheme()
{
    if (!m_enabled)
        return;
    QStringList taken;
    // The loop doesn't run when the list shows the placeholder, so that text is not counted as a
    // taken name.
    for (int i = 0; schemesListed() && i < cboSchemes->count(); ++i)
        taken << cboSchemes->itemText(i);
    const QString proposed = ProposedSchemeName(tabSheets->tabText(tabSheets->currentIndex()), m_workbookPath, taken);
    const std::optional<QString> name = askName(QStringLiteral("Имя новой схемы настроек"), proposed);
    if (!name || name->trimmed().isEmpty())
        return;
    if (taken.contains(*name)) {
        MsgBox(QStringLiteral("Схема с именем ") + *name + QStringLiteral(" уже присутствует в списке."),
               Style::Exclamation);
        return;
    }
    if (!IsValidKeyName(*name)) {
        MsgBox(QStringLiteral("Имя схемы не может содержать символы \"\\\" и \"/\"."), Style::Exclamation);
        return;
    }
    // The placeholder goes before the first real name is added.
    if (!schemesListed())
        cboSchemes->clear();
    // Enabling the box makes schemesListed true, so SettingsOK can obtain the new name from
    // selectedScheme.
    cboSchemes->setEnabled(true);
    // The scheme exists just in this list until SettingsOK saves it. On Cancel, ShowSettings reads
    // the names from the registry again and the new one disappears.
    cboSchemes->addItem(*name);
    cboSchemes->setCurrentIndex(cboSchemes->count() - 1);
    // A new scheme starts without links. The entries themselves stay, since they stand for the
    // target's fields.
    for (ExcelLinkEntry &entry : m_links) {
        entry.columns.clear();
        entry.states.clear();
    }
    ShowSettings(true);
    RefreshLinks();
}

void frmExcelCopy::EditScheme()
{
    if (!m_enabled || !schemesListed())
        return;
    // Loads the stored links, so edits left over from a cancelled session don't show up.
    LoadScheme();
    ShowSettings(true);
    RefreshLinks();
    // The columns are marked again because LoadScheme reports whether any column is present, while
    // the warning depends on whether all of them are.
    if (!MarkPresentColumns(m_links, sheetColumnNames()).allPresent)
        MsgBox(QStringLiteral("В данном файле отсутствуют некоторые поля выбранной схемы.") + QLatin1Char(' ')
                   + QStringLiteral("Они отмечены красным значком в списке связей."),
               Style::Exclamation);
}

void frmExcelCopy::RenameScheme()
{
    const QString current = selectedScheme();
    if (current.isEmpty())
        return;
    const std::optional<QString> name = askName(QStringLiteral("Новое имя схемы настроек"), current);
    if (!name || name->trimmed().isEmpty() || *name == current)
        return;
    // Scheme names are used as registry key names, where a backslash separates the levels of a
    // path.
    if (!IsValidKeyName(*name)) {
        MsgBox(QStringLiteral("Имя схемы не может содержать символы \"\\\" и \"/\"."), Style::Exclamation);
        return;
    }
    Registry().RenameKey(HKEY_CURRENT_USER, SchemeKey(m_target.table, current), *name);
    // The list is read again with the new name selected, so the user stays on the same scheme.
    LoadSchemeList(*name);
}

void frmExcelCopy::DeleteScheme()
{
    const QString current = selectedScheme();
    if (current.isEmpty())
        return;
    if (MsgBox(QStringLiteral("Удалить схему ") + current + QStringLiteral(" ?"), Style::YesNo | Style::Question)
        != Button::Yes)
        return;
    Registry().DeleteKey(HKEY_CURRENT_USER, SchemeKey(m_target.table, current));
    LoadSchemeList();
}

// ---- settings panel ------------------------------------------------------------

void frmExcelCopy::ShowSettings(bool visible)
{
    // While links are edited, the file, scheme and copy controls are locked, so the sheet and the
    // selected scheme can't change underneath the panel.
    m_topPanel->setEnabled(!visible);
    m_bottomPanel->setEnabled(!visible);
    picSettings->setVisible(visible);
    mnuService->setEnabled(!visible);
    if (!visible) {
        // The selection is taken before the list is rebuilt, and the scheme is selected again if
        // it is among the stored ones.
        const QString scheme = selectedScheme();
        LoadSchemeList(scheme);
        return;
    }
    lstExcelColumns->clear();
    // The list follows the sheet's column order, so its row number is also the grid's column
    // number, which DropColumn relies on.
    lstExcelColumns->addItems(sheetColumnNames());
    if (lstExcelColumns->count() > 0)
        lstExcelColumns->setCurrentRow(0);
}

void frmExcelCopy::AddSelectedLink()
{
    const int field = lstFields->currentRow();
    QListWidgetItem *column = lstExcelColumns->currentItem();
    // Nothing is linked unless both lists have a current entry. The bounds check protects the
    // index into m_links.
    if (field < 0 || field >= int(m_links.size()) || !column)
        return;
    if (AddLink(m_links[size_t(field)], column->text()))
        RefreshLinks();
}

void frmExcelCopy::RemoveSelectedLink()
{
    QTreeWidgetItem *item = lvLinks->currentItem();
    if (!item)
        return;
    // The link is found by its two visible texts, the field description in column 1 and the Excel
    // column in column 0.
    if (RemoveLink(m_links, item->text(1), item->text(0)))
        RefreshLinks();
}

void frmExcelCopy::RefreshLinks()
{
    lvLinks->clear();
    // Each link gets a line of its own, so a field fed by two columns appears twice.
    for (const ExcelLinkEntry &entry : m_links)
        for (qsizetype i = 0; i < entry.columns.size(); ++i) {
            auto *item = new QTreeWidgetItem(lvLinks, {entry.columns.at(i), entry.description});
            // State "0" is a column the open sheet doesn't have; its name is drawn in red.
            if (entry.states.value(i) == QLatin1String("0"))
                item->setForeground(0, Qt::red);
        }
    if (lvLinks->topLevelItemCount() > 0)
        lvLinks->setCurrentItem(lvLinks->topLevelItem(0));
    // Each column takes half the width less 50 pixels: a list 400 wide gives 150 and 150. At 101
    // or less the result isn't positive and the widths stay as they are.
    const int half = lvLinks->width() / 2 - 50;
    if (half > 0) {
        lvLinks->setColumnWidth(0, half);
        lvLinks->setColumnWidth(1, half);
    }
}

void frmExcelCopy::SettingsOK()
{
    bool anyLink = false;
    // Without a single link there is nothing to save, so the question is left out and the panel
    // just closes.
    for (const ExcelLinkEntry &entry : m_links)
        anyLink = anyLink || !entry.columns.isEmpty();
    if (anyLink && MsgBox(QStringLiteral("Сохранить настройки?"), Style::YesNo | Style::Question) == Button::Yes)
        SaveScheme(Registry(), m_target.table, selectedScheme(), m_links);
    ShowSettings(false);
}

bool frmExcelCopy::DropColumn(const QString &dragText, const QPoint &at)
{
    QListWidgetItem *field = lstFields->itemAt(at);
    if (!field || !picSettings->isVisible())
        return false;
    // The dragged text carries the column number after a five-character prefix: "List_3" and
    // "Grid_3" both give column 3. Any other text leaves ok false and is refused, as is a number
    // outside the list.
    bool ok = false;
    int column = -1;
    if (dragText.startsWith(QLatin1String("List_")))
        column = dragText.mid(5).toInt(&ok);
    else if (dragText.startsWith(QLatin1String("Grid_")))
        column = dragText.mid(5).toInt(&ok);
    if (!ok || column < 0 || column >= lstExcelColumns->count())
        return false;
    // AddSelectedLink works from the current entries of both lists, so the dropped pair is
    // selected first. The grid moves to the same column to stay in step.
    lstFields->setCurrentItem(field);
    lstExcelColumns->setCurrentRow(column);
    grdExcel->setCol(column);
    AddSelectedLink();
    return true;
}

bool frmExcelCopy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstExcelColumns->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        // The drag starts on the press itself, without waiting for the mouse to move. The event is
        // then consumed, so the list never selects the item on its own and it has to be made
        // current here.
        if (QListWidgetItem *item = lstExcelColumns->itemAt(press->position().toPoint())) {
            lstExcelColumns->setCurrentItem(item);
            auto *drag = new QDrag(lstExcelColumns);
            auto *mime = new QMimeData;
            mime->setText(QStringLiteral("List_") + QString::number(lstExcelColumns->row(item)));
            drag->setMimeData(mime);
            // exec returns when the drag is over; by then a drop on the field list has already
            // been handled by the branch below.
            drag->exec(Qt::CopyAction);
            lstExcelColumns->setFocus();
            return true;
        }
    }
    if (watched == lstFields->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *move = static_cast<QDragMoveEvent *>(event);
            if (!move->mimeData()->hasText())
                return false;
            // The field under the cursor is made current during the drag, which shows where the
            // drop would land.
            if (QListWidgetItem *item = lstFields->itemAt(move->position().toPoint()))
                lstFields->setCurrentItem(item);
            move->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            // The drop is accepted when DropColumn takes it, but the event is consumed either way,
            // so the list doesn't insert the text as an item of its own.
            if (DropColumn(drop->mimeData()->text(), drop->position().toPoint()))
                drop->acceptProposedAction();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmExcelCopy::keyPressEvent(QKeyEvent *event)
{
    // Delete removes a link when the list of links has the focus; with Shift, or with the focus
    // elsewhere, the key goes to the dialog as usual.
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & Qt::ShiftModifier) && lvLinks->hasFocus()) {
        RemoveSelectedLink();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- workbook and sheets -------------------------------------------------------

void frmExcelCopy::EnableFileCommands(bool enabled)
{
    m_enabled = enabled;
    for (QWidget *w : {static_cast<QWidget *>(cmdAddScheme), static_cast<QWidget *>(cmdOverwrite),
                       static_cast<QWidget *>(cmdAppend), static_cast<QWidget *>(cmdSelectAll)})
        w->setEnabled(enabled);
    // Editing needs both an open sheet and a stored scheme. LoadSchemeList applies the same rule
    // when the list changes.
    cmdEditScheme->setEnabled(enabled && schemesListed());
    const QList<QAction *> actions = mnuService->actions();
    // Index 0 is the command for choosing a file, which is left as it is.
    for (qsizetype i = 1; i < actions.size(); ++i)
        actions.at(i)->setEnabled(enabled);
    if (enabled)
        return;
    lblFile->setText(kNoFile);
    lblExcelColumns->setText(kNoFile);
    while (tabSheets->count() > 0)
        tabSheets->removeTab(0);
    tabSheets->hide();
    // The grid is bound to m_data, so it is detached before the recordset is destroyed.
    grdExcel->setDataSource(nullptr);
    m_data.recordset.reset();
    m_columns = {};
    m_workbook = {};
}

void frmExcelCopy::EnableFileControls(bool enabled)
{
    // Unlike EnableFileCommands, this touches neither m_enabled nor the loaded sheet, so CopyRows
    // can lock the controls for a transfer and release them afterwards.
    for (QWidget *w : {static_cast<QWidget *>(grdExcel), static_cast<QWidget *>(cmdFile),
                       static_cast<QWidget *>(cmdOverwrite), static_cast<QWidget *>(cmdAppend),
                       static_cast<QWidget *>(cmdSelectAll)})
        w->setEnabled(enabled);
}

void frmExcelCopy::ChooseFile()
{
    QString folder = QFileInfo(LastWorkbook(Registry())).absolutePath();
    QStringList files;
    if (!GetFilesForm::GetFiles(folder, QStringLiteral("Выбор файла Excel"), QStringLiteral("Файлы Excel |*.xls *.xlsx"),
                                false, true, false, files)
        || files.isEmpty()) {
        // A cancelled choice is passed on as an empty path, which closes the sheet shown so far.
        OpenWorkbook(QString());
        return;
    }
    OpenWorkbook(files.first());
}

void frmExcelCopy::OpenWorkbook(const QString &path)
{
    EnableFileCommands(false);
    m_workbookPath.clear();
    // An empty path, an absent file or a different extension ends here without a message.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !isWorkbookName(path))
        return;
    m_workbookPath = path;
    lblFile->setText(path);
    lblFile->setToolTip(path);
    lblExcelColumns->setText(QFileInfo(path).completeBaseName());
    // The path is remembered before reading, so the next choice starts in this folder even if the
    // file turns out to be unreadable.
    SetLastWorkbook(Registry(), path);
    m_workbook = ExcelWorkbook::Read(path);
    if (m_workbook.status == ExcelWorkbook::Status::TooLarge) {
        MsgBox(kSheetUnreadable + QStringLiteral("таблица слишком велика. ") + kCopyLess, Style::Critical);
        m_workbook = {};
        return;
    }
    if (m_workbook.status != ExcelWorkbook::Status::Read) {
        MsgBox(QStringLiteral("Файл повреждён или имеет неизвестный формат."), Style::Exclamation);
        m_workbook = {};
        return;
    }
    // The first tab added becomes current and would fire currentChanged, loading the sheet once
    // more than the direct call to ShowSheet below. The block lasts until the function returns.
    const QSignalBlocker block(tabSheets);
    // Tabs are added in sheet order, one for each sheet, because ShowSheet uses the tab number as
    // an index into m_workbook.sheets.
    for (const ExcelWorkbook::Sheet &sheet : m_workbook.sheets)
        tabSheets->addTab(SheetCaption(sheet.name));
    if (tabSheets->count() == 0)
        return;
    tabSheets->show();
    tabSheets->setCurrentIndex(0);
    ShowSheet(0);
}

void frmExcelCopy::ReloadSheet() { ShowSheet(tabSheets->currentIndex()); }

void frmExcelCopy::ShowSheet(int tab)
{
    // QTabBar reports -1 when it has no tabs, so that value arrives here as well as an index
    // beyond the sheets.
    if (tab < 0 || size_t(tab) >= m_workbook.sheets.size())
        return;
    // The old recordset is released before the checks, so a failure further down leaves an empty
    // grid and not the previous sheet's rows.
    grdExcel->setDataSource(nullptr);
    m_data.recordset.reset();
    // The rows come from memory, yet the file must still exist for a sheet to be shown.
    if (!QFileInfo(m_workbookPath).isFile()) {
        MsgBox(QStringLiteral("Не удаётся найти файл ") + m_workbookPath, Style::Exclamation);
        return;
    }
    // The scratch database is opened for the first sheet and reused for the later ones until the
    // dialog is destroyed.
    if (!m_data.database && !TempDatabase::OpenTempDatabase(m_data.database)) {
        ErrorHandle::ShowPendingError(QStringLiteral("ShowSheet"));
        return;
    }
    const ExcelWorkbook::Sheet &sheet = m_workbook.sheets[size_t(tab)];
    m_columns = ReadSheetColumns(sheet);
    // A sheet without rows gives no names, and without names there would be no fields to build.
    if (m_columns.names.isEmpty()) {
        MsgBox(kSheetUnreadable + QStringLiteral("некорректно заданы заголовки столбцов. Попробуйте в первой строке "
                                                 "листа указать корректные заголовки."),
               Style::Critical);
        return;
    }
    m_data.recordset = SheetRecordset(*m_data.database, sheet, m_columns);
    if (!m_data.recordset) {
        ErrorHandle::ShowPendingError(QStringLiteral("ShowSheet"));
        return;
    }
    // The grid's columns are the sheet's: a grid of its own for each sheet.
    auto *grid = new TDBGrid;
    grid->setObjectName(QStringLiteral("grdExcel"));
    grid->setAllowUpdate(false);
    grid->setAllowAddNew(false);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The handlers capture this grid and not the member, so each one works on the grid that sent
    // the signal.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &at) { mnuService->popup(grid->viewport()->mapToGlobal(at)); });
    for (const QString &name : m_columns.names)
        grid->addColumn(name, name);
    connect(grid, &TDBGrid::Error, this, [](int code, int &response) {
        MsgBox(QStringLiteral("grdExcel_Error ") + QString::number(code), Style::Critical);
        response = 0;
    });
    // While rows are marked, Space marks the current one too and the arrows move by one row.
    connect(grid, &TDBGrid::KeyPress, this, [this, grid](int &key) {
        if (grid->SelBookmarksCount() > 0)
            mdlGrid::MarkRowOnSpace(key, *grid, m_data, true);
    });
    connect(grid, &TDBGrid::KeyDown, this, [this, grid](int &key, int &) {
        if (grid->SelBookmarksCount() > 0) {
            mdlGrid::MoveRecordByArrowKey(key, m_data);
            grid->followRecordset();
        }
    });
    // The splitter takes ownership of the new grid and releases the old one without a parent, so
    // the old one has to be deleted here. The member is then pointed at the new grid before
    // anything else uses it.
    m_splitter->replaceWidget(0, grid);
    delete grdExcel;
    grdExcel = grid;
    // Bound after the columns are defined and the recordset is in place.
    grdExcel->setDataSource(&m_data);
    m_data.recordset->moveLast();
    m_data.recordset->moveFirst();
    grdExcel->followRecordset();
    EnableFileCommands(true);
    // EnableFileCommands doesn't cover the grid or the file button, so they are released
    // separately.
    EnableFileControls(true);
    lblFile->setText(m_workbookPath);
    lblExcelColumns->setText(QFileInfo(m_workbookPath).completeBaseName());
    grdExcel->setFocus();
}

// ---- transfer ------------------------------------------------------------------

void frmExcelCopy::SelectAllRows()
{
    if (m_enabled && m_data.recordset)
        mdlGrid::MarkAllRows(*grdExcel, m_data);
}

void frmExcelCopy::CopyRows(bool overwrite)
{
    if (!m_enabled || !m_data.recordset)
        return;
    // Locks the grid and the copy buttons, so a second transfer can't start and the marks can't
    // change during this one.
    EnableFileControls(false);
    // The links are read from the registry once more, so unsaved edits from a cancelled settings
    // panel have no say in the copy.
    ExcelCopy::LoadScheme(Registry(), m_target.table, selectedScheme(), m_links);
    const TransferResult result
        = TransferRows(m_target, m_links, sheetColumnNames(), *m_data.recordset, grdExcel->SelBookmarks(), overwrite,
                       gAlwaysUpCase);
    // Set and not cleared: a later run that adds nothing doesn't undo the answer that CopyData
    // returns.
    if (result.added > 0)
        m_copied = true;
    // If the user declined a question, the marks stay, so the copy can be tried again without
    // marking the rows anew. Once rows were processed, the marks are cleared and the scheme
    // becomes the one preselected next time, even after an abort.
    if (result.started) {
        grdExcel->clearSelBookmarks();
        grdExcel->Refresh();
        if (!selectedScheme().isEmpty())
            SetLastScheme(Registry(), m_target.table, selectedScheme());
    }
    EnableFileControls(true);
}
