#pragma once

#include "foundation/db/Recordset.h"

#include <QString>

#include <memory>

class Database;

// A form's data source: the database, the SQL text of its records and the
// recordset opened from it. The record operations read and replace the
// recordset; the form's grid and bound boxes show whatever it holds.
struct DataControl
{
    Database *database = nullptr;
    QString recordSource;
    std::unique_ptr<Recordset> recordset;
};
