/*
 * Sends one XML file to the monitor. SendFile parses the file, lets the document's refreshed
 * status decide between annulment, replacement and new registration, and asks the monitor for the
 * number of that action. It then begins the action in the status, writes the identifiers into the
 * file, saves it and calls SendPI with the file's name. The order matters: the identifiers are
 * read from the status after the action has begun, and the file must be on disk before the monitor
 * is told of it. A failed step ends the sending with false.
 */
#include "exchange/edpi/EdPiSend.h"

#include "archive/edpi/EdPiStatus.h"
#include "archive/edpi/mdlEdPiStatus.h"
#include "exchange/edpi/EdPiClient.h"
#include "foundation/errors/MessageSeam.h"
#include "platform/sental/SentalBus.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <memory>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

struct DocFree
{
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

QString text(const xmlChar *value)
{
    return value ? QString::fromUtf8(reinterpret_cast<const char *>(value)) : QString();
}

// The result points into the array's own buffer, so the array must outlive its use. A temporary
// lasts to the end of the full expression, which is enough for the call in setText.
const xmlChar *utf8(const QByteArray &bytes)
{
    return reinterpret_cast<const xmlChar *>(bytes.constData());
}

// The file as a document; a damaged one is reported.
Doc loadXmlFile(const QString &fileName)
{
    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // libxml2 keeps its last error between calls; without this an error of an earlier parse could
    // be reported as the reason for this file.
    xmlResetLastError();
    // A file that could not be opened arrives here as empty bytes, yields no document and takes
    // the same reporting path as a damaged one.
    Doc doc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (doc)
        return doc;
    QString reason = file.isOpen() ? s("документ XML не прочитан") : file.errorString();
    if (const xmlError *error = xmlGetLastError()) {
        reason = QString::number(error->code) + QStringLiteral(", ") + text(reinterpret_cast<const xmlChar *>(error->message)).trimmed();
        if (error->line >= 1)
            reason += s(", в строке ") + QString::number(error->line) + s(", место ") + QString::number(error->int2);
    }
    MsgBox(s("Ошибка при загрузке файла (повреждённый файл?) ") + QStringLiteral("\r\n") + fileName
               + QStringLiteral("\r\n") + reason,
           MessageSeam::Critical);
    return nullptr;
}

xmlNodePtr childElement(xmlNodePtr parent, const char *localName)
{
    // Looks at direct children and compares the local name, so the prefix the file uses for its
    // namespace makes no difference.
    for (xmlNodePtr node = parent->children; node; node = node->next)
        if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar *>(localName)))
            return node;
    return nullptr;
}

void setText(xmlNodePtr node, const QString &value)
{
    // Empties the node first, because xmlNodeAddContent appends: without this the new identifier
    // would follow the old one in the same element.
    xmlNodeSetContent(node, nullptr);
    xmlNodeAddContent(node, utf8(value.toUtf8())); // added as text, never read as markup
}

// DocumentID becomes the message's GUID; RefDocumentID, made after it when missing, the GUID of the
// message that reached its goal.
bool writeIdentifiers(xmlDocPtr doc, const QString &aimDocId, const QString &goalDocId)
{
    xmlNodePtr root = xmlDocGetRootElement(doc);
    xmlNodePtr documentId = root ? childElement(root, "DocumentID") : nullptr;
    if (!documentId)
        return false;
    setText(documentId, aimDocId);
    if (goalDocId.isEmpty())
        return true;
    xmlNodePtr refDocumentId = childElement(root, "RefDocumentID");
    if (!refDocumentId) {
        // The new element takes the namespace of DocumentID, so it is written with the same
        // prefix, and its place is directly after DocumentID.
        refDocumentId = xmlNewDocNode(doc, documentId->ns, reinterpret_cast<const xmlChar *>("RefDocumentID"), nullptr);
        xmlAddNextSibling(documentId, refDocumentId);
    }
    setText(refDocumentId, goalDocId);
    return true;
}

// The document back over its file, in its own encoding.
bool saveXmlFile(xmlDocPtr doc, const QString &fileName)
{
    xmlChar *bytes = nullptr;
    int size = 0;
    // A file that declared no encoding is written as UTF-8. The buffer is allocated by libxml2 and
    // has to go back through xmlFree, whether or not the write succeeds.
    xmlDocDumpMemoryEnc(doc, &bytes, &size, doc->encoding ? reinterpret_cast<const char *>(doc->encoding) : "UTF-8");
    if (!bytes)
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or short
    // write leaves the former file whole.
    QSaveFile file(fileName);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char *>(bytes), size) == size;
    xmlFree(bytes);
    return written && file.commit();
}

} // namespace

EdPiSend::EdPiSend(EdPiClient &client)
    : m_client(client)
{
}

const QStringList &EdPiSend::DocTypes()
{
    static const QStringList types {QStringLiteral("ReqPI_Delete"),   QStringLiteral("PI_TransitInformation"),
                                    QStringLiteral("ESADout_CU"),     QStringLiteral("PI_TIRCarnet"),
                                    QStringLiteral("CUTIR_Carnet"),   QStringLiteral("PI_RwInformation"),
                                    QStringLiteral("PI_AutoArrive")};
    return types;
}

QString EdPiSend::ListedDocType(const QString &rootName)
{
    // Returns the spelling of the list, not that of the caller: "esadout_cu" gives "ESADout_CU".
    for (const QString &type : DocTypes())
        if (type.compare(rootName, Qt::CaseInsensitive) == 0)
            return type;
    return QString();
}

bool EdPiSend::SendFile(const QString &fileName, std::unique_ptr<EdPiStatus> &status)
{
    Doc doc = loadXmlFile(fileName);
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root || !status)
        return false;
    mdlEdPiStatus::RefreshEdPiStatus(status); // the action follows the row as it stands now
    // Tested a second time because the refresh is handed the pointer itself and may leave it
    // empty.
    if (!status)
        return false;
    // The root name goes to the monitor as the file spells it; the listed spelling serves for the
    // decisions here.
    const QString docType = text(root->name);
    const QString listed = ListedDocType(docType);
    if (listed.isEmpty())
        return false;
    // an annulment request in any letter case is an annulment, never a registration or replacement
    const bool annul = listed == QLatin1String("ReqPI_Delete");
    const bool update = !annul && status->StateForUpdate();
    const QString actionName = annul ? QStringLiteral("ActionAnnul") : update ? QStringLiteral("ActionUpdate")
                                                                               : QStringLiteral("ActionRegNew");
    // Asked before the action is begun, so a monitor that does not answer leaves the status
    // without a begun action.
    const EdPiClient::Answer action = m_client.call(SentalBus::kInterface, actionName);
    if (!action.ok)
        return false;
    const bool begun = annul ? status->BeginAnnul() : update ? status->BeginUpdate() : status->BeginRegNew();
    if (!begun)
        return false;
    if (!writeIdentifiers(doc.get(), status->AimDocId(), status->GoalDocId()) || !saveXmlFile(doc.get(), fileName))
        return false;
    const EdPiClient::Answer sent = m_client.call(SentalBus::kInterface, QStringLiteral("SendPI"),
                                                  {status->DeclGuid(), docType, action.value.toInt(), fileName});
    if (!sent.ok || !sent.value.toBool())
        return false;
    status->StepToSending();
    // the callbacks that came meanwhile are in the row now
    return !mdlEdPiStatus::IsFalseStartAfterRefresh(status);
}
