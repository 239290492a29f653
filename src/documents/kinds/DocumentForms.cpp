/*
 * Keeps one map from class names to factories and another to the shared form instances. Both are
 * function-local statics, built on the first call, so forms can register at any point of the
 * start-up.
 */
#include "documents/kinds/DocumentForms.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace DocumentForms {

namespace {

QHash<QString, Factory> &factories()
{
    static QHash<QString, Factory> map;
    return map;
}

QHash<QString, QPointer<QWidget>> &instances()
{
    static QHash<QString, QPointer<QWidget>> map;
    return map;
}

} // namespace

void Register(const QString &className, Factory factory)
{
    if (factory)
        factories().insert(className, std::move(factory));
    else
        factories().remove(className);
}

bool IsRegistered(const QString &className) { return factories().contains(className); }

QWidget *Create(const QString &className)
{
    const auto it = factories().constFind(className);
    if (it == factories().constEnd())
        return nullptr;
    QWidget *form = (*it)();
    if (form && form->objectName().isEmpty())
        form->setObjectName(className);
    return form;
}

QWidget *Instance(const QString &className)
{
    // The QPointer becomes null when its widget is deleted, so the next call makes the form again;
    // a failed creation is also retried.
    QPointer<QWidget> &held = instances()[className];
    if (!held)
        held = Create(className);
    return held.data();
}

} // namespace DocumentForms
