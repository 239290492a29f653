/*
 * Compiles a Like pattern into a list of items and matches texts against it. The constructor walks
 * the pattern once and hands each bracketed set to parseSet, which returns the index of the
 * closing bracket so that the loop goes on behind it. Characters are turned into weights both when
 * compiling and when matching, so the two sides stay comparable only while they share one
 * comparison mode. An invalid pattern matches no text.
 */
#include "foundation/db/JetLikePattern.h"

#include "foundation/db/JetConvert.h"

JetLikePattern::JetLikePattern(const QString &pattern, Compare compare)
    : m_source(pattern), m_binary(compare == Compare::Binary)
{
    for (qsizetype i = 0; i < pattern.size() && m_valid; ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('*')) {
            if (m_items.isEmpty() || m_items.last().kind != Kind::AnyRun)
                m_items.append(Item(Kind::AnyRun));
        } else if (c == QLatin1Char('?')) {
            m_items.append(Item(Kind::AnyOne));
        } else if (c == QLatin1Char('#')) {
            m_items.append(Item(Kind::Digit));
        } else if (c == QLatin1Char('[')) {
            i = parseSet(i + 1);
        } else {
            m_items.append(Item(Kind::Literal, weight(c)));
        }
    }
}

// Reads a set from just after its "["; returns the index of its "]".
qsizetype JetLikePattern::parseSet(qsizetype i)
{
    const qsizetype end = m_source.indexOf(QLatin1Char(']'), i);
    if (end < 0) {
        m_valid = false;
        return m_source.size();
    }
    Item set(Kind::Set);
    if (i < end && m_source[i] == QLatin1Char('!')) {
        set.negated = true;
        ++i;
    }
    if (set.negated && i == end) { // "[!]" is the character "!"
        m_items.append(Item(Kind::Literal, weight(QLatin1Char('!'))));
        return end;
    }
    for (; i < end; ++i) {
        const uint low = weight(m_source[i]);
        uint high = low;
        // A hyphen makes a range only with a character on each side of it inside the brackets:
        // [a-c] gives one range, while [a-] gives two single characters, a and the hyphen.
        if (i + 2 < end && m_source[i + 1] == QLatin1Char('-')) {
            high = weight(m_source[i + 2]);
            i += 2;
        }
        if (high < low)
            m_valid = false;
        set.ranges.append(Range {low, high});
    }
    if (!set.ranges.isEmpty()) // "[]" matches the empty text: nothing to match
        m_items.append(set);
    return end;
}

uint JetLikePattern::weight(QChar c) const
{
    if (m_binary)
        return c.unicode();
    const char16_t u = c.unicode();
    // Both cases give one number: A (0x41) becomes 0x61 and so does a, and both end as 0x61 * 2 =
    // 194.
    if (u < 0x80) // ASCII folds in place, as sortWeight folds it
        return uint(u >= u'A' && u <= u'Z' ? u + 0x20 : u) * 2;
    return JetConvert::sortWeight(c);
}

bool JetLikePattern::matchesOne(const Item &item, QChar c) const
{
    switch (item.kind) {
    case Kind::AnyOne:
        return true;
    case Kind::Digit:
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Kind::Literal:
        return weight(c) == item.weight;
    case Kind::Set: {
        const uint w = weight(c);
        bool inside = false;
        for (const Range &r : item.ranges)
            inside = inside || (w >= r.low && w <= r.high);
        return inside != item.negated;
    }
    default:
        return false;
    }
}

// Single-character items with backtracking to the last "*": at worst the
// product of the two lengths, never exponential.
bool JetLikePattern::matches(QStringView text) const
{
    if (!m_valid)
        return false;
    const qsizetype count = m_items.size();
    // starP is the latest star and starT the text position from which the items after it are
    // tried. For *ab on "aab" the b fails at the second a, so starT moves to 1 and ab matches from
    // there.
    qsizetype p = 0, t = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < count && m_items[p].kind == Kind::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < count && matchesOne(m_items[p], text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // A star may take no characters, so stars left over at the end of the text do not spoil the
    // match.
    while (p < count && m_items[p].kind == Kind::AnyRun)
        ++p;
    return p == count;
}
