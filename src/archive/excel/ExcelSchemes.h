#pragma once

#include "archive/excel/ExcelLinks.h"

#include <QString>
#include <QStringList>

class clsRegistry;

// The named link sets of the Excel copy, kept per target table in the settings:
// "CONV\<table>\<scheme>" holds one value per linked field, the linked sheet
// columns joined with ",".
namespace ExcelCopy {

// "CONV\" + table (+ "\" + scheme) below the program's key.
QString SchemesKey(const QString &table);
QString SchemeKey(const QString &table, const QString &scheme);

// A scheme or table name must stay one key of the settings: "\" or "/" would name
// another key, and an empty name none.
bool IsValidKeyName(const QString &name);

// Settings of the old form (the links directly under "CONV\<table>", beside
// DatabaseName) become a scheme named after the workbook's base name, or
// "Схема 1"; done once, then NewFormatApplied is set.
void ConvertSettingsToNewFormat(clsRegistry &registry);

// The schemes of the table, empty names skipped.
QStringList SchemeNames(clsRegistry &registry, const QString &table);

// The links of the scheme read into the entries (each field's column list from its value);
// without the scheme's key every list is emptied.
void LoadScheme(clsRegistry &registry, const QString &table, const QString &scheme, ExcelLinks &links);

// Writes the scheme afresh: one value per field with links.
bool SaveScheme(clsRegistry &registry, const QString &table, const QString &scheme, const ExcelLinks &links);

QString LastScheme(clsRegistry &registry, const QString &table);
void SetLastScheme(clsRegistry &registry, const QString &table, const QString &scheme);

// The workbook chosen last (CONV value DataBaseName).
QString LastWorkbook(clsRegistry &registry);
void SetLastWorkbook(clsRegistry &registry, const QString &path);

// The name proposed for a new scheme: sheet + "_" + workbook base name, with "_2" ... "_10"
// added while the name is taken.
QString ProposedSchemeName(const QString &sheet, const QString &workbook, const QStringList &taken);

} // namespace ExcelCopy
