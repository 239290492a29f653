#pragma once

#include <QString>
#include <QStringList>

// One table that the extended search walks (a section): where its rows are,
// how they are ordered and restricted to the kind, which fields it passes
// over and which fields a match returns.
class clsExtendedSearch
{
public:
    QString Name;                // table name
    QString Dsc;                 // section name shown to the user
    QString DocName;             // short document name before the number ("ТД"), or empty
    QString ParentName;          // a section with a parent is searched with its parent
    QString OrderBy;             // ORDER BY column list (the key column)
    QString Where;               // condition restricting the rows to the kind
    QString FieldNamesToExclude; // comma-separated names of fields not searched

    // The fields whose values are returned with a match, in this order.
    void InitRetFieldNames(const QStringList &vRetFieldNames) { m_retFieldNames = vRetFieldNames; }
    qint16 RetFieldsCount() const { return qint16(m_retFieldNames.size()); }
    // The index-th name counted from 1; empty outside 1 .. RetFieldsCount().
    QString RetFieldNames(int index) const;

    // Whether the field is one of FieldNamesToExclude (without regard to case).
    bool IsExcluded(const QString &fieldName) const;

private:
    QStringList m_retFieldNames;
};
