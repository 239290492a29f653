#include "forms/declaration/TdFormGrids.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlCU2011.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/Twips.h"
#include "foundation/grid/mdlGridFocus.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "foundation/ui/zavUtilitiesAdd.h"
#include "shell/app/UtilitiesShell.h"
#include "forms/commands/mdlButtonsEdit.h"
#include "printing/catalogue/PrintQEN.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/session/DocumentHost.h"
#include "documents/session/DocumentSession.h"
#include "foundation/grid/GridRecordModel.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

const QString kNpp = QStringLiteral("NPP");

// A visible column of a grid: its field, caption and width in twips, so that the caption and usual values show.
struct SizedColumn
{
    const char *field;
    const char *caption;
    int twips;
};

template <std::size_t N>
void addSizedColumns(TDBGrid *grid, const SizedColumn (&columns)[N])
{
    for (const SizedColumn &c : columns)
        grid->Columns(grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.caption)))
            .setWidth(Twips::toPixels(c.twips));
}

// The column of a grid bound to a field; an invalid column when there is none.
TDBColumn columnOf(TDBGrid *grid, const QString &field)
{
    for (int c = 0; grid && c < grid->ColumnCount(); ++c)
        if (grid->Columns(c).DataField().compare(field, Qt::CaseInsensitive) == 0)
            return grid->Columns(c);
    return TDBColumn();
}

// A number cell holds no number: empty, or the 0 that the row commit puts into empty number cells.
bool noNumber(const QString &text)
{
    return std::llround(mdlDecimalInString::ToDouble(text.trimmed())) == 0;
}

bool inside(const TDBGrid *grid, const QWidget *widget)
{
    return grid && widget && (widget == grid || grid->isAncestorOf(widget));
}

Database *archive()
{
    return gArchiveDb && gArchiveDb->isOpen() ? gArchiveDb.get() : nullptr;
}

// Forwards whose failures are of no interest.
void ignoreFailure()
{
    PendingError::clear();
}

// The forwards both grids share.

void gotFocus(TDBGrid *grid, Qt::FocusReason reason)
{
    if (grid)
        mdlGrid::PlaceCursorOnTabEntry(*grid, reason);
    zavUtilitiesAdd::OnControlGotFocus();
    ignoreFailure();
}

void keyDown(MainGridClass *object, TDBGrid *grid, DataControl &data, int &KeyCode, int &Shift)
{
    if (object)
        object->OnKeyDown(KeyCode, Shift);
    if (grid)
        mdlGrid::HandleGridKeyDown(KeyCode, Shift, *grid, data);
    ignoreFailure();
}

void rowColChange(MainGridClass *object, int LastRow, int LastCol)
{
    if (object)
        object->OnRowColChange(LastRow, LastCol);
    mdlStatusLine::ShowActiveControlHint();
    ignoreFailure();
}

void chooseForBox(QWidget *form)
{
    mdlButtons::ChooseForDeclarationBox(form, QString());
    ignoreFailure();
}

void focusGrid(TDBGrid *grid)
{
    if (grid)
        mdlGrid::FocusGrid(*grid);
    ignoreFailure();
}

// Runs a member of the grid object when there is one; its failure is ignored.
template<typename Member, typename... Args>
void forward(MainGridClass *object, Member member, Args &&...args)
{
    if (object)
        (object->*member)(std::forward<Args>(args)...);
    ignoreFailure();
}

} // namespace

TdFormGrids::TdFormGrids(QWidget *form, TDBGrid *grdPresDocs, TDBGrid *grdCarrierDrivers, const Host &host, QObject *parent)
    : QObject(parent), m_form(form), m_grdPresDocs(grdPresDocs), m_grdCarrierDrivers(grdCarrierDrivers),
      m_host(host)
{
    if (m_grdPresDocs) {
        setupPresDocsColumns();
        m_grdPresDocs->setDataSource(&datPresDocs);
        m_grdPresDocs->installEventFilter(this);
        connectPresDocs();
    }
    if (m_grdCarrierDrivers) {
        setupCarrierDriversColumns();
        m_grdCarrierDrivers->setDataSource(&datCarrierDrivers);
        m_grdCarrierDrivers->installEventFilter(this);
        connectCarrierDrivers();
    }
    connect(qApp, &QApplication::focusChanged, this, &TdFormGrids::onFocusChanged);
}

