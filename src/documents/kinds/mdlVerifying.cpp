/*
 * Checks a document in two separate ways. CheckCompleteness reads the goods rows through a
 * snapshot, has CompletenessList gather the gaps from the form's boxes and from the other rows,
 * and passes the result to ShowCompletenessList, which turns the picked line back into a goods
 * item and a box. That way back works on the text alone, so the code that builds lines and
 * headings and the code that reads them must keep one format. VerifyBeforeWrite does not use the
 * lists: it picks a check by document kind and answers yes or no.
 */
#include "documents/kinds/mdlVerifying.h"

#include "documents/boxes/BoxControl.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/mdlVisibility.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlReadWriteNumberBoxes.h"
#include "documents/kinds/clsTdFormFormSetter.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/ui/FormControls.h"
#include "foundation/ui/frmListMessages.h"
#include "foundation/ui/zavUtilitiesForms.h"
#include "documents/session/DocumentHost.h"
#include "documents/session/DocumentSession.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>

namespace mdlVerifying {

namespace {

// These markers delimit the field name inside an entry. ShowCompletenessList cuts the name out
// between them, and listedItem takes a line without the opening marker for a heading, so a heading
// must not contain it.
const QString kNameOpen = QStringLiteral("<Имя=");
const QString kNameClose = QStringLiteral(">");

// The first append makes the list two elements long, element 0 kept for the heading.
bool appendEntry(QStringList &messages, const QString &entry)
{
    // Two boxes with the same field and description give the same entry, which is listed once;
    // false tells the caller that nothing new was added.
    if (messages.contains(entry))
        return false;
    if (messages.isEmpty())
        messages << QString();
    messages << entry;
    return true;
}

// The number a text starts with, as the program's number reading takes it; 0 for none.
double leadingNumber(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    int end = i;
    if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
        ++end;
    // Only the first point belongs to the number: "12.5.3" is read as 12.5, because the second
    // point ends the scan.
    bool point = false;
    while (end < text.size() && (text.at(end).isDigit() || (!point && text.at(end) == QLatin1Char('.')))) {
        point = point || text.at(end) == QLatin1Char('.');
        ++end;
    }
    // A lone sign or an empty slice does not convert and gives 0, so entries without a number sort
    // ahead of those with a positive one.
    bool ok = false;
    const double value = text.mid(i, end - i).toDouble(&ok);
    return ok ? value : 0;
}

// Text made only of blanks counts as empty, while a 0 stored in a number column is a value.
bool isEmptyColumn(const QVariant &value, int type)
{
    if (DbTypes::isNullOrUnset(value))
        return true;
    return zavUtilitiesDB::IsTextType(type) && value.toString().trimmed().isEmpty();
}

// The columns of a recordset that are visible for the current kind, with their entries; read once per check.
struct VisibleColumns
{
    struct Column
    {
        // The place in the recordset this list was built from; check reads by it, so it needs a
        // recordset with the same column order.
        int index;
        int type;
        QString entry;
    };
    QList<Column> columns;

    // A column whose flag keeps the designed visibility counts when it is one of shownFields (upper case).
    VisibleColumns(Recordset &recordset, const ColumnDescription &description, const QSet<QString> &shownFields = {})
    {
        for (int i = 0; i < recordset.fieldCount(); ++i) {
            const DbTypes::FieldInfo &info = recordset.fieldInfo(i);
            // Names are looked up in upper case because shownBoxFields stores them so.
            // CheckRecordFields passes no set, which makes the second argument false for its
            // columns.
            if (!mdlVisibility::GetVisibilityFlag(info.name, shownFields.contains(info.name.toUpper())))
                continue;
            columns << Column {i, info.type, MessageEntry(description ? description(info.name) : QString(), info.name)};
        }
        PendingError::clear();
    }

