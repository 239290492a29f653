#pragma once

#include <QString>

#include <functional>

// Runs a database step until it succeeds, handing each failure to the
// database error handler with the place text: Retry runs the step again, any
// other answer gives up (false). The step starts with no failure pending and
// none is left pending afterwards.
bool RunWithDbRetry(const std::function<bool()> &step, const QString &place = QString());
