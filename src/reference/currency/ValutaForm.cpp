/*
 * Shows the workplace's currency list in an editable grid and hands the chosen row back to the
 * caller. ShowModal builds the window, moves to the starting code, runs the dialog and then calls
 * finish, which stores pending edits and offers to archive them. The grid, the search and the menu
 * commands work on one shared data source, m_data, whose recordset DataRefresh replaces;
 * m_initCode carries the position over such a reload. Commands that load or archive rates first
 * call SaveGridEdit, so that a half-entered cell is not left behind. The mdlValuta functions at
 * the end are the entry points for callers that need a currency or a missing rate.
 */
#include "reference/currency/ValutaForm.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/CurrencyFromINetForm.h"
#include "reference/currency/ValDatesForm.h"
#include "reference/currency/frmAddValuta.h"
#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"

#include "shell/app/UtilitiesDatabaseFiles.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/clsGridSearch.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/frmAskParams.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const char *const kCaption = "Курсы Валют";

// The subkey that holds both the favourites text and the "only favourites" switch.
QString favoritesKey()
{
    return mdlValutaAdd::CurrencyKey() + QStringLiteral("\\Классификатор");
}

Database *firmsDb()
{
    return CurrencyDb::firms();
}

} // namespace

void ValutaForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<ValutaForm>::install(std::move(answerer));
}

// chosen is written only after OK; on cancel the caller's structure keeps its old contents. The
// fields copied into it were filled by Confirm, so finish can run before the copy without changing
// the choice.
bool ValutaForm::ShowModal(const QString &initCode, const QDate &requiredDate, bool modeDontGiveAChoice,
                           mdlValuta::ChosenValuta *chosen)
{
    ValutaForm form(nullptr, modeDontGiveAChoice);
    form.setInitCode(initCode);
    form.RequiredCurrencyDate = requiredDate;
    form.goToInitCode();
    DialogSeam::Answerers<ValutaForm>::run(form);
    form.finish();
    if (chosen && form.OK())
        *chosen = {form.Code, form.CurrencyName, form.ABBR, form.Cours, form.Kol, form.CurrencyDate};
    return form.OK();
}

ValutaForm::ValutaForm(QWidget *parent, bool modeDontGiveAChoice)
    : QDialog(parent)
    , m_modeDontGiveAChoice(modeDontGiveAChoice)
{
    setObjectName(QStringLiteral("ValutaForm"));
    setWindowTitle(QString::fromUtf8(kCaption));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    buildControls();
    // In this mode the window only shows and edits rates. Hiding OK also turns off the choice by
    // double click, which checks that the button is visible.
    if (m_modeDontGiveAChoice) {
        m_okButton->hide();
        m_cancelButton->setText(QStringLiteral("Закрыть"));
    }
    // Must come after buildControls, because it sets the check mark of a menu action, and before
    // DataRefresh, which reads the favourites to build its query.
    loadFavorites();
    m_data.database = firmsDb();
    m_grid->setDataSource(&m_data);
    DataRefresh(false);
    // Code and name can't be edited in the grid; a name is changed through ChangeName.
    m_grid->Columns(0).setLocked(true);
    m_grid->Columns(1).setLocked(true);
    m_gridClass = std::make_unique<MainGridClass>();
    m_gridClass->Create(m_grid, this, &m_data, firmsDb());
    m_gridClass->ConnectValidation();
    m_search = new clsGridSearch(this);
    m_search->Init(this, m_grid, &m_data, true, true);
    m_grid->setCol(1);
    connectGrid();
    QApplication::restoreOverrideCursor();
}

// The grid is a child widget and is destroyed by the base class, after the members of this class
// are gone. The helper that holds the grid is therefore released first, and the grid is detached
// from m_data while m_data still exists.
ValutaForm::~ValutaForm()
{
    m_gridClass.reset();
    m_grid->setDataSource(nullptr);
}

// Searches the submenus too, and gives null for a name that no action carries.
QAction *ValutaForm::action(const QString &name) const
{
    return m_menu->findChild<QAction *>(name);
}

