#pragma once

#include "platform/tools/ZavSplash.h"
#include "platform/tools/ZavToolsLibrary.h"

#include <QPointer>

// The tools library of this system: its windows are Qt windows, installed
// programs come from "ZAV.INI", the update settings live in "instcfg.ini"
// and "instcfg2.ini" of a program's folder, letters are "mailto:" addresses
// opened on the desktop, and messages go through the program's message box.
class LocalZavTools : public ZavToolsLibrary
{
public:
    LocalZavTools();
    ~LocalZavTools() override;

    void ZavSetApplicationHandle(QWidget *owner) override;
    void ZavSplashShow(const QString &title, int style, int position) override;
    void ZavSplashProgress(qint16 percent) override;
    void ZavSplashStatus(const QString &status) override;
    void ZavSplashHide() override;
    void ZavAboutBox(const QString &title, const QString &version, const QString &years, const QString &extra,
                     const QString &developers, quint32 flags) override;
    bool ZavFindProgram(const QString &program, QString &folder, int flags) override;
    quint32 ZavCrcFile(const QString &path) override;
    void ZavAutoRenew(const QString &folder) override;
    qint32 ZavAutoRenewEx(const QString &folder, qint32 flags) override;
    void ZavAutoRenewSetup() override;
    void ZavAutoRenewSetupEx(const QString &folder, int mode, int a, int b, int c) override;
    void ZavOrderRenew(const QString &folder) override;
    void ZavNewsShow(const QString &path, const QString &caption, qint16 oemToAnsi, qint16 *hideMessage,
                     quint32 background, ShowDocumentProc showDocument) override;
    void ZavSupportRequest(const QString &folder, const QString &files, quint32 color) override;

    // The splash window while it is shown; none otherwise.
    ZavSplash *splash() const { return m_splash; }

    // A Windows colour word (0x00BBGGRR) as a colour.
    static QColor colorOf(quint32 colorRef);

private:
    ZavSplash *ensureSplash(const QString &title);

    QPointer<QWidget> m_owner;
    QPointer<ZavSplash> m_splash;
};