TdFormGrids::~TdFormGrids()
{
    Release();
    if (m_grdPresDocs)
        m_grdPresDocs->setDataSource(nullptr);
    if (m_grdCarrierDrivers)
        m_grdCarrierDrivers->setDataSource(nullptr);
}

// --- Layout ---

void TdFormGrids::setupPresDocsColumns()
{
    TDBGrid *grid = m_grdPresDocs;
    grid->setAllowAddNew(true);
    grid->setAllowDelete(true);
    if (grid->ColumnCount() > 0)
        return;
    addSizedColumns(grid, {{"NPP", "№", 420}, {"LineNumber", "Строка", 750}, {"DocCode", "Код", 700},
                           {"DocNum", "Номер документа", 2000}, {"DocDate", "Дата", 1100},
                           {"Appendixed", "В добавочном листе", 1900}});
    grid->Columns(grid->addColumn(QStringLiteral("ND"), QStringLiteral("ND"))).setVisible(false);
    grid->Columns(grid->addColumn(QStringLiteral("G32"), QStringLiteral("G32"))).setVisible(false);
    // Document kind codes are kept as numbers; the classifier writes them with five digits.
    columnOf(grid, QStringLiteral("DocCode")).setNumberFormat(QStringLiteral("00000"));
    ApplyLineNumberVisibility();
}

void TdFormGrids::setupCarrierDriversColumns()
{
    TDBGrid *grid = m_grdCarrierDrivers;
    grid->setAllowAddNew(true);
    grid->setAllowDelete(true);
    if (grid->ColumnCount() > 0)
        return;
    addSizedColumns(grid, {{"NPP", "№", 420}, {"PersonName", "ФИО водителя", 2400},
                           {"IdentityCardCode", "Код документа", 1400}, {"IdentityCardName", "Документ", 1200},
                           {"IdentityCardNumber", "Номер", 1400}, {"IdentityCardDate", "Дата выдачи", 1200}});
    grid->Columns(grid->addColumn(QStringLiteral("ND"), QStringLiteral("ND"))).setVisible(false);
}

void TdFormGrids::ApplyLineNumberVisibility()
{
    if (const TDBColumn column = columnOf(m_grdPresDocs, QStringLiteral("LineNumber")); column.isValid())
        column.setVisible(!mdlCU2011::IsCU2011Mode());
}

// --- Events ---

void TdFormGrids::connectPresDocs()
{
    TDBGrid *grid = m_grdPresDocs;
    connect(grid, &TDBGrid::Click, this, &TdFormGrids::grdPresDocs_Click);
    connect(grid, &TDBGrid::doubleClicked, this, [this] { grdPresDocs_DblClick(); });
    connect(grid, &TDBGrid::KeyDown, this, &TdFormGrids::grdPresDocs_KeyDown);
    connect(grid, &TDBGrid::KeyPress, this, &TdFormGrids::grdPresDocs_KeyPress);
    connect(grid, &TDBGrid::BeforeColEdit, this, &TdFormGrids::grdPresDocs_BeforeColEdit);
    connect(grid, &TDBGrid::BeforeColUpdate, this, &TdFormGrids::grdPresDocs_BeforeColUpdate);
    connect(grid, &TDBGrid::RowColChange, this, &TdFormGrids::grdPresDocs_RowColChange);
    connect(grid, &TDBGrid::Error, this, &TdFormGrids::grdPresDocs_Error);
    connect(grid, &TDBGrid::AfterColEdit, this, &TdFormGrids::grdPresDocs_AfterColEdit);
    connect(grid, &TDBGrid::PostEvent, this, &TdFormGrids::grdPresDocs_PostEvent);
    connect(grid, &TDBGrid::BeforeUpdate, this, &TdFormGrids::grdPresDocs_BeforeUpdate);
    connect(grid, &TDBGrid::DataValidate, this, &TdFormGrids::datPresDocs_Validate);
}