void ValutaForm::buildControls()
{
    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->addColumn(QStringLiteral("Code"), QStringLiteral("Код"));
    m_grid->addColumn(QStringLiteral("Name"), QStringLiteral("Наименование"));
    m_grid->addColumn(QStringLiteral("Cours"), QStringLiteral("Курс"));
    m_grid->addColumn(QStringLiteral("Za"), QStringLiteral("за"));
    m_grid->addColumn(QStringLiteral("Last_Data"), QStringLiteral("Дата"));
    m_grid->addColumn(QStringLiteral("ABR"), QStringLiteral("Букв. код"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);

    m_menu = new QMenu(QStringLiteral("Сервис"), this);
    // Returns the action so that entries without a member slot can be given a lambda or further
    // settings by the caller.
    const auto add = [this](const char *name, const QString &text, void (ValutaForm::*slot)()) {
        QAction *a = m_menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("mnuFromArc", QStringLiteral("Прочитать курсы из архива"), &ValutaForm::FromArchive);
    add("mnuFromFile", QStringLiteral("Прочитать курсы из файла"), &ValutaForm::FromFile);
    add("mnuFromInternet", QStringLiteral("Прочитать курсы из Интернет"), &ValutaForm::FromInternet);
    add("mnuFromValutaDBF", QStringLiteral("Прочитать курсы из VALUTA.DBF"), nullptr)->setVisible(false);
    connect(add("mnuConfigInternet", QStringLiteral("Настроить чтение из Интернет"), nullptr), &QAction::triggered,
            this, [] { CurrencyFromINetForm::Config(); });
    m_menu->addSeparator();
    connect(add("mnuSearch", QStringLiteral("Поиск"), nullptr), &QAction::triggered, this,
            [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, false); });
    connect(add("mnuFilter", QStringLiteral("Фильтр"), nullptr), &QAction::triggered, this,
            [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, true); });
    // Reloading builds a new recordset from the list query, which drops the filter; the "only
    // favourites" restriction is applied again if it is on.
    connect(add("mnuCancelFilter", QStringLiteral("Снять фильтр"), nullptr), &QAction::triggered, this,
            [this] { DataRefresh(true); });
    QMenu *sort = m_menu->addMenu(QStringLiteral("Сортировка"));
    QAction *asc = sort->addAction(QStringLiteral("По возрастанию"));
    asc->setObjectName(QStringLiteral("mnuSortAsc"));
    connect(asc, &QAction::triggered, this,
            [this] { mdlGrid::SortGrid(true, this, m_data, *m_grid, windowTitle(), false); });
    QAction *desc = sort->addAction(QStringLiteral("По убыванию"));
    desc->setObjectName(QStringLiteral("mnuSortDesc"));
    connect(desc, &QAction::triggered, this,
            [this] { mdlGrid::SortGrid(false, this, m_data, *m_grid, windowTitle(), false); });
    m_menu->addSeparator();
    add("mnuAdd", QStringLiteral("Добавить валюту"), &ValutaForm::AddCurrency);
    add("mnuDelete", QStringLiteral("Удалить валюту"), &ValutaForm::DeleteCurrency);
    add("mnuChangeName", QStringLiteral("Изменить наименование валюты"), &ValutaForm::ChangeName);
    m_menu->addSeparator();
    add("mnuCreateFavorites", QStringLiteral("Запомнить отмеченные записи как \"Избранное\""),
        &ValutaForm::CreateFavorites);
    add("mnuKillFavorites", QStringLiteral("Очистить список \"Избранное\""), &ValutaForm::KillFavorites);
    QAction *only = add("mnuDisplayOnlyFavorites", QStringLiteral("Показывать только \"Избранное\""),
                        &ValutaForm::ToggleOnlyFavorites);
    only->setCheckable(true);

    const auto button = [this](const char *name, const QString &text, const QString &hint) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in
        // the grid could then click one of them.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *service = button("cmdService", QStringLiteral("Сервис"), QString());
    service->setMenu(m_menu);
    QPushButton *fromArc = button("cmdFromArc", QStringLiteral("Из архива"), QStringLiteral("Из архива"));
    QPushButton *fromDbf = button("cmdFromValutaDBF", QStringLiteral("VALUTA.DBF"), QStringLiteral("Из файла VALUTA.DBF"));
    fromDbf->hide();
    QPushButton *fromInternet = button("cmdFromInternet", QStringLiteral("Из Интернет"), QStringLiteral("Из Интернет"));
    QPushButton *fromFile = button("cmdFromFile", QStringLiteral("Из файла"), QStringLiteral("Из текстового файла валют"));
    QPushButton *toArc = button("cmdToArc", QStringLiteral("В архив"), QStringLiteral("В архив"));
    m_okButton = button("cmdOk", QStringLiteral("OK"), QString());
    m_cancelButton = button("cmdCancel", QStringLiteral("Отмена"), QString());
    connect(fromArc, &QPushButton::clicked, this, &ValutaForm::FromArchive);
    connect(fromInternet, &QPushButton::clicked, this, &ValutaForm::FromInternet);
    connect(fromFile, &QPushButton::clicked, this, &ValutaForm::FromFile);
    connect(toArc, &QPushButton::clicked, this, &ValutaForm::ToArchive);
    connect(m_okButton, &QPushButton::clicked, this, &ValutaForm::Confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &ValutaForm::CancelChoice);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {service, fromArc, fromInternet, fromFile, toArc})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(720, 520);
}

