#include "printing/host/mdlJEP.h"

#include "foundation/text/zavUtilitiesPaths.h"
#include "printing/dialogs/mdlPrintCommon.h"
#include "printing/host/JEPReportClass.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace mdlJEP {

namespace {

// Copies the tree below source into target (made anew); false on the first failure.
bool copyTree(const QString &source, const QString &target)
{
    if (!QDir().mkpath(target))
        return false;
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir from(source);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink())
            continue; // nothing outside the distribution's own tree is taken along
        const QString to = QDir(target).filePath(from.relativeFilePath(entry.filePath()));
        if (entry.isDir() ? !QDir().mkpath(to) : !QFile::copy(entry.filePath(), to))
            return false;
    }
    return true;
}

// The default print folder, when it does not exist yet, is filled from the
// distribution's JEP tree. The copy is made beside it and put in place whole,
// so a failed copy leaves no half-filled print folder. A print folder the user
// chose is never made here.
void fillDefaultPrintFolder()
{
    const QString folder = zavUtilities::EnsureTrailingBackslash(gJepDirectory);
    if (folder != Utilities::DefaultJepDirectory() || QFileInfo(folder).exists())
        return;
    const QString distr = Utilities::DistributionDirectory();
    const QString source = distr.isEmpty() ? QString() : distr + QStringLiteral("JEP/");
    if (source.isEmpty() || !QFileInfo(source).isDir())
        return; // printing stays off; the print dialog tells the user
    QString part = folder;
    part.chop(1);
    part += QStringLiteral(".part");
    QDir(part).removeRecursively();
    if (copyTree(source, part) && QDir().rename(part, folder.chopped(1)))
        return;
    QDir(part).removeRecursively();
}

} // namespace

void InitPrintEngine()
{
    gReports = std::make_unique<JEPReportClass>();
    mdlPrintCommon::TakeStoredPrinter();
    gReports->setExtMultyUserMode(gMultiUserPrint);
    fillDefaultPrintFolder();
    gReports->setExtJEPDirectory(gJepDirectory);
    if (Utilities::IsNewVersionRun(false) && gReports->JEP_OK())
        gReports->RenewReports();
}

void FreePrintEngine() { gReports.reset(); }

} // namespace mdlJEP
