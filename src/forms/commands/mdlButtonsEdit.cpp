/*
 * Carries out the edit commands a user gives on the focused box of a document form: choosing,
 * tabulating and filling a value, summing a goods column, copying values to other goods items or
 * documents, and closing or reopening a box. Each command first finds its box, through the form's
 * focus, an explicit argument or a click position, and then resolves the data field bound to it.
 * The document kind picks the rule: 0 to 3 are declarations, 15 is a form that fills itself, and
 * other kinds fill on request. Commands that copy stored data call the form's OnSave first, so
 * that typed text is handed over before rows are read.
 */
#include "forms/commands/mdlButtonsEdit.h"

#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentHost.h"
#include "documents/session/DocumentSession.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "archive/chooser/ChoiceDocForm.h"
#include "archive/chooser/frmSelectFormDataFields.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "rules/filling/mdlEditAutoFill.h"
#include "rules/filling/mdlEditAutoRequest.h"
#include "forms/boxes/frmGoodsDescription.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "foundation/ui/mdlExtWndProcedure.h"
#include "foundation/text/StringUtilities.h"
#include "rules/copies/SubTableCopies.h"
#include "forms/commands/UtilitiesBoxTable.h"
#include "documents/boxes/mdlVisibility.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>

// True while EditAutoCommand, SpreadToAllGoods or OnPunchData runs. The flag is global, so code
// elsewhere can tell a command's own changes from the user's typing.
bool gEditAutoActive = false;

namespace mdlButtons {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Sets the flag for the length of a command and clears it on every way out.
class EditAutoGuard
{
public:
    // The flag is a plain bool and not a counter: the first guard to go out of scope clears it,
    // whatever other guard is still alive.
    EditAutoGuard() { gEditAutoActive = true; }
    ~EditAutoGuard()
    {
        // A pending error is dropped together with the flag, so a command that wants its error
        // seen has to show it before it returns.
        gEditAutoActive = false;
        PendingError::clear();
    }
};

// May be null when no main window is registered; SpreadToAllGoods and OnPunchData test for that
// before they use the document.
DocumentHost *mainForm()
{
    return documentHost();
}

// QPlainTextEdit does not derive from QTextEdit, so each of the three editor classes needs its own
// test. boxText and clearBox cover the same three and have to be extended along with this one.
bool isTextBox(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control)
           || qobject_cast<const QTextEdit *>(control);
}

QString boxText(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->toPlainText();
    // Any other widget, and null, reads as empty text.
    return QString();
}

// A widget that is none of the three editors is left as it is.
void clearBox(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->clear();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->clear();
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->clear();
}

QWidget *activeControl(QWidget *form)
{
    if (!form)
        return nullptr;
    // focusWidget() remembers the child that last took the focus inside the form, so the box is
    // still found when the command comes from a menu or toolbar. Null means there is no box to
    // work on, and callers then leave quietly.
    QWidget *focused = form->focusWidget();
    return focused && form->isAncestorOf(focused) ? focused : nullptr;
}

// The data field of a box: its bound column, or the property the box finder reads.
QString dataField(const QWidget *box)
{
    const QString bound = BoundBoxes::column(box);
    // A box without a bound column still gets a name here, so a non-empty field does not prove
    // that a recordset stands behind the box; ShowGoodsSum and boxTable check that separately.
    return bound.isEmpty() ? box->property("dataField").toString() : bound;
}

QString quotedHint(QWidget *form, QWidget *box)
{
    return QLatin1Char('"') + mdlStatusLine::GetControlHint(form, box, true) + QLatin1Char('"');
}

// A form that lacks the member is passed over, because the false from invokeMethod is ignored.
// This lets the commands run on forms that implement only some of OnSave, AutoFill and
// RefreshDataPresDocs.
void callByName(QWidget *form, const char *member)
{
    if (form)
        QMetaObject::invokeMethod(form, member);
}

// F9 on the goods name of a page form: the description of the commodity code, on one line.
bool fillGoodsName(QWidget *form, QWidget *control)
{
    // The result tells whether the box was a goods name, not whether it was filled. After a
    // cancelled or empty description it is still true, which keeps autoFillBox from going on to
    // the licence boxes.
    const QString field = dataField(control);
    if (field != QLatin1String("G312") && field != QLatin1String("TOVAR"))
        return false;
    // G33 is asked first and KOD_TOV only when G33 is empty or absent, since the page forms name
    // the commodity code differently.
    const QString code = GrafaUtilities::FirstNonEmptyGrafaText(form, {QStringLiteral("G33"), QStringLiteral("KOD_TOV")});
    frmGoodsDescription dialog(form);
    const QString text = dialog.GoodsDescription(code);
    if (!text.isEmpty())
        GrafaUtilities::SetGrafaText(StringUtilities::LineBreaksToBlanks(StringUtilities::CollapseBlanks(text, true), false),
                                     field, form);
    return true;
}

