#pragma once

#include <QMap>
#include <QString>

// The version texts of a program file. On this system only our own program
// carries them (from the build: its version, name and maker); any other
// file has none, so it is not valid and every text is empty.
class clsVersionInfo
{
public:
    QString FileName() const { return m_fileName; }
    // Reads the file's version texts at once.
    void setFileName(const QString &fileName);
    bool IsValid() const { return m_valid; }
    // Language and code page of the texts, 8 hexadecimal digits ("041904E3").
    QString Translation() const { return m_translation; }

    QString Comments() const { return GetStringFileInfo(QStringLiteral("Comments")); }
    QString CompanyName() const { return GetStringFileInfo(QStringLiteral("CompanyName")); }
    QString FileDescription() const { return GetStringFileInfo(QStringLiteral("FileDescription")); }
    QString FileVersion() const { return GetStringFileInfo(QStringLiteral("FileVersion")); }
    int FileVersion_Major() const { return VersionMajor(FileVersion()); }
    int FileVersion_Minor() const { return VersionMinor(FileVersion()); }
    int FileVersion_Revision() const { return VersionRevision(FileVersion()); }
    QString FileVersion_MajorAndMinor() const { return VersionMajorAndMinor(FileVersion()); }
    QString InternalName() const { return GetStringFileInfo(QStringLiteral("InternalName")); }
    QString LegalCopyright() const { return GetStringFileInfo(QStringLiteral("LegalCopyright")); }
    QString LegalTradeMarks() const { return GetStringFileInfo(QStringLiteral("LegalTradeMarks")); }
    QString OriginalFileName() const { return GetStringFileInfo(QStringLiteral("OriginalFileName")); }
    QString PrivateBuild() const { return GetStringFileInfo(QStringLiteral("PrivateBuild")); }
    QString ProductName() const { return GetStringFileInfo(QStringLiteral("ProductName")); }
    QString ProductVersion() const { return GetStringFileInfo(QStringLiteral("ProductVersion")); }
    int ProductVersion_Major() const { return VersionMajor(ProductVersion()); }
    int ProductVersion_Minor() const { return VersionMinor(ProductVersion()); }
    int ProductVersion_Revision() const { return VersionRevision(ProductVersion()); }
    QString ProductVersion_MajorAndMinor() const { return VersionMajorAndMinor(ProductVersion()); }
    QString SpecialBuild() const { return GetStringFileInfo(QStringLiteral("SpecialBuild")); }

    // The text of a key; empty when not valid or the key is missing.
    QString GetStringFileInfo(const QString &Key) const;

    // The parts of a version text "major.minor.revision...".
    static int VersionMajor(const QString &version);
    static int VersionMinor(const QString &version);
    static int VersionRevision(const QString &version);
    static QString VersionMajorAndMinor(const QString &version);

private:
    void Init();

    QString m_fileName;
    bool m_valid = false;
    QString m_translation;
    QMap<QString, QString> m_strings;
};
