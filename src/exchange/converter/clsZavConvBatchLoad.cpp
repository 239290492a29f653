/*
 * Runs file loads through ConvEngine with one reusable parameter list. The constructor fills in
 * what stays the same from file to file, including a pointer to the receiving unit that m_unit
 * owns. LoadFile then adds the transformation, source file and scheme, and starts the transfer.
 * The new document's number comes back in the engine's result, its journal from the unit.
 */
#include "exchange/converter/clsZavConvBatchLoad.h"

#include "exchange/converter/ConvTransferSupport.h"
#include "exchange/converter/clsXMLConverterService.h"
#include "exchange/converter/frmZavConvState.h"
#include "exchange/converter/mdlZavConvGeneral.h"
#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "platform/converter/ConvEngine.h"
#include "shell/app/mdlMain.h"

#include <QMainWindow>

clsZavConvBatchLoad::clsZavConvBatchLoad()
    : m_state(std::make_unique<frmZavConvState>(mdlMain::MainWindow())), m_unit(std::make_unique<clsXMLConverterService>())
{
    m_state->show();
    m_state->setConvState(QStringLiteral("Подготовка параметров для модуля ZAV-Конвертер"));
    m_params.Clear();
    m_params.Set(QStringLiteral("withDialogs"), 1);
    m_params.Set(QStringLiteral("stateWinHandle"), m_state->ConvStateHwnd());
    m_params.Set(QStringLiteral("srcTransferMode"), 2);
    m_params.Set(QStringLiteral("selSrcDoc"), 0);
    m_params.Set(QStringLiteral("destTransferMode"), 1);
    m_unit->ModeAddNewOnly = true;
    // The cast fixes the pointer type held in the QVariant, so it has to be read back as IConvApp
    // *, not as the derived class. The list does not own the unit.
    m_params.Set(QStringLiteral("destUnitInt"), QVariant::fromValue(static_cast<IConvApp *>(m_unit.get())));
    m_state->setConvState(QStringLiteral("Подключение к модулю ZAV-Конвертер"));
}

clsZavConvBatchLoad::~clsZavConvBatchLoad()
{
    m_state->hide();
}

void clsZavConvBatchLoad::setParentWinHandle(QWidget *window)
{
    m_params.Set(QStringLiteral("parentWinHandle"), ConvTransferSupport::WindowHandle(window));
}

bool clsZavConvBatchLoad::selectTransform(const QString &file, const QString &scheme)
{
    if (scheme.isEmpty())
        return false;
    const QString name = mdlZavConvGeneral::ChooseTransformation(QString(), scheme, file);
    // Without a transformation the parameters still hold the previous file's values, so the caller
    // must not start a transfer.
    if (name.isEmpty())
        return false;
    m_params.Set(QStringLiteral("transformMode"), 2);
    m_params.Set(QStringLiteral("transformFile"), mdlZavConvGeneral::GetXslSchemesDir(QString()) + QLatin1Char('/') + name);
    return true;
}

bool clsZavConvBatchLoad::LoadFile(const QString &SrcFileName, const QString &DestSchemeId, QString &ResultDocId,
                                   int &ResultJournalId)
{
    // Both outputs are reset first, so a failed load leaves an empty number and journal -1, not
    // the previous file's result.
    ResultDocId.clear();
    ResultJournalId = -1;
    m_state->setConvState(QStringLiteral("Загрузка файла ") + SrcFileName);
    if (!selectTransform(SrcFileName, DestSchemeId))
        return false;
    m_params.Set(QStringLiteral("srcDocFile"), SrcFileName);
    m_params.Set(QStringLiteral("destSchemeId"), DestSchemeId);
    QVariant result = QVariantList {QString()};
    m_state->setConvState(QStringLiteral("Вызов передачи через ZAV-Конвертер..."));
    ConvEngine engine;
    engine.setProgress([this](const QString &text) { m_state->setConvState(text); });
    const ConvStatus status = engine.Transfer(m_params.Get(), result);
    // A load still open after the transfer is closed here, before the early returns below, so that
    // failure and cancelling end it too.
    if (m_unit->IsLoading())
        m_unit->EndLoad(status.ok());
    m_state->setConvState(QStringLiteral("Получение результата ZAV-Конвертер..."));
    if (!status.ok()) {
        if (!status.cancelled())
            ConvTransferSupport::Report(status, QStringLiteral("при загрузке файла ") + SrcFileName);
        return false;
    }
    if (!ConvList::isList(result))
        return false;
    ResultDocId = ConvTransferSupport::ResultValue(result, 3).toString();
    ResultJournalId = m_unit->LastLoadedJournalId();
    return true;
}
