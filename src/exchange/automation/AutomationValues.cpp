/*
 * Converts the program's values to what D-Bus can carry and back. toBus chooses a tagged value, a
 * list or a plain type by the type of the QVariant; fromBus peels off wrappers until it reaches
 * one of these. Both call themselves for list elements, so nested lists convert at any depth.
 */
#include "exchange/automation/AutomationValues.h"

#include <QDBusMetaType>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariantList>

QDBusArgument &operator<<(QDBusArgument &argument, const TaggedValue &value)
{
    // The fields must be written in the order operator>> reads them, tag before text.
    argument.beginStructure();
    argument << value.tag << value.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, TaggedValue &value)
{
    argument.beginStructure();
    argument >> value.tag >> value.text;
    argument.endStructure();
    return argument;
}

namespace AutomationValues {

namespace {

const QString kEmpty = QStringLiteral("empty");
const QString kNull = QStringLiteral("null");
const QString kDate = QStringLiteral("date");
const QString kDateTime = QStringLiteral("datetime");
const QString kTime = QStringLiteral("time");

QVariant tagged(const QString &tag, const QString &text = QString())
{
    return QVariant::fromValue(TaggedValue {tag, text});
}

QVariant fromTag(const TaggedValue &value)
{
    // A null QVariant that still has a type: toBus sends it as "null" again, whereas a QVariant
    // without a type would go as "empty".
    if (value.tag == kNull)
        return QVariant(QMetaType::fromType<QString>());
    // Text that does not parse gives an invalid date, not an unset value.
    if (value.tag == kDate)
        return QDate::fromString(value.text, Qt::ISODate);
    if (value.tag == kDateTime)
        return QDateTime::fromString(value.text, Qt::ISODateWithMs);
    if (value.tag == kTime)
        return QTime::fromString(value.text, Qt::ISODateWithMs);
    return QVariant(); // "empty", and a tag this program does not know
}

QVariant listToBus(const QVariantList &list)
{
    QVariantList items;
    items.reserve(list.size());
    for (const QVariant &item : list)
        items << toBus(item).variant(); // each element of the av is a variant of its own already
    return items;
}

// Handles values that QtDBus hands over still undecoded. A structure is read as a tag and a text,
// so no other structure may be sent here.
QVariant argumentFromBus(const QDBusArgument &argument)
{
    switch (argument.currentType()) {
    case QDBusArgument::StructureType: {
        TaggedValue value;
        argument >> value;
        return fromTag(value);
    }
    case QDBusArgument::ArrayType: {
        QVariantList items;
        argument.beginArray();
        // asVariant also moves on to the next element, which is what ends the loop.
        while (!argument.atEnd())
            items << fromBus(argument.asVariant());
        argument.endArray();
        return items;
    }
    default: // a variant or a plain value inside the argument
        return fromBus(argument.asVariant());
    }
}

} // namespace

void registerTypes()
{
    qDBusRegisterMetaType<TaggedValue>();
}

QDBusVariant toBus(const QVariant &value)
{
    // An unset QVariant is null as well, so this test must come before the one for Null.
    if (!value.isValid())
        return QDBusVariant(tagged(kEmpty));
    if (value.isNull())
        return QDBusVariant(tagged(kNull));
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QDBusVariant(tagged(kDate, value.toDate().toString(Qt::ISODate)));
    case QMetaType::QDateTime:
        return QDBusVariant(tagged(kDateTime, value.toDateTime().toString(Qt::ISODateWithMs)));
    case QMetaType::QTime:
        return QDBusVariant(tagged(kTime, value.toTime().toString(Qt::ISODateWithMs)));
    // A string list travels as an array of variants too, so it comes back as a QVariantList.
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QDBusVariant(listToBus(value.toList()));
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return QDBusVariant(value);
    // D-Bus has no single-precision type, so a float is widened to double.
    case QMetaType::Float:
        return QDBusVariant(value.toDouble());
    default:
        // A value with no text form goes as unset, so its content is lost.
        return QDBusVariant(value.canConvert<QString>() ? QVariant(value.toString()) : tagged(kEmpty));
    }
}

QVariant fromBus(const QVariant &value)
{
    const int type = value.userType();
    // Unwrapping repeats: a variant holding a list of variants is opened level by level.
    if (type == qMetaTypeId<QDBusVariant>())
        return fromBus(value.value<QDBusVariant>().variant());
    if (type == qMetaTypeId<QDBusArgument>())
        return argumentFromBus(value.value<QDBusArgument>());
    if (type == qMetaTypeId<TaggedValue>())
        return fromTag(value.value<TaggedValue>());
    if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        QVariantList items;
        for (const QVariant &item : value.toList())
            items << fromBus(item);
        return items;
    }
    return value;
}

} // namespace AutomationValues
