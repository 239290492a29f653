/*
 * Breaks text into lines of limited width, undoes such breaks, expands tabs and deletes the
 * character that overwrite typing replaces. The helper lineLength decides where a line ends for
 * cutting, wrapping and rejoining alike, so a change there moves them together. The wrapping loop
 * walks a view of the text, while TakeLine shortens the caller's string. The box functions read a
 * TextBoxState from the widget, change it and write it back.
 */
#include "foundation/text/StringUtilitiesWrap.h"

#include "foundation/text/StringUtilities.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <climits>

namespace StringUtilities {

namespace {
const QChar Blank = QLatin1Char(' ');
const QChar Hyphen = QLatin1Char('-');
const QChar CR = QLatin1Char('\r');
const QChar LF = QLatin1Char('\n');
const QString CrLf = QStringLiteral("\r\n");

bool isBreak(QChar ch)
{
    return ch == CR || ch == LF;
}

// The length of the next line of text (a view of what is left).
qsizetype lineLength(QStringView text, int width, bool dropIfNoBreak)
{
    if (width < 1)
        return text.size();
    const qsizetype window = std::min<qsizetype>(width, text.size());
    // A line break inside the window wins over width; one at index 0 gives length 0, an empty
    // line. A break exactly at width is met further down.
    for (qsizetype i = 0; i < window; ++i)
        if (isBreak(text.at(i)))
            return i;
    if (text.size() <= width)
        return text.size();
    // The text is longer than width here, so this index exists. A break or blank there means the
    // last word just fits: "one two three" at width 7 gives 7.
    const QChar next = text.at(width);
    if (isBreak(next) || next == Blank)
        return width;
    // The line ends after the last blank or hyphen, which stays on it: "one two three" at width 6
    // gives 4, the line "one ".
    for (qsizetype i = width - 1; i >= 0; --i)
        if (text.at(i) == Blank || text.at(i) == Hyphen)
            return i + 1;
    return dropIfNoBreak ? 0 : width;
}

// The length of the one line break (CR LF, LF CR, CR or LF) at the front.
qsizetype breakLength(QStringView text)
{
    if (text.isEmpty() || !isBreak(text.at(0)))
        return 0;
    // Two different break characters make one break, two equal ones make two.
    if (text.size() > 1 && isBreak(text.at(1)) && text.at(1) != text.at(0))
        return 2;
    return 1;
}

QString padded(const QString &line, int width, bool noPad)
{
    return noPad || line.size() >= width ? line : line.leftJustified(width, Blank);
}

bool isBlank(const QString &text)
{
    for (QChar ch : text)
        if (ch != Blank)
            return false;
    return true;
}

QString restAsOneLine(QStringView rest)
{
    return LineBreaksToBlanks(CollapseBlanks(rest.toString(), true), false);
}

// Each pass shortens the rest: with dropIfNoBreak false, lineLength gives 0 only at a line break,
// which is then removed. A maxLines below 1 gives an empty result, with truncated set if there was
// text.
QString wrapLines(const QString &text, int maxLines, int width, bool noPad, bool lastTakesRest, bool &truncated)
{
    QString result;
    QStringView rest(text);
    int count = 0;
    truncated = false;
    while (!rest.isEmpty() && count < maxLines) {
        const qsizetype length = lineLength(rest, width, false);
        QString line = rest.left(length).toString();
        // The break behind a line goes with it, so "abcde", CR LF, "fg" at width 5 gives two lines
        // and no empty one between them.
        rest = rest.mid(length == rest.size() ? length : length + breakLength(rest.mid(length)));
        if (++count == maxLines && lastTakesRest) {
            truncated = !rest.isEmpty();
            const QString flowing = restAsOneLine(rest);
            if (!isBlank(flowing))
                line += Blank + flowing;
            rest = QStringView();
            result += padded(width >= 1 ? line.left(width) : line, width, noPad);
        } else {
            result += padded(line, width, noPad) + CrLf;
        }
    }
    if (!rest.isEmpty())
        truncated = true;
    if (result.endsWith(CrLf))
        result.chop(2);
    return result;
}
} // namespace

// For a dropped word the length is 0 and no break stands at the front, so nothing is removed.
// TakeLineOrCut relies on text staying unchanged then.
QString TakeLine(QString &text, int width, bool dropIfNoBreak)
{
    const qsizetype length = lineLength(text, width, dropIfNoBreak);
    const QString line = text.left(length);
    if (length == text.size())
        text.clear();
    else
        text.remove(0, length + breakLength(QStringView(text).mid(length)));
    return line;
}

QString TakeLineOrCut(QString &text, int width, bool dropIfNoBreak)
{
    const QString before = text;
    QString line = TakeLine(text, width, dropIfNoBreak);
    // A leading line break also gives an empty line, but it is removed from text; only a dropped
    // word leaves text equal to before.
    if (line.isEmpty() && !text.isEmpty() && text == before) {
        line = text.left(width);
        text.remove(0, width);
    }
    return line;
}

QString WrapTextToLines(const QString &text, int maxLines, int width, int totalWidth, bool noPad,
                        bool lastTakesRest, bool &truncated)
{
    QString result = wrapLines(text, maxLines, width, noPad, lastTakesRest, truncated);
    // totalWidth counts the CR LF pairs too: two padded lines of 10 make 22 characters, and a
    // totalWidth of 20 cuts two of them.
    if (totalWidth > 0 && result.size() > totalWidth) {
        result.truncate(totalWidth);
        truncated = true;
    } else if (totalWidth > 0) {
        result = padded(result, totalWidth, noPad);
    }
    return result;
}

// No line limit: every line of the text is kept, so nothing is ever truncated.
QString WrapTextNoLimits(const QString &text, int width, bool noPad, bool lastTakesRest, bool &truncated)
{
    Q_UNUSED(lastTakesRest);
    return wrapLines(text, INT_MAX, width, noPad, false, truncated);
}

QString JoinWrappedLines(const QString &text, int width)
{
    if (width < 1 || !text.contains(CrLf))
        return text;
    const QStringList lines = text.split(CrLf);
    QString result = lines.first();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &before = lines.at(i - 1);
        const QString &line = lines.at(i);
        // A break of the wrapping: breaking the two lines joined again ends the first line where it
        // ends. Typing breaks a full line before a word that just fills it, as the next key comes.
        const QString joined = before + line;
        // At width 6 "one " and "two three" joined break after 4 characters, the length of the
        // first line, so the CR LF goes. "one" and "two three" break at 6 or 5, not 3, and keep
        // it. The last test finds a word that just fills the line: "one " and "two x" break at 7
        // for width 7, but at 4 for width 6.
        const bool wrapped = !line.isEmpty() && joined.size() > width
                          && (lineLength(joined, width, false) == before.size()
                              || (width > 1 && lineLength(joined, width - 1, false) == before.size()));
        if (!wrapped)
            result += CrLf;
        result += line;
    }
    return result;
}

