#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// Text operations shared by the whole program. Texts are sequences of 16-bit
// characters; where a rule speaks of a character code it is the character's
// code in the ANSI code page 1251. "Trimming" removes blanks (code 32) only.
// A comparison mode is 0 (character codes exactly) or 1 (without regard to case).
namespace StringUtilities {

// Blank . , ) ; : ! ? / ' " CR LF, in this order.
inline const QString DefaultPunctuation = QStringLiteral(" .,);:!?/'\"\r\n");

// Comparison mode 1 ignores case; every other mode compares exactly.
inline Qt::CaseSensitivity CaseOf(int compare)
{
    return compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Blank trimming on both sides, on the left only or on the right only.
QString TrimBlanks(const QString &text);
QString TrimLeftBlanks(const QString &text);
QString TrimRightBlanks(const QString &text);

// --- Replacing ---
bool ReplaceCore(QString &text, const QString &find, const QString &replacement);
void ReplaceAllSafe(QString &text, const QString &find, const QString &replacement);
QString ReplaceInCopy(const QString &text, const QString &find, const QString &replacement);
QString ReplaceTabs(const QString &text, const QString &replacement);
QString ReplaceAll(const QString &text, const QString &find, const QString &replacement, bool caseSensitive);

// --- Line breaks and blanks ---
QString CollapseBlanks(const QString &text, bool rightTrimOnly);
QString LineBreaksToBlanks(const QString &text, bool crlfOnly);

} // namespace StringUtilities
