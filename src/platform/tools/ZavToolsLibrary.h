#pragma once

#include <QString>

#include <functional>

class QWidget;

// The maker's tools library as the program sees it: the start-up splash, the
// about box, installed programs, file checksums, automatic updates, update
// orders and support requests, and the news and text viewer. Colours are
// Windows colour words (0x00BBGGRR).
class ZavToolsLibrary
{
public:
    using ShowDocumentProc = std::function<void(const QString &address)>;

    virtual ~ZavToolsLibrary() = default;

    // The window the library's own windows belong to; none: the desktop.
    virtual void ZavSetApplicationHandle(QWidget *owner) = 0;

    virtual void ZavSplashShow(const QString &title, int style, int position) = 0;
    virtual void ZavSplashProgress(qint16 percent) = 0;
    virtual void ZavSplashStatus(const QString &status) = 0;
    virtual void ZavSplashHide() = 0;

    virtual void ZavAboutBox(const QString &title, const QString &version, const QString &years,
                             const QString &extra, const QString &developers, quint32 flags) = 0;

    // True when found: folder is the program's folder followed by "/".
    virtual bool ZavFindProgram(const QString &program, QString &folder, int flags) = 0;

    // The file's CRC-32; 0 when it cannot be read.
    virtual quint32 ZavCrcFile(const QString &path) = 0;

    virtual void ZavAutoRenew(const QString &folder) = 0;
    virtual qint32 ZavAutoRenewEx(const QString &folder, qint32 flags) = 0;
    virtual void ZavAutoRenewSetup() = 0;
    virtual void ZavAutoRenewSetupEx(const QString &folder, int mode, int a, int b, int c) = 0;
    virtual void ZavOrderRenew(const QString &folder) = 0;

    // Shows a text or RTF file read-only; with hideMessage, a "do not show
    // again" box whose state is written back (-1 checked, 0 not).
    virtual void ZavNewsShow(const QString &path, const QString &caption, qint16 oemToAnsi, qint16 *hideMessage,
                             quint32 background, ShowDocumentProc showDocument) = 0;

    virtual void ZavSupportRequest(const QString &folder, const QString &files, quint32 color) = 0;
};
