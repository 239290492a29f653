#pragma once

#include "archive/disk/mdlReadWriteConverters.h"

#include <QString>

#include <memory>

class Database;

// What the one-time migration of the old journals takes from the disk
// exchange: opening the database to migrate, its migration mark and the move
// of the box-visibility settings to the migrated column names.
namespace mdlReadWrite {

// Opens the database at path exclusively for writing; a failure is shown with
// caption and gives false.
bool OpenDatabaseForMigration(const QString &path, const QString &caption, std::unique_ptr<Database> &db);
// True when the column Migration2005 of Config holds 1; fieldMissing tells
// that the database has no such column (or could not be read).
bool GetMigrationFlag(Database &db, bool &fieldMissing);
// Moves the current journal's visibility settings from the old column names
// (FieldIn of the migration converters) to the new ones (FieldOut), once.
void MigrateVisibilitySettings(const ConverterMaps &maps);
void MigrateVisibilitySettings(const ConverterMaps &maps, int kind);

} // namespace mdlReadWrite
