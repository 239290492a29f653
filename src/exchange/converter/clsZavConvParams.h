#pragma once

#include <QString>
#include <QVariant>

// Reads values from a converter name/value list by a path of names joined by "/".
class clsZavConvParams
{
public:
    void setParams(const QVariant &Params) { m_params = Params; }
    QVariant Params() const { return m_params; }
    // The value at the path (the last row of a name wins, names compared
    // exactly); Empty when a step finds nothing or meets no list.
    QVariant GetParam(const QString &ParamName) const;

private:
    QVariant m_params;
};
