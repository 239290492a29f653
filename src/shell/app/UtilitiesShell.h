#pragma once

#include "foundation/ui/FileDialogSeam.h"
#include "shell/settings/VrkExchangeFileNames.h"
#include "shell/settings/clsCustProgVer.h"

#include <QMainWindow>
#include <QString>
#include <QVariant>

class Database;
class QMainWindow;
class TDBGrid;
struct DataControl;
class QWidget;
class Recordset;

// Small services of the shell that the other parts of the program call.
namespace Utilities {

// Main window and dialogs.
QMainWindow *GetMainForm();
QWidget *MainWindowHandle();
// The shared open dialog of the program.
FileDialogSeam::OpenRequest &GetCommonDialog();
// The load event of the small dialogs calls it; it does nothing.
void InitDialogForm(QWidget *Form, int Option = 0);
Database *ArchiveDatabase();
// The archive number as the print engine gets it: unchanged.
QString FormatNd(const QString &Text);
bool ReturnFalse(const QVariant &ignored = QVariant());
bool MainWindowShown();

// The folder of the distribution files with a trailing "/"; "" when it does not exist.
QString DistributionDirectory();

// Settings writes whose failure is reported with the value in the place text
// (the value of a secret name is never shown).
bool PutRegistryStringReported(quint32 Root, const QString &Key, const QString &Name, const QString &Value,
                               bool Create = true, bool Report = false);
bool PutCurrentRegistryStringReported(const QString &Name, const QString &Value, bool Create = true,
                                      bool Report = false);

// True when the recordset has no current record (none, or a deleted one).
bool IsRecordMissing(Recordset *rs);
// The first Folder/Base + 00..99 + "." + Ext that does not exist; when all
// do, the 99th is deleted and its path given. "" when the user gives up.
QString FreeNumberedFileName(const QString &Folder, const QString &Base, const QString &Ext = QStringLiteral("TMP"));
// Deletes the lock files of the archive folder; failures are ignored.
void DeleteArchiveLockFiles();
// The columns of a viewed DBF file captioned from the system database's
// translations of that file's fields; failures are dropped.
void TranslateGridCaptions(TDBGrid &Grid, DataControl &Data, const QString &FileName);
// After a run of the database-update program: 1 updated, 4 run it again,
// 2 leave the program, 0 go on.
int AskAfterDatabaseUpdate();

// The declaration product.
bool IsVrkRunning();
inline constexpr double kVrkStartWaitSeconds = 30.0;
// Starts the product and waits until it is ready; False when it cannot be
// started or is not ready within the wait.
bool StartVrkAndWait(double waitSeconds = kVrkStartWaitSeconds);

} // namespace Utilities
