/*
 * Turns a table view into a record grid whose typed cells collect in the model's row buffer. A key
 * passes handleKey() and may open an editor through edit(); committing the editor brings its text
 * through commitCell() into the buffer; leaving the row or calling Update() writes the buffer.
 * currentChanged() keeps the recordset's position in step with the view's cursor, except for moves
 * made under m_quietMove. Signal handlers run in the middle of these steps and may call back into
 * the grid, so state such as m_rowInWrite, m_passKeys and m_quietMove is saved and restored, not
 * simply reset.
 */
#include "foundation/grid/TDBGrid.h"

#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridItemDelegate.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/text/CodePage.h"
#include "foundation/text/WindowsKeyCodes.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include <limits>

int GridShiftState(Qt::KeyboardModifiers modifiers)
{
    // The values add up as bits: Ctrl with Alt gives 2 | 4 = 6.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

namespace {

bool isNavigationKey(int keyCode)
{
    // As Windows virtual keys these are Page Up, Page Down, End, Home and the four arrows.
    return keyCode >= 33 && keyCode <= 40;
}

// The character a key types, as an ANSI code; 0 for none (Delete and the like).
int keyAscii(const QKeyEvent *event)
{
    // Enter (13) and Escape (27) carry a text too and count as typed characters here; edit() sorts
    // them out with its limit of 32.
    const QString text = event->text();
    if (text.size() != 1 || text.at(0).unicode() == 127)
        return 0;
    const int code = CodePage::ansiCode(text.at(0));
    return code > 0 ? code : 0;
}

} // namespace

TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent), m_model(new GridRecordModel(this))
{
    m_delegate = new GridItemDelegate(this);
    setItemDelegate(m_delegate);
    setModel(m_model);
    // The model is given the address of m_marks, so the list is changed in place and
    // marksChanged() announces the change.
    m_model->setMarks(&m_marks);
    m_model->setUnboundFetch([this](int bookmark, int column) {
        // The signal runs its direct connections before Q_EMIT returns, so value then holds the
        // answer; without a handler it stays an invalid QVariant.
        QVariant value;
        Q_EMIT UnboundColumnFetch(QVariant(bookmark), column, value);
        return value;
    });
    // Rows are marked through m_marks, so the view's own selection is switched off.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Kept before anything changes the height, because setRowHeight(0) goes back to it.
    m_defaultRowHeight = verticalHeader()->defaultSectionSize();
    verticalHeader()->setMinimumSectionSize(1);
    // Pressing a row header replaces all marks with that row. The add-new row lies at or beyond
    // recordRows() and gets no mark.
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int row) {
        clearSelBookmarks();
        if (Recordset *rs = recordset(); rs && row < m_model->recordRows())
            SelBookmarksAdd(rs->bookmarkAt(row));
    });
}

TDBGrid::~TDBGrid() = default;

// The marks are bookmarks of the old recordset and mean nothing in the new one, so they go before
// the model switches. The cursor is then placed without RowColChange.
void TDBGrid::setDataSource(DataControl *control)
{
    m_control = control;
    m_marks.clear();
    m_model->setDataControl(control);
    followRecordset();
}

Recordset *TDBGrid::recordset() const
{
    return m_model->recordset();
}

int TDBGrid::addColumn(const QString &dataField, const QString &caption)
{
    return m_model->addColumn(dataField, caption);
}

void TDBGrid::clearColumns()
{
    // Runs while the columns still exist, since their count drives the loop. Wrapping is kept by
    // index in the delegate, and a later column with the same index would otherwise inherit it.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        setItemDelegateForColumn(c, nullptr);
        m_delegate->setWrap(c, false);
    }
    m_model->clearColumns();
    // Stops fillLastColumn() from stretching anything until FitColumnsToText() runs again.
    m_fittedLastWidth = -1;
}

int TDBGrid::ColumnCount() const
{
    return m_model->columnCount();
}

TDBColumn TDBGrid::Columns(int index)
{
    // An index out of range gives an invalid handle, not a failure, so callers can read from the
    // result without a check.
    return index >= 0 && index < ColumnCount() ? TDBColumn(this, index) : TDBColumn();
}

