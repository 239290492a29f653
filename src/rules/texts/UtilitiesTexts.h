#pragma once

#include <QString>

namespace Utilities {

// The text upper-cased while the setting AlwaysUpCase is on, else unchanged.
QString ApplyAlwaysUpCase(const QString &text);

} // namespace Utilities
