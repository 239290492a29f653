#pragma once

#include <QString>

class TDBGrid;

// One column of a grid, as the grid's Columns(i) hands it out: a handle on
// the grid and a column index, valid as long as the grid lives.
class TDBColumn
{
public:
    TDBColumn() = default;
    TDBColumn(TDBGrid *grid, int index) : m_grid(grid), m_index(index) {}

    bool isValid() const;
    int ColIndex() const { return m_index; }

    QString Caption() const;
    void setCaption(const QString &caption) const;
    QString DataField() const;
    // The cell text of the current row: the open editor's text while the cell is edited.
    QString Text() const;
    void setText(const QString &text) const;

    bool Visible() const;
    void setVisible(bool visible) const;
    bool Locked() const;
    void setLocked(bool locked) const;
    int Width() const;
    void setWidth(int width) const;
    int Order() const; // display position, 0 at the left
    void setOrder(int order) const;
    QString NumberFormat() const;
    void setNumberFormat(const QString &format) const;
    // Merged: a run of rows repeating a value shows it once (GridRecordModel::setMerged).
    bool Merge() const;
    void setMerge(bool merge) const;
    bool WrapText() const;
    void setWrapText(bool wrap) const;

private:
    TDBGrid *m_grid = nullptr;
    int m_index = -1;
};