void ValutaForm::connectGrid()
{
    // Any finished cell edit marks the rates as changed, which later makes askToSaveChanges ask
    // about the archive.
    connect(m_grid, &TDBGrid::AfterColEdit, this, [this](int) { m_dataChanged = true; });
    connect(m_grid, &TDBGrid::KeyPress, this, [this](int &key) {
        // The helper is released before the grid in the destructor, hence the check.
        if (m_gridClass)
            m_gridClass->OnKeyPressValidate(key);
    });
    connect(m_grid, &TDBGrid::MouseDown, this, [this](int button, int shift, int, int) {
        if (button == 2 && shift == 0)
            m_menu->popup(QCursor::pos());
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_okButton->isVisible() && m_okButton->isEnabled())
            Confirm();
    });
}

// True in the code and name columns, which are locked, as long as no cell is being edited. From
// column 2 on, typing belongs to the values.
bool ValutaForm::GridSearch_SearchEnabled() const
{
    return !m_grid->EditActive() && m_grid->Col() < 2;
}

// Only names match by a part of the text; codes don't.
bool ValutaForm::GridSearch_PartialMatch() const
{
    return m_grid->Col() == 1;
}

// A text of another length is ignored and the earlier starting code stays.
void ValutaForm::setInitCode(const QString &code)
{
    if (code.size() == 3)
        m_initCode = code;
}

// Takes each run of exactly three digits, whatever punctuation surrounds it: ('840','978') gives
// 840 and 978, while 1840 gives nothing. Only these digits reach the query, and as bound values.
QStringList ValutaForm::FavoriteCodes(const QString &favorites)
{
    static const QRegularExpression code(QStringLiteral("\\b([0-9]{3})\\b"));
    QStringList codes;
    for (auto it = code.globalMatch(favorites); it.hasNext();)
        codes << it.next().captured(1);
    return codes;
}

void ValutaForm::loadFavorites()
{
    m_favorites = Registry().GetValueAsString(HKEY_CURRENT_USER, favoritesKey(), QStringLiteral("Избранное"), QString());
    m_onlyFavorites = Registry().GetValueAsString(HKEY_CURRENT_USER, favoritesKey(),
                                                  QStringLiteral("Показывать только избранное"), QStringLiteral("0"))
        == QLatin1String("1");
    // setChecked doesn't emit triggered, so ToggleOnlyFavorites isn't run and nothing is written
    // back while loading.
    action(QStringLiteral("mnuDisplayOnlyFavorites"))->setChecked(m_onlyFavorites);
}

// Expects m_favorites to hold the new list already. The list is reloaded only when the favourites
// restrict it, and the confirmation appears only after the registry accepted the value.
void ValutaForm::saveFavorites()
{
    if (!Registry().PutString(HKEY_CURRENT_USER, favoritesKey(), QStringLiteral("Избранное"), m_favorites))
        return;
    if (m_onlyFavorites)
        DataRefresh(true);
    MsgBox(QStringLiteral("Данные сохранены"), MessageSeam::Information);
}

// Without a current row the code becomes 000, the same value that CancelChoice uses for "nothing
// chosen".
void ValutaForm::takeCurrentCode()
{
    Recordset *rs = m_data.recordset.get();
    m_initCode = rs && rs->isOpen() && rs->hasCurrent() ? rs->value(QStringLiteral("Code")).toString()
                                                        : QStringLiteral("000");
}

// Walks the rows without moving the recordset and sets the position only on a match. A code that
// isn't in the list, for instance one hidden by the favourites filter, leaves the current row as
// it was.
void ValutaForm::goToInitCode()
{
    const QString code = m_initCode.trimmed();
    Recordset *rs = m_data.recordset.get();
    if (code.size() != 3 || !rs || !rs->isOpen())
        return;
    for (int row = 0; row < rs->recordCount(); ++row) {
        if (rs->valueAt(row, rs->fieldIndex(QStringLiteral("Code"))).toString() == code) {
            rs->setAbsolutePosition(row);
            m_grid->followRecordset();
            return;
        }
    }
}

