#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QComboBox;

// The workplace's currencies as the two calculator windows list them, and the
// source and target currencies they remember between openings.
struct CalcCurrency
{
    QString name; // KRNAIM, padded with blanks to 40 characters
    QString code; // KOD as three digits ("036")
    double rate = 1;
    double nominal = 1;
    QDate date;
    QString abr;
};

namespace CalcCurrencies {

// Which rows of VAL_LOCAL a window lists (both leave out the placeholder "000").
enum class Rows {
    WithRates, // name, rate and nominal present; a rate or nominal of 0 read as 1
    Rated,     // a name that is not empty and a rate that is not 0; a nominal of 0 read as 1
};

// This workplace's rows of the firms database ordered by name; no value when
// the database could not be read (the failure is left pending).
std::optional<QList<CalcCurrency>> read(Rows rows);
// A currency code as three digits; the code itself when it is no number.
QString threeDigits(const QString &code);
// The position of the code in the list ("36" finds "036"), -1 when none or empty.
int indexOf(const QList<CalcCurrency> &list, const QString &code);
// The names into the list box, each carrying its position.
void fillList(QComboBox *list, const QList<CalcCurrency> &currencies);

// The remembered source (from) or target currency; empty when none has 3 characters.
QString remembered(bool from);
void remember(const QString &from, const QString &to);

// The archive's rates of a day (the week-end's rates answer for a Sunday and a
// Monday) put into the list: the latest row of each code, else rate and
// nominal 1; every entry gets the day as its date. False when the archive has
// no US dollar rate in that window, and then the list is left as it was.
bool takeArchiveRates(QList<CalcCurrency> &list, const QDate &day);

} // namespace CalcCurrencies
