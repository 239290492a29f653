/*
 * Gathers read messages without passing a collector through the reading code. Living collectors
 * form a chain: one static pointer names the innermost, and each remembers the one it replaced.
 * The free functions build their texts and send them through add, which falls back to a message
 * box when the chain is empty.
 */
#include "archive/dbf/DbfReadMessages.h"

#include "platform/dbf/DbfFile.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/frmListMessages.h"

namespace DbfReadMessages {

namespace {

Collector *&innermost()
{
    static Collector *collector = nullptr;
    return collector;
}

} // namespace

Collector::Collector() : m_outer(innermost())
{
    innermost() = this;
}

// Puts the outer collector back, which is right only if collectors die in the reverse order of
// their making, as local variables do.
Collector::~Collector()
{
    innermost() = m_outer;
}

QStringList Collector::messages() const
{
    QStringList all = m_messages;
    // With 503 different messages the list has 500 and a last line counting 3.
    if (m_dropped > 0)
        all << QStringLiteral("... и ещё сообщений: ") + QString::number(m_dropped);
    return all;
}

void Collector::add(const QString &message)
{
    // A file read twice (its structure, then its records) tells the same once.
    if (m_seen.contains(message))
        return;
    if (m_messages.size() < MaxKept) {
        m_messages << message;
        m_seen.insert(message);
    } else {
        ++m_dropped;
    }
}

void Collector::show(const QString &caption) const
{
    // Testing the kept messages is enough, as messages are dropped only once 500 are kept.
    if (!isEmpty())
        ShowMessages(messages(), true, caption);
}

void add(const QString &message)
{
    if (Collector *collector = innermost())
        collector->add(message);
    else
        MsgBox(message, MessageSeam::Exclamation);
}

bool collecting()
{
    return innermost() != nullptr;
}

void addNotes(const QString &path, const QStringList &notes)
{
    for (const QString &note : notes)
        add(QStringLiteral("Файл ") + path + QStringLiteral(": ") + note + QLatin1Char('.'));
}

// The row and column find the cell; recordNumber is used only in the text, so the caller chooses
// the numbering the user sees.
void checkNullNumber(const DbfFile &file, int row, int column, int recordNumber)
{
    QString text;
    if (file.holdsNoNumber(row, column, &text))
        add(QStringLiteral("Файл ") + file.sourcePath() + QStringLiteral(", запись ") + QString::number(recordNumber)
            + QStringLiteral(", поле ") + file.columns().at(column).name + QStringLiteral(": значение \"") + text
            + QStringLiteral("\" не является числом и не прочитано."));
}

} // namespace DbfReadMessages