bool TDBGrid::currentCellReadOnly() const
{
    if (!AllowUpdate() || Col() < 0)
        return true;
    const TDBColumn column = const_cast<TDBGrid *>(this)->Columns(Col());
    return !column.Visible() || column.Locked();
}

QString TDBGrid::currentDataField() const
{
    if (Col() < 0 || Col() >= ColumnCount())
        return QString();
    return const_cast<TDBGrid *>(this)->Columns(Col()).DataField();
}

int TDBGrid::Col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void TDBGrid::setCol(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // Without a current cell the first row is taken; the next test leaves an empty grid alone.
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, column));
}

int TDBGrid::Row() const
{
    // While Update() runs, handlers must see the row being written, wherever the cursor stands.
    if (m_rowInWrite >= 0)
        return m_rowInWrite;
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void TDBGrid::setRow(int row)
{
    // The model shows only the rows read so far. For row 250 with 100 rows shown it is asked for
    // 251; if the recordset ends earlier, the test below leaves the cursor where it is.
    if (row >= m_model->rowCount())
        m_model->showRecords(row + 1);
    if (row >= 0 && row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, std::max(0, Col())));
}

int TDBGrid::Bookmark() const
{
    Recordset *rs = recordset();
    const int row = Row();
    return rs && row >= 0 ? rs->bookmarkAt(row) : -1;
}

void TDBGrid::setBookmark(int bookmark)
{
    if (Recordset *rs = recordset(); rs && rs->positionOf(bookmark) >= 0)
        setRow(rs->positionOf(bookmark));
}

void TDBGrid::SelBookmarksAdd(int bookmark)
{
    // A row is marked once at most, so the list keeps the order of first marking. Bookmark -1, as
    // the add-new row gives, is refused.
    if (bookmark < 0 || m_marks.contains(bookmark))
        return;
    m_marks.append(bookmark);
    m_model->marksChanged();
}

void TDBGrid::SelBookmarksRemove(int index)
{
    if (index < 0 || index >= m_marks.size())
        return;
    m_marks.removeAt(index);
    m_model->marksChanged();
}

void TDBGrid::clearSelBookmarks()
{
    if (m_marks.isEmpty())
        return;
    m_marks.clear();
    m_model->marksChanged();
}

bool TDBGrid::DataChanged() const
{
    // Typing in the open editor counts before it reaches the buffer. QLineEdit clears this flag on
    // setText(), so only the user's own changes count here.
    if (m_editor && m_editor->isModified())
        return true;
    return m_model->rowChanged();
}

bool TDBGrid::EditActive() const
{
    return state() == QAbstractItemView::EditingState && m_editor;
}

void TDBGrid::setEditActive(bool active)
{
    if (active) {
        // This overload calls the virtual edit() with AllEditTriggers, so BeforeColEdit is still
        // raised and can cancel.
        if (!EditActive() && currentIndex().isValid())
            QTableView::edit(currentIndex());
        return;
    }
    // Switching editing off keeps the typed text; Close() is the way to drop it.
    commitOpenEditor();
}

bool TDBGrid::AllowAddNew() const
{
    return m_model->allowAddNew();
}

void TDBGrid::setAllowAddNew(bool allow)
{
    m_model->setAllowAddNew(allow);
}

int TDBGrid::AddNewMode() const
{
    const int row = Row();
    if (row < 0 || !m_model->isAddNewRow(row))
        return 0;
    return m_model->bufferRow() == row ? 2 : 1;
}

int TDBGrid::SelStart() const
{
    if (!m_editor)
        return 0;
    // selectionStart() is -1 without a selection, so the cursor position stands in for it.
    return m_editor->hasSelectedText() ? m_editor->selectionStart() : m_editor->cursorPosition();
}

void TDBGrid::setSelStart(int start)
{
    // Moving the cursor drops the selection, so SelStart has to be set before SelLength.
    if (m_editor)
        m_editor->setCursorPosition(std::clamp(start, 0, int(m_editor->text().size())));
}

int TDBGrid::SelLength() const
{
    return m_editor ? int(m_editor->selectedText().size()) : 0;
}

