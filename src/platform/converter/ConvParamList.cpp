/*
 * Reads and edits nested name/value lists held in plain QVariants, with every read starting from a
 * shape check so that a malformed value acts as an empty result. Path functions take one name at a
 * time and rely on the single-level lookup or on recursion. Edits build a new list and assign it
 * back at each level, since a QVariant's inner list is a copy.
 */
#include "platform/converter/ConvParamList.h"

#include <QStringList>

namespace ConvList {
namespace {

bool isRow(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList && value.toList().size() == 2;
}

} // namespace

QVariant row(const QString &name, const QVariant &value)
{
    return QVariantList{name, value};
}

bool isList(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantList)
        return false;
    for (const QVariant &element : value.toList())
        if (!isRow(element))
            return false;
    return true;
}

int count(const QVariant &list)
{
    // Zero for anything that is not a list of rows, so the bounds checks in nameAt and valueAt
    // also reject wrong types.
    return isList(list) ? int(list.toList().size()) : 0;
}

QString nameAt(const QVariant &list, int index)
{
    return index >= 0 && index < count(list) ? list.toList().at(index).toList().at(0).toString() : QString();
}

QVariant valueAt(const QVariant &list, int index)
{
    return index >= 0 && index < count(list) ? list.toList().at(index).toList().at(1) : QVariant();
}

QVariant value(const QVariant &list, const QString &name)
{
    QVariant found;
    if (!isList(list))
        return found;
    // No early return: a later duplicate overrides an earlier one, whereas valueNoCase stops at
    // its first match.
    for (const QVariant &element : list.toList()) {
        const QVariantList r = element.toList();
        if (r.at(0).typeId() == QMetaType::QString ? r.at(0).toString() == name : r.at(0) == QVariant(name))
            found = r.at(1);
    }
    return found;
}

QVariant valueNoCase(const QVariant &list, const QString &name)
{
    if (!isList(list))
        return QVariant();
    for (const QVariant &element : list.toList()) {
        const QVariantList r = element.toList();
        if (r.at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            return r.at(1);
    }
    return QVariant();
}

QVariant atPath(const QVariant &list, const QString &path)
{
    QVariant current = list;
    // Empty parts are kept here, so "a/" looks for a row with an empty name inside "a".
    for (const QString &part : path.split(QLatin1Char('/'))) {
        if (!isList(current))
            return QVariant();
        current = value(current, part);
    }
    return current;
}

void setAtPath(QVariant &list, const QString &path, const QVariant &newValue)
{
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    // A value on the way that is not a list is dropped and replaced by a new list.
    QVariantList rows = isList(list) ? list.toList() : QVariantList();
    const QString first = parts.takeFirst();
    int at = -1;
    // Searching from the end picks the duplicate that value() would read, so a set is visible to
    // the next get.
    for (int i = int(rows.size()) - 1; i >= 0 && at < 0; --i)
        if (rows.at(i).toList().at(0).toString() == first)
            at = i;
    // With "a/b" and 5 on an empty list, inner starts Empty, the recursive call turns it into
    // (("b", 5)), and the row ("a", (("b", 5))) is appended.
    QVariant inner = parts.isEmpty() ? newValue : (at >= 0 ? rows.at(at).toList().at(1) : QVariant());
    if (!parts.isEmpty())
        setAtPath(inner, parts.join(QLatin1Char('/')), newValue);
    if (at >= 0)
        rows[at] = row(first, inner);
    else
        rows.append(row(first, inner));
    list = rows;
}

} // namespace ConvList

void ConvParamList::Set(const QString &nameOrPath, const QVariant &value)
{
    ConvList::setAtPath(m_list, nameOrPath, value);
}

void ConvParamList::Clear()
{
    m_list = QVariantList();
}
