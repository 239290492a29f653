#include "foundation/db/JetFunctions.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/JetCall.h"
#include "foundation/db/JetConvert.h"
#include "foundation/db/JetDateFunctions.h"
#include "foundation/db/JetLikePattern.h"
#include "foundation/db/JetNumberFunctions.h"
#include "foundation/db/JetTextFunctions.h"
#include "foundation/text/StringUtilities.h"

#include <QSqlDriver>
#include <QVarLengthArray>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <new>

namespace JetFunctions {
namespace {

void reportFailure(sqlite3_context *context, const char *name, const char *message)
{
    const QByteArray text = QByteArray(name) + ": " + message;
    sqlite3_result_error(context, text.constData(), int(text.size()));
}

void dispatch(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto *entry = static_cast<const JetFunctionEntry *>(sqlite3_user_data(context));
    JetCall call(context, argc, argv);
    try {
        entry->body(call);
    } catch (const JetConvert::Failure &failure) {
        reportFailure(context, entry->jetName, failure.message);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(context);
    }
}

bool registerEntry(sqlite3 *db, const JetFunctionEntry &entry)
{
    const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
    auto *data = const_cast<JetFunctionEntry *>(&entry);
    for (int n = entry.minArgs; n <= entry.maxArgs; ++n) {
        if (sqlite3_create_function_v2(db, entry.sqlName, n, flags, data, dispatch, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
    }
    return true;
}

bool registerFamily(sqlite3 *db, const std::vector<JetFunctionEntry> &entries)
{
    for (const JetFunctionEntry &entry : entries)
        if (!registerEntry(db, entry))
            return false;
    return true;
}

// ---- Like ------------------------------------------------------------------

void deletePattern(void *pattern)
{
    delete static_cast<JetLikePattern *>(pattern);
}

QString textOf(sqlite3_value *value)
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QString::fromUtf8(data, sqlite3_value_bytes(value));
}

// A text value as UTF-16 without taking memory for it: ASCII and two-byte
// sequences (Cyrillic among them) are widened into buffer; any other text is
// decoded into fallback, as QString::fromUtf8 decodes it.
using TextBuffer = QVarLengthArray<char16_t, 256>;
QStringView textView(sqlite3_value *value, TextBuffer &buffer, QString &fallback)
{
    const auto *data = sqlite3_value_text(value);
    const int size = sqlite3_value_bytes(value);
    buffer.resize(size);
    qsizetype out = 0;
    for (int i = 0; i < size; ++i) {
        const unsigned char b = data[i];
        if (b < 0x80) {
            buffer[out++] = b;
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < size && (data[i + 1] & 0xC0) == 0x80) {
            buffer[out++] = char16_t(((b & 0x1F) << 6) | (data[++i] & 0x3F));
        } else {
            fallback = QString::fromUtf8(reinterpret_cast<const char *>(data), size);
            return fallback;
        }
    }
    return QStringView(buffer.constData(), out);
}

// like(pattern, text): the compiled pattern is kept with the statement for
// as long as the pattern stays the same.
void like(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    try {
        auto *pattern = static_cast<JetLikePattern *>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            pattern = new JetLikePattern(textOf(argv[0]));
            sqlite3_set_auxdata(context, 0, pattern, deletePattern);
            pattern = static_cast<JetLikePattern *>(sqlite3_get_auxdata(context, 0));
            if (!pattern)
                return sqlite3_result_error_nomem(context);
        }
        if (!pattern->isValid())
            return reportFailure(context, "Like", "Invalid pattern string");
        TextBuffer buffer;
        QString text;
        const QStringView view = sqlite3_value_type(argv[1]) == SQLITE_TEXT
            ? textView(argv[1], buffer, text)
            : QStringView(text = JetConvert::toText(sqlite3_value_type(argv[1]) == SQLITE_FLOAT
                ? QVariant(sqlite3_value_double(argv[1])) : QVariant(textOf(argv[1]))));
        sqlite3_result_int(context, pattern->matches(view) ? -1 : 0); // Jet's True is -1
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(context);
    }
}

// ---- First and Last --------------------------------------------------------

struct Kept
{
    sqlite3_value *value;
    bool seen;
};

void keepFirst(sqlite3_context *context, int, sqlite3_value **argv)
{
    auto *kept = static_cast<Kept *>(sqlite3_aggregate_context(context, sizeof(Kept)));
    if (!kept)
        return sqlite3_result_error_nomem(context);
    if (kept->seen)
        return;
    kept->value = sqlite3_value_dup(argv[0]);
    kept->seen = true;
    if (!kept->value)
        sqlite3_result_error_nomem(context);
}

void keepLast(sqlite3_context *context, int, sqlite3_value **argv)
{
    auto *kept = static_cast<Kept *>(sqlite3_aggregate_context(context, sizeof(Kept)));
    if (!kept)
        return sqlite3_result_error_nomem(context);
    sqlite3_value_free(kept->value);
    kept->value = sqlite3_value_dup(argv[0]);
    kept->seen = true;
    if (!kept->value)
        sqlite3_result_error_nomem(context);
}

void giveKept(sqlite3_context *context)
{
    auto *kept = static_cast<Kept *>(sqlite3_aggregate_context(context, 0));
    if (!kept || !kept->value)
        return sqlite3_result_null(context);
    sqlite3_result_value(context, kept->value);
    sqlite3_value_free(kept->value);
    kept->value = nullptr;
}

// ---- JETNOCASE -------------------------------------------------------------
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

int compareNoCase(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    auto *pa = static_cast<const unsigned char *>(a);
    auto *pb = static_cast<const unsigned char *>(b);
    return compareFolded(Utf8Text {pa, pa + lengthA}, Utf8Text {pb, pb + lengthB});
}

bool registerSpecials(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function_v2(db, "like", 2, flags, nullptr, like, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, "JET_LIKE", 2, flags, nullptr, like, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, "JET_FIRST", 1, SQLITE_UTF8, nullptr, nullptr, keepFirst, giveKept,
                                      nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, "JET_LAST", 1, SQLITE_UTF8, nullptr, nullptr, keepLast, giveKept,
                                      nullptr) == SQLITE_OK
        && registerTextCollation(db);
}

sqlite3 *handleOf(QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

} // namespace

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
static QString nameKey(int length, const void *text)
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

static int compareNames(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return nameKey(lengthA, a).compare(nameKey(lengthB, b));
}

bool registerTextCollation(sqlite3 *db)
{
    return sqlite3_create_collation_v2(db, DbTypes::textCollation, SQLITE_UTF8, nullptr, compareNoCase, nullptr) == SQLITE_OK
        && sqlite3_create_collation_v2(db, DbTypes::nameCollation, SQLITE_UTF8, nullptr, compareNames, nullptr)
               == SQLITE_OK;
}

bool registerOn(QSqlDatabase &db)
{
    sqlite3 *handle = handleOf(db);
    if (!handle)
        return false;
    return registerFamily(handle, JetTextFunctions::entries())
        && registerFamily(handle, JetNumberFunctions::entries())
        && registerFamily(handle, JetDateFunctions::entries())
        && registerSpecials(handle);
}

} // namespace JetFunctions