    // Entries of the empty visible columns of the record at position.
    bool check(Recordset &recordset, int position, QStringList &messages) const
    {
        bool added = false;
        // appendEntry stands to the left of || so that it runs for each empty column; with the
        // operands swapped, the first entry added would keep the later ones off the list.
        for (const Column &c : columns)
            if (isEmptyColumn(recordset.valueAt(position, c.index), c.type))
                added = appendEntry(messages, c.entry) || added;
        return added;
    }
};

// The data fields of the visible text boxes of the form, upper case.
QSet<QString> shownBoxFields(QWidget *form)
{
    QSet<QString> fields;
    if (!form)
        return fields;
    for (QWidget *control : FormControls::of(form))
        if (BoxControl::kindOf(control) == BoxControl::TextBox && BoxControl::isVisible(control))
            fields.insert(BoxControl::dataField(control).toUpper());
    // Text boxes without a data field leave an empty name in the set, and it stands for no column.
    fields.remove(QString());
    return fields;
}

// The lambda keeps the form's name, not the form itself. It takes just the first line of the
// status text, since an entry is a single line of the list.
ColumnDescription hintsOf(QWidget *form)
{
    const QString formName = mdlStatusLine::GetStatusFormName(form);
    return [formName](const QString &column) {
        return mdlStatusLine::GetFieldStatusText(formName, column).section(QLatin1Char('\n'), 0, 0).trimmed();
    };
}

// A null on either side is no match, so a row without G32 is still checked, and when no item is on
// show no row is skipped. Comparing as integers lets values of different variant types match.
bool sameItem(const QVariant &g32, const QVariant &shown)
{
    return !DbTypes::isNullOrUnset(g32) && !DbTypes::isNullOrUnset(shown) && g32.toLongLong() == shown.toLongLong();
}

// A form that exists but is hidden counts as not loaded.
QWidget *loadedDeclarationForm()
{
    QWidget *form = clsTdFormFormSetter::instance().FormObject();
    return form && form->isVisible() ? form : nullptr;
}

// Qt keeps override cursors on a stack, so each one set needs exactly one restore. release lets
// the owner restore early, before a window opens, and m_set then keeps the destructor from popping
// a cursor set elsewhere.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    void release()
    {
        if (m_set)
            QApplication::restoreOverrideCursor();
        m_set = false;
    }

private:
    bool m_set = true;
};

// A step of the check before writing: a failure it leaves is reported, and the next step runs.
bool reported(bool result)
{
    ErrorHandle::ShowPendingError(QStringLiteral("VerifyBeforeWrite"));
    return result;
}

// A box's text is required: "Требуется заполнить " and its description when empty.
bool requireBox(QWidget *form, QWidget *box)
{
    if (!BoxControl::text(box).trimmed().isEmpty())
        return true;
    // Without a hint the user sees the name of the data field instead.
    QString description = mdlStatusLine::GetControlHint(form, box, true).trimmed();
    if (description.isEmpty())
        description = BoxControl::dataField(box);
    if (box->isEnabled() && box->isVisible())
        box->setFocus();
    MsgBox(QStringLiteral("Требуется заполнить ") + description, MessageSeam::Exclamation);
    return false;
}

// The number boxes of the kind: each filled.
bool checkNumberBoxes(QWidget *form, int kind, bool withSheet)
{
    if (!form)
        return true;
    PendingError::clear();
    GrafaClass grafa(form);
    QList<QWidget *> boxes;
    const auto add = [&](const QString &field) {
        if (field.isEmpty() || field == QLatin1String("-1"))
            return;
        if (QWidget *box = grafa.FindGrafa(field))
            boxes << box;
    };
    add(mdlReadWrite::GetJournalNumberField(kind));
    if (withSheet)
        add(mdlReadWrite::GetJournalSheetField(kind));
    // A kind whose number boxes are not on the form passes: a box has to exist to be required.
    if (boxes.isEmpty())
        return true;
    // requireBox is called before filled is looked at, so each empty box gets its own message.
    // With two empty boxes the user sees two messages, and the focus ends on the last one able to
    // take it.
    bool filled = true;
    for (QWidget *box : boxes)
        filled = reported(requireBox(form, box)) && filled;
    return filled;
}

// A Boolean member of the form called by name; nothing when it has none.
std::optional<bool> callCheck(QWidget *form, const char *member)
{
    // invokeMethod looks the member up by name at run time and returns false when there is none.
    // The empty optional keeps that case apart from a check that answered false, and the caller
    // picks the default for it.
    bool result = false;
    if (!form || !QMetaObject::invokeMethod(form, member, Q_RETURN_ARG(bool, result)))
        return std::nullopt;
    return result;
}

const QString kItemHeading = QStringLiteral("Товар № ");

// The goods item whose block holds the entry at index; 0 for the declaration's block.
int listedItem(const QStringList &list, int index)
{
    for (int i = std::min<int>(index, int(list.size()) - 1); i >= 0; --i) {
        const QString &line = list.at(i);
        if (line.contains(kNameOpen))
            continue;
        if (!line.startsWith(kItemHeading))
            return 0;
        // The heading of a row without G32 has no number, which converts to 0, so showListedItem
        // moves nothing.
        return line.mid(kItemHeading.size()).section(QLatin1Char('.'), 0, 0).toInt();
    }
    return 0;
}

// The document's goods rows and the form move to the item, as the main window's goods buttons move them.
void showListedItem(QWidget *form, int g32)
{
    Recordset *goods = CurrentDocument::Goods();
    if (g32 <= 0 || !goods || !goods->isOpen())
        return;
    // The session tells the views (the main window's goods labels) that another item is current.
    if (!CurrentDocument::Session()->goToGoods(g32))
        return;
    // Follows goToGoods, so the form is told once the session has moved. It is called by name, and
    // a form without this member is left as it is.
    QMetaObject::invokeMethod(form, "Goods_Reposition");
    PendingError::clear();
}

} // namespace