void TdFormGrids::connectCarrierDrivers()
{
    TDBGrid *grid = m_grdCarrierDrivers;
    connect(grid, &TDBGrid::Click, this, &TdFormGrids::grdCarrierDrivers_Click);
    connect(grid, &TDBGrid::doubleClicked, this, [this] { grdCarrierDrivers_DblClick(); });
    connect(grid, &TDBGrid::KeyDown, this, &TdFormGrids::grdCarrierDrivers_KeyDown);
    connect(grid, &TDBGrid::KeyPress, this, &TdFormGrids::grdCarrierDrivers_KeyPress);
    connect(grid, &TDBGrid::BeforeColEdit, this, &TdFormGrids::grdCarrierDrivers_BeforeColEdit);
    connect(grid, &TDBGrid::BeforeColUpdate, this, &TdFormGrids::grdCarrierDrivers_BeforeColUpdate);
    connect(grid, &TDBGrid::RowColChange, this, &TdFormGrids::grdCarrierDrivers_RowColChange);
    connect(grid, &TDBGrid::Error, this, &TdFormGrids::grdCarrierDrivers_Error);
    connect(grid, &TDBGrid::AfterColEdit, this, &TdFormGrids::grdCarrierDrivers_AfterColEdit);
    connect(grid, &TDBGrid::PostEvent, this, &TdFormGrids::grdCarrierDrivers_PostEvent);
    connect(grid, &TDBGrid::BeforeUpdate, this, &TdFormGrids::grdCarrierDrivers_BeforeUpdate);
    connect(grid, &TDBGrid::AfterInsert, this, &TdFormGrids::grdCarrierDrivers_AfterInsert);
}

bool TdFormGrids::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_grdPresDocs || watched == m_grdCarrierDrivers))
        m_focusReason = static_cast<QFocusEvent *>(event)->reason();
    return QObject::eventFilter(watched, event);
}

// A grid has the focus while the grid or its cell editor has it. A modal
// message shown over the grid (a check of a cell) does not take it away.
void TdFormGrids::onFocusChanged(QWidget *, QWidget *now)
{
    if (QApplication::activeModalWidget() && !inside(m_grdPresDocs, now) && !inside(m_grdCarrierDrivers, now))
        return;
    const Qt::FocusReason reason = m_focusReason;
    m_focusReason = Qt::OtherFocusReason;
    // The grids follow the focus once it has moved: leaving one saves the document and shows the
    // rows again, which must not take away the widget the focus left while others still look at it.
    QTimer::singleShot(0, this, [this, now = QPointer<QWidget>(now), reason] { followFocus(now, reason); });
}

void TdFormGrids::followFocus(QWidget *now, Qt::FocusReason reason)
{
    const bool presDocs = inside(m_grdPresDocs, now);
    const bool carrierDrivers = inside(m_grdCarrierDrivers, now);
    if (m_presDocsFocused && !presDocs) {
        m_presDocsFocused = false;
        grdPresDocs_LostFocus();
    }
    if (m_carrierDriversFocused && !carrierDrivers) {
        m_carrierDriversFocused = false;
        grdCarrierDrivers_LostFocus();
    }
    if (!m_presDocsFocused && presDocs) {
        m_presDocsFocused = true;
        grdPresDocs_GotFocus(now == m_grdPresDocs ? reason : Qt::OtherFocusReason);
    }
    if (!m_carrierDriversFocused && carrierDrivers) {
        m_carrierDriversFocused = true;
        grdCarrierDrivers_GotFocus(now == m_grdCarrierDrivers ? reason : Qt::OtherFocusReason);
    }
}

void TdFormGrids::grdPresDocs_GotFocus(Qt::FocusReason reason) { gotFocus(m_grdPresDocs, reason); }
void TdFormGrids::grdPresDocs_Click() { focusGrid(m_grdPresDocs); }
void TdFormGrids::grdPresDocs_DblClick() { chooseForBox(m_form); }

void TdFormGrids::grdPresDocs_KeyDown(int &KeyCode, int &Shift)
{
    keyDown(m_presDocs.get(), m_grdPresDocs, datPresDocs, KeyCode, Shift);
}

void TdFormGrids::grdPresDocs_KeyPress(int &KeyAscii)
{
    forward(m_presDocs.get(), &MainGridClass::OnKeyPressValidate, KeyAscii, 0);
}

