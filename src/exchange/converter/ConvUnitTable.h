#pragma once

#include "exchange/converter/clsXMLConverterService.h"
#include "foundation/db/Recordset.h"

#include <QList>
#include <QPair>
#include <QVariantMap>

// One open table of the converter unit: its rows under the filters set so
// far (values bound), and the record last written, whose values the tables
// opened above it take their keys from.
struct clsXMLConverterService::Table
{
    QString name;                             // as the database spells it
    QList<QPair<QString, QVariant>> filter;   // column, value
    std::unique_ptr<Recordset> rows;
    QStringList needKeyFields;                // key values handed back by UpdateRow
    QVariantMap written;                      // the saved record, by column name in upper case
};

// The key fields of a row being written and their values.
struct clsXMLConverterService::Keys
{
    QStringList fields;
    QList<int> positions;  // of each field among the table's fields, -1 when missing
    QVariantList values;
    bool unique = false;   // the key names one row at most
    bool complete() const;
};
