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

} // namespace ErrorHandle