void TDBGrid::setSelLength(int length)
{
    if (m_editor && length > 0)
        m_editor->setSelection(SelStart(), length);
}

QString TDBGrid::SelText() const
{
    return m_editor ? m_editor->selectedText() : QString();
}

int TDBGrid::LeftCol() const
{
    return columnAt(0);
}

void TDBGrid::setLeftCol(int column)
{
    // Scrolling is per pixel, so the scroll bar's value and the section's pixel position are the
    // same measure.
    if (column >= 0 && column < ColumnCount())
        horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(column));
}

int TDBGrid::VisibleRows() const
{
    // The lower limit of 1 keeps the division below valid. Only whole rows count: 250 pixels at 24
    // per row give 10.
    const int height = std::max(1, RowHeight());
    return std::max(0, viewport()->height() / height);
}

int TDBGrid::FirstRow() const
{
    Recordset *rs = recordset();
    const int row = rowAt(0);
    return rs && row >= 0 ? rs->bookmarkAt(row) : -1;
}

void TDBGrid::setFirstRow(int bookmark)
{
    Recordset *rs = recordset();
    const int row = rs ? rs->positionOf(bookmark) : -1;
    if (row >= 0)
        scrollTo(m_model->index(row, std::max(0, Col())), QAbstractItemView::PositionAtTop);
}

int TDBGrid::RowBookmark(int visibleRow) const
{
    Recordset *rs = recordset();
    // rowAt() gives -1 when no row lies at the top; counting then starts at row 0.
    const int top = std::max(0, rowAt(0));
    return rs ? rs->bookmarkAt(top + visibleRow) : -1;
}

int TDBGrid::GetBookmark(int offset) const
{
    Recordset *rs = recordset();
    // A negative offset looks upwards. Without a current row the offset counts from row 0.
    return rs ? rs->bookmarkAt(std::max(0, Row()) + offset) : -1;
}

int TDBGrid::RowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TDBGrid::setRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height > 0 ? height : m_defaultRowHeight);
}

void TDBGrid::setWrapAll(bool wrap)
{
    setWordWrap(wrap);
    setTextElideMode(wrap ? Qt::ElideNone : Qt::ElideRight);
}

QLineEdit *TDBGrid::editorIn(int column) const
{
    // During BeforeColUpdate the editor is handed out whatever state the view is in, so a handler
    // reads the new text through the column object, not the old one from the model.
    if (m_committing && currentIndex().column() == column)
        return m_committing;
    return m_editor && EditActive() && currentIndex().column() == column ? m_editor.data() : nullptr;
}

QWidget *TDBGrid::makeEditor(QWidget *parent)
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    // Lets eventFilter() raise the key events before the editor handles a key.
    editor->installEventFilter(this);
    m_editor = editor;
    return editor;
}

// Moves an editor's text into the row buffer. An unchanged text raises no events and leaves the
// buffer alone; a cancel in BeforeColUpdate drops the typed text.
void TDBGrid::commitCell(QLineEdit *editor, const QModelIndex &index)
{
    const QString old = m_model->cellText(index.row(), index.column());
    if (editor->text() == old)
        return;
    bool cancel = false;
    m_committing = editor;
    Q_EMIT BeforeColUpdate(index.column(), old, cancel);
    m_committing = nullptr;
    if (cancel)
        return;
    // The text is read again here because the handler may have replaced it through the column's
    // setText().
    m_model->setCellText(index.row(), index.column(), editor->text());
    Q_EMIT AfterColEdit(index.column());
}

