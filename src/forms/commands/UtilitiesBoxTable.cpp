/*
 * Opens the list behind a box of a document form, offers to bring the box's text in line with it,
 * and runs the Edit commands on the focused box. GrafaTableDialog takes the box's data field,
 * ViewBackSide turns it into a list and opens the editor, and the lines, columns and supplement
 * flag that come back decide which check follows. The packages list differs: it can first be
 * written into all goods items through the current document session, and then the boxes on the
 * form are compared. Paste tries a grid cell, a date box and a multi-line box before it falls back
 * to the plain paste.
 */
#include "forms/commands/UtilitiesBoxTable.h"

#include "forms/boxes/AppendixTableAsText.h"
#include "forms/boxes/frmBackNew.h"
#include "archive/chooser/SearchForm.h"
#include "rules/boxtext/UtilitiesBoxText.h"
#include "rules/filling/mdlEditAutoFill.h"
#include "rules/texts/MakeStrings.h"
#include "foundation/ui/BoundBoxes.h"
#include "documents/boxes/DocumentFormData.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/boxes/clsFormExtTextBoxes.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/session/DocumentSession.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/db/Field.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/BoxText.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlMaskEdit.h"
#include "foundation/ui/zavUtilitiesControls.h"

#include <QApplication>
#include <QClipboard>
#include <QMetaObject>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Utilities {

namespace {

bool is(const QString &field, const char *name)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The bound column wins, and the "dataField" property is read only when there is none. A box with
// neither gives an empty string.
QString dataFieldOf(const QWidget *box)
{
    const QString bound = BoundBoxes::column(box);
    return bound.isEmpty() ? box->property("dataField").toString() : bound;
}

// The list of a box's column and the columns its lines go back to.
struct BoxList
{
    // 0 means that the column has no list; ViewBackSide tests for it before it opens an editor.
    int id = 0;
    QStringList fields;
};

// The tests run from exact names to the loose "contains G44" test, and whatever matches none of
// them, an empty field included, gets the GTDBACK list. For example, "G442" contains "G44" and so
// opens the GTD44 list with its line going back to G442 itself.
BoxList listOf(const QString &field)
{
    if (is(field, "G181") || is(field, "G211"))
        return {frmBackNew::GTDDKD(), {field}};
    // Both columns open the same list, but the line goes back to G40 even when the command started
    // on PrecedDocType.
    if (is(field, "G40") || is(field, "PrecedDocType"))
        return {frmBackNew::GTD40(), {QStringLiteral("G40")}};
    if (is(field, "G318") || is(field, "G313"))
        return {frmBackNew::QenDopPack(), {QStringLiteral("G318"), QStringLiteral("G313")}};
    // This exact test must stay above the next one, because "G446Add" also contains "G44" and
    // would otherwise open the GTD44 list.
    if (is(field, "G446Add"))
        return {};
    if (field.contains(QLatin1String("G44"), Qt::CaseInsensitive))
        return {frmBackNew::GTD44(), {field}};
    return {frmBackNew::GTDBACK(), {field}};
}

// The multi-line boxes of the document form a box sits on, null for none.
clsFormExtTextBoxes *extTextBoxesOf(QWidget *box)
{
    // The walk starts at the box itself and stops at the nearest DocumentFormData, even if that
    // one returns null for its boxes.
    for (QWidget *parent = box; parent; parent = parent->parentWidget())
        if (auto *data = dynamic_cast<DocumentFormData *>(parent))
            return data->boxClassTextBoxes();
    return nullptr;
}

// A box counts as multi-line by its widget type or by being registered with the form's multi-line
// boxes, so a QLineEdit can count too. CheckAppendixReference passes the answer on when it joins
// the supplement phrase to the text.
bool isMultiLine(QWidget *box)
{
    if (qobject_cast<QPlainTextEdit *>(box) || qobject_cast<QTextEdit *>(box))
        return true;
    clsFormExtTextBoxes *boxes = extTextBoxesOf(box);
    return boxes && boxes->IsTextBoxInClass(dataFieldOf(box));
}

// The most the box holds; 0 for no limit.
int maxLength(const QWidget *box)
{
    const auto *line = qobject_cast<const QLineEdit *>(box);
    // 32767 is the length QLineEdit has when no limit was set, so it is reported as 0. Boxes that
    // are not line edits also give 0.
    return line && line->maxLength() < 32767 ? line->maxLength() : 0;
}

bool isDateBox(const QWidget *box)
{
    return zavUtilities::ControlPropertyText(box, QStringLiteral("NAME")).compare(QLatin1String("tDate"),
                                                                                  Qt::CaseInsensitive) == 0;
}

// Prefers the box the command started from, then takes the first shown text box with the same
// column. The result can be null when the form has no such box; both checks that receive it return
// at once on null.
QWidget *boxOnForm(QWidget *form, QWidget *box, const QString &field)
{
    if (box && dataFieldOf(box).compare(field, Qt::CaseInsensitive) == 0)
        return box;
    for (QWidget *control : form->findChildren<QWidget *>())
        if (BoxText::isTextBox(control) && BoxText::isShown(control)
            && dataFieldOf(control).compare(field, Qt::CaseInsensitive) == 0)
            return control;
    return nullptr;
}

QString selectedText(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->selectedText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->textCursor().selectedText();
    return QString();
}

void clearSelection(QWidget *box)
{
    // QLineEdit::del() removes the selection or, with nothing selected, the character to the right
    // of the cursor. The plain text branch removes a selection and otherwise changes nothing.
    // Read-only boxes keep their text in both branches.
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        if (!line->isReadOnly())
            line->del();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        if (!plain->isReadOnly())
            plain->textCursor().removeSelectedText();
    }
}

