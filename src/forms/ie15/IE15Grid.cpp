/*
 * Puts a grid over a clone of the session's rows and sends its edits back through the session.
 * show() picks the rows, hands the clone to the grid object and installs callbacks on the grid's
 * record model that write, add and delete by way of the session. Grid events go to the
 * MainGridClass first or are prepared for it by the window, which answers through signals. A typed
 * row is committed when the focus moves elsewhere in the same window or when commit() is called.
 */
#include "forms/ie15/IE15Grid.h"

#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridFocus.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/ui/mdlStatusLine.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The grid's KeyDown signal carries codes in which F5 is 116, which differs from Qt::Key_F5.
constexpr int kKeyF5 = 116;

} // namespace

IE15Grid::IE15Grid(QWidget *form, const QString &name, int table, const QString &caption,
                   std::initializer_list<Column> columns)
    : QObject(form), m_form(form), m_table(table), m_caption(caption)
{
    m_frame = new QGroupBox(caption, form);
    m_frame->setObjectName(QStringLiteral("fra") + name);
    m_grid = new TDBGrid(m_frame);
    m_grid->setObjectName(name);
    auto *layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_grid);
    // Widths are in average characters plus two for padding: at 6 pixels a character, a column of
    // 8 characters gets 60 pixels.
    const int charWidth = QFontMetrics(m_grid->font()).averageCharWidth();
    for (const Column &c : columns) {
        const int index = m_grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.caption));
        m_grid->Columns(index).setWidth(charWidth * (c.chars + 2));
    }
    // Runs after the visible columns are added, because addHiddenColumn skips a field that is
    // already there; a key the caller shows therefore stays visible.
    for (const char *key : {"IE015ID", "ITEMNUMBER", "ID_GARANT"})
        addHiddenColumn(QString::fromLatin1(key));
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);
    m_grid->setDataSource(&m_data);
    m_object = std::make_unique<MainGridClass>();
    m_object->Create(m_grid, form, &m_data);
    connectEvents();
    // Leaving the grid for another control of its window commits the row typed into it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const auto inside = [this](const QWidget *w) { return w && m_grid && (w == m_grid || m_grid->isAncestorOf(w)); };
        // The signal is answered before the emit returns, so the text can be read on the next
        // line; an empty answer leaves the status line as it is.
        if (!inside(old) && inside(now)) {
            mdlGrid::EnsureEditableColumn(*m_grid, false);
            QString text;
            Q_EMIT statusTextWanted(text);
            if (!text.isEmpty())
                mdlStatusLine::SetStatusText(text);
            PendingError::clear();
            return;
        }
        // Nothing is committed when the focus goes to another window or to no widget at all, as
        // when the application is deactivated; the typed row stays in the grid.
        if (!inside(old) || inside(now) || !now || now->window() != m_grid->window())
            return;
        // Waits until the focus change is over before writing. With this object as context, the
        // call is dropped if the grid object is destroyed first.
        QTimer::singleShot(0, this, [this] { commit(); });
    });
}

IE15Grid::~IE15Grid()
{
    // The grid holds a pointer to m_data, which goes with this object, so it is detached first.
    // The pointer is null when the form has already deleted its widgets.
    if (m_grid)
        m_grid->setDataSource(nullptr);
}

QGroupBox *IE15Grid::frame() const
{
    return m_frame;
}

TDBGrid *IE15Grid::grid() const
{
    return m_grid;
}

void IE15Grid::setFrameCaption(const QString &caption)
{
    m_frame->setTitle(caption);
}

TDBColumn IE15Grid::column(const QString &field) const
{
    // Field names match without regard to case and the first match wins; with no match the caller
    // gets an invalid column and has to test isValid().
    for (int c = 0; c < m_grid->ColumnCount(); ++c)
        if (m_grid->Columns(c).DataField().compare(field, Qt::CaseInsensitive) == 0)
            return m_grid->Columns(c);
    return TDBColumn();
}