QString ExpandTabs(const QString &text)
{
    if (isBlank(text))
        return QString();
    QString result;
    result.reserve(text.size());
    for (QChar ch : text) {
        if (ch != QLatin1Char('\t')) {
            result += ch;
            continue;
        }
        // The column is 1-based. After "ab" it is 3, the stop is 8 and six blanks follow; after
        // eight characters it is 9 and eight blanks follow.
        const qsizetype column = result.size() + 1;
        const qsizetype nextStop = (column + 7) / 8 * 8;
        result += QString(nextStop - column + 1, Blank);
    }
    return result;
}

// ExpandTabs counts columns from the start of its argument, so each line is expanded on its own.
QString ExpandTabsPerLine(const QVariant &v)
{
    QStringList lines = v.toString().split(CrLf);
    for (QString &line : lines)
        line = ExpandTabs(line);
    return lines.join(CrLf);
}

// The early returns leave the state untouched, because the step over skipChar moves only a local
// caret. In "12.34" with the caret at 2 and skipChar ".", the "3" goes and the caret ends at 3.
void DeleteCharAfterCaret(TextBoxState &box, bool multiLine, std::optional<QChar> skipChar)
{
    int caret = std::max(box.selStart, 0);
    if (skipChar && caret < box.text.size() && box.text.at(caret) == *skipChar)
        ++caret;
    // Tested after the step over skipChar, so a break behind that character is kept too; removing
    // one character would leave half a pair.
    if (multiLine && QStringView(box.text).mid(caret).startsWith(CrLf))
        return;
    if (box.selLength > 1 || caret >= box.text.size())
        return;
    box.text.remove(caret, 1);
    box.selStart = caret;
    box.selLength = 0;
}

void DeleteCharAfterCaret(QLineEdit *textBox, std::optional<QChar> skipChar)
{
    if (!textBox)
        return;
    TextBoxState state = TextBoxStates::read(textBox);
    DeleteCharAfterCaret(state, false, skipChar);
    TextBoxStates::write(textBox, state);
}

void DeleteCharAfterCaret(QPlainTextEdit *textBox, std::optional<QChar> skipChar)
{
    if (!textBox)
        return;
    TextBoxState state = TextBoxStates::read(textBox);
    DeleteCharAfterCaret(state, true, skipChar);
    TextBoxStates::write(textBox, state);
}

} // namespace StringUtilities
