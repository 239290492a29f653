#pragma once

#include <QString>

// The open-file dialog of the disk reader: one file of a set on disk.
namespace mdlReadWrite {

// Asks for one file of the set of journal kind (the declaration program's
// set with isGtd). Returns the chosen folder with its trailing separator and
// puts the upper-cased file name into fileTitle; both empty when nothing
// usable was chosen. The folder becomes the disk-exchange folder.
QString ChooseDiskFiles(QString &fileTitle, bool isGtd, int kind);

// The dialog's title and filter for a kind (pipe form).
QString DiskReadTitle(int kind);
QString DiskReadFilter(int kind);

} // namespace mdlReadWrite
