#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// Applies a member call to every item of nested collections along a dotted
// member path, such as "().WrapText" on a list of columns or
// "GridClassif.Columns().FetchStyle" on a form.
//
// A member of an object is, by its name without regard to letter case: a
// property (declared or dynamic), else a child object of that object name,
// else an invokable method without arguments whose value is read. A step that
// ends in "()" names a collection: the object itself for "()", else the value
// of the member. The items of a collection are the elements of a list value,
// or the direct children of an object.
namespace EachItemOperations {

enum CallType { CallMethod = 1, CallGet = 2, CallLet = 4 };

// The value read for CallGet on a plain path; Empty otherwise. Any failure
// ends the walk quietly where it happens (that call gives Empty), so an item
// without the member is skipped and the walk goes on with the next one.
QVariant ForEachItemPath(const QVariant &obj, const QString &path, int callType,
                         const QVariant &arg = QVariant());
QVariant ForEachItemPath(QObject *obj, const QString &path, int callType,
                         const QVariant &arg = QVariant());

} // namespace EachItemOperations
