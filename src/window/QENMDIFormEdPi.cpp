// The main window's preliminary information sent to customs through the monitor "Сентал" (the
// document, its annulment, the print form of the customs answer) and the documents' inventory.
#include "window/QENMDIForm.h"

#include "archive/edpi/EdPiStatus.h"
#include "archive/edpi/mdlEdPiStatus.h"
#include "archive/xmlview/clsXmlDocStorage.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "exchange/converter/DocWriteXml.h"
#include "exchange/converter/clsXMLConverterService.h"
#include "exchange/converter/mdlZavConvGeneral.h"
#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "exchange/converter/mdlZavConvXsd.h"
#include "exchange/edpi/EdPiClient.h"
#include "exchange/edpi/mdlEdMonitor.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/XmlCore.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "foundation/ui/mdlWinFont.h"
#include "platform/converter/ConvXslt.h"
#include "platform/formdesigner/frmLydEditor.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/clsCustProgVer.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "window/mdlButtons.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <libxml/tree.h>

namespace {

// The quotes are part of the value, so the messages that join it in need none of their own.
const QString kSental = QStringLiteral("\"Сентал\"");
// The customs format the customs systems expect: the album's version and the extra version.
const QString kAlbumVersion = QStringLiteral("5.6.0");
// Compared and switched together with the album version: agreeVersions asks the question when
// either of the two differs.
const QString kExtraVersion = QStringLiteral("3.3.3");

// Joins the two versions into one text, so a single comparison covers both: "5.6.0" and "3.3.3"
// give "5.6.0/3.3.3".
QString versionPair(const QString &album, const QString &extra)
{
    return album + QLatin1Char('/') + extra;
}

// An empty file means the sending stopped before anything was written; otherwise the path is added
// to the message so that the user can find the XML.
void showSendFailure(const QString &file)
{
    QString text = QStringLiteral("Не выполнена отправка декларации в таможенную \r\n"
                                  "систему предварительного информирования.");
    if (!file.isEmpty())
        text += QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(file);
    MsgBox(text, MessageSeam::Exclamation);
}

// The monitor's format version against the one customs expects; the user may switch the monitor.
// False when the switch was wanted and failed (it has been said). album: the monitor's album version.
bool agreeVersions(EdPiClient &client, QString &album)
{
    // Filled before any return, so the caller has the monitor's album version even when the user
    // keeps the monitor as it is.
    album = client.GetEdAlbumVersion();
    const QString monitor = versionPair(album, client.GetEdExtraVersion());
    const QString expected = versionPair(kAlbumVersion, kExtraVersion);
    // Plain text equality, with no ordering: a monitor at "5.7.0/3.3.3" leads to the question just
    // as "5.5.0/3.3.3" does.
    if (monitor == expected)
        return true;
    const QString question = QStringLiteral("Переключить версию?\r\n\r\nПрограмма настроена на таможенную версию ЭД ")
                             + monitor + QStringLiteral("\r\n(настройка модуля ") + kSental
                             + QStringLiteral(").\r\n\r\nВ таможне, вероятно, используется версия ") + expected
                             + QLatin1Char('.');
    // A refusal is not a failure: the sending goes on with the monitor's own version, which album
    // still holds.
    if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) != MessageSeam::Yes)
        return true;
    // The album version is set only after the extra version was accepted; a false from either call
    // ends in the message below.
    if (!client.SetEdExtraVersion(kExtraVersion) || !client.SetEdAlbumVersion(kAlbumVersion)) {
        MsgBox(QStringLiteral("Не удалось переключить версию в модуле ") + kSental
                   + QStringLiteral(".\r\n\r\nПроверьте его настройки."),
               MessageSeam::Exclamation);
        return false;
    }
    // The value read at the start is out of date after the switch, and the caller picks the XML
    // version by album.
    album = kAlbumVersion;
    return true;
}

