/*
 * Implements Jet's text functions as handlers that read their arguments from a JetCall and write
 * one result back into it; entries() lists them with their names and argument counts. Where a
 * handler takes both numbers and texts, it checks the numbers first, so a negative count is an
 * error even beside a Null text. Texts are then read through plain(), or through sqliteText() for
 * upper and lower. Bad arguments go to JetConvert::fail, and the code after such a call relies on
 * it not returning.
 */
#include "foundation/db/JetTextFunctions.h"

#include "foundation/db/JetConvert.h"
#include "foundation/db/JetFormat.h"
#include "foundation/text/CodePage.h"

namespace JetTextFunctions {
namespace {

using JetConvert::fail;

// The text of an argument: a text as it is stored, a number as CStr writes it.
QString plain(const JetCall &c, int i)
{
    // Each caller deals with Null before coming here, so this needs no answer for it.
    const QVariant v = c.value(i);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return JetConvert::toText(v);
}

// A count of characters: whole, not negative.
qsizetype length(const JetCall &c, int i)
{
    const qint64 n = c.integer(i);
    if (n < 0)
        fail(JetConvert::kInvalidCall);
    return qsizetype(n);
}

// Jet's compare argument: 0 binary, 1 text, 2 database (text). Text is the default.
Qt::CaseSensitivity compareMode(const JetCall &c, int i)
{
    if (!c.has(i))
        return Qt::CaseInsensitive;
    const qint64 mode = c.integer(i);
    if (mode < 0 || mode > 2)
        fail(JetConvert::kInvalidCall);
    return mode == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void mid(JetCall &c)
{
    const qint64 start = c.integer(1);
    if (start < 1)
        fail(JetConvert::kInvalidCall);
    // QString::mid takes -1 as "up to the end", which is the meaning of an omitted count.
    const qsizetype count = c.has(2) ? length(c, 2) : -1;
    if (c.isNull(0))
        return c.setNull();
    const QString s = plain(c, 0);
    // Jet counts from 1 and QString from 0: Mid('abcd', 2, 2) becomes mid(1, 2), which is 'bc'. A
    // start past the end gives an empty text, decided before the cast to qsizetype.
    c.setText(start > s.size() ? QString() : s.mid(qsizetype(start - 1), count));
}

void left(JetCall &c)
{
    const qsizetype n = length(c, 1);
    if (c.isNull(0))
        return c.setNull();
    // A count larger than the text returns all of it, so only negative counts need refusing;
    // right() works the same way.
    c.setText(plain(c, 0).left(n));
}

void right(JetCall &c)
{
    const qsizetype n = length(c, 1);
    if (c.isNull(0))
        return c.setNull();
    c.setText(plain(c, 0).right(n));
}

void len(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setInteger(plain(c, 0).size());
}

void ucase(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(plain(c, 0).toUpper());
}

void lcase(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(plain(c, 0).toLower());
}

// Strips plain spaces only; tabs and other white space stay. The two indexes close in on the kept
// part: for '  a ' from becomes 2 and to becomes 3, leaving 'a'. Comparing them with each other
// stops both loops on a text made only of spaces, which ends up empty.
QString trimmed(const QString &s, bool front, bool back)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (front && from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (back && to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

void trimBoth(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(trimmed(plain(c, 0), true, true));
}

void trimLeft(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(trimmed(plain(c, 0), true, false));
}

void trimRight(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(trimmed(plain(c, 0), false, true));
}

// InStr([start,] s1, s2[, compare]): 1-based position, 0 when absent.
void instr(JetCall &c)
{
    // Three arguments mean that the first is the start, not that the last is a compare mode. The
    // compare mode is read at index 3, so it can be given only together with a start.
    const bool withStart = c.count() >= 3;
    const int first = withStart ? 1 : 0;
    const qint64 start = withStart ? c.integer(0) : 1;
    if (start < 1)
        fail(JetConvert::kInvalidCall);
    const Qt::CaseSensitivity cs = compareMode(c, 3);
    if (c.isNull(first) || c.isNull(first + 1))
        return c.setNull();
    const QString hay = plain(c, first);
    const QString needle = plain(c, first + 1);
    // This also answers 0 for an empty text, even when the text sought is empty too.
    if (start > hay.size())
        return c.setInteger(0);
    // Adding 1 turns a 0-based index into a Jet position and the -1 of a failed search into 0.
    // InStr(3, 'abcabc', 'b') searches from index 2, finds index 4 and returns 5.
    c.setInteger(hay.indexOf(needle, qsizetype(start - 1), cs) + 1);
}

void space(JetCall &c)
{
    const qsizetype n = length(c, 0);
    // Checked before the text is built, so a huge count fails without allocating it.
    if (n > JetConvert::kMaxBuiltText)
        fail(JetConvert::kOutOfStringSpace);
    c.setText(QString(n, QLatin1Char(' ')));
}

void asc(JetCall &c)
{
    // Null is an error here, not a Null result, and an empty text has no first character to read.
    if (c.isNull(0))
        fail(JetConvert::kInvalidNull);
    const QString s = plain(c, 0);
    if (s.isEmpty())
        fail(JetConvert::kInvalidCall);
    c.setInteger(CodePage::ansiCode(s.front()));
}

void chr(JetCall &c)
{
    const qint64 code = c.integer(0);
    if (code < 0 || code > 255)
        fail(JetConvert::kInvalidCall);
    c.setText(QString(CodePage::ansiChar(int(code))));
}

void strcomp(JetCall &c)
{
    const Qt::CaseSensitivity cs = compareMode(c, 2);
    if (c.isNull(0) || c.isNull(1))
        return c.setNull();
    c.setInteger(JetConvert::compareText(plain(c, 0), plain(c, 1), cs == Qt::CaseInsensitive));
}

// Replace(s, find, repl[, start[, count[, compare]]]): the text from start on,
// with at most count (-1: every) occurrences of find replaced.
void replace(JetCall &c)
{
    const qint64 start = c.has(3) ? c.integer(3) : 1;
    const qint64 limit = c.has(4) ? c.integer(4) : -1;
    if (start < 1 || limit < -1)
        fail(JetConvert::kInvalidCall);
    const Qt::CaseSensitivity cs = compareMode(c, 5);
    if (c.isNull(0) || c.isNull(1) || c.isNull(2))
        return c.setNull();
    // The part before start is dropped from the result, not copied: Replace('abcabc', 'b', 'x', 3)
    // works on 'cabc' and returns 'caxc'.
    const QString s = plain(c, 0).mid(qsizetype(start - 1));
    const QString find = plain(c, 1);
    const QString repl = plain(c, 2);
    // An empty search text would match at the same place forever, since from would never advance.
    if (find.isEmpty())
        return c.setText(s);
    QString out;
    qsizetype from = 0;
    for (qint64 done = 0; limit < 0 || done < limit; ++done) {
        const qsizetype at = s.indexOf(find, from, cs);
        if (at < 0)
            break;
        out += QStringView(s).mid(from, at - from);
        out += repl;
        // The search resumes in the source after the match, so inserted text is never searched,
        // even if it contains find.
        from = at + find.size();
        // Only growth is limited: a source already above the limit may still have parts replaced
        // as long as the result is no longer than it.
        if (out.size() > JetConvert::kMaxBuiltText && out.size() > s.size())
            fail(JetConvert::kOutOfStringSpace);
    }
    out += QStringView(s).mid(from);
    c.setText(out);
}

void format(JetCall &c)
{
    // A Null pattern counts as an empty one, while a Null value is handed on for JetFormat to
    // decide.
    const QString pattern = c.isNull(1) ? QString() : plain(c, 1);
    c.setValue(JetFormat::format(c.value(0), pattern));
}

// The & operator: Null is an empty text; Null only when every operand is Null.
void concat(JetCall &c)
{
    QString out;
    // Cleared by the first operand that is not Null, so 'a' & Null gives 'a', and an empty text
    // still counts as a value.
    bool allNull = true;
    for (int i = 0; i < c.count(); ++i) {
        if (c.isNull(i))
            continue;
        allNull = false;
        out += JetConvert::toText(c.value(i));
    }
    if (allNull)
        return c.setNull();
    c.setText(out);
}

QString sqliteText(const JetCall &c)
{
    // The text must be fetched before the byte count, because fetching it may convert the value to
    // UTF-8 and change its length. Null has no text pointer, so callers test for it first.
    const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(c.raw(0)));
    return QString::fromUtf8(data, sqlite3_value_bytes(c.raw(0)));
}

void upper(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(sqliteText(c).toUpper());
}

void lower(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(sqliteText(c).toLower());
}

} // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. The two numbers are the least and greatest argument counts and must agree with the
// indexes the handler reads; -1 leaves the count open, as concat loops over whatever it gets.
const std::vector<JetFunctionEntry> &entries()
{
    static const std::vector<JetFunctionEntry> list = {
        {"JET_MID", "Mid", 2, 3, true, mid},
        {"JET_LEFT", "Left", 2, 2, true, left},
        {"JET_RIGHT", "Right", 2, 2, true, right},
        {"JET_LEN", "Len", 1, 1, true, len},
        {"JET_UCASE", "UCase", 1, 1, true, ucase},
        {"JET_LCASE", "LCase", 1, 1, true, lcase},
        {"JET_TRIM", "Trim", 1, 1, true, trimBoth},
        {"JET_LTRIM", "LTrim", 1, 1, true, trimLeft},
        {"JET_RTRIM", "RTrim", 1, 1, true, trimRight},
        {"JET_INSTR", "InStr", 2, 4, true, instr},
        {"JET_SPACE", "Space", 1, 1, true, space},
        {"JET_ASC", "Asc", 1, 1, true, asc},
        {"JET_CHR", "Chr", 1, 1, true, chr},
        {"JET_STRCOMP", "StrComp", 2, 3, true, strcomp},
        {"JET_REPLACE", "Replace", 3, 6, true, replace},
        {"JET_FORMAT", "Format", 1, 2, true, format},
        {"JET_CONCAT", "&", -1, -1, true, concat},
        {"upper", "upper", 1, 1, true, upper},
        {"lower", "lower", 1, 1, true, lower},
    };
    return list;
}

} // namespace JetTextFunctions
