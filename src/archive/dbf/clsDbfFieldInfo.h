#pragma once

#include <QString>

// One column of a DBF file as its descriptor gives it: for type "C" the
// width is the 16-bit width and Dec 0, for other types the width byte and the
// decimal count.
class clsDbfFieldInfo
{
public:
    QString Name;
    QChar TypeChar = QLatin1Char('C');
    qint16 Width = 0;
    quint8 Dec = 0;
};

// The same four fields where a plain array of records is enough.
struct DbfFieldDescr
{
    QString Name;
    QChar TypeChar = QLatin1Char('C');
    qint16 Width = 0;
    quint8 Dec = 0;
};

// The header of a DBF file: version byte, number of columns
// ((header length - 32) / 32) and number of records.
struct DbfHeaderInfo
{
    quint8 Version = 0;
    int FieldCount = 0;
    quint32 RecordCount = 0;
    int HeaderLength = 0;
    int RecordLength = 0;
};
