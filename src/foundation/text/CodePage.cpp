/*
 * Converts text to and from two single-byte code pages through tables built once with iconv. The
 * first request for either page builds both tables, and later conversions are plain array
 * look-ups. One UTF-16 unit always matches one byte, so input and output have equal lengths. A
 * character outside the Basic Multilingual Plane, being two units, therefore encodes as two
 * question marks.
 */
#include "foundation/text/CodePage.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace CodePage {
namespace {

struct Table
{
    std::array<char16_t, 256> toUnicode {};
    // The byte of every UTF-16 unit, -1 where the page has none: one look-up
    // per character of the long texts of a file.
    std::vector<short> fromUnicode = std::vector<short>(65536, -1);
};

// Returns U+FFFD unless the byte converts to exactly one UTF-16 unit. The call with null pointers
// first resets the converter, so an earlier failed byte cannot affect this one.
char16_t decodeOneByte(iconv_t cd, unsigned char byte)
{
    char in[1] = {static_cast<char>(byte)};
    char out[4] = {};
    char *inPtr = in;
    char *outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || outLeft != 2)
        return 0xFFFD;
    // The converter writes UTF-16LE, low byte first: 0x10 then 0x04 makes U+0410.
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                 (static_cast<unsigned char>(out[1]) << 8));
}

Table buildTable(const char *name)
{
    Table table;
    iconv_t cd = iconv_open("UTF-16LE", name);
    for (int b = 0; b < 256; ++b) {
        // Without a converter the lower half still maps to itself, and the step below gives the
        // upper half the characters of the same numbers.
        char16_t u = (cd == reinterpret_cast<iconv_t>(-1))
            ? (b < 128 ? static_cast<char16_t>(b) : char16_t(0xFFFD))
            : decodeOneByte(cd, static_cast<unsigned char>(b));
        if (u == 0xFFFD) // a byte the page leaves unassigned stands for the control of that number, as Windows reads it
            u = static_cast<char16_t>(b);
        table.toUnicode[static_cast<size_t>(b)] = u;
        // The first byte that yields a character keeps it, so a later duplicate cannot change how
        // that character is encoded.
        if (u != 0xFFFD && table.fromUnicode[u] < 0)
            table.fromUnicode[u] = static_cast<short>(b);
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    return table;
}

const Table &table(Page page)
{
    static const Table cp1251 = buildTable("CP1251");
    static const Table cp866 = buildTable("CP866");
    return page == Page::Cp866 ? cp866 : cp1251;
}

} // namespace

int code(QChar ch, Page page)
{
    const char16_t u = ch.unicode();
    if (u < 128)
        return u;
    // For U+0410 this finds 192 in page 1251 and 128 in page 866.
    const short byte = table(page).fromUnicode[u];
    return byte < 0 ? '?' : byte;
}

QChar character(int c, Page page)
{
    if (c < 0 || c > 255)
        return QChar(0xFFFD);
    return QChar(table(page).toUnicode[static_cast<size_t>(c)]);
}

QByteArray encode(const QString &text, Page page)
{
    const Table &t = table(page);
    QByteArray out(text.size(), Qt::Uninitialized);
    char *to = out.data();
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        const short byte = u < 128 ? short(u) : t.fromUnicode[u];
        *to++ = static_cast<char>(byte < 0 ? '?' : byte);
    }
    return out;
}

QString decode(const QByteArray &bytes, Page page)
{
    const Table &t = table(page);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (const char b : bytes)
        *to++ = QChar(t.toUnicode[static_cast<unsigned char>(b)]);
    return out;
}

} // namespace CodePage
