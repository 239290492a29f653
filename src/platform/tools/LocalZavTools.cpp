/*
 * Carries out the tools-library calls, mostly by passing them to helpers: ZavProgramList for
 * folders, ZavMail for letters, FileCrc32 for checksums, and MsgBox or ZavTextViewer for what the
 * user sees. The splash calls share m_splash through ensureSplash, which makes the window on first
 * need, so progress or status may come before ZavSplashShow. The update calls keep their state in
 * INI files of the program's folder. ZavSetApplicationHandle has to come before ZavNewsShow if the
 * viewer is to have a parent.
 */
#include "platform/tools/LocalZavTools.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/system/AppFolders.h"
#include "foundation/system/ProgramTitle.h"
#include "foundation/ui/UrlOpenSeam.h"
#include "platform/tools/FileCrc32.h"
#include "platform/tools/ZavDialogRunner.h"
#include "platform/tools/ZavMail.h"
#include "platform/tools/ZavProgramList.h"
#include "platform/tools/ZavSplash.h"
#include "platform/tools/ZavTextViewer.h"

#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

const char *const kAutoRenewSection = "AutoRenew";

QString settingsFile(const QString &folder, const char *name)
{
    return ZavProgramList::FolderOf(folder) + QString::fromLatin1(name);
}

// Both wordings of the question ask for the state wanted, so Yes means on and No means off
// whatever the setting was. A missing entry reads as off.
void askAutoRenew(const QString &folder)
{
    const QString file = settingsFile(folder, "instcfg.ini");
    const bool on = mdlINI::ReadIniBoolean(false, QStringLiteral("Active"), QLatin1String(kAutoRenewSection), file);
    const QString question = on ? QStringLiteral("Автоматическое обновление включено. Оставить его включённым?")
                                : QStringLiteral("Автоматическое обновление выключено. Включить его?");
    const int answer = MsgBox(question, MessageSeam::YesNoCancel | MessageSeam::Question,
                              QStringLiteral("Автоматическое обновление"));
    // Cancel leaves the file untouched; without this return it would be stored as off.
    if (answer == MessageSeam::Cancel)
        return;
    const bool wanted = answer == MessageSeam::Yes;
    mdlINI::WriteIniString(QStringLiteral("Active"), wanted ? QStringLiteral("1") : QStringLiteral("0"),
                           QLatin1String(kAutoRenewSection), file);
}

} // namespace

LocalZavTools::LocalZavTools() = default;

LocalZavTools::~LocalZavTools()
{
    // Windows can only be closed while the application object lives.
    if (QCoreApplication::instance())
        delete m_splash.data();
}

