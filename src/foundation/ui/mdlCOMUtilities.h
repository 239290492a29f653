#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Automation objects by class name: the running instance, or a new one made
// by the factory that the serving program registered.
namespace mdlCOMUtilities {

using ClassFactory = std::function<QObject *()>;

// The running instance of ProgID, or nothing. It belongs to its program.
QObject *GetObjectExt(const QString &ProgID);

// GetObjectExt, and when nothing runs a new instance, which belongs to the
// caller; when no program serves ProgID the failure is reported with the
// place "CreateObjectExt " + ProgID and the result is nothing.
QObject *CreateObjectExt(const QString &ProgID);

// A program serving ProgID registers how to make a new instance; an empty
// factory removes it. ProgID compares without regard to case.
void RegisterClassFactory(const QString &ProgID, ClassFactory factory);

} // namespace mdlCOMUtilities
