#pragma once

#include <QString>

// One column of a dBASE table as its descriptor gives it.
struct DbfColumn
{
    QString name;     // up to the first NUL, as written
    char type = 'C';  // C text, N and F numbers, D date, L logical, M memo ...
    int width = 0;    // for "C" byte 16 + 256 x byte 17, else byte 16
    int decimals = 0; // byte 17; 0 for "C"
    int offset = 0;   // position in the record; the deletion flag is byte 0
};