void TdFormGrids::grdPresDocs_BeforeColEdit(int ColIndex, int &KeyAscii, bool &Cancel)
{
    forward(m_presDocs.get(), &MainGridClass::OnBeforeColEdit, ColIndex, KeyAscii, Cancel);
}

void TdFormGrids::grdPresDocs_BeforeColUpdate(int ColIndex, const QString &OldValue, bool &Cancel)
{
    forward(m_presDocs.get(), &MainGridClass::OnBeforeColUpdateValidate, ColIndex, OldValue, Cancel, 0);
}

void TdFormGrids::grdPresDocs_RowColChange(int LastRow, int LastCol)
{
    rowColChange(m_presDocs.get(), LastRow, LastCol);
}

void TdFormGrids::grdPresDocs_Error(int DataError, int &Response)
{
    forward(m_presDocs.get(), &MainGridClass::OnErrorHandle, DataError, Response);
}

void TdFormGrids::grdPresDocs_AfterColEdit(int)
{
    forward(m_presDocs.get(), &MainGridClass::ValidateActiveValue, nullptr, 0);
}

void TdFormGrids::grdPresDocs_PostEvent(int MsgId)
{
    forward(m_presDocs.get(), &MainGridClass::OnPostEvent, MsgId);
}

void TdFormGrids::datPresDocs_Validate(int Action, int &Save)
{
    forward(m_presDocs.get(), &MainGridClass::OnDataValidateChangeRecordNumber, Action, Save);
}

void TdFormGrids::grdCarrierDrivers_GotFocus(Qt::FocusReason reason) { gotFocus(m_grdCarrierDrivers, reason); }
void TdFormGrids::grdCarrierDrivers_Click() { focusGrid(m_grdCarrierDrivers); }
void TdFormGrids::grdCarrierDrivers_DblClick() { chooseForBox(m_form); }

void TdFormGrids::grdCarrierDrivers_KeyDown(int &KeyCode, int &Shift)
{
    keyDown(m_carrierDrivers.get(), m_grdCarrierDrivers, datCarrierDrivers, KeyCode, Shift);
}

void TdFormGrids::grdCarrierDrivers_KeyPress(int &KeyAscii)
{
    forward(m_carrierDrivers.get(), &MainGridClass::OnKeyPressValidate, KeyAscii, 0);
}

void TdFormGrids::grdCarrierDrivers_BeforeColEdit(int ColIndex, int &KeyAscii, bool &Cancel)
{
    forward(m_carrierDrivers.get(), &MainGridClass::OnBeforeColEdit, ColIndex, KeyAscii, Cancel);
}

void TdFormGrids::grdCarrierDrivers_BeforeColUpdate(int ColIndex, const QString &OldValue, bool &Cancel)
{
    forward(m_carrierDrivers.get(), &MainGridClass::OnBeforeColUpdateValidate, ColIndex, OldValue, Cancel, 0);
}

void TdFormGrids::grdCarrierDrivers_RowColChange(int LastRow, int LastCol)
{
    rowColChange(m_carrierDrivers.get(), LastRow, LastCol);
}

void TdFormGrids::grdCarrierDrivers_Error(int DataError, int &Response)
{
    forward(m_carrierDrivers.get(), &MainGridClass::OnErrorHandle, DataError, Response);
}

void TdFormGrids::grdCarrierDrivers_AfterColEdit(int)
{
    forward(m_carrierDrivers.get(), &MainGridClass::ValidateActiveValue, nullptr, 0);
}

// The drivers' grid object posts nothing of its own, but what it posts is run all the same.
void TdFormGrids::grdCarrierDrivers_PostEvent(int MsgId)
{
    forward(m_carrierDrivers.get(), &MainGridClass::OnPostEvent, MsgId);
}

// --- Grid objects and refreshes ---

void TdFormGrids::CreateGridObjects()
{
    if (m_grdPresDocs && !m_presDocs) {
        m_presDocs = std::make_unique<MainGridClass>();
        m_presDocs->Create(m_grdPresDocs, m_form, &datPresDocs, archive());
        m_presDocs->RecordNumberFieldName = kNpp;
    }
    if (m_grdCarrierDrivers && !m_carrierDrivers) {
        m_carrierDrivers = std::make_unique<MainGridClass>();
        m_carrierDrivers->Create(m_grdCarrierDrivers, m_form, &datCarrierDrivers, archive());
    }
    if (m_presDocs)
        m_presDocs->setPermanentDatabase(archive());
    if (m_carrierDrivers)
        m_carrierDrivers->setPermanentDatabase(archive());
}

