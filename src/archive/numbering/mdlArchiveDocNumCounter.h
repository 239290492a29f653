#pragma once

#include <QString>

#include <functional>
#include <optional>

class Database;

// The archive numbers of documents coming into an archive:
// customs-office code "/" DDMMYY of today "/" workplace id and a five-digit
// counter. One counter per group of journals lives in the one-row table
// CONFIG (columns Last_QENPRIM, Last_TIR_XX, Last_PRIL6, Last_TIR6,
// Last_PRIL8); 0 or Null means none given out yet, and kRestartAtOne that
// numbering starts again at 1. A kind of -1 means the main window's kind and
// is written back.
namespace mdlArchiveDocNumCounter {

constexpr int kCounterDigits = 5;
constexpr qint32 kMaxCounter = 99999;
// Stored by the shift dialog for "start at 1": the next counter is 1 even
// when the journal already holds documents.
constexpr qint32 kRestartAtOne = -1;

// The new number of a document of the kind; "" when none could be had. Kind
// 15 takes the wanted IE015 number when no other document has it, else the
// next IE015 number (on the external archive when ie15Selector is -1).
QString GetNewDocND(Database &db, int &kind, int ie15Selector = 0, const QString &ie015Wanted = QString(),
                    const QString &templateNd = QString(), const QString &customsCode = QString());

// The number text of a counter: without a template, code / today / workplace
// and counter; with one, the template up to its workplace id and the counter,
// the code (when given) replacing the template's.
QString GetNewNDModified(qint32 counter, const QString &templateNd, QString &customsCode);

// The next counter of the kind's journal (0 when it could not be read);
// unless readOnly it is stored, and an overflow past 99999 starts again at 1
// with a warning.
qint32 GetDocCounter(Database &db, int &kind, bool readOnly);

// Stores the last counter given out; with keepHigher a higher stored value stays.
bool SaveDocCounter(Database &db, qint32 value, bool keepHigher, int &kind);

// Makes sure CONFIG has its row (added with the program's major and minor version).
bool OpenCounterRecord(Database &db);

// A free number with the prefix of a taken one (all but its last five
// characters): after the greatest number of that prefix, or the lowest free
// one when that would pass 99999 or is taken; "" when none is free.
QString GetAnyFreeND(Database &db, const QString &takenNd, int &kind);

// Whether a document of the kind's header table (of any kind sharing that
// table) has the number; nothing when the table could not be read.
std::optional<bool> NumberTaken(Database &db, int kind, const QString &number);

// Lowers a value above 99999 by 99999; true when it did.
bool WrapCounter(qint32 &value);

// The archive menu command "Сдвинуть новые номера...".
void ShiftNumbering();

} // namespace mdlArchiveDocNumCounter
