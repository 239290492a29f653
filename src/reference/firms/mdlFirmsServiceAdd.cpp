/*
 * Adds one firm row to a recordset that the caller has open. AddFirmRecord asks for the numbers,
 * refuses a Russian firm found among the rows, and then writes the new row as a step that can be
 * retried. Cancelling, a duplicate and a failed write all end in false; on success the recordset
 * stands on the new row.
 */
#include "reference/firms/mdlFirmsService.h"

#include "shell/commands/DbRetry.h"

#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/frmAskParams.h"

#include <functional>

namespace mdlFirmsService {

namespace {

struct Numbers
{
    QString inn, kpp;
};

const QString kNeedInnOrKpp = QStringLiteral("Необходимо ввести ИНН или КПП");

// The INN (and for a Russian firm the KPP) of the new firm; false when the user cancels.
bool askNumbers(int kind, Numbers &numbers)
{
    for (;;) {
        frmAskParams ask;
        ask.sPreface = kind == 1
            ? QStringLiteral("Введите ИНН российской фирмы, с которой следует связать добавляемую инофирму")
            : kNeedInnOrKpp;
        // The cParams lists run in parallel, one entry per question, so each needs an entry for
        // ИНН here and for КПП below. The patterns allow 12 digits, 10 digits or nothing.
        ask.cParams = {QStringLiteral("ИНН")};
        ask.cParamsTips = {QString()};
        ask.cParamsMaxLength = {12};
        ask.cParamsLikeValidatingRule = {QStringList {QStringLiteral("############"), QStringLiteral("##########"),
                                                      QString()}};
        if (kind == 0) {
            ask.cParams << QStringLiteral("КПП");
            ask.cParamsTips << QString();
            ask.cParamsMaxLength << 9;
            // Wrapped in one QVariant so that both patterns form a single entry, in step with the
            // other lists.
            ask.cParamsLikeValidatingRule << QVariant(QStringList {QStringLiteral("#########"), QString()});
        }
        ask.ShowModal();
        if (!ask.IsOK)
            return false;
        numbers.inn = ask.RetCollection.value(0).trimmed();
        numbers.kpp = kind == 0 ? ask.RetCollection.value(1).trimmed() : QString();
        // Only kind 0 insists on a number, and either of the two will do. Kind 1 accepts an empty
        // ИНН, which leaves the new row without INN and with an empty OKPO.
        if (kind != 0 || !numbers.inn.isEmpty() || !numbers.kpp.isEmpty())
            return true;
        MsgBox(kNeedInnOrKpp, MessageSeam::Information);
    }
}

// Retry repeats the failed step; any other answer gives the operation up.
bool underHandler(const std::function<bool()> &step)
{
    // Only Done counts as success, so a step that was passed over makes AddFirmRecord undo the
    // row.
    return RunDbStepOrSkip(step) == DbStep::Done;
}

// A Russian firm with these numbers is already among the rows.
bool alreadyThere(Recordset &rows, const Numbers &numbers)
{
    // Numbers that were left empty are not compared; with both given, both must match the same
    // row. askNumbers guarantees at least one for kind 0, so the criteria are not empty.
    QStringList criteria, told;
    if (!numbers.inn.isEmpty()) {
        criteria << QStringLiteral("INN=") + zavUtilitiesDB::QuoteSqlText(numbers.inn);
        told << QStringLiteral("ИНН ") + numbers.inn;
    }
    if (!numbers.kpp.isEmpty()) {
        criteria << QStringLiteral("KPP=") + zavUtilitiesDB::QuoteSqlText(numbers.kpp);
        told << QStringLiteral("КПП ") + numbers.kpp;
    }
    bool found = false;
    underHandler([&] {
        found = !rows.isEmpty() && rows.findFirst(criteria.join(QStringLiteral(" and "))) && !rows.noMatch();
        // Finding nothing is a normal result, so the step reports success either way and found
        // carries the answer.
        return true;
    });
    PendingError::clear();
    if (found)
        MsgBox(QStringLiteral("Фирма с ") + told.join(QStringLiteral(" и "))
                   + QStringLiteral(" уже есть, и не может быть добавлена повторно."),
               MessageSeam::Exclamation);
    return found;
}

} // namespace

bool AddFirmRecord(int kind, Recordset &rows)
{
    Numbers numbers;
    if ((kind == 0 || kind == 1) && !askNumbers(kind, numbers))
        return false;
    if (kind == 0 && alreadyThere(rows, numbers))
        return false;
    const QString okpo = kind == 1 ? GetOkpoByInn(numbers.inn) : QString();
    const bool added = underHandler([&] {
        // A row already being added or edited is used as it stands. This also lets a retry after a
        // failed update continue without a second addNew.
        if (rows.editMode() == Recordset::EditNone && !rows.addNew())
            return false;
        if (!numbers.inn.isEmpty())
            rows.setValue(QStringLiteral("INN"), numbers.inn);
        if (!numbers.kpp.isEmpty())
            rows.setValue(QStringLiteral("KPP"), numbers.kpp);
        if (kind == 1)
            rows.setValue(QStringLiteral("OKPO"), okpo);
        return rows.update();
    });
    if (!added) {
        // Drops the half-filled row, so the caller's recordset is not left in the middle of an
        // edit.
        rows.cancelUpdate();
        PendingError::clear();
        return false;
    }
    rows.setBookmark(rows.lastModified());
    return true;
}

} // namespace mdlFirmsService
