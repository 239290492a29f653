/*
 * Forwards each property of one grid column to the object that holds it: caption, field, lock,
 * number format, merging and cell text to the record model, visibility to the view, width and
 * order to the horizontal header, wrapping to the item delegate. The handle keeps only a grid
 * pointer and an index, so copies act on the same column and the setters can be const. An invalid
 * handle reads as empty or neutral values and ignores writes.
 */
#include "foundation/grid/TDBColumn.h"

#include "foundation/grid/GridItemDelegate.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"

#include <QHeaderView>
#include <QLineEdit>

bool TDBColumn::isValid() const
{
    // The count is read afresh, so a handle kept across clearColumns() is invalid until a column
    // with its index exists again.
    return m_grid && m_index >= 0 && m_index < m_grid->ColumnCount();
}

QString TDBColumn::Caption() const
{
    return isValid() ? m_grid->recordModel()->caption(m_index) : QString();
}

void TDBColumn::setCaption(const QString &caption) const
{
    if (isValid())
        m_grid->recordModel()->setCaption(m_index, caption);
}

QString TDBColumn::DataField() const
{
    return isValid() ? m_grid->recordModel()->dataField(m_index) : QString();
}

QString TDBColumn::Text() const
{
    if (!isValid())
        return QString();
    if (QLineEdit *editor = m_grid->editorIn(m_index))
        return editor->text();
    const int row = m_grid->Row();
    return row >= 0 ? m_grid->recordModel()->cellText(row, m_index) : QString();
}

void TDBColumn::setText(const QString &text) const
{
    if (!isValid())
        return;
    // During BeforeColUpdate this is the editor being committed, so the text set here is the one
    // commitCell() then stores.
    if (QLineEdit *editor = m_grid->editorIn(m_index)) {
        editor->setText(text);
        return;
    }
    const int row = m_grid->Row();
    if (row >= 0)
        m_grid->recordModel()->setCellText(row, m_index, text);
}

bool TDBColumn::Visible() const
{
    return isValid() && !m_grid->isColumnHidden(m_index);
}

void TDBColumn::setVisible(bool visible) const
{
    if (isValid())
        m_grid->setColumnHidden(m_index, !visible);
}

bool TDBColumn::Locked() const
{
    return isValid() && m_grid->recordModel()->isLocked(m_index);
}

void TDBColumn::setLocked(bool locked) const
{
    if (isValid())
        m_grid->recordModel()->setLocked(m_index, locked);
}

int TDBColumn::Width() const
{
    return isValid() ? m_grid->horizontalHeader()->sectionSize(m_index) : 0;
}

void TDBColumn::setWidth(int width) const
{
    if (isValid() && width > 0)
        m_grid->horizontalHeader()->resizeSection(m_index, width);
}

int TDBColumn::Order() const
{
    return isValid() ? m_grid->horizontalHeader()->visualIndex(m_index) : -1;
}

void TDBColumn::setOrder(int order) const
{
    if (!isValid() || order < 0 || order >= m_grid->ColumnCount())
        return;
    // m_index is the logical index and stays the same; only display positions move. With columns
    // 0, 1, 2, setOrder(0) on column 2 shows 2, 0, 1.
    QHeaderView *header = m_grid->horizontalHeader();
    header->moveSection(header->visualIndex(m_index), order);
}

QString TDBColumn::NumberFormat() const
{
    return isValid() ? m_grid->recordModel()->numberFormat(m_index) : QString();
}

void TDBColumn::setNumberFormat(const QString &format) const
{
    if (isValid())
        m_grid->recordModel()->setNumberFormat(m_index, format);
}

bool TDBColumn::Merge() const
{
    return isValid() && m_grid->recordModel()->isMerged(m_index);
}

void TDBColumn::setMerge(bool merge) const
{
    if (isValid())
        m_grid->recordModel()->setMerged(m_index, merge);
}

bool TDBColumn::WrapText() const
{
    return isValid() && m_grid->itemDelegateOfGrid()->wraps(m_index);
}

void TDBColumn::setWrapText(bool wrap) const
{
    if (isValid())
        m_grid->itemDelegateOfGrid()->setWrap(m_index, wrap);
}