// The list, or only the favourites when that is asked and any of them is in it.
void ValutaForm::DataRefresh(bool keepPosition)
{
    // The code has to be read before the recordset is dropped below.
    if (keepPosition)
        takeCurrentCode();
    Database *db = firmsDb();
    m_data.database = db;
    m_data.recordset.reset();
    if (db) {
        const QString all = mdlValuta::CurrencyListSql();
        const QStringList codes = FavoriteCodes(m_favorites);
        if (m_onlyFavorites && !codes.isEmpty()) {
            QStringList marks;
            // One placeholder for each code: 840 and 978 add " AND KOD IN (?,?)" to the query, and
            // the values follow in the same order.
            for (qsizetype i = 0; i < codes.size(); ++i)
                marks << QStringLiteral("?");
            QString filtered = all;
            // Relies on CurrencyListSql containing " ORDER BY" with a WHERE clause before it,
            // since the added condition starts with AND.
            filtered.insert(filtered.indexOf(QStringLiteral(" ORDER BY")),
                            QStringLiteral(" AND KOD IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
            QVariantList values;
            for (const QString &c : codes)
                values << c;
            auto rs = Recordset::open(*db, filtered, Recordset::Dynaset, values);
            // An empty or failed result is not kept, so the branch below opens the full list
            // instead of showing an empty grid.
            if (rs && rs->isOpen() && !rs->isEmpty()) {
                m_data.recordSource = filtered;
                m_data.recordset = std::move(rs);
            }
        }
        // Reached with the filter off, with no favourites, or when none of them is in the list.
        if (!m_data.recordset) {
            m_data.recordSource = all;
            m_data.recordset = Recordset::open(*db, all, Recordset::Dynaset);
        }
        // A recordset that failed to open is discarded, so the other methods only have to test for
        // null or a current row.
        if (!m_data.recordset || !m_data.recordset->isOpen()) {
            m_data.recordset.reset();
            ErrorHandle::ShowPendingError(QStringLiteral("DataRefresh"));
        }
    }
    // Attached again in every case, even without a recordset, because the grid must not go on
    // showing the one released above.
    m_grid->setDataSource(&m_data);
    if (m_data.recordset)
        mdlGrid::SortGrid(true, this, m_data, *m_grid, windowTitle(), true);
    // Comes last, since both the new data source and the sorting precede the final row order.
    if (keepPosition)
        goToInitCode();
}

void ValutaForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_grid->Refresh();
    // ShowModal has already set the position, but before the window was visible; it is set again
    // once the grid has been refreshed.
    goToInitCode();
}

// Works in two steps: first the grid passes on its own cell edit, then a record still in edit mode
// is written through MainGridClass. Does nothing without an open recordset, so it can be called at
// any point, including from finish.
void ValutaForm::SaveGridEdit()
{
    Recordset *rs = m_data.recordset.get();
    if (rs && rs->isOpen() && m_gridClass) {
        if (m_grid->EditActive() || m_grid->DataChanged())
            m_grid->Update();
        if (rs->editMode() != Recordset::EditNone)
            m_gridClass->Update();
    }
}

// The pending edit is stored before the archived rates are read, so it can't be written over them
// afterwards. When the date has no rates, the list is not reloaded.
void ValutaForm::ReadFromArchive(const QDate &date)
{
    SaveGridEdit();
    if (mdlValuta::ReadCurrencyCourses(date, false))
        DataRefresh(true);
    else
        MsgBox(QStringLiteral("Курсы валют на ") + date.toString(QStringLiteral("dd.MM.yyyy"))
                   + QStringLiteral(" не найдены."),
               MessageSeam::Information, QStringLiteral("Курс валюты"));
}

void ValutaForm::FromArchive()
{
    const QString chosen = ValDatesForm::ChooseDate();
    // A cancelled choice comes back as an empty string, which gives an invalid date, so nothing is
    // read.
    const QDate date = QDate::fromString(chosen, QStringLiteral("dd.MM.yyyy"));
    if (date.isValid())
        ReadFromArchive(date);
    m_grid->setFocus();
}

void ValutaForm::FromFile()
{
    SaveGridEdit();
    if (mdlValuta::LoadCoursesFromFile(QString(), RequiredCurrencyDate))
        DataRefresh(true);
    m_grid->setFocus();
}

void ValutaForm::FromInternet()
{
    SaveGridEdit();
    // Neither silent nor hiding a missing file: the user started this download and should see how
    // it ends.
    if (CurrencyFromINetForm::LoadFile(RequiredCurrencyDate, false, false))
        DataRefresh(true);
    m_grid->setFocus();
}

void ValutaForm::ToArchive()
{
    Utilities::ShowStatus(QStringLiteral("Запись в архив ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Precedes the archive call so that the cell being edited is archived as well.
    SaveGridEdit();
    mdlValuta::SaveCoursesToArchive();
    // The edits have now been passed to the archive, so closing the window doesn't ask about them
    // again.
    m_dataChanged = false;
    // The normal cursor returns before the message box opens.
    QApplication::restoreOverrideCursor();
    Utilities::ShowStatus(QString());
    MsgBox(QStringLiteral("Курсы записаны в архив."), MessageSeam::Information);
    m_grid->setFocus();
}

void ValutaForm::AddCurrency()
{
    QString code;
    if (!mdlValuta::ShowAddValuta(code))
        return;
    // With only favourites shown, the new currency would be hidden by the filter, so its code is
    // put in front. mid(1) drops the opening parenthesis: ('840') and 978 become ('978','840').
    // The change is made in memory; the registry isn't written here.
    if (m_onlyFavorites && !m_favorites.isEmpty() && !FavoriteCodes(m_favorites).contains(code))
        m_favorites = QStringLiteral("('") + code + QStringLiteral("',") + m_favorites.mid(1);
    // The position isn't kept, because the next lines move to the added currency.
    DataRefresh(false);
    m_initCode = code;
    goToInitCode();
}

void ValutaForm::DeleteCurrency()
{
    takeCurrentCode();
    // The list is reloaded afterwards whatever DelCurrency did. If the code is gone from it,
    // goToInitCode finds no match and leaves the position alone.
    if (m_data.recordset && m_data.recordset->hasCurrent())
        mdlValuta::DelCurrency(m_initCode);
    DataRefresh(true);
}

// Writes to the recordset directly, as the name column is locked in the grid. A cancelled or empty
// input changes nothing.
void ValutaForm::ChangeName()
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->hasCurrent())
        return;
    QString name = rs->value(QStringLiteral("Name")).toString();
    if (!InputBox(name, QStringLiteral("Новое наименование валюты"), QString(), QString()) || name.isEmpty())
        return;
    const int size = rs->fieldInfo(rs->fieldIndex(QStringLiteral("Name"))).size;
    // Cut to the field's width: with a size of 30, a name of 35 characters keeps its first 30. A
    // size of 0 or less means no limit is applied.
    if (size > 0 && name.size() > size)
        name = name.left(size);
    rs->edit();
    rs->setValue(QStringLiteral("Name"), name);
    if (!rs->update()) {
        // Without this the record would stay in edit mode, and the next SaveGridEdit would try to
        // write the rejected name again.
        rs->cancelUpdate();
        ErrorHandle::ShowPendingError(QStringLiteral("ChangeName"));
    }
    m_grid->ReOpen();
}

void ValutaForm::CreateFavorites()
{
    if (m_grid->SelBookmarksCount() == 0) {
        MsgBox(QStringLiteral("Не отмечено ни одной записи."), MessageSeam::Exclamation);
        return;
    }
    // Later code depends on the form of this text: FavoriteCodes looks for three-digit runs, and
    // AddCurrency replaces its first character, the opening parenthesis.
    m_favorites = mdlGrid::GetMarkedValuesList(*m_grid, m_data, QStringLiteral("Code"));
    saveFavorites();
}

// The "only favourites" switch isn't touched. With no codes left, DataRefresh shows the full list
// even while it is on.
void ValutaForm::KillFavorites()
{
    m_favorites.clear();
    saveFavorites();
}

void ValutaForm::ToggleOnlyFavorites()
{
    // Qt flips a checkable action before it emits triggered, so this is already the new state.
    m_onlyFavorites = action(QStringLiteral("mnuDisplayOnlyFavorites"))->isChecked();
    DataRefresh(true);
    Registry().PutString(HKEY_CURRENT_USER, favoritesKey(), QStringLiteral("Показывать только избранное"),
                         m_onlyFavorites ? QStringLiteral("1") : QStringLiteral("0"));
}

// Copies the current row into the public result fields. The grid edit is stored first, so a rate
// typed just before OK is the one returned. Without a current row the call ends as a cancel.
void ValutaForm::Confirm()
{
    SaveGridEdit();
    takeCurrentCode();
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->hasCurrent()) {
        CancelChoice();
        return;
    }
    m_ok = true;
    Code = m_initCode;
    ABBR = mdlValuta::GetValutaAbr(Code, false, false, false);
    bool numeric = false;
    const double cours = rs->value(QStringLiteral("Cours")).toString().toDouble(&numeric);
    // A value that isn't a number leaves Cours as it was.
    if (numeric)
        Cours = cours;
    const double za = rs->value(QStringLiteral("Za")).toString().toDouble(&numeric);
    // The nominal is rounded and kept at 1 or more: 9.6 gives 10, while 0 or text that isn't a
    // number gives 1.
    Kol = numeric ? qMax(1, qRound(za)) : 1;
    CurrencyName = rs->value(QStringLiteral("Name")).toString();
    const QDate date = CurrencyDb::toDate(rs->value(QStringLiteral("Last_Data")));
    CurrencyDate = date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    mdlValuta::RefreshCurrencies();
    hide();
    done(Accepted);
}

