#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class QLineEdit;
class QWidget;

// The one set of rules by which the program reads dates, fixes their
// century, shows them as dd.mm.yyyy and keeps the date boxes of a form in
// their mask "##.##.####". Texts are always read day first.
namespace DateUtilities {

// The mask of every date box; its length is the MaxLength of a date box.
inline constexpr const char *DateMask = "##.##.####";
inline constexpr int DateTextLength = 10;
// The dynamic property that holds a control's Tag text.
inline constexpr const char *TagProperty = "Tag";

// The century of a two-digit year: 20yy when 20yy is at most the current
// year + 10, else 19yy. A value outside 0..99 is returned unchanged.
// Every routine that reads or fixes a two-digit year asks here.
int CenturyOfTwoDigitYear(int yy);

// The program's date conversion of a text: "d.m.yy" or "d.m.yyyy" (separators
// ".", "/" or "-"), optionally followed by a time "h:mm[:ss]". Two-digit years
// follow CenturyOfTwoDigitYear; four-digit years are kept as typed. A null
// date when the text is no date.
QDate DateFromText(const QString &text);

// A date value (QDate, QDateTime) or a text that reads as a date whose day
// equals the number in its first two characters (so a text written month
// first or year first is refused).
bool IsValidDateVariant(const QVariant &v);

// The trimmed text (the caller's variable is trimmed too) read as a date;
// the default for a text of 7 characters or fewer and for one that is no date.
QDate ParseDateText(QString &text, const QDate &defaultDate);

// The date with its century put right by CenturyOfTwoDigitYear (years 1900
// to 2099 only). mode "Date" gives a QDate, "String" the text dd.mm.yyyy,
// any other mode (and a null date) an empty QVariant.
QVariant NormaliseDateCentury(const QDate &date, const QString &mode);

// dd.mm.yyyy (longYear) or dd.mm.yy; the empty text for Null or a value
// that is no date. A date value gets its century fixed; a text keeps the
// year it was written with.
QString FormatDateText(const QVariant &v, bool longYear);
QString FieldDateText(const QVariant &fieldValue, bool longYear);

// The empty text unless IsValidDateVariant(v); otherwise dd.mm.yyyy.
QString DateVariantToText(const QVariant &v);

// Gregorian month lengths; 0 for a month number outside 1..12.
int DaysInMonth(int month, int year);
int DayOfYear(const QDate &date);

// "Январь" .. "Декабрь" or "January" .. "December"; empty outside 1..12.
QString MonthName(int month, bool english);

// Date boxes. A text box is a QLineEdit; a grid cell is the current cell of
// an item view (or the line editor open in it); a label is a QLabel. Which
// controls of a form are date boxes: foundation/ui/DateControls.h.

void DateBoxKeyPress(QWidget *ctrl, int &KeyAscii);
void DateBoxKeyDown(QWidget *ctrl, int &KeyCode, int &Shift);

// The clipboard text as dd.mm.yyyy when it is a valid date, also one written
// as six or eight bare digits (True); False and the clipboard unchanged otherwise. PrepareDateText is the same on a text.
bool PrepareDateInClipboard();
bool PrepareDateText(const QString &text, QString &prepared);

// Completes a short date (dd.mm.yyyy) and shows the mask again.
void DateBoxLostFocus(QWidget *ctrl);
// What a date box shows after "Неверная дата": nothing, or the text as typed
// (a form that keeps the user in the box to mend it).
enum class RefusedDate { Cleared, Kept };
// Removes the mask and checks the date; "Неверная дата" and an emptied (or
// kept) box when it is no date.
bool ValidateDateBox(QWidget *ctrl, const QString &caption, RefusedDate refused = RefusedDate::Cleared);

// The date a database field holds; a null date for Null, an empty text or no date.
QDate FieldDate(const QVariant &fieldValue);
void ShowFieldDate(const QVariant &fieldValue, QLineEdit *textBox);

} // namespace DateUtilities
