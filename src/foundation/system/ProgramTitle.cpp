#include "foundation/system/ProgramTitle.h"

QString ProgramTitle()
{
    return QStringLiteral("Зилмор");
}
