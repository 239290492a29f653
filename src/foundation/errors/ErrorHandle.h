#pragma once

#include <QString>

// The central error reporter. Every operation hands its failure (the pending
// failure) with a place text to one of these; the answers drive the caller's
// retry loop: 4 retry, 5 skip and go on, 3 give up (Cancel is always 3),
// 0 not handled here.
namespace ErrorHandle {

enum Answer { NotHandled = 0, GiveUp = 3, Retry = 4, Skip = 5 };

// "Ошибка " + number + " " + place + ":" LF LF description LF; the plain
// form is the description, then CR LF and the place when there is one.
QString FormatErrorText(const QString &place = QString(), const QString &description = QString(),
                        bool plain = false);

// The standard report: a critical OK box; the failure stays pending.
void ShowError(const QString &place = QString());

// ShowError when a failure is pending, then clears it.
void ShowPendingError(const QString &place = QString());

// "Ошибка " + text + " - " + number + ":" LF LF description, critical OK box.
void ShowErrorMessage(const QString &text);

// The error text in a Retry/Cancel (or Abort/Retry/Ignore) box; 3, 4 or 5.
int AskErrorAction(const QString &place = QString(), bool abortRetryIgnore = false,
                   const QString &description = QString(), bool plain = false);

// The answer for a failed database step: user interrupt, lock or other; 3, 4 or 5.
int HandleDbError(const QString &place = QString(), bool abortRetryIgnore = false);

// 0 when the pending failure is no lock failure, else 3 or 4.
int HandleLockError(const QString &place = QString());

// The answer for a failed file step, with the fixed file texts; 3, 4 or 5.
int HandleFileError(const QString &place = QString(), bool abortRetryIgnore = false, bool plain = false);

// True with the lock text when the pending failure is a lock failure.
bool GetLockErrorText(QString &text);

// True with the fixed text when the pending failure is a file or device failure.
bool GetFileErrorText(QString &text);

// The box with a details button and an optional check box; the pressed button
// (1 to 7). The check box is shown only when checkBoxState is given; its state
// is written back there. A failure pending on entry is pending again on return.
int ExtMsgBox(const QString &details, const QString &main, int style = 0, bool noDetails = false,
              const QString &detailsCaption = QStringLiteral("С&ведения"), bool *checkBoxState = nullptr,
              const QString &checkBoxCaption = QString());

// 274 (Abort/Retry/Ignore, critical, Retry default) or 21 (Retry/Cancel, critical).
int ErrorButtons(bool abortRetryIgnore = false);

// Cancel (2) becomes give up (3); every other answer unchanged.
int CancelAsAbort(int answer);

// For failure 3059 asks whether to repeat the interrupted operation: 4 or 3;
// 0 for any other failure.
int AskOnUserAbort();

// The text in apostrophes after word in description (word found in any
// letter case); "" when there is none.
QString ExtractQuotedWord(const QString &description, const QString &word);

// ExtractQuotedWord applied to the pending failure's description.
QString GetErrorWord(const QString &word);

} // namespace ErrorHandle
