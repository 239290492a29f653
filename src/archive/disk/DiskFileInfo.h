#pragma once

#include <QString>

// One file of a disk file set as the system data describe it.
struct DiskFileInfo
{
    QString DocName;  // the file's description in messages
    QString NameKey;  // value under MAIN\FILES_QEN that may rename the file; empty: none
    QString ExtKey;   // value under MAIN\FILES_QEN that may change the extension; empty: none
    QString DefName;  // file name without extension; empty: the set has no such file
    QString DefExt;   // extension without the dot
    QString Template; // the layout of the file in the column maps of the system data
};