// F9 on the description of box 31 of a declaration: the description of the commodity code in box 33,
// laid out in the box's lines.
bool fillDeclarationGoodsName(QWidget *form, QWidget *control)
{
    if (dataField(control) != QLatin1String("G312"))
        return false;
    GrafaClass finder(form);
    QWidget *box = finder.FindEditableControl(QStringLiteral("G312")).control;
    auto *line = qobject_cast<QLineEdit *>(box);
    // The limit comes from the line edit itself or, for a multi-line editor, which has no
    // maxLength of its own, from a property. A missing property converts to 0, and the next step
    // then takes the dialog's G31_MaxLen instead.
    const int maxLength = line ? line->maxLength() : box ? box->property(mdlExtWndProcedure::MaxLengthProperty).toInt() : 0;
    frmGoodsDescription dialog(form);
    dialog.SetupTextFormatting(maxLength > 0 ? maxLength : dialog.G31_MaxLen, 60);
    const QString text = dialog.GoodsDescription(finder.EditableValue(QStringLiteral("G33")));
    // An unchanged description is not written back, so confirming the same text does not mark the
    // box as changed and cause a needless save.
    if (!text.isEmpty() && box && text != finder.EditableValue(QStringLiteral("G312"))) {
        finder.setEditableValue(QStringLiteral("G312"), text);
        BoundBoxes::setChanged(box, true);
    }
    return true;
}

// F9 on the declaration's office of destination or place of delivery: the office of the destination
// station; when none serves it the station is chosen again and the focus comes back.
bool fillOfficeFromStation(QWidget *form, const QString &field)
{
    if (field != QLatin1String("G531") && field != QLatin1String("GA3"))
        return false;
    // The order matters: the office rule runs first, and only when it returns true, asking for
    // another station, is the focus moved to RAILWAYST. The chooser opens only if that move
    // succeeded, because it works for the station box; afterwards the focus returns to the field
    // the user started from.
    if (mdlEditAuto::FillOfficeFromStation(form, field) && GrafaUtilities::FocusGrafa(QStringLiteral("RAILWAYST"), form)) {
        ChooseForBox(form, QStringLiteral("RAILWAYST"));
        GrafaUtilities::FocusGrafa(field, form);
    }
    ErrorHandle::ShowPendingError();
    return true;
}

// F9: the declaration's box is filled by its rule, the IE015 form fills itself, the other forms fill on request.
void autoFillBox(QWidget *form, QWidget *control)
{
    const int kind = CurrentKind();
    if (kind >= 0 && kind <= 3) {
        const QString field = dataField(control);
        // The two special fills return true when the field is theirs, filled or not, so the
        // general rule runs only for boxes that neither of them claimed. For example, G312 stops
        // at the first, GA3 at the second, and GB1 passes both.
        if (isTextBox(control) && !fillDeclarationGoodsName(form, control) && !fillOfficeFromStation(form, field)) {
            // The vehicle numbers of boxes 18 and 21 into GB1; the frame of the rules then checks its lines.
            if (field == QLatin1String("GB1"))
                Utilities::FillGrafa18_21(form);
            // Runs after the vehicle numbers are in place, since it works on the lines they have
            // just added to GB1.
            mdlEditAuto::AutoFillGrafa(form, field, true);
        }
    } else if (kind == 15) {
        callByName(form, "AutoFill");
    } else if (!fillGoodsName(form, control)) {
        mdlEditAuto::FillLicenceGrafas(form);
    }
}

// The table a box writes to: the one its data source reads, checked against the archive.
QString boxTable(const QWidget *box)
{
    // An empty result means that the box cannot be copied: it has no data source, no archive is
    // open, or the archive lacks the table. OnPunchData counts such a box as not done.
    DataControl *data = BoundBoxes::data(box);
    if (!data || !gArchiveDb)
        return QString();
    const QString table = zavUtilitiesDB::GetSqlTableName(data->recordSource);
    return gArchiveDb->tableExists(table) ? table : QString();
}