void TDBGrid::commitOpenEditor()
{
    if (!m_editor || state() != QAbstractItemView::EditingState)
        return;
    // closeEditor() clears m_editor, so the pointer is kept locally for both calls. The commit has
    // to come first, as closing with NoHint saves nothing.
    QLineEdit *editor = m_editor;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TDBGrid::reportWriteFailure()
{
    // Stored before the signal so that a handler can read it or replace it with setErrorText();
    // the message box shows what is left there. The pending error itself is cleared only after the
    // handlers have run.
    m_errorText = PendingError::description();
    int response = 1;
    Q_EMIT Error(PendingError::number(), response);
    PendingError::clear();
    if (response != 0)
        MsgBox(m_errorText, MessageSeam::Exclamation);
}

bool TDBGrid::Update()
{
    // The open editor's text has to reach the buffer first, or the last typed cell would be left
    // out of the test and the write.
    commitOpenEditor();
    if (!m_model->rowChanged())
        return true;
    // Until the row is written, the row and its cells are those of the buffer.
    const int previous = m_rowInWrite;
    m_rowInWrite = m_model->bufferRow();
    bool cancel = false;
    Q_EMIT BeforeUpdate(cancel);
    // Asked before writeRow(), while the buffer still belongs to this row.
    const bool adding = m_model->isAddNewRow(m_model->bufferRow());
    const bool written = !cancel && m_model->writeRow();
    // A cancel in BeforeUpdate is no failure: it raises no Error and skips the write, yet Update()
    // returns false.
    if (!cancel && !written)
        reportWriteFailure();
    // The earlier value comes back, not -1, in case a handler called Update() from within another
    // one. AfterInsert follows this line, so its handlers get the cursor's row from Row() again.
    m_rowInWrite = previous;
    if (written && adding)
        Q_EMIT AfterInsert();
    return written;
}

bool TDBGrid::writeRowSilently()
{
    commitOpenEditor();
    return m_model->writeRow();
}

void TDBGrid::Close()
{
    // The revert hint closes the editor without committing it, so its text cannot refill the
    // buffer that is discarded next.
    if (m_editor && state() == QAbstractItemView::EditingState)
        closeEditor(m_editor, QAbstractItemDelegate::RevertModelCache);
    m_model->discardRow();
}

void TDBGrid::ReOpen()
{
    // Saved up front because the reload can lose the current cell, after which followRecordset()
    // would settle on column 0.
    const int column = std::max(0, Col());
    m_model->reload();
    Recordset *rs = recordset();
    QList<int> live;
    // Marks whose record is gone are dropped and the order is kept: 3, 7, 9 becomes 3, 9 when 7 is
    // no longer found.
    for (int bookmark : std::as_const(m_marks))
        if (rs && rs->positionOf(bookmark) >= 0)
            live << bookmark;
    m_marks = live;
    followRecordset();
    if (currentIndex().isValid())
        moveCursorQuietly(currentIndex().row(), column);
}

void TDBGrid::Refresh()
{
    // Forgetting the answers makes the next painting raise UnboundColumnFetch again. The records
    // are not read again; ReOpen() does that.
    m_model->forgetUnboundCells();
    viewport()->update();
}

void TDBGrid::PostMsg(int msgId)
{
    // The queued call runs from the event loop, after the current handler has returned. With the
    // grid as its context it is dropped if the grid is destroyed first.
    QMetaObject::invokeMethod(this, [this, msgId] { Q_EMIT PostEvent(msgId); }, Qt::QueuedConnection);
}

// Without a current record the cursor goes to the add-new row when the recordset is at its end and
// adding is allowed, otherwise to row 0.
void TDBGrid::followRecordset()
{
    Recordset *rs = recordset();
    if (!rs || m_model->rowCount() == 0)
        return;
    // At the end all rows are read, so the count costs nothing.
    int row = rs->hasCurrent() ? rs->absolutePosition() : (rs->isEOF() && AllowAddNew() ? rs->recordCount() : 0);
    // Positions start at 0, so position 40 needs 41 rows. The clamp covers a model that shows
    // fewer than asked for.
    m_model->showRecords(row + 1);
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    moveCursorQuietly(row, std::max(0, Col()));
}

void TDBGrid::followRecordsetAsMove()
{
    const QModelIndex before = currentIndex();
    followRecordset();
    // followRecordset() moves quietly, so the signal is raised here. The old index is used only
    // for its row and column numbers.
    if (before.isValid() && currentIndex().row() != before.row())
        Q_EMIT RowColChange(before.row(), before.column());
}

namespace {

// The rows whose texts a fitted column is measured on.
constexpr int kFittedRows = 500;

} // namespace

// Takes the widest of the heading and the measured texts. With a focus margin of 2 pixels each
// text gets 2 * (2 + 1) + 2 = 8 pixels on top.
int TDBGrid::textWidth(int column) const
{
    // The delegate draws a text inside a focus frame margin and one pixel on each side.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const QFontMetrics metrics(font());
    int widest = horizontalHeader()->sectionSizeHint(column);
    const int rows = std::min(m_model->rowCount(), kFittedRows);
    for (int row = 0; row < rows; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(m_model->index(row, column).data().toString()) + margin);
    // One long text may not push the other columns out of sight, so the viewport's width is the
    // limit.
    return std::min(widest, std::max(viewport()->width(), 1));
}

int TDBGrid::lastShownColumn() const
{
    const QHeaderView *header = horizontalHeader();
    // Walks display positions from the right, since columns can be moved, and returns the logical
    // index the column calls need.
    for (int visual = header->count() - 1; visual >= 0; --visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            return header->logicalIndex(visual);
    return -1;
}

void TDBGrid::FitColumnsToText()
{
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c))
            setColumnWidth(c, textWidth(c));
    // The needed width is noted before the column is stretched, so that a narrower grid can shrink
    // it back to this and no further.
    const int last = lastShownColumn();
    m_fittedLastWidth = last >= 0 ? columnWidth(last) : -1;
    fillLastColumn();
}

