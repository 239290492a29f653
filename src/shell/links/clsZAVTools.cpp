/*
 * Wraps a tools library behind methods that load it when they need it. Those methods go through
 * Load, which keeps the library in m_library for later calls, and Terminate hides the splash and
 * lets the library go. m_splashShown records whether a splash may be on screen, so hiding never
 * loads the library for nothing. The version text and the automatic update switch are instead
 * worked out from INI files in program folders. ZAVTools gives the one shared instance.
 */
#include "shell/links/clsZAVTools.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/system/AppFolders.h"
#include "foundation/system/Clock.h"
#include "foundation/system/ProgramTitle.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "platform/tools/LocalZavTools.h"
#include "shell/settings/mdlZAVTools.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QVersionNumber>

namespace {

// This name appears only in the messages; the loader decides what is really loaded.
const char *const kLibraryFile = "ZAVTOOLS.DLL";
const char *const kAutoRenewSection = "AutoRenew";
const quint32 kAboutFlags = 0x8000000A;

clsZAVTools::Loader &loader()
{
    // A static inside the function is made on first use, so setLoader works however early it is
    // called. It starts empty, which makes Load fall back to loadLocal.
    static clsZAVTools::Loader value;
    return value;
}

clsZAVTools::LoadResult loadLocal()
{
    return {clsZAVTools::LoadStatus::Loaded, std::make_unique<LocalZavTools>()};
}

// A file of a program folder, found whatever the case of its name; the plain
// name in that folder when there is none.
QString folderFile(const QString &folder, const QString &name)
{
    const QString found = zavUtilities::FindFileNoCase(folder, name);
    return found.isEmpty() ? zavUtilities::EnsureTrailingBackslash(folder) + name : found;
}

QString ownVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(ZILMOR_VERSION) : version;
}

QString executableName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper();
}

} // namespace

// Red sits in the lowest byte and blue in the third: 190 + 196 * 256 + 222 * 65536 = 14599358, or
// 0xDEC4BE.
const quint32 clsZAVTools::DefaultNewsColor = 190 | (196 << 8) | (222 << 16);

clsZAVTools::~clsZAVTools()
{
    // The shared instance is a static and may be destroyed after the application object. The
    // library is then not asked to hide a splash; m_library still deletes it as a member.
    if (QCoreApplication::instance())
        Terminate();
}

void clsZAVTools::setLoader(Loader value)
{
    loader() = std::move(value);
}

bool clsZAVTools::Load(bool reports)
{
    // A failure is not remembered, so the next call runs the loader again. A result marked Loaded
    // but without a library counts as a load error.
    if (!m_library) {
        LoadResult result = loader() ? loader()() : loadLocal();
        if (result.status == LoadStatus::Loaded && result.library)
            m_library = std::move(result.library);
        else if (reports && result.status == LoadStatus::Missing)
            MsgBox(QStringLiteral("Не найден файл ") + QLatin1String(kLibraryFile), MessageSeam::Critical);
        else if (reports)
            MsgBox(QStringLiteral("Ошибка при загрузке библиотеки ") + QLatin1String(kLibraryFile),
                   MessageSeam::Critical);
    }
    if (!m_library)
        return false;
    // The handle is reset on each successful Load, also when the library was already there.
    m_library->ZavSetApplicationHandle(nullptr);
    return true;
}

void clsZAVTools::Terminate()
{
    // The splash goes first because hiding it needs the library that is released below.
    HideSplash();
    if (!m_library)
        return;
    m_library->ZavSetApplicationHandle(nullptr);
    m_library.reset();
}

bool clsZAVTools::ShowSplash()
{
    if (!Load(true))
        return false;
    m_library->ZavSplashShow(ProgramTitle(), 1, -1);
    m_splashShown = true;
    return true;
}

bool clsZAVTools::SplashProgress(qint16 iProgress)
{
    if (!Load(false))
        return false;
    m_library->ZavSplashProgress(iProgress);
    // Progress and status calls set the flag as well, so HideSplash also works when ShowSplash was
    // never called.
    m_splashShown = true;
    return true;
}

