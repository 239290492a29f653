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

// --- Case, comparison and characters (positions are 1-based, 0 is none) ---
QString CapitalizeFirst(const QString &text);
QString LowerFirstLetter(const QString &text);
bool IsPrintableKey(int keyCode);
bool IsLetterOrDigitChar(const QString &text);
int FindLatinLetter(const QString &text, int &start);
int FindCharClass(const QString &text, bool fromEnd, bool findOther);
QString TrimPartialWords(const QString &text, bool addEllipsis);
bool MatchText(const QString &text, const QString &pattern, bool wanted, int mode, bool caseSensitive);

// --- Searching and extracting ---
QString TrimSuffix(const QString &text, const QString &suffix, bool addIfMissing, int compare);
QString ExtractBetween(QString &text, const QString &openMark, const QString &closeMark, bool remove);
int FindWholeWord(const QString &text, const QString &word, const QString &delimiters);
int FindWholeWord(const QString &text, const QString &word, const QString &delimiters,
                  const QString &afterDelimiters);
int CountLines(const QString &text);
QString LastLine(const QVariant &v);
QString TrimLeadingLineBreaks(const QString &text, bool alsoBlanks);
QString NormaliseLineBreaks(const QString &text);

// --- Joining and merging (a Null part is an invalid or null QVariant) ---
QString JoinNonEmpty(const QString &sep, const QVariantList &parts);
QString MergeTextParts(const QString &sep, const QVariantList &parts);

// --- Delimited lists ---
int ListItemOrdinal(const QString &list, const QString &sep, const QString &item, int compare);

} // namespace StringUtilities
