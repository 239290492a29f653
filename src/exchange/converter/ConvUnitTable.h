#pragma once

#include "exchange/converter/ConvTableSchema.h"
#include "exchange/converter/clsXMLConverterService.h"
#include "foundation/db/Recordset.h"

#include <QList>
#include <QPair>
#include <QVariantMap>

// A table's structure as the unit reads it, once for a transfer.
struct clsXMLConverterService::Shape
{
    QString name;                      // as the database spells it
    QList<DbTypes::FieldInfo> columns; // in table order
    bool structureRead = false;        // keys and relations
    QStringList keyFields;
    bool keyUnique = false;
    QList<ConvTableSchema::Relation> relations;
};

// One open table of the converter unit: its rows under the filters set so
// far (values bound), and the record last written, whose values the tables
// opened above it take their keys from.
struct clsXMLConverterService::Table
{
    std::shared_ptr<Shape> shape;
    QString name;                             // as the database spells it
    QList<DbTypes::FieldInfo> columns;        // in table order
    QList<QPair<QString, QVariant>> filter;   // column, value
    // The rows under the filter, read once the reader asks for them (a table
    // only written to is never read).
    std::unique_ptr<Recordset> rows;
    int columnIndex(const QString &column) const;
    QStringList needKeyFields;                // key values handed back by UpdateRow
    std::unique_ptr<Recordset> written;       // positioned on the record saved last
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
