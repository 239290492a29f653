#include "foundation/text/StringUtilities.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/CodePage.h"

namespace StringUtilities {

namespace {

const QChar Blank = QLatin1Char(' ');
const QChar CR = QChar(13);
const QChar LF = QChar(10);
const QString CRLF = QStringLiteral("\r\n");

bool inRange(int code, int low, int high)
{
    return code >= low && code <= high;
}

int toPosition(qsizetype index)
{
    return static_cast<int>(index + 1);
}

bool isNull(const QVariant &v)
{
    return v.isNull();
}

qsizetype firstNonBlank(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == Blank)
        ++i;
    return i;
}

qsizetype endOfNonBlank(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == Blank)
        --end;
    return end;
}

} // namespace

QString TrimBlanks(const QString &text)
{
    return TrimLeftBlanks(TrimRightBlanks(text));
}

QString TrimLeftBlanks(const QString &text)
{
    return text.mid(firstNonBlank(text));
}

QString TrimRightBlanks(const QString &text)
{
    return text.left(endOfNonBlank(text));
}

// Occurrences are found without regard to case, left to right and without
// overlap; the text between them keeps its case and the inserted replacement
// is never searched again.
bool ReplaceCore(QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return false;
    qsizetype at = text.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    QString result;
    qsizetype from = 0;
    while (at >= 0) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + find.size();
        at = text.indexOf(find, from, Qt::CaseInsensitive);
    }
    result += QStringView(text).mid(from);
    text = result;
    return true;
}

void ReplaceAllSafe(QString &text, const QString &find, const QString &replacement)
{
    ReplaceCore(text, find, replacement);
}

QString ReplaceInCopy(const QString &text, const QString &find, const QString &replacement)
{
    QString copy = text;
    ReplaceCore(copy, find, replacement);
    return copy;
}

QString ReplaceTabs(const QString &text, const QString &replacement)
{
    return ReplaceInCopy(text, QStringLiteral("\t"), replacement);
}

// Without caseSensitive the whole text comes back upper-cased, replaced or not.
QString ReplaceAll(const QString &text, const QString &find, const QString &replacement, bool caseSensitive)
{
    if (text.isEmpty() || find.isEmpty())
        return text;
    const QString source = caseSensitive ? text : text.toUpper();
    const QString needle = caseSensitive ? find : find.toUpper();
    QString result;
    qsizetype from = 0;
    for (qsizetype at = source.indexOf(needle); at >= 0; at = source.indexOf(needle, from)) {
        result += QStringView(source).mid(from, at - from);
        result += replacement;
        from = at + needle.size();
    }
    result += QStringView(source).mid(from);
    return result;
}

// Trimming, then dropping every blank that stands before another blank or
// before a carriage return, is the same as dropping such blanks one by one
// and trimming again after each: the ends never change after the first trim.
QString CollapseBlanks(const QString &text, bool rightTrimOnly)
{
    const QString trimmed = rightTrimOnly ? TrimRightBlanks(text) : TrimBlanks(text);
    QString result;
    result.reserve(trimmed.size());
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar ch = trimmed.at(i);
        const bool last = i + 1 == trimmed.size();
        if (ch == Blank && !last && (trimmed.at(i + 1) == Blank || trimmed.at(i + 1) == CR))
            continue;
        result += ch;
    }
    return result;
}

// Each line break takes the place of at most one blank beside it, so a blank,
// CR LF and a blank give two blanks. With crlfOnly lone CR and LF stay.
QString LineBreaksToBlanks(const QString &text, bool crlfOnly)
{
    static const QString allBreaks[] = {
        QStringLiteral(" \r\n"), QStringLiteral("\r\n "), QStringLiteral(" \n\r"), QStringLiteral("\n\r "),
        QStringLiteral(" \r"),   QStringLiteral("\r "),   QStringLiteral(" \n"),   QStringLiteral("\n "),
        QStringLiteral("\r\n"),  QStringLiteral("\n\r"),  QStringLiteral("\r"),    QStringLiteral("\n"),
    };
    static const QString crlfBreaks[] = {
        QStringLiteral(" \r\n"), QStringLiteral("\r\n "), QStringLiteral("\r\n"),
    };
    // Most texts have no line break at all: nothing to look for then.
    const bool hasCr = text.contains(QLatin1Char('\r'));
    if (!hasCr && (crlfOnly || !text.contains(QLatin1Char('\n'))))
        return text;
    QString result = text;
    const QString blank(Blank);
    if (crlfOnly) {
        for (const QString &find : crlfBreaks)
            ReplaceAllSafe(result, find, blank);
    } else {
        for (const QString &find : allBreaks)
            ReplaceAllSafe(result, find, blank);
    }
    return result;
}

