/*
 * Keeps a small table of version texts for one file and splits dotted version texts into numbers.
 * Setting the file name rebuilds the state at once: the old texts are dropped, and new ones are
 * filled in only when the path leads to the running executable. The splitting functions are
 * static, share nothing with that table and accept any text.
 */
#include "foundation/ui/clsVersionInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const char *const kRussianAnsi = "041904E3";

QString ownVersion()
{
    // The version set on the application object wins; the one compiled in as ZILMOR_VERSION is
    // used only when that is empty.
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(ZILMOR_VERSION) : version;
}

bool isOwnProgram(const QFileInfo &file)
{
    if (!QCoreApplication::instance())
        return false;
    const QFileInfo own(QCoreApplication::applicationFilePath());
    // Canonical paths resolve symbolic links, so a link to the executable counts as the program
    // too. They are empty for a missing file, and the check keeps two empty paths from comparing
    // equal.
    return !own.canonicalFilePath().isEmpty() && own.canonicalFilePath() == file.canonicalFilePath();
}

// The whole number that a part of a version text begins with: blanks, a
// sign and digits; 0 when there is none.
int leadingNumber(const QString &part)
{
    const QString text = part.trimmed();
    qsizetype pos = 0;
    const bool negative = pos < text.size() && text.at(pos) == QLatin1Char('-');
    if (negative || (pos < text.size() && text.at(pos) == QLatin1Char('+')))
        ++pos;
    qint64 value = 0;
    // Reading stops once value exceeds INT_MAX, so the 64-bit sum cannot overflow before it is
    // clamped below. "12beta" gives 12 and " -3" gives -3.
    while (pos < text.size() && text.at(pos).isDigit() && text.at(pos).unicode() < 128 && value <= INT_MAX)
        value = value * 10 + (text.at(pos++).unicode() - '0');
    value = qMin<qint64>(value, INT_MAX);
    return int(negative ? -value : value);
}

} // namespace

void clsVersionInfo::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    Init();
}

void clsVersionInfo::Init()
{
    m_valid = false;
    m_translation.clear();
    m_strings.clear();
    const QFileInfo file(m_fileName);
    if (m_fileName.isEmpty() || !file.isFile() || !isOwnProgram(file))
        return;
    const QString version = ownVersion();
    m_strings = {
        {QStringLiteral("CompanyName"), QCoreApplication::organizationName()},
        {QStringLiteral("FileDescription"), QCoreApplication::applicationName()},
        {QStringLiteral("FileVersion"), version},
        {QStringLiteral("InternalName"), QCoreApplication::applicationName()},
        {QStringLiteral("OriginalFileName"), file.fileName()},
        {QStringLiteral("ProductName"), QCoreApplication::applicationName()},
        {QStringLiteral("ProductVersion"), version},
    };
    m_translation = QString::fromLatin1(kRussianAnsi);
    m_valid = true;
}

QString clsVersionInfo::GetStringFileInfo(const QString &Key) const
{
    return m_valid ? m_strings.value(Key) : QString();
}

int clsVersionInfo::VersionMajor(const QString &version)
{
    return leadingNumber(version.section(QLatin1Char('.'), 0, 0));
}

int clsVersionInfo::VersionMinor(const QString &version)
{
    return version.contains(QLatin1Char('.')) ? leadingNumber(version.section(QLatin1Char('.'), 1, 1)) : 0;
}

int clsVersionInfo::VersionRevision(const QString &version)
{
    return version.count(QLatin1Char('.')) >= 2 ? leadingNumber(version.section(QLatin1Char('.'), 2, 2)) : 0;
}

QString clsVersionInfo::VersionMajorAndMinor(const QString &version)
{
    return version.count(QLatin1Char('.')) >= 2 ? version.section(QLatin1Char('.'), 0, 1) : version;
}
