#pragma once

#include <QString>

class QComboBox;
class TDBGrid;
class clsCustProgVer;
struct DataControl;

// The version tables of the customs programs' file formats in the system
// database (XML_VERSIONS, DOST_VERSIONS, KALININGRAD_VERSIONS,
// GtdOut_Versions_Valid) and the four version objects made from them at
// start-up. Every look-up reads gSystemDb; a table that cannot be read gives
// the default (or an empty title) without a message, except FillVersionCombo.
namespace QENAndVRKUtils {

// Makes the four global version objects when missing and initialises them;
// unless AutomationStart, each then changes to the actual version (which may
// ask the user) and saves its active version.
void InitCustProgVersions(bool AutomationStart);

// Saves the active versions of gCustVerDost, gCustVerGtdOut,
// gCustVerKaliningrad and gCustVerXml, making a missing object first.
void SaveCustProgVersions();

// The version object that governs a journal's export: the XML album for the
// declarations and TIR carnets (0-3, 5-8) in XML, else the DBF format, which
// also serves the destination journals (9, 10, 14); the goods-export program
// for 11 once the DBF format is 450 or later; the Kaliningrad program for 15;
// none for any other kind.
clsCustProgVer *GetCustProgVer(int DocId, bool XmlSelected);

// Fills Combo with the titles with date of the table's rows ordered by
// FMT_DATE. False when the system database is not open (Combo disabled), when
// the table cannot be read (a warning, Combo disabled) or has no rows.
bool FillVersionCombo(QComboBox *Combo, const QString &FormatTable);

// VER_TMPL of the first row (stored order) whose DEFAULT_FROM is not after
// today, else of the first row; Default for an empty or unreadable table.
QString GetDefaultVerTmpl(const QString &FormatTable, const QString &Default);

// VER_TMPL of the newest numbered row that is not newer than VersionName
// ("major.minor.revision"). Versions are ordered as number triples, so 2.10.0
// is newer than 2.9.5 and 5.2.1 is older than 5.3.0. Default when no row fits
// or the name is not three whole numbers.
QString GetCompatibleVerTmpl(const QString &FormatTable, const QString &VersionName, const QString &Default,
                             bool bWithDate);

// The highest VER_TMPL of the table in the database's text order; Default
// when the table has none or cannot be read.
QString GetMaxVerTmpl(const QString &FormatTable, const QString &Default);

// Title of the row whose VER_TMPL equals VerTmpl (any letter case); "" when none.
QString GetVerTmplTitle(const QString &FormatTable, const QString &VerTmpl, bool bWithDate);

// VER_TMPL of the first row by ID descending whose title equals VersionTitle
// (any letter case); Default when none.
QString FindVerTmplByName(const QString &FormatTable, const QString &VersionTitle, const QString &Default,
                          bool bWithDate);

// Name ("major.minor.revision" or VER_NAME) and date (dd.mm.yyyy: FMT_DATE of a
// numbered row, else VER_DATE) of the row of VerTmpl; both empty when none.
void ReadVersionRecord(const QString &FormatTable, QString &Name, QString &Date, const QString &VerTmpl);

// True when the table has a row whose VER_TMPL equals VerTmpl (any letter case).
bool HasVerTmpl(const QString &FormatTable, const QString &VerTmpl);

// True when the program runs from its development folder: the program
// folder's path holds "PRG_32" (any letter case), or the folder holds the
// program's project file (its executable's name with the extension ".pro").
bool IsDevelopmentRun();

// The name under which a customs file's columns are translated: DOBL01 to
// DOBL04 share DOBL, PMTT6 is PRIL6, MGDS6 is PGDS6; any other name as it is.
QString NormalizeDiskFileName(const QString &Name);

// Captions the grid's columns from ARM_TI_Translation of the system
// database: each column of the data control's recordset becomes its name in
// capitals followed by " (" + its meaning + ")" when the file (FileName up to
// its first ".", normalised) has a translation of it, else its name in
// capitals. A file without translations leaves the grid as it is.
void SetGridCaptionsFromTranslation(DataControl &Data, TDBGrid &Grid, const QString &FileName);

} // namespace QENAndVRKUtils
