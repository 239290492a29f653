#include "foundation/text/DateUtilities.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/system/Clock.h"
#include "foundation/text/BoxText.h"
#include "foundation/text/mdlMaskEdit.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>

namespace DateUtilities {
namespace {

const QString LongFormat = QStringLiteral("dd.MM.yyyy");
const QString ShortFormat = QStringLiteral("dd.MM.yy");
// Longer texts are no date of ours; they are refused before any matching.
constexpr int LongestDateText = 32;

QString mask() { return QString::fromLatin1(DateMask); }

bool validTime(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid();
}

// The number that stands at the start of a text, as Val reads it (0 for none).
int leadingNumber(const QString &text)
{
    int value = 0;
    for (QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        value = value * 10 + (ch.unicode() - '0');
    }
    return value;
}

int firstTwoCharsNumber(const QString &text)
{
    int start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return leadingNumber(text.mid(start, 2));
}

QDate dateOfValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    default: return QDate();
    }
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// A value as a date shown by the program: a date value gets its century
// fixed, a text keeps the year it was written with.
QDate shownDate(const QVariant &v)
{
    if (isText(v))
        return DateFromText(v.toString());
    return NormaliseDateCentury(dateOfValue(v), QStringLiteral("Date")).toDate();
}

// A database field's value; the database keeps dates as ISO texts.
QVariant fieldValue(const QVariant &v)
{
    if (!isText(v))
        return v;
    const QString text = v.toString();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() && (text.size() == 10 || text.at(10) == QLatin1Char('T')
                              || text.at(10) == QLatin1Char(' '))
        ? QVariant(date) : v;
}

} // namespace

int CenturyOfTwoDigitYear(int yy)
{
    if (yy < 0 || yy > 99)
        return yy;
    const int year = 2000 + yy;
    return year <= Clock::today().year() + 10 ? year : 1900 + yy;
}

QDate DateFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > LongestDateText)
        return QDate();
    static const QRegularExpression re(QStringLiteral(
        "^([0-9]{1,2})[./-]([0-9]{1,2})[./-]([0-9]{4}|[0-9]{2})(?:[ ]+(\\S+))?$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return QDate();
    if (m.hasCaptured(4) && !validTime(m.captured(4)))
        return QDate();
    const QString yearText = m.captured(3);
    int year = yearText.toInt();
    if (yearText.size() == 2)
        year = CenturyOfTwoDigitYear(year);
    else if (year < 100)
        return QDate();
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

bool IsValidDateVariant(const QVariant &v)
{
    if (!isText(v))
        return dateOfValue(v).isValid();
    const QString text = v.toString();
    const QDate date = DateFromText(text);
    return date.isValid() && date.day() == firstTwoCharsNumber(text);
}

QDate ParseDateText(QString &text, const QDate &defaultDate)
{
    text = text.trimmed();
    if (text.size() <= 7 || !IsValidDateVariant(text))
        return defaultDate;
    return DateFromText(text);
}

QVariant NormaliseDateCentury(const QDate &date, const QString &mode)
{
    if (!date.isValid())
        return QVariant();
    QDate fixed = date;
    if (date.year() >= 1900 && date.year() <= 2099) {
        const QDate moved(CenturyOfTwoDigitYear(date.year() % 100), date.month(), date.day());
        if (moved.isValid())
            fixed = moved;
    }
    if (mode == QLatin1String("Date"))
        return fixed;
    if (mode == QLatin1String("String"))
        return fixed.toString(LongFormat);
    return QVariant();
}

QString FormatDateText(const QVariant &v, bool longYear)
{
    const QDate date = shownDate(v);
    return date.isValid() ? date.toString(longYear ? LongFormat : ShortFormat) : QString();
}

QString FieldDateText(const QVariant &value, bool longYear)
{
    return FormatDateText(fieldValue(value), longYear);
}

QString DateVariantToText(const QVariant &v)
{
    return IsValidDateVariant(v) ? FormatDateText(v, true) : QString();
}

int DaysInMonth(int month, int year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return QDate::isLeapYear(year) ? 29 : 28;
    default: return 0;
    }
}

int DayOfYear(const QDate &date)
{
    if (!date.isValid())
        return 0;
    int days = date.day();
    for (int month = 1; month < date.month(); ++month)
        days += DaysInMonth(month, date.year());
    return days;
}

QString MonthName(int month, bool english)
{
    static const char *const russian[] = {
        "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь",
        "Июль", "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    static const char *const latin[] = {
        "January", "February", "March", "April", "May", "June",
        "July", "August", "September", "October", "November", "December"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf8(english ? latin[month - 1] : russian[month - 1]);
}

namespace {

// A short date of a box written out in full; empty when it is no short date.
QString completedDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() >= DateTextLength || !IsValidDateVariant(trimmed))
        return QString();
    return DateFromText(trimmed).toString(LongFormat);
}

void refuseDate(QWidget *ctrl, const QString &caption, RefusedDate refused)
{
    QString message = QStringLiteral("Неверная дата");
    if (!caption.trimmed().isEmpty())
        message += QStringLiteral(" в графе ") + caption;
    MsgBox(message, MessageSeam::Exclamation);
    if (ctrl && refused == RefusedDate::Cleared)
        BoxText::setText(ctrl, QString());
}

} // namespace

