/*
 * Writes the documents of a customs journal as XML files, driven by a template database that says
 * which tables and fields make up each document type. A write loads the types and their root
 * attributes, picks the type that belongs to the journal, exports one document at a time into a
 * private working folder and then moves the result into the disk-exchange folder. The written
 * files can afterwards go through the XML viewer's check, which may ask the user to stop and
 * return to the document. The steps form a chain in which a failure skips the later ones, while
 * the clean-up at the end of the write still runs. The helpers for schema folders and the start-up
 * list of types also serve the viewer.
 */
#include "exchange/templates/mdlVRKDocsAndXML.h"

#include "archive/chooser/ChoiceDocFormSelection.h"
#include "archive/disk/mdlReadWriteXmlBuffers.h"
#include "archive/disk/mdlReadWriteXmlHooks.h"
#include "documents/kinds/CurrentDocument.h"
#include "exchange/templates/clsExportToXML.h"
#include "exchange/templates/clsSpecCopyXML.h"
#include "exchange/viewer/mdlZAVXMLViewer.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/system/AppFolders.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/mdlStatusLine.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>

namespace mdlVRKDocsAndXML {

namespace {

// The list is filled by LoadXmlDocTypes and handed out by XmlDocTypes. WriteXmlDocFolder reads a
// list of its own, so its selection and root attributes never reach this one.
QList<XmlDocType> &loadedTypes()
{
    static QList<XmlDocType> types;
    return types;
}

// A null or missing value becomes an empty string, so callers need not tell the two apart.
QString textOf(const Recordset &rs, const char *name)
{
    const QVariant v = rs.value(QString::fromLatin1(name));
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('/');
}

// Both bounds are inclusive, and a bound that is null or 0 is open. For version 5 a row with
// VER_FROM 3 and VER_TO 0 passes, while one with VER_TO 4 does not. The prefix is the table alias
// with its dot, or empty when the query has one table.
QString versionRule(const QString &prefix, int v)
{
    return QStringLiteral("(%1VER_FROM Is Null OR %1VER_FROM = 0 OR %1VER_FROM <= %2) AND (%1VER_TO Is Null OR %1VER_TO = 0 OR %1VER_TO >= %2)")
        .arg(prefix)
        .arg(v);
}

// The conditions common to the whole write.
void initXmlExportInfo(clsExportToXMLInfo &info, Database &sys, clsSpecCopyXML &special, Database &archive, int documents)
{
    // The info keeps bare pointers to the template database, the special-value rules and the
    // archive, so all three must outlive the last Export that uses it.
    info.dbSys = &sys;
    info.iVersionValue = XmlVersionValue();
    info.bFieldIsNodeButAttribute = true;
    info.bRecordsAsTableChildren = false;
    info.bRemoveEmptyNodes = true;
    info.bSkipNullFields = true;
    special.bMultiFolderMode = documents > 1;
    special.bUpperCase = gUpperCase;
    // Taken from the info, so that the special values and the template rows are chosen for the
    // same album version; the info's value must be set first.
    special.iVersionValue = info.iVersionValue;
    special.dbArchive = &archive;
    info.objSpecConditionsProcessor = &special;
    info.sConvDataFieldDB = QStringLiteral("DB_FIELD");
    info.sConvDataFieldNPP = QStringLiteral("NPP");
    info.sConvDataFieldSpecFieldFlag = QStringLiteral("IsSpecField");
    info.sConvDataFieldXML = QStringLiteral("XML_FIELD");
    info.sConvDataFieldVerFrom = QStringLiteral("VER_FROM");
    info.sConvDataFieldVerTo = QStringLiteral("VER_TO");
    info.sDateFormat = QStringLiteral("yyyy-mm-dd");
    info.bTextToUpperCase = gUpperCase;
    info.bRemoveCRLFFromText = true;
    info.sEncoding = QStringLiteral("UTF-8");
    info.dbSrc = &archive;
    info.sWorkPlace = AppDatabases::workPlace();
}

bool deleteOldXmlFiles(const QString &folder, const XmlDocType &type, const QString &nd)
{
    QDir dir(folder);
    const QStringList old = dir.entryList({XmlDocFileMask(type, nd)}, QDir::Files | QDir::Hidden | QDir::System);
    // A file that could not be removed but is no longer there counts as deleted; only one that
    // still exists fails the step.
    for (const QString &name : old)
        if (!QFile::remove(dir.filePath(name)) && QFileInfo::exists(dir.filePath(name)))
            return false;
    return true;
}

// A file step, repeated while the user asks for it; false when the user gave up.
template <typename Step>
bool retried(const QString &name, Step step)
{
    for (;;) {
        QString failure;
        if (step(failure))
            return true;
        PendingError::set(3043, failure);
        const int answer = ErrorHandle::HandleFileError(QStringLiteral(" при записи на диск файла ") + name);
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return false;
    }
}

// The written file into the disk-exchange folder under its name; a file of that name there is replaced whole.
bool deliverXmlFile(const QString &written, const QString &folder, QString &delivered)
{
    delivered.clear();
    if (!QFileInfo::exists(written))
        return true; // the engine saved nothing: an empty document
    const QString name = QFileInfo(written).fileName();
    const QString target = QDir(folder).filePath(name);
    const QString part = target + QStringLiteral(".part");
    const bool copied = retried(name, [&](QString &failure) {
        // QFile::copy does not overwrite, so a ".part" left by an earlier attempt would make every
        // retry fail.
        QFile::remove(part);
        QFile source(written);
        if (!source.copy(part)) {
            failure = source.errorString();
            return false;
        }
        // QFile::rename refuses an existing target, so the old file goes first, and only after the
        // copy is complete.
        QFile::remove(target);
        if (!QFile::rename(part, target)) {
            failure = QStringLiteral("Не удалось переименовать ") + part;
            QFile::remove(part);
            return false;
        }
        return true;
    });
    if (!copied)
        return false;
    // Set before the working file is removed: from here on the target is in place, and a failure
    // below concerns only the leftover source.
    delivered = name;
    return retried(name, [&](QString &failure) {
        if (QFile::remove(written) || !QFileInfo::exists(written))
            return true;
        failure = QStringLiteral("Не удалось удалить ") + written;
        return false;
    });
}

bool folderExists(const QString &folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }

} // namespace

QString XmlTemplatesPath() { return Database::resolveFile(withSlash(gSystemDir) + QStringLiteral("sysqnxml.db")); }

// Reports its own failures to the user and returns false. The list is cleared first, so after a
// failure it holds no types from an earlier load. A database that is already open is used as it
// stands, and after success it stays open for the caller's further reads.
bool OpenXmlTemplates(Database &db, QList<XmlDocType> &types)
{
    types.clear();
    const QString path = XmlTemplatesPath();
    if (!QFileInfo::exists(path)) {
        MsgBox(QStringLiteral("Ошибка: не найден файл ") + QDir::toNativeSeparators(path), MessageSeam::Critical);
        return false;
    }
    Database::Options options;
    options.readOnly = true;
    if (!db.isOpen() && !db.open(path, options)) {
        ErrorHandle::HandleDbError(QStringLiteral("OpenXmlTemplates"));
        PendingError::clear();
        return false;
    }
    std::unique_ptr<Recordset> rs = Recordset::open(db, QStringLiteral("SELECT * FROM XML_DOCS ORDER BY DOCORDER"), Recordset::Snapshot);
    if (!rs) {
        ErrorHandle::HandleDbError(QStringLiteral("OpenXmlTemplates"));
        PendingError::clear();
        return false;
    }
    if (rs->isEOF()) {
        MsgBox(QStringLiteral("Ошибка: таблица с информацией об XML-файлах пуста!"), MessageSeam::Critical);
        return false;
    }
    for (; !rs->isEOF(); rs->moveNext()) {
        XmlDocType t;
        t.DocTypeId = rs->value(QStringLiteral("DocTypeId")).toInt();
        t.ParentDocTypeId = rs->value(QStringLiteral("ParentDocTypeId")).toInt();
        t.DocName = textOf(*rs, "DocName");
        t.NODES_TABLE = textOf(*rs, "NODES_TABLE");
        t.NODE_KEYS_TABLE = textOf(*rs, "NODE_KEYS_TABLE");
        t.NODE_KEYS_MEMO_TABLE = textOf(*rs, "NODE_KEYS_MEMO_TABLE");
        t.DB_KEYS_TABLE = textOf(*rs, "DB_KEYS_TABLE");
        t.DB_KEYS_MEMO_TABLE = textOf(*rs, "DB_KEYS_MEMO_TABLE");
        t.RootNodeName = textOf(*rs, "RootNodeName");
        t.ED_MasterTableName = textOf(*rs, "ED_MasterTableName");
        t.DOCORDER = rs->value(QStringLiteral("DOCORDER")).toDouble();
        // Containers are not written: their entry is never chosen.
        t.Selected = t.DocTypeId != kContainerDocType;
        types << t;
    }
    return true;
}

// Two reads are joined in memory: the attributes of the types, and the version texts that some of
// them take as a suffix. Types that have no attribute rows end with an empty list.
bool LoadRootAttributes(Database &db, QList<XmlDocType> &types, int versionValue)
{
    std::unique_ptr<Recordset> attrs = Recordset::open(
        db,
        QStringLiteral("SELECT A.DOCTYPEID, A.NPP, A.ATTRIB_ID, A.AddVersion, L.ATTRIB_NAME, L.ATTRIB_VALUE FROM XML_DOCS_ATTRIBUTES AS A "
                       "INNER JOIN XML_ATTRIBUTES_LIST AS L ON A.ATTRIB_ID = L.ATTRIB_ID WHERE ")
            + versionRule(QStringLiteral("A."), versionValue)
            + QStringLiteral(" AND Format(L.ATTRIB_NAME) <> '' AND Format(L.ATTRIB_VALUE) <> '' ORDER BY A.DOCTYPEID, A.NPP"),
        Recordset::Snapshot);
    std::unique_ptr<Recordset> versions = Recordset::open(
        db, QStringLiteral("SELECT * FROM XML_ATTRIBUTES_VERSIONS WHERE ") + versionRule(QString(), versionValue), Recordset::Snapshot);
    if (!attrs || !versions) {
        ErrorHandle::ShowError();
        PendingError::clear();
        return false;
    }
    QHash<int, QString> versionOf;
    for (; !versions->isEOF(); versions->moveNext()) {
        const int id = versions->value(QStringLiteral("ATTRIB_ID")).toInt();
        // When several version rows of one attribute fit the album, the first one read wins.
        if (!versionOf.contains(id))
            versionOf.insert(id, textOf(*versions, "ATTRIB_VERSION"));
    }
    // Cleared only after both queries have opened, so a failed load leaves the earlier attributes
    // alone and a repeated load does not double them.
    for (XmlDocType &t : types)
        t.RootAttributes.clear();
    for (; !attrs->isEOF(); attrs->moveNext()) {
        const int type = attrs->value(QStringLiteral("DOCTYPEID")).toInt();
        QString value = textOf(*attrs, "ATTRIB_VALUE");
        const int id = attrs->value(QStringLiteral("ATTRIB_ID")).toInt();
        // With AddVersion set, a value "urn:sample" and a version text "5.1" give
        // "urn:sample:5.1". Without a fitting version row the value stays as it is.
        if (attrs->value(QStringLiteral("AddVersion")).toBool() && versionOf.contains(id))
            value += QLatin1Char(':') + versionOf.value(id);
        // Rows arrive ordered by type and NPP, so appending keeps the attributes in their NPP
        // order within a type.
        for (XmlDocType &t : types)
            if (t.DocTypeId == type)
                t.RootAttributes << qMakePair(textOf(*attrs, "ATTRIB_NAME"), value);
    }
    return true;
}

const QList<XmlDocType> &XmlDocTypes() { return loadedTypes(); }

// Reads the types alone; their RootAttributes stay empty, as those depend on the album version and
// are loaded for each write.
bool LoadXmlDocTypes()
{
    Database db;
    return OpenXmlTemplates(db, loadedTypes());
}

// Returns the index in the list, or -1 when no type has the id.
int FindXmlDocType(const QList<XmlDocType> &types, int docTypeId)
{
    for (int i = 0; i < types.size(); ++i)
        if (types.at(i).DocTypeId == docTypeId)
            return i;
    return -1;
}

// Kinds 0 to 3 give 0 and 5 to 8 give 1. Kind -1 gives -1 without a message, while a kind outside
// these, such as 4, shows the message and gives 0.
int XmlDocTypeOfJournal(int kind)
{
    if (kind >= 0 && kind <= 3)
        return 0;
    if (kind >= 5 && kind <= 8)
        return 1;
    if (kind == -1)
        return -1;
    MsgBox(QStringLiteral("Ошибка! Не определён код типа документа xml"));
    return 0;
}

// A root "Doc" with number "10/25" gives "Doc_10_25.xml", and with position 2 "Doc_10_25_2.xml".
// Position 0 means no suffix. The slash must go because it would be read as a folder separator.
QString MakeXmlFileName(const XmlDocType &type, const QString &nd, int position)
{
    QString name = type.RootNodeName + QLatin1Char('_') + QString(nd).replace(QLatin1Char('/'), QLatin1Char('_'));
    if (position != 0)
        name += QLatin1Char('_') + QString::number(position);
    return name + QStringLiteral(".xml");
}

// Must build the stem just as MakeXmlFileName does, or a rewrite would not find the earlier files.
// The "*" takes in names with a position suffix.
QString XmlDocFileMask(const XmlDocType &type, const QString &nd)
{
    return type.RootNodeName + QLatin1Char('_') + QString(nd).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral("*.xml");
}

// Works together with RemoveFolderTree, which calls back here for each subfolder. The folder
// itself stays. Files are tried to the end even after a failure, but subfolders are entered only
// while nothing has failed.
bool ClearFolderTree(const QString &folder)
{
    // An empty path means the current directory to QDir, so without this check the program's
    // working directory would be emptied.
    if (folder.isEmpty())
        return true;
    QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QStringList folders;
    bool ok = true;
    for (const QFileInfo &entry : entries) {
        // isDir follows a link, so a link to a folder also reports true; the second test sends it
        // to the file branch, where the link itself is deleted.
        if (entry.isDir() && !entry.isSymLink())
            folders << entry.absoluteFilePath();
        else if (!QFile::remove(entry.absoluteFilePath()) && !dir.remove(entry.fileName()))
            ok = false; // a link is removed itself, never what it points to
    }
    for (const QString &sub : folders)
        if (ok && !RemoveFolderTree(sub))
            ok = false;
    return ok;
}

// A folder that is not there counts as removed.
bool RemoveFolderTree(const QString &folder)
{
    const QFileInfo info(folder);
    // exists follows a link and is false for one whose target is gone, so the link test keeps such
    // a link from being taken for a missing folder.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isSymLink())
        return QFile::remove(folder);
    // rmdir takes only an empty folder, so the contents have to go first.
    return ClearFolderTree(folder) && QDir().rmdir(folder);
}

// Worked out anew at each call, so the answer follows a change of the active album version.
QString GetCustomsXsdFolder()
{
    const QString title = gCustVerXml ? gCustVerXml->GetVersionTitle(gCustVerXml->ActiveVersion(), false) : QString();
    return withSlash(gSystemDir) + QStringLiteral("XSD_SCHEMES_CUST/") + title + QLatin1Char('/');
}

// A missing source or system-data folder means there is nothing to do and counts as success.
bool CopyCustomsAlbum()
{
    const QString from = QDir(AppFolders::programDir()).filePath(QStringLiteral("XSD_SCHEMES_CUST"));
    if (gSystemDir.isEmpty() || !QFileInfo(gSystemDir).isDir() || !QFileInfo(from).isDir())
        return true;
    const QString to = withSlash(gSystemDir) + QStringLiteral("XSD_SCHEMES_CUST");
    bool ok = true;
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        // A schema already present is kept without comparing its contents, so repeated runs copy
        // only what is missing.
        if (QFileInfo::exists(target))
            continue;
        // The earlier result stands last on purpose: placed first, a single failure would
        // short-circuit the copying of the remaining files.
        ok = QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(source, target) && ok;
    }
    return ok;
}