// Resets the result to code 000 at a rate of 1 for 1. Only the choice is undone: grid edits
// already stored remain, and a pending one is still written by finish.
void ValutaForm::CancelChoice()
{
    m_ok = false;
    m_initCode = QStringLiteral("000");
    Code = QStringLiteral("000");
    CurrencyName.clear();
    ABBR.clear();
    CurrencyDate.clear();
    Cours = 1;
    Kol = 1;
    mdlValuta::RefreshCurrencies();
    hide();
    done(Rejected);
}

// QDialog calls this for Escape. Going through CancelChoice clears the result fields there too;
// CancelChoice ends with done, so it doesn't come back here.
void ValutaForm::reject()
{
    CancelChoice();
}

void ValutaForm::closeEvent(QCloseEvent *event)
{
    // The window's close button counts as a cancel as well.
    CancelChoice();
    event->accept();
}

void ValutaForm::askToSaveChanges()
{
    if (!m_dataChanged)
        return;
    // Answering No skips only the archive; the changed rates stay in the current list.
    if (MsgBox(QStringLiteral("Записать измененные данные о курсах валют в архив?"),
               MessageSeam::YesNo | MessageSeam::Question)
        == MessageSeam::Yes) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        mdlValuta::SaveCoursesToArchive();
        QApplication::restoreOverrideCursor();
    }
    // Cleared after either answer, so the same edits are asked about once.
    m_dataChanged = false;
}

