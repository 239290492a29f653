/*
 * Checks the text of document form boxes and carries the outcome back to the boxes and the user.
 * Most checks read a box through BoxControl, pass the value to a uniqueness or re-entry routine
 * and put the result back with putText, which flags the box as changed only if its text differs. A
 * null box counts as passed. The goods number check returns nothing and can instead withdraw the
 * changed flag.
 */
#include "forms/commands/BoxChecks.h"

#include "documents/boxes/BoxControl.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlReadWriteNumberBoxes.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/zavUtilitiesControls.h"
#include "rules/checks/UniqueValues.h"
#include "shell/databases/ProgramDatabases.h"

#include <QLineEdit>
#include <QVariant>

namespace mdlEditAuto {

namespace {

QString hintOf(QWidget *form, QWidget *box) { return mdlStatusLine::GetControlHint(form, box, true).trimmed(); }

qint32 maxLengthOf(const QWidget *box)
{
    // A box without a limit has Qt's 32767.
    auto *line = qobject_cast<const QLineEdit *>(box);
    // 0 stands for no limit here, also for boxes that aren't line edits.
    return line && line->maxLength() < 32767 ? line->maxLength() : 0;
}

// What the check put into a box is a change of the document, saved as typed text is.
void putText(QWidget *box, const QString &text)
{
    // An equal text leaves the changed flag alone, so a check that altered nothing doesn't make
    // the document look edited.
    if (BoxControl::text(box) == text)
        return;
    BoxControl::setText(box, text);
    BoundBoxes::setChanged(box, true);
}

// The document kind of the form that holds the box; -1 when none tells it.
int docIdOf(const QWidget *box)
{
    // The search starts at the box itself and climbs the parents; the nearest valid DocId property
    // wins.
    for (const QWidget *w = box; w; w = w->parentWidget())
        if (const QVariant id = w->property("DocId"); id.isValid())
            return id.toInt();
    return -1;
}

} // namespace

bool CheckRequiredGrafa(QWidget *form, QWidget *box)
{
    if (!box || !BoxControl::text(box).trimmed().isEmpty())
        return true;
    // The message names the box by its hint, or by its data field when the hint is blank.
    QString description = hintOf(form, box);
    if (description.isEmpty())
        description = BoxControl::dataField(box);
    box->setFocus();
    MsgBox(QStringLiteral("Требуется заполнить ") + description, MessageSeam::Exclamation);
    return false;
}

bool CheckUniqueControls(QWidget *form, const QList<QWidget *> &boxes)
{
    // One changed box is enough to start the check, but then the unchanged ones are passed too,
    // because the values are compared as a set. With no archive database open the check passes.
    QList<QWidget *> changed;
    for (QWidget *box : boxes)
        if (box && BoundBoxes::changed(box))
            changed << box;
    if (changed.isEmpty() || !gArchiveDb)
        return true;
    QList<UniqueValueItem> items;
    for (QWidget *box : boxes)
        if (box)
            items.append({BoxControl::dataField(box), BoxControl::text(box), hintOf(form, box), maxLengthOf(box),
                          QString(), QString()});
    const bool unique = ReenterUniqueValues(*gArchiveDb, CurrentDocument::DocId(), CurrentDocument::ND(), items);
    // items has no entry for a null box, so i advances only on non-null ones. With boxes {A, null,
    // B}, B takes items[1]. The values go back even when the result is false.
    qsizetype i = 0;
    for (QWidget *box : boxes)
        if (box)
            putText(box, items.at(i++).Value.toString());
    return unique;
}

bool CheckUniqueNumberBoxes(QWidget *form, int kind)
{
    // Kinds with a sheet box check number and sheet together; gcPril6, gcPril8 and gcPMtt6 check
    // the number alone. An empty or "-1" field name, or a field without a box on the form, is
    // skipped.
    const bool withSheet = IsTirCarnetKind(kind) || kind == gcTir6;
    if (!form || (!withSheet && kind != gcPril6 && kind != gcPril8 && kind != gcPMtt6))
        return true;
    GrafaClass grafa(form);
    QList<QWidget *> boxes;
    for (const QString &field : {mdlReadWrite::GetJournalNumberField(kind),
                                 withSheet ? mdlReadWrite::GetJournalSheetField(kind) : QString()})
        if (!field.isEmpty() && field != QLatin1String("-1"))
            if (QWidget *box = grafa.FindGrafa(field))
                boxes << box;
    return CheckUniqueControls(form, boxes);
}

bool CheckUniqueRefNumber(Database &db, int docId, const QString &nd, QWidget *box, const QString &caption,
                          qint32 maxLength, const QString &validationRule, const QString &extra)
{
    if (!box)
        return true;
    QVariant value = BoxControl::text(box);
    const bool unique = CheckUniqueValue(db, docId, nd, BoxControl::dataField(box), value, caption, maxLength,
                                         validationRule, extra);
    // Written back whatever the result, so the box shows the value the check ended with.
    putText(box, value.toString());
    return unique;
}

bool ConfirmBoxByReentry(QWidget *box, const QString &caption, qint32 maxLength, const QString &validationRule)
{
    if (!box)
        return true;
    QString value = BoxControl::text(box);
    const bool confirmed = ConfirmByReentry(value, caption, maxLength, validationRule);
    // An empty confirmed value leaves the box as it is.
    if (confirmed && !value.isEmpty())
        putText(box, value);
    return confirmed;
}

void CheckGoodsNumberBox(QWidget *box)
{
    if (!box)
        return;
    // The row being edited is the one the box is bound to.
    Recordset *goods = zavUtilities::GetBoundRecordset(box);
    // Without a bound recordset the number is checked against the current document's goods.
    if (CheckGoodsNumber(BoxControl::text(box), goods ? goods : CurrentDocument::Goods()))
        return;
    const int kind = docIdOf(box);
    if (kind == -1) {
        // The pending error is set first so that ShowError has something to report, and cleared
        // afterwards so that later code doesn't meet it.
        PendingError::set(-1, QStringLiteral("Форма не знает вида документа"));
        ErrorHandle::ShowError(QStringLiteral("получение DocId формы"));
        PendingError::clear();
        return;
    }
    // The TIR carnet forms write the goods row from the box: a wrong number stays out of it.
    if ((kind >= 5 && kind <= 8) || kind == 10)
        BoundBoxes::setChanged(box, false);
}

} // namespace mdlEditAuto