// The program's text in the box, a change the document saves.
void putText(QWidget *box, const QString &text)
{
    BoxText::setText(box, text);
    // QLineEdit drops its modified flag when its text is set from code, so the flag has to be
    // raised after the text and not before it.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setModified(true);
}

// The packages of every goods item of the document, read through the session; null when
// the read was given up.
Recordset *readAllPackages(DocumentSession &session)
{
    for (;;) {
        if (session.readBoxList(DocumentSession::Packages, QStringLiteral("*"), QStringLiteral("1=1"), {},
                                QStringLiteral("ND, G32, NPP, Counter")))
            return session.subTable(DocumentSession::Packages);
        // The read is repeated for as long as the answer is Retry. Another answer gives null, and
        // updatePackagesOfAllGoods then stops before it asks the user anything.
        if (ErrorHandle::HandleDbError(QStringLiteral("ViewBackSide")) != ErrorHandle::Retry)
            return nullptr;
    }
}

// The package lines of each goods row that differ from what the row holds, handed to the session.
void handPackageLines(DocumentSession &session, Recordset &packages, const QString &dataField)
{
    Recordset *goods = session.goods();
    const int g32 = goods->fieldIndex(QStringLiteral("G32"));
    const int kinds = goods->fieldIndex(QStringLiteral("G318"));
    const int markings = goods->fieldIndex(QStringLiteral("G313"));
    frmBackNew composer;
    for (int row = 0; row < goods->recordCount(); ++row) {
        // The same composer serves all rows, so its lines are taken right after each composition.
        // The G32 value of the row tells it which goods item to summarise.
        composer.ComposeSummaryText(frmBackNew::QenDopPack(), &packages, dataField, goods->valueAt(row, g32).toInt());
        const QStringList lines = composer.ResultSummaryTextArray();
        // value() gives an empty string for a missing line, so an item whose composition returns
        // no lines gets empty text in both columns if they held some.
        const struct { int field; const char *column; QString line; } boxes[] {
            {kinds, "G318", lines.value(0)}, {markings, "G313", lines.value(1)}};
        // The comparison is exact, letter case included, and rows that already hold the composed
        // line are not handed over for saving.
        for (const auto &box : boxes)
            if (goods->valueAt(row, box.field).toString() != box.line)
                session.setGoodsValue(goods->bookmarkAt(row), QString::fromLatin1(box.column), box.line);
    }
}

// Follows the record order of the goods and not the unordered set, so refused rows with G32 values
// 2 and 5 are named as "2, 5" in that sequence.
QString goodsNumbersOf(Recordset &goods, const QSet<Recordset::Bookmark> &rows)
{
    QStringList numbers;
    const int g32 = goods.fieldIndex(QStringLiteral("G32"));
    for (int row = 0; row < goods.recordCount(); ++row)
        if (rows.contains(goods.bookmarkAt(row)))
            numbers << goods.valueAt(row, g32).toString();
    return numbers.join(QStringLiteral(", "));
}