QString TdFormGrids::presDocsWhere() const
{
    return QStringLiteral(" FROM QenDopPresDocs WHERE ND=") + zavUtilitiesDB::QuoteSqlText(m_shownNd)
        + QStringLiteral(" AND G32=") + zavUtilitiesDB::FormatSqlValue(DbTypes::Integer, m_shownG32, false);
}

void TdFormGrids::RefreshDataPresDocs()
{
    const QString place = QStringLiteral("RefreshDataPresDocs");
    if (!m_presDocs)
        return;
    // A row typed for the goods item on show is kept with that item before another one is shown.
    commitPresDocs();
    m_shownNd = m_host.gridsNd();
    m_shownG32 = m_host.gridsGoodsNumber();
    const QString sql = QStringLiteral("SELECT *") + presDocsWhere() + QStringLiteral(" ORDER BY ")
        + mdlCU2011::PresDocsOrderBy();
    Database *db = archive();
    if (!db) {
        PendingError::set(3420, QStringLiteral("Объект недействителен или не задан."));
        ErrorHandle::ShowPendingError(place);
        m_grdPresDocs->Close();
        datPresDocs.recordset.reset();
        m_grdPresDocs->ReOpen();
        return;
    }
    DocumentSession *session = sessionOf(m_shownNd);
    if (session) {
        // The session's rows are this query's: they are numbered in place, and
        // read again only when a number changed.
        session->readPresentedDocuments(m_shownG32);
        if (Recordset *rows = session->subTable(DocumentSession::PresentedDocuments)) {
            auto copy = rows->clone();
            zavUtilitiesDB::Renumber(*copy, kNpp);
            ErrorHandle::ShowPendingError(place);
            session->readPresentedDocuments(m_shownG32);
        }
    } else {
        zavUtilitiesDB::RenumberSql(sql, kNpp, QString(), db);
        ErrorHandle::ShowPendingError(place);
    }
    if (!showSessionRows(session, DocumentSession::PresentedDocuments, *db, sql))
        m_presDocs->Refresh(*db, sql);
    ErrorHandle::ShowPendingError(place);
}

void TdFormGrids::RefreshDataCarrierDrivers()
{
    const QString place = QStringLiteral("RefreshDataCarrierDrivers");
    if (!m_carrierDrivers)
        return;
    commitCarrierDrivers();
    Database *db = archive();
    const QString nd = m_host.gridsNd();
    m_driversNd = nd;
    if (!db) {
        PendingError::set(3420, QStringLiteral("Объект недействителен или не задан."));
        ErrorHandle::ShowPendingError(place);
        return;
    }
    const QString sql = QStringLiteral("SELECT * FROM QenCarrierDrivers WHERE ND=") + zavUtilitiesDB::QuoteSqlText(nd)
        + QStringLiteral(" ORDER BY NPP");
    DocumentSession *session = sessionOf(nd);
    if (session)
        session->readCarrierDrivers();
    if (!showSessionRows(session, DocumentSession::CarrierDrivers, *db, sql))
        m_carrierDrivers->Refresh(*db, sql);
    ErrorHandle::ShowPendingError(place);
}

// --- The session's rows ---

// The session of the document on show, when it is open on the archive the grids write to.
DocumentSession *TdFormGrids::sessionOf(const QString &nd) const
{
    DocumentSession *session = CurrentDocument::Session();
    const bool ours = session && session->isLoaded() && &session->database() == archive() && session->nd() == nd;
    return ours ? session : nullptr;
}