QString CapitalizeFirst(const QString &text)
{
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString LowerFirstLetter(const QString &text)
{
    return text.left(1).toLower() + text.mid(1);
}

bool IsPrintableKey(int keyCode)
{
    return inRange(keyCode, 32, 126) || keyCode == 145 || keyCode == 146 || keyCode == 160
        || inRange(keyCode, 192, 255);
}

bool IsLetterOrDigitChar(const QString &text)
{
    if (text.isEmpty())
        return false;
    const int code = CodePage::ansiCode(text.at(0));
    return inRange(code, 48, 57) || inRange(code, 65, 90) || inRange(code, 97, 122) || inRange(code, 192, 255);
}

// Codes "A" to "z", the six signs between the two Latin alphabets included.
int FindLatinLetter(const QString &text, int &start)
{
    if (start < 1)
        start = 1;
    for (qsizetype i = start - 1; i < text.size(); ++i) {
        if (inRange(CodePage::ansiCode(text.at(i)), 65, 122))
            return toPosition(i);
    }
    return 0;
}

int FindCharClass(const QString &text, bool fromEnd, bool findOther)
{
    const qsizetype n = text.size();
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = fromEnd ? n - 1 - k : k;
        if (IsLetterOrDigitChar(QString(text.at(i))) != findOther)
            return toPosition(i);
    }
    return 0;
}

// The first and last words of an excerpt are taken to be cut and are dropped,
// together with the signs that then lead or trail.
QString TrimPartialWords(const QString &text, bool addEllipsis)
{
    QString result = text;
    if (const int p = FindCharClass(result, false, true); p > 0)
        result = result.mid(p - 1);
    if (const int p = FindCharClass(result, false, false); p > 0)
        result = result.mid(p - 1);
    if (const int p = FindCharClass(result, true, true); p > 0)
        result = result.left(p);
    if (const int p = FindCharClass(result, true, false); p > 0)
        result = result.left(p);
    if (addEllipsis)
        result = QStringLiteral("...") + result + QStringLiteral("...");
    return result;
}

// Modes: 1 begins with, 2 ends with (a text never begins or ends with
// itself), 3 contains, any other mode equals.
bool MatchText(const QString &text, const QString &pattern, bool wanted, int mode, bool caseSensitive)
{
    const QString t = caseSensitive ? text : text.toUpper();
    const QString p = caseSensitive ? pattern : pattern.toUpper();
    bool found = false;
    switch (mode) {
    case 1: found = p.size() < t.size() && t.startsWith(p); break;
    case 2: found = p.size() < t.size() && t.endsWith(p); break;
    case 3: found = !t.isEmpty() && t.contains(p); break;
    default: found = t == p; break;
    }
    return found == wanted;
}

QString TrimSuffix(const QString &text, const QString &suffix, bool addIfMissing, int compare)
{
    const bool present = text.endsWith(suffix, CaseOf(compare));
    if (!addIfMissing && present)
        return text.left(text.size() - suffix.size());
    if (addIfMissing && !present)
        return text + suffix;
    return text;
}

QString ExtractBetween(QString &text, const QString &openMark, const QString &closeMark, bool remove)
{
    const qsizetype openAt = text.indexOf(openMark);
    if (openAt < 0)
        return QString();
    const qsizetype inner = openAt + openMark.size();
    const qsizetype closeAt = text.indexOf(closeMark, inner);
    if (closeAt < 0)
        return QString();
    const QString between = text.mid(inner, closeAt - inner);
    if (remove)
        text.remove(openAt, closeAt + closeMark.size() - openAt);
    return between;
}