// The document written as customs XML into the program's temporary folder "EdPiSend"; the file, ""
// when the writing failed. confirmed: the user accepted the file's check (or held Shift).
QString writeForSending(const QString &nd, bool &confirmed)
{
    // Set first so that each early return leaves the caller with a definite "not confirmed".
    confirmed = false;
    QString folder;
    if (!mdlDirAndFileUtilities::MakeProgramTempDirectory(QStringLiteral("EdPiSend"), true, folder))
        return QString();
    DocWriteXml writer;
    // The steps depend on their order: the writing is opened, then the one document is written,
    // then its title is looked up. A run that yields no title counts as a failure, which also
    // protects the first() below.
    if (!writer.NewWriting(QString(), QString(), QString(), false) || !writer.WriteCollection({nd}, folder, false)
        || writer.ResultFileTitles().isEmpty())
        return QString();
    // The check is shown first and the keyboard read after it returns, so Shift has to be down at
    // that moment to override a negative answer.
    confirmed = writer.ShowCheckXml(folder)
                || QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    // The path is returned even without confirmation; the caller needs it to name the file in its
    // failure message.
    return QDir(folder).filePath(writer.ResultFileTitles().first());
}

// The active customs XML version goes back to the saved one once the sending is over.
struct SavedXmlVersion
{
    // Works through scope: the destructor runs on every return after the object is declared,
    // whether the document was sent, cancelled or failed.
    ~SavedXmlVersion()
    {
        // Loading is skipped when the saved version is already active, and when there is no
        // version object at all.
        if (gCustVerXml && !gCustVerXml->ActiveVersionIsSaved())
            gCustVerXml->Load();
        PendingError::clear();
    }
};

// A transformation of the converter's style-sheet folder applied to the document; false with the
// message when the file is missing.
bool transformWith(XmlCore::DocPtr &doc, const QString &name, const QString &missing)
{
    // Replaces doc in place on success, so calls can be chained, each working on the previous
    // result. On failure doc keeps its former content.
    const QString path = QDir(mdlZavConvGeneral::GetXslSchemesDir(QString())).filePath(name);
    if (!QFileInfo(path).isFile()) {
        MsgBox(missing, MessageSeam::Exclamation);
        return false;
    }
    QString reason;
    ConvXslt::Output output = ConvXslt::apply(path, doc.get(), &reason);
    if (!output.doc) {
        // Unlike a missing file, a failed transformation shows no message here; its reason is left
        // as the pending error.
        PendingError::set(-1, reason);
        return false;
    }
    doc = std::move(output.doc);
    return true;
}

// The first child element of the document's root.
xmlNode *firstChildOfRoot(xmlDoc *doc)
{
    // A null document or one without a root gives null. Text and comments before the first element
    // are passed over, so indentation in the XML does not matter.
    xmlNode *root = doc ? xmlDocGetRootElement(doc) : nullptr;
    return root ? xmlFirstElementChild(root) : nullptr;
}

// One document (or status record) of this program through the converter scheme.
XmlCore::DocPtr unloadThroughScheme(QWidget *window, const QString &scheme, const QString &key,
                                    const QString &xslPath = QString())
{
    // The variant below carries just a raw pointer to the unit, so this local must stay alive
    // until the unloading has returned.
    auto unit = mdlZavConvGeneral::NewConverterUnit();
    XmlCore::DocPtr doc = mdlZavConvGeneral::UnloadToDom(
        window, QVariant::fromValue(static_cast<IConvApp *>(unit.get())), scheme, key, xslPath);
    // Callers judge the result by the null document alone; an error left pending here could be
    // shown later by an unrelated step.
    PendingError::clear();
    return doc;
}

// The header column of a document of the kind; "" when there is none.
QString headerValue(int kind, const QString &nd, const QString &column)
{
    if (!gArchiveDb)
        return QString();
    // Table and column names cannot be bound as parameters, so they are joined into the text and
    // column must be a fixed name from the code. The document's key is bound.
    auto rs = Recordset::open(*gArchiveDb,
                              QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ")
                                  + Utilities::DocumentTableName(kind, false) + QStringLiteral(" WHERE ")
                                  + Utilities::KeyFieldName(kind) + QStringLiteral("=?"),
                              Recordset::Snapshot, {nd});
    // A failed query, no row and a blank value all come out as "", so callers have one case to
    // test.
    return rs && rs->recordCount() > 0 ? rs->valueAt(0, 0).toString().trimmed() : QString();
}

} // namespace

