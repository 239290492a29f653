/*
 * Exports a document of this program into a sibling program through the converter. Init finds the
 * sibling's folders, settles which unit receives the data, gathers the transformations whose
 * schemes exist on both sides and checks the version; CreateDocument refuses to work until all of
 * that has succeeded. It then picks one entry, by type id or by the user's choice, and exportEntry
 * runs the transfer. For the program "TD" it also starts the application, waits for it and opens
 * the new document. Pending errors of lookups that may fail are cleared along the way, so they do
 * not surface later.
 */
#include "exchange/sibling/clsXMLConverterExportService.h"

#include "exchange/converter/ConvTransferSupport.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "exchange/converter/clsXMLConverterService.h"
#include "exchange/converter/mdlZavConvGeneral.h"
#include "exchange/converter/mdlZavConvXsd.h"
#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/mdlStatusLine.h"
#include "platform/converter/ConvEngine.h"
#include "platform/converter/ConvParamList.h"
#include "platform/transpdoc/TranspDoc.h"
#include "shell/settings/mdlZAVTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

const QString kOurUnit = QString::fromLatin1(clsXMLConverterService::kSource);

// One value for the whole program: setReadyTimeoutMs changes it through this reference for every
// service object.
int &readyTimeoutMs()
{
    static int ms = 30000;
    return ms;
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A file of the folder whatever the case of its name; "" when there is none.
QString fileNoCase(const QString &folder, const QString &name)
{
    // The folder is listed and the names compared here, because on a case-sensitive file system a
    // direct lookup of "setup.ini" would miss "SETUP.INI".
    for (const QString &entry : QDir(folder).entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entry);
    return QString();
}

// A null parent gives an empty string. readEntries relies on this when a configuration has no
// "info" element and passes the null on unchecked.
QString childText(xmlNode *parent, const char *name)
{
    for (xmlNode *child = parent ? parent->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && XmlCore::nodeName(child) == QLatin1String(name))
            return XmlCore::nodeText(child).trimmed();
    return QString();
}

xmlNode *childNamed(xmlNode *parent, const char *name)
{
    for (xmlNode *child = parent ? parent->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && XmlCore::nodeName(child) == QLatin1String(name))
            return child;
    return nullptr;
}

// xmlGetProp returns a copy that the caller must free. An absent attribute gives null, which
// becomes an empty string, and xmlFree accepts null.
QString attribute(xmlNode *node, const char *name)
{
    xmlChar *value = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
    const QString text = value ? QString::fromUtf8(reinterpret_cast<const char *>(value)) : QString();
    xmlFree(value);
    return text;
}

// The key contains the sibling's id, so the last choice is remembered separately for each sibling.
QString lastDocKey(const QString &programId)
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\") + programId + QStringLiteral("\\EXPORT"));
}

void critical(const QString &text)
{
    MsgBox(text, MessageSeam::Critical);
}

} // namespace

void clsXMLConverterExportService::setReadyTimeoutMs(int ms)
{
    readyTimeoutMs() = ms;
}

bool clsXMLConverterExportService::findFolders()
{
    m_installFolder = mdlZAVTools::FindProgramPath(m_programId);
    // An error left by the lookup is dropped here, since an empty path gets its own message below.
    PendingError::clear();
    if (m_installFolder.isEmpty()) {
        MsgBox(QStringLiteral("Не найден каталог установки программы ") + m_programId, MessageSeam::Exclamation);
        return false;
    }
    // The folder names below are joined by plain concatenation and depend on the trailing slash.
    m_installFolder = withSlash(m_installFolder);
    m_configFolder = m_installFolder + QStringLiteral("DOCUMENTS/");
    m_transformFolder = m_installFolder + QStringLiteral("DOCUMENTS/TRANSFORM/");
    m_schemeFolder = m_installFolder + QStringLiteral("XSD_SCHEMES/");
    for (const QString &folder : {m_configFolder, m_transformFolder, m_schemeFolder}) {
        if (!QFileInfo(folder).isDir()) {
            MsgBox(QStringLiteral("Не найден каталог ") + QDir::toNativeSeparators(folder), MessageSeam::Exclamation);
            return false;
        }
    }
    return true;
}

