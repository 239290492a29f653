#pragma once

// The start-up and the form files of the print folder.
namespace mdlJEP {

// The start-up step: makes gReports on the print folder setting.
void InitPrintEngine();
// Releases gReports (shutdown).
void FreePrintEngine();
// Opens entry index's form in the engine's form adjustment.
void AdjustReportForm(int index);
// Restores entry index's form file from the distribution, with a backup.
void RestoreReportForm(int index);
// Restores every form file from the distribution, with a backup.
void RestorePrintFiles();

} // namespace mdlJEP
