#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Database;

// One customs XML document type of the template database sysqnxml.
struct XmlDocType
{
    int DocTypeId = 0;
    int ParentDocTypeId = 0;
    QString DocName;
    QString NODES_TABLE;
    QString NODE_KEYS_TABLE;
    QString NODE_KEYS_MEMO_TABLE;
    QString DB_KEYS_TABLE;
    QString DB_KEYS_MEMO_TABLE;
    QString RootNodeName;
    QString ED_MasterTableName;
    double DOCORDER = 0;
    QList<QPair<QString, QString>> RootAttributes; // name, value in their order
    bool Selected = false;
};

// The parameters of one folder write; the writer clears Stop at its start.
struct XmlFolderWriteParams
{
    QString Folder;
    bool CheckAfterWrite = false;
    bool Quiet = false;
    bool Stop = false;
};

// The template-driven writer of customs XML document folders.
namespace mdlVRKDocsAndXML {

inline constexpr int kContainerDocType = -999;

// The template database in the system-data folder.
QString XmlTemplatesPath();
// Opens the template database read-only and reads its document types in their order.
bool OpenXmlTemplates(Database &db, QList<XmlDocType> &types);
// The root attributes of every type for the album's version value.
bool LoadRootAttributes(Database &db, QList<XmlDocType> &types, int versionValue);
// The document types read at start-up (empty until LoadXmlDocTypes ran).
const QList<XmlDocType> &XmlDocTypes();
bool LoadXmlDocTypes();
int FindXmlDocType(const QList<XmlDocType> &types, int docTypeId);

// 0 for transit declarations, 1 for TIR carnets, -1 for no journal.
int XmlDocTypeOfJournal(int kind);
// <root>_<number with "_" for "/">[_<position>].xml, and the mask of a document's files.
QString MakeXmlFileName(const XmlDocType &type, const QString &nd, int position);
QString XmlDocFileMask(const XmlDocType &type, const QString &nd);

// Empties a folder: files and links are deleted (a link is never followed), folders removed with their contents.
bool ClearFolderTree(const QString &folder);
bool RemoveFolderTree(const QString &folder);

// The folder of the customs album's schemas for the active version, in the system-data folder.
QString GetCustomsXsdFolder();
// Copies the customs album's schemas of the program folder (XSD_SCHEMES_CUST) into the
// system-data folder where they are missing; false when a file could not be copied.
bool CopyCustomsAlbum();
// The version value of the customs album in force.
int XmlVersionValue();

// Writes one file per chosen document (the journal chooser's last choice, in
// the current journal) and per document type of the journal into the folder;
// the names of the files written come back in written.
bool WriteXmlDocFolder(XmlFolderWriteParams &params, QStringList &written);
// Checks each written file (a name in params.Folder or a whole path) with the XML viewer: the
// findings of an invalid one with the offer to open it there, the result of a valid one unless
// quiet. True when every file was checked and found valid.
bool CheckWrittenXmlFiles(XmlFolderWriteParams &params, const QStringList &fileNames);
// The same over the given database, journal and numbers.
bool WriteXmlDocFolder(XmlFolderWriteParams &params, QStringList &written, Database &archive, int kind,
                       const QStringList &numbers);

} // namespace mdlVRKDocsAndXML
