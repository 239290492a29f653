/*
 * Stores and restores how a grid looks: row height, column widths and order, and the sort clause.
 * Each is kept in the registry under a key built from the names of the form, the grid and a
 * context; an empty key, given when a name is missing, means that nothing is saved or read.
 * Restoring applies widths first, then order, then the cursor, as each step relies on the one
 * before. Sorting opens a sorted copy of the recordset and swaps it into the data control.
 * Separate functions keep widths alone under a second key.
 */
#include "foundation/grid/mdlGridLayout.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QStringList>

#include <algorithm>

namespace mdlGrid {

namespace {

// Names the column's registry entry. Columns with equal names share one entry, and renaming a
// field or an unbound caption loses its saved settings.
QString columnKeyName(const TDBColumn &column)
{
    return column.DataField().isEmpty() ? column.Caption() : column.DataField();
}

// The document-number key: year, month and day of the number's date, its
// last five characters (the sequence number), then the office code.
QString documentNumberKey(const QString &f)
{
    // For "7/150324-00012" the slash is at 2, so offsets 5, 3 and 1 read "24", "03" and "15". With
    // the last five characters and the part up to the slash the key is "240315000127/", which
    // sorts by date first, where the plain text would sort by its leading digits.
    const QString text = QStringLiteral("FORMAT(") + f + QLatin1Char(')');
    const QString slash = QStringLiteral("INSTR(") + text + QStringLiteral(",'/')");
    const auto part = [&](int offset) {
        return QStringLiteral("FORMAT(VAL(MID(") + text + QLatin1Char(',') + slash + QLatin1Char('+')
            + QString::number(offset) + QStringLiteral(",2)),'00')");
    };
    return QStringList {part(5), part(3), part(1), QStringLiteral("RIGHT(") + text + QStringLiteral(",5)"),
                        QStringLiteral("LEFT(") + text + QLatin1Char(',') + slash + QLatin1Char(')')}
        .join(QStringLiteral(" & "));
}

void callSetVisible(QObject *hostForm)
{
    // Forms without SetVisible are passed over without the warning Qt prints for an unknown
    // method.
    if (hostForm && hostForm->metaObject()->indexOfMethod("SetVisible()") >= 0)
        QMetaObject::invokeMethod(hostForm, "SetVisible");
}

} // namespace

QString GridLayoutKey(TDBGrid &grid, const QString &context)
{
    QWidget *form = grid.ParentForm();
    if (!form || form->objectName().isEmpty() || grid.Name().isEmpty())
        return QString();
    // Each context has its own layout, so one grid used in several ways does not overwrite its
    // other settings. An empty context is stored as "Default".
    const QString use = context.isEmpty() ? QStringLiteral("Default") : context;
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("Grid\\") + form->objectName() + QLatin1Char('\\')
                                          + grid.Name() + QLatin1Char('\\') + use);
}

void SaveGridLayout(TDBGrid &grid, const QString &context)
{
    const QString key = GridLayoutKey(grid, context);
    if (key.isEmpty())
        return;
    Registry().PutNumber(HKEY_CURRENT_USER, key, QStringLiteral("RowHeight"), grid.RowHeight());
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const TDBColumn column = grid.Columns(c);
        const QString sub = key + QLatin1Char('\\') + columnKeyName(column);
        // A hidden column's width is not written, so the width saved while it was visible
        // survives. Its order is written all the same.
        if (column.Visible())
            Registry().PutNumber(HKEY_CURRENT_USER, sub, QStringLiteral("ColWidth"), column.Width());
        Registry().PutNumber(HKEY_CURRENT_USER, sub, QStringLiteral("ColOrder"), column.Order());
    }
}

void RestoreGridLayout(TDBGrid &grid, const QString &context)
{
    const QString key = GridLayoutKey(grid, context);
    if (key.isEmpty())
        return;
    grid.setRowHeight(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, QStringLiteral("RowHeight"), grid.RowHeight()));
    // Sorted by saved order, then by column index. If columns 0 and 2 have saved orders 2 and 0
    // and column 1 is hidden, the ranks are (2,0), (2,1), (0,2) and the display order becomes 2,
    // 0, 1.
    QList<std::pair<int, int>> ranks; // (saved order, column index)
    int previousOrder = 0;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const TDBColumn column = grid.Columns(c);
        const QString sub = key + QLatin1Char('\\') + columnKeyName(column);
        if (column.Visible()) {
            const int width = Registry().GetValueAsNumber(HKEY_CURRENT_USER, sub, QStringLiteral("ColWidth"), column.Width());
            // A saved width below 1 hides the column.
            if (width < 1)
                column.setVisible(false);
            else
                column.setWidth(width);
        }
        // Tested again because the width may just have hidden the column. A hidden column takes
        // the rank of the visible one before it and so stays beside it; a column with no saved
        // order does the same.
        if (column.Visible())
            previousOrder = Registry().GetValueAsNumber(HKEY_CURRENT_USER, sub, QStringLiteral("ColOrder"), previousOrder);
        ranks.append({previousOrder, c});
    }
    std::sort(ranks.begin(), ranks.end());
    // Positions are handed out anew from 0, so gaps and duplicates in the saved orders do no harm.
    for (int position = 0; position < ranks.size(); ++position)
        grid.Columns(ranks.at(position).second).setOrder(position);
    // Needs the final order: the cursor goes to the leftmost visible column, locked or not, and
    // the view scrolls to it.
    EnsureCursorColumn(grid, true, true);
    grid.setLeftCol(grid.Col());
}

