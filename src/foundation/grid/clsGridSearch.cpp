/*
 * Gathers typed characters in m_searchText and moves the recordset, then the grid, to the first
 * record matching them in the current column. A printable key may first choose a better column,
 * then extends the text and runs search; selectFound marks the matched part of the cell. The text
 * is the shared state: a change of column or certain keys empty it, and a failed search takes its
 * last character back. Init must run before keys can have any effect.
 */
#include "foundation/grid/clsGridSearch.h"

#include "foundation/db/Field.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/mdlGridSearch.h"
#include "foundation/text/CodePage.h"
#include "foundation/text/StringUtilities.h"

#include <QCoreApplication>

namespace {

constexpr int kBackspace = 8;

bool isNumericText(const QString &text)
{
    bool ok = false;
    // A decimal comma is accepted too: "12,5" becomes "12.5" and counts as a number.
    QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok;
}

} // namespace

void clsGridSearch::Init(QObject *extForm, TDBGrid *ExtGrid, DataControl *extData, bool DefaultPartialMatch,
                         bool DefaultColumnDetecting)
{
    // Without this, a second Init on the same grid would connect the handlers twice and add each
    // typed character twice.
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
    m_form = extForm;
    m_grid = ExtGrid;
    m_data = extData;
    m_defaultPartialMatch = DefaultPartialMatch;
    m_defaultColumnDetecting = DefaultColumnDetecting;
    m_searchText.clear();
    if (!m_grid)
        return;
    connect(m_grid, &TDBGrid::KeyPress, this, &clsGridSearch::onKeyPress);
    connect(m_grid, &TDBGrid::KeyDown, this, &clsGridSearch::onKeyDown);
    connect(m_grid, &TDBGrid::RowColChange, this, &clsGridSearch::onRowColChange);
}

bool clsGridSearch::currentColumnReadOnly() const
{
    return m_grid->Columns(m_grid->Col()).Locked() || !m_grid->AllowUpdate();
}

bool clsGridSearch::searchEnabled() const
{
    if (!m_grid || m_grid->SelBookmarksCount() > 0)
        return false;
    const QVariant asked = m_form ? m_form->property("GridSearch_SearchEnabled") : QVariant();
    // The form's property decides when it exists; otherwise search is on just where typing cannot
    // edit the cell.
    return asked.isValid() ? asked.toBool() : currentColumnReadOnly();
}

bool clsGridSearch::partialMatch() const
{
    const QVariant asked = m_form ? m_form->property("GridSearch_PartialMatch") : QVariant();
    return asked.isValid() ? asked.toBool() : m_defaultPartialMatch;
}

void clsGridSearch::onKeyPress(int &KeyAscii)
{
    if (!StringUtilities::IsPrintableKey(KeyAscii) || !searchEnabled())
        return;
    // The column is chosen for the first character only, before it is stored, because a column
    // change clears the gathered text.
    if (m_defaultColumnDetecting && m_searchText.isEmpty())
        detectColumn(KeyAscii);
    m_searchText += QString(CodePage::ansiChar(KeyAscii)).toUpper();
    search();
}

void clsGridSearch::detectColumn(int KeyAscii)
{
    const QChar typed = CodePage::ansiChar(KeyAscii);
    if (typed.isDigit())
        mdlGrid::MoveToKeyLikeColumn(*m_grid);
    else if (m_grid->Col() == 0 && m_grid->ColumnCount() > 1 && isNumericText(m_grid->Columns(0).Text()))
        m_grid->setCol(1);
    QCoreApplication::processEvents();
}

void clsGridSearch::onKeyDown(int &KeyCode, int &Shift)
{
    Q_UNUSED(Shift);
    if (!searchEnabled())
        return;
    if (KeyCode == kBackspace) {
        // Backspace shortens the text in read-only columns only, even if the form enables search
        // elsewhere. Removing the last character leaves the row where it is, since search returns
        // on empty text.
        if (currentColumnReadOnly() && !m_searchText.isEmpty()) {
            m_searchText.chop(1);
            search();
        }
    } else if (KeyCode == 33 || KeyCode == 34 || KeyCode == 38 || KeyCode == 40) {
        // The next printable key then starts a new search instead of extending the old one.
        m_searchText.clear();
    }
}

void clsGridSearch::onRowColChange(int LastRow, int LastCol)
{
    Q_UNUSED(LastRow);
    if (m_grid && LastCol != m_grid->Col())
        m_searchText.clear();
}

void clsGridSearch::search()
{
    Recordset *rs = m_data ? m_data->recordset.get() : nullptr;
    if (m_searchText.isEmpty() || !rs || rs->isEmpty())
        return;
    const QString field = m_grid->Columns(m_grid->Col()).DataField();
    if (field.isEmpty() || !rs->hasField(field))
        return;
    const bool partial = partialMatch();
    const QString criteria = mdlGrid::TypeAheadCriteria(Field(*rs, field), m_searchText, partial);
    const bool hadCurrent = rs->hasCurrent();
    // The position is noted because a failed search must not leave the user on another record.
    const Recordset::Bookmark noted = hadCurrent ? rs->bookmark() : -1;
    const bool ran = rs->findFirst(criteria);
    if (!ran || rs->noMatch()) {
        PendingError::clear();
        // If "AB" was found and "X" finds nothing, the text returns to "AB" and the former record
        // is restored; the steps below then select "AB" again.
        m_searchText.chop(1);
        if (hadCurrent)
            rs->setBookmark(noted);
    }
    m_grid->followRecordsetAsMove();
    QCoreApplication::processEvents();
    selectFound(partial);
}

void clsGridSearch::selectFound(bool partial)
{
    const QString cell = m_grid->Columns(m_grid->Col()).Text().toUpper();
    // With partial matching the hit may lie inside the cell: "TEA" in "GREEN TEA" gives start 6
    // and length 3. Text not found in the displayed cell is selected from 0.
    int start = partial ? int(cell.indexOf(m_searchText)) : 0;
    if (start < 0)
        start = 0;
    m_foundStart = start;
    m_foundLength = int(m_searchText.size());
    m_grid->setSelStart(m_foundStart);
    m_grid->setSelLength(m_foundLength);
}
