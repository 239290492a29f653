/*
 * Copies marked rows of a sheet recordset into the target's open recordset. TransferRows asks its
 * questions, removes old rows when overwriting, then positions the sheet on each bookmark and
 * calls AddRecord, which repeats tryAddRecord for as long as the answer is to retry. A row is
 * filled in a fixed order: linked columns, constants, the parent form's word, then the store. The
 * parent form takes part through members looked up by name at run time. The functions use
 * target.outRs without testing it, so CheckDestination has to pass first.
 */
#include "archive/excel/ExcelTransfer.h"

#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"

#include <QMetaMethod>
#include <QObject>

namespace ExcelCopy {

namespace {

using MessageSeam::Button;
using MessageSeam::Style;

// A member of the parent form called by name; a form without it is passed over.
bool hasMember(QObject *form, const char *member)
{
    if (!form)
        return false;
    // The meta-object also lists inherited methods, but just those known to Qt's meta-object
    // system, so a callback has to be a slot, a signal or Q_INVOKABLE. The comparison covers the
    // name and not the parameters.
    const QMetaObject *meta = form->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i)
        if (meta->method(i).name() == member)
            return true;
    return false;
}

void callMember(QObject *form, const char *member)
{
    if (hasMember(form, member))
        QMetaObject::invokeMethod(form, member);
}

void spyOnValue(QObject *form, const QVariant &value, const QString &field)
{
    if (hasMember(form, "SpyOnExcelCopyData"))
        QMetaObject::invokeMethod(form, "SpyOnExcelCopyData", Q_ARG(QVariant, value), Q_ARG(QString, field));
}

// The parent's word on a row before it is stored: a non-empty text refuses it.
QString refusalOf(QObject *form, Recordset &rs)
{
    // The text stays empty when the form has no such member, which counts as consent.
    QString text;
    if (hasMember(form, "OnBeforeUpdateRecordset"))
        QMetaObject::invokeMethod(form, "OnBeforeUpdateRecordset", Q_RETURN_ARG(QString, text),
                                  Q_ARG(Recordset *, &rs));
    return text;
}

bool isNull(const QVariant &value) { return !value.isValid() || value.isNull(); }

void copyLinkedColumns(const ExcelTarget &target, const ExcelLinks &links, Recordset &sheet, bool alwaysUpCase)
{
    Recordset &out = *target.outRs;
    for (const ExcelLinkEntry &entry : links) {
        if (!out.hasField(entry.field))
            continue;
        bool first = true;
        for (qsizetype i = 0; i < entry.columns.size(); ++i) {
            // The states run parallel to the columns, and "1" marks a column found in the sheet. A
            // state that is absent reads as an empty string, so its column is skipped as well.
            if (entry.states.value(i) != QLatin1String("1"))
                continue;
            const int column = sheet.fieldIndex(entry.columns.at(i));
            if (column < 0)
                continue;
            const QString name = sheet.fieldInfo(column).name;
            // Several columns may feed one field. The last argument is false for the first column
            // actually copied and true for those after it; skipped columns don't count, so with
            // states "0", "1", "1" the second column is the first one copied.
            zavUtilitiesDB::CopyFieldValue(sheet, out, name, entry.field, alwaysUpCase, false, !first);
            first = false;
            spyOnValue(target.parentForm, sheet.value(column), entry.field);
        }
    }
}

void fillConstants(const ExcelTarget &target, bool alwaysUpCase)
{
    Recordset &out = *target.outRs;
    for (const auto &[field, value] : target.constParams) {
        const int index = out.fieldIndex(field);
        // A constant fills a null field and leaves a value brought by a link alone, which is why
        // this runs after copyLinkedColumns.
        if (index < 0 || !isNull(out.value(index)))
            continue;
        const int type = out.fieldInfo(index).type;
        if (zavUtilitiesDB::IsTextType(type)) {
            QString text = isNull(value) ? QString() : value.toString();
            if (!text.isEmpty())
                out.setValue(index, alwaysUpCase ? text.toUpper() : text);
        } else if (zavUtilitiesDB::IsNumericType(type)) {
            bool ok = false;
            const double number = value.toString().toDouble(&ok);
            // Numeric constants are stored when they parse and are above zero: "12.5" is written,
            // while "0", "-3" and "abc" leave the field null.
            if (ok && number > 0)
                out.setValue(index, number);
        } else {
            out.setValue(index, value);
        }
    }
}

int askOnDbError()
{
    const int answer = ErrorHandle::HandleDbError(QStringLiteral("AddRecord"), true);
    // The pending error is dropped once the user has answered, so it isn't reported a second time
    // when the dialog closes.
    PendingError::clear();
    return answer;
}

// One try of the row: 1 added, 0 not added, -1 abort, 4 try again.
int tryAddRecord(const ExcelTarget &target, const ExcelLinks &links, Recordset &sheet, bool alwaysUpCase)
{
    Recordset &out = *target.outRs;
    // Clearing first means that an error found later belongs to this try.
    PendingError::clear();
    if (!out.addNew())
        return askOnDbError() == ErrorHandle::Retry ? 4 : -1;
    copyLinkedColumns(target, links, sheet, alwaysUpCase);
    fillConstants(target, alwaysUpCase);
    // The parent sees the row with links and constants already filled in, while it is still
    // unsaved and can be cancelled.
    const QString refusal = refusalOf(target.parentForm, out);
    if (!refusal.isEmpty()) {
        out.cancelUpdate();
        const int answer = MsgBox(QStringLiteral("Не удалось добавить запись: ") + refusal + QLatin1Char('\n')
                                      + QStringLiteral("Прервать перенос данных ?"),
                                  Style::YesNo | Style::Question);
        // Yes aborts the whole transfer; No gives up this row and lets the next one go on.
        return answer == Button::Yes ? -1 : 0;
    }
    // The edit may already be over by now, for instance when the parent form's callback ended it;
    // update is called just while an edit is open.
    if (out.editMode() != Recordset::EditNone && !out.update()) {
        out.cancelUpdate();
        const int answer = askOnDbError();
        return answer == ErrorHandle::Retry ? 4 : (answer == ErrorHandle::Skip ? 0 : -1);
    }
    // Moves the target to the stored row, so that the parent's callbacks for the current record,
    // called later in TransferRows, meet this row.
    out.setBookmark(out.lastModified());
    return 1;
}

bool askYes(const QString &text)
{
    return MsgBox(text, Style::YesNo | Style::Question) == Button::Yes;
}

} // namespace

