/*
 * Reads database fields into QVariants or display text, and writes values back converted to the
 * field's type. A read that fails comes back as an invalid QVariant with its reason in
 * PendingError, which is a different thing from Null. SetFieldValue writes numbers and dates
 * straight through directValue where it can and turns other values into text for SetFieldText,
 * which converts that text or shapes it for a text field. Both roads lead to storeConverted, which
 * reports a refused value and puts Null in its place.
 */
#include "foundation/db/zavUtilitiesDBValues.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/mdlDecimalInString.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace zavUtilitiesDB {

using namespace DbTypes;

namespace {

// The message quotes the pending number and description, so the failure is cleared only after the
// box has been answered.
void reportRead(const char *operation)
{
    MsgBox(QStringLiteral("Ошибка в ") + QLatin1String(operation) + QStringLiteral(" - ")
           + QString::number(PendingError::number()) + QStringLiteral(" - ") + PendingError::description());
    PendingError::clear();
}

} // namespace

// The type matters only for Null; an actual value passes through without being converted to it.
QVariant GetFieldValue2(const QVariant &value, int type)
{
    return isNull(value) ? GetEmptyValue(type) : value;
}

QVariant GetFieldValue(const Field &field)
{
    const QVariant v = field.value();
    if (!v.isValid()) {
        reportRead("GetFieldValue");
        return QVariant();
    }
    return GetFieldValue2(v, field.type());
}

// Null and a failed read both come back as an invalid QVariant; the failed read differs only in
// having shown a message.
QVariant GetFieldValueWithEmpty(const Field &field)
{
    const QVariant v = field.value();
    if (!v.isValid()) {
        reportRead("GetFieldValueWithEmpty");
        return QVariant();
    }
    return isNull(v) ? QVariant() : v;
}

// Display reads are quiet: Null and a failed read both give an empty text, and the failure is
// dropped without a message. A type with no branch below leaves the text empty too.
void GetFieldDisplayText(const Field &field, QString &text)
{
    const QVariant v = field.value();
    text.clear();
    if (isNullOrUnset(v)) {
        if (!v.isValid())
            PendingError::clear();
        return;
    }
    const int type = field.type();
    // The last branch is a range test and relies on the order of the type constants from Byte to
    // Double. ConvertStringToType reads the words True and False back.
    if (IsTextType(type))
        text = v.toString();
    else if (type == Date)
        text = DateUtilities::FormatDateText(v, true);
    else if (type == Boolean)
        text = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    else if (type >= Byte && type <= Double)
        text = mdlDecimalInString::NumberToLocaleText(v.toDouble());
}

// Gives a bool for Boolean, a double for the number types, a QDateTime at midnight or Null for
// Date, and the text itself for other types. Only a date text that is not blank and cannot be read
// turns ok false.
QVariant ConvertStringToType(const QString &text, int type, bool &ok)
{
    ok = true;
    switch (type) {
    case Boolean: {
        const QString upper = text.trimmed().toUpper();
        for (const QString &yes : {QStringLiteral("TRUE"), QStringLiteral("ON"), QStringLiteral("ДА"), QStringLiteral("ИСТИНА")})
            if (upper == yes)
                return true;
        for (const QString &no : {QStringLiteral("FALSE"), QStringLiteral("OFF"), QStringLiteral("НЕТ"), QStringLiteral("ЛОЖЬ")})
            if (upper == no)
                return false;
        // A text that is none of the words counts by its leading number, with a comma taken as the
        // decimal point: "0,5" is examined as "0.5".
        return mdlDecimalInString::LeadingNumber(QString(text).replace(QLatin1Char(','), QLatin1Char('.'))) != 0;
    }
    case Byte: case Integer: case Long: {
        // A text that is a plain number as a whole is taken at once; other texts go on to
        // ExtractNumber and the percent step. Fractions are cut toward zero, so 2.7 gives 2 and
        // -2.7 gives -2.
        const QString normal = mdlDecimalInString::NormaliseDecimal(text);
        double value = 0;
        if (mdlDecimalInString::ReadNumericText(normal, &value) == mdlDecimalInString::NumericText::Number)
            return double(std::trunc(value));
        double number = mdlDecimalInString::ExtractNumber(normal);
        if (text.contains(QLatin1Char('%')))
            number *= 100;
        return double(std::trunc(number));
    }
    case Single: case Double: {
        const QString normal = mdlDecimalInString::NormaliseDecimal(text);
        double value = 0;
        if (mdlDecimalInString::ReadNumericText(normal, &value) == mdlDecimalInString::NumericText::Number)
            return value;
        double number = mdlDecimalInString::ToDouble(normal);
        if (text.contains(QLatin1Char('%')))
            number *= 100;
        return number;
    }
    case Date: {
        // A blank text means Null and keeps ok true, so SetFieldText stores it as a normal value
        // and can return true.
        if (text.trimmed().isEmpty())
            return null();
        const QDate date = DateUtilities::DateFromText(text);
        if (!date.isValid()) {
            ok = false;
            return null();
        }
        return QDateTime(date, QTime(0, 0));
    }
    default:
        return text;
    }
}

