/*
 * Makes a document from one held in another running program. The unit of that program lets the
 * user pick the source, the user then chooses a transformation, and the result arrives as an XML
 * document in the target scheme. Optional stylesheets rewrite that document one after another
 * before it is loaded into the journal and opened. Giving up at a step brings the main window back
 * to the front and returns false.
 */
#include "exchange/converter/mdlZavConvVrk.h"

#include "documents/session/DocumentHost.h"
#include "exchange/converter/mdlZavConvGeneral.h"
#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "exchange/converter/clsXMLConverterService.h"
#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "platform/converter/ConvParamList.h"
#include "platform/converter/ConvXslt.h"
#include "platform/kvarnis/KvarnisProgram.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/app/mdlMain.h"

#include <QMainWindow>

namespace mdlZavConvVrk {

namespace {

const QString kScheme = QStringLiteral("kvlb");
const QString kPlace = QStringLiteral("при управлении созданием на основе ДТ");

// The declaration product's converter unit, when it runs and answers ready at once.
std::unique_ptr<IConvApp> connectUnit()
{
    if (!Utilities::IsVrkRunning())
        return nullptr;
    std::unique_ptr<IConvApp> unit = Kvarnis().CreateConvUnit();
    // An error left by a failed creation is dropped here; the caller sees a null unit and shows
    // its own message.
    PendingError::clear();
    // Zero seconds means the unit is asked once, so a unit still starting up counts as absent.
    if (unit && !mdlZavConvGeneral::WaitUnitReady(unit.get(), 0))
        unit.reset();
    return unit;
}

// The documents the user picked in the product, as the unit answers them (("srcDocId", list));
// Empty when none.
QVariant selectUnitDocument(IConvApp &unit)
{
    QVariant params = QVariantList();
    ConvList::setAtPath(params, QStringLiteral("schemeId"), kScheme);
    ConvList::setAtPath(params, QStringLiteral("resultFields/ND"), QStringLiteral("ND"));
    ConvList::setAtPath(params, QStringLiteral("direction"), QVariant::fromValue<qint16>(0));
    QVariant results = QVariantList {QString()};
    const ConvStatus status = unit.SelectDocument(params, results);
    if (status.ok())
        return results;
    // A cancelled choice and an engine failure end without a message; other codes are reported. In
    // all these cases the caller gets an invalid variant and stops.
    if (!status.cancelled() && status.code != ConvStatus::kEngineFailure) {
        // ShowError reports the pending error, so the status is put there first and cleared
        // afterwards, lest later code take it for its own failure.
        PendingError::set(int(status.code), status.description);
        ErrorHandle::ShowError(QStringLiteral("при вызове выбора документа ") + kScheme + QStringLiteral(" из модуля через ZAV-Конвертер"));
        PendingError::clear();
    }
    return QVariant();
}

// The filter of the transformation folder applied in place when its file loads.
void applyFilter(XmlCore::DocPtr &doc, const char *name)
{
    const QString path = mdlZavConvGeneral::GetXslSchemesDir(QString()) + QLatin1Char('/') + QLatin1String(name);
    // A stylesheet that does not load is skipped without a message and the document goes on
    // unchanged.
    if (!mdlXMLUtilsCommon::LoadXmlFile(path))
        return;
    QString reason;
    XmlCore::DocPtr output = ConvXslt::transform(path, doc.get(), &reason);
    // The document is replaced only by a real result. After a failed transformation the error is
    // shown, the previous document stays and the following filters still run on it.
    if (output) {
        doc = std::move(output);
        return;
    }
    PendingError::set(-1, reason);
    ErrorHandle::ShowError(kPlace);
    PendingError::clear();
}

// The user has been working in the other program's window, so the main window is raised before the
// false result goes back.
bool givingUp()
{
    mdlMain::BringMainWindowToFront();
    return false;
}

} // namespace

bool CreateFromDeclaration(bool GroupTnved, bool FilterDoc44, bool FilterDup44, bool FilterDup40)
{
    std::unique_ptr<IConvApp> unit = connectUnit();
    if (!unit) {
        mdlMain::BringMainWindowToFront();
        MsgBox(QStringLiteral("Не готов модуль Кварнис.\n\nЗапустите Кварнис, дождитесь его готовности к работе, затем "
                              "повторите действие."),
               MessageSeam::Exclamation);
        return false;
    }
    const QVariant documents = selectUnitDocument(*unit);
    if (!documents.isValid())
        return givingUp();
    QString destination;
    QString xsl;
    if (!mdlZavConvGeneral::ChooseLoadScheme(kScheme, destination, xsl))
        return givingUp();
    // The variant carries a bare pointer and owns nothing, so the unit has to live until the
    // unloading returns; it is released right after that.
    XmlCore::DocPtr doc = mdlZavConvGeneral::UnloadToDom(mdlMain::MainWindow(), QVariant::fromValue(unit.get()), kScheme,
                                                         documents, xsl);
    unit.reset();
    if (!doc)
        return givingUp();
    // Each filter takes the output of the one before, so the order matters: grouping and sorting
    // come before the sums, the box filters after them.
    if (GroupTnved) {
        applyFilter(doc, "qnaa.qnaa.group.xsl");
        applyFilter(doc, "qnaa.qnaa.sort33.xsl");
    }
    applyFilter(doc, "qnaa.qnaa.sum.xsl");
    if (FilterDoc44)
        applyFilter(doc, "qnaa.qnaa.filter44.xsl");
    if (FilterDup44)
        applyFilter(doc, "qnaa.qnaa.filterdup44.xsl");
    if (FilterDup40)
        applyFilter(doc, "qnaa.qnaa.filterdup40.xsl");
    // The document is in the journal's scheme now: it is loaded as such, without a transformation.
    QVariant nd;
    // The transfer leaves the kind unchanged when nothing was loaded, so -1 remains as the sign of
    // failure tested below.
    int kind = -1;
    mdlZavConvGeneral::TransferFromBuffer(QString::fromUtf8(XmlCore::serialize(doc.get())), destination, QString(),
                                          destination, mdlMain::MainWindow(), nd, kind);
    mdlMain::BringMainWindowToFront();
    if (nd.toString().isEmpty() || kind < 0)
        return false;
    if (DocumentHost *host = documentHost())
        host->OpenDocumentInJournal(kind, nd.toString());
    return true;
}

} // namespace mdlZavConvVrk