// The grid shows a clone of the session's rows, and an edited, a new or a
// deleted row is saved by the session. False when the session has no such
// rows: the grid reads, adds and deletes its own.
bool TdFormGrids::showSessionRows(DocumentSession *session, int table, Database &db, const QString &sql)
{
    const bool presDocs = table == DocumentSession::PresentedDocuments;
    MainGridClass *object = presDocs ? m_presDocs.get() : m_carrierDrivers.get();
    TDBGrid *grid = presDocs ? m_grdPresDocs : m_grdCarrierDrivers;
    Recordset *rows = session ? session->subTable(DocumentSession::SubTable(table)) : nullptr;
    if (!object || !grid)
        return true;
    GridRecordModel *model = grid->recordModel();
    if (!rows) {
        model->setRecordWriter({});
        model->setRecordAdder({});
        model->setRecordDeleter({});
        return false;
    }
    object->Show(db, sql, rows->clone());
    model->setRecordWriter([this, table](int bookmark, const QHash<QString, QVariant> &values) {
        return writeGridRow(table, bookmark, values);
    });
    model->setRecordAdder([this, table](const QHash<QString, QVariant> &values) { return addGridRow(table, values); });
    model->setRecordDeleter([this, table](const QList<int> &bookmarks) { return deleteGridRows(table, bookmarks); });
    return true;
}

Recordset *TdFormGrids::shownRows(int table) const
{
    return (table == DocumentSession::PresentedDocuments ? datPresDocs : datCarrierDrivers).recordset.get();
}

// The session holding the rows a grid shows; null when it read other rows since.
DocumentSession *TdFormGrids::sessionShowing(int table) const
{
    const Recordset *shown = shownRows(table);
    DocumentSession *session = CurrentDocument::Session();
    const Recordset *rows = session ? session->subTable(DocumentSession::SubTable(table)) : nullptr;
    return rows && shown && rows->sharesRowsWith(*shown) ? session : nullptr;
}

bool TdFormGrids::addGridRow(int table, const QHash<QString, QVariant> &values)
{
    if (DocumentSession *session = sessionShowing(table))
        return session->saveNewSubTableRow(DocumentSession::SubTable(table), values);
    // The session read other rows since: the row is added where the rows shown were read.
    Recordset *shown = shownRows(table);
    if (!shown || !shown->addNew())
        return false;
    bool ok = true;
    for (auto it = values.cbegin(); ok && it != values.cend(); ++it)
        ok = shown->setValue(it.key(), it.value());
    if (ok && shown->update())
        return true; // a new driver is numbered by the row's commit
    shown->cancelUpdate();
    return false;
}

bool TdFormGrids::deleteGridRows(int table, const QList<int> &bookmarks)
{
    if (DocumentSession *session = sessionShowing(table))
        return session->saveDeletedSubTableRows(DocumentSession::SubTable(table), bookmarks);
    // The session read other rows since: they are deleted where the rows shown were read, and
    // box 44 is numbered again as the grid numbers it.
    Recordset *shown = shownRows(table);
    std::unique_ptr<Recordset> copy = shown ? shown->clone() : nullptr;
    bool ok = copy != nullptr;
    for (int i = 0; ok && i < bookmarks.size(); ++i)
        ok = copy->setBookmark(bookmarks.at(i)) && copy->deleteRecord();
    copy.reset();
    int save = 0;
    if (table == DocumentSession::PresentedDocuments && m_presDocs)
        m_presDocs->OnDataValidateChangeRecordNumber(TDBGrid::kRowsDeleted, save);
    return shown && shown->requery() && ok;
}

bool TdFormGrids::writeGridRow(int table, int bookmark, const QHash<QString, QVariant> &values)
{
    Recordset *shown = shownRows(table);
    if (DocumentSession *session = sessionShowing(table))
        return session->saveSubTableRow(DocumentSession::SubTable(table), bookmark, values);
    // The session read other rows since: the row shown is written where it was read.
    if (!shown || !shown->setBookmark(bookmark) || !shown->edit())
        return false;
    bool ok = true;
    for (auto it = values.cbegin(); ok && it != values.cend(); ++it)
        ok = shown->setValue(it.key(), it.value());
    if (ok && shown->update())
        return true;
    shown->cancelUpdate();
    return false;
}

void TdFormGrids::UpdateRecords()
{
    commitPresDocs();
    commitCarrierDrivers();
}

void TdFormGrids::Release()
{
    if (m_grdPresDocs)
        m_grdPresDocs->Close();
    if (m_grdCarrierDrivers)
        m_grdCarrierDrivers->Close();
    m_presDocs.reset();
    m_carrierDrivers.reset();
    datPresDocs.recordset.reset();
    if (m_grdPresDocs)
        m_grdPresDocs->ReOpen();
}

