#pragma once

#include <QString>
#include <QStringList>

class Database;

// The button "Удалить" of the journal chooser: deletes documents of a kind
// from an archive by their numbers. Deleting a header row deletes the
// document's goods and sub-table rows with it (the archive's relations
// cascade), and the rows kept under its number outside the cascades, all in
// one transaction per batch.
struct DeletionResult
{
    bool confirmed = false;   // the user answered Yes
    int deleted = 0;          // documents deleted
    int statements = 0;       // DELETE statements run
    QStringList skipped;      // numbers held open at another workplace
    bool failed = false;      // a batch was given up after a database failure
};

namespace DeleteSelectedDocuments {

// The longest list of numbers one statement deletes, in characters.
inline constexpr int kBatchCharacters = 60001;

// Asks "Удалить записи?", then deletes every number (empty ones and repeats
// ignored) that no other workplace holds; a held one is named in a message and
// stays. Failures go to the database error handler (Retry repeats the batch).
DeletionResult DeleteDocuments(Database &db, int kind, const QStringList &numbers);

} // namespace DeleteSelectedDocuments
