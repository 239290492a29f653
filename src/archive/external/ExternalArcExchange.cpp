/*
 * Runs one exchange with the external archive from the first check to the closing.
 * ExternalArcExchange hands the work to exchange(), which gives up with a plain return at
 * whichever step fails, so the closing and the clearing of the status stay in one place. Mode 1
 * reads, mode 2 stops after the check and upgrade, and other modes write. The order matters: the
 * file is upgraded and migrated before it is opened, and opened before documents are chosen and
 * copied.
 */
#include "archive/external/mdlExternalArc.h"

#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/disk/mdlReadWriteMigrate2005.h"
#include "archive/pkx/mdlZAVFormatExchange.h"
#include "documents/kinds/CurrentDocument.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace mdlExternalArc {
namespace {

void status(const QString &text) { Utilities::ShowStatus(text); }

// The journal chooser with the purpose (8 read, 9 write): kind in/out, the marked numbers.
QStringList chooseDocuments(int purpose, int &kind)
{
    ChoiceDocFormRuns::DocumentSelection selection;
    selection.kind = kind;
    selection.purpose = purpose;
    ChoiceDocFormRuns::ChooseDocumentSelection(selection);
    kind = selection.kind;
    return selection.selectedNd;
}

// The documents written go on in a package when the package exchange asks for a copy.
void exportPackage(int kind, const QStringList &nds)
{
    bool second = false;
    if (!mdlZAVFormatExchange::GetPkxExchangeFlags(QStringLiteral("Создание копии БД"), second))
        return;
    QString errorText;
    // Neither errorText nor the pending error is passed on: the documents are already written, and
    // a failed package does not turn the exchange into a failure.
    mdlZAVFormatExchange::RunPkxExportTask(kind, nds, false, second, QString(), QString(), QString(), true, true,
                                           errorText);
    PendingError::clear();
}

// A file lying in the working archive's own folder counts as no external archive. Folders are
// compared in upper case, so a difference in letter case alone does not make them distinct.
bool externalArchiveExists()
{
    const QString file = ExternalFile();
    if (!QFileInfo::exists(file))
        return false;
    const QString working = QFileInfo(Utilities::WorkingArchivePath()).absolutePath().toUpper();
    return QFileInfo(file).absolutePath().toUpper() != working;
}

// The structure upgrade where needed and the one-time migration; false ends the exchange.
bool prepareExternalArchive(int mode, bool messages)
{
    const QString file = ExternalFile();
    const bool current = Utilities::UpgradeDatabaseIfNeeded(file, Utilities::TemplatePath(QStringLiteral("QEN")), true);
    // The migration is tried even when the upgrade was not done, and its failure ends the exchange
    // in every mode.
    if (!mdlReadWrite::MigrateArchive2005(file, messages))
        return false;
    if (current)
        return true;
    if (mode == 2) {
        MsgBox(QStringLiteral("Обновление внешнего архива не было выполнено.") + QLatin1Char('\n')
                   + QStringLiteral("Рекомендуется выполнить обновление."),
               MessageSeam::Information);
        return true;
    }
    // The question asks whether to break off, so Yes gives false and No lets the exchange go on
    // with the old structure. It is asked even when messages is false.
    return MsgBox(QStringLiteral("Обновление внешнего архива не было выполнено.") + QLatin1Char('\n')
                      + QStringLiteral("Рекомендуется не продолжать работу, а выполнить обновление.")
                      + QStringLiteral("\n\nПрервать работу со внешним архивом?"),
                  MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes;
}

void exchange(int mode, const QStringList &given, bool messages, ExchangeRead &read)
{
    status(QStringLiteral("Проверка внешнего архива"));
    if (mode == 2) {
        if (!externalArchiveExists()) {
            if (messages)
                MsgBox(QStringLiteral("Нет внешнего архива."), MessageSeam::Information);
            return;
        }
    } else if (!CheckExternalArcPath(false)) {
        return;
    }
    // Preparation stands first in the condition because mode 2 needs it too; that mode then ends
    // before the archive is opened.
    if (!prepareExternalArchive(mode, messages) || mode == 2)
        return;
    status(QStringLiteral("Открывается внешний архив..."));
    if (!OpenExternalArc(false))
        return;
    // Numbers passed in by the caller are taken to belong to the current journal. Only the chooser
    // can change the kind.
    int kind = CurrentDocument::DocId();
    QStringList nds = given;
    if (nds.isEmpty()) {
        status(QStringLiteral("Выбор документов..."));
        nds = chooseDocuments(mode == 1 ? 8 : 9, kind);
        if (nds.isEmpty())
            return;
    }
    // The copy treats 1 as reading and other values as writing.
    const int direction = mode == 1 ? 1 : 0;
    if (!CopySelectedDocuments(direction, kind, nds))
        return;
    if (mode == 1) {
        CloseExternalArc();
        // Set only after a successful read; otherwise the caller gets the default value. The
        // number is the new one of the last document copied.
        read = {kind, lastCopied()};
    } else {
        exportPackage(kind, nds);
    }
}

} // namespace

ExchangeRead ExternalArcExchange(int mode, const QStringList &nds, bool messages)
{
    ExchangeRead read;
    exchange(mode, nds, messages, read);
    // Always at the end, also after a failure: the external archive is closed.
    CloseExternalArc();
    PendingError::clear();
    status(QString());
    QCoreApplication::processEvents();
    return read;
}

// True means that the exchange was run, not that documents were copied. Without the extra
// functions the registry switch must be on and the user must agree; with the switch off no
// question is asked.
bool WriteToExternalArc(QStringList &nds)
{
    if (nds.isEmpty())
        return false;
    if (!gExtraFunctions) {
        const bool watching = Registry().GetValueAsBoolean(
            HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ВНЕШНИЙ АРХИВ")),
            QStringLiteral("Активная работа ВТТ"), false);
        if (!watching
            || MsgBox(QStringLiteral("Произвести запись во внешний архив?"), MessageSeam::YesNo | MessageSeam::Question)
                   != MessageSeam::Yes)
            return false;
    }
    ExternalArcExchange(0, nds, false);
    return true;
}

} // namespace mdlExternalArc