// Gives 0 when there is no version object; template rows with a VER_FROM above 0 then drop out.
int XmlVersionValue() { return gCustVerXml ? gCustVerXml->VersionValue() : 0; }

// Takes the archive, journal and numbers from the program's current state. With no open archive it
// returns before written or Stop is touched.
bool WriteXmlDocFolder(XmlFolderWriteParams &params, QStringList &written)
{
    if (!gArchiveDb || !gArchiveDb->isOpen())
        return false;
    return WriteXmlDocFolder(params, written, *gArchiveDb, CurrentDocument::DocId(), ChoiceDocFormSelection::lastSelectedNds());
}

// There is no early return: result carries the first failure past the remaining steps to the
// common end, where the disk path, the databases and the working folder are put in order and
// OnXmlWriteFinished is told the outcome.
bool WriteXmlDocFolder(XmlFolderWriteParams &params, QStringList &written, Database &archive, int kind, const QStringList &numbers)
{
    written.clear();
    params.Stop = false;
    mdlReadWrite::OnXmlWriteStart();
    Database sys;
    QList<XmlDocType> types;
    bool result = OpenXmlTemplates(sys, types);
    const QString keptDiskPath = mdlReadWrite::GetDiskPath();
    bool diskPathChanged = false;
    // A private working folder of this write, removed with everything in it at the end.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/zilmor-xml-XXXXXX"));
    if (result) {
        if (folderExists(params.Folder)) {
            // The export loop takes its target from GetDiskPath, so a given folder is put there
            // for the length of the write. A place the user chooses in the other branch is not
            // undone at the end.
            mdlReadWrite::SetDiskPath(withSlash(params.Folder));
            diskPathChanged = true;
        } else {
            result = mdlReadWrite::ChooseXmlWritePlace();
        }
    }
    result = result && work.isValid() && LoadRootAttributes(sys, types, XmlVersionValue());
    int selected = 0;
    if (result) {
        const int journalType = XmlDocTypeOfJournal(kind);
        for (XmlDocType &t : types) {
            // A journal type of -1 normally matches no entry, in which case the loops below write
            // nothing and the result stays true.
            t.Selected = t.DocTypeId == journalType && t.DocTypeId != kContainerDocType;
            selected += t.Selected ? 1 : 0;
        }
        result = mdlReadWrite::CheckXmlWriteJournal(kind);
        if (result)
            mdlReadWrite::FillWorkplaceBuffers(archive, kind, numbers);
    }
    if (result) {
        QCoreApplication::processEvents();
        mdlStatusLine::SetStatusText(QStringLiteral("Запись папки документов на диск"));
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        clsExportToXMLInfo info;
        clsSpecCopyXML special;
        initXmlExportInfo(info, sys, special, archive, numbers.size());
        clsExportToXML engine;
        // The guards avoid dividing by zero when there are no numbers or no chosen type. Three
        // numbers with one type give steps of 33.3, shown as 33, 67 and 100, because the sum is
        // kept as a fraction and rounded only for display.
        const double step = numbers.isEmpty() ? 0 : 100.0 / numbers.size() / (selected ? selected : 1);
        double progress = 0;
        const QString folder = mdlReadWrite::GetDiskPath();
        for (const QString &nd : numbers) {
            // Empties the working folder before each number, so that nothing left from the
            // previous document can be mixed into this one.
            ClearFolderTree(work.path());
            for (const XmlDocType &t : types) {
                if (!t.Selected)
                    continue;
                mdlStatusLine::SetStatusText(QStringLiteral("Запись папки документов на диск: ") + t.DocName + QStringLiteral(" №") + nd);
                // The engine and the info are shared by all documents, so the tables, root,
                // criteria and file name have to be set anew before each Export.
                engine.InitSysTables(t.NODES_TABLE, t.NODE_KEYS_TABLE, t.NODE_KEYS_MEMO_TABLE);
                info.sRootNodeName = t.RootNodeName;
                info.arrRootAttributes = t.RootAttributes;
                info.sCommonTableCriteriaTemplate = QStringLiteral("[TABLE_NAME].ND = ") + zavUtilitiesDB::QuoteSqlText(nd);
                info.sFileName = QDir(work.path()).filePath(MakeXmlFileName(t, nd, 0));
                QString delivered;
                // Evaluated from left to right: the export does not start while an old file of the
                // document remains, and delivery needs a successful export. A failure here leaves
                // both loops by break rather than return, so the wait cursor is restored below.
                result = deleteOldXmlFiles(folder, t, nd) && engine.Export(&info) && deliverXmlFile(info.sFileName, folder, delivered);
                if (!result)
                    break;
                // An empty name means the engine saved no file; the document still counts as done
                // and moves the progress on.
                if (!delivered.isEmpty())
                    written << delivered;
                progress += step;
                mdlStatusLine::SetProgressValue(static_cast<int>(std::lround(progress)));
            }
            if (!result)
                break;
        }
        if (result)
            mdlStatusLine::SetProgressValue(100);
        QGuiApplication::restoreOverrideCursor();
    }
    mdlStatusLine::SetStatusText(QStringLiteral("Завершение записи ..."));
    // Must come before the disk path is restored, and before the check, which joins the bare file
    // names to this folder.
    if (params.Folder.isEmpty())
        params.Folder = mdlReadWrite::GetDiskPath();
    if (result)
        mdlReadWrite::OnXmlWriteDone();
    if (result && params.CheckAfterWrite)
        result = CheckWrittenXmlFiles(params, written);
    if (diskPathChanged)
        mdlReadWrite::SetDiskPath(keptDiskPath);
    sys.close();
    ClearFolderTree(work.path());
    mdlReadWrite::OnXmlWriteFinished(result);
    return result;
}

