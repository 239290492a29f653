/*
 * Decides for one key press whether a text box may take it, and rewraps the text when the key
 * would overfill a line. ReKeyPress clamps the selection, keeps a copy of the state and lets
 * KeyFilter edit the state or pass the key on. The outcome, including what the box would do with a
 * passed key, is then measured against the limits; a refusal puts the copy back and beeps. The
 * widget overloads read the box into a TextBoxState, run the same filter and write back only a
 * changed state.
 */
#include "foundation/text/ReKeyPress.h"

#include "foundation/text/CodePage.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/StringUtilitiesWrap.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace StringUtilities {

namespace {

const QChar Blank = QLatin1Char(' ');
const QChar CR = QLatin1Char('\r');
const QString CrLf = QStringLiteral("\r\n");

// One flag for all boxes; it starts as true so that the first key is not held back.
bool filterDone = true;

// The destructor sets the flag again on each return path, so no exit of ReKeyPress needs its own
// reset.
struct DoneGuard
{
    DoneGuard() { filterDone = false; }
    ~DoneGuard() { filterDone = true; }
};

// length is the width of one line without its break; total counts both characters of every CR LF,
// so two full lines of 10 need 22.
struct Limits
{
    int length;
    int total;
    int count;
    bool noSpaces;
};

// start and end() are offsets into the whole text; end() is where the line's break begins, or the
// end of the text.
struct CaretLine
{
    int number; // from 1
    int start;
    int length;
    int end() const { return start + length; }
};

CaretLine caretLine(const QString &text, int caret)
{
    const QStringView before = QStringView(text).left(caret);
    const qsizetype lastCr = before.lastIndexOf(CR);
    int start = 0;
    if (lastCr >= 0)
        start = static_cast<int>(lastCr) + (lastCr + 1 < text.size() && text.at(lastCr + 1) == QLatin1Char('\n') ? 2 : 1);
    start = std::min(start, static_cast<int>(text.size()));
    const qsizetype nextCr = text.indexOf(CR, std::max(start, caret));
    const int end = nextCr < 0 ? static_cast<int>(text.size()) : static_cast<int>(nextCr);
    return {static_cast<int>(before.count(CR)) + 1, start, end - start};
}

bool isPrintable(int key)
{
    return key == 32 || key == 160 || (key >= 33 && key <= 126) || key == 145 || key == 146
        || (key >= 192 && key <= 255);
}

bool isSignificant(QChar ch)
{
    return ch != Blank && ch != CR && ch != QLatin1Char('\n');
}

// Together with afterSignificant this carries the caret over a rewrap: blanks and breaks come and
// go, the other characters keep their order. In "ab cd" with caret 4 the count is 3, and in
// "ab\r\ncd" the third such character ends at 5.
int significantBefore(const QString &text, int position)
{
    int count = 0;
    for (int i = 0; i < position && i < text.size(); ++i)
        count += isSignificant(text.at(i)) ? 1 : 0;
    return count;
}

// The position right after the k-th significant character of text.
int afterSignificant(const QString &text, int k)
{
    if (k <= 0)
        return 0;
    for (int i = 0; i < text.size(); ++i)
        if (isSignificant(text.at(i)) && --k == 0)
            return i + 1;
    return static_cast<int>(text.size());
}

// Collapsing comes first because it drops the padding before each break: "ab  \r\ncd" becomes "ab
// cd". The other way round two blanks would be left.
QString flowing(const QString &text)
{
    return LineBreaksToBlanks(CollapseBlanks(text, true), false);
}

bool fits(const QString &text, const Limits &limits)
{
    if (text.size() > limits.total)
        return false;
    const QStringList lines = text.split(CrLf);
    if (lines.size() > limits.count)
        return false;
    for (const QString &line : lines)
        if (line.size() > limits.length)
            return false;
    return true;
}

// Edits the caller's state in place. A method that returns KeyRefused may leave it half changed;
// ReKeyPress then restores its copy.
class KeyFilter
{
public:
    KeyFilter(TextBoxState &box, const Limits &limits) : m_box(box), m_limits(limits) {}

