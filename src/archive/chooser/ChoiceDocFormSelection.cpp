/*
 * Holds the list in a function-local static: empty at first, replaced whole by the setter, copied
 * out by the getter.
 */
#include "archive/chooser/ChoiceDocFormSelection.h"

namespace ChoiceDocFormSelection {

namespace {

QStringList &kept()
{
    static QStringList numbers;
    return numbers;
}

} // namespace

QStringList lastSelectedNds()
{
    return kept();
}

void setLastSelectedNds(const QStringList &numbers)
{
    kept() = numbers;
}

} // namespace ChoiceDocFormSelection