DataControl *TdFormGrids::GetGridDataSource(QWidget *grid)
{
    if (!grid || mdlFormUtilities::FormOf(grid) != mdlFormUtilities::FormOf(m_form))
        return nullptr;
    const QString name = grid->objectName().toUpper();
    if (name == QLatin1String("GRDPRESDOCS") && m_grdPresDocs)
        return &datPresDocs;
    if (name == QLatin1String("GRDCARRIERDRIVERS") && m_grdCarrierDrivers)
        return &datCarrierDrivers;
    return nullptr;
}

// --- Keys and numbers of new rows ---

// A row typed while the document had no goods item yet belongs to the item the document has now.
QString TdFormGrids::rowNd() const
{
    return m_shownG32 > 0 ? m_shownNd : CurrentDocument::ND();
}

int TdFormGrids::rowG32() const
{
    if (m_shownG32 > 0)
        return m_shownG32;
    const int shown = m_host.gridsGoodsNumber();
    if (shown > 0)
        return shown;
    // The first item may be in the archive before the main window shows it.
    Database *db = archive();
    const QVariant first = db ? zavUtilitiesDB::SqlSelectValue(*db, QStringLiteral("SELECT MIN(G32) FROM QENDOP WHERE ND=")
                                                                      + zavUtilitiesDB::QuoteSqlText(rowNd()), true)
                              : QVariant();
    ignoreFailure();
    return zavUtilitiesDB::GetFieldValue2(first, DbTypes::Long).toInt();
}

QString TdFormGrids::LineNumberFromDocCode(const QString &code)
{
    const double value = mdlDecimalInString::ToDouble(code.trimmed());
    if (!(value > 0))
        return QString();
    const QChar first = QString::number(value, 'g', 15).at(0);
    if (first == QLatin1Char('2'))
        return QStringLiteral("2");
    if (first == QLatin1Char('4'))
        return QStringLiteral("4");
    return QStringLiteral("7");
}

int TdFormGrids::PresDocsNextNumber()
{
    Database *db = archive();
    if (!db)
        return 1;
    const QVariant max = zavUtilitiesDB::SqlSelectValue(*db, QStringLiteral("SELECT MAX(NPP)") + presDocsWhere());
    return int(std::llround(mdlDecimalInString::ToDouble(DbTypes::isNullOrUnset(max) ? QVariant(0) : max))) + 1;
}

// The row about to be written gets its document, its goods item, the line of
// box 44 its code goes to and its number.
void TdFormGrids::fillPresDocsKeys(bool &Cancel)
{
    const QString place = QStringLiteral("grdPresDocs_BeforeUpdate");
    TDBGrid *grid = m_grdPresDocs;
    columnOf(grid, QStringLiteral("ND")).setText(rowNd());
    columnOf(grid, QStringLiteral("G32")).setText(QString::number(rowG32()));
    ErrorHandle::ShowPendingError(place);
    const TDBColumn line = columnOf(grid, QStringLiteral("LineNumber"));
    if (noNumber(line.Text()))
        line.setText(LineNumberFromDocCode(columnOf(grid, QStringLiteral("DocCode")).Text()));
    ErrorHandle::ShowPendingError(place);
    if (m_presDocs)
        m_presDocs->OnBeforeUpdateValidate(Cancel);
    ErrorHandle::ShowPendingError(place);
    if (m_presDocs)
        m_presDocs->OnBeforeUpdateChangeRecordNumber(Cancel, PresDocsNextNumber());
    ErrorHandle::ShowPendingError(place);
}

void TdFormGrids::grdPresDocs_BeforeUpdate(bool &Cancel)
{
    if (rowG32() <= 0 && !m_addingItem) {
        // A row left in a document without goods items waits for the first item: the form's save adds
        // it and writes the row, and the cursor goes on to the new row below.
        Cancel = true;
        QTimer::singleShot(0, this, [grid = QPointer<TDBGrid>(m_grdPresDocs), this] {
            if (!grid)
                return;
            commitPresDocs();
            if (!grid->DataChanged() && grid->model()->rowCount() > 0)
                grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, std::max(0, grid->Col())));
        });
        return;
    }
    fillPresDocsKeys(Cancel);
}

