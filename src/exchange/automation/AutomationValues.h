#pragma once

#include <QDBusArgument>
#include <QDBusVariant>
#include <QMetaType>
#include <QString>
#include <QVariant>

// The values of the converter's name/value lists as they travel on the bus. D-Bus has no Null,
// no unset value and no date, so those go as a tagged value, the struct (ss) of a tag and a text:
// ("empty", "") the unset value, ("null", "") Null, ("date", "2026-12-28"), ("datetime",
// "2026-12-28T14:05:00"), ("time", "14:05:00"). A list (a name/value list, its rows, a row of
// field values) is an array of variants (av); texts, numbers, yes/no and bytes go in their own
// D-Bus types (s, i/x/u/t/n/q/y, d, b, ay). Any other value goes as its text.
struct TaggedValue
{
    QString tag;
    QString text;
};
Q_DECLARE_METATYPE(TaggedValue)

QDBusArgument &operator<<(QDBusArgument &argument, const TaggedValue &value);
const QDBusArgument &operator>>(const QDBusArgument &argument, TaggedValue &value);

namespace AutomationValues {

// Registers the tagged value with the bus (done by the service; a client in the program's
// process calls it too).
void registerTypes();
// The value as the bus carries it.
QDBusVariant toBus(const QVariant &value);
// The program's value of what came over the bus: lists as QVariantList, the tagged values as
// an unset QVariant, a null one, QDate, QDateTime or QTime.
QVariant fromBus(const QVariant &value);

} // namespace AutomationValues
