#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Field types, values and their stored form.
//
// Type codes are those of the Jet engine's DataTypeEnum, so every rule that
// names a type by number works unchanged. A value is a QVariant: an invalid
// QVariant is "unset" (no value at all), a valid one that isNull() is the
// database's Null, anything else a value.
namespace DbTypes {

enum Type {
    Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6, Double = 7,
    Date = 8, Text = 10, Memo = 12, Char = 18, Numeric = 19, Decimal = 20, Float = 21,
};

// What the program knows of a column.
struct FieldInfo
{
    QString name;
    int type = Text;
    int size = 0;              // characters of a text column; bytes of a number
    bool autoIncrement = false;
    bool required = false;
    QVariant defaultValue;     // unset when the column has none
    QString table;             // the table the column comes from, when known
};

// The column of a declared type: VARCHAR(50) -> Text 50, TEXT -> Memo,
// BOOLEAN -> Boolean, DATETIME -> Date, DOUBLE -> Double ...
FieldInfo fromDeclaredType(const QString &name, const QString &declaredType);

// A column of this declared type holds text (a type left out holds any value,
// texts among them).
bool holdsText(const QString &declaredType);
// The collation of every text column: texts compare and sort without regard
// to case, Cyrillic included.
inline constexpr const char *textCollation = "JETNOCASE";
// The collation of the firms' name indexes: names compare as the same when
// they differ only in case, blanks and punctuation ("ООО «Ромашка»" and
// "ооо ромашка" are one firm).
inline constexpr const char *nameCollation = "FIRMNAME";
// The declared type with the text collation added for a text column:
// "VARCHAR(50)" -> "VARCHAR(50) COLLATE JETNOCASE", "DOUBLE" -> "DOUBLE".
QString withTextCollation(const QString &declaredType);

// Byte size of the number types, as the engine gives it.
int numberSize(int type);

QVariant null();
inline bool isUnset(const QVariant &v) { return !v.isValid(); }
inline bool isNull(const QVariant &v) { return v.isValid() && v.isNull(); }
inline bool isNullOrUnset(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Dates are stored as text 'yyyy-MM-dd HH:mm:ss'.
QString storedDate(const QDateTime &value);
QDateTime dateFromStored(const QString &text);

// A stored value read back as a value of the column's type.
QVariant fromStored(const QVariant &stored, int type);
// A value turned into its stored form (Booleans -1/0, dates as text).
QVariant toStored(const QVariant &value);

} // namespace DbTypes
