/*
 * Keeps the chosen version of a customs format in memory, checks it against a version table and
 * stores it in the registry. Initialize must run first, because the table name and registry value
 * name it sets are used by nearly every other call. The default version is worked out from the
 * table and serves as the fallback when nothing is stored. The methods that change the active
 * version touch memory only; Save writes it. Whether two versions differ is decided by
 * VersionValue, a number, while the user is shown titles from the table.
 */
#include "shell/settings/clsCustProgVer.h"

#include "foundation/text/mdlDecimalInString.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "shell/settings/QENAndVRKUtils.h"

#include <QComboBox>
#include <QRegularExpression>

#include <cmath>

std::unique_ptr<clsCustProgVer> gCustVerXml;
std::unique_ptr<clsCustProgVer> gCustVerDost;
std::unique_ptr<clsCustProgVer> gCustVerKaliningrad;
std::unique_ptr<clsCustProgVer> gCustVerGtdOut;

namespace {

} // namespace

void clsCustProgVer::Initialize(const QString &CustProgTitle, const QString &TableName, const QString &DefaultVersion,
                                const QString &RegValueName)
{
    m_custProgTitle = CustProgTitle;
    m_regValueName = RegValueName;
    m_tableName = TableName;
    // Must follow the table name, which the lookup uses, and precede Load, which falls back on the
    // default set here. Load then replaces this first value with the stored one, if there is one.
    m_activeVersion = MakeActualDefaultVersion(DefaultVersion);
    Load();
}

void clsCustProgVer::setActiveVersion(const QString &version)
{
    // A key missing from the table is ignored silently; the previous version stays active.
    if (IsValidVersion(version))
        m_activeVersion = version;
}

QString clsCustProgVer::VersionRegistryKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\АРМТИ"));
}

QString clsCustProgVer::SavedVersion() const
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, VersionRegistryKey(), m_regValueName, m_defaultVersion);
}

bool clsCustProgVer::ActiveVersionIsSaved() const
{
    // With nothing stored, SavedVersion gives the default, so an active version equal to the
    // default counts as saved.
    return m_activeVersion == SavedVersion();
}

void clsCustProgVer::Save() const
{
    Registry().PutString(HKEY_CURRENT_USER, VersionRegistryKey(), m_regValueName, m_activeVersion);
}

void clsCustProgVer::Load()
{
    m_activeVersion = SavedVersion();
}

void clsCustProgVer::FillCombo(QComboBox *Combo) const
{
    if (QENAndVRKUtils::FillVersionCombo(Combo, m_tableName))
        SelectActiveInCombo(Combo);
}

void clsCustProgVer::SelectActiveInCombo(QComboBox *Combo) const
{
    if (!Combo)
        return;
    const QString title = GetVersionTitle(m_activeVersion, true);
    // The search ignores case and needs the whole title, with its date, to match an item. An
    // unknown title selects the first item; an empty list is left alone.
    const int index = title.isEmpty() ? -1 : Combo->findText(title, Qt::MatchFixedString);
    if (index >= 0)
        Combo->setCurrentIndex(index);
    else if (Combo->count() > 0)
        Combo->setCurrentIndex(0);
}

QString clsCustProgVer::MakeActualDefaultVersion(const QString &KnownDefaultVersion)
{
    // An empty argument starts from the previous default. The result is kept and becomes the
    // starting point of the next such call.
    const QString known = KnownDefaultVersion.isEmpty() ? m_defaultVersion : KnownDefaultVersion;
    m_defaultVersion = QENAndVRKUtils::GetDefaultVerTmpl(m_tableName, known);
    return m_defaultVersion;
}

void clsCustProgVer::CheckActiveVersionNameCompatible(const QString &RequiredVersionName, bool OkOnly,
                                                      bool *NoMsgFurther, bool bWithDate)
{
    const QString version =
        QENAndVRKUtils::GetCompatibleVerTmpl(m_tableName, RequiredVersionName, m_defaultVersion, bWithDate);
    // Keys are compared by number, so two keys with the same leading number raise no question and
    // the active key stays. The question comes last and is asked only when the numbers differ.
    if (VersionValue(version) != VersionValue() && AskVersionChange(version, OkOnly, NoMsgFurther))
        m_activeVersion = version;
}

void clsCustProgVer::SetActiveVersionNameCompatible(const QString &RequiredVersionName, bool bWithDate)
{
    const QString version =
        QENAndVRKUtils::GetCompatibleVerTmpl(m_tableName, RequiredVersionName, m_defaultVersion, bWithDate);
    if (VersionValue(version) != VersionValue())
        m_activeVersion = version;
}

