#pragma once

#include "archive/chooser/clsExtendedSearch.h"

#include <QList>
#include <QString>
#include <QVariantList>

class Database;

// What the extended search asks of the window that opens it (the journal
// chooser): the database and the sections to search, and what to do with
// each match.
class ExtendedSearchHost
{
public:
    virtual ~ExtendedSearchHost() = default;

    // Sets the database searched and fills the sections (both may stay empty).
    virtual void InitExtendedSearch(Database *&DBSearch, QList<clsExtendedSearch> &Tables) = 0;
    // Called for every match: the table and field where the text was found,
    // the field's value as text and the values of the section's returned
    // fields, in the order of its RetFieldNames (Null where a value is Null).
    virtual void OnExtendedSearchMatchFound(const QString &sTableName, const QString &sFieldName,
                                            const QString &sFieldValue, const QVariantList &vRetFieldValues) = 0;
};
