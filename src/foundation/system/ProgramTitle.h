#pragma once

#include <QString>

// The program's title: the caption of its main window and of its message
// boxes. It is not Qt's application display name, which the desktop would
// add to the caption of every window once more.
QString ProgramTitle();