// Copies one column of the current document into a target document of the same table.
bool copyColumn(const QString &table, const QString &field, const QString &key, const QString &fromNd,
                const QString &toNd)
{
    // Identifiers cannot be bound as parameters, so they go into the text in brackets, while the
    // document numbers are bound. With table T, field G33 and key ND the statement is UPDATE [T]
    // SET [G33] = (SELECT SRC.[G33] FROM [T] AS SRC WHERE SRC.[ND] = ?) WHERE [ND] = ?. The alias
    // SRC keeps the row being read apart from the row being updated.
    const QString t = QLatin1Char('[') + table + QLatin1Char(']');
    const QString f = QLatin1Char('[') + field + QLatin1Char(']');
    const QString k = QLatin1Char('[') + key + QLatin1Char(']');
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = (SELECT SRC.%2 FROM %1 AS SRC WHERE SRC.%3 = ?) WHERE %3 = ?")
                            .arg(t, f, k);
    const QString place = QStringLiteral("при сохранении в ") + toNd + QStringLiteral(", ") + table + QStringLiteral(", ") + field;
    // The values follow the order of the question marks: the source document in the inner query,
    // then the target in the outer condition. Swapping them would overwrite the current document.
    return zavUtilitiesDB::ExecuteSqlSafe(*gArchiveDb, sql, place, {fromNd, toNd});
}

bool insideContainer(QWidget *box, const QString &containerName, int index, QWidget *&container)
{
    // A member of a control array carries its index in the object name: container "Frame" with
    // index 2 is looked up as "Frame_2", and a negative index means the plain name. The search
    // climbs through all parents, so the box may be nested deeper inside the container.
    const QString name = index >= 0 ? containerName + QLatin1Char('_') + QString::number(index) : containerName;
    for (QWidget *parent = box->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent->objectName().compare(name, Qt::CaseInsensitive) == 0
            || (index < 0 && parent->objectName().compare(containerName, Qt::CaseInsensitive) == 0)) {
            container = parent;
            return true;
        }
    }
    return false;
}

// Shift+F5 on the presented-documents grid: the rows of the item on show go to every other item,
// without a question; the row being typed and the document are saved first.
void copyPresentedDocumentsToAllGoods(QWidget *form, QWidget *box)
{
    QWidget *grid = box;
    // The focus may sit in an editor inside the grid, so the search climbs until it meets the
    // grid. Reaching the form or running out of parents means that the box belongs to something
    // else and nothing is copied.
    while (grid && grid != form && grid->objectName() != QLatin1String("grdPresDocs"))
        grid = grid->parentWidget();
    if (!grid || grid == form)
        return;
    int item = 0;
    // Item numbers start at 1; a form without TovNumber, or one showing no item, has no source
    // rows to copy.
    if (!QMetaObject::invokeMethod(form, "TovNumber", Q_RETURN_ARG(int, item)) || item < 1)
        return;
    const QString nd = CurrentDocument::ND();
    // The grid is refreshed before the save and again after a successful copy: the first call
    // settles the row being typed, the second shows the rows as they now stand.
    callByName(form, "RefreshDataPresDocs");
    callByName(form, "OnSave");
    if (mdlEditAuto::Copy_QenDopPresDocs(nd, item, nd, 0))
        callByName(form, "RefreshDataPresDocs");
}

// F5: the list behind a box of the declaration, for the goods item on show.
void tableDialogForBox(QWidget *form, QWidget *control)
{
    const int kind = CurrentKind();
    if (kind < 0 || kind > 3 || !isTextBox(control))
        return;
    // Stays 0 when the form has no TovNumber, and the dialog is opened with that value.
    int item = 0;
    QMetaObject::invokeMethod(form, "TovNumber", Q_RETURN_ARG(int, item));
    Utilities::GrafaTableDialog(form, control, item);
}

} // namespace

void EditAutoCommand(QWidget *Form, int Index)
{
    EditAutoGuard guard;
    QWidget *control = activeControl(Form);
    // Text boxes, grids and check boxes pass here; the individual commands narrow this further,
    // for instance tableDialogForBox to text boxes.
    if (!control || !(isTextBox(control) || mdlGrid::IsTDBGrid(control) || qobject_cast<QCheckBox *>(control)))
        return;
    switch (Index) {
    case 0:
        ChooseForBox(Form, QString());
        break;
    case 1:
        tableDialogForBox(Form, control);
        break;
    case 2:
        autoFillBox(Form, control);
        break;
    case 3:
        mdlEditAuto::AutoFillListedGrafas(Form);
        break;
    case 4:
        mdlClassificatorCommon::InsertConstant();
        break;
    default:
        break;
    }
}