namespace {

// Without the dontShowAgain pointer a plain warning appears each time. With it, the box has a
// check box whose state is written back, and once that is true nothing is shown. The result is
// false on each path.
bool warnNotFitting(const Field &field, const QString &text, bool *dontShowAgain)
{
    const QString message = QStringLiteral("Не помещается значение \"") + text + QStringLiteral("\" в поле \"")
        + field.name() + QStringLiteral("\". Это значение не записалось.");
    if (!dontShowAgain) {
        MsgBox(message, MessageSeam::Exclamation);
    } else if (!*dontShowAgain) {
        ErrorHandle::ExtMsgBox(QString(), message, MessageSeam::Exclamation, true, QStringLiteral("С&ведения"),
                               dontShowAgain, QStringLiteral("Не показывать далее"));
    }
    return false;
}

} // namespace

namespace {

// Writes a value already of the field's kind; text names it in a message.
bool storeConverted(const Field &field, const QVariant &value, const std::function<QString()> &text,
                    bool *dontShowAgain)
{
    // The text comes as a function, so its wording is worked out only when the field refuses the
    // value.
    if (field.setValue(value))
        return true;
    // Number 3016 gets the warning that the user can switch off; other failures get the standard
    // report. That report reads the pending failure, so the clear has to follow it. Null is then
    // written in place of the refused value.
    if (PendingError::number() == 3016)
        warnNotFitting(field, text(), dontShowAgain);
    else
        ErrorHandle::ShowError(QStringLiteral("при занесении значения '") + text() + QStringLiteral("' в поле '")
                               + field.name() + QStringLiteral("'."));
    PendingError::clear();
    field.setValue(null());
    return false;
}

// Bool is not in the list, so it takes the road through text, as "1" or "0".
bool isNumberValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A number as it comes back from its text of 15 significant digits (the text
// a number is written as when it changes fields); false when that text would
// not be a plain number.
bool numberThroughText(const QVariant &value, double &number)
{
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return false;
    // A whole number below 1e15 has at most 15 digits, so its text would give back the same
    // number.
    if (d == std::trunc(d) && std::fabs(d) < 1e15) {
        number = d;
        return true;
    }
    char text[40];
    // Fifteen digits drop the noise of binary fractions: 0.1 + 0.2 is held as 0.30000000000000004,
    // prints as 0.3 and is read back as 0.3. These two functions ignore the locale, so no decimal
    // comma can appear.
    const auto printed = std::to_chars(text, text + sizeof text, d, std::chars_format::general, 15);
    return printed.ec == std::errc() && std::from_chars(text, printed.ptr, number).ec == std::errc();
}

// The value a number or a date takes in a number or date field, as the way
// through its text gives it, without that text; false when only that way can tell.
bool directValue(const QVariant &value, int type, QVariant &converted)
{
    const bool integral = type == Byte || type == Integer || type == Long;
    if ((integral || type == Single || type == Double) && isNumberValue(value)) {
        double number = 0;
        if (!numberThroughText(value, number))
            return false;
        // Rounding to 15 digits comes before the cut: 2.9999999999999996 first becomes 3 and is
        // stored as 3, where cutting it first would give 2.
        converted = integral ? double(std::trunc(number)) : number;
        return true;
    }
    if (type == Date && (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)) {
        const QDate date = DateUtilities::NormaliseDateCentury(value.typeId() == QMetaType::QDate
                                                                   ? value.toDate() : value.toDateTime().date(),
                                                               QStringLiteral("Date")).toDate();
        // The century step may leave an invalid date or a year outside 100 to 9999; the text road
        // decides those.
        if (!date.isValid() || date.year() < 100 || date.year() > 9999)
            return false;
        converted = QDateTime(date, QTime(0, 0));
        return true;
    }
    return false;
}

QString textOfValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return DateUtilities::FormatDateText(value, true);
    // A number copied into a text column keeps the text the files always held.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return mdlDecimalInString::NumberToSystemText(value.toDouble());
    return value.toString();
}

} // namespace