    // KeyHandled or KeyRefused; key becomes 0 when it is swallowed.
    int handle(int &key);

private:
    QString &text() { return m_box.text; }
    int caret() const { return m_box.selStart; }
    // Also drops the selection. The position is clamped to the present text, so the text has to be
    // replaced before the caret is set.
    void setCaret(int position)
    {
        m_box.selStart = std::clamp(position, 0, static_cast<int>(m_box.text.size()));
        m_box.selLength = 0;
    }
    void deleteSelection()
    {
        text().remove(m_box.selStart, m_box.selLength);
        setCaret(m_box.selStart);
    }

    QString layLines(const QString &tail, int maxLines, bool &truncated, bool trimLines = true) const;
    bool reflowFrom(const CaretLine &line);
    int enter(int &key);
    int paste();
    int printable(int &key);
    int typeChar(int &key);
    int breakFullLine(QChar ch, const CaretLine &line);
    int deleteKey();
    void endKey();

    TextBoxState &m_box;
    const Limits m_limits;
};

// Lines of the box's width taken from tail (existing breaks kept), every line
// but the last padded unless NoSpaces.
QString KeyFilter::layLines(const QString &tail, int maxLines, bool &truncated, bool trimLines) const
{
    QString rest = tail;
    QStringList lines;
    while (!rest.isEmpty() && lines.size() < maxLines) {
        lines.append(TakeLine(rest, m_limits.length, false));
        while (trimLines && rest.startsWith(Blank))
            rest.remove(0, 1);
    }
    // Text left over means it does not fit into maxLines; the result is then incomplete and the
    // callers refuse the key.
    truncated = !rest.isEmpty();
    for (qsizetype i = 0; i + 1 < lines.size() && !m_limits.noSpaces; ++i)
        lines[i] = lines[i].leftJustified(m_limits.length, Blank);
    return lines.join(CrLf);
}

// Breaks lines that grew too long, from the caret's line on.
bool KeyFilter::reflowFrom(const CaretLine &line)
{
    if (fits(text(), m_limits))
        return true;
    bool truncated = false;
    const QString tail = layLines(text().mid(line.start), m_limits.count - line.number + 1, truncated, false);
    if (truncated)
        return false;
    // Has to be counted before the text is replaced, while the caret still refers to the old one.
    const int kept = significantBefore(text(), caret());
    text() = text().left(line.start) + tail;
    setCaret(afterSignificant(text(), kept));
    return true;
}

int KeyFilter::enter(int &key)
{
    const CaretLine line = caretLine(text(), caret());
    if (line.number >= m_limits.count)
        return KeyRefused;
    // Drops the selection but keeps the selected text.
    setCaret(caret());
    if (!text().contains(CR))
        return KeyHandled;
    if (caret() == line.end()) {
        // With all lines in use no break can be added, so the caret steps over the existing CR LF
        // to the next line instead.
        if (text().count(CrLf) + 1 >= m_limits.count) {
            key = 0;
            setCaret(line.end() + 2);
        }
        return KeyHandled;
    }
    key = 0;
    const int free = m_limits.count - line.number;
    const QString following = text().mid(line.end()).startsWith(CrLf) ? text().mid(line.end() + 2) : QString();
    // The rest of the caret's line and all lines below become one run of text, to be laid out
    // again under the new break.
    const QString flow = flowing(text().mid(caret(), line.end() - caret()) + Blank + following);
    // The flow may take the characters of the free lines less two for each break between them: 2
    // lines of 10 allow 18.
    if (flow.size() > free * m_limits.length - 2 * (free - 1))
        return KeyRefused;
    QString head = text().mid(line.start, caret() - line.start);
    if (!m_limits.noSpaces)
        head = head.leftJustified(m_limits.length, Blank);
    bool truncated = false;
    const QString wrapped = layLines(flow, free, truncated);
    if (truncated)
        return KeyRefused;
    // From here head holds everything above the moved text, so its size is the start of the new
    // line, where the caret goes.
    head = text().left(line.start) + head + CrLf;
    text() = head + wrapped;
    setCaret(static_cast<int>(head.size()));
    return KeyHandled;
}

int KeyFilter::paste()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString pasted = LineBreaksToBlanks(clipboard ? clipboard->text() : QString(), false);
    // A clipboard without visible text leaves even the selection in place.
    if (pasted.trimmed().isEmpty())
        return KeyHandled;
    deleteSelection();
    const QString joined = text().left(caret()) + pasted + text().mid(caret());
    // Counted on the joined text up to the end of the pasted part, so the caret lands behind it
    // after wrapping.
    const int kept = significantBefore(joined, caret() + static_cast<int>(pasted.size()));
    bool truncated = false;
    const QString wrapped = WrapTextToLines(joined, 10000, m_limits.length, 0, m_limits.noSpaces, true, truncated);
    if (truncated || wrapped.count(CrLf) + 1 > m_limits.count || wrapped.size() > m_limits.total)
        return KeyRefused;
    text() = wrapped;
    setCaret(afterSignificant(text(), kept));
    return KeyHandled;
}

