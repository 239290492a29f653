#include "foundation/db/DbTypes.h"

#include <QRegularExpression>

namespace DbTypes {

namespace {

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

FieldInfo fromDeclaredType(const QString &name, const QString &declaredType)
{
    static const QRegularExpression shape(QStringLiteral("^\\s*([A-Za-z]+)\\s*(?:\\(\\s*(\\d+)[^)]*\\))?"));
    FieldInfo info;
    info.name = name;
    const auto m = shape.match(declaredType);
    const QString word = m.captured(1).toUpper();
    info.type = Text;
    for (const DeclaredName &d : declaredNames) {
        if (word == QLatin1String(d.word)) {
            info.type = d.type;
            break;
        }
    }
    if (info.type == Memo && !m.captured(2).isEmpty())
        info.type = Text; // TEXT(n) is a sized text
    if (info.type == Text || info.type == Char)
        info.size = m.captured(2).isEmpty() ? 255 : m.captured(2).toInt();
    else if (info.type != Memo)
        info.size = numberSize(info.type);
    return info;
}

QVariant null()
{
    return QVariant(QMetaType::fromType<std::nullptr_t>());
}

QString storedDate(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime dateFromStored(const QString &text)
{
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
