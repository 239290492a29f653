#pragma once

#include <QString>

// The folders of the workstation's data, as the settings name them (key
// MAIN\DIR). A non-empty folder carries a trailing "/"; the finance program's
// folder is kept as it is stored.
extern QString gArchiveDir;          // QENBase: the working archive
extern QString gSystemDir;           // QENSystem: system data
extern QString gVrkDir;              // Base: the firms database
extern QString gReferenceDir;        // INFO_QEN: reference classifiers
extern QString gTranspDir;           // TranspBase: transport documents
extern QString gRJPath;              // TNVED: the commodity reference
extern QString gFinanceDir;          // Finance: the finance program
extern QString gDosOlimDir;          // DosOlim: currency-rate files (read, never written)
extern QString gJepDirectory;        // JEP_QEN: the print processor
extern QString gCommonDiskDir;       // CommonQEN: the shared exchange folder
extern QString gExternalArchiveDir;  // ExternalQEN: the external archive
