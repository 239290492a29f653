#include "foundation/text/zavUtilitiesStrings.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/CodePage.h"

#include <limits>

namespace zavUtilities {

namespace {

const QChar Nul = QChar(0);

// Code page 1251 leaves code 152 unassigned; it stands for U+0098 here so
// that every code 0..255 has a character and back.
const int HoleCode = 152;
const QChar HoleChar = QChar(0x98);

// The ANSI code of a character; -1 for one outside code page 1251.
int ansiCodeOf(QChar ch)
{
    if (ch == HoleChar)
        return HoleCode;
    const int code = CodePage::ansiCode(ch);
    return (code == '?' && ch != QLatin1Char('?')) ? -1 : code;
}

QChar ansiCharOf(int code)
{
    return code == HoleCode ? HoleChar : CodePage::ansiChar(code);
}

// The text's position in a text, as the language's InStr gives it.
int position(const QString &text, const QString &part)
{
    if (text.isEmpty())
        return 0;
    return static_cast<int>(text.indexOf(part) + 1);
}

// Whether the number at the start of a text (sign, digits, one decimal
// point; blanks, tabs and line feeds skipped) is other than 0.
bool leadingNumberIsNonZero(const QString &text)
{
    qsizetype i = 0;
    const auto skipSpace = [&] {
        while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')
                                   || text.at(i) == QChar(10)))
            ++i;
    };
    skipSpace();
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool point = false;
    for (skipSpace(); i < text.size(); ++i, skipSpace()) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('.') && !point)
            point = true;
        else if (ch >= QLatin1Char('1') && ch <= QLatin1Char('9'))
            return true;
        else if (ch != QLatin1Char('0'))
            return false;
    }
    return false;
}

void reportTypeMismatch(const QString &place)
{
    PendingError::set(13, QStringLiteral("Несоответствие типа"));
    ErrorHandle::ShowPendingError(place);
}

} // namespace

bool SameTextIgnoreCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString Supress(const QVariantList &parts)
{
    QString built;
    for (const QVariant &part : parts) {
        if (part.isNull())
            return QString();
        if (!part.canConvert<QString>()) {
            reportTypeMismatch(QStringLiteral("Supress()"));
            return built;
        }
        const QString piece = part.toString();
        if (piece.isEmpty())
            return QString();
        built += piece;
    }
    return built;
}

bool AppendToList(QString &list, const QString &item, const QString &sep, bool unique, int compare)
{
    if (item.isEmpty())
        return false;
    if (unique && !sep.isEmpty()
        && (sep + list + sep).contains(sep + item + sep, StringUtilities::CaseOf(compare)))
        return false;
    if (!list.isEmpty())
        list += sep;
    list += item;
    return true;
}

QString AppendedList(const QString &list, const QString &item, const QString &sep, bool unique)
{
    QString copy = list;
    AppendToList(copy, item, sep, unique, 0);
    return copy;
}

// Pieces at 1..n; index 0 stays empty.
int SplitToArray(QStringList &items, const QString &text, const QString &sep)
{
    items = QStringList {QString()};
    if (text.isEmpty())
        return 0;
    items += sep.isEmpty() ? QStringList {text} : text.split(sep);
    return static_cast<int>(items.size() - 1);
}

int SplitAppend(const QString &text, const QString &sep, QStringList &items, int compare)
{
    const QStringList pieces = sep.isEmpty()
        ? QStringList {text}
        : text.split(sep, Qt::KeepEmptyParts, StringUtilities::CaseOf(compare));
    int appended = 0;
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        items += piece;
        ++appended;
    }
    return appended;
}

// Values at 1..n; element 0 stays empty. A separator of any length is
// skipped whole.
int SplitToVariantArray(const QString &text, const QString &sep, QVariantList &values)
{
    QStringList pieces;
    const int n = SplitToArray(pieces, text, sep);
    values = QVariantList {QVariant()};
    for (int i = 1; i <= n; ++i)
        values += pieces.at(i);
    return n;
}

QString FilterCharacters(const QString &text, const QString &charSet, const QString &replacement)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (charSet.contains(ch))
            result += replacement;
        else
            result += ch;
    }
    return result;
}

bool SameTextIgnoringPunctuation(const QString &a, const QString &b, const QString &charSet)
{
    return FilterCharacters(a, charSet).toUpper() == FilterCharacters(b, charSet).toUpper();
}