QString MessageEntry(const QString &description, const QString &field)
{
    return description + QLatin1Char(' ') + kNameOpen + field + kNameClose + QString(10, QLatin1Char(' '));
}

bool CheckFormBoxes(QWidget *form, QStringList &messages)
{
    if (!form)
        return false;
    bool added = false;
    for (QWidget *control : FormControls::of(form)) {
        if (BoxControl::kindOf(control) != BoxControl::TextBox || !BoxControl::isVisible(control))
            continue;
        const QString field = BoxControl::dataField(control);
        if (field.isEmpty())
            continue; // not a box of the document
        if (!BoxControl::text(control).trimmed().isEmpty())
            continue;
        added = appendEntry(messages, MessageEntry(mdlStatusLine::GetControlHint(form, control, true), field)) || added;
    }
    PendingError::clear();
    return added;
}

bool CheckRecordFields(Recordset &recordset, QStringList &messages, const ColumnDescription &description)
{
    if (!recordset.hasCurrent())
        return false;
    return VisibleColumns(recordset, description).check(recordset, recordset.absolutePosition(), messages);
}

void SortMessages(QStringList &messages)
{
    // The keys are computed once and swapped together with their messages, which keeps both lists
    // parallel. Element 0 gets a key too, so that the indexes agree, but the loops start at 1 and
    // leave it in place.
    QList<double> keys;
    keys.reserve(messages.size());
    for (const QString &m : messages)
        keys << leadingNumber(m.mid(16));
    for (int i = 1; i < messages.size(); ++i)
        for (int j = i + 1; j < messages.size(); ++j)
            if (keys[i] > keys[j]) {
                messages.swapItemsAt(i, j);
                keys.swapItemsAt(i, j);
            }
}

QStringList CompletenessList(QWidget *form, Recordset &goods, const QVariant &shownG32, const QString &number)
{
    QStringList list;
    if (CheckFormBoxes(form, list)) {
        SortMessages(list);
        list[0] = QStringLiteral("Декларация № ") + number + QStringLiteral(". Возможно не заполнены:");
    }
    // The other items are checked over the boxes the form shows for the item on show.
    const VisibleColumns columns(goods, hintsOf(form), shownBoxFields(form));
    // Without a G32 column each item is unset: no row matches the one on show, and the headings
    // carry no number.
    const int g32 = goods.fieldIndex(QStringLiteral("G32"));
    // Every goods item, the first included: the one the form shows is in the form's block.
    for (int row = 0; row < goods.recordCount(); ++row) {
        const QVariant item = g32 >= 0 ? goods.valueAt(row, g32) : QVariant();
        if (sameItem(item, shownG32))
            continue;
        // Element 0 exists from the start, so entries go in from element 1 and the heading can be
        // filled in after sorting.
        QStringList itemList {QString()};
        if (!columns.check(goods, row, itemList))
            continue;
        SortMessages(itemList);
        itemList[0] = kItemHeading + (DbTypes::isNullOrUnset(item) ? QString() : item.toString())
            + QStringLiteral(". Возможно не заполнены:");
        // When the declaration's own block is empty, element 0 stays blank and the first item's
        // heading lands in element 1.
        if (list.isEmpty())
            list << QString();
        list << itemList;
    }
    return list;
}

