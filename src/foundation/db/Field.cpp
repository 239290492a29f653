/*
 * Looks a column name up once, at construction, and from then on reaches the recordset through the
 * stored position. The descriptive getters fall back to empty, zero or false when that position
 * does not hold, while reading or writing a value raises failure 3265 instead.
 */
#include "foundation/db/Field.h"

#include "foundation/db/DbFailure.h"
#include "foundation/db/Recordset.h"

Field::Field(Recordset &recordset, const QString &name) : m_rs(&recordset), m_index(recordset.fieldIndex(name))
{
}

bool Field::isValid() const
{
    // Tested against the recordset's current column count on each call, not just once at
    // construction.
    return m_rs && m_index >= 0 && m_index < m_rs->fieldCount();
}

QString Field::name() const
{
    return isValid() ? m_rs->fieldInfo(m_index).name : QString();
}

int Field::type() const
{
    return isValid() ? m_rs->fieldInfo(m_index).type : 0;
}

int Field::size() const
{
    return isValid() ? m_rs->fieldInfo(m_index).size : 0;
}

bool Field::isAutoIncrement() const
{
    return isValid() && m_rs->fieldInfo(m_index).autoIncrement;
}

QVariant Field::defaultValue() const
{
    return isValid() ? m_rs->fieldInfo(m_index).defaultValue : QVariant();
}

QVariant Field::value() const
{
    if (!isValid()) {
        DbFailure::raise(3265, QStringLiteral("Элемент не найден в этой коллекции."));
        return QVariant();
    }
    return m_rs->value(m_index);
}

bool Field::setValue(const QVariant &value) const
{
    // The return after raise keeps a bad position from reaching the recordset.
    if (!isValid()) {
        DbFailure::raise(3265, QStringLiteral("Элемент не найден в этой коллекции."));
        return false;
    }
    return m_rs->setValue(m_index, value);
}