void ResetGridLayout(TDBGrid &grid, const QString &context)
{
    const QString key = GridLayoutKey(grid, context);
    if (key.isEmpty() || !Registry().SubKeyExists(HKEY_CURRENT_USER, key))
        return;
    // Only the row height and the column subkeys go; the saved "Sort" value under the same key
    // stays.
    Registry().DeleteValue(HKEY_CURRENT_USER, key, QStringLiteral("RowHeight"));
    QStringList subKeys;
    Registry().EnumSubKeys(HKEY_CURRENT_USER, key, subKeys);
    for (const QString &sub : std::as_const(subKeys))
        Registry().DeleteKey(HKEY_CURRENT_USER, key + QLatin1Char('\\') + sub);
}

bool HasSavedGridLayout(TDBGrid &grid, const QString &context)
{
    const QString key = GridLayoutKey(grid, context);
    if (key.isEmpty() || !Registry().SubKeyExists(HKEY_CURRENT_USER, key))
        return false;
    QStringList subKeys;
    // Column subkeys decide, so a key holding nothing but a sort clause does not count as a saved
    // layout.
    return Registry().EnumSubKeys(HKEY_CURRENT_USER, key, subKeys) > 0;
}

bool ConfirmResetGridLayout()
{
    // The first word is written with the Latin letter y, as the program has always shown it.
    const QString text = QStringList {QStringLiteral("Будyт восстановлены"), QStringLiteral("- порядок и ширина столбцов,"),
                                      QStringLiteral("- высота строк таблицы."), QString(), QStringLiteral("Выполнить?")}
                             .join(QStringLiteral("\r\n"));
    // The second button, No, is preselected, so pressing Enter resets nothing.
    return MsgBox(text, MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2) == MessageSeam::Yes;
}

void ResetRowHeight(TDBGrid &grid)
{
    // Height 0 makes the grid fall back to its single-line height, which is then read back and
    // enlarged by half: 16 becomes 24.
    grid.setRowHeight(0);
    grid.setRowHeight(grid.RowHeight() * 3 / 2);
}

// Gives the expression to sort a field by. Three document-number fields get the date key; memo
// fields and names the recordset lacks are cut to their first 255 characters, as "left([F],255)";
// other fields are used as they are.
QString SortExpression(const QString &dataField, Recordset *recordset)
{
    const QString upper = dataField.toUpper();
    if (upper == QLatin1String("ND") || upper == QLatin1String("G07") || upper == QLatin1String("EXTERNALND"))
        return documentNumberKey(dataField);
    const int index = recordset ? recordset->fieldIndex(dataField) : -1;
    if (index < 0 || recordset->fieldInfo(index).type == DbTypes::Memo)
        return QStringLiteral("left([") + dataField + QStringLiteral("],255)");
    return QLatin1Char('[') + dataField + QLatin1Char(']');
}

void SortGrid(bool Ascending, QObject *hostForm, DataControl &data, TDBGrid &grid, const QString &context,
              bool FromRegistry, const QString &DefaultSort)
{
    Recordset *rs = data.recordset && data.recordset->isOpen() ? data.recordset.get() : nullptr;
    const QString key = GridLayoutKey(grid, context);
    QString clause;
    if (FromRegistry) {
        // DefaultSort applies when no clause is saved. With an empty key even the default is
        // ignored and no sort takes place.
        if (!key.isEmpty())
            clause = Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("Sort"), DefaultSort).toUpper();
    } else {
        if (!rs || rs->isEmpty())
            return;
        const TDBColumn column = grid.Columns(grid.Col());
        if (!column.isValid() || !column.Visible()) {
            MsgBox(QStringLiteral("Отметьте столбец для сортировки"), MessageSeam::Information);
            return;
        }
        clause = SortExpression(column.DataField(), rs) + (Ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    if (clause.trimmed().isEmpty() || !rs)
        return;
    const int col = grid.Col();
    const QString previous = rs->sort();
    // The clause is set only so that openFiltered opens a sorted copy. The old one is put back at
    // once, leaving the recordset unchanged if the copy fails to open.
    rs->setSort(clause);
    std::unique_ptr<Recordset> sorted = rs->openFiltered();
    rs->setSort(previous);
    PendingError::clear();
    if (sorted) {
        // The copy must carry the clause itself, since a later call reads the current sort from
        // the recordset.
        sorted->setSort(clause);
        // The grid is closed before the swap so that it does not hold on to the recordset being
        // replaced. After the swap rs may point to a destroyed object and must not be used.
        grid.Close();
        data.recordset = std::move(sorted);
        grid.ReOpen();
        callSetVisible(hostForm);
        // Saved only once the sorted copy has opened, so a clause the database refuses is never
        // stored. A sort read from the registry is not written back.
        if (!FromRegistry && !key.isEmpty())
            Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("Sort"), clause.toUpper());
    }
    grid.setCol(col);
    grid.setFocus();
}