// "Обновить графу по таблице во всех товарах?": on Yes the package lines of every goods item
// go into its boxes 31.8 and 31.3 in one save of the session. The form is saved first, so
// nothing typed is lost, and it shows its item again afterwards. A row the archive refuses
// keeps what it held and is named; the others are written.
void updatePackagesOfAllGoods(QWidget *form, const QString &dataField)
{
    DocumentSession *session = CurrentDocument::Session();
    Recordset *goods = session && session->isLoaded() ? session->goods() : nullptr;
    // All three columns are needed: G32 ties a row to its packages, and G318 and G313 take the
    // lines.
    if (!goods || !goods->isOpen() || !goods->hasField(QStringLiteral("G318"))
        || !goods->hasField(QStringLiteral("G313")) || !goods->hasField(QStringLiteral("G32")))
        return;
    // The packages are read before the question, so a document without them, or a read that was
    // given up, ends here with no question asked.
    Recordset *packages = readAllPackages(*session);
    if (!packages || packages->recordCount() == 0)
        return;
    if (MsgBox(QStringLiteral("Обновить графу по таблице во всех товарах?"), MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    if (form)
        QMetaObject::invokeMethod(form, "OnSave");
    PendingError::clear();
    DocumentSession::SaveOutcome outcome;
    // The former setting is remembered and put back after the loop, so switching the reports off
    // lasts for this save alone. Refused rows are told in the single message further down.
    const bool reports = session->reportsFailures();
    session->setReportsFailures(false);
    for (;;) {
        // The lines are handed over again on each attempt, so a retry after a failed save starts
        // from a fresh comparison with the rows.
        handPackageLines(*session, *packages, dataField);
        if (session->save(&outcome) || ErrorHandle::HandleDbError(QStringLiteral("ViewBackSide")) != ErrorHandle::Retry)
            break;
    }
    session->setReportsFailures(reports);
    PendingError::clear();
    if (!outcome.goodsRefused.isEmpty())
        MsgBox(QStringLiteral("Графа не обновлена в товарах № ") + goodsNumbersOf(*goods, outcome.goodsRefused)
                   + QStringLiteral(":\n\n") + outcome.refusal,
               MessageSeam::Exclamation);
    if (form)
        QMetaObject::invokeMethod(form, "Goods_Reposition");
}

} // namespace

// The three results are reset first, so an early return leaves the caller with no columns to
// check. True comes back for the packages list alone; for the other lists the caller checks the
// supplement phrase instead.
bool ViewBackSide(QWidget *form, int goodsNo, const QString &dataField, QStringList &summaryTexts,
                  QStringList &fields, bool &appendixed)
{
    summaryTexts.clear();
    fields.clear();
    appendixed = false;
    if (is(dataField, "G312") || is(dataField, "AddG312")) {
        // These two columns have a supplement text and no list, so the editor is opened directly
        // and fields stays empty. The caller therefore has no box to go through afterwards.
        if (auto supplement = AppendixTableAsText::ForActiveBox(form)) {
            supplement->EditorShow(form ? form->window() : nullptr);
            appendixed = !supplement->TextData().isEmpty();
        }
        return false;
    }
    const BoxList list = listOf(dataField);
    if (list.id == 0)
        return false;
    const frmBackNew::Result result = frmBackNew::EditBoxList(form, list.id, dataField, goodsNo);
    summaryTexts = result.lines;
    appendixed = result.appendixed;
    fields = list.fields;
    ErrorHandle::ShowPendingError(QStringLiteral("ViewBackSide"));
    if (list.id != frmBackNew::QenDopPack())
        return false;
    // The offer for all goods comes before the caller compares the boxes on the form, so after a
    // Yes that comparison meets the form as it stands once it has been repositioned.
    updatePackagesOfAllGoods(form, dataField);
    return true;
}

void CheckGrafaWithTableSummary(QWidget *box, const QString &text)
{
    if (!box || !BoxText::hasText(box))
        return;
    // Letter case alone is no difference: with "10 boxes" in the box and "10 BOXES" from the list
    // nothing is asked.
    if (BoxText::text(box).compare(text, Qt::CaseInsensitive) == 0)
        return;
    const QString question = text.isEmpty() ? QStringLiteral("Таблица пуста. Удалить текст из графы?")
                                            : QStringLiteral("Изменить текст графы в соответствии с таблицей на новый текст:")
                                                  + QStringLiteral("\n\n") + text;
    if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) != MessageSeam::Yes)
        return;
    putText(box, text);
    // The text is read back because a box can hold less than it was given; what did fit stays, and
    // the user is told that some is missing.
    if (BoxText::text(box) != text)
        MsgBox(QStringLiteral("Не весь текст поместился в графу."), MessageSeam::Exclamation);
    ErrorHandle::ShowPendingError(QStringLiteral("CheckGrafaWithTableSummary"));
}

