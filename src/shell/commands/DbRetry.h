#pragma once

#include <QString>

#include <functional>

// Runs a database step until it succeeds, handing each failure to the
// database error handler with the place text: Retry runs the step again, any
// other answer gives up (false). The step starts with no failure pending and
// none is left pending afterwards.
bool RunWithDbRetry(const std::function<bool()> &step, const QString &place = QString());

// The same with Abort, Retry and Ignore offered, for the steps of an operation
// that may go on without one: Ignore skips the step (Skipped), Abort gives the
// operation up (GaveUp). A step that fails with no failure pending counts as done.
enum class DbStep { Done, Skipped, GaveUp };
DbStep RunDbStepOrSkip(const std::function<bool()> &step, const QString &place = QString());
