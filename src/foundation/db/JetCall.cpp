/*
 * Carries values between SQLite's argument and result slots and QVariant, leaving the conversion
 * rules to JetConvert. The typed readers start from value(), so a null or missing argument reaches
 * the converter as an empty QVariant and fails there. Results go back through the setters.
 */
#include "foundation/db/JetCall.h"

#include "foundation/db/JetConvert.h"

#include <QByteArray>

#include <cmath>
#include <limits>

JetCall::JetCall(sqlite3_context *context, int argc, sqlite3_value **argv)
    : m_context(context), m_argc(argc), m_argv(argv)
{
}

bool JetCall::isNull(int i) const
{
    // A missing optional argument counts as null. has() checks the upper bound only, so i must not
    // be negative.
    return !has(i) || sqlite3_value_type(m_argv[i]) == SQLITE_NULL;
}

bool JetCall::anyNull() const
{
    for (int i = 0; i < m_argc; ++i)
        if (isNull(i))
            return true;
    return false;
}

QVariant JetCall::value(int i) const
{
    if (!has(i))
        return QVariant();
    sqlite3_value *v = m_argv[i];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        // The text is fetched before its byte count, because fetching it can convert the value and
        // change its length.
        const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return QVariant(QString::fromUtf8(data, sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_value_blob(v));
        return QVariant(QByteArray(data, sqlite3_value_bytes(v)));
    }
    default:
        return QVariant();
    }
}

QString JetCall::text(int i) const
{
    return JetConvert::toText(value(i));
}

double JetCall::number(int i) const
{
    return JetConvert::toNumber(value(i));
}

qint64 JetCall::integer(int i) const
{
    // Going through number() lets a text such as "2,5" in; it rounds half to even and gives 2.
    return JetConvert::toInteger(number(i), std::numeric_limits<qint32>::min(),
                                 std::numeric_limits<qint32>::max());
}

void JetCall::setNull()
{
    sqlite3_result_null(m_context);
}

void JetCall::setText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // utf8 dies with this call, so SQLITE_TRANSIENT has SQLite take its own copy.
    sqlite3_result_text64(m_context, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

void JetCall::setInteger(qint64 value)
{
    sqlite3_result_int64(m_context, value);
}

void JetCall::setReal(double value)
{
    // SQLite would turn a NaN result into NULL; failing here reports an overflow instead.
    if (!std::isfinite(value))
        JetConvert::fail(JetConvert::kOverflow);
    sqlite3_result_double(m_context, value);
}

void JetCall::setValue(const QVariant &value)
{
    // Null goes first because a null QVariant can still carry a type id that matches a branch
    // below.
    if (value.isNull())
        setNull();
    else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        setInteger(value.toLongLong());
    else if (value.typeId() == QMetaType::Double)
        setReal(value.toDouble());
    else if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        sqlite3_result_blob64(m_context, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    } else
        setText(value.toString());
}