int FindIgnoringPunctuation(const QString &text, const QString &part, const QString &charSet)
{
    return position(FilterCharacters(text, charSet).toUpper(), FilterCharacters(part, charSet).toUpper());
}

// The text is left trimmed and upper-cased in the caller's variable.
bool TextToBoolean(QString &text)
{
    text = StringUtilities::TrimBlanks(text).toUpper();
    static const QStringList yes = {QStringLiteral("ДА"), QStringLiteral("YES"), QStringLiteral("ON"),
                                    QStringLiteral("TRUE"), QStringLiteral("ИСТИНА")};
    static const QStringList no = {QStringLiteral("НЕТ"), QStringLiteral("NO"), QStringLiteral("OFF"),
                                   QStringLiteral("FALSE"), QStringLiteral("ЛОЖЬ"), QString()};
    if (yes.contains(text))
        return true;
    if (no.contains(text))
        return false;
    return leadingNumberIsNonZero(text);
}

// Latin letters that look like Cyrillic ones become those, in the same case.
QString LatinToCyrillicLookalikes(const QString &text)
{
    static const QString latin = QStringLiteral("BEeKkMHOoPpCcTXx");
    static const QString cyrillic = QStringLiteral("ВЕеКкМНОоРрСсТХх");
    QString result = text;
    for (QChar &ch : result) {
        const qsizetype at = latin.indexOf(ch);
        if (at >= 0)
            ch = cyrillic.at(at);
    }
    return result;
}

// A text of code page 866 read as code page 1251, turned into the 1251 text:
// А..п (128..175) and р..я (224..239) move into place, Ё and ё (240, 241)
// become 168 and 184; every other code stays.
QString DosToWinText(const QString &text)
{
    QString result = text;
    for (QChar &ch : result) {
        const int code = ansiCodeOf(ch);
        if (code >= 128 && code <= 175)
            ch = ansiCharOf(code + 64);
        else if (code >= 224 && code <= 239)
            ch = ansiCharOf(code + 16);
        else if (code == 240)
            ch = ansiCharOf(168);
        else if (code == 241)
            ch = ansiCharOf(184);
    }
    return result;
}

QString ToBase36(qint32 n)
{
    static const QString digits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    qint64 rest = n < 0 ? -qint64(n) : qint64(n);
    QString result;
    do {
        result.prepend(digits.at(rest % 36));
        rest /= 36;
    } while (rest > 0);
    return n < 0 ? QLatin1Char('-') + result : result;
}

// A character that is no digit or Latin letter, or a value beyond the
// 32-bit range, gives 0.
qint32 FromBase36(const QString &text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    qint64 value = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const QChar ch = text.at(i).toUpper();
        int digit = -1;
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digit = ch.unicode() - '0';
        else if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            digit = ch.unicode() - 'A' + 10;
        if (digit < 0)
            return 0;
        value = value * 36 + digit;
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return 0;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max())
        return 0;
    return static_cast<qint32>(value);
}

// Code XOR position, on the ANSI codes; applying it twice gives the text
// back. Positions past 255 wrap so the result stays within the code page;
// characters outside the code page stay as they are.
QString ScrambleText(const QString &text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const int code = ansiCodeOf(result.at(i));
        if (code >= 0)
            result[i] = ansiCharOf(code ^ static_cast<int>((i + 1) & 0xFF));
    }
    return result;
}

QString NumberOrEmptyText(double x)
{
    return x == 0.0 ? QString() : QString::number(x, 'g', 15);
}

int LastTwoDigits(qint64 n)
{
    return QString::number(n).right(2).toInt();
}

void MakeNullBuffer(QString &text, int length)
{
    text = QString(qMax(length, 0), Nul);
}

void MakeNullBuffer255(QString &text)
{
    MakeNullBuffer(text, 255);
}

void CutAtNull(QString &text)
{
    const qsizetype at = text.indexOf(Nul);
    if (at >= 0)
        text.truncate(at);
}

QString TrimAtNull(const QString &text)
{
    QString copy = text;
    CutAtNull(copy);
    return copy;
}

QString TextBeforeNull(const QString &text)
{
    return TrimAtNull(text);
}

QString TrimTrailingNulls(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == Nul)
        --end;
    return text.left(end);
}

} // namespace zavUtilities
