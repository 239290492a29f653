/*
 * Builds Russian wording for numbers, sums and dates. AmountInWords cuts the decimal digits into
 * groups of three from the right, has each group worded as hundreds, tens and units, and puts the
 * order word after it. Looking up the order word also settles the gender of the numeral before it,
 * so the lookup runs first. The gender of the very last word is patched at the end. A zero unit,
 * ten or hundred is empty text, and the joins trim away the blanks it would leave.
 */
#include "foundation/text/zavUtilitiesWords.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zavUtilities {

namespace {

// Indexed by the value itself, 0 to 19; the empty entry for 0 lets 20 or 100 end without a further
// word.
const QStringList Units = {
    QString(), QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три"),
    QStringLiteral("четыре"), QStringLiteral("пять"), QStringLiteral("шесть"), QStringLiteral("семь"),
    QStringLiteral("восемь"), QStringLiteral("девять"), QStringLiteral("десять"),
    QStringLiteral("одиннадцать"), QStringLiteral("двенадцать"), QStringLiteral("тринадцать"),
    QStringLiteral("четырнадцать"), QStringLiteral("пятнадцать"), QStringLiteral("шестнадцать"),
    QStringLiteral("семнадцать"), QStringLiteral("восемнадцать"), QStringLiteral("девятнадцать"),
};

// Indexed by the tens digit; 0 and 1 stay empty because values below 20 are taken from Units.
const QStringList Tens = {
    QString(), QString(), QStringLiteral("двадцать"), QStringLiteral("тридцать"), QStringLiteral("сорок"),
    QStringLiteral("пятьдесят"), QStringLiteral("шестьдесят"), QStringLiteral("семьдесят"),
    QStringLiteral("восемьдесят"), QStringLiteral("девяносто"),
};

const QStringList Hundreds = {
    QString(), QStringLiteral("сто"), QStringLiteral("двести"), QStringLiteral("триста"),
    QStringLiteral("четыреста"), QStringLiteral("пятьсот"), QStringLiteral("шестьсот"),
    QStringLiteral("семьсот"), QStringLiteral("восемьсот"), QStringLiteral("девятьсот"),
};

// The forms of each group for k = 1, k = 2 to 4, and k = 0 or 5 to 19.
const QStringList Orders[] = {
    {QString(), QString(), QString()},
    {QStringLiteral("тысяча"), QStringLiteral("тысячи"), QStringLiteral("тысяч")},
    {QStringLiteral("миллион"), QStringLiteral("миллиона"), QStringLiteral("миллионов")},
    {QStringLiteral("миллиард"), QStringLiteral("миллиарда"), QStringLiteral("миллиардов")},
};

// The blanks around each name are the separators DateInWords relies on.
const QStringList MonthsGenitive = {
    QStringLiteral(" января "), QStringLiteral(" февраля "), QStringLiteral(" марта "),
    QStringLiteral(" апреля "), QStringLiteral(" мая "), QStringLiteral(" июня "),
    QStringLiteral(" июля "), QStringLiteral(" августа "), QStringLiteral(" сентября "),
    QStringLiteral(" октября "), QStringLiteral(" ноября "), QStringLiteral(" декабря "),
};

constexpr int TypeMismatchError = 13;

QString joined(const QString &left, const QString &right)
{
    // Trimming lets either side be empty without leaving a stray blank.
    return (left + QLatin1Char(' ') + right).trimmed();
}

int orderForm(int k)
{
    if (k == 1)
        return 0;
    return k >= 2 && k <= 4 ? 1 : 2;
}

// The selector of a group: its last digit, or its last two below 20.
int groupSelector(int group)
{
    // 121 gives 1 but 111 gives 11, so the thousands word is "тысяча" after the first and "тысяч"
    // after the second.
    return group % 100 > 19 ? group % 10 : group % 100;
}

// The words of one group of three digits with its order word.
QString groupWords(int group, int index)
{
    bool feminine = false;
    // This call fills in feminine, so it must come before HundredsInWords: 2 at index 1 becomes
    // "две тысячи", at index 2 "два миллиона".
    const QString order = OrderOfMagnitudeWord(groupSelector(group), index, feminine);
    return joined(HundredsInWords(group, feminine), order);
}

// Only a numeral at the very end changes: with gender 1 "двадцать два" becomes "двадцать две",
// while "два миллиона" stays. Digits left by keepLastGroup match nothing.
QString withGender(const QString &words, int gender)
{
    if (words.size() <= 2)
        return words;
    const QString lower = words.toLower();
    if (gender == 1 && lower.endsWith(QStringLiteral("два")))
        return words.left(words.size() - 3) + QStringLiteral("две");
    const bool endsWithOne = words.size() > 3 && lower.endsWith(QStringLiteral("один"));
    if (gender == 1 && endsWithOne)
        return words.left(words.size() - 4) + QStringLiteral("одна");
    if (gender == 2 && endsWithOne)
        return words.left(words.size() - 4) + QStringLiteral("одно");
    return words;
}

// The whole part of value as the workstation writes and reads it back.
double wholePart(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Fifteen significant digits absorb binary noise before the cut: 2.9999999999999996 is written
    // as 3 and so counts as 3, not 2.
    const double read = mdlDecimalInString::ToDouble(QString::number(value, 'g', 15));
    return std::trunc(read);
}

} // namespace

