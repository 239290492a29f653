#pragma once

#include <QStringList>

// The numbers accepted last in the journal chooser, kept program-wide for the
// commands that act on them after the window closed (the disk write hands
// them to the XML writer).
namespace ChoiceDocFormSelection {

QStringList lastSelectedNds();
void setLastSelectedNds(const QStringList &numbers);

} // namespace ChoiceDocFormSelection