void ShowCompletenessList(QWidget *form, const QStringList &list)
{
    int chosen = -1;
    QString line = ShowMessages(list, false, QString(), &chosen);
    const QString field = StringUtilities::ExtractBetween(line, kNameOpen, kNameClose, false);
    if (field.isEmpty() || !form)
        return;
    // The item is shown first, so that the box focused next holds the values the picked line is
    // about.
    showListedItem(form, listedItem(list, chosen));
    QWidget *box = GrafaClass(form).FindGrafa(field);
    if (box && box->isEnabled() && box->isVisible())
        box->setFocus();
}

void CheckCompleteness()
{
    QWidget *form = loadedDeclarationForm();
    if (!gCheckFilled || !form || !gArchiveDb)
        return;
    WaitCursor wait;
    mdlStatusLine::SetStatusText(QStringLiteral("Идет проверка документа на заполненность ..."));
    // Errors left by earlier work are dropped, so the test after the open sees just those of this
    // check.
    PendingError::clear();
    Recordset *shown = CurrentDocument::Goods();
    const QVariant shownG32 = shown && shown->hasCurrent() && shown->hasField(QStringLiteral("G32"))
        ? shown->value(QStringLiteral("G32"))
        : QVariant();
    const QString nd = CurrentDocument::ND();
    const QString table = Utilities::DocumentTableName(CurrentDocument::DocId(), true);
    // A recordset opened for this check is walked, not the document's goods rows, so their current
    // row is not moved by it.
    std::unique_ptr<Recordset> goods;
    if (!table.isEmpty())
        goods = Recordset::open(*gArchiveDb,
                                QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ND=? ORDER BY G32"),
                                Recordset::Snapshot, {nd});
    // The open can fail without leaving an error; one is set then, so that the message has
    // something to report.
    if (!goods || !goods->isOpen() || PendingError::isSet()) {
        if (!PendingError::isSet())
            PendingError::set(3078, QStringLiteral("Нет таблицы товаров документа."));
        wait.release();
        ErrorHandle::ShowErrorMessage(QStringLiteral("при проверке декларации"));
        PendingError::clear();
        mdlStatusLine::ClearStatusText();
        return;
    }
    const QStringList list = CompletenessList(form, *goods, shownG32, nd);
    wait.release();
    if (!list.isEmpty())
        ShowCompletenessList(form, list);
    mdlStatusLine::ClearStatusText();
}

bool VerifyBeforeWrite(QWidget *activeForm)
{
    // The outcome of Verify is not looked at and the errors it leaves are dropped, so it does not
    // decide whether writing goes on.
    if (activeForm) {
        QMetaObject::invokeMethod(activeForm, "Verify");
        PendingError::clear();
    }
    if (!zavUtilities::IsMdiChildOpen())
        return true;
    const int kind = CurrentDocument::DocId();
    if (IsTransitDeclarationKind(kind)) {
        QWidget *declaration = loadedDeclarationForm();
        // A declaration that is not loaded, or has no CheckNBlank, passes: here a check that
        // cannot run permits writing.
        return !gNoWriteWithoutBlankNo || !declaration || callCheck(declaration, "CheckNBlank").value_or(true);
    }
    if (IsTirCarnetKind(kind) || kind == gcTir6)
        return checkNumberBoxes(activeForm, kind, true);
    if (kind == gcPril6 || kind == gcPril8 || kind == gcPMtt6)
        return checkNumberBoxes(activeForm, kind, false);
    // The default is the opposite of the transit declaration's: with no active form, or one
    // without CheckDocNum, writing is refused.
    if (kind == gcDeclTrKD)
        return callCheck(activeForm, "CheckDocNum").value_or(false);
    return true;
}

} // namespace mdlVerifying
