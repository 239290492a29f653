#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// Makes a new document of a sibling program of the maker from a document of this program,
// through the converter: the sibling's installation brings the transformations from this
// program's schemes (DOCUMENTS/TRANSFORM/*.xsl, their header naming this program's unit and
// scheme) and the configuration files of the types they make (DOCUMENTS/<type>.cfg.xml).
// One service serves one command: Init, then CreateDocument.
class clsXMLConverterExportService
{
public:
    struct Entry
    {
        QString SourceScheme;
        QString ConfigName;
        qint32 DocTypeId = 0;
        QString DestinationScheme;
        QString Caption;
        QString XslName;
    };

    // Binds the service to a sibling by its program id ("TD", "VRK", "QEN"), reads its entries and
    // checks that its version is at least dVerFrom (0: no check).
    bool Init(const QString &sInitDstProg, double dVerFrom);
    // The id of the new document in the sibling; 0 when none was made. An empty number with
    // bSelectSourceND false exports the current document; lDstDocTypeId below 1 lets the user
    // choose the type.
    QVariant CreateDocument(const QString &sSourceND, bool bSelectSourceND, qint32 lDstDocTypeId);

    const QList<Entry> &Entries() const { return m_entries; }

    // How long the sibling may take to be ready (30 seconds; tests shorten it).
    static void setReadyTimeoutMs(int ms);

private:
    bool findFolders();
    bool readEntries();
    bool checkVersion(double dVerFrom) const;
    int chooseEntry() const;
    QVariant exportEntry(const Entry &entry, const QString &sourceNd, bool selectSource);

    QString m_programId;
    bool m_initialized = false;
    QString m_installFolder;
    QString m_configFolder;
    QString m_transformFolder;
    QString m_schemeFolder;
    QString m_unitProgId;
    QList<Entry> m_entries;
};

// The main window's "Новый транспортный документ...": a new document of the transport-document
// program from the current declaration (selectSource false) or from one the user picks.
void ExportToTransportDocument(bool selectSource);
