#include "foundation/db/DbTypes.h"

#include <QFileInfo>
#include <QHash>

#include <optional>

namespace DbTypes {

namespace {

// Without TZ the C library reads /etc/localtime again for every local date it
// converts (each QDateTime of a stored date); naming the file once lets it
// keep the zone it has read. Done when the program loads, before any thread.
const bool localZoneNamed = [] {
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    return true;
}();

struct DeclaredName
{
    const char *word;
    int type;
};

const DeclaredName declaredNames[] = {
    {"BOOLEAN", Boolean}, {"BIT", Boolean}, {"YESNO", Boolean}, {"LOGICAL", Boolean},
    {"BYTE", Byte}, {"TINYINT", Byte},
    {"SMALLINT", Integer}, {"SHORT", Integer},
    {"INTEGER", Long}, {"INT", Long}, {"LONG", Long}, {"COUNTER", Long}, {"AUTOINCREMENT", Long},
    {"BIGINT", Double},
    {"CURRENCY", Currency}, {"MONEY", Currency},
    {"SINGLE", Single}, {"REAL", Single},
    {"DOUBLE", Double}, {"FLOAT", Double},
    {"DATETIME", Date}, {"DATE", Date}, {"TIMESTAMP", Date},
    {"VARCHAR", Text}, {"NVARCHAR", Text}, {"CHAR", Char}, {"NCHAR", Char},
    {"TEXT", Memo}, {"LONGTEXT", Memo}, {"CLOB", Memo},
    {"NUMERIC", Numeric}, {"DECIMAL", Decimal},
};

void putDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

// The number of `width` digits at `from`, or -1.
int digitsAt(const QString &text, int from, int width)
{
    int value = 0;
    for (int i = from; i < from + width; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The stored form exactly as this layer writes it, read without the general
// date parser (which is slow); anything else is left to that parser.
std::optional<QDateTime> canonicalDate(const QString &text)
{
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' '
        || text.at(13) != u':' || text.at(16) != u':')
        return std::nullopt;
    const int parts[] = {digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2),
                         digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2)};
    for (int p : parts)
        if (p < 0)
            return std::nullopt;
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime dt(date, time);
    if (!dt.isValid() || dt.date() != date || dt.time() != time)
        return std::nullopt; // a local time that does not exist: the parser decides
    return dt;
}

} // namespace

int numberSize(int type)
{
    switch (type) {
    case Boolean: case Byte: return 1;
    case Integer: return 2;
    case Long: case Single: return 4;
    case Currency: case Double: case Date: return 8;
    case Decimal: case Numeric: return 16;
    default: return 0;
    }
}

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r'); // tab, line feed, vertical tab, form feed, return
}

qsizetype skipWhile(QStringView text, qsizetype at, bool (*keep)(QChar))
{
    while (at < text.size() && keep(text[at]))
        ++at;
    return at;
}

bool isLatinLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The type word of a declaration and the size in brackets after it, if any: "VARCHAR ( 30 )" gives
// VARCHAR and 30, "DECIMAL(10,2)" DECIMAL and 10, "VARCHAR(30" only VARCHAR. Blanks before, between
// and inside are passed over; a declaration that starts with no Latin letter has neither.
void declarationParts(QStringView text, QString &word, QString &size)
{
    const qsizetype start = skipWhile(text, 0, isBlank);
    const qsizetype end = skipWhile(text, start, isLatinLetter);
    if (end == start)
        return;
    word = text.sliced(start, end - start).toString().toUpper();
    qsizetype at = skipWhile(text, end, isBlank);
    if (at >= text.size() || text[at] != u'(')
        return;
    const qsizetype digits = skipWhile(text, at + 1, isBlank);
    at = skipWhile(text, digits, isDigit);
    if (at > digits && text.indexOf(u')', at) >= 0)
        size = text.sliced(digits, at - digits).toString();
}

FieldInfo typeOfDeclaration(const QString &declaredType)
{
    FieldInfo info;
    QString word;
    QString size;
    declarationParts(declaredType, word, size);
    info.type = Text;
    for (const DeclaredName &d : declaredNames) {
        if (word == QLatin1String(d.word)) {
            info.type = d.type;
            break;
        }
    }
    if (info.type == Memo && !size.isEmpty())
        info.type = Text; // TEXT(n) is a sized text
    if (info.type == Text || info.type == Char)
        info.size = size.isEmpty() ? 255 : size.toInt();
    else if (info.type != Memo)
        info.size = numberSize(info.type);
    return info;
}

} // namespace

FieldInfo fromDeclaredType(const QString &name, const QString &declaredType)
{
    // Every recordset opened asks for each of its columns; the few declared
    // types of a schema are read once.
    thread_local QHash<QString, FieldInfo> known;
    if (const auto it = known.constFind(declaredType); it != known.constEnd()) {
        FieldInfo info = *it;
        info.name = name;
        return info;
    }
    FieldInfo info = typeOfDeclaration(declaredType);
    if (known.size() < 1024)
        known.insert(declaredType, info);
    info.name = name;
    return info;
}

bool holdsText(const QString &declaredType)
{
    const int type = typeOfDeclaration(declaredType).type;
    return type == Text || type == Memo || type == Char;
}

QString withTextCollation(const QString &declaredType)
{
    if (!holdsText(declaredType) || declaredType.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive))
        return declaredType;
    const QString collate = QStringLiteral("COLLATE ") + QLatin1String(textCollation);
    return declaredType.trimmed().isEmpty() ? collate : declaredType + QLatin1Char(' ') + collate;
}

QVariant null()
{
    return QVariant(QMetaType::fromType<std::nullptr_t>());
}

QString storedDate(const QDateTime &value)
{
    if (value.isValid()) {
        const QDate d = value.date();
        const QTime t = value.time();
        if (d.year() >= 1 && d.year() <= 9999) {
            char out[20];
            putDigits(out, d.year(), 4);
            out[4] = '-';
            putDigits(out + 5, d.month(), 2);
            out[7] = '-';
            putDigits(out + 8, d.day(), 2);
            out[10] = ' ';
            putDigits(out + 11, t.hour(), 2);
            out[13] = ':';
            putDigits(out + 14, t.minute(), 2);
            out[16] = ':';
            putDigits(out + 17, t.second(), 2);
            return QString::fromLatin1(out, 19);
        }
    }
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime dateFromStored(const QString &text)
{
    if (const auto fast = canonicalDate(text))
        return *fast;
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt;
}

QVariant fromStored(const QVariant &stored, int type)
{
    if (!stored.isValid() || stored.isNull())
        return null();
    switch (type) {
    case Boolean:
        return stored.toLongLong() != 0;
    case Byte: case Integer: case Long:
        return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toInt());
    case Currency: case Single: case Double: case Numeric: case Decimal: case Float:
        return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toDouble());
    case Date: {
        if (stored.typeId() != QMetaType::QString)
            return stored;
        const QDateTime dt = dateFromStored(stored.toString());
        return dt.isValid() ? QVariant(dt) : stored;
    }
    default:
        return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toString());
    }
}

QVariant toStored(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return null();
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? -1 : 0;
    case QMetaType::QDateTime: return storedDate(value.toDateTime());
    case QMetaType::QDate: return storedDate(QDateTime(value.toDate(), QTime(0, 0)));
    default: return value;
    }
}

} // namespace DbTypes