void TDBGrid::fillLastColumn()
{
    const int last = lastShownColumn();
    if (m_fittedLastWidth < 0 || last < 0)
        return;
    int others = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (c != last && !isColumnHidden(c))
            others += columnWidth(c);
    // With 300 pixels in the other columns and 120 needed here, a viewport of 500 gives 200; one
    // of 350 gives 120, and the grid scrolls sideways.
    setColumnWidth(last, std::max(m_fittedLastWidth, viewport()->width() - others));
}

void TDBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fillLastColumn();
}

// Moves the cursor without the work currentChanged() does for a user's move: no row write, no move
// of the recordset, no RowColChange.
void TDBGrid::moveCursorQuietly(int row, int column)
{
    const bool was = m_quietMove;
    m_quietMove = true;
    setCurrentIndex(m_model->index(row, column));
    m_quietMove = was;
}

void TDBGrid::raiseDataValidate(int action)
{
    int save = 0;
    Q_EMIT DataValidate(action, save);
}

// Raises KeyDown and, for a key that types a character, KeyPress. True means the key is used up,
// either dropped by a handler or replaced by another character; false lets the caller go on with
// the original event.
bool TDBGrid::handleKey(QKeyEvent *event, QWidget *target)
{
    int keyCode = WindowsKeyCodes::keyCode(event);
    int shift = GridShiftState(event->modifiers());
    Q_EMIT KeyDown(keyCode, shift);
    if (keyCode == 0)
        return true;
    const int typed = keyAscii(event);
    if (typed == 0)
        return false;
    int ascii = typed;
    Q_EMIT KeyPress(ascii);
    if (ascii == 0)
        return true;
    if (ascii != typed && target) {
        // The key was changed into another character: that one is typed instead.
        const QString text(CodePage::ansiChar(ascii));
        // If a handler turns 97 (a) into 65 (A), this event types the A and the original is
        // reported as used up. m_passKeys keeps the new event from raising KeyDown and KeyPress
        // again.
        QKeyEvent changed(QEvent::KeyPress, 0, event->modifiers(), text);
        const bool was = m_passKeys;
        m_passKeys = true;
        QApplication::sendEvent(target, &changed);
        m_passKeys = was;
        return true;
    }
    return false;
}

void TDBGrid::keyPressEvent(QKeyEvent *event)
{
    // A key the open editor did not take comes here after its events ran.
    const bool fromEditor = event == m_editorKey;
    // Events are matched by address, so the pointer is cleared at once; a later event could lie at
    // the same address.
    m_editorKey = nullptr;
    if (!fromEditor && !m_passKeys && handleKey(event, this))
        return;
    // Moving through the grid drops the marks; inside an editor the same keys move the text cursor
    // and leave them.
    if (!EditActive() && isNavigationKey(WindowsKeyCodes::keyCode(event)))
        clearSelBookmarks();
    const bool was = m_passKeys;
    m_passKeys = true; // a key that opens the editor is handed on to it as it is
    QTableView::keyPressEvent(event);
    m_passKeys = was;
}

