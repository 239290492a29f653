#pragma once

#include "foundation/text/TextBoxState.h"

#include <QString>
#include <QVariant>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

// Breaking texts into the fixed lines of the printed blanks: a number of
// lines of a fixed width, line breaks CR LF (a lone CR or LF also ends a
// line), words broken after a blank or a hyphen.
namespace StringUtilities {

// Cuts the next line (at most width characters) off the front of text and
// removes the line break after it. A word longer than width is cut, or with
// dropIfNoBreak gives the empty line and leaves text as it was. Width below 1
// takes the whole text.
QString TakeLine(QString &text, int width, bool dropIfNoBreak);

// TakeLine; a word that would be dropped is cut at width instead.
QString TakeLineOrCut(QString &text, int width, bool dropIfNoBreak);

// At most maxLines lines of width characters joined by CR LF; every line is
// padded with blanks to width unless noPad. With lastTakesRest the last line
// takes the rest of the text as one line, cut to width. A totalWidth above 0
// cuts or pads the whole result to that length. truncated tells whether text
// was left over.
QString WrapTextToLines(const QString &text, int maxLines, int width, int totalWidth, bool noPad,
                        bool lastTakesRest, bool &truncated);

// The whole text wrapped into lines of width characters, as many as it needs.
QString WrapTextNoLimits(const QString &text, int width, bool noPad, bool lastTakesRest, bool &truncated);

// The text a user typed into a box whose lines are broken at width characters
// (WrapTextNoLimits' breaks, or the typing's): each CR LF the breaking would have
// made there, the line before it ending where the next line's first word no longer
// fits or just fills the line, is taken out; the user's own line breaks stay. Width
// below 1 leaves the text as it is.
QString JoinWrappedLines(const QString &text, int width);

// Tabs replaced by blanks up to the next stop of every 8 columns; a blank or
// empty text gives the empty text.
QString ExpandTabs(const QString &text);

// ExpandTabs applied to each CR LF line.
QString ExpandTabsPerLine(const QVariant &v);

// Removes the character after the caret (typing in overwrite mode), stepping
// over skipChar first when it stands there; never a CR LF in a multi-line box,
// nothing when more than one character is selected.
void DeleteCharAfterCaret(TextBoxState &box, bool multiLine, std::optional<QChar> skipChar = std::nullopt);
void DeleteCharAfterCaret(QLineEdit *textBox, std::optional<QChar> skipChar = std::nullopt);
void DeleteCharAfterCaret(QPlainTextEdit *textBox, std::optional<QChar> skipChar = std::nullopt);

} // namespace StringUtilities