bool clsXMLConverterExportService::readEntries()
{
    // The prefix in the path is built from the program id: "TD" gives "//zavtd:info".
    const QString header = QStringLiteral("//zav") + m_programId.toLower() + QStringLiteral(":info");
    // this program's schemes lie in its program folder
    const QString ourSchemes = mdlZavConvGeneral::GetXsdSchemesDir(QString());
    // Sorting by name fixes the order of the entries. That order decides which of two entries with
    // the same caption is offered and which of two with the same type id is taken.
    for (const QString &xsl : QDir(m_transformFolder).entryList({QStringLiteral("*.xsl")}, QDir::Files, QDir::Name)) {
        const XmlCore::DocPtr doc = mdlXMLUtilsCommon::LoadXmlFile(m_transformFolder + xsl);
        PendingError::clear();
        xmlNode *info = doc ? mdlXMLUtilsCommon::SelectSingleNode(xmlDocGetRootElement(doc.get()), header) : nullptr;
        // A transformation without the header, or one made for another unit, is passed over
        // silently; so is a file that cannot be loaded.
        if (!info || attribute(info, "module") != kOurUnit)
            continue;
        Entry entry;
        entry.XslName = xsl;
        entry.SourceScheme = attribute(info, "scheme");
        // The source scheme must also exist among this program's own schemes, or there would be
        // nothing to build the source data by.
        if (entry.SourceScheme.isEmpty() || fileNoCase(ourSchemes, entry.SourceScheme + QStringLiteral(".xsd")).isEmpty())
            continue;
        // The type is the second dot-separated part of the file name: "decl.cmr.xsl" gives "cmr"
        // and so the configuration "cmr.cfg.xml".
        const QString type = xsl.section(QLatin1Char('.'), 1, 1);
        if (type.isEmpty())
            continue;
        entry.ConfigName = type + QStringLiteral(".cfg.xml");
        const XmlCore::DocPtr config = mdlXMLUtilsCommon::LoadXmlFile(m_configFolder + entry.ConfigName);
        PendingError::clear();
        if (!config)
            continue;
        xmlNode *root = xmlDocGetRootElement(config.get());
        // Strips the folder and the last suffix only: "schemes/Cmr.v2.xsd" becomes "Cmr.v2".
        entry.DestinationScheme = QFileInfo(childText(root, "xsd")).completeBaseName();
        if (entry.DestinationScheme.isEmpty())
            continue;
        xmlNode *typeInfo = childNamed(root, "info");
        // A missing GlobalID gives 0. CreateDocument searches for ids from 1 upwards, so such an
        // entry can be reached through the choice dialog but not by its id.
        entry.DocTypeId = qint32(childText(typeInfo, "GlobalID").toLong());
        entry.Caption = childText(typeInfo, "name");
        if (entry.Caption.isEmpty())
            entry.Caption = childText(typeInfo, "Description");
        // The last resort for a caption is the configuration name without the eight characters of
        // ".cfg.xml", so "cmr.cfg.xml" is shown as "cmr".
        if (entry.Caption.isEmpty())
            entry.Caption = entry.ConfigName.left(entry.ConfigName.size() - 8);
        const QString category = childText(typeInfo, "Category");
        if (!category.isEmpty())
            entry.Caption = category + QStringLiteral(": ") + entry.Caption;
        // The entry is kept only when the sibling has the destination scheme too; otherwise the
        // user would be offered a transformation whose result has no scheme.
        if (!fileNoCase(m_schemeFolder, entry.DestinationScheme + QStringLiteral(".XSD")).isEmpty())
            m_entries << entry;
    }
    return !m_entries.isEmpty();
}

bool clsXMLConverterExportService::checkVersion(double dVerFrom) const
{
    if (dVerFrom == 0)
        return true;
    const QString setup = fileNoCase(m_installFolder, QStringLiteral("setup.ini"));
    if (setup.isEmpty()) {
        critical(QStringLiteral("Не найден файл ") + QDir::toNativeSeparators(m_installFolder + QStringLiteral("setup.ini"))
                 + QStringLiteral(", необходимый для проверки версии программы - приемника данных."));
        return false;
    }
    // Versions are compared as decimal numbers: a required 3.08 is met by 3.1 but not by 3.05.
    const double version =
        mdlDecimalInString::ExtractNumber(mdlINI::ReadIniString(QStringLiteral("Version"), QStringLiteral("-1"), m_programId, setup));
    if (dVerFrom <= version)
        return true;
    const QString product = mdlINI::ReadIniString(QStringLiteral("ProductName1"), QString(), m_programId, setup);
    MsgBox(QStringLiteral("Функция передачи данных доступна, начиная с версии ") + QString::number(dVerFrom, 'f', 2)
               + QStringLiteral(" программы '") + product + QStringLiteral("'.\nОбновите '") + product + QStringLiteral("'."),
           MessageSeam::Information);
    return false;
}

