/*
 * Builds a throwaway print folder under a temporary home, then points the global settings and a
 * fresh global report object at it. The constructor writes the files first and creates the report
 * object last, so tests can act on gReports at once. The destructor drops that object and puts the
 * globals back. The updater is not installed by the constructor; a test calls installUpdater()
 * when it needs one.
 */
#include "printing/forms/PrintFolderHome.h"

#include "foundation/system/AppFolders.h"
#include "printing/forms/JepUpdater.h"
#include "printing/host/JEPReportClass.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// home is declared before the private fields, so it exists when m_print is built from it. The two
// saved values are taken here, before the body overwrites the globals.
PrintFolderHome::PrintFolderHome(bool multiUser)
    : m_print(home.filePath(QStringLiteral("JEP")) + QLatin1Char('/')),
      m_distribution(AppFolders::programDir() + QStringLiteral("/DISTR/")),
      m_savedJep(gJepDirectory),
      m_savedWorkPlace(gWorkPlace)
{
    write(m_print + QStringLiteral("OUT32/JEP32.DLL"), "[Engine]\r\nVersion=1\r\nUpdater=zilmor-jepupdate\r\n");
    write(m_print + QStringLiteral("OUT32/zilmor-jepupdate"), "marker\r\n");
    QDir().mkpath(m_print + QStringLiteral("RES/FJEPL/SYSTEM"));
    write(m_print + QStringLiteral("RES/FJEPL/RPT/VIEWJEP.INI"), "[Report]\r\nMode=Adjust\r\n");
    write(m_print + QStringLiteral("RES/LYD/TD1.LYD"), PrintFolderHome::kWorkingForm);
    write(commonRenew() + QStringLiteral("RENEW.JEP"), "renew\r\n");
    write(distributionForms() + QStringLiteral("TD1.LYD"), "<form>distributed TD1</form>");
    write(distributionForms() + QStringLiteral("TD2.LYD"), "<form>distributed TD2</form>");

    gJepDirectory = m_print;
    gWorkPlace = QStringLiteral("01");
    gReports = std::make_unique<JEPReportClass>();
    gReports->setExtMultyUserMode(multiUser);
    gReports->setExtJEPDirectory(m_print);
    gReports->setJEP_OK(true);
}

PrintFolderHome::~PrintFolderHome()
{
    // The report object goes first, while its folder still exists: home is destroyed only after
    // this body ends.
    gReports.reset();
    gJepDirectory = m_savedJep;
    gWorkPlace = m_savedWorkPlace;
    JepUpdater::setProgramFolder(QString());
    JepUpdater::setWaitInterval(0);
}

QString PrintFolderHome::missingLayout()
{
    JEPReportClass probe;
    // The path need not exist; the probe only asks whether a form path is composed at all.
    probe.setExtJEPDirectory(QStringLiteral("/nowhere/JEP/"));
    return probe.GetJEPPath(QStringLiteral("LYD")).isEmpty()
        ? QStringLiteral("the report object resolves no folders of the print folder yet")
        : QString();
}

QString PrintFolderHome::forms() const { return gReports->GetJEPPath(QStringLiteral("LYD"), true); }
QString PrintFolderHome::renew() const { return gReports->GetJEPPath(QStringLiteral("RENEW"), true); }

void PrintFolderHome::write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray PrintFolderHome::read(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one give the same result, so use exists() to tell them apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool PrintFolderHome::exists(const QString &path) { return QFileInfo::exists(path); }

void PrintFolderHome::installUpdater(const QByteArray &script)
{
    const QString folder = home.filePath(QStringLiteral("bin"));
    const QString path = folder + QStringLiteral("/zilmor-jepupdate");
    QDir().mkpath(folder);
    // QFile::copy() does not overwrite, so a second call would otherwise keep the earlier program.
    QFile::remove(path);
    if (script.isEmpty())
        QFile::copy(QStringLiteral(ZILMOR_JEPUPDATE), path);
    else
        write(path, "#!/bin/sh\n" + script + "\n");
    // A file made by write() has no execute permission, and the updater has to be started as a
    // program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    JepUpdater::setProgramFolder(folder);
}