void IE15Grid::addHiddenColumn(const QString &field)
{
    if (!column(field).isValid())
        m_grid->Columns(m_grid->addColumn(field, field)).setVisible(false);
}

int IE15Grid::rowCount() const
{
    return rows() && rows()->isOpen() ? rows()->recordCount() : 0;
}

int IE15Grid::limitOf(int column) const
{
    // An unlisted field and a column index out of range both give 0, which stands for no limit.
    return column >= 0 && column < m_grid->ColumnCount() ? lengthLimits.value(m_grid->Columns(column).DataField()) : 0;
}

void IE15Grid::connectEvents()
{
    // The handlers keep this raw pointer, so m_object must exist before the events are connected
    // and must not be replaced afterwards.
    MainGridClass *object = m_object.get();
    connect(m_grid, &TDBGrid::BeforeUpdate, this, [this, object](bool &cancel) {
        // The window fills the keys before the checks run, so that the checks see the complete
        // row.
        Q_EMIT keysWanted();
        object->OnBeforeUpdateValidate(cancel);
        PendingError::clear();
    });
    connect(m_grid, &TDBGrid::BeforeColUpdate, this, [this, object](int col, const QString &old, bool &cancel) {
        object->OnBeforeColUpdateValidate(col, old, cancel, limitOf(col));
        // The window's own check runs only on a value the grid object has accepted.
        if (!cancel)
            Q_EMIT cellChecking(col, cancel);
        PendingError::clear();
    });
    connect(m_grid, &TDBGrid::AfterColEdit, this, [this, object](int col) {
        object->ValidateActiveValue(nullptr, limitOf(col));
        PendingError::clear();
    });
    connect(m_grid, &TDBGrid::KeyPress, this, [this, object](int &key) {
        object->OnKeyPressValidate(key, limitOf(m_grid->Col()));
        PendingError::clear();
    });
    connect(m_grid, &TDBGrid::KeyDown, this, [this, object](int &key, int &shift) {
        // With copying off, F5 becomes 0 here, so neither handler below acts on it as F5.
        if (key == kKeyF5 && !copiesRows)
            key = 0;
        const int rowsBefore = rowCount();
        // Noted before the call, since the key is passed by reference and the handler may change
        // it.
        const bool copying = key == kKeyF5;
        mdlGrid::HandleGridKeyDown(key, shift, *m_grid, m_data);
        if (key != 0)
            object->OnKeyDown(key, shift);
        PendingError::clear();
        // A deletion shows as a changed count, for example 5 rows before and 4 after; a copy is
        // reported whatever the count says.
        if (copying || rowCount() != rowsBefore)
            Q_EMIT rowsChanged();
    });
    connect(m_grid, &TDBGrid::BeforeColEdit, this, [object](int col, int &key, bool &cancel) {
        object->OnBeforeColEdit(col, key, cancel);
        PendingError::clear();
    });
    connect(m_grid, &TDBGrid::RowColChange, this, [this, object](int lastRow, int lastCol) {
        object->OnRowColChange(lastRow, lastCol);
        PendingError::clear();
        // A move between columns of the same row does not count, so the window refreshes its
        // dependent data only for a new row.
        if (lastRow != m_grid->Row())
            Q_EMIT moved();
    });
    connect(m_grid, &TDBGrid::Error, this, [object](int error, int &response) { object->OnErrorHandle(error, response); });
    connect(m_grid, &TDBGrid::PostEvent, this, [object](int id) { object->OnPostEvent(id); });
    connect(m_grid, &TDBGrid::Click, this, [this, object] {
        mdlGrid::FocusGrid(*m_grid);
        object->OnClick();
        PendingError::clear();
    });
    connect(m_grid, &TDBGrid::doubleClicked, this, [this] { Q_EMIT classifierAsked(); });
}

