/*
 * Creates the train state and the document factory once the settings name an existing install
 * folder; otherwise the caller gets null and a pending failure. The settings are read again on
 * each call, so nothing is remembered here. The state receives its database path at once, whereas
 * the factory's stays empty until Initialize.
 */
#include "platform/rolvex/RolvexProgram.h"

#include "foundation/errors/PendingError.h"
#include "foundation/registry/CommonIni.h"
#include "foundation/registry/mdlINI.h"
#include "platform/rolvex/DocumentFactory.h"
#include "platform/rolvex/TrainState.h"

#include <QDir>
#include <QFileInfo>

namespace Rolvex {

QString InstallFolder()
{
    return zavUtilities::ReadCommonIni(QStringLiteral("InstallPath"), QString(), QStringLiteral("Rolvex")).trimmed();
}

bool IsInstalled()
{
    const QString folder = InstallFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

QString ConfiguredDatabasePath()
{
    // Without this check an empty folder would make the INI path relative to the current
    // directory.
    if (!IsInstalled())
        return QString();
    return mdlINI::ReadIniString(QStringLiteral("Path"), QString(), QStringLiteral("Database"),
                                 QDir(InstallFolder()).filePath(QStringLiteral("ROLVEX.INI")))
        .trimmed();
}

namespace {

bool refuseWhenMissing()
{
    if (IsInstalled())
        return false;
    PendingError::set(kCannotCreate, QStringLiteral("Не удаётся создать объект программы \"Мерилан\"."));
    return true;
}

} // namespace

std::unique_ptr<TrainState> CreateTrainState()
{
    if (refuseWhenMissing())
        return nullptr;
    return std::make_unique<TrainState>(ConfiguredDatabasePath());
}

std::unique_ptr<DocumentFactory> CreateDocumentFactory()
{
    if (refuseWhenMissing())
        return nullptr;
    return std::make_unique<DocumentFactory>();
}

} // namespace Rolvex
