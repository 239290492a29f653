/*
 * Turns archive documents into customs XML files on disk. NewWriting has to come first, as it
 * settles the source scheme, the destination scheme and the transformation path that the later
 * calls read. WriteCollection names each file and hands it to WriteOne, which has the converter
 * fill a buffer, parses it, passes the tree through the stylesheets, renews the document ids and
 * saves. Titles of written files gather in m_titles, from which ShowResult counts its outcome and
 * ShowCheckXml takes the files to check.
 */
#include "exchange/converter/DocWriteXml.h"
#include "exchange/templates/mdlVRKDocsAndXML.h"

#include "documents/kinds/CurrentDocument.h"
#include "exchange/converter/clsZavConvXsl.h"
#include "exchange/converter/mdlZavConvGeneral.h"
#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "exchange/converter/mdlZavConvXsd.h"
#include "exchange/converter/clsXMLConverterService.h"
#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "foundation/ui/frmAskParams.h"
#include "platform/converter/ConvUnit.h"
#include "platform/converter/ConvXslt.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/clsCustProgVer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMainWindow>
#include <QSaveFile>
#include <QUuid>

namespace {

const QString kFilterAppendix = QStringLiteral("FilterApndxRef.xsl");
const QString kFilterEmpties = QStringLiteral("FilterEmpties.xsl");

QString xslFolder()
{
    return mdlZavConvGeneral::GetXslSchemesDir(QString());
}

int activeVersionLink()
{
    // Without a version object the link is 0. The pending error is cleared so that a failed
    // reading of the version is not reported later as the failure of another step.
    const int link = gCustVerXml ? gCustVerXml->VersionValue() : 0;
    PendingError::clear();
    return link;
}

// The characters of the name that the file system cannot take.
QString unsafeCharacters(const QString &name)
{
    // Each character is listed once, in the order it first appears: "a:b*c:" gives ":*".
    QString found;
    for (const QChar c : name)
        if (QStringLiteral("\\/|:*?\"<>").contains(c) && !found.contains(c))
            found += c;
    return found;
}

// The filter or transformation applied to the document in place, when its file loads (the
// loader reports one that does not; a run asks each file once).
void applyWhenLoads(XmlCore::DocPtr &doc, const QString &path, QHash<QString, bool> &loads)
{
    auto known = loads.find(path);
    if (known == loads.end())
        known = loads.insert(path, bool(mdlXMLUtilsCommon::LoadXmlFile(path)));
    // A stylesheet that does not load is passed over: the document stays as it was and the caller
    // goes on to the next one.
    if (!known.value())
        return;
    QString error;
    XmlCore::DocPtr output = ConvXslt::transform(path, doc.get(), &error);
    // On failure doc still owns its input, because the output replaces it only after success. The
    // error is shown and the next stylesheet works on the unchanged tree.
    if (!output) {
        PendingError::set(-1, error);
        ErrorHandle::ShowError(QStringLiteral("WriteOne"));
        PendingError::clear();
        return;
    }
    doc = std::move(output);
}

// Every document id of the customs format gets a new GUID, upper case, without braces.
void fillDocumentIds(xmlDoc *doc)
{
    // The leading // finds the ids at any depth of the tree, and setting the content replaces
    // whatever id the node had.
    for (xmlNode *node : mdlXMLUtilsCommon::SelectNodes(xmlDocGetRootElement(doc), QStringLiteral("//cat_ru:DocumentID"))) {
        const QByteArray guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
        xmlNodeSetContent(node, reinterpret_cast<const xmlChar *>(guid.constData()));
    }
}

bool saveAtomically(xmlDoc *doc, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write() is not tested because QSaveFile remembers a failed write and commit()
    // then returns false, leaving the target path untouched.
    file.write(XmlCore::serialize(doc, true));
    return file.commit();
}

} // namespace