// The lowest byte is red: 0x0000C0FF gives red 255, green 192 and blue 0.
QColor LocalZavTools::colorOf(quint32 colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

void LocalZavTools::ZavSetApplicationHandle(QWidget *owner)
{
    m_owner = owner;
}

// Uses the live splash or makes one. An empty title keeps the present one, or falls back to
// ProgramTitle for a new window; the progress and status calls rely on this.
ZavSplash *LocalZavTools::ensureSplash(const QString &title)
{
    if (!m_splash) {
        m_splash = new ZavSplash(title.isEmpty() ? ProgramTitle() : title);
        m_splash->setAttribute(Qt::WA_DeleteOnClose);
    } else if (!title.isEmpty()) {
        m_splash->setTitle(title);
    }
    // Shown on each call, so a splash the user hid with a click comes back at the next progress or
    // status.
    m_splash->show();
    return m_splash;
}

void LocalZavTools::ZavSplashShow(const QString &title, int style, int position)
{
    Q_UNUSED(style);
    Q_UNUSED(position);
    ensureSplash(title);
}

void LocalZavTools::ZavSplashProgress(qint16 percent)
{
    ensureSplash(QString())->setProgress(percent);
}

void LocalZavTools::ZavSplashStatus(const QString &status)
{
    ensureSplash(QString())->setStatus(status);
}

void LocalZavTools::ZavSplashHide()
{
    // Deleting clears the QPointer, and deleting null does nothing, so a second call has no
    // effect. A later progress call makes a new window.
    delete m_splash.data();
}

void LocalZavTools::ZavAboutBox(const QString &title, const QString &version, const QString &years,
                                const QString &extra, const QString &developers, quint32 flags)
{
    Q_UNUSED(flags);
    QStringList lines{title, QStringLiteral("Версия ") + version, QStringLiteral("© ") + years};
    for (const QString &more : {extra, developers}) {
        if (!more.isEmpty())
            lines.append(more);
    }
    MsgBox(lines.join(QLatin1Char('\n')), MessageSeam::Information, QStringLiteral("О программе"));
}

bool LocalZavTools::ZavFindProgram(const QString &program, QString &folder, int flags)
{
    Q_UNUSED(flags);
    // Cleared first, so a failed search leaves no old path with the caller.
    folder.clear();
    ZavProgramList::InstalledProgram found;
    if (!ZavProgramList::FindNewest(program, found))
        return false;
    folder = ZavProgramList::FolderOf(found.installPath);
    return true;
}

quint32 LocalZavTools::ZavCrcFile(const QString &path)
{
    return FileCrc32::OfFile(path);
}

void LocalZavTools::ZavAutoRenew(const QString &folder)
{
    ZavAutoRenewEx(folder, 0);
}

// Returns -1 for a blank or missing folder, before anything is written, and 0 after the mark is
// written.
qint32 LocalZavTools::ZavAutoRenewEx(const QString &folder, qint32 flags)
{
    Q_UNUSED(flags);
    // No update server is known to this library: the check finds nothing new
    // and only notes that it has been made.
    if (folder.trimmed().isEmpty() || !QFileInfo(ZavProgramList::FolderOf(folder)).isDir())
        return -1;
    mdlINI::WriteIniString(QStringLiteral("Checked"), QStringLiteral("1"), QLatin1String(kAutoRenewSection),
                           settingsFile(folder, "instcfg2.ini"));
    return 0;
}

void LocalZavTools::ZavAutoRenewSetup()
{
    askAutoRenew(AppFolders::programDir());
}

void LocalZavTools::ZavAutoRenewSetupEx(const QString &folder, int mode, int a, int b, int c)
{
    Q_UNUSED(mode);
    Q_UNUSED(a);
    Q_UNUSED(b);
    Q_UNUSED(c);
    askAutoRenew(folder);
}

void LocalZavTools::ZavOrderRenew(const QString &folder)
{
    UrlOpenSeam::openUrl(ZavMail::UpdateOrder(folder));
}

void LocalZavTools::ZavNewsShow(const QString &path, const QString &caption, qint16 oemToAnsi, qint16 *hideMessage,
                                quint32 background, ShowDocumentProc showDocument)
{
    bool read = false;
    const QString text = ZavTextViewer::readFileText(path, oemToAnsi != 0, &read);
    if (!read) {
        MsgBox(QStringLiteral("Не найден файл ") + path, MessageSeam::Exclamation);
        return;
    }
    ZavTextViewer viewer(m_owner);
    viewer.setWindowTitle(caption);
    viewer.setText(text);
    viewer.setBackground(colorOf(background));
    // A null hideMessage means there is nowhere to store the choice, so the box stays hidden;
    // otherwise a nonzero value ticks it.
    viewer.setHideBoxShown(hideMessage != nullptr, hideMessage && *hideMessage != 0);
    viewer.setShowDocument(std::move(showDocument));
    ZavDialogRunner::exec(viewer);
    // Stored however the dialog was closed, as its result is not looked at. A 1 passed in with the
    // box left ticked comes back as -1.
    if (hideMessage)
        *hideMessage = viewer.hideChecked() ? -1 : 0;
}

void LocalZavTools::ZavSupportRequest(const QString &folder, const QString &files, quint32 color)
{
    Q_UNUSED(color);
    UrlOpenSeam::openUrl(ZavMail::SupportRequest(folder, files));
}