// Trims the composed text and hands it to GB1 even when it is empty. The result is false on each
// path, so it says nothing about success.
bool FillGrafa18_21(QWidget *form)
{
    if (!form)
        return false;
    const QString text = MakeStrings::TransportMeansText(mdlButtons::CurrentNd(), QStringLiteral("18_21")).trimmed();
    GrafaUtilities::SetGrafaText(text, QStringLiteral("GB1"), form);
    return false;
}

// Asks only when the text and the list disagree: no reference although the list went to the
// supplement, or a reference although it did not. When they agree, nothing is asked and the result
// is false.
bool CheckAppendixReference(bool appendixed, QWidget *box)
{
    if (!box || !BoxText::hasText(box))
        return false;
    const QString text = BoxText::text(box);
    const QString reference = FirstAppendixReference(text);
    bool changed = false;
    if (reference.isEmpty() && appendixed) {
        const QString question = QStringLiteral("Добавить в графу фразу \"") + AppendixPhrase() + QStringLiteral("\"?");
        if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes) {
            const QString joined = WithAppendixPhrase(text, isMultiLine(box));
            const int most = maxLength(box);
            // The phrase is added whole or not at all. With a limit of 50, a text of 40 and a
            // joined length of 62, the box stays as it was and the user is asked to move part of
            // the text; a limit of 0 skips the test.
            if (most > 0 && joined.size() > most) {
                MsgBox(QStringLiteral("Не весь текст помещается в графу.\n\nПеренесите на Дополнение часть текста \"")
                           + text + QStringLiteral("\"."),
                       MessageSeam::Exclamation);
            } else {
                putText(box, joined);
                box->setFocus();
                changed = true;
            }
        }
    } else if (!reference.isEmpty() && !appendixed) {
        const QString question = QStringLiteral("Убрать из графы фразу \"") + reference + QStringLiteral("\"?");
        if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes) {
            putText(box, RemoveAppendixReferences(text));
            changed = true;
        }
    }
    ErrorHandle::ShowPendingError(QStringLiteral("при проверке наличия в графе фразы для ссылки на Дополнение"));
    return changed;
}

void GrafaTableDialog(QWidget *form, QWidget *box, int goodsNo)
{
    if (!form || !box)
        return;
    const QString field = dataFieldOf(box);
    QStringList texts;
    QStringList fields;
    bool appendixed = false;
    if (ViewBackSide(form, goodsNo, field, texts, fields, appendixed)) {
        // value(i) gives an empty string when the list returned fewer lines than columns, which
        // turns the question for that box into one about deleting its text.
        for (int i = 0; i < fields.size(); ++i)
            CheckGrafaWithTableSummary(boxOnForm(form, box, fields.at(i)), texts.value(i));
    } else {
        // The vehicles counted again and their numbers written into GB1 once, here.
        const QString group = field.mid(1, 2);
        // Characters 1 and 2 of the column name select the group: "G181" gives "18" and fills
        // "G183", "G211" gives "21" and fills "G213". Other columns skip this step.
        if (group == QLatin1String("18") || group == QLatin1String("21")) {
            mdlEditAuto::AutoFillGrafa(form, QStringLiteral("G") + group + QStringLiteral("3"), false);
            FillGrafa18_21(form);
        }
        for (const QString &each : fields)
            CheckAppendixReference(appendixed, boxOnForm(form, box, each));
    }
    ErrorHandle::ShowPendingError(QStringLiteral("GrafaTableDialog"));
}

void MarkTableGrafas(QWidget *form)
{
    if (!form)
        return;
    for (QWidget *control : form->findChildren<QWidget *>()) {
        const QString field = dataFieldOf(control);
        if (is(field, "G318") || is(field, "G313"))
            control->setProperty(DateUtilities::TagProperty, QStringLiteral("F5"));
    }
}

