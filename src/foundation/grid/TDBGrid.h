#pragma once

#include "foundation/db/DataControl.h"
#include "foundation/grid/TDBColumn.h"
#include "foundation/text/BoxText.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTableView>

class GridItemDelegate;
class GridRecordModel;
class QLineEdit;

// The table control of the forms: a QTableView over a data control's
// recordset with the members and events the grid framework works with.
//
// Rows are the recordset's records by position (Row() is the absolute row);
// a bookmark is the recordset's bookmark. Typed cells stay in a row buffer
// (DataChanged) until the row is left or Update() is called. Events are
// signals with by-reference arguments, connected directly:
//   KeyDown(KeyCode, Shift) and KeyPress(KeyAscii) for every key (codes as the
//   Windows virtual keys and ANSI characters; set to 0 to drop the key),
//   BeforeColEdit before a cell editor opens, BeforeColUpdate before an edited
//   cell reaches the row buffer, AfterColEdit after, BeforeUpdate before the
//   row is written, AfterInsert after a new row was written, Error when a
//   write failed (Response 0: the grid shows nothing itself), RowColChange,
//   Click, MouseDown and PostEvent (for PostMsg). DataValidate is raised with
//   Action kRowsDeleted after rows were deleted through the grid framework.
//   UnboundColumnFetch asks for the value of a cell of an unbound column (no
//   DataField) by the row's bookmark; the answer is kept until Refresh() or
//   until the rows are rebuilt.
class TDBGrid : public QTableView, public BoxText::CellEditing
{
    Q_OBJECT
public:
    static constexpr int kRowsDeleted = 19;

    explicit TDBGrid(QWidget *parent = nullptr);
    ~TDBGrid() override;

    void setDataSource(DataControl *control);
    DataControl *DataSource() const { return m_control; }
    Recordset *recordset() const;
    GridRecordModel *recordModel() const { return m_model; }

    // The grid's own name and that of the form it stands on.
    QString Name() const { return objectName(); }
    QWidget *ParentForm() const { return window(); }

    int addColumn(const QString &dataField, const QString &caption);
    // Drops every column, for a grid that shows another list.
    void clearColumns();
    int ColumnCount() const;
    TDBColumn Columns(int index);

    int Col() const;
    void setCol(int column);
    int Row() const;
    void setRow(int row);
    int Bookmark() const; // -1 on the add-new row
    void setBookmark(int bookmark);

    // Marked rows, as bookmarks in the order they were marked.
    const QList<int> &SelBookmarks() const { return m_marks; }
    void SelBookmarksAdd(int bookmark);
    void SelBookmarksRemove(int index);
    int SelBookmarksCount() const { return int(m_marks.size()); }
    void clearSelBookmarks();

    bool DataChanged() const;
    bool EditActive() const;
    void setEditActive(bool active);

    bool AllowAddNew() const;
    void setAllowAddNew(bool allow);
    bool AllowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool allow) { m_allowDelete = allow; }
    bool AllowUpdate() const { return m_allowUpdate; }
    // No typing without updates, outside a column, in a hidden or a locked column.
    bool currentCellReadOnly() const override;
    QString currentDataField() const override;
    void setAllowUpdate(bool allow) { m_allowUpdate = allow; }
    // 0 not on the add-new row; 1 on it; 2 on it with typed cells.
    int AddNewMode() const;

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;

    int LeftCol() const;
    void setLeftCol(int column);
    int VisibleRows() const;
    int FirstRow() const; // bookmark of the top visible row
    void setFirstRow(int bookmark);
    int RowBookmark(int visibleRow) const;
    int GetBookmark(int offset) const; // offset rows from the current row

    int RowHeight() const;
    // 0 gives the single-line height of the grid's font.
    void setRowHeight(int height);
    void setWrapAll(bool wrap);

    // The failure text of the last write, as the Error event reads it.
    QString ErrorText() const { return m_errorText; }
    void setErrorText(const QString &text) { m_errorText = text; }
    using QTableView::edit;

    // Writes the row buffer with BeforeUpdate and Error; true when nothing is pending afterwards.
    bool Update();
    // Writes the row buffer without events (the data control's own write); failure stays pending.
    bool writeRowSilently();
    void Close();
    void ReOpen();
    void Refresh();
    void PostMsg(int msgId);
    // Puts the cursor on the recordset's current record (after a move of the recordset).
    void followRecordset();
    // The same for a move the user asked for (a type-ahead search): RowColChange follows when
    // the cursor went to another row.
    void followRecordsetAsMove();
    // Every shown column gets the width its heading and the texts of its first rows need (no more
    // than the grid's width), and the last one also the room left on the right, now and
    // whenever the grid is resized.
    void FitColumnsToText();
    void raiseDataValidate(int action);

    // The editor open in a column, or nullptr; for the column objects.
    QLineEdit *editorIn(int column) const;
    GridItemDelegate *itemDelegateOfGrid() const { return m_delegate; }

    // Called by the delegate.
    QWidget *makeEditor(QWidget *parent);
    void commitCell(QLineEdit *editor, const QModelIndex &index);

Q_SIGNALS:
    void BeforeColEdit(int ColIndex, int &KeyAscii, bool &Cancel);
    void AfterColEdit(int ColIndex);
    void KeyPress(int &KeyAscii);
    void KeyDown(int &KeyCode, int &Shift);
    void BeforeColUpdate(int ColIndex, const QString &OldValue, bool &Cancel);
    void BeforeUpdate(bool &Cancel);
    void AfterInsert();
    void RowColChange(int LastRow, int LastCol);
    void Error(int DataError, int &Response);
    void Click();
    void MouseDown(int Button, int Shift, int X, int Y);
    void PostEvent(int MsgId);
    void DataValidate(int Action, int &Save);
    void UnboundColumnFetch(const QVariant &Bookmark, int Col, QVariant &Value);

public:
    // Typed letters belong to the grid's own type-ahead search, not to the view's.
    void keyboardSearch(const QString &) override {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int textWidth(int column) const;
    int lastShownColumn() const;
    void fillLastColumn();
    bool handleKey(QKeyEvent *event, QWidget *target);
    void commitOpenEditor();
    void moveCursorQuietly(int row, int column);
    void reportWriteFailure();

    DataControl *m_control = nullptr;
    GridRecordModel *m_model = nullptr;
    GridItemDelegate *m_delegate = nullptr;
    QList<int> m_marks;
    QPointer<QLineEdit> m_editor;
    QLineEdit *m_committing = nullptr;
    const QKeyEvent *m_editorKey = nullptr;
    bool m_passKeys = false;
    bool m_allowDelete = false;
    bool m_allowUpdate = true;
    bool m_quietMove = false;
    int m_rowInWrite = -1;
    int m_defaultRowHeight = 0;
    int m_fittedLastWidth = -1; // the width the last column's texts need, once fitted
    QString m_errorText;
};

// The Shift word of a key's modifiers (1 Shift, 2 Ctrl, 4 Alt); the key's own
// code is WindowsKeyCodes::keyCode.
int GridShiftState(Qt::KeyboardModifiers modifiers);