// What closing the window does once: the question about edited rates, the pending edit, the global currencies.
void ValutaForm::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // The order matters: the last edit must be stored before the question about the archive, and
    // the global currencies are refreshed after both, so they see the final rates.
    SaveGridEdit();
    askToSaveChanges();
    mdlValuta::RefreshCurrencies();
}

namespace mdlValuta {

// A starting code that isn't three characters long is replaced by an empty one, and the window
// opens without looking for a row.
bool ChooseValuta(const QString &initCode, const QDate &date, ChosenValuta &chosen)
{
    return ValutaForm::ShowModal(initCode.size() == 3 ? initCode : QString(), date, false, &chosen);
}

// The result tells whether the user agreed to open the window, not whether a currency was chosen:
// Yes followed by Cancel still returns true. The reminder needs both remind and a choice confirmed
// with OK. Either text being empty returns false without asking.
bool AskToOpenValutaWindow(const QString &text, const QString &question, bool remind, const QDate &date)
{
    if (text.isEmpty() || question.isEmpty())
        return false;
    if (MsgBox(QStringLiteral("Внимание! ") + text + QLatin1Char('\n') + question,
               MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return false;
    ChosenValuta chosen;
    if (ChooseValuta(QString(), date, chosen) && remind)
        MsgBox(QStringLiteral("Не забудьте пересчитать графы, связанные с курсами валют!"), MessageSeam::Information);
    return true;
}

void OfferCourseCorrection(const QDate &date)
{
    // Nothing is asked for an invalid date or when the archive has rates for it.
    if (!date.isValid() || ReadCurrencyCourses(date, false))
        return;
    // The date travels on to the window as RequiredCurrencyDate, so loading from a file or the
    // Internet there asks for the rates of that same day.
    AskToOpenValutaWindow(QStringLiteral("Курсы валют на ") + date.toString(QStringLiteral("dd.MM.yyyy"))
                              + QStringLiteral(" в архиве не найдены."),
                          QStringLiteral("Открыть классификатор для корректировки текущих курсов валют?"), false, date);
}

} // namespace mdlValuta