void DateBoxKeyPress(QWidget *ctrl, int &KeyAscii)
{
    if (KeyAscii == mdlMaskEdit::KeyAsciiPaste && !PrepareDateInClipboard()) {
        KeyAscii = 0;
        return;
    }
    mdlMaskEdit::MaskKeyPress(ctrl, mask(), KeyAscii);
}

void DateBoxKeyDown(QWidget *ctrl, int &KeyCode, int &Shift)
{
    if (KeyCode == mdlMaskEdit::KeyInsert && Shift == mdlMaskEdit::ShiftKey
        && !PrepareDateInClipboard()) {
        KeyCode = 0;
        Shift = 0;
        return;
    }
    mdlMaskEdit::MaskKeyDown(ctrl, mask(), KeyCode, Shift);
}

bool PrepareDateText(const QString &text, QString &prepared)
{
    // a date written as bare digits ("01012015", "010115") is spread over the mask first
    static const QRegularExpression bareDigits(QStringLiteral("^\\s*(\\d{6}|\\d{8})\\s*$"));
    const QString dated = bareDigits.match(text).hasMatch()
        ? mdlMaskEdit::ApplyPaste(mdlMaskEdit::MaskEdit{}, mask(), text.trimmed()).text.trimmed()
        : text;
    if (!IsValidDateVariant(dated))
        return false;
    prepared = DateFromText(dated).toString(LongFormat);
    return true;
}

bool PrepareDateInClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QString prepared;
    if (!clipboard || !PrepareDateText(clipboard->text(), prepared))
        return false;
    clipboard->setText(prepared);
    return true;
}

void DateBoxLostFocus(QWidget *ctrl)
{
    if (!ctrl || !BoxText::hasText(ctrl) || BoxText::isLabel(ctrl))
        return;
    auto *box = qobject_cast<QLineEdit *>(ctrl);
    if (box && box->isReadOnly())
        return;
    if (box)
        box->setMaxLength(DateTextLength);
    const QString completed = completedDate(BoxText::text(ctrl));
    if (!completed.isEmpty())
        BoxText::setText(ctrl, completed);
    mdlMaskEdit::MaskKeyDownDelete(ctrl, mask());
}

bool ValidateDateBox(QWidget *ctrl, const QString &caption, RefusedDate refused)
{
    if (!ctrl || !BoxText::hasText(ctrl)) {
        refuseDate(ctrl, caption, refused);
        return false;
    }
    mdlMaskEdit::MaskKeyDownNoDelete(ctrl, mask());
    const QString text = BoxText::text(ctrl);
    if (text.trimmed().isEmpty())
        return true;
    if (!IsValidDateVariant(text)) {
        if (text.trimmed() == QLatin1String("00:00:00") && BoxText::gridOf(ctrl))
            return true;
        refuseDate(ctrl, caption, refused);
        return false;
    }
    const QString shown = DateFromText(text).toString(LongFormat);
    if (shown != text)
        BoxText::setText(ctrl, shown);
    return true;
}

QDate FieldDate(const QVariant &value)
{
    const QVariant v = fieldValue(value);
    if (!v.isValid() || v.isNull())
        return QDate();
    return isText(v) ? DateFromText(v.toString()) : dateOfValue(v);
}

void ShowFieldDate(const QVariant &value, QLineEdit *textBox)
{
    if (!textBox)
        return;
    const QVariant v = fieldValue(value);
    if (!v.isValid() || v.isNull()) {
        if (textBox->text() != mdlMaskEdit::EmptyMaskText(mask()))
            textBox->clear();
        return;
    }
    const QDate date = isText(v) ? DateFromText(v.toString()) : dateOfValue(v);
    if (textBox->maxLength() == 8)
        textBox->setMaxLength(DateTextLength);
    textBox->setText(NormaliseDateCentury(date, QStringLiteral("String")).toString());
}

} // namespace DateUtilities
