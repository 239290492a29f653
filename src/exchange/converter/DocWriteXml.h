#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

// Writes chosen documents of the current journal as customs XML files, one file per document:
// the document in the program's own scheme through the converter, then the supplement-reference
// filter, the chosen transformation and the empty-box filter, every document id of the customs
// format a new GUID. One writer serves one run: NewWriting, WriteCollection, ShowResult.
class DocWriteXml
{
public:
    // Prepares the run: the source scheme (the current journal's when empty), the transformation
    // (the first of conv.ini from that scheme for the active customs XML version when empty) and
    // the destination scheme (the transformation's first result when empty). False, after
    // "Не найдена схема выгрузки.", when the transformation file is missing or unreadable.
    bool NewWriting(const QString &ConvSrcSchemaId, const QString &ConvDstSchemaId, const QString &ConvXslFileName,
                    bool WorkUnattended);
    // One file per archive number into DstDir; with ModeAskResultFileTitle the user may change each
    // name. True only when every document was written.
    bool WriteCollection(const QStringList &WriteNDCollection, const QString &DstDir, bool ModeAskResultFileTitle);
    // Writes one document to the full path, through a temporary file in the same folder renamed
    // at the end: the path holds the whole document or nothing.
    bool WriteOne(const QString &ND, const QString &ResultFileName);
    // "Успешно выполнено.", "Не выполнено N из M." or "Не выполнено.", then the check of the files.
    bool ShowResult(int FilesCountExpected, const QString &DstDir);
    // Checks the files written in this run with the XML viewer; true when all passed.
    bool ShowCheckXml(const QString &DstDir);

    QStringList ResultFileTitles() const { return m_titles; }
    // Extra parts of the file names, keyed by archive number.
    void setOptionalNames(const QMap<QString, QString> &names) { m_optionalNames = names; }

    // The file name of a document before the user changes it: the destination scheme, the optional
    // name, the archive number with "_" for "/", ".xml", made safe for the file system.
    QString DefaultFileName(const QString &ND) const;

    QString SourceScheme() const { return m_source; }
    QString DestinationScheme() const { return m_destination; }
    QString TransformationPath() const { return m_xslPath; }

private:
    enum class NameAnswer { Accepted, Refused };
    NameAnswer askFileName(QString &name) const;
    QString optionalName(const QString &nd) const;

    QString m_source;
    QString m_destination;
    QString m_xslPath;
    QStringList m_titles;
    QMap<QString, QString> m_optionalNames;
    QHash<QString, bool> m_loads; // whether each stylesheet of the run loads
};