int FindWholeWord(const QString &text, const QString &word, const QString &delimiters)
{
    return FindWholeWord(text, word, delimiters, delimiters);
}

int FindWholeWord(const QString &text, const QString &word, const QString &delimiters,
                  const QString &afterDelimiters)
{
    if (word.isEmpty())
        return 0;
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const qsizetype next = at + word.size();
        const bool startsWord = at == 0 || delimiters.contains(text.at(at - 1));
        const bool endsWord = next == text.size() || afterDelimiters.contains(text.at(next));
        if (startsWord && endsWord)
            return toPosition(at);
    }
    return 0;
}

int CountLines(const QString &text)
{
    return 1 + static_cast<int>(text.count(CRLF));
}

QString LastLine(const QVariant &v)
{
    if (isNull(v)) {
        PendingError::set(94, QStringLiteral("Недопустимое использование Null"));
        ErrorHandle::ShowPendingError();
        return QString();
    }
    const QString text = v.toString();
    const qsizetype at = text.lastIndexOf(CRLF);
    return at < 0 ? text : text.mid(at + CRLF.size());
}

// Each leading break (or blank) goes, and the text is trimmed after each one.
QString TrimLeadingLineBreaks(const QString &text, bool alsoBlanks)
{
    qsizetype i = 0;
    bool removed = false;
    while (i < text.size()) {
        const QChar ch = text.at(i);
        if (ch != CR && ch != LF && !(alsoBlanks && ch == Blank))
            break;
        removed = true;
        ++i;
        while (i < text.size() && text.at(i) == Blank)
            ++i;
    }
    return removed ? TrimRightBlanks(text.mid(i)) : text;
}

QString NormaliseLineBreaks(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == LF && (i == 0 || text.at(i - 1) != CR))
            result += CR;
        result += text.at(i);
    }
    return result;
}

QString JoinNonEmpty(const QString &sep, const QVariantList &parts)
{
    QString result;
    bool first = true;
    for (const QVariant &part : parts) {
        const QString piece = isNull(part) ? QString() : part.toString();
        if (piece.isEmpty())
            continue;
        if (!first)
            result += sep;
        result += piece;
        first = false;
    }
    return result;
}

namespace {

QString stripTrailing(QString text, const QString &sep)
{
    text = TrimBlanks(text);
    while (!sep.isEmpty() && text.endsWith(sep))
        text = TrimBlanks(text.chopped(sep.size()));
    return text;
}

QString stripLeading(QString text, const QString &sep)
{
    text = TrimBlanks(text);
    while (!sep.isEmpty() && text.startsWith(sep))
        text = TrimBlanks(text.mid(sep.size()));
    return text;
}

} // namespace

// Parts are trimmed and lose the separators at their joining ends, so
// "Москва," and ", ул. Ленина" merge into "Москва, ул. Ленина". A separator
// ending in a control character (a line break) is not followed by a blank.
QString MergeTextParts(const QString &sep, const QVariantList &parts)
{
    const QString separator = TrimBlanks(sep);
    const bool blankAfter = separator.isEmpty() || CodePage::ansiCode(separator.back()) > 31;
    QString built;
    for (const QVariant &part : parts) {
        if (isNull(part))
            continue;
        built = stripTrailing(built, separator);
        const QString piece = stripLeading(part.toString(), separator);
        if (piece.isEmpty())
            continue;
        if (built.isEmpty())
            built = piece;
        else
            built += separator + (blankAfter ? QStringLiteral(" ") : QString()) + piece;
    }
    return built;
}

int ListItemOrdinal(const QString &list, const QString &sep, const QString &item, int compare)
{
    if (list.isEmpty())
        return 0;
    if (sep.isEmpty())
        return list == item ? 1 : 0;
    qsizetype from = 0;
    for (int n = 1;; ++n) {
        const qsizetype at = list.indexOf(sep, from, CaseOf(compare));
        const QStringView piece = at < 0 ? QStringView(list).mid(from) : QStringView(list).mid(from, at - from);
        if (piece == item)
            return n;
        if (at < 0)
            return 0;
        from = at + sep.size();
    }
}

} // namespace StringUtilities
