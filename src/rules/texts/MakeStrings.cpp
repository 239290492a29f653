#include "rules/texts/MakeStrings.h"

namespace MakeStrings {

QString AppendixText(short) { return QString(); }

} // namespace MakeStrings
