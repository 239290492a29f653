#include "foundation/text/StringUtilities.h"

namespace StringUtilities {

namespace {

const QChar Blank = QLatin1Char(' ');
const QChar CR = QChar(13);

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

} // namespace StringUtilities
