/*
 * Looks up a section's returned fields by a position counted from 1, and tests a field name
 * against the comma-separated exclusion list, ignoring case and blanks around each listed name.
 */
#include "archive/chooser/clsExtendedSearch.h"

QString clsExtendedSearch::RetFieldNames(int index) const
{
    if (index < 1 || index > m_retFieldNames.size())
        return QString();
    return m_retFieldNames.at(index - 1);
}

bool clsExtendedSearch::IsExcluded(const QString &fieldName) const
{
    // An empty item in the list, as in "A,,B", would otherwise match an empty name.
    if (fieldName.isEmpty())
        return false;
    const QStringList names = FieldNamesToExclude.split(QLatin1Char(','));
    for (const QString &name : names)
        if (name.trimmed().compare(fieldName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
