#pragma once

#include "platform/tools/ZavToolsLibrary.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The program's link to the maker's tools library: the splash, the about box,
// program lookup, checksums, automatic updates, update orders, support
// requests and the news viewer. The library is loaded on first use and kept
// until Terminate. Members that report show the loading messages; when the
// library cannot be loaded every member does nothing and gives False, "" or 0
// (AutoRenewEx -1). AutoRenewIsSet and SetAutoRenew work on the settings
// files alone.
class clsZAVTools
{
public:
    enum class LoadStatus { Loaded, Missing, Failed };
    struct LoadResult
    {
        LoadStatus status = LoadStatus::Missing;
        std::unique_ptr<ZavToolsLibrary> library;
    };
    using Loader = std::function<LoadResult()>;
    using ShowDocumentProc = ZavToolsLibrary::ShowDocumentProc;

    static const quint32 DefaultNewsColor; // RGB(190, 196, 222)

    clsZAVTools() = default;
    ~clsZAVTools();
    clsZAVTools(const clsZAVTools &) = delete;
    clsZAVTools &operator=(const clsZAVTools &) = delete;

    // How the library is loaded; an empty loader: the library of this system.
    static void setLoader(Loader loader);

    void Terminate();
    bool ShowSplash();
    bool SplashProgress(qint16 iProgress);
    bool SplashStatus(const QString &sStatus);
    bool HideSplash();
    // "6.84", with IncludeVerDate "6.84 от 23.12.2015" when SETUP.INI of the
    // program folder gives a valid VersionDate under sProgName (set to the
    // upper-cased program name when empty).
    QString AppVersionInfo(bool IncludeVerDate, bool IncludeExtVerInfo, bool ExtVerInfoBriefFormat,
                           QString &sProgName);
    bool ShowAbout(QString sProgTitle = QString(), QString sVersion = QString(), QString sYears = QString(),
                   QString sDevelopers = QString());
    // The program's folder with a trailing "/"; "" when not found.
    QString FindProgram_(const QString &sProgram);
    bool AutoRenewIsSet(const QString &sProgram, bool bEnsureSetOnFirstCheck);
    bool SetAutoRenew(const QString &sProgram, bool bAutoRenewState);
    bool AutoRenewSetup(bool bExtended, const QString &sProgram);
    bool AutoRenew(const QString &sProgramPath);
    qint32 AutoRenewEx(const QString &sProgramPath, qint32 lFlags);
    quint32 CRC32(const QString &sFile);
    bool OrderRenew(const QString &sProgramPath);
    bool ViewRtfFileEx(const QString &sFileName, const QString &sCaption, bool &bHideMessage, bool bOEMtoANSI,
                       std::optional<quint32> vColor = std::nullopt, ShowDocumentProc TShowDocumentProc = {});
    bool SupportRequest(const QString &sFilesList, quint32 lColor);

    bool IsLoaded() const { return m_library != nullptr; }
    bool SplashShown() const { return m_splashShown; }
    ZavToolsLibrary *Library() const { return m_library.get(); }

private:
    bool Load(bool reports);

    std::unique_ptr<ZavToolsLibrary> m_library;
    bool m_splashShown = false;
};

// The program's one instance.
clsZAVTools &ZAVTools();