int KeyFilter::printable(int &key)
{
    if (m_box.selLength <= 0)
        return typeChar(key);
    // A selection inside one line can be left to the box: one character replaces at least one, so
    // the line cannot grow.
    if (!QStringView(text()).mid(m_box.selStart, m_box.selLength).contains(CR))
        return KeyHandled;
    const QChar ch = CodePage::ansiChar(key);
    key = 0;
    text().replace(m_box.selStart, m_box.selLength, ch);
    const int kept = significantBefore(text(), m_box.selStart + 1);
    bool truncated = false;
    const QString wrapped = layLines(flowing(text()), m_limits.count, truncated);
    if (truncated)
        return KeyRefused;
    text() = wrapped;
    // A typed blank is not among the counted characters, so the caret takes one more step to get
    // past it.
    setCaret(afterSignificant(text(), kept) + (isSignificant(ch) ? 0 : 1));
    return KeyHandled;
}

int KeyFilter::typeChar(int &key)
{
    const QChar ch = CodePage::ansiChar(key);
    if (text().size() < m_limits.total) {
        // a character typed before two blanks takes the place of the first
        if (ch != Blank && QStringView(text()).mid(caret(), 2) == QLatin1String("  ")) {
            // The box then inserts the character itself, so the line keeps its length and the
            // words behind it stay in place.
            text().remove(caret(), 1);
            return KeyHandled;
        }
    } else {
        // full box: free a blank standing before a later line break
        const CaretLine line = caretLine(text(), caret());
        qsizetype found = -1;
        for (qsizetype p = text().indexOf(CrLf, caret()); p >= 0 && found < 0; p = text().indexOf(CrLf, p + 2))
            if (p != caret() && text().at(p - 1) == Blank)
                found = p;
        if (found >= 0) {
            text().remove(found - 1, 1);
            // The blank came from the caret's own line, which now has room. One from a later line
            // only lowers the total, and the caret's line may still be full.
            if (found == line.end())
                return KeyHandled;
        } else {
            // The last resort is a blank at the very end of the text, provided the caret stands
            // before it.
            if (caret() >= text().size() || !text().endsWith(Blank))
                return KeyRefused;
            text().chop(1);
        }
    }
    // Measured again, because a blank may have been removed above.
    const CaretLine line = caretLine(text(), caret());
    if (line.length < m_limits.length)
        return KeyHandled;
    if (line.number >= m_limits.count)
        return KeyRefused;
    // A blank at the end of the full line, behind the caret, gives up its place to the new
    // character.
    if (caret() < line.end() && text().at(line.end() - 1) == Blank) {
        text().remove(line.end() - 1, 1);
        return KeyHandled;
    }
    key = 0;
    return breakFullLine(ch, line);
}

// Where a full line is broken: after its last blank or hyphen within its
// first width characters, else at width.
int cutPoint(const QString &line, int width)
{
    // For "foo bar" and width 5 the blank at index 3 is found, so the cut is 4: "foo " stays and
    // "bar" moves on. A longer word without blank or hyphen is split at width.
    for (int i = std::min(width, static_cast<int>(line.size())) - 1; i >= 0; --i)
        if (line.at(i) == Blank || line.at(i) == QLatin1Char('-'))
            return i + 1;
    return std::min(width, static_cast<int>(line.size()));
}