bool clsCustProgVer::ChangeVersionToActual(const std::optional<QString> &RequiredVersion, bool RequireOlder,
                                           bool OkOnly, bool *NoMsgFurther)
{
    QString target = MakeActualDefaultVersion(QString());
    // Without RequireOlder the higher of the two wins: default 450 and required 440 give 450,
    // required 460 gives 460. With RequireOlder the required version is taken even when it is
    // lower than the default.
    if (RequiredVersion && (RequireOlder || VersionValue(*RequiredVersion) >= VersionValue(target)))
        target = *RequiredVersion;
    // RequireOlder allows only a step down, otherwise only a step up. With target 440 and
    // RequireOlder, active 450 leads to the question and active 430 is left as it is; without
    // RequireOlder it is the reverse.
    const bool nothingToDo = RequireOlder ? VersionValue(target) >= VersionValue()
                                          : VersionValue() >= VersionValue(target);
    if (nothingToDo || !AskVersionChange(target, OkOnly, NoMsgFurther))
        return false;
    m_activeVersion = target;
    return true;
}

int clsCustProgVer::VersionValue(const std::optional<QString> &Version) const
{
    const double value = std::nearbyint(mdlDecimalInString::LeadingNumber(Version.value_or(m_activeVersion)));
    // Rounding comes before the range check, so 32767.4 gives 32767, while 32768 gives 0. A
    // Version given as an empty string is evaluated as it is and not replaced by the active one.
    return value >= -32768 && value <= 32767 ? int(value) : 0;
}

QString clsCustProgVer::GetVersionTitle(const QString &Version, bool bWithDate) const
{
    // Here an empty string, not a missing optional, stands for the active version.
    return QENAndVRKUtils::GetVerTmplTitle(m_tableName, Version.isEmpty() ? m_activeVersion : Version, bWithDate);
}

QString clsCustProgVer::GetVersion(const QString &VersionTitle, bool bWithDate,
                                   const std::optional<QString> &DefaultVersion) const
{
    return QENAndVRKUtils::FindVerTmplByName(m_tableName, VersionTitle, DefaultVersion.value_or(m_defaultVersion),
                                             bWithDate);
}

void clsCustProgVer::GetVersionParams(QString &sVerName, QString &sVerDate,
                                      const std::optional<QString> &Version) const
{
    QENAndVRKUtils::ReadVersionRecord(m_tableName, sVerName, sVerDate, Version.value_or(m_activeVersion));
}

QString clsCustProgVer::GetVersionName(const std::optional<QString> &Version) const
{
    QString name, date;
    GetVersionParams(name, date, Version);
    return name;
}

bool clsCustProgVer::IsValidVersion(const QString &Version) const
{
    return QENAndVRKUtils::HasVerTmpl(m_tableName, Version);
}

bool clsCustProgVer::AskVersionChange(const QString &Version, bool OkOnly, bool *NoMsgFurther) const
{
    // A flag that is already set counts as a refusal, even with OkOnly: no message appears and the
    // caller keeps its version.
    if (NoMsgFurther && *NoMsgFurther)
        return false;
    const QString text = QStringLiteral("Программа настроена на версию ") + m_custProgTitle + QLatin1Char('\n')
                         + GetVersionTitle(m_activeVersion, true)
                         + QStringLiteral("\n\nВ таможне вероятно используется другая версия - \n")
                         + GetVersionTitle(Version, true) + QStringLiteral("\n\n")
                         + (OkOnly ? QStringLiteral("Будет выполнена настройка на новую версию.")
                                   : QStringLiteral("Изменить настройку?"));
    const int style = (OkOnly ? MessageSeam::OkOnly : MessageSeam::YesNo) | MessageSeam::Exclamation;
    int answer = 0;
    // The box with the "do not check again" choice is used only for a real question with a flag to
    // fill. With OkOnly the flag is read above but not passed on.
    if (OkOnly || !NoMsgFurther)
        answer = MsgBox(text, style);
    else
        answer = ErrorHandle::ExtMsgBox(QString(), text, style, true, QStringLiteral("С&ведения"), NoMsgFurther,
                                        QStringLiteral("Не проверять в дальнейшем"));
    return answer == (OkOnly ? MessageSeam::OK : MessageSeam::Yes);
}

namespace Utilities {

bool IsVersionAtLeast450()
{
    // Without the object an empty string is compared, which sorts before "450" and gives false.
    return IsVersionAtLeast450(gCustVerDost ? QString::number(gCustVerDost->VersionValue()) : QString());
}

bool IsVersionAtLeast450(const QString &Version)
{
    // Text order agrees with numeric order for keys of equal length: "460" passes, "440" does not.
    return Version.compare(QLatin1String("450")) >= 0;
}

} // namespace Utilities
