#pragma once

#include "foundation/text/StringUtilities.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Text helpers of the zavUtilities module: lists kept inside one text,
// splitting, character filters, yes/no texts, code-page and look-alike
// conversions, and texts handed to or from the operating system with NULs.
// Positions are 1-based, 0 is none; a comparison mode is 0 (exact) or 1
// (without regard to case).
namespace zavUtilities {

bool SameTextIgnoreCase(const QString &a, const QString &b);

// The parts joined with nothing between; empty as soon as one part is Null
// or empty, so a caption and its value vanish together.
QString Supress(const QVariantList &parts);

// --- Delimited lists and splitting ---
bool AppendToList(QString &list, const QString &item, const QString &sep, bool unique, int compare);
QString AppendedList(const QString &list, const QString &item, const QString &sep, bool unique);
int SplitToArray(QStringList &items, const QString &text, const QString &sep);
int SplitAppend(const QString &text, const QString &sep, QStringList &items, int compare);
int SplitToVariantArray(const QString &text, const QString &sep, QVariantList &values);

// --- Filters, conversions and small codes ---
QString FilterCharacters(const QString &text, const QString &charSet = StringUtilities::DefaultPunctuation,
                         const QString &replacement = QString());
bool SameTextIgnoringPunctuation(const QString &a, const QString &b,
                                 const QString &charSet = StringUtilities::DefaultPunctuation);
int FindIgnoringPunctuation(const QString &text, const QString &part,
                            const QString &charSet = StringUtilities::DefaultPunctuation);
bool TextToBoolean(QString &text);
QString LatinToCyrillicLookalikes(const QString &text);
QString DosToWinText(const QString &text);
QString ToBase36(qint32 n);
qint32 FromBase36(const QString &text);
QString ScrambleText(const QString &text);
QString NumberOrEmptyText(double x);
int LastTwoDigits(qint64 n);

// --- Texts from the operating system ---
void MakeNullBuffer(QString &text, int length);
void MakeNullBuffer255(QString &text);
void CutAtNull(QString &text);
QString TrimAtNull(const QString &text);
QString TextBeforeNull(const QString &text);
QString TrimTrailingNulls(const QString &text);

} // namespace zavUtilities
