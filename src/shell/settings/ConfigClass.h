#pragma once

#include "foundation/ui/FormOptions.h"

#include <QString>

#include <array>

// The configuration object: typed access to the settings that are read or
// written one at a time. There is one configuration for the whole run, reached
// under the class's own name (ConfigClass::AlwaysUpCase()). Every property opens
// its key, reads or writes one value and closes the key again; only the four
// fields below are held in memory. A getter whose value is missing or cannot be
// read gives its default; a setter writes at once, creating the key.
//
// Keys are below the program's root "Software\ZAV\QEN\"; the declaration
// product's settings (marked VRK) below "Software\ZAV\VRK\" are only read.
class ConfigClass
{
public:
    static constexpr int kColorCount = 11;
    using Palette = std::array<qint32, kColorCount>;

    // The built-in palette of the document forms, entries 0 to 10; values with
    // the top bit set name a system colour.
    static constexpr Palette BuiltInColors = {
        0x00E1FFFF, qint32(0x80000008), qint32(0x80000005), qint32(0x80000008), 0x00C0E0FF, qint32(0x80000008),
        0x00C0FFC0, qint32(0x80000008), 0x00E0F0F0, 0x008080FF, qint32(0x80000008),
    };
    // The registry value of each palette entry under MAIN\VIEW.
    static const std::array<const char *, kColorCount> ColorValueNames;

    // --- Held in memory ---
    // The reminder about F5 tables is shown while this is True (never stored).
    static inline bool DoWarnUserAboutTableF5 = true;
    // The user's palette is in force; MAIN\VIEW "UsersColors".
    static inline bool isUsersColors = false;
    static inline Palette UsersColors = BuiltInColors;
    // Font step of the document forms; MAIN\VIEW "Scale".
    static inline qint32 &UserScale = gUserScale;

    static constexpr int USER_SCALE_MIN = -2;
    static constexpr int USER_SCALE_MAX = 10;
    // From the screen width: 10 from 1600 pixels, 6 from 1280, 4 from 1024, else 0.
    static int UserScaleDefault();

    static void setDefaultColors();
    static void SetUserColor(int Index, qint32 lColor);
    static void ReadInterfaceConfig();
    static void SaveInterfaceConfig();

    // --- MAIN\QENOptions ---
    static bool AlwaysUpCase();
    static void AlwaysUpCase(bool value);
    // "Орган назначения таможня": box 53 holds the customs house (true, the default) or the post.
    static bool DestinationIsCustomsHouse();
    static void DestinationIsCustomsHouse(bool value);

    // --- MAIN\ВАЛЮТА ---
    static bool IsAutoAddingCurrency();
    static bool IsValDateFromName();
    static bool isReadValuta();
    // The rouble codes: "643" unless the stored code is one of "643,810";
    // the checked code is written back.
    static QString sRubCode1();
    static QString sRubCode2();

    // --- The declaration product's settings (VRK) ---
    static qint16 WeightDopEdId();
    static bool SWRound46();
    static bool AskAboutEnginePower();
    static bool EnginePowerIn();
    static bool IsNetBase();
    static qint16 FreeLocksInterval();

    static constexpr bool IsPK915() { return false; }

    // --- Outside classifier of stations, "Внешние справочники\gd_stan.dbf" ---
    static bool GdstanOuterRenewOnStart();
    static void GdstanOuterRenewOnStart(bool value);
    static QString GdstanOuterPath();
    static void GdstanOuterPath(const QString &value);
    static QString GdstanOuterCrc();
    static void GdstanOuterCrc(const QString &value);

    // --- Railway documents ---
    static qint32 TrainDocId();
    static void TrainDocId(qint32 value);
    static qint32 TrainVagonId();
    static void TrainVagonId(qint32 value);
    static bool AddStationInfoAfterAddr();
    static void AddStationInfoAfterAddr(bool value);
    static bool AddCountryInfoBeforeName();
    static void AddCountryInfoBeforeName(bool value);
    static bool InvoiceNumToTdecl44();
    static void InvoiceNumToTdecl44(bool value);
    static bool SmgsPackageName();
    static void SmgsPackageName(bool value);

    static bool PrintVinIn44();
    static void PrintVinIn44(bool value);
    static bool ModeAskResultFileTitle();
    static void ModeAskResultFileTitle(bool value);
    static bool CustomsXml();
    static void CustomsXml(bool value);
    // Always True; the stored value is written but read by nothing.
    static constexpr bool CU2011() { return true; }
    static void CU2011(bool value);
    static bool EdStartOnStartup();
    static void EdStartOnStartup(bool value);

    static QString sOGRN() { return QString(); }
    static QString sBrokerRegN() { return QString(); }
    static QString sBrokerRegD() { return QString(); }
    static QString sBrokerKPP() { return QString(); }
    static QString sBrokerCode() { return QString(); }
    static QString sBrokerDate() { return QString(); }

    // The backup folder of the archive; by default BACKUP/ in the data folder.
    static QString ReservHomeDirectory();
    static void ReservHomeDirectory(const QString &value);
    // The day of the last successful backup of the archive, as written (dd.mm.yy).
    static QString LastBackupText();
    static void LastBackupText(const QString &value);

    static bool DeclG312DisableExtTextBox();
    static void DeclG312DisableExtTextBox(bool value);

    ConfigClass() = delete;
};
