#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// The name/value lists in which the program and the converter pass
// parameters and results: a QVariantList of rows, each row a QVariantList of
// two elements, a name (text) and a value (a number, a text, a unit, or again
// a name/value list). A path of names joined by "/" names the value reached
// by taking the value of the row of the first name, in it the value of the
// row of the second name, and so on. Empty is an unset QVariant.
namespace ConvList {

// One row, as a QVariant, so that a row appended to a list stays one element.
QVariant row(const QString &name, const QVariant &value);
// A list of rows of two (an empty QVariantList counts too).
bool isList(const QVariant &value);
int count(const QVariant &list);
QString nameAt(const QVariant &list, int index);
QVariant valueAt(const QVariant &list, int index);
// The value of the last row of exactly that name; Empty when none or not a list.
QVariant value(const QVariant &list, const QString &name);
// The value of the first row whose name equals the name without regard to case.
QVariant valueNoCase(const QVariant &list, const QString &name);
// The value at the path; Empty when a step finds nothing or is no list.
QVariant atPath(const QVariant &list, const QString &path);
// Sets the value at the path, making the lists on the way; a row of the same
// name is replaced. Empty names in the path (a trailing "/") are skipped.
void setAtPath(QVariant &list, const QString &path, const QVariant &value);

} // namespace ConvList

// The converter's parameter list object: set by name or "/" path, clear, and
// get the whole list.
class ConvParamList
{
public:
    void Set(const QString &nameOrPath, const QVariant &value);
    void Clear();
    QVariant Get() const { return m_list; }

private:
    QVariant m_list = QVariantList();
};
