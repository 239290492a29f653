#pragma once

#include <functional>

class QDialog;

// Runs the tools library's modal windows. A test installs its own runner,
// which sees the window filled in and answers for the user; without one the
// window is shown modally, except on the offscreen platform, where it is
// closed at once as if cancelled.
namespace ZavDialogRunner {

using Runner = std::function<int(QDialog &dialog)>;

int exec(QDialog &dialog);
void setRunner(Runner runner);

} // namespace ZavDialogRunner
