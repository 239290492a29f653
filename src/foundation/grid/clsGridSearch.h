#pragma once

#include "foundation/db/DataControl.h"
#include "foundation/grid/TDBGrid.h"

#include <QObject>
#include <QPointer>
#include <QString>

// Type-ahead search in a grid: printable keys typed into the grid are
// gathered (upper case) and the grid goes to the first record whose value in
// the current column begins with them (or holds them, with partial
// matching). The class takes the grid's KeyPress, KeyDown and RowColChange
// itself; the host form may offer the Boolean properties
// GridSearch_SearchEnabled and GridSearch_PartialMatch.
class clsGridSearch : public QObject
{
    Q_OBJECT
public:
    explicit clsGridSearch(QObject *parent = nullptr) : QObject(parent) {}

    void Init(QObject *extForm, TDBGrid *ExtGrid, DataControl *extData, bool DefaultPartialMatch,
              bool DefaultColumnDetecting);

    QString SearchText() const { return m_searchText; }
    // The part of the cell selected after the last search.
    int FoundStart() const { return m_foundStart; }
    int FoundLength() const { return m_foundLength; }

private:
    void onKeyPress(int &KeyAscii);
    void onKeyDown(int &KeyCode, int &Shift);
    void onRowColChange(int LastRow, int LastCol);
    bool searchEnabled() const;
    bool partialMatch() const;
    bool currentColumnReadOnly() const;
    void detectColumn(int KeyAscii);
    void search();
    void selectFound(bool partial);

    QPointer<QObject> m_form;
    QPointer<TDBGrid> m_grid;
    DataControl *m_data = nullptr;
    bool m_defaultPartialMatch = false;
    bool m_defaultColumnDetecting = false;
    QString m_searchText;
    int m_foundStart = 0;
    int m_foundLength = 0;
};