void SetColumnsWrapText(TDBGrid &grid)
{
    const int height = grid.RowHeight();
    // The single-line height can only be measured by setting it, so the real height is put back
    // before it is compared.
    grid.setRowHeight(0);
    const int single = grid.RowHeight();
    grid.setRowHeight(height);
    // Text wraps once more than two lines fit: with a single height of 17, 35 wraps and 34 does
    // not. The height set by ResetRowHeight, one and a half lines, therefore does not wrap.
    const bool wrap = height > 2 * single;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        grid.Columns(c).setWrapText(wrap);
    grid.setWrapAll(wrap);
}

int FirstEditableColumn(TDBGrid &grid, bool IncludeLocked)
{
    int best = -1;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const TDBColumn column = grid.Columns(c);
        if (!column.Visible() || (!IncludeLocked && column.Locked()))
            continue;
        // The lowest display order wins, not the lowest index, as the user may have moved columns.
        if (best < 0 || column.Order() < grid.Columns(best).Order())
            best = c;
    }
    // With no suitable column the current one is returned, so a caller can pass the result
    // straight to setCol.
    return best < 0 ? grid.Col() : best;
}

void EnsureCursorColumn(TDBGrid &grid, bool Always, bool IncludeLocked)
{
    const TDBColumn current = grid.Columns(grid.Col());
    // With Always the cursor moves even from a usable column. A locked current column is left in
    // either case, but IncludeLocked allows the target to be locked.
    if (Always || !current.isValid() || !current.Visible() || current.Locked())
        grid.setCol(FirstEditableColumn(grid, IncludeLocked));
}

void SetColumnMerge(TDBGrid &grid, int ColIndex, bool Merge)
{
    grid.Columns(ColIndex).setMerge(Merge);
}

// Unlike the layout key this one contains the program's file name and no context, so each program
// keeps its own widths. They are values directly under the key, not one subkey per column.
QString ColumnWidthsKey(TDBGrid &grid)
{
    QWidget *form = grid.ParentForm();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (!form || form->objectName().isEmpty() || grid.Name().isEmpty() || program.isEmpty())
        return QString();
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("GRID\\") + program + QLatin1Char('\\') + form->objectName()
                                          + QLatin1Char('\\') + grid.Name());
}

bool AskSaveColumnWidths(TDBGrid &grid)
{
    const QString key = ColumnWidthsKey(grid);
    if (key.isEmpty()
        || MsgBox(QStringLiteral("Сохранить настройки ширины колонок в таблице?"),
                  MessageSeam::YesNo | MessageSeam::Question)
            != MessageSeam::Yes)
        return false;
    // Held until the function returns, so it spans the writes of all columns.
    RegistryStore::Batch batch;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const TDBColumn column = grid.Columns(c);
        if (column.Visible())
            Registry().PutNumber(HKEY_CURRENT_USER, key, columnKeyName(column), column.Width());
    }
    return true;
}

void RestoreColumnWidths(TDBGrid &grid)
{
    const QString key = ColumnWidthsKey(grid);
    if (key.isEmpty())
        return;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const TDBColumn column = grid.Columns(c);
        // The present width is the default, so a column without a saved value keeps it.
        if (column.Visible())
            column.setWidth(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, columnKeyName(column), column.Width()));
    }
    PendingError::clear();
}

// Strips the key hints F4 and F9 from a caption together with the punctuation they leave. "Name
// (F4, F9)" becomes "Name (, )", then "Name (,)", then "Name".
QString CleanColumnCaption(const QString &caption)
{
    QString text = caption;
    text.remove(QLatin1String("F4")).remove(QLatin1String("F9"));
    QString before;
    // Repeated until a pass changes nothing, since one removal can bring together a new pair, such
    // as brackets that enclosed other empty brackets.
    while (before != text) {
        before = text;
        text.replace(QLatin1String("( "), QLatin1String("(")).replace(QLatin1String(" )"), QLatin1String(")"));
        text.replace(QLatin1String(" ,"), QLatin1String(","));
        text.remove(QLatin1String("(,)")).remove(QLatin1String("()"));
    }
    text = text.trimmed();
    // Handles hints without brackets: "Code, F4" is "Code," by now and ends as "Code".
    while (text.endsWith(QLatin1Char(',')))
        text = text.chopped(1).trimmed();
    return text;
}

int VisibleColumnsWidth(TDBGrid &grid, int *VisibleCount)
{
    int width = 0;
    int count = 0;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const TDBColumn column = grid.Columns(c);
        if (!column.Visible())
            continue;
        width += column.Width();
        ++count;
    }
    // The count is optional; a caller that needs only the width passes null.
    if (VisibleCount)
        *VisibleCount = count;
    return width;
}

} // namespace mdlGrid