void QENMDIForm::mnuFileEdPiSend_Click()
{
    QStringList selected;
    if (!mdlButtons::WriteDocuments_Before(selected))
        return;
    PendingError::clear();
    if (selected.size() > 1) {
        MsgBox(QStringLiteral("Внимание!\r\nОтправка отменена. Выберите один документ для отправки."),
               MessageSeam::Exclamation);
        return;
    }
    EdPiClient *client = mdlEdMonitor::GetEdPiClient();
    PendingError::clear();
    if (!client)
        return;
    const QString nd = selected.first();
    const int kind = m_docId;
    QString album;
    // Must be a named local placed before the version is changed: a temporary would be destroyed
    // at once and restore too early.
    const SavedXmlVersion restore;
    if (!agreeVersions(*client, album)) {
        showSendFailure(QString());
        return;
    }
    // The version follows the album agreed on above, so this has to come after agreeVersions and
    // before the file is written.
    if (gCustVerXml)
        gCustVerXml->SetActiveVersionNameCompatible(album, client->AlbumVersionWithDate());
    PendingError::clear();
    bool confirmed = false;
    const QString file = writeForSending(nd, confirmed);
    PendingError::clear();
    if (file.isEmpty())
        return;
    if (!confirmed) {
        showSendFailure(file);
        return;
    }
    if (MsgBox(QStringLiteral("Декларация сформирована и готова для отправки в таможенную систему предварительного "
                              "информирования.\r\n\r\nОтправить?"),
               MessageSeam::OkCancel | MessageSeam::Question)
        != MessageSeam::OK)
        return;
    // The status is fetched once the user has agreed to send, and is handed to the client together
    // with the file.
    auto status = mdlEdPiStatus::GetDocEdPiStatus(nd, kind);
    const bool sent = client->SendPiFile(file, status);
    PendingError::clear();
    if (!sent) {
        showSendFailure(file);
        return;
    }
    // Reached after a successful sending only; each failure or cancellation has returned before
    // this.
    ConfigClass::EdStartOnStartup(true);
}

void QENMDIForm::mnuFileEdPiSendAnnul_Click()
{
    if (MsgBox(QStringLiteral("Отправить аннулирование"), MessageSeam::OkCancel | MessageSeam::Question)
        != MessageSeam::OK)
        return;
    auto status = mdlEdPiStatus::GetDocEdPiStatus(ND(), m_docId);
    EdPiClient *client = mdlEdMonitor::GetEdPiClient();
    // A missing client counts as not sent and gives the same message as a refused annulment.
    const bool sent = client && client->SendAnnulment(status);
    PendingError::clear();
    if (!sent)
        MsgBox(QStringLiteral("Не выполнена отправка анулирования ПИ."), MessageSeam::Exclamation);
}

// Puts the status record inside the declaration's XML, turns the result into the form by two
// transformations and opens it in the editor. Without a status to print, the status command runs
// instead.
void QENMDIForm::mnuFileEdPiPrint_Click()
{
    const QString nd = ND();
    const int kind = m_docId;
    // The key under which the status record is unloaded; without it there is nothing to look up.
    const QString guid = headerValue(kind, nd, QStringLiteral("DeclGuid"));
    PendingError::clear();
    if (guid.isEmpty()) {
        mnuFileEdPiStatus_Click();
        return;
    }
    XmlCore::DocPtr status = unloadThroughScheme(this, QStringLiteral("qnpi"), guid);
    if (!status) {
        MsgBox(QStringLiteral("Не удалось получить запись о статусе ПИ."), MessageSeam::Exclamation);
        return;
    }
    xmlNode *statusRoot = xmlDocGetRootElement(status.get());
    // A record that was unloaded but has an empty root is treated like a missing key, not as an
    // error.
    if (!statusRoot || !statusRoot->children) {
        mnuFileEdPiStatus_Click();
        return;
    }
    XmlCore::DocPtr declaration = unloadThroughScheme(this, mdlZavConvXsd::GetSchemeIdByJournal(kind), nd);
    if (!declaration) {
        MsgBox(QStringLiteral("Не удалось получить декларацию."), MessageSeam::Exclamation);
        return;
    }
    xmlNode *below = firstChildOfRoot(declaration.get());
    // The node belongs to the status document, which frees it, so a deep copy made for the
    // declaration is attached. It goes under the root's first child element, not under the root
    // itself.
    xmlNode *copy = below ? xmlDocCopyNode(statusRoot, declaration.get(), 1) : nullptr;
    if (!copy || !xmlAddChild(below, copy)) {
        // Only a successful xmlAddChild hands the copy over to the tree; otherwise it is still
        // owned here.
        if (copy)
            xmlFreeNode(copy);
        MsgBox(QStringLiteral("Не удалось добавить в декларацию узел статуса ПИ."), MessageSeam::Exclamation);
    }
    // The order matters: the form is built first and its empty elements are filtered afterwards.
    // If the first step fails, the second is not tried.
    if (!transformWith(declaration, QStringLiteral("qnaa.DesNotif_PIResult.xsl"),
                       QStringLiteral("Не удалось получить схему преобразования данных для формы."))
        || !transformWith(declaration, QStringLiteral("FilterEmpties.xsl"),
                          QStringLiteral("Не удалось получить схему преобразования для пустых элементов."))) {
        PendingError::clear();
        return;
    }
    // Installed before the editor opens the form.
    mdlWinFont::InstallBarcodeFont();
    QString xml = QString::fromUtf8(XmlCore::serialize(declaration.get()));
    frmLydEditor::NewDoc(QStringLiteral("DesNotif_PIResult"), xml, QString(), QString(), false, QString());
    PendingError::clear();
}