void IE15Grid::show(DocumentSession *session, const QString &column, const QVariant &value)
{
    m_session = session;
    Recordset *held = nullptr;
    if (session) {
        // The goods are taken as the session holds them, and column and value are ignored; a table
        // is read first, and a failed read ends like a missing session.
        if (m_table < 0)
            held = session->goods();
        else if (session->readDocumentRows(DocumentSession::SubTable(m_table), column, value))
            held = session->subTable(DocumentSession::SubTable(m_table));
    }
    PendingError::clear();
    if (!held) {
        // The grid is closed before its recordset is dropped, then reopened empty. Removing the
        // callbacks as well keeps it from writing to the former session.
        m_grid->Close();
        m_data.recordset.reset();
        m_grid->ReOpen();
        m_grid->setEnabled(false);
        bindToSession(nullptr);
        return;
    }
    m_object->Show(session->database(), QString(), held->clone());
    bindToSession(session);
    m_grid->setEnabled(true);
}

void IE15Grid::bindToSession(DocumentSession *session)
{
    GridRecordModel *model = m_grid->recordModel();
    if (!session) {
        model->setRecordWriter({});
        model->setRecordAdder({});
        model->setRecordDeleter({});
        return;
    }
    // The callbacks can outlive the session. The guarded pointer turns null when it is destroyed,
    // and they then report failure.
    const QPointer<DocumentSession> owner(session);
    if (m_table < 0) {
        model->setRecordWriter([owner](int bookmark, const QHash<QString, QVariant> &values) {
            if (!owner)
                return false;
            // Goods values are set one at a time and stored by the single save() after the loop.
            // The bookmark comes from the grid's clone and is used on the session's own rows, so
            // both must number the rows alike.
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                owner->setGoodsValue(bookmark, it.key(), it.value());
            return owner->save();
        });
        model->setRecordAdder([owner](const QHash<QString, QVariant> &values) { return owner && owner->addGoodsRow(values); });
        model->setRecordDeleter([this, owner](const QList<int> &bookmarks) {
            if (!owner || !owner->removeGoodsRows(bookmarks))
                return false;
            // Goods announce a deletion here, while the deleter of the other tables emits nothing;
            // there a deletion by key is noticed by the row count in the KeyDown handler.
            Q_EMIT rowsChanged();
            return true;
        });
        return;
    }
    const auto table = DocumentSession::SubTable(m_table);
    model->setRecordWriter([owner, table](int bookmark, const QHash<QString, QVariant> &values) {
        return owner && owner->saveSubTableRow(table, bookmark, values);
    });
    model->setRecordAdder([this, owner, table](const QHash<QString, QVariant> &values) {
        if (!owner || !owner->saveNewSubTableRow(table, values))
            return false;
        // The window recounts once the grid has shown the new row.
        QTimer::singleShot(0, this, [this] { Q_EMIT rowsChanged(); });
        return true;
    });
    model->setRecordDeleter([owner, table](const QList<int> &bookmarks) {
        return owner && owner->saveDeletedSubTableRows(table, bookmarks);
    });
}

bool IE15Grid::commit()
{
    if (!m_grid || !m_grid->DataChanged() || !m_data.recordset)
        return true;
    // Ends the cell edit before the keys are filled and the row is checked.
    m_grid->setEditActive(false);
    bool cancel = false;
    Q_EMIT keysWanted();
    m_object->OnBeforeUpdateValidate(cancel);
    if (cancel) {
        PendingError::clear();
        return true; // refused by its checks, which said so
    }
    // Success is read from DataChanged(): a row still marked as changed was not written. A true
    // result also covers an untouched grid and a refused row, so it does not prove that something
    // was stored.
    m_object->UpdateRecord();
    if (!m_grid->DataChanged()) {
        PendingError::clear();
        return true;
    }
    return false; // the failure stays pending
}

void IE15Grid::release()
{
    // Lets go of the rows and the session callbacks but, unlike show() without a session, leaves
    // the grid's enabled state alone.
    m_grid->Close();
    m_data.recordset.reset();
    bindToSession(nullptr);
    m_grid->ReOpen();
}
