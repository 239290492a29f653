#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class DbfFile;

// What a read of DBF files found that it could not take as it stands: a
// record count of the header that disagrees with the data, a record cut
// short, a number cell that holds no number. The read goes on with the rest;
// the messages go to the innermost collector alive, whose owner shows them
// and lets the user choose; a message with no collector alive is shown at
// once.
namespace DbfReadMessages {

// At most this many messages are kept; the others are counted.
inline constexpr int MaxKept = 500;

class Collector
{
public:
    Collector();
    ~Collector();
    Collector(const Collector &) = delete;
    Collector &operator=(const Collector &) = delete;

    bool isEmpty() const { return m_messages.isEmpty(); }
    // The messages in the order found (each once), the last line telling how many more
    // there were when over MaxKept.
    QStringList messages() const;
    void add(const QString &message);
    // The list of the messages under the caption (nothing when empty).
    void show(const QString &caption) const;

private:
    Collector *m_outer = nullptr;
    QStringList m_messages;
    QSet<QString> m_seen;
    int m_dropped = 0;
};

void add(const QString &message);
// True while a collector is alive.
bool collecting();

// "Файл " + path + ": " + the note, for each note of the read of the file.
void addNotes(const QString &path, const QStringList &notes);
// A cell read as Null that is a number cell holding something else:
// "Файл ..., запись n, поле NAME: значение \"...\" не является числом и не прочитано".
void checkNullNumber(const DbfFile &file, int row, int column, int recordNumber);

} // namespace DbfReadMessages