void ShowGoodsSum(QWidget *Form)
{
    // Without a form the active window is used, so the sum can be asked for from a place that does
    // not know the form.
    QWidget *form = Form ? Form : QApplication::activeWindow();
    QWidget *control = activeControl(form);
    if (!control)
        return;
    const QString field = dataField(control);
    DataControl *data = BoundBoxes::data(control);
    Recordset *records = data ? data->recordset.get() : nullptr;
    Recordset *goods = CurrentDocument::Goods();
    // The recordset the box is bound to has priority. The document's goods rows step in only when
    // the box has none and the goods really contain the field.
    if (!records && goods && zavUtilitiesDB::FieldExists(field, *goods))
        records = goods;
    if (field.isEmpty() || !records) {
        PendingError::clear();
        return;
    }
    // One field is asked for, so one sum is expected; value(0) below gives 0 if the list comes
    // back empty.
    const QList<double> sums = zavUtilitiesDB::SumRecords(*records, {field});
    PendingError::clear();
    const QString title = mdlStatusLine::GetControlHint(form, control, true);
    MsgBox(QStringLiteral("Сумма ") + title + crlf + mdlDecimalInString::NumberToLocaleText(sums.value(0)), MessageSeam::Information);
}

// Box names the box to spread; when it is null the focused one is taken. Quiet drops the question,
// the success message and the notice about an unsuitable field, but a failed copy is still
// reported.
void SpreadToAllGoods(QWidget *Form, QWidget *&Box, bool Quiet)
{
    EditAutoGuard guard;
    if (CurrentKind() == 15)
        return;
    QWidget *box = Box ? Box : activeControl(Form);
    if (!box)
        return;
    DocumentHost *main = mainForm();
    Recordset *goods = main ? CurrentDocument::Goods() : nullptr;
    if (isTextBox(box)) {
        const QString field = dataField(box);
        // Only a column of the goods rows can be spread; a header field has one value per document
        // and is turned away here.
        if (!goods || field.isEmpty() || !zavUtilitiesDB::FieldExists(field, *goods)) {
            PendingError::clear();
            if (!Quiet)
                MsgBox(QStringLiteral("Значение должно принадлежать отдельному товару; например, описание или вес товара."),
                       MessageSeam::Information);
            return;
        }
        if (!Quiet) {
            const QString question = QStringLiteral("Значение ") + boxText(box).left(25)
                                     + QStringLiteral(" будет скопировано во все товары. Продолжать?");
            if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) != MessageSeam::Yes)
                return;
        }
        // Saved first so that the value typed in the box is handed over before it is copied from
        // the current row to the others.
        callByName(Form, "OnSave");
        const int count = goods->recordCount();
        const int visited = zavUtilitiesDB::SpreadFieldValue(*goods, field);
        // With one item or none there is nothing to copy to, so that counts as success. Otherwise
        // every row must have been visited: 5 items with 4 visited is reported as a failure.
        const bool ok = count <= 1 || visited == count;
        if (!ok)
            MsgBox(QStringLiteral("Не удалось скопировать значение во все товары."), MessageSeam::Exclamation);
        else if (!Quiet)
            MsgBox(QStringLiteral("Значение скопировано во все товары (") + QString::number(count) + QStringLiteral(")."),
                   MessageSeam::Information);
        return;
    }
    // Anything that is not a text box is taken as a possible part of the presented-documents grid.
    copyPresentedDocumentsToAllGoods(Form, box);
}

void OnPunchData(QWidget *Form, QWidget *&Box)
{
    Q_UNUSED(Box);
    EditAutoGuard guard;
    const int kind = CurrentKind();
    DocumentHost *main = mainForm();
    if (kind == 15 || !main || !gArchiveDb)
        return;
    // The copy reads the source values from the archive table, not from the boxes, so the form is
    // saved before the choice of fields.
    callByName(Form, "OnSave");
    QList<QWidget *> boxes;
    if (!frmSelectFormDataFields::SelectFormDataFields(Form, Form ? Form->focusWidget() : nullptr, boxes))
        return;
    const QStringList targets = ChoiceDocFormRuns::ChooseDocumentNds(ChoiceDocForm::PurposeChooseReceivers, kind, false);
    if (targets.isEmpty())
        return;
    const QString key = Utilities::KeyFieldName(kind);
    const QString current = main->ND();
    int all = 0;
    int done = 0;
    {
        // The inner block ends the busy cursor before the messages below are shown.
        zavUtilities::BusyCursorGuard busy;
        for (const QString &target : targets) {
            for (QWidget *box : boxes) {
                // Each pair of box and target counts once, skipped pairs included. With 3 boxes
                // and 4 targets all becomes 12; if one box has no archive table, its 4 pairs are
                // skipped and the message says 4 of 12 were not done.
                ++all;
                const QString table = boxTable(box);
                const QString field = dataField(box);
                // Names come from the form's own bindings and must be columns of the archive table.
                if (table.isEmpty() || field.isEmpty() || !zavUtilitiesDB::FieldExists(field, *gArchiveDb, table)
                    || !zavUtilitiesDB::FieldExists(key, *gArchiveDb, table))
                    continue;
                if (copyColumn(table, field, key, current, target))
                    ++done;
            }
        }
    }
    // Shown here because the guard's destructor discards whatever error is still pending on
    // return.
    ErrorHandle::ShowPendingError(QStringLiteral("OnPunchData"));
    if (done == all)
        MsgBox(QStringLiteral("Выполнено"), MessageSeam::Information);
    else
        MsgBox(QStringLiteral("Не выполнено ") + QString::number(all - done) + QStringLiteral(" из ") + QString::number(all)
                   + QStringLiteral("."),
               MessageSeam::Exclamation);
}

