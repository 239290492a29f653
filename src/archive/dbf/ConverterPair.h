#pragma once

#include <QString>

// One row of a converter: the field on the reading side and the field on the
// writing side (upper-case), and whether each exists where it is used.
struct ConverterPair
{
    QString FieldIn;
    QString FieldOut;
    bool InUsable = false;
    bool OutUsable = false;
    // The file's column of the pair is split into parts (1) or not (0), as
    // found once for the file; -1 when not known, so each copy looks.
    int Spread = -1;
};
