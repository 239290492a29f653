#include "rules/texts/UtilitiesTexts.h"

#include "foundation/registry/RegistryStore.h"
#include "shell/settings/ConfigClass.h"

namespace Utilities {

// The setting is read again only when the settings have changed: printing asks
// for it with every value of a run.
QString ApplyAlwaysUpCase(const QString &text)
{
    static quint64 readAt = ~quint64(0);
    static bool upCase = false;
    const quint64 generation = RegistryStore::instance().generation();
    if (generation != readAt) {
        upCase = ConfigClass::AlwaysUpCase();
        readAt = generation;
    }
    return upCase ? text.toUpper() : text;
}

} // namespace Utilities