bool clsZAVTools::SplashStatus(const QString &sStatus)
{
    if (!Load(false))
        return false;
    m_library->ZavSplashStatus(sStatus);
    m_splashShown = true;
    return true;
}

bool clsZAVTools::HideSplash()
{
    // The flag is tested before Load, so hiding a splash that was not shown does not bring the
    // library in.
    if (!m_splashShown || !Load(false))
        return false;
    m_library->ZavSplashHide();
    m_splashShown = false;
    return true;
}

QString clsZAVTools::AppVersionInfo(bool IncludeVerDate, bool IncludeExtVerInfo, bool ExtVerInfoBriefFormat,
                                    QString &sProgName)
{
    Q_UNUSED(IncludeExtVerInfo);
    Q_UNUSED(ExtVerInfoBriefFormat);
    const QVersionNumber number = QVersionNumber::fromString(ownVersion());
    // The minor number is padded to two digits: "6.5.1" gives "6.05" and "6.84" stays "6.84".
    QString text = QStringLiteral("%1.%2").arg(number.majorVersion()).arg(number.minorVersion(), 2, 10, QLatin1Char('0'));
    if (!IncludeVerDate)
        return text;
    // sProgName is also an output, but it is filled in only when the date is wanted; the earlier
    // return leaves it untouched.
    if (sProgName.isEmpty())
        sProgName = executableName();
    const QString setupIni = folderFile(AppFolders::programDir(), QStringLiteral("SETUP.INI"));
    const QString date = mdlINI::ReadIniString(QStringLiteral("VersionDate"), QString(), sProgName, setupIni).trimmed();
    // A missing or invalid date is dropped without a message, leaving the bare number.
    if (DateUtilities::IsValidDateVariant(date))
        text += QStringLiteral(" от ") + DateUtilities::DateVariantToText(date);
    return text;
}

bool clsZAVTools::ShowAbout(QString sProgTitle, QString sVersion, QString sYears, QString sDevelopers)
{
    if (!Load(true))
        return false;
    if (sVersion.isEmpty()) {
        // The empty name makes AppVersionInfo look up the date under the executable's own name.
        QString progName;
        sVersion = AppVersionInfo(true, true, true, progName);
    }
    if (sProgTitle.isEmpty())
        sProgTitle = ProgramTitle();
    if (sYears.isEmpty())
        sYears = QStringLiteral("1994-") + QString::number(Clock::today().year()).rightJustified(4, QLatin1Char('0'));
    m_library->ZavAboutBox(sProgTitle, sVersion, sYears, QString(), sDevelopers, kAboutFlags);
    return true;
}

QString clsZAVTools::FindProgram_(const QString &sProgram)
{
    if (!Load(true))
        return QString();
    QString buffer;
    if (!m_library->ZavFindProgram(sProgram, buffer, 3))
        return QString();
    buffer = buffer.trimmed();
    // The last character of the trimmed answer is cut whatever it is, so the library has to end
    // the folder with one extra character. "C:\QEN\" becomes "C:\QEN" and then gets its separator
    // back; an answer of one character counts as not found.
    buffer.chop(1);
    return buffer.isEmpty() ? QString() : zavUtilities::EnsureTrailingBackslash(buffer);
}

bool clsZAVTools::AutoRenewIsSet(const QString &sProgram, bool bEnsureSetOnFirstCheck)
{
    const QString folder = mdlZAVTools::FindProgramPath(sProgram);
    if (folder.isEmpty())
        return false;
    const QString section = QLatin1String(kAutoRenewSection);
    const QString settings = folderFile(folder, QStringLiteral("instcfg.ini"));
    const QString checks = folderFile(folder, QStringLiteral("instcfg2.ini"));
    bool active = mdlINI::ReadIniBoolean(false, QStringLiteral("Active"), section, settings);
    const bool checked = mdlINI::ReadIniBoolean(false, QStringLiteral("Checked"), section, checks);
    // Automatic update is switched on at most once, on the first check. With neither value present
    // and bEnsureSetOnFirstCheck true, Active=1 and Checked=1 are written and true is returned. If
    // Active is later set to 0, Checked keeps it off.
    if (!active && bEnsureSetOnFirstCheck && !checked) {
        mdlINI::WriteIniString(QStringLiteral("Active"), QStringLiteral("1"), section, settings);
        active = true;
    }
    // The mark is written even when bEnsureSetOnFirstCheck is false, so a plain query uses up the
    // first check.
    if (!checked)
        mdlINI::WriteIniString(QStringLiteral("Checked"), QStringLiteral("1"), section, checks);
    return active;
}