bool SetFieldText(const Field &field, const QString &text, bool alwaysUpCase, bool normalize, bool append,
                  bool *dontShowAgain)
{
    const int type = field.type();
    bool ok = true;
    // A text stays the text it is in a text field.
    QVariant value = IsTextType(type) ? QVariant() : ConvertStringToType(text, type, ok);
    // No box is shown for an unreadable date: the field gets Null and the false result is the only
    // sign.
    if (!ok) {
        PendingError::clear();
        field.setValue(null());
        return false;
    }
    if (IsTextType(type)) {
        QString s = text;
        // Case and line breaks are changed before appending, so the text already in the field is
        // joined as it stands.
        if (alwaysUpCase)
            s = s.toUpper();
        if (normalize)
            s = StringUtilities::LineBreaksToBlanks(s, false);
        if (append) {
            const QVariant current = field.value();
            const QString old = isNullOrUnset(current) ? QString() : current.toString();
            s = old.isEmpty() ? s : (s.isEmpty() ? old : old + QLatin1Char(' ') + s);
        }
        // The cut comes last and covers the joined text: with size 10, "ABCDEF" and "GHIJKL"
        // become "ABCDEF GHI". Memo fields and fields of size 0 are not cut.
        if (type != Memo && field.size() > 0)
            s = s.left(field.size());
        value = s;
    }
    return storeConverted(field, value, [&] { return text; }, dontShowAgain);
}

bool SetFieldValue(const QVariant &value, const Field &field, bool alwaysUpCase, bool normalize, bool append,
                   bool *dontShowAgain)
{
    // With append, a missing value adds nothing and the field keeps what it has; without append it
    // is set to Null. Both count as success.
    if (isNullOrUnset(value)) {
        if (!append)
            field.setValue(null());
        return true;
    }
    // Numbers and dates into number and date fields skip their texts: copying
    // thousands of records turns each value over once, not three times.
    if (QVariant converted; directValue(value, field.type(), converted))
        return storeConverted(field, converted, [&] { return textOfValue(value); }, dontShowAgain);
    return SetFieldText(field, textOfValue(value), alwaysUpCase, normalize, append, dontShowAgain);
}

// Some fields may refuse Null, so the default value and then an unset value are tried, each only
// after the attempt before it failed. A report appears only when all three are refused.
void ClearFieldValue(const Field &field)
{
    if (field.setValue(null()))
        return;
    if (field.defaultValue().isValid() && field.setValue(field.defaultValue()))
        return;
    if (field.setValue(QVariant()))
        return;
    ErrorHandle::ShowError(QStringLiteral("ClearFieldValue"));
    PendingError::clear();
}

void CopyFieldToField(const Field &source, const Field &target, bool alwaysUpCase, bool normalize)
{
    SetFieldValue(source.value(), target, alwaysUpCase, normalize, false);
    // Nothing is returned, and no failure from the read or the write stays pending for the
    // caller's next step.
    PendingError::clear();
}

void CopyFieldValue(Recordset &source, Recordset &target, const QString &sourceName, const QString &targetName,
                    bool alwaysUpCase, bool normalize, bool append, bool *dontShowAgain)
{
    const Field from(source, sourceName);
    const Field to(target, targetName);
    // When either name does not give a valid field, nothing is copied and no message appears.
    if (from.isValid() && to.isValid())
        SetFieldValue(from.value(), to, alwaysUpCase, normalize, append, dontShowAgain);
    PendingError::clear();
}

// The table, expression, condition and order go into the statement exactly as given, so they must
// be finished SQL. The word "where" is always written, so the condition must not be empty.
QString SelectSqlLiteral(Database &db, const QString &table, const QString &fieldExpr, int type,
                         const QString &where, const QString &orderBy)
{
    QString sql = QStringLiteral("select ") + fieldExpr + QStringLiteral(" from ") + table + QStringLiteral(" where ")
        + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + orderBy;
    return FormatSqlValue(type, SqlSelectValue(db, sql));
}

} // namespace zavUtilitiesDB