void ShowSearchForm(DataControl *data, TDBGrid *grid, int fieldsCount)
{
    if (!data)
        return;
    // The data control is required but the grid is optional; without a grid the search still runs
    // and just the repaint is left out.
    SearchForm::ShowSimpleSearch(data, grid, fieldsCount);
    if (grid)
        grid->Refresh();
}

void EnableFrameControls(QWidget *form, QWidget *frame, bool enabled)
{
    if (!form || !frame)
        return;
    // Touches the direct children of the frame and leaves the frame itself alone. Controls nested
    // deeper follow their parent, as Qt disables a widget together with its children.
    for (QWidget *control : form->findChildren<QWidget *>())
        if (control->parentWidget() == frame)
            control->setEnabled(enabled);
}

namespace {

// The cell editor of a grid row being typed: the clipboard's text into its selection when the
// column takes typing, cut to the text length of the column's field and checked against its type.
bool pasteIntoGridCell(QWidget *box)
{
    auto *editor = qobject_cast<QLineEdit *>(box);
    auto *grid = editor ? qobject_cast<TDBGrid *>(BoxText::gridOf(editor)) : nullptr;
    if (!grid)
        return false;
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    // True means that the box was a grid cell and has been dealt with, even if nothing was pasted.
    // Returning false here would let the caller try its other ways of pasting on a read-only cell.
    if (!clip || !clip->hasText() || grid->currentCellReadOnly() || editor->isReadOnly())
        return true;
    Recordset *rows = grid->recordset();
    const QString column = grid->currentDataField();
    // The length limit and the recordset are passed on only for a column the recordset really has;
    // otherwise the paste gets a limit of 0 and no recordset.
    const bool known = rows && !column.isEmpty() && rows->hasField(column);
    const int limit = known ? zavUtilitiesDB::GetFieldMaxLength(Field(*rows, column)) : 0;
    zavUtilities::PasteText(editor, clip->text(), known ? rows : nullptr, column, limit);
    PendingError::clear();
    return true;
}

} // namespace

// The order matters: a grid cell, a date box and a multi-line box each have their own paste, and
// the plain one is the last resort. Each special case ends the method, so the text is not pasted
// twice.
void PasteIntoActiveControl()
{
    QWidget *box = QApplication::focusWidget();
    if (!box || pasteIntoGridCell(box))
        return;
    if (isDateBox(box)) {
        // A date box takes the paste as the key press Shift+Insert, so its own key handler decides
        // what goes in.
        int key = mdlMaskEdit::KeyInsert;
        int shift = mdlMaskEdit::ShiftKey;
        DateUtilities::DateBoxKeyDown(box, key, shift);
        return;
    }
    clsFormExtTextBoxes *boxes = extTextBoxesOf(box);
    if (boxes && boxes->IsTextBoxInClass(dataFieldOf(box))) {
        boxes->Edit(0);
        return;
    }
    zavUtilities::PasteIntoActiveControl();
}

// Works on the widget that has the focus at the time of the call and does nothing without one or
// for a mode outside 0 to 3.
void EditCommand(int mode)
{
    QWidget *box = QApplication::focusWidget();
    if (!box)
        return;
    switch (mode) {
    case 0:
    case 1: {
        const QString selected = selectedText(box);
        // With nothing selected the clipboard keeps its former content.
        if (selected.isEmpty())
            return;
        QApplication::clipboard()->setText(selected);
        // Cut is copy followed by removal. In a read-only box the removal is skipped, so cut then
        // acts as copy.
        if (mode == 0)
            clearSelection(box);
        return;
    }
    case 2:
        PasteIntoActiveControl();
        return;
    case 3: {
        // Delete follows the order used for paste: a date box gets the Delete key through its
        // handler, a registered multi-line box gets Edit(1), and the rest lose their selection
        // directly.
        if (isDateBox(box)) {
            int key = mdlMaskEdit::KeyDelete;
            int shift = 0;
            DateUtilities::DateBoxKeyDown(box, key, shift);
            return;
        }
        clsFormExtTextBoxes *boxes = extTextBoxesOf(box);
        if (boxes && boxes->IsTextBoxInClass(dataFieldOf(box)))
            boxes->Edit(1);
        else
            clearSelection(box);
        return;
    }
    default:
        return;
    }
}

} // namespace Utilities
