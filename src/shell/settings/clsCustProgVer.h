#pragma once

#include <QString>

#include <memory>
#include <optional>

class QComboBox;

// One customs program's (or customs format's) file-format version: the table
// of its known versions in the system database, the version in force at this
// workstation and the setting (key MAIN\АРМТИ) that keeps the choice. Versions
// are named by their key (VER_TMPL); titles are what the user sees.
class clsCustProgVer
{
public:
    void Initialize(const QString &CustProgTitle, const QString &TableName, const QString &DefaultVersion,
                    const QString &RegValueName);

    QString CustProgTitle() const { return m_custProgTitle; }
    QString ActiveVersion() const { return m_activeVersion; }
    // Only a key that the table knows is taken.
    void setActiveVersion(const QString &version);

    QString SavedVersion() const;
    bool ActiveVersionIsSaved() const;
    void Save() const;
    void Load();

    void FillCombo(QComboBox *Combo) const;
    void SelectActiveInCombo(QComboBox *Combo) const;

    QString MakeActualDefaultVersion(const QString &KnownDefaultVersion);

    void CheckActiveVersionNameCompatible(const QString &RequiredVersionName, bool OkOnly, bool *NoMsgFurther,
                                          bool bWithDate);
    void SetActiveVersionNameCompatible(const QString &RequiredVersionName, bool bWithDate);
    // True when the active version was changed (saving is the caller's task).
    bool ChangeVersionToActual(const std::optional<QString> &RequiredVersion, bool RequireOlder, bool OkOnly,
                               bool *NoMsgFurther = nullptr);

    // The leading number of the key rounded to a whole number (halves to even);
    // the active version when Version is not given; 0 when it is out of range.
    int VersionValue(const std::optional<QString> &Version = std::nullopt) const;

    QString GetVersionTitle(const QString &Version, bool bWithDate) const;
    QString GetVersion(const QString &VersionTitle, bool bWithDate,
                       const std::optional<QString> &DefaultVersion = std::nullopt) const;
    void GetVersionParams(QString &sVerName, QString &sVerDate,
                          const std::optional<QString> &Version = std::nullopt) const;
    QString GetVersionName(const std::optional<QString> &Version = std::nullopt) const;
    bool IsValidVersion(const QString &Version) const;

private:
    static QString VersionRegistryKey();
    bool AskVersionChange(const QString &Version, bool OkOnly, bool *NoMsgFurther) const;

    QString m_custProgTitle;
    QString m_regValueName;
    QString m_tableName;
    QString m_defaultVersion;
    QString m_activeVersion;
};

// The four format versions of the program, made at start-up
// (QENAndVRKUtils::InitCustProgVersions).
extern std::unique_ptr<clsCustProgVer> gCustVerXml;
extern std::unique_ptr<clsCustProgVer> gCustVerDost;
extern std::unique_ptr<clsCustProgVer> gCustVerKaliningrad;
extern std::unique_ptr<clsCustProgVer> gCustVerGtdOut;

namespace Utilities {

// True when Version (the active customs DBF-format version when not given)
// is, as text, not lower than "450".
bool IsVersionAtLeast450();
bool IsVersionAtLeast450(const QString &Version);

} // namespace Utilities