QString UnitsInWords(long long value, bool feminine)
{
    const long long v = value % 100;
    // The remainder keeps the sign of value, so negative values end here as well as remainders of
    // 20 to 99.
    if (v < 0 || v > 19)
        return QString();
    if (feminine && v == 1)
        return QStringLiteral("одна");
    if (feminine && v == 2)
        return QStringLiteral("две");
    return Units.at(int(v));
}

QString TensInWords(long long value, bool feminine)
{
    const long long v = value % 100;
    if (v < 20)
        return UnitsInWords(v, feminine).trimmed();
    return joined(Tens.at(int(v / 10)), UnitsInWords(v % 10, feminine));
}

QString HundredsInWords(long long value, bool feminine)
{
    const long long v = value % 1000;
    const QString hundreds = v >= 100 ? Hundreds.at(int(v / 100)) : QString();
    return joined(hundreds, TensInWords(v, feminine));
}

QString OrderOfMagnitudeWord(int k, int group, bool &feminine)
{
    feminine = group == 1;
    if (group < 0)
        return QString();
    if (group >= 4)
        return QStringLiteral("****");
    return Orders[group].at(orderForm(k));
}

QString AmountInWords(double value, int gender, bool keepLastGroup)
{
    const double n = wholePart(value);
    if (n <= 0)
        return QString();
    // The groups of three digits are taken from the number's own digits, last group first.
    const QString digits = QString::number(n, 'f', 0);
    QString words;
    int index = 0;
    // 1001 is cut into "001" and then "1", and each later group goes in front of the words so far.
    // A group of zeros adds no order word: 1000000 gives "один миллион" alone.
    for (qsizetype end = digits.size(); end > 0; end -= 3, ++index) {
        const QString group = digits.mid(std::max<qsizetype>(0, end - 3), std::min<qsizetype>(3, end));
        // The group is kept as text, so its leading zeros survive; exactly 1000 is still worded in
        // full.
        if (index == 0 && n > 1000 && keepLastGroup)
            words = group;
        else if (group.toInt() > 0)
            words = joined(groupWords(group.toInt(), index), words);
    }
    return withGender(words.trimmed(), gender);
}

QString AmountWithUnitsInWords(double value, const QString &unitName, bool withFraction, int subunitsPerUnit,
                               const QString &subunitName, int gender, bool keepLastGroup)
{
    QString text = AmountInWords(value, gender, keepLastGroup);
    // Between 0 and 1 the amount itself is empty, yet the unit name still appears.
    if (value > 0)
        text = joined(text, unitName);
    if (!withFraction || !std::isfinite(value))
        return text;
    const double fraction = (value - std::trunc(value)) * subunitsPerUnit;
    // The product can fall just under the whole count, as 0.29 * 100 does, so it is rounded rather
    // than cut.
    const double subunits = mdlDecimalInString::RoundTo(fraction, 0).toDouble();
    if (subunits > 0)
        text = joined(joined(text, AmountInWords(subunits)), subunitName);
    return text;
}

QString DateInWords(const QDate &date)
{
    // The month of an invalid QDate is 0, which would index MonthsGenitive at -1.
    if (!date.isValid()) {
        PendingError::set(TypeMismatchError, QStringLiteral("Несоответствие типа"));
        ErrorHandle::ShowPendingError();
        return QString();
    }
    // The date's own four-digit year: 1905 stays 1905.
    return QString::number(date.day()) + MonthsGenitive.at(date.month() - 1) + QString::number(date.year())
        + QStringLiteral(" г.");
}

} // namespace zavUtilities