QString CheckDestination(const ExcelTarget &target)
{
    QStringList missing;
    if (target.table.isEmpty())
        missing << QStringLiteral("Не задано имя таблицы-приемника (TName)");
    if (!target.db)
        missing << QStringLiteral("Не задана база данных приемника");
    if (!target.outRs)
        missing << QStringLiteral("Не задан набор записей таблицы-приемника");
    return missing.join(QLatin1Char('\n'));
}

bool DeleteOldRows(const ExcelTarget &target)
{
    Recordset &out = *target.outRs;
    if (out.isEmpty())
        return true;
    out.moveFirst();
    while (out.hasCurrent()) {
        // Starts out true, so with no test parameters every row matches and is deleted.
        bool matches = true;
        for (const auto &[field, value] : target.deleteTestParams) {
            if (field.isEmpty())
                continue;
            const QVariant current = out.value(field);
            // Null and empty text count as equal here, on the row's side as well as on the
            // parameter's.
            const QString text = isNull(current) ? QString() : current.toString();
            if (text != (isNull(value) ? QString() : value.toString()))
                matches = false;
        }
        // The first failed deletion ends the loop; rows deleted before it are not restored here.
        if (matches && !out.deleteRecord())
            return false;
        out.moveNext();
    }
    return true;
}

RowOutcome AddRecord(const ExcelTarget &target, const ExcelLinks &links, Recordset &sheet, bool alwaysUpCase)
{
    // A retry starts again from addNew, so links and constants are applied afresh and the parent
    // form is asked again.
    for (;;) {
        const int result = tryAddRecord(target, links, sheet, alwaysUpCase);
        if (result == 4)
            continue;
        return result == 1 ? RowOutcome::Added : (result < 0 ? RowOutcome::Aborted : RowOutcome::NotAdded);
    }
}

TransferResult TransferRows(const ExcelTarget &target, ExcelLinks &links, const QStringList &sheetColumns,
                            Recordset &sheet, const QList<int> &markedRows, bool overwrite, bool alwaysUpCase,
                            const std::function<void(const QString &)> &status)
{
    TransferResult result;
    const auto say = [&](const QString &text) { if (status) status(text); };
    if (markedRows.isEmpty()) {
        MsgBox(QStringLiteral("Не выделено ни одной строки."), Style::Information);
        return result;
    }
    // This writes the states that copyLinkedColumns reads, so it has to come before the first
    // AddRecord.
    const SchemePresence presence = MarkPresentColumns(links, sheetColumns);
    if (!presence.anyPresent) {
        MsgBox(QStringLiteral("Выбранная схема настроек не содержит ни одной связи"), Style::Exclamation);
        return result;
    }
    if (!presence.allPresent
        && !askYes(QStringLiteral("В данном файле отсутствуют некоторые поля выбранной схемы.") + QLatin1Char('\n')
                   + QStringLiteral("Выполнять перенос данных?")))
        return result;
    // An empty target has nothing to lose, so neither the question nor the deletion takes place.
    if (overwrite && !target.outRs->isEmpty()) {
        if (!askYes(QStringLiteral("При перезаписи прежняя информация будет утеряна.") + QLatin1Char('\n')
                    + QStringLiteral("Продолжать?")))
            return result;
        say(QStringLiteral("Удаление старой информации ..."));
        if (!DeleteOldRows(target)) {
            ErrorHandle::ShowPendingError(QStringLiteral("DeleteOldRows"));
            return result;
        }
    }
    // From here on the caller may treat the marks as used up; each earlier return leaves started
    // false.
    result.started = true;
    int index = 0;
    for (int bookmark : markedRows) {
        say(QStringLiteral("Добавление записи №") + QString::number(index++));
        // A bookmark the sheet can't go to is passed over without a question and isn't counted as
        // added.
        if (!sheet.setBookmark(bookmark))
            continue;
        const RowOutcome outcome = AddRecord(target, links, sheet, alwaysUpCase);
        if (outcome == RowOutcome::Aborted) {
            // Rows added before the abort stay in the target and in result.added.
            result.aborted = true;
            break;
        }
        if (outcome == RowOutcome::Added) {
            ++result.added;
            callMember(target.parentForm, "AutoFillCurrentRecord");
            callMember(target.parentForm, "AutoCheckCurrentRecord");
        }
    }
    say(QStringLiteral("Обновление таблицы ..."));
    // The parent refreshes after an aborted run too, since some rows may already have been stored.
    callMember(target.parentForm, "DataRefresh");
    // An abort outranks the count: with 5 rows added and then an abort, the message is the one
    // about the interruption. A run that adds no row is reported as an error, even if the user
    // skipped each row.
    if (result.aborted)
        MsgBox(QStringLiteral("Перенос данных прерван"), Style::Critical);
    else if (result.added > 0)
        MsgBox(QStringLiteral("Данные перенесены."), Style::Information);
    else
        MsgBox(QStringLiteral("При переносе данных произошла ошибка."), Style::Critical);
    return result;
}

} // namespace ExcelCopy