bool clsXMLConverterExportService::Init(const QString &sInitDstProg, double dVerFrom)
{
    // The comparisons with the known program ids below, and in exportEntry, expect the trimmed
    // upper-case form.
    m_programId = sInitDstProg.trimmed().toUpper();
    m_entries.clear();
    // Cleared before the first check, so a failed second Init does not leave the service usable
    // with the data of the first.
    m_initialized = false;
    if (!findFolders())
        return false;
    const QString setup = fileNoCase(m_installFolder, QStringLiteral("setup.ini"));
    if (m_programId == QLatin1String("VRK")) {
        m_unitProgId = QStringLiteral("Kvarnis.clsXMLConverterService");
    } else if (m_programId == QLatin1String("QEN")) {
        m_unitProgId = kOurUnit;
    } else if (m_programId == QLatin1String("TD")) {
        // For "TD" this name is a fallback: exportEntry prefers a unit object made from the
        // install folder and passes the name when none could be made.
        m_unitProgId = mdlINI::ReadIniString(QStringLiteral("UnitProgID"), QString(), m_programId, setup);
    } else {
        critical(QStringLiteral("Не распознан идентификатор программы-приемника данных"));
        return false;
    }
    if (!readEntries())
        return false;
    m_initialized = checkVersion(dVerFrom);
    return m_initialized;
}

// Returns an index into m_entries, or -1 when nothing fits or the user cancels. The user sees only
// the transformations that start from the journal of the current document.
int clsXMLConverterExportService::chooseEntry() const
{
    const int kind = CurrentDocument::DocId();
    QStringList captions;
    QStringList tags;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        // A negative journal marks a scheme that belongs to none; the others must share the header
        // table of the current document's kind.
        const int journal = mdlZavConvXsd::GetSchemeJournalId(entry.SourceScheme);
        if (journal < 0 || !mdlGoods::SameHeaderTable(journal, kind))
            continue;
        // Captions equal apart from letter case are offered once, and the first entry wins.
        const bool offered = std::any_of(captions.cbegin(), captions.cend(), [&](const QString &caption) {
            return caption.compare(entry.Caption, Qt::CaseInsensitive) == 0;
        });
        if (offered)
            continue;
        captions << entry.Caption;
        // The tag is the position in m_entries, not in the dialog: if entries 0 and 3 pass the
        // filter, the tags are "0" and "3", and the second line still leads to entry 3.
        tags << QString::number(i);
    }
    PendingError::clear();
    if (captions.isEmpty()) {
        MsgBox(QStringLiteral("Нет ни одного преобразования из журнала\n\"") + mdlGoods::DocumentKindTitle(kind)
                   + QStringLiteral("\"."),
               MessageSeam::Exclamation);
        return -1;
    }
    if (captions.size() == 1)
        return tags.first().toInt();
    const QString key = lastDocKey(m_programId);
    const QString last = Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("LastDoc"), QString());
    const QChar tab(u'\t');
    const QString chosen = GetOptionFromOptionsDialog(true, int(captions.size()), captions.join(tab),
                                                      QStringLiteral("Выбор документа"), QString(), 1, tags.join(tab), true,
                                                      last)
                               .toString();
    // Returning here on a cancelled dialog keeps the choice stored earlier.
    if (chosen.isEmpty())
        return -1;
    Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("LastDoc"), chosen);
    PendingError::clear();
    return chosen.toInt();
}

QVariant clsXMLConverterExportService::CreateDocument(const QString &sSourceND, bool bSelectSourceND, qint32 lDstDocTypeId)
{
    if (!m_initialized) {
        critical(QStringLiteral("Ошибка: класс не инициализирован!"));
        return 0;
    }
    int index = -1;
    if (lDstDocTypeId < 1) {
        index = chooseEntry();
        if (index < 0)
            return 0;
    } else {
        // The test on index ends the loop at the first match.
        for (int i = 0; i < m_entries.size() && index < 0; ++i)
            if (m_entries[i].DocTypeId == lDstDocTypeId)
                index = i;
        if (index < 0) {
            critical(QStringLiteral("Ошибка: запрошен недопустимый тип документа - ") + QString::number(lDstDocTypeId));
            return 0;
        }
    }
    return exportEntry(m_entries[index], sSourceND, bSelectSourceND);
}