bool clsZAVTools::SetAutoRenew(const QString &sProgram, bool bAutoRenewState)
{
    const QString folder = mdlZAVTools::FindProgramPath(sProgram);
    if (folder.isEmpty())
        return false;
    // Only an existing settings file is changed. AutoRenewIsSet differs here, as it falls back to
    // the plain file name.
    const QString settings = zavUtilities::FindFileNoCase(folder, QStringLiteral("instcfg.ini"));
    if (settings.isEmpty())
        return false;
    return mdlINI::WriteIniString(QStringLiteral("Active"), bAutoRenewState ? QStringLiteral("1") : QStringLiteral("0"),
                                  QLatin1String(kAutoRenewSection), settings);
}

bool clsZAVTools::AutoRenewSetup(bool bExtended, const QString &sProgram)
{
    if (!Load(true))
        return false;
    // The extended setup needs both the flag and a program whose folder is found; otherwise the
    // general setup opens.
    const QString folder = bExtended && !sProgram.isEmpty() ? mdlZAVTools::FindProgramPath(sProgram) : QString();
    if (!folder.isEmpty())
        m_library->ZavAutoRenewSetupEx(folder, 3, 0, 0, 0);
    else
        m_library->ZavAutoRenewSetup();
    return true;
}

bool clsZAVTools::AutoRenew(const QString &sProgramPath)
{
    if (!Load(true))
        return false;
    m_library->ZavAutoRenew(sProgramPath);
    return true;
}

qint32 clsZAVTools::AutoRenewEx(const QString &sProgramPath, qint32 lFlags)
{
    if (!Load(true))
        return -1;
    return m_library->ZavAutoRenewEx(sProgramPath, lFlags);
}

quint32 clsZAVTools::CRC32(const QString &sFile)
{
    // 0 is also a possible checksum, so the result alone does not prove a failure.
    if (!Load(true))
        return 0;
    return m_library->ZavCrcFile(sFile);
}

bool clsZAVTools::OrderRenew(const QString &sProgramPath)
{
    if (!Load(true))
        return false;
    m_library->ZavOrderRenew(sProgramPath);
    return true;
}

bool clsZAVTools::ViewRtfFileEx(const QString &sFileName, const QString &sCaption, bool &bHideMessage,
                                bool bOEMtoANSI, std::optional<quint32> vColor, ShowDocumentProc TShowDocumentProc)
{
    if (!Load(true))
        return false;
    // The library gets a pointer to the flag only when bHideMessage comes in true, as -1, and may
    // then change it. When it comes in false, the flag stays 0 and the caller's value stays false.
    qint16 hideFlag = bHideMessage ? -1 : 0;
    m_library->ZavNewsShow(sFileName, sCaption, bOEMtoANSI ? -1 : 0, bHideMessage ? &hideFlag : nullptr,
                           vColor.value_or(DefaultNewsColor), std::move(TShowDocumentProc));
    bHideMessage = hideFlag != 0;
    return true;
}

bool clsZAVTools::SupportRequest(const QString &sFilesList, quint32 lColor)
{
    if (!Load(true))
        return false;
    m_library->ZavSupportRequest(zavUtilities::EnsureTrailingBackslash(AppFolders::programDir()), sFilesList, lColor);
    return true;
}

clsZAVTools &ZAVTools()
{
    // Made on first call and destroyed at the end of the run, which is why the destructor checks
    // for the application object.
    static clsZAVTools instance;
    return instance;
}