// Hide empties the box and takes it off the form; without Hide the box stays visible with its
// content but is disabled. DefaultButton2 makes the refusing answer the default, so a stray Enter
// changes nothing.
void CloseGrafa(QWidget *Form, bool Hide)
{
    QWidget *box = activeControl(Form);
    if (!box || !isTextBox(box))
        return;
    const QString field = dataField(box);
    const QString title = quotedHint(Form, box);
    const QString question = Hide ? QStringLiteral("Закрыть графу ") + title + QStringLiteral(" (") + field
                                        + QStringLiteral(")?") + crlf + crlf
                                        + QStringLiteral("Графа будет очищена и скрыта от заполнения.")
                                  : QStringLiteral("Исключить графу ") + title + QStringLiteral(" (") + field
                                        + QStringLiteral(")?") + crlf + crlf
                                        + QStringLiteral("Содержимое графы будет защищено от заполнения вручную.");
    if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2) != MessageSeam::Yes)
        return;
    // The two flags mirror what is done to the box below: hiding stores false, true (not visible,
    // enabled) and excluding stores true, false (visible, disabled). DocFormMouseUp stores true,
    // true to open the box again.
    mdlVisibility::SaveVisibilityFlag(field, !Hide, Hide);
    box->setFocus();
    QApplication::processEvents();
    // A Tab key press is sent so that the focus leaves the box as it would by hand, while the box
    // is still visible and enabled. processEvents before and after lets the focus changes finish
    // before the box is cleared or disabled.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(box, &tab);
    QApplication::processEvents();
    if (Hide) {
        clearBox(box);
        box->setVisible(false);
        // The box is passed explicitly because the focus has already moved on. The call is quiet,
        // so a box outside the goods rows ends it without a message.
        SpreadToAllGoods(Form, box, true);
    } else {
        box->setEnabled(false);
    }
}

// Reopens a box closed by CloseGrafa. A hidden box receives no mouse events, so the click arrives
// from the container around it and the box is found by its geometry; X and Y must therefore be
// relative to that container.
void DocFormMouseUp(int Button, int Shift, int X, int Y, QWidget *Form, const QString &ContainerName, int Index)
{
    Q_UNUSED(Shift);
    if (Button != 2 || !Form)
        return;
    for (QWidget *box : Form->findChildren<QWidget *>()) {
        // Boxes that are both visible and enabled are skipped, as there is nothing to open.
        if (!isTextBox(box) || (box->isVisibleTo(Form) && box->isEnabled()))
            continue;
        QWidget *container = nullptr;
        if (!insideContainer(box, ContainerName, Index, container))
            continue;
        // mapTo needs an ancestor of the box, which insideContainer has just established. A box at
        // (100, 40) of 80 by 20 pixels is hit by X from 100 to 179 and Y from 40 to 59.
        const QRect rect(box->mapTo(container, QPoint(0, 0)), box->size());
        if (!rect.contains(X, Y))
            continue;
        const QString question = QStringLiteral("Открыть графу ") + quotedHint(Form, box) + QStringLiteral(" (")
                                 + dataField(box) + QStringLiteral(")?");
        // After a refusal the search goes on, so another closed box under the same point can be
        // offered; after a consent it ends with that box.
        if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2) != MessageSeam::Yes)
            continue;
        mdlVisibility::SaveVisibilityFlag(dataField(box), true, true);
        box->setVisible(true);
        box->setEnabled(true);
        box->setFocus();
        return;
    }
}

} // namespace mdlButtons
