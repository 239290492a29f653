#include "rules/texts/UtilitiesTexts.h"

#include "shell/settings/ConfigClass.h"

namespace Utilities {

QString ApplyAlwaysUpCase(const QString &text)
{
    return ConfigClass::AlwaysUpCase() ? text.toUpper() : text;
}

} // namespace Utilities
