#include "foundation/db/TextCollation.h"

#include "foundation/text/StringUtilities.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <cstring>

namespace TextCollation {
namespace {

// One comparison serves the collation (UTF-8 texts as SQLite keeps them) and
// compareTexts (UTF-16 texts held by the program), so the order of an index
// and of the texts a recordset holds cannot drift apart: the texts are
// compared code point by code point with the weights of foldedWeight, after
// the start they share unit for unit. ASCII and Cyrillic letters are folded
// without a table look-up, other letters through Qt's case folding.

uint foldedWeight(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z' ? c + 32 : c) * 2;
    if (c >= 0x410 && c <= 0x42F)
        c += 32; // А..Я
    else if (c >= 0x400 && c <= 0x40F)
        c += 80; // Ѐ..Џ, Ё among them
    else if (c < 0x430 || c > 0x45F)
        c = QChar::toCaseFolded(c);
    return c == 0x451 ? 0x435 * 2 + 1 : c * 2; // ё right after е
}

// The code points of a UTF-8 text; a broken sequence gives its first byte.
struct Utf8Text
{
    const unsigned char *at;
    const unsigned char *end;
    using Unit = unsigned char;
    static bool continues(Unit u) { return (u & 0xC0) == 0x80; }
    char32_t next()
    {
        const unsigned char lead = *at++;
        int more = 0;
        char32_t c = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            more = 3;
            c = lead & 0x07;
        } else if (lead >= 0xE0) {
            more = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xC0) {
            more = 1;
            c = lead & 0x1F;
        }
        if (lead >= 0xF8 || end - at < more)
            return lead;
        for (int i = 0; i < more; ++i) {
            if (!continues(at[i]))
                return lead;
            c = (c << 6) | (at[i] & 0x3F);
        }
        at += more;
        return c;
    }
};

// The code points of a UTF-16 text; a lone surrogate gives itself.
struct Utf16Text
{
    const char16_t *at;
    const char16_t *end;
    using Unit = char16_t;
    static bool continues(Unit u) { return QChar::isLowSurrogate(u); }
    char32_t next()
    {
        const char16_t c = *at++;
        if (QChar::isHighSurrogate(c) && at < end && QChar::isLowSurrogate(*at))
            return QChar::surrogateToUcs4(c, *at++);
        return c;
    }
};

// How many units two texts share from their start, up to n: eight bytes at a
// time while they are equal (document numbers share their first sixteen characters).
template<class Unit>
size_t sharedStart(const Unit *a, const Unit *b, size_t n)
{
    constexpr size_t perWord = sizeof(quint64) / sizeof(Unit);
    size_t i = 0;
    for (; i + perWord <= n; i += perWord) {
        quint64 x = 0, y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y)
            break;
    }
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// The comparison itself: -1, 0 or 1.
template<class Text>
int compareFolded(Text a, Text b)
{
    const size_t n = size_t(std::min(a.end - a.at, b.end - b.at));
    size_t shared = sharedStart(a.at, b.at, n);
    // a character the equal stretch ends inside is read again from its start
    while (shared > 0 && shared < n && (Text::continues(a.at[shared]) || Text::continues(b.at[shared])))
        --shared;
    a.at += shared;
    b.at += shared;
    while (a.at < a.end && b.at < b.end) {
        const uint wa = foldedWeight(a.next());
        const uint wb = foldedWeight(b.next());
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.at < a.end)
        return 1;
    return b.at < b.end ? -1 : 0;
}

} // namespace

int compareUtf8(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    auto *pa = static_cast<const unsigned char *>(a);
    auto *pb = static_cast<const unsigned char *>(b);
    return compareFolded(Utf8Text {pa, pa + lengthA}, Utf8Text {pb, pb + lengthB});
}

quint32 hashText(QStringView text)
{
    quint32 hash = 2166136261u; // FNV-1a over the folded weights
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i++].unicode();
        if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[i++].unicode());
        hash = (hash ^ foldedWeight(c)) * 16777619u;
    }
    return hash;
}

int compareTexts(QStringView a, QStringView b)
{
    return compareFolded(Utf16Text {a.utf16(), a.utf16() + a.size()}, Utf16Text {b.utf16(), b.utf16() + b.size()});
}

// A name as the firms' name index compares it: no blanks or punctuation, upper case.
namespace {

QString nameKey(int length, const void *text)
{
    const QString name = QString::fromUtf8(static_cast<const char *>(text), length);
    QString key;
    key.reserve(name.size());
    for (const QChar c : name) {
        if (!StringUtilities::DefaultPunctuation.contains(c))
            key.append(c);
    }
    return key.toUpper();
}

} // namespace

int compareNames(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return nameKey(lengthA, a).compare(nameKey(lengthB, b));
}

} // namespace TextCollation