namespace {

// A new inventory of the document: the document unloaded through its scheme into the inventory's
// transformation, then without its empty elements. False (said) when none can be made.
bool buildInventory(QWidget *window, int kind, const QString &nd, QString &xml)
{
    // The unloading below finds the document by its key, so changes still open in the window are
    // saved first.
    Utilities::SaveOpenDocument();
    const QString scheme = mdlZavConvGeneral::GuessSchemeForTable(Utilities::DocumentTableName(kind, false));
    if (scheme.isEmpty()) {
        MsgBox(QStringLiteral("Не определена схема источника."), MessageSeam::Exclamation);
        return false;
    }
    const QString target = QStringLiteral("qnInventory");
    // An unavailable conversion and a choice that returns nothing both end as an empty name and
    // share the message below.
    const QString transformation = mdlZavConvGeneral::IsConvAvailable(scheme, target)
                                       ? mdlZavConvGeneral::ChooseTransformation(scheme, target)
                                       : QString();
    if (transformation.isEmpty()) {
        MsgBox(QStringLiteral("Не определена схема преобразования."), MessageSeam::Exclamation);
        return false;
    }
    const QString folder = mdlZavConvGeneral::GetXslSchemesDir(QString());
    XmlCore::DocPtr doc = unloadThroughScheme(window, scheme, nd, QDir(folder).filePath(transformation));
    if (!doc)
        return false;
    const QString filter = QDir(folder).filePath(QStringLiteral("FilterEmpties.xsl"));
    // The filter is optional here: if the file is missing or the transformation fails, the
    // inventory is kept with its empty elements.
    if (QFileInfo(filter).isFile()) {
        ConvXslt::Output output = ConvXslt::apply(filter, doc.get());
        if (output.doc)
            doc = std::move(output.doc);
    }
    xml = QString::fromUtf8(XmlCore::serialize(doc.get()));
    return true;
}

} // namespace

// Opens the stored inventory or builds a new one, shows it in the editor and stores the text when
// it was newly built or edited.
void QENMDIForm::mnuFileOpenInventory_Click()
{
    const QString nd = ND();
    clsXmlDocStorage storage;
    // Set before the text is read, since the storage has no other way here to know the document.
    storage.setDeclId(nd);
    QString xml = storage.XML();
    bool built = false;
    // The question appears only when an inventory is already stored. "No" is the default button,
    // so pressing Enter keeps the stored one.
    if (xml.isEmpty()
        || MsgBox(QStringLiteral("Создать заново?"), MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2)
               == MessageSeam::Yes) {
        // Returning here leaves the stored inventory untouched, as nothing has been written to the
        // storage yet.
        if (!buildInventory(this, m_docId, nd, xml)) {
            ErrorHandle::ShowPendingError(QStringLiteral("при управлении открытием описи"));
            return;
        }
        built = true;
    }
    const bool edited =
        frmLydEditor::NewDoc(QStringLiteral("qnInventory"), xml, QString(), QString(), false, QString());
    // A new inventory is stored even if the editor reports no edit; a stored one that was just
    // viewed is not written again.
    if (built || edited)
        storage.setXML(xml);
    ErrorHandle::ShowPendingError(QStringLiteral("при управлении открытием описи"));
}
