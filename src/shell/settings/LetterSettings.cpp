/*
 * Moves the letter settings between the registry and three globals, and keeps the name of the last
 * converted letter in the registry alone. The load and save functions, like
 * SetLastConvertedLetter, return nothing and end by clearing the pending error, so a caller learns
 * of no failure from them.
 */
#include "shell/settings/LetterSettings.h"

#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

bool gAllowMail = false;
QString gLetterOutDir;
bool gTtsExchange = false;

namespace mdlLetters {

namespace {

QString letterKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\LETTER"));
}

QString customKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\LETTER_CUSTOM"));
}

// These texts are the stored value names; altering a letter would cut the program off from values
// already saved.
const QString kAllowMail = QStringLiteral("Разрешить почту");
const QString kLastLetter = QStringLiteral("Последнее преобразованное в ВТТ письмо");

} // namespace

void LoadAllowMail()
{
    gAllowMail = Registry().GetValueAsBoolean(HKEY_CURRENT_USER, letterKey(), kAllowMail, false);
    PendingError::clear();
}

void SaveAllowMail()
{
    Registry().PutBoolean(HKEY_CURRENT_USER, letterKey(), kAllowMail, gAllowMail);
    PendingError::clear();
}

void LoadLetterOutDir()
{
    // Loading switches the exchange off, and SaveLetterOutDir writes only while it is on. The flag
    // therefore has to be set after this call for a changed folder to be stored.
    gTtsExchange = false;
    gLetterOutDir = Registry().GetValueAsString(HKEY_CURRENT_USER, customKey(), QStringLiteral("OUT"), QString()).trimmed();
    // An empty folder stays empty instead of becoming "\", which would name the root of the drive.
    // "D:\Letters" becomes "D:\Letters\", so a file name can be appended directly.
    if (!gLetterOutDir.isEmpty() && !gLetterOutDir.endsWith(QLatin1Char('\\')))
        gLetterOutDir += QLatin1Char('\\');
    PendingError::clear();
}

void SaveLetterOutDir()
{
    if (gTtsExchange)
        Registry().PutString(HKEY_CURRENT_USER, customKey(), QStringLiteral("OUT"), gLetterOutDir);
    PendingError::clear();
}

QString LastConvertedLetter()
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, letterKey(), kLastLetter, QString());
}

void SetLastConvertedLetter(const QString &fileName)
{
    Registry().PutString(HKEY_CURRENT_USER, letterKey(), kLastLetter, fileName);
    PendingError::clear();
}

} // namespace mdlLetters
