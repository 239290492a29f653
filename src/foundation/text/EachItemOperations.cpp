#include "foundation/text/EachItemOperations.h"

#include <QList>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QSequentialIterable>

#include <optional>

namespace EachItemOperations {

namespace {

const QString CollectionMark = QStringLiteral("()");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QObject *objectOf(const QVariant &v)
{
    if (!v.isValid() || !(v.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return v.value<QObject *>();
}

std::optional<QMetaProperty> propertyOf(const QObject *obj, const QString &name)
{
    const QMetaObject *meta = obj->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (sameName(QString::fromLatin1(meta->property(i).name()), name))
            return meta->property(i);
    }
    return std::nullopt;
}

QByteArray dynamicPropertyOf(const QObject *obj, const QString &name)
{
    const auto names = obj->dynamicPropertyNames();
    for (const QByteArray &dynamicName : names) {
        if (sameName(QString::fromUtf8(dynamicName), name))
            return dynamicName;
    }
    return QByteArray();
}

QObject *childOf(const QObject *obj, const QString &name)
{
    const auto children = obj->findChildren<QObject *>();
    for (QObject *child : children) {
        if (sameName(child->objectName(), name))
            return child;
    }
    return nullptr;
}

std::optional<QMetaMethod> methodOf(const QObject *obj, const QString &name, int parameters)
{
    const QMetaObject *meta = obj->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.parameterCount() == parameters && method.methodType() != QMetaMethod::Signal
            && sameName(QString::fromLatin1(method.name()), name))
            return method;
    }
    return std::nullopt;
}

std::optional<QVariant> callGetter(QObject *obj, const QMetaMethod &method)
{
    const QMetaType type = method.returnMetaType();
    if (!type.isValid() || type.id() == QMetaType::Void)
        return std::nullopt;
    QVariant value(type);
    if (!method.invoke(obj, Qt::DirectConnection, QGenericReturnArgument(type.name(), value.data())))
        return std::nullopt;
    return value;
}

std::optional<QVariant> getMember(const QVariant &target, const QString &name)
{
    QObject *obj = objectOf(target);
    if (obj == nullptr || name.isEmpty())
        return std::nullopt;
    if (const auto property = propertyOf(obj, name))
        return property->read(obj);
    if (const QByteArray dynamicName = dynamicPropertyOf(obj, name); !dynamicName.isEmpty())
        return obj->property(dynamicName.constData());
    if (QObject *child = childOf(obj, name))
        return QVariant::fromValue(child);
    if (const auto method = methodOf(obj, name, 0))
        return callGetter(obj, *method);
    return std::nullopt;
}

// A let writes only a member that is there: a missing name never becomes a
// new dynamic property.
bool letMember(const QVariant &target, const QString &name, const QVariant &arg)
{
    QObject *obj = objectOf(target);
    if (obj == nullptr || name.isEmpty())
        return false;
    if (const auto property = propertyOf(obj, name))
        return property->isWritable() && property->write(obj, arg);
    const QByteArray dynamicName = dynamicPropertyOf(obj, name);
    if (dynamicName.isEmpty())
        return false;
    obj->setProperty(dynamicName.constData(), arg);
    return true;
}

bool callMethod(const QVariant &target, const QString &name, const QVariant &arg)
{
    QObject *obj = objectOf(target);
    if (obj == nullptr || name.isEmpty())
        return false;
    const auto method = methodOf(obj, name, 1);
    if (!method)
        return false;
    const QMetaType type = method->parameterMetaType(0);
    if (type.id() == QMetaType::QVariant)
        return method->invoke(obj, Qt::DirectConnection, Q_ARG(QVariant, arg));
    QVariant converted = arg;
    if (!converted.convert(type))
        return false;
    return method->invoke(obj, Qt::DirectConnection, QGenericArgument(type.name(), converted.constData()));
}

QVariant callMember(const QVariant &target, const QString &name, int callType, const QVariant &arg)
{
    switch (callType) {
    case CallGet:
        return getMember(target, name).value_or(QVariant());
    case CallLet:
        letMember(target, name, arg);
        break;
    case CallMethod:
        callMethod(target, name, arg);
        break;
    default:
        break;
    }
    return QVariant();
}

// Object items are held by QPointer, so an item that an earlier call
// destroyed is skipped.
struct Item
{
    QPointer<QObject> object;
    bool isObject = false;
    QVariant value;
};

QList<Item> itemsOf(const QVariant &collection)
{
    QList<Item> items;
    if (QObject *obj = objectOf(collection)) {
        for (QObject *child : obj->children())
            items.append(Item {child, true, QVariant::fromValue(child)});
        return items;
    }
    if (collection.typeId() == QMetaType::QString || collection.typeId() == QMetaType::QByteArray
        || !collection.canConvert<QSequentialIterable>())
        return items;
    const QSequentialIterable iterable = collection.value<QSequentialIterable>();
    for (const QVariant &element : iterable) {
        QObject *object = objectOf(element);
        items.append(Item {object, object != nullptr, element});
    }
    return items;
}

QVariant walk(const QVariant &obj, const QString &path, int callType, const QVariant &arg);

void walkItems(const QVariant &collection, const QString &remainder, int callType, const QVariant &arg)
{
    const QList<Item> items = itemsOf(collection);
    for (const Item &item : items) {
        if (item.isObject && item.object.isNull())
            continue;
        walk(item.value, remainder, callType, arg);
    }
}

QVariant walk(const QVariant &obj, const QString &path, int callType, const QVariant &arg)
{
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return callMember(obj, path, callType, arg);
    const QString step = path.left(dot);
    const QString remainder = path.mid(dot + 1);
    if (step.endsWith(CollectionMark)) {
        const auto collection = step == CollectionMark ? std::optional<QVariant>(obj)
                                                       : getMember(obj, step.chopped(2));
        if (collection)
            walkItems(*collection, remainder, callType, arg);
        return QVariant();
    }
    const auto next = getMember(obj, step);
    return next ? walk(*next, remainder, callType, arg) : QVariant();
}

} // namespace

QVariant ForEachItemPath(const QVariant &obj, const QString &path, int callType, const QVariant &arg)
{
    return walk(obj, path, callType, arg);
}

QVariant ForEachItemPath(QObject *obj, const QString &path, int callType, const QVariant &arg)
{
    return walk(QVariant::fromValue(obj), path, callType, arg);
}

} // namespace EachItemOperations