bool DocWriteXml::NewWriting(const QString &ConvSrcSchemaId, const QString &ConvDstSchemaId,
                             const QString &ConvXslFileName, bool /*WorkUnattended*/)
{
    // An empty source id falls back on the journal current at this moment, so the current document
    // must already be set when the run is prepared.
    m_source = ConvSrcSchemaId.isEmpty() ? mdlZavConvXsd::GetSchemeIdByJournal(CurrentDocument::DocId()) : ConvSrcSchemaId;
    clsZavConvXsl &list = ZavConvXsl();
    QString name = ConvXslFileName;
    if (name.isEmpty() && !m_source.isEmpty()) {
        // The list keeps a current entry: FirstConv puts it at the start, FindConv moves it to a
        // match, and ConvName reads it there. The search would otherwise begin wherever the last
        // user of the list stopped.
        list.FirstConv();
        if (list.FindConv(m_source, QString(), activeVersionLink()))
            name = list.ConvName();
    }
    m_destination = ConvDstSchemaId;
    // A given name must be looked up again to make it the current entry before ConvDst is read.
    // When it has no result scheme, value(0) yields an empty id.
    if (m_destination.isEmpty() && !name.isEmpty() && list.FindConvName(name))
        m_destination = list.ConvDst().value(0);
    m_xslPath = name.isEmpty() ? QString() : xslFolder() + QLatin1Char('/') + name;
    PendingError::clear();
    // Opening the file is only the test that it can be read; the contents are not used here and
    // the file closes on return.
    QFile file(m_xslPath);
    if (m_xslPath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("Не найдена схема выгрузки.\n") + QDir::toNativeSeparators(m_xslPath) + QLatin1Char('\n')
                   + m_source + QLatin1Char('\n') + m_destination,
               MessageSeam::Exclamation);
        return false;
    }
    return true;
}

QString DocWriteXml::optionalName(const QString &nd) const
{
    // With no names set the run simply uses none. Once some are set, a document without one is
    // reported, yet it still gets a file name, only without that part.
    if (m_optionalNames.isEmpty())
        return QString();
    const auto found = m_optionalNames.constFind(nd);
    if (found == m_optionalNames.constEnd()) {
        PendingError::set(5, QStringLiteral("Нет имени файла для документа ") + nd);
        ErrorHandle::ShowError(QStringLiteral("OptionalName"));
        PendingError::clear();
        return QString();
    }
    return found.value();
}

QString DocWriteXml::DefaultFileName(const QString &ND) const
{
    // With destination "X", optional name "A" and number "10/25" the result is "X_A_10_25.xml",
    // and "X_10_25.xml" without the optional name. The slash has to go because it would be read as
    // a folder separator.
    QString name = m_destination + QLatin1Char('_');
    const QString optional = optionalName(ND);
    if (!optional.isEmpty())
        name += optional + QLatin1Char('_');
    name += QString(ND).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".xml");
    return mdlDirAndFileUtilities::SafeFileName(name);
}

DocWriteXml::NameAnswer DocWriteXml::askFileName(QString &name) const
{
    QString hint;
    // The text the box opens with: the default name at first, later the user's own rejected text,
    // so that it can be corrected and need not be typed again.
    QString value = name;
    for (;;) {
        QString answer = value;
        const bool confirmed = InputBox(answer, QStringLiteral("Имя файла"),
                                        QStringLiteral("Имя файла можно изменить или подтвердить данное.\n") + hint,
                                        QString());
        // Cancel counts as an empty answer. Both lead to the question whether to give up this
        // file, where No is the default button, so that a stray Enter brings the name box back.
        answer = confirmed ? answer.trimmed() : QString();
        if (answer.isEmpty()) {
            const int refuse = MsgBox(QStringLiteral("Отменить запись этого файла?"),
                                      MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2);
            if (refuse == MessageSeam::Yes)
                return NameAnswer::Refused;
            hint = QStringLiteral("\nНажмите ОК, чтобы подтвердить запись файла с таким именем.");
            continue;
        }
        const QString unsafe = unsafeCharacters(answer);
        if (!unsafe.isEmpty()) {
            hint = QStringLiteral("\nНедопустимые символы (") + unsafe + QStringLiteral(") необходимо заменить или удалить.");
            value = answer;
            continue;
        }
        // The caller's name changes only here, on acceptance; a refusal leaves it alone.
        name = answer;
        return NameAnswer::Accepted;
    }
}

