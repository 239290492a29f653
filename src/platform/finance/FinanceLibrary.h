#pragma once

#include <QByteArray>

// The finance program's library "finance.dll" as this program knows it: one
// routine, FinanceCall, over the 32,768-byte name/value parameter block.
// Function 1 (show the program) and 100 (about to be unloaded) succeed with
// an empty answer; 4 (contract) and 5 (account) answer with the choice the
// caller sent (CONTRACT_NO, CONTRACT_DATE; AccountNum); any other number,
// or a block that does not hold a whole parameter list, fails.
namespace FinanceLibrary {

constexpr int kBlockSize = 32768;

qint32 FinanceCall(qint32 functionNo, QByteArray *block);

} // namespace FinanceLibrary