// The row commit of the grid object writes without the grid's events, so the
// keys of a typed row are filled in first.
void TdFormGrids::commitPresDocs()
{
    if (!m_presDocs || !m_grdPresDocs || !m_grdPresDocs->DataChanged() || !datPresDocs.recordset)
        return;
    if (rowG32() <= 0 && !m_addingItem) {
        // A document without goods items gets its first one for the row: the form's save adds it
        // and shows its documents, the typed row among them.
        m_addingItem = true;
        mdlButtons::SaveCurrentDocument();
        m_addingItem = false;
        ignoreFailure();
        if (!m_grdPresDocs || !m_grdPresDocs->DataChanged())
            return;
    }
    m_grdPresDocs->setEditActive(false);
    bool cancel = false;
    fillPresDocsKeys(cancel);
    if (cancel)
        return;
    m_presDocs->UpdateRecord();
    PendingError::clear();
}

void TdFormGrids::grdCarrierDrivers_BeforeUpdate(bool &Cancel)
{
    columnOf(m_grdCarrierDrivers, QStringLiteral("ND")).setText(m_driversNd.isNull() ? CurrentDocument::ND() : m_driversNd);
    if (m_carrierDrivers)
        m_carrierDrivers->OnBeforeUpdateValidate(Cancel);
    ErrorHandle::ShowPendingError(QStringLiteral("grdCarrierDrivers_BeforeUpdate"));
}

// A new driver's NPP is its own counter, which the table gives it as the row is written.
void TdFormGrids::grdCarrierDrivers_AfterInsert()
{
    numberNewDriver();
}

void TdFormGrids::numberNewDriver()
{
    Recordset *rs = datCarrierDrivers.recordset.get();
    if (!rs || !rs->isOpen() || rs->lastModified() < 0 || !rs->setBookmark(rs->lastModified()))
        return PendingError::clear();
    if (!noNumber(rs->value(kNpp).toString()))
        return;
    if (!rs->edit() || !rs->setValue(kNpp, rs->value(QStringLiteral("Counter"))) || !rs->update()) {
        rs->cancelUpdate();
        ErrorHandle::ShowPendingError(QStringLiteral("grdCarrierDrivers_BeforeUpdate"));
    }
    if (m_grdCarrierDrivers)
        m_grdCarrierDrivers->viewport()->update();
}

void TdFormGrids::commitCarrierDrivers()
{
    TDBGrid *grid = m_grdCarrierDrivers;
    if (!m_carrierDrivers || !grid || !grid->DataChanged() || !datCarrierDrivers.recordset)
        return;
    grid->setEditActive(false);
    const bool adding = grid->AddNewMode() != 0;
    bool cancel = false;
    grdCarrierDrivers_BeforeUpdate(cancel);
    if (cancel)
        return;
    if (m_carrierDrivers->UpdateRecord() && adding)
        numberNewDriver();
    PendingError::clear();
}

// --- Leaving the grids ---

void TdFormGrids::grdCarrierDrivers_LostFocus()
{
    commitCarrierDrivers();
    zavUtilitiesAdd::OnControlLostFocus(m_grdCarrierDrivers);
    ignoreFailure();
}

bool TdFormGrids::formIsActive() const
{
    QWidget *active = mdlFormUtilities::ActiveForm();
    return active && (active == mdlFormUtilities::FormOf(m_form) || active == Utilities::MainWindowHandle());
}

void TdFormGrids::grdPresDocs_LostFocus()
{
    commitPresDocs();
    zavUtilitiesAdd::OnControlLostFocus(m_grdPresDocs);
    ignoreFailure();
    // Another window took the focus: the document is left as it is.
    if (formIsActive() && !m_leaving) {
        m_leaving = true;
        AfterPresDocsEdit();
        m_leaving = false;
    }
}

void TdFormGrids::AfterPresDocsEdit()
{
    mdlButtons::SaveCurrentDocument();
    ignoreFailure();
    // The check of the supplement reference in box 44 belongs to a box rule not part of the program yet.
    PrintQEN::MakeBackSideText(true);
    ignoreFailure();
}
