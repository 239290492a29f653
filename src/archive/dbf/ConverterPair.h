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
};
