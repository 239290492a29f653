#pragma once

#include <QString>
#include <QStringList>

// INI files with the Windows profile rules: section and key names compare
// without regard to case, the first match wins, lines beginning with ";" are
// comments, the files are in code page 1251. A file name without a folder is
// taken from the program's config folder (where Windows would look in its own
// folder). No operation shows a message.
namespace mdlINI {

inline const char *const kDefaultFile = "VRK.INI";

// A keyed collection of a section's lines: the first value of every key.
struct IniCollection
{
    QStringList keys;
    QStringList values;

    int count() const { return int(keys.size()); }
    bool contains(const QString &key) const;
    // The value of a key (compared without regard to case); "" when missing.
    QString item(const QString &key) const;
};

// The file a name stands for: a name without a folder is in the config folder.
QString IniFilePath(const QString &FileName);

QString ReadIniString(const QString &Key, const QString &Default, const QString &Section,
                      const QString &FileName = QLatin1String(kDefaultFile));
// A value outside the 16-bit range fails: *ok is set False, the pending
// failure is set (6, overflow) and Default is returned.
qint16 ReadIniNumber(const QString &Key, qint16 Default, const QString &Section,
                     const QString &FileName = QLatin1String(kDefaultFile), bool *ok = nullptr);
bool ReadIniBoolean(bool Default, const QString &Key, const QString &Section,
                    const QString &FileName = QLatin1String(kDefaultFile));
bool WriteIniString(const QString &Key, const QString &Value, const QString &Section,
                    const QString &FileName = QLatin1String(kDefaultFile));
bool WriteIniBoolean(bool Value, const QString &Key, const QString &Section,
                     const QString &FileName = QLatin1String(kDefaultFile));

QString ReadIniSection(const QString &Section, const QString &FileName = QLatin1String(kDefaultFile));
QStringList ReadIniSectionLines(const QString &Section, const QString &FileName = QLatin1String(kDefaultFile));
IniCollection ReadIniSectionCollection(const QString &Section, const QString &FileName = QLatin1String(kDefaultFile));
int GetIniSectionKeys(const QString &Section, QStringList &Keys, const QString &FileName = QLatin1String(kDefaultFile));
bool WriteIniSection(const QString &Section, const QString &Lines, const QString &FileName = QLatin1String(kDefaultFile));
bool ClearIniSection(const QString &Section, const QString &FileName = QLatin1String(kDefaultFile));
bool ReplaceInIniSection(const QString &Section, const QString &Find, const QString &Replacement,
                         const QString &FileName = QLatin1String(kDefaultFile));

QString GetIniSectionNames(const QString &FileName = QLatin1String(kDefaultFile));
int GetIniSectionNameList(QStringList &Names, const QString &FileName = QLatin1String(kDefaultFile));

QString GetIniLineKey(const QString &Line);
QString GetIniLineValue(const QString &Line);

QString ReadWinIniString(const QString &Key, const QString &Default, const QString &Section);
bool WriteWinIniString(const QString &Key, const QString &Value, const QString &Section);

} // namespace mdlINI
