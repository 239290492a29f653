/*
 * Installs the Jet SQL functions, Like, the First and Last aggregates and the text collations on
 * an open SQLite connection. registerOn() takes the raw handle from the Qt driver and registers
 * three tables of entries, whose calls run through dispatch(), and then the specials, which have
 * callbacks of their own. State that must last from row to row is held by SQLite: the compiled
 * pattern as auxiliary data, the kept value in the aggregate context. Registration belongs to one
 * connection, so a newly opened one needs its own call.
 */
#include "foundation/db/JetFunctions.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/JetCall.h"
#include "foundation/db/JetConvert.h"
#include "foundation/db/JetDateFunctions.h"
#include "foundation/db/JetLikePattern.h"
#include "foundation/db/JetNumberFunctions.h"
#include "foundation/db/JetTextFunctions.h"
#include "foundation/db/TextCollation.h"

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

// The shared callback for the table entries; the user data set by registerEntry tells which one
// was called. Exceptions must not unwind through SQLite's C code, so the failures caught here
// become SQL errors.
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
    // SQLite may reuse the result of a deterministic function for equal arguments, so an entry
    // that reads the clock must not carry the flag.
    const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
    // SQLite keeps this pointer for later calls, so the entry must stay at its address as long as
    // the connection can use it. The cast fits the API's void pointer; dispatch reads the entry as
    // const.
    auto *data = const_cast<JetFunctionEntry *>(&entry);
    // Registers one overload per argument count, which leaves it to SQLite to reject calls with
    // another count.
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
    // The text has to be fetched before the byte count, since the fetch may convert the value and
    // change its size.
    const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QString::fromUtf8(data, sqlite3_value_bytes(value));
}

// A text value as UTF-16 without taking memory for it: ASCII and two-byte
// sequences (Cyrillic among them) are widened into buffer; any other text is
// decoded into fallback, as QString::fromUtf8 decodes it.
using TextBuffer = QVarLengthArray<char16_t, 256>;
// The result points into buffer or fallback, so both must outlive it.
QStringView textView(sqlite3_value *value, TextBuffer &buffer, QString &fallback)
{
    const auto *data = sqlite3_value_text(value);
    const int size = sqlite3_value_bytes(value);
    // A UTF-16 unit comes from at least one byte, so size units are enough. Up to 256 bytes fit
    // the buffer's own storage.
    buffer.resize(size);
    qsizetype out = 0;
    for (int i = 0; i < size; ++i) {
        const unsigned char b = data[i];
        if (b < 0x80) {
            buffer[out++] = b;
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < size && (data[i + 1] & 0xC0) == 0x80) {
            // Я is D0 AF: 0x10 << 6 gives 0x400, and 0x2F added gives 0x42F. Lead bytes C0 and C1
            // are left out above because they occur only in overlong forms.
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
    // SQLite turns x LIKE y into like(y, x), so the pattern comes first.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    try {
        auto *pattern = static_cast<JetLikePattern *>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            pattern = new JetLikePattern(textOf(argv[0]));
            sqlite3_set_auxdata(context, 0, pattern, deletePattern);
            // SQLite owns the pattern from here and may delete it at once, for example when memory
            // is short, so the local pointer must be fetched again before use.
            pattern = static_cast<JetLikePattern *>(sqlite3_get_auxdata(context, 0));
            if (!pattern)
                return sqlite3_result_error_nomem(context);
        }
        if (!pattern->isValid())
            return reportFailure(context, "Like", "Invalid pattern string");
        TextBuffer buffer;
        QString text;
        // Stored text takes the quick path. Floats go through JetConvert::toText to get its number
        // form instead of SQLite's. The assignment to text keeps the string alive, as a view of a
        // temporary would dangle.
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
    // Tests seen and not the value, so a Null in the first row is the answer and is not passed
    // over.
    if (kept->seen)
        return;
    // The argument is valid only during this call, hence the copy. A copy of an SQL Null is still
    // an object; a null pointer means memory ran out.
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
    // Does nothing on the first row, where the pointer is still null.
    sqlite3_value_free(kept->value);
    kept->value = sqlite3_value_dup(argv[0]);
    kept->seen = true;
    if (!kept->value)
        sqlite3_result_error_nomem(context);
}

void giveKept(sqlite3_context *context)
{
    // Size 0 asks for the existing memory without creating it. It is null when no row was stepped,
    // and the empty group gives Null.
    auto *kept = static_cast<Kept *>(sqlite3_aggregate_context(context, 0));
    if (!kept || !kept->value)
        return sqlite3_result_null(context);
    sqlite3_result_value(context, kept->value);
    // sqlite3_result_value has made its own copy by now, so the kept one can go.
    sqlite3_value_free(kept->value);
    kept->value = nullptr;
}

bool registerSpecials(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Replaces the two-argument like behind the LIKE operator on this connection. The aggregates
    // lack the deterministic flag; their result depends on the order in which rows arrive.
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
    // The type name is checked before the cast below, since another driver's handle would be read
    // as a wrong pointer. The connection still belongs to the driver and must not be closed here.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

} // namespace

// SQLite stores indexes in collation order, so a change to either comparison makes existing
// indexes that use it need a rebuild.
bool registerTextCollation(sqlite3 *db)
{
    return sqlite3_create_collation_v2(db, DbTypes::textCollation, SQLITE_UTF8, nullptr, TextCollation::compareUtf8,
                                       nullptr)
            == SQLITE_OK
        && sqlite3_create_collation_v2(db, DbTypes::nameCollation, SQLITE_UTF8, nullptr, TextCollation::compareNames,
                                       nullptr)
            == SQLITE_OK;
}

int compareTexts(QStringView a, QStringView b) { return TextCollation::compareTexts(a, b); }
quint32 hashText(QStringView text) { return TextCollation::hashText(text); }

// Stops at the first failure and returns false; functions registered before it stay on the
// connection.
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