// The full line is broken and what follows its break flows into the next
// lines; the typed character goes in where the caret stood.
int KeyFilter::breakFullLine(QChar ch, const CaretLine &line)
{
    const int offset = caret() - line.start;
    const QString lineText = text().mid(line.start, line.length);
    const int cut = cutPoint(lineText, m_limits.length);
    QString head = lineText.left(cut);
    QString rest = lineText.mid(cut);
    // With width 5, "ab cd" and x typed at the end, the cut is 3 and rest becomes "cdx", giving
    // "ab   " and "cdx". Typed before the cut, the character goes into head, and what then exceeds
    // the width moves to the front of rest.
    if (offset >= cut) {
        rest.insert(offset - cut, ch);
    } else {
        head.insert(offset, ch);
        rest.prepend(head.mid(m_limits.length));
        head.truncate(m_limits.length);
    }
    const int kept = significantBefore(head + rest, offset + 1);
    const QString following = text().mid(line.end()).startsWith(CrLf) ? text().mid(line.end() + 2) : QString();
    // The blank keeps the last word of this line apart from the first word of the next.
    QString flow = flowing(rest + Blank + following);
    while (flow.startsWith(Blank))
        flow.remove(0, 1);
    bool truncated = false;
    const QString tail = layLines(flow, m_limits.count - line.number, truncated);
    if (truncated)
        return KeyRefused;
    if (!m_limits.noSpaces)
        head = head.leftJustified(m_limits.length, Blank);
    // Without a tail no break is added, so no empty line appears below.
    const QString lines = tail.isEmpty() ? head : head + CrLf + tail;
    text() = text().left(line.start) + lines;
    int position = line.start + afterSignificant(lines, kept);
    if (!isSignificant(ch)) { // a typed blank is kept where it was typed
        // Rewrapping may have dropped the typed blank; it is put in again unless one already
        // stands there.
        if (position >= text().size() || text().at(position) != Blank)
            text().insert(position, Blank);
        ++position;
    }
    setCaret(position);
    return KeyHandled;
}

int KeyFilter::deleteKey()
{
    if (m_box.selLength > 0) {
        deleteSelection();
        return reflowFrom(caretLine(text(), caret())) ? KeyHandled : KeyRefused;
    }
    if (caret() >= text().size())
        return KeyHandled;
    const CaretLine line = caretLine(text(), caret());
    if (caret() < line.end()) {
        text().remove(caret(), 1);
    } else if (line.length < m_limits.length) {
        // At the end of a line with room left, the break itself goes and the next line moves up.
        text().remove(caret(), QStringView(text()).mid(caret()).startsWith(CrLf) ? 2 : 1);
    } else {
        // After a full line the break stays and the next line loses its first character, or its
        // own break if it is empty. The text only shrinks, so no reflow is needed.
        const int next = line.end() + 2;
        const bool emptyNext = next >= text().size() || text().at(next) == CR;
        text().remove(next, emptyNext ? 2 : 1);
        return KeyHandled;
    }
    text() = text().left(caret()) + CollapseBlanks(text().mid(caret()), true);
    // line was taken before the deletion, but its number and start still hold, since nothing
    // before the caret has changed.
    return reflowFrom(line) ? KeyHandled : KeyRefused;
}

// Cuts the blanks at the end of the caret's line, so "ab   " becomes "ab" with the caret at 2; a
// line of blanks alone becomes empty.
void KeyFilter::endKey()
{
    const CaretLine line = caretLine(text(), caret());
    int start = line.end();
    while (start > line.start && text().at(start - 1) == Blank)
        --start;
    text().remove(start, line.end() - start);
    setCaret(start);
}

int KeyFilter::handle(int &key)
{
    switch (key) {
    // Left to the box. Of these only 8 changes the text in letThrough, so its effect is still
    // measured before the key is passed on.
    case 3: case 8: case 26:
        return KeyHandled;
    case 24:
        if (m_box.selLength <= 0)
            return KeyHandled;
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text().mid(m_box.selStart, m_box.selLength));
        key = 0;
        return deleteKey();
    case 10:
        key = 0;
        return KeyHandled;
    case 13:
        return enter(key);
    case 22:
        key = 0;
        return paste();
    case KeyDelete:
        key = 0;
        return deleteKey();
    case KeyEnd:
        key = 0;
        endKey();
        return KeyHandled;
    default:
        // Other codes up to 255 skip the rewrapping, but letThrough still counts them as typed
        // characters where the box would insert them.
        return isPrintable(key) ? printable(key) : KeyHandled;
    }
}

void trimOuterBreaks(TextBoxState &box)
{
    while (box.text.startsWith(CrLf)) {
        box.text.remove(0, 2);
        box.selStart = std::max(box.selStart - 2, 0);
    }
    // A break at the end stays while the caret stands behind it; otherwise a line just opened with
    // Enter would vanish at once.
    while (box.text.endsWith(CrLf) && box.selStart < box.text.size()) {
        box.text.chop(2);
        box.selStart = std::min(box.selStart, static_cast<int>(box.text.size()));
    }
    box.selLength = std::clamp(box.selLength, 0, static_cast<int>(box.text.size()) - box.selStart);
}

