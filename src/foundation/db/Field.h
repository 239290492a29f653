/*
 * Pairs a column position with a pointer to a recordset that it does not own, so a Field is cheap
 * to copy but must not be used after that recordset is gone.
 */
#pragma once

#include "foundation/db/DbTypes.h"

#include <QString>
#include <QVariant>

class Recordset;

// One field of a recordset's current record, as the field-value helpers take it.
class Field
{
public:
    Field() = default;
    Field(Recordset *recordset, int index) : m_rs(recordset), m_index(index) {}
    Field(Recordset &recordset, const QString &name);

    bool isValid() const;
    Recordset *recordset() const { return m_rs; }
    int index() const { return m_index; }
    QString name() const;
    int type() const;
    int size() const;
    bool isAutoIncrement() const;
    QVariant defaultValue() const;
    QVariant value() const;
    bool setValue(const QVariant &value) const;

private:
    Recordset *m_rs = nullptr;
    // -1 means no column, so a default-built Field fails isValid().
    int m_index = -1;
};