QVariant clsXMLConverterExportService::exportEntry(const Entry &entry, const QString &sourceNd, bool selectSource)
{
    // An empty number stands for the current document unless the user is to select one. In that
    // case nd stays empty, srcDocId goes out without a value, and selSrcDoc asks for the
    // selection.
    const QString nd = sourceNd.isEmpty() && !selectSource ? CurrentDocument::ND() : sourceNd;
    QVariant documents;
    if (!nd.isEmpty())
        ConvList::setAtPath(documents, QStringLiteral("1/ID/ND"), nd);
    const bool ours = m_programId == QLatin1String("TD");
    // Both units reach the converter as bare pointers inside params. They are owned by this
    // function and must stay alive until Transfer has returned.
    std::unique_ptr<IConvApp> siblingUnit = ours ? TranspDoc::CreateUnit(m_installFolder) : nullptr;
    clsXMLConverterService ourUnit;
    QVariantList params;
    params << QVariant(ConvList::row(QStringLiteral("withDialogs"), 1))
           << QVariant(ConvList::row(QStringLiteral("stateWinHandle"), 0))
           << QVariant(ConvList::row(QStringLiteral("parentWinHandle"), 0))
           << QVariant(ConvList::row(QStringLiteral("srcTransferMode"), 1))
           << QVariant(ConvList::row(QStringLiteral("destTransferMode"), 1))
           // the converter makes no unit by its name: this program hands over its own
           << QVariant(ConvList::row(QStringLiteral("srcUnitInt"), QVariant::fromValue(static_cast<IConvApp *>(&ourUnit))));
    if (siblingUnit)
        params << QVariant(ConvList::row(QStringLiteral("destUnitInt"), QVariant::fromValue(siblingUnit.get())));
    else
        params << QVariant(ConvList::row(QStringLiteral("destUnit"), m_unitProgId));
    params << QVariant(ConvList::row(QStringLiteral("srcSchemeId"), entry.SourceScheme))
           << QVariant(ConvList::row(QStringLiteral("destSchemeId"), entry.DestinationScheme))
           << QVariant(ConvList::row(QStringLiteral("selSrcDoc"), selectSource ? 1 : 0))
           << QVariant(ConvList::row(QStringLiteral("transformMode"), 2))
           << QVariant(ConvList::row(QStringLiteral("srcDocId"), documents))
           << QVariant(ConvList::row(QStringLiteral("destDocId"), QVariant()))
           << QVariant(ConvList::row(QStringLiteral("transformFile"), m_transformFolder + entry.XslName));
    // Each return below this line clears the status text again; a new exit has to do the same.
    mdlStatusLine::SetStatusText(QStringLiteral("Передача данных ..."));
    zavUtilities::BusyCursorGuard busy;
    ConvEngine engine;
    QVariant result = QVariantList {QString()};
    const ConvStatus status = engine.Transfer(params, result);
    QVariant newId;
    if (status.ok())
        newId = ConvTransferSupport::ResultValue(result, 3); // the first document's first key value
    else if (!status.cancelled())
        ConvTransferSupport::Report(status, QStringLiteral("в функции Export"));
    // No message here: a cancelled transfer needs none, and a failed one was reported just above.
    // A transfer that succeeds but yields no id is reported separately below.
    if (status.cancelled() || (!status.ok() && newId.isNull())) {
        mdlStatusLine::SetStatusText(QString());
        return 0;
    }
    if (newId.isNull() || newId.toString().isEmpty()) {
        critical(QStringLiteral("Ошибка: не получен идентификатор созданного документа"));
        mdlStatusLine::SetStatusText(QString());
        return 0;
    }
    mdlStatusLine::SetStatusText(QStringLiteral("Загрузка программы-приемника данных ..."));
    // From here on the document already exists in the sibling, so a failure to start or reach the
    // application is reported but still returns the new id.
    std::unique_ptr<TranspDoc::Application> app = ours ? TranspDoc::CreateApplication(m_installFolder) : nullptr;
    if (!app) {
        critical(QStringLiteral("Ошибка: не удается подключиться к программе."));
        mdlStatusLine::SetStatusText(QString());
        return newId;
    }
    QElapsedTimer waited;
    waited.start();
    // Events are processed during the wait to keep the windows of this program responsive. The
    // loop ends on readiness or on timeout, so IsReady is asked once more afterwards to tell the
    // two apart.
    while (app->IsReady() != TranspDoc::Application::gcOK && waited.elapsed() < readyTimeoutMs())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (app->IsReady() != TranspDoc::Application::gcOK) {
        critical(QStringLiteral("Ошибка: истек период ожидания загрузки программы"));
        mdlStatusLine::SetStatusText(QString());
        return newId;
    }
    mdlStatusLine::SetStatusText(QStringLiteral("Открытие документа ..."));
    // The window is shown only if the document was opened; otherwise the id is returned without a
    // message.
    if (app->OpenDocument(entry.ConfigName, newId) == TranspDoc::Application::gcOK)
        app->ShowWindow();
    mdlStatusLine::SetStatusText(QString());
    return newId;
}

void ExportToTransportDocument(bool selectSource)
{
    clsXMLConverterExportService service;
    // The type id -1 makes CreateDocument offer the choice of types. With an empty number,
    // selectSource alone decides between the current document and a selected one.
    if (service.Init(QStringLiteral("TD"), 3.08))
        service.CreateDocument(QString(), selectSource, -1);
    PendingError::clear();
}
