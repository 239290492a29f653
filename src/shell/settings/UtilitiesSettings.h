#pragma once

#include "foundation/ui/FormOptions.h"
#include "shell/settings/DirectorySettings.h"

#include <QString>

#include <functional>

// The settings held in program-wide variables: read from the settings store at
// start-up, changed by the settings dialog, written back at shutdown and when
// the dialog is confirmed. They hold their defaults until ReadSettings runs.
// Booleans are stored as "1" / "0" and read with the yes/no rule.

// --- Workplace, MAIN\USER ---
// gWorkPlace             "WorkPlace", two characters, "00" by default (foundation/db/AppDatabases.h)
extern QString gCustomCode;      // "CustomCode", the customs post the user works with
extern QString gBorderPointId;   // "BorderPointID"
extern bool gPasswordRequired;   // "Item5": a password is asked at login
extern QString gLoginPassword;   // "Item6": the protected form of the password, never the password

// --- Options, MAIN\QENOptions ---
extern QString gDiskPath;        // "Disk": the disk-exchange folder, kept as stored
extern bool gRoundWeight;
extern bool gStrongFill;
extern bool gCheckFilled;
extern bool gNoWriteWithoutBlankNo;
extern bool gFileNameWithConsignment;
extern bool gFullFileSet;
extern bool gCommonDisk;
extern bool gCopyAsDop;
extern bool gMakeCopy;
extern QString gMakeCopyFolder;
extern bool gAlwaysFillGB18;
extern bool gNtx;
// "Mxr": the delivery place, one of the three choices below.
enum DeliveryPlace : qint32 { DeliveryToCustoms = 0, DeliveryToStore = 1, DeliveryToStoreOwner = 2 };
extern qint32 gDeliveryPlace;
extern bool gUpperCase;
extern bool gReverseUnits;
extern bool gDelivInMdpTo;
extern bool gGtdOutCustoms;
extern bool gOnlyTemplates;
extern bool gProcessFirmsOnUnload;
extern bool gPrintSndrStation;
extern bool gPrintRcvrStation;
extern bool gTrimZeroCode52;
extern bool gFormatG07;
extern qint32 gSymbolsInG07;     // 6 or 7
extern bool gActiveStoresOnly;
extern bool gStoreNumberLetter;
extern bool gFullYear;

// --- Print options, MAIN\ПЕЧАТЬ ---
extern QString gFormatGtd;       // the numeric boxes that are formatted, a "," list
extern bool gPrintG442RegNu;
extern bool gPrintDriverWords;
extern bool gPrint44DriverCardDate;
extern bool gOrder1166;
extern bool gCrossEmptyGoods;
extern bool gPrintBothParties;
extern bool gPrintAddrCountryCode;
extern bool gPrintAddrCountryName;
extern bool gDriversOnExtraSheets;
extern bool gPrint31ContainersDop;
extern bool gPrintCUG22G42;
extern bool gPrintGrntGeneral;
extern QString gPrefixMestIn31;
extern QString gUnpackedCodes;
extern QString gDocCodeSuffix;
extern QString gDocDatePrefix;
extern bool gPrintMissingLinesNumbers;
extern bool gPrintTypeCode40;
extern bool gPrintTypeCodes44;
extern bool gPrint44RowByDocCode;
extern bool gPrint1TranspCount18;

// --- Backups, MAIN\Резервные копии ---
extern bool gAutoReservArc;
extern qint32 gReservArcInterval; // days

// --- External archive, MAIN\ВНЕШНИЙ АРХИВ ---
extern bool gExtArcDeleteOld;
extern bool gExtraFunctions;

// --- Network, MAIN\СЕТЬ ---
extern bool gNetBase;
extern qint32 gUnlockInterval;    // milliseconds
extern bool gMultiUserPrint;

namespace Utilities {

// Reads every setting at start-up, before any database is opened; asks for
// the customs post when none is stored. AutomationStart changes nothing here.
void ReadSettings(bool AutomationStart = false);
void ReadOptions();
// Re-reads the workplace id (MAIN\USER, WorkPlace, "00" by default) into gWorkPlace.
QString ReadWorkPlace();
// Digits of a customs-office code: 5 in years up to 2001, else 8.
int CustomsCodeLength();
// Writes every setting back; each failing step is reported and the next runs.
void SaveSettings();
void SaveOptions();

// The settings dialog hands over a newly typed password: it is protected at
// once and stored by the next SaveOptions when a password is required.
void SetNewLoginPassword(const QString &password);

// The check at login: the typed password against the stored one. A password
// stored in the scrambled form of earlier installations is accepted and
// replaced by its protected form at once.
bool CheckLoginPassword(const QString &typed);

// The declaration form in use (0 the general full form, 1 the simplified 2011
// form; any other value is taken as 0); the documents make their form of it.
qint16 GetActiveTdForm();
void SetActiveTdForm(qint16 form);

// How a text is asked for (the customs post at start-up): an input box unless
// another is set here; the answer is "" on Cancel. Empty restores the box.
using TextQuestion = std::function<QString(const QString &prompt, const QString &initial)>;
void SetTextQuestion(TextQuestion question);

} // namespace Utilities