bool DocWriteXml::WriteCollection(const QStringList &WriteNDCollection, const QString &DstDir, bool ModeAskResultFileTitle)
{
    m_titles.clear();
    bool all = true;
    bool refusedBefore = false;
    for (const QString &nd : WriteNDCollection) {
        // Asked before the next file and not right after the refusal, so that refusing the last
        // file raises no pointless question. Stopping here keeps the titles already written.
        if (refusedBefore
            && MsgBox(QStringLiteral("Продолжить запись остальных файлов?"), MessageSeam::YesNo | MessageSeam::Question)
                   != MessageSeam::Yes)
            return false;
        refusedBefore = false;
        QString name = DefaultFileName(nd);
        if (ModeAskResultFileTitle && askFileName(name) == NameAnswer::Refused) {
            refusedBefore = true;
            all = false;
            continue;
        }
        // The title is added before the write and taken off again when it fails, which leaves in
        // m_titles the written files in their order.
        m_titles << name;
        if (!WriteOne(nd, QDir(DstDir).filePath(name))) {
            m_titles.removeLast();
            all = false;
        }
    }
    return all;
}

bool DocWriteXml::WriteOne(const QString &ND, const QString &ResultFileName)
{
    const QString place = QStringLiteral("WriteOne");
    // The old file goes before the conversion starts, so a failure further on leaves no file under
    // this name that could pass for the new result.
    if (QFileInfo(ResultFileName).isFile() && !QFile::remove(ResultFileName)) {
        MsgBox(QStringLiteral("Не удаётся заменить файл ") + QDir::toNativeSeparators(ResultFileName), MessageSeam::Exclamation);
        return false;
    }
    // The variant below carries a bare pointer and does not own the unit, so the unit must live
    // until TransferToBuffer returns. It is released straight after, as the text in the buffer is
    // all the rest needs.
    auto unit = mdlZavConvGeneral::NewConverterUnit();
    QVariant buffer;
    mdlZavConvGeneral::TransferToBuffer(mdlMain::MainWindow(), QVariant::fromValue(static_cast<IConvApp *>(unit.get())),
                                        m_source, ND, QString(), buffer);
    unit.reset();
    // An unfilled buffer and a text that does not parse both end as a null document, and the write
    // fails without a message from here.
    XmlCore::DocPtr doc = buffer.isValid() ? XmlCore::parseMemory(buffer.toString().toUtf8()) : nullptr;
    PendingError::clear();
    if (!doc)
        return false;
    applyWhenLoads(doc, xslFolder() + QLatin1Char('/') + kFilterAppendix, m_loads);
    applyWhenLoads(doc, m_xslPath, m_loads);
    applyWhenLoads(doc, xslFolder() + QLatin1Char('/') + kFilterEmpties, m_loads);
    // The ids are set on the tree as it will be saved; done earlier, a stylesheet could still drop
    // or replace them.
    fillDocumentIds(doc.get());
    if (!saveAtomically(doc.get(), ResultFileName)) {
        PendingError::set(75, QStringLiteral("Ошибка записи файла ") + QDir::toNativeSeparators(ResultFileName));
        ErrorHandle::ShowError(place);
        PendingError::clear();
        return false;
    }
    return true;
}

bool DocWriteXml::ShowResult(int FilesCountExpected, const QString &DstDir)
{
    // The caller supplies the expected count: with 5 expected and 3 titles kept, the text says
    // that 2 of 5 were not done.
    const int written = int(m_titles.size());
    QString text;
    if (written == 0)
        text = QStringLiteral("Не выполнено.");
    else if (written == FilesCountExpected)
        text = QStringLiteral("Успешно выполнено.");
    else
        text = QStringLiteral("Не выполнено %1 из %2.").arg(FilesCountExpected - written).arg(FilesCountExpected);
    MsgBox(text, MessageSeam::Information);
    return ShowCheckXml(DstDir);
}

bool DocWriteXml::ShowCheckXml(const QString &DstDir)
{
    // With nothing written there is nothing to check, and that does not count as passed.
    if (m_titles.isEmpty())
        return false;
    XmlFolderWriteParams params;
    params.Folder = DstDir;
    const bool passed = mdlVRKDocsAndXML::CheckWrittenXmlFiles(params, m_titles);
    ErrorHandle::ShowPendingError(QStringLiteral("ShowCheckXml"));
    return passed;
}