// What the box itself does with a key that is let through.
TextBoxState letThrough(TextBoxState box, int key)
{
    // Backspace is turned into a selection of what it removes, a whole CR LF where one precedes
    // the caret: "ab\r\n" with caret 4 selects two characters from 2. Works on a copy, so the real
    // state stays as it was.
    if (key == 8 && box.selLength == 0 && box.selStart > 0) {
        const bool pair = QStringView(box.text).left(box.selStart).endsWith(CrLf);
        box.selStart -= pair ? 2 : 1;
        box.selLength = pair ? 2 : 1;
    }
    QString inserted;
    if (key == 13)
        inserted = CrLf;
    else if (key == 9 || (key >= 32 && key <= 255))
        inserted = CodePage::ansiChar(key);
    else if (key != 8)
        return box;
    box.text.replace(box.selStart, box.selLength, inserted);
    box.selStart += static_cast<int>(inserted.size());
    box.selLength = 0;
    return box;
}

bool keepsLimits(const TextBoxState &before, const TextBoxState &after, int key, const Limits &limits)
{
    // Key 0 means the filter has done the work already, so the state is judged as it stands.
    const TextBoxState shown = key ? letThrough(after, key) : after;
    if (fits(shown.text, limits))
        return true;
    // a box already over its limits may still shrink
    return !fits(before.text, limits) && shown.text.size() <= before.text.size();
}

} // namespace

int ReKeyPress(TextBoxState &textBox, int &KeyAscii, int StrLength, int TotalLength, int StrCount, bool NoSpaces)
{
    if (TotalLength <= 0)
        return NoTotalLength;
    DoneGuard guard;
    // Without a line length a single line may fill the whole total, and there is at least one
    // line.
    const Limits limits {StrLength > 0 ? StrLength : TotalLength, TotalLength, std::max(StrCount, 1), NoSpaces};
    textBox.selStart = std::clamp(textBox.selStart, 0, static_cast<int>(textBox.text.size()));
    // selStart has to be clamped first, as the room left for the selection depends on it.
    textBox.selLength = std::clamp(textBox.selLength, 0, static_cast<int>(textBox.text.size()) - textBox.selStart);
    const TextBoxState before = textBox;
    int key = KeyAscii;
    KeyFilter filter(textBox, limits);
    int result = filter.handle(key);
    if (result == KeyHandled) {
        // Outer breaks go before the check, so they do not count against the limits.
        trimOuterBreaks(textBox);
        if (!keepsLimits(before, textBox, key, limits))
            result = KeyRefused;
    }
    if (result == KeyRefused) {
        textBox = before;
        KeyAscii = 0;
        QApplication::beep();
        return KeyRefused;
    }
    // Either 0, when the filter did the work, or the code that came in.
    KeyAscii = key;
    return KeyHandled;
}

namespace {
// A null box gives NoTotalLength and leaves the key as it was.
template<typename Box>
int filterBox(Box *textBox, int &KeyAscii, int StrLength, int TotalLength, int StrCount, bool NoSpaces)
{
    if (!textBox)
        return NoTotalLength;
    TextBoxState state = TextBoxStates::read(textBox);
    const TextBoxState before = state;
    const int result = ReKeyPress(state, KeyAscii, StrLength, TotalLength, StrCount, NoSpaces);
    // A key that is only let through normally leaves the state equal, and the widget is then not
    // rewritten.
    if (!(state == before))
        TextBoxStates::write(textBox, state);
    return result;
}
} // namespace

int ReKeyPress(QPlainTextEdit *textBox, int &KeyAscii, int StrLength, int TotalLength, int StrCount, bool NoSpaces)
{
    return filterBox(textBox, KeyAscii, StrLength, TotalLength, StrCount, NoSpaces);
}

int ReKeyPress(QLineEdit *textBox, int &KeyAscii, int StrLength, int TotalLength, int StrCount, bool NoSpaces)
{
    return filterBox(textBox, KeyAscii, StrLength, TotalLength, StrCount, NoSpaces);
}

bool ReKeyPressDone()
{
    return filterDone;
}

// A value set here lasts only until the next filtered key, as DoneGuard writes the flag on entry
// and on exit.
void SetReKeyPressDone(bool done)
{
    filterDone = done;
}

} // namespace StringUtilities
