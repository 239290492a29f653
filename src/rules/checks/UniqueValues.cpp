/*
 * Checks entered values against the archive or against a second typing, and screens goods item
 * numbers, reporting refusals in message boxes. The uniqueness path turns the items into columns
 * for mdlGoods::CheckUniqueFieldsInArchive, and a clash leads into a dialog loop that ends on a
 * unique set, a failed look-up or Cancel. Re-entry confirmation uses the same dialog helper but
 * never queries the archive. Nothing is kept between calls: results travel through the reference
 * arguments and the returned bool, so a caller must look at both.
 */
#include "rules/checks/UniqueValues.h"

#include "documents/kinds/mdlGoodsItems.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/frmAskParams.h"

#include <QRegularExpression>

namespace mdlEditAuto {

namespace {

// Emptiness is judged by the text form, so a numeric 0 reads as "0" and counts as filled.
bool isEmptyValue(const QVariant &value) { return value.isNull() || value.toString().isEmpty(); }

QList<mdlGoods::UniqueColumn> columnsOf(const QList<UniqueValueItem> &items)
{
    QList<mdlGoods::UniqueColumn> out;
    for (const UniqueValueItem &item : items)
        out.append({item.FieldName, item.Value, item.Caption});
    return out;
}

// What a parameter dialog asks; a fresh dialog is made for every showing.
struct Questions
{
    QString title;
    QString preface;
    // These three lists run in parallel: entry i of each describes the same box, so add to them
    // through addQuestion only.
    QStringList labels;
    QList<int> maxLengths;
    QVariantList rules;
};

void addQuestion(Questions &questions, const QString &label, qint32 maxLength, const QString &rule)
{
    // A negative length is stored as 0, and an empty rule as a null QVariant, which keeps the
    // lists equally long.
    questions.labels << label;
    questions.maxLengths << (maxLength > 0 ? maxLength : 0);
    questions.rules << (rule.isEmpty() ? QVariant() : QVariant(rule));
}

// Shows the dialog with answers in its boxes; false on Cancel, else answers are the typed ones.
bool ask(const Questions &questions, QStringList &answers)
{
    frmAskParams form;
    form.sTitle = questions.title;
    form.sPreface = questions.preface;
    form.cParams = questions.labels;
    // One blank tip per label, so that the tips stay in step with the other per-box lists.
    for (qsizetype i = 0; i < questions.labels.size(); ++i)
        form.cParamsTips << QString();
    form.cParamsMaxLength = questions.maxLengths;
    form.cParamsLikeValidatingRule = questions.rules;
    // Seeds the boxes. On Cancel the caller's list is left as it was, because it is overwritten
    // only after OK.
    form.RetCollection = answers;
    form.ShowModal();
    if (form.IsOK)
        answers = form.RetCollection;
    return form.IsOK;
}

bool allEmpty(const QStringList &answers)
{
    for (const QString &answer : answers)
        if (!answer.isEmpty())
            return false;
    return true;
}

// The dialog until the user gives new values no other document holds, or gives up.
mdlGoods::Uniqueness askNewValues(Database &db, int docId, const QString &nd, QList<UniqueValueItem> &items)
{
    Questions questions {QStringLiteral("Ввод уникального значения"), QString(), {}, {}, {}};
    for (const UniqueValueItem &item : items)
        addQuestion(questions, item.Caption, item.MaxLength, item.ValidationRule);
    // Lives outside the loop so that after a clash the dialog reopens with what the user last
    // typed.
    QStringList answers;
    for (qsizetype i = 0; i < items.size(); ++i)
        answers << QString();
    for (;;) {
        if (!ask(questions, answers)) {
            MsgBox(QStringLiteral("Ввод уникального значения не выполнен."), MessageSeam::Exclamation);
            for (UniqueValueItem &item : items)
                item.Value = item.Extra;
            return mdlGoods::Uniqueness::Clash;
        }
        // An entirely blank entry reopens the dialog without a message or a query; one filled box
        // among several is enough to go on.
        if (allEmpty(answers))
            continue;
        // The check runs on a copy, so items keep their old values if the entry clashes or the
        // look-up fails.
        QList<UniqueValueItem> typed = items;
        for (int i = 0; i < typed.size() && i < answers.size(); ++i)
            typed[i].Value = answers.at(i);
        const mdlGoods::Uniqueness answer = mdlGoods::CheckUniqueFieldsInArchive(db, docId, nd, columnsOf(typed));
        if (answer == mdlGoods::Uniqueness::Clash)
            continue;
        // Comparing as text preserves the original variant when nothing changed: a number 15
        // retyped as "15" stays a number, while "16" replaces it with a string.
        if (answer == mdlGoods::Uniqueness::Unique)
            for (int i = 0; i < items.size(); ++i)
                if (items[i].Value.toString() != typed[i].Value.toString())
                    items[i].Value = typed[i].Value;
        return answer;
    }
}

void sayNotChecked()
{
    MsgBox(QStringLiteral("Не удалось проверить уникальность значения"), MessageSeam::Exclamation);
}

// One showing of "Контроль ввода" with its box empty; false on Cancel.
bool askOnce(Questions &questions, const QString &preface, QString &answer)
{
    questions.preface = preface;
    QStringList answers {QString()};
    if (!ask(questions, answers))
        return false;
    // value(0) yields an empty string should the dialog return no answers.
    answer = answers.value(0);
    return true;
}

} // namespace

bool ReenterUniqueValues(Database &db, int docId, const QString &nd, QList<UniqueValueItem> &items)
{
    // A single filled value sends the whole set to the check, the empty ones included.
    bool empty = true;
    for (const UniqueValueItem &item : items)
        empty = empty && isEmptyValue(item.Value);
    if (empty)
        return true;
    // Failed can come from this first look-up or from one inside the dialog loop, so its message
    // is given once, after both.
    mdlGoods::Uniqueness answer = mdlGoods::CheckUniqueFieldsInArchive(db, docId, nd, columnsOf(items));
    if (answer == mdlGoods::Uniqueness::Clash)
        answer = askNewValues(db, docId, nd, items);
    if (answer == mdlGoods::Uniqueness::Failed)
        sayNotChecked();
    return answer == mdlGoods::Uniqueness::Unique;
}

bool CheckUniqueValue(Database &db, int docId, const QString &nd, const QString &fieldName, QVariant &value,
                      const QString &caption, qint32 maxLength, const QString &validationRule, const QVariant &extra)
{
    QList<UniqueValueItem> items {{fieldName, value, caption, maxLength, validationRule, extra}};
    const bool unique = ReenterUniqueValues(db, docId, nd, items);
    // Copied back even when the result is false, since Cancel has put extra into the item by then.
    value = items.first().Value;
    return unique;
}

bool ConfirmByReentry(QString &value, const QString &caption, qint32 maxLength, const QString &validationRule)
{
    if (value.isEmpty())
        return true;
    Questions form {QStringLiteral("Контроль ввода"), QString(), {}, {}, {}};
    addQuestion(form, caption, maxLength, validationRule);
    // Holds the value awaiting confirmation, so value itself changes only on a match. With "A1"
    // passed in, answering "A2" and then OK, entering "B7" as the new value and repeating "B7"
    // returns true with value "B7".
    QString candidate = value;
    for (;;) {
        QString answer;
        if (!askOnce(form, QStringLiteral("Введите повторно для проверки"), answer)) {
            MsgBox(QStringLiteral("Проверочный ввод не выполнен."), MessageSeam::Exclamation);
            return false;
        }
        if (answer == candidate) {
            value = candidate;
            return true;
        }
        if (MsgBox(QStringLiteral("Повторное значение не совпало с начальным. Начать снова?"),
                   MessageSeam::OkCancel | MessageSeam::Information)
            != MessageSeam::OK)
            return false;
        // The new value is not accepted yet: the next pass asks for it again, from an empty box.
        if (!askOnce(form, QStringLiteral("Новое значение"), answer)) {
            MsgBox(QStringLiteral("Проверочный ввод не выполнен."), MessageSeam::Exclamation);
            return false;
        }
        candidate = answer;
    }
}

bool CheckGoodsNumber(const QString &text, Recordset *goods)
{
    // Leading blanks are skipped and anything after the digits is ignored: " 12a" gives 12, while
    // "-5" and "a12" give no match.
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch match = leading.match(text);
    bool ok = false;
    // toInt clears ok when the digits overflow an int, so very long numbers are refused below
    // along with 0 and those above 32767.
    const int number = match.hasMatch() ? match.captured(1).toInt(&ok) : 0;
    if (!ok || number <= 0 || number > 32767) {
        MsgBox(QStringLiteral("Некорректный номер товара!"), MessageSeam::Exclamation);
        return false;
    }
    // Without a recordset only the form and range of the number are checked.
    if (!goods)
        return true;
    // Keeping the item's own number must pass before the uniqueness check; hasCurrent comes first
    // so that G32 is read only from an existing row.
    if (goods->hasCurrent() && goods->value(QStringLiteral("G32")).toInt() == number)
        return true;
    return mdlGoods::CheckGoodsNumberUnique(number, *goods);
}

} // namespace mdlEditAuto