namespace {

// The findings as the check shows them: first letter in lower case, a final full stop.
QString findingsText(QString text)
{
    text = text.trimmed();
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

const QString kCheckTitle = QStringLiteral("Результат проверки XML");

// One written file through the viewer's check; false ends the checking.
bool checkWrittenFile(XmlFolderWriteParams &params, const QString &path)
{
    // False here means that the check could not run at all, for instance with no viewer; an
    // invalid file is told by the check result further down.
    if (!mdlZAVXMLViewer::CheckXmlFile(path)) {
        if (params.Quiet) {
            if (MsgBox(QStringLiteral("При попытке проверки документов произошла ошибка.\r\nПрервать работу ?"),
                       MessageSeam::YesNo | MessageSeam::Question)
                == MessageSeam::No)
                params.Stop = true;
        } else {
            MsgBox(QStringLiteral("При попытке проверки документов произошла ошибка."), MessageSeam::Information);
        }
        return false;
    }
    const ZAVXMLViewer::CheckResult check = mdlZAVXMLViewer::GetCheckResult();
    const QString text = findingsText(check.text);
    // Either answer ends the checking. OK also sets Stop, which tells the caller to break off, and
    // opens the file in the viewer; Cancel leaves Stop as it was.
    if (!check.valid) {
        const int answer = MsgBox(kCheckTitle + QStringLiteral(": ") + text + QStringLiteral("\r\n\r\n")
                                      + QStringLiteral("Просмотрите ошибки и вернитесь к заполнению\r\nдокумента, чтобы их исправить."),
                                  MessageSeam::OkCancel | MessageSeam::Exclamation);
        if (answer == MessageSeam::OK) {
            params.Stop = true;
            mdlZAVXMLViewer::ShowXmlInViewer(QString(), path, 1);
        }
        return false;
    }
    if (!params.Quiet) {
        MsgBox(kCheckTitle + QStringLiteral(": ") + text, MessageSeam::Information);
        // Holding Shift while the message is closed opens a valid file in the viewer as well.
        if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier)
            mdlZAVXMLViewer::ShowXmlInViewer(QString(), path, 0);
    }
    // Even a valid file ends the checking when Stop is set; CheckWrittenXmlFiles does not clear
    // the flag itself.
    return !params.Stop;
}

} // namespace

// Stops at the first file that fails. An empty list gives true, so a write that produced no files
// passes.
bool CheckWrittenXmlFiles(XmlFolderWriteParams &params, const QStringList &fileNames)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    mdlStatusLine::SetStatusText(kCheckTitle + QStringLiteral(" ..."));
    bool result = true;
    for (const QString &name : fileNames) {
        const QString path = QFileInfo(name).isAbsolute() ? name : QDir(params.Folder).filePath(name);
        result = checkWrittenFile(params, path);
        if (!result)
            break;
    }
    QGuiApplication::restoreOverrideCursor();
    mdlStatusLine::SetStatusText(QString());
    return result;
}

} // namespace mdlVRKDocsAndXML
