#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// How many records of a dBASE file are read, by the one rule of every reader
// here: the records its header counts, as far as its data holds them whole.
// Where header and data disagree (a count above or below the records there,
// a record cut short at the end) the notes say so; no record is invented and
// none is dropped without a note. The end byte 26 right after the records
// read ends the data.
struct DbfRecordSpan
{
    int count = 0;     // records read
    QStringList notes; // what disagrees, in the words of the read's messages

    // counted: the header's count; dataBytes: the bytes after the header;
    // byteAt(i): the data byte at i (0 <= i < dataBytes).
    static DbfRecordSpan of(quint32 counted, qint64 dataBytes, int recordLength,
                            const std::function<char(qint64)> &byteAt);
    // The same for data held in memory.
    static DbfRecordSpan of(quint32 counted, const char *data, qint64 dataBytes, int recordLength);
};