bool TDBGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress && !m_passKeys) {
        auto *key = static_cast<QKeyEvent *>(event);
        // An editor that ignores the key passes the same event up to the grid, where
        // keyPressEvent() recognises it by this pointer.
        m_editorKey = key;
        if (handleKey(key, m_editor)) {
            m_editorKey = nullptr;
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void TDBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    m_editorKey = nullptr;
    // Cleared before the base call: the editor is deleted later, so the QPointer would still find
    // it, and a hint to edit the next cell can open a new editor there whose pointer must not be
    // lost.
    if (editor == m_editor)
        m_editor = nullptr;
    QTableView::closeEditor(editor, hint);
}

void TDBGrid::mousePressEvent(QMouseEvent *event)
{
    const int button = event->button() == Qt::LeftButton ? 1 : (event->button() == Qt::RightButton ? 2 : 4);
    const int shift = GridShiftState(event->modifiers());
    const QPoint at = event->position().toPoint();
    // Raised before the base class handles the press, so handlers still see the old current cell.
    Q_EMIT MouseDown(button, shift, at.x(), at.y());
    // A left click with Shift (1) or Ctrl (2) keeps the marks; Alt alone (4) is outside the mask,
    // so they are cleared.
    if (button == 1 && (shift & 3) == 0)
        clearSelBookmarks();
    QTableView::mousePressEvent(event);
}

void TDBGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT Click();
}

QModelIndex TDBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+End goes to the last record, not to the last one read so far.
    if (cursorAction == MoveEnd && (modifiers & Qt::ControlModifier))
        m_model->showRecords(std::numeric_limits<int>::max());
    return QTableView::moveCursor(cursorAction, modifiers);
}

bool TDBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Only a trigger that really opens an editor raises BeforeColEdit.
    const bool opens = trigger == AllEditTriggers || (editTriggers() & trigger);
    // No editor would open in these cases, so the base class deals with them and no event is
    // raised.
    if (state() == QAbstractItemView::EditingState || !index.isValid() || !opens)
        return QTableView::edit(index, trigger, event);
    // With updates switched off, the add-new row can still be typed in.
    if (!m_allowUpdate && !m_model->isAddNewRow(index.row()))
        return false;
    if (!(m_model->flags(index) & Qt::ItemIsEditable))
        return false;
    // Keys without a character (0) and control characters such as Enter (13) must not open an
    // editor by being typed.
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress
        && keyAscii(static_cast<QKeyEvent *>(event)) < 32)
        return false;
    int ascii = event && event->type() == QEvent::KeyPress ? keyAscii(static_cast<QKeyEvent *>(event)) : 0;
    bool cancel = false;
    Q_EMIT BeforeColEdit(index.column(), ascii, cancel);
    if (cancel)
        return false;
    return QTableView::edit(index, trigger, event);
}

void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_quietMove)
        return;
    // Leaving a row with typed cells writes it first; if that fails or is cancelled, the cursor
    // stays on the old row and RowColChange is not raised.
    const bool rowLeft = previous.isValid() && current.row() != previous.row();
    if (rowLeft && m_model->rowChanged() && m_model->bufferRow() == previous.row()) {
        // The row is written while the cursor still stands on it, as the row's events expect.
        const int row = current.row();
        moveCursorQuietly(previous.row(), previous.column());
        if (!Update())
            return;
        // The write can change the number of rows, so the target row is limited to the last one.
        moveCursorQuietly(std::min(row, m_model->rowCount() - 1), current.column());
    }
    Recordset *rs = recordset();
    // The add-new row has no record to move to, and a recordset already in place is not moved
    // again.
    if (rs && current.isValid() && current.row() < m_model->recordRows() && rs->absolutePosition() != current.row())
        rs->setAbsolutePosition(current.row());
    // The first cell to become current has no previous one, so it raises no RowColChange.
    if (previous.isValid() && (rowLeft || current.column() != previous.column()))
        Q_EMIT RowColChange(previous.row(), previous.column());
}
